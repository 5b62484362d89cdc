#include "app/ui/ExportTabs.h"

#include "session/ContestSession.h"
#include "app/ExportTextCache.h"
#include "app/ui/TextMemo.h"
#include "storage/IniStore.h"

ExportTabs::ExportTabs(ExportTextCache& texts, ContestSession& session, TextMemo& edi, TextMemo& adif)
    : m_texts(texts), m_session(session), m_edi(edi), m_adif(adif)
{
}

void ExportTabs::letEdiTextGo()
{
    if (m_edi.isVisible())
        return;
    m_texts.forgetEdiText();
    m_edi.setTextSource([this] { return m_texts.ediText(*m_session.settings()); });
}

void ExportTabs::showLogged(const LoggedContact& logged)
{
    if (logged.ediTextCurrent)
        m_texts.adoptEdiText(*m_session.settings(), logged.ediText);
    m_edi.setText(m_texts.ediText(*m_session.settings()));
    refreshAdif();
}

void ExportTabs::refreshAdif()
{
    if (auto source = m_texts.adifSourceIfChanged(*m_session.settings()))
        m_adif.setTextSource(std::move(source));
}
