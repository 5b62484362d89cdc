#include "app/ui/ExportTabs.h"

#include "session/ContactLogger.h"
#include "app/ExportTextCache.h"
#include "app/ui/TextMemo.h"
#include "storage/IniStore.h"

ExportTabs::ExportTabs(ExportTextCache& texts, const std::unique_ptr<IniStore>& settings, TextMemo& edi,
                       TextMemo& adif)
    : m_texts(texts), m_settings(settings), m_edi(edi), m_adif(adif)
{
}

void ExportTabs::letEdiTextGo()
{
    if (m_edi.isVisible())
        return;
    m_texts.forgetEdiText();
    m_edi.setTextSource([this] { return m_texts.ediText(*m_settings); });
}

void ExportTabs::showLogged(const LoggedContact& logged)
{
    if (logged.ediTextCurrent)
        m_texts.adoptEdiText(*m_settings, logged.ediText);
    m_edi.setText(m_texts.ediText(*m_settings));
    refreshAdif();
}

void ExportTabs::refreshAdif()
{
    if (auto source = m_texts.adifSourceIfChanged(*m_settings))
        m_adif.setTextSource(std::move(source));
}
