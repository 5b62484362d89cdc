#pragma once

#include <memory>

class ContestSession;
class ExportTextCache;
class TextMemo;
struct LoggedContact;

// The EDI and ADIF tabs (serves RefreshMemos and logqsoClick): they show the export texts the cache
// keeps, built once per change of the contacts or the settings, and only when a tab needs them.
class ExportTabs
{
public:
    // session: its settings are made by the start, after the tabs.
    ExportTabs(ExportTextCache& texts, ContestSession& session, TextMemo& edi, TextMemo& adif);

    // Before a contact is logged: the EDI text of the contacts so far goes, so that it and the new one
    // are never held together. A tab on screen keeps it; a hidden one builds it again when shown, so a
    // contact that is not saved leaves it right.
    void letEdiTextGo();
    // After a contact is logged: the EDI tab shows the text the logging built (without building it again
    // when it is the current one), and the ADIF tab its new source.
    void showLogged(const LoggedContact& logged);
    // The ADIF text is made when its tab is shown or the text is asked for.
    void refreshAdif();

private:
    ExportTextCache& m_texts;
    ContestSession& m_session;
    TextMemo& m_edi;
    TextMemo& m_adif;
};
