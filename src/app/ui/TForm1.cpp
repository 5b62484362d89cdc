#include "app/ui/TForm1.h"

#include "session/ContactLogger.h"
#include "app/ui/BandControls.h"
#include "app/ui/ContactImports.h"
#include "app/ui/DeviceWiring.h"
#include "app/ui/KnownStationsWiring.h"
#include "app/ui/KeyerWiring.h"
#include "app/ui/ExportTabs.h"
#include "app/ui/ProgramFolderClaim.h"
#include "app/ExportTextCache.h"
#include "app/ui/ApplicationKeyHook.h"
#include "app/ui/FittedText.h"
#include "app/ui/WindowLook.h"
#include "app/ui/LogGrid.h"
#include "app/ui/MainWindowLayout.h"
#include "app/ui/MainWindowWiring.h"
#include "app/ui/PartialMatchControls.h"
#include "app/ui/StatisticsWiring.h"
#include "app/ui/TForm4.h"
#include "app/ui/TextMemo.h"
#include "app/ui/WindowCaptions.h"
#include "app/ui/LogFileFlows.h"
#include "cluster/ClusterSession.h"
#include "cluster/ui/ClusterControls.h"
#include "cluster/ui/SpotGrid.h"
#include "config/ui/TForm2.h"
#include "contest/Scoring.h"
#include "export/EdiBuilder.h"
#include "export/ui/ExportActions.h"
#include "export/ui/LogCheckDialog.h"
#include "export/ui/LogPrinter.h"
#include "i18n/LogCheckTexts.h"
#include "i18n/SafetyTexts.h"
#include "i18n/ToolkitTranslations.h"
#include "log/ProgramInfo.h"
#include "platform/Platform.h"
#include "platform/ui/ScreenPlace.h"
#include "platform/ui/LampGlyph.h"
#include "rig/ui/RigControl.h"
#include "storage/ContestSettings.h"
#include "storage/FileWriter.h"
#include "storage/IniStore.h"
#include "storage/LogFileLock.h"
#include "storage/LogPrefetch.h"
#include "storage/OperationError.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>


TForm1::TForm1(const QString& programFolder, Platform& platform, StartOrder order, QWidget* parent,
               WriteFaults* writeFaults)
    : QMainWindow(parent),
      m_platform(platform),
      m_session(std::make_unique<ContestSession>(programFolder, platform, writeFaults, this)),
      m_texts(std::make_unique<ExportTextCache>(m_session->rows()))
{
    // The lists are rewritten by the writer thread; a failure is told here like any other.
    m_session->fileWriter().setErrorHandler([this](const QString& error) {
        QMetaObject::invokeMethod(this, [this, error] { m_platform.showError(this, error); }, Qt::QueuedConnection);
    });
    const bool frameFirst = order == StartOrder::FrameFirst;
    using Ahead = ProgramFolderClaim::Ahead;
    m_folder = std::make_unique<ProgramFolderClaim>(m_session->programFolder(), m_session->writeFaults(),
                                                    frameFirst ? Ahead::Yes : Ahead::No);
    std::function<void()> frameReady;
    if (frameFirst)
        frameReady = [this] { showFrame(); };
    MainWindowLayout(*this, m_ui, *m_session, m_platform, m_msg).build(frameReady);
    m_exportTabs = std::make_unique<ExportTabs>(*m_texts, *m_session, *m_ui.Memo1, *m_ui.Memo2);
    m_imports = new ContactImports(*this); // its menu items, handlers and the WSJT-X listener
    m_bandControls = new BandControls(*this);
    KnownStationsWiring::attach(*this);     // Log → "Add stations from EDI files..."
    wireHandlers();
    // Centred before start-up, so the boxes and dialogs start-up shows over the still hidden window
    // come up in the middle of the screen, not in its top-left corner.
    if (!isVisible()) {
        adjustSize();
        CentreOnPrimaryScreen(*this);
    }
    FormCreate();
    if (order == StartOrder::ContestFirst && !m_startupAborted)
        LogFileFlows(*this).startContest(LogFileFlows::ListCatchUp::Now);
}

TForm1::~TForm1()
{
    if (qApp)
        qApp->removeEventFilter(m_keyHook);
    m_ui.rig->shutdown();
    // The widgets read the row store, which goes before the base class deletes its children.
    delete centralWidget();
}

// --- wiring ----------------------------------------------------------------------------------------

void TForm1::wireHandlers()
{
    m_clusterControls = WireMainWindow(*this, m_ui, *m_session, m_platform, m_msg);
    // Kept by pointer: the hook has no meta-object of its own, so a search by type would find any child.
    m_keyHook = new ApplicationKeyHook([this](QObject* w, QKeyEvent* e) { return ApplicationEvents1Message(w, e); },
                                       this);
    qApp->installEventFilter(m_keyHook);
}

bool TForm1::guarded(const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const OperationError& e) {
        m_platform.showError(this, e.messageWithCause());
        return false;
    }
}

// --- start-up and shutdown -----------------------------------------------------------------------

void TForm1::claimProgramFolder()
{
    if (!m_folder->claim(m_platform, this))
        m_startupAborted = true;
}

// The window on the display with its frame only: the folder's claim (made while the frame was built) is
// taken first, so a refused start shows its box over a window never shown, as in the other orders.
void TForm1::showFrame()
{
    adjustSize();
    CentreOnPrimaryScreen(*this);
    claimProgramFolder();
    if (!m_startupAborted)
        show();
}

void TForm1::FormCreate()
{
    if (!m_folder->claimed())
        claimProgramFolder();
    if (m_startupAborted)
        return;
    // Both lists are read on other threads while the window starts; nothing in the start needs their
    // lines, and a key that needs one before its read is done waits for that read only.
    m_session->callList().startLoading();
    m_session->qthList().startLoading();

    SetLampGlyph(m_ui.SendSpot, false);
    SetLampGlyph(m_ui.DXC, false);
    m_ui.cluster->setNodes(LoadClusterNodes(m_session->programFolder() + kClusterNodesFile));
    for (int i = 1; i <= kClusterNodeCount; ++i)
        m_ui.Nod[i - 1]->setText(clusterNodes()[i - 1].label);
    m_session->openSettings();
    m_ui.cluster->setSettings(m_session->settings());

    guarded([this] {
        QDir::setCurrent(m_session->programFolder());
        m_session->journal().FindBackup();
        m_session->journal().programStarted();
    });

    applyStoredLanguage();
}

void TForm1::startContest()
{
    LogFileFlows(*this).startContest(LogFileFlows::ListCatchUp::WhenRead);
}

bool TForm1::FormCloseQuery()
{
    guarded([this] {
        m_session->journal().FindBackup();
        QDir::setCurrent(m_session->programFolder());
        m_session->journal().programStopped();
    });
    m_ui.Timer1->stop();
    m_ui.rig->shutdown();
    m_ui.cluster->shutdown();
    return true;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!m_closing && !m_startupAborted) {
        m_closing = true;
        FormCloseQuery();
    }
    m_ui.Timer1->stop();
    m_ui.Timer2->stop();
    m_ui.Timer3->stop();
    m_session->writeLists(); // nothing recorded is left unwritten
    m_folder->release(); // closed: nothing more is written, the folder is free for the next start
    m_session->releaseLogLock();
    event->accept();
}

void TForm1::requestQuit()
{
    m_startupAborted = true;
    m_folder->release(); // the program ends: the folder is free again
    m_session->releaseLogLock();
    m_ui.Timer1->stop();
    m_ui.Timer2->stop();
    if (isVisible()) {
        m_closing = true; // the flow ended the program: no further use of the settings
        QTimer::singleShot(0, this, [this] {
            close();
            QCoreApplication::quit();
        });
    }
}

// --- the keyboard hook ------------------------------------------------------------------------

bool TForm1::ApplicationEvents1Message(QObject* watched, QKeyEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys typed into a dialog belong to that dialog only.
    if (!widget || widget->window() != this || QApplication::activeModalWidget())
        return false;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int key = event->key();
    if (alt && key == Qt::Key_W) {
        m_ui.entry->clearFocusedField();
    } else if (alt && key == Qt::Key_Delete) {
        guarded([this] { DeleterowALTDEL1Click(); });
    } else if (alt && key == Qt::Key_E) {
        guarded([this] { Editrow1Click(); });
    } else if (alt && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        if (m_ui.Log->hasFocus())
            return false;
        m_ui.Log->setFocus();
        m_session->rows().selectLastRow();
        m_ui.Log->showNewestRows();
        // (consumed: also keeps the mode list from dropping down)
    } else if (alt && key == Qt::Key_M) {
        m_ui.modes->setCurrentIndex(m_ui.modes->currentIndex() == 1 ? 0 : 1);
    } else if (alt && key == Qt::Key_Y) {
        m_ui.clear->click();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A match highlighted in the partial list takes this Enter; otherwise one LOG QSO attempt per press.
        if (m_ui.partial && m_ui.partial->takeHighlighted())
            return true;
        if (!event->isAutoRepeat() && isVisible() && m_ui.logqso->isEnabled() && !m_inLogQso)
            guarded([this] { logqsoClick(); });
    } else {
        return KeyerKeyPressed(*this, widget, event);
    }
    return true;
}

// --- the entry ------------------------------------------------------------------------------------

void TForm1::Timer2Timer()
{
    m_ui.entry->Timer2Timer();
}

void TForm1::modesChange()
{
    m_ui.entry->applyModeReports();
    RefreshStationSummary();
    callChange();
}

void TForm1::rigModeChanged(const QString& mode)
{
    // A row under edit keeps its own mode; a disabled box is not the operator's to change either.
    const int index = ModeTexts().indexOf(mode);
    // Offline, the contact being typed is from a paper log: the radio's mode of now is not its mode.
    if (m_session->isEditing() || !m_ui.Onlinelog1->isChecked() || !m_ui.modes->isEnabled() || index < 0 || index == m_ui.modes->currentIndex())
        return;
    m_ui.modes->setCurrentIndex(index);
    guarded([this] { modesChange(); });
}

void TForm1::Radio1Click()
{
    m_ui.rig->showSettings(this);
}

void TForm1::bandChange()
{
    m_ui.entry->takeModeFromBox();
    callChange();
}

void TForm1::Stergecaracter1Click()
{
    writeSettingAndSave(Setting::Backspace.section, Setting::Backspace.key, QStringLiteral("chr"));
    m_ui.Stergecaracter1->setChecked(true);
}

void TForm1::Stergetot1Click()
{
    writeSettingAndSave(Setting::Backspace.section, Setting::Backspace.key, QStringLiteral("all"));
    m_ui.Stergetot1->setChecked(true);
}

void TForm1::LOCChange()
{
    m_session->callList().check(); // the locator lookup below reads it when it needs its lines
    if (m_ui.call->text().isEmpty() && m_ui.LOC->hasFocus())
        m_ui.entry->LocatorFirst = true;
    const QString own = ownLocator(*m_session->settings());
    m_ui.entry->showDistance(own);
    if (m_ui.LOC->text().size() >= 6 && m_ui.LOC->text() == own)
        return;
    if (m_ui.entry->LocatorFirst) {
        if (const auto found = m_session->callList().lookupLocator(m_ui.LOC->text()))
            m_ui.call->setText(*found);
    }
}

void TForm1::callChange()
{
    // An emptied field needs no line of the list: it is only opened, so the start and the clearing after
    // LOG QSO never wait for a whole read.
    const bool lookup = !m_ui.call->text().isEmpty() && !m_session->isEditing();
    if (lookup)
        m_session->callList().load();
    else
        m_session->callList().check();
    m_ui.entry->setDupeState(false);
    if (!lookup) {
        m_session->rows().selectLastRow();
        return;
    }
    DupeQuery query = m_ui.entry->dupeQuery();
    query.moonContest = isMoonContest(*m_session->settings());
    query.online = m_ui.Onlinelog1->isChecked();
    const int dupeRow =
        FindDupeRow(m_session->rows(), m_session->callRows(), query, *m_session->settings(), m_session->stage());
    if (dupeRow > 0) {
        m_ui.entry->setDupeState(true);
        m_session->rows().selectRow(dupeRow);
        m_ui.Log->scrollToSelected();
        PlayAlertSound();
        return;
    }
    if (!m_ui.entry->LocatorFirst) {
        // A field given its own text again would only be laid out and painted again.
        if (const auto locator = m_session->callList().lookupCallsign(m_ui.call->text()); locator && *locator != m_ui.LOC->text())
            m_ui.LOC->setText(*locator);
        m_session->qthList().load();
        if (const auto qth = m_session->qthList().lookupCallsign(m_ui.call->text()); qth && *qth != m_ui.QTH->text())
            m_ui.QTH->setText(*qth);
    }
    m_session->rows().selectLastRow();
}

// --- logging ---------------------------------------------------------------------------------------

void TForm1::logqsoClick()
{
    if (m_ui.entry->entry().isBlank())
        return;
    m_inLogQso = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_inLogQso};

    if (const EntryRefusal refusal = CheckEntry(m_ui.entry->entry(), *m_session->settings()); refusal != EntryRefusal::None)
        return refuseEntry(refusal);
    m_ui.entry->takeModeFromBox();
    m_ui.entry->NormalizeEntryFields(EntryPanel::Skip::None);
    const bool wasEditing = m_session->isEditing();
    m_exportTabs->letEdiTextGo();
    const LoggedContact logged = m_session->logEntry(m_ui.entry->entry(), m_ui.entry->dupeShown());
    if (!logged.saved) {
        m_platform.showError(this, logged.noLog
                                       ? SafetyMessage(m_language, SafetyText::ContactNoLog).arg(NoLogOpenText(m_language))
                                   : logged.changedLog.isEmpty()
                                       ? SafetyMessage(m_language, SafetyText::ContactNotSaved).arg(logged.error)
                                       : SafetyMessage(m_language, SafetyText::LogChanged).arg(logged.changedLog));
        return;
    }
    showLoggedContact(logged, wasEditing);
}

void TForm1::refuseEntry(EntryRefusal refusal)
{
    if (refusal == EntryRefusal::MissingOwnCall) {
        Personaldata1Click();
        return;
    }
    PlayAlertSound();
    if (const int box = m_ui.entry->showRefusal(refusal); box != MsgSlotCount)
        m_platform.messageBox(this, windowTitle(), m_msg[MsgSlot(box)], Platform::Icon::Warning, Platform::Ok);
}

void TForm1::showLoggedContact(const LoggedContact& logged, bool wasEditing)
{
    if (logged.newRow)
        m_session->rows().selectRow(logged.row);
    if (wasEditing) {
        m_ui.Log1->setEnabled(true);
        m_ui.Log1->menuAction()->setEnabled(true);
        if (m_ui.Onlinelog1->isChecked()) {
            m_ui.Timer1->start();
            m_ui.GroupBox7->setEnabled(false);
            m_ui.entry->setTypedFieldsEnabled(false);
        }
    }
    m_exportTabs->showLogged(logged); // the serial to send came with the session's signal

    // Ready for the next contact; the entry is emptied even when a list could not be written, since the
    // contact is in the log and Enter again would log it twice.
    QStringList problems = logged.problems;
    try {
        clearClick();
    } catch (const OperationError& e) {
        problems.append(e.messageWithCause());
    }
    m_ui.entry->focusField(m_ui.Onlinelog1->isChecked() ? m_ui.call : m_ui.minutulutc);
    m_ui.Log->AdjustLogScrollBar();
    m_ui.entry->LocatorFirst = false;
    RefreshStationSummary();
    SetLampGlyph(m_ui.SendSpot, !m_session->spotAlreadySent());
    if (!problems.isEmpty())
        m_platform.showError(this, problems.join(QStringLiteral("\r\n")));
}

void TForm1::clearClick()
{
    m_ui.entry->clearContact();
    m_ui.entry->setDupeState(false);
    m_ui.entry->LocatorFirst = false;
    if (m_session->isEditing()) {
        m_session->endEdit();
        m_ui.Log1->menuAction()->setEnabled(true);
        SetNrToSend();
    }
    if (!isOnlineLogging(*m_session->settings())) {
        m_ui.Offlinelog1->setChecked(true);
        Offlinelog1Click();
    } else {
        m_ui.Onlinelog1->setChecked(true);
        Onlinelog1Click();
    }
    if (m_ui.Onlinelog1->isChecked())
        m_ui.entry->focusField(m_ui.call);
    else
        m_ui.entry->moveFocus(nullptr, false); // the first enabled field after the m_ui.clear button
    // A new contact starts from the radio's mode again, whatever an edit or a hand-picked mode left.
    m_ui.rig->followRadioAgain();
}

// --- editing and deleting ------------------------------------------------------------------------------

void TForm1::LogDblClick()
{
    const int row = m_session->rows().selectedRow();
    if (m_session->rows().cell(row, LogRows::ColNr).isEmpty())
        return;
    const ContactEntry edited = ContactEntry::fromRow(m_session->rows().row(row));
    clearClick();
    m_ui.Timer1->stop();
    m_ui.Log1->menuAction()->setEnabled(false);
    m_ui.GroupBox7->setEnabled(true);
    m_ui.entry->setTypedFieldsEnabled(true);
    m_session->beginEdit(row);
    m_ui.entry->showDateAndTime(edited.year, edited.month, edited.day, edited.hour, edited.minute);
    m_ui.entry->selectMode(edited.mode);
    modesChange();
    m_ui.entry->CurrentMode = edited.mode;
    m_ui.entry->showRow(edited);
    m_session->rows().selectRow(row);
}

void TForm1::Editrow1Click()
{
    LogDblClick();
    RefreshStationSummary();
}

void TForm1::DeleterowALTDEL1Click()
{
    if (m_session->rows().isEmptyLog(LogRows::ColNr))
        return;
    const int row = m_session->rows().selectedRow();
    // Cancel is the default, so an Enter typed in the rhythm of logging deletes nothing; the title names
    // the contact the question is about ("3: YO2ABC").
    const QString contact = m_session->rows().cell(row, LogRows::ColNr) + QStringLiteral(": ") + m_session->rows().cell(row, LogRows::ColCall);
    if (m_platform.messageBox(this, contact, m_msg[MsgConfirmDeleteRow], Platform::Icon::None,
                              Platform::Yes | Platform::Cancel, Platform::Cancel)
        != Platform::Yes)
        return;
    clearClick();
    m_session->deleteContact(row); // the serial and the lamp follow its signals
    RefreshStationSummary();
}

// --- logging m_ui.modes and the clock -------------------------------------------------------------------

void TForm1::SetFrameCaption()
{
    m_ui.GroupBox5->setTitle(contestName(*m_session->settings())
                        + (m_ui.Onlinelog1->isChecked() ? QStringLiteral(" - ONLINE Log") : QStringLiteral(" - OFFLINE Log")));
}

void TForm1::Timer1Timer()
{
    const ClockTick tick = ContestClockTick(m_platform.nowUtc(), m_session->setup().stages, m_msg[MsgOutOfContest]);
    m_ui.entry->showClock(tick);
    m_ui.Panel2->setText(tick.panelText);
    m_session->stage() = tick.window;
    SetFrameCaption();
}

void TForm1::Onlinelog1Click()
{
    // Stored first: a mode that could not be saved is not shown.
    writeSettingAndSave(Setting::LogMode.section, Setting::LogMode.key, kOnlineLogWord);
    m_ui.Onlinelog1->setChecked(true);
    m_ui.Timer1->start();
    m_ui.logqso->setEnabled(true);
    m_ui.entry->setTypedFieldsEnabled(false);
    SetFrameCaption();
    m_ui.entry->focusField(m_ui.call);
}

void TForm1::Offlinelog1Click()
{
    writeSettingAndSave(Setting::LogMode.section, Setting::LogMode.key, kOfflineLogWord);
    m_ui.Offlinelog1->setChecked(true);
    m_ui.Timer1->stop();
    m_ui.Panel2->setText(QStringLiteral("Offline Log"));
    m_ui.logqso->setEnabled(true);
    m_ui.GroupBox7->setEnabled(true);
    m_ui.Time->setEnabled(true);
    m_ui.entry->setTypedFieldsEnabled(true);
    SetFrameCaption();
    const OfflinePrefill prefill = OfflineLogPrefill(m_session->rows(), m_session->setup().stages);
    if (!prefill.fromLastRow)
        m_session->stage().start = prefill.stage1Start;
    m_ui.entry->showDateAndTime(prefill.year, prefill.month, prefill.day, prefill.hour, prefill.minute);
    if (prefill.fromLastRow && m_ui.entry->selectMode(prefill.mode))
        m_ui.entry->CurrentMode = prefill.mode;
    m_ui.entry->focusField(m_ui.orautc);
}

// --- settings, log files, journal -------------------------------------------------------------------------

void TForm1::setLogPath(const QString& path)
{
    m_session->setLogPath(path);
}

void TForm1::writeSettingAndSave(const QString& section, const QString& key, const QString& value)
{
    try {
        m_session->storeSetting(section, key, value);
    } catch (const OperationError& e) {
        // The menus show again what is stored.
        showStoredChoices();
        throw OperationError(SafetyMessage(m_language, SafetyText::SettingNotSaved).arg(e.messageWithCause()));
    }
}

void TForm1::showStoredChoices()
{
    (isOnlineLogging(*m_session->settings()) ? m_ui.Onlinelog1 : m_ui.Offlinelog1)->setChecked(true);
    const bool all = readSetting(*m_session->settings(), Setting::Backspace) == QLatin1String("all");
    (all ? m_ui.Stergetot1 : m_ui.Stergecaracter1)->setChecked(true);
    const QString server = readSetting(*m_session->settings(), Setting::Server);
    for (int i = 1; i <= 6; ++i)
        m_ui.Nod[i - 1]->setChecked(server == QStringLiteral("Nod%1").arg(i));
    const bool shown = readSetting(*m_session->settings(), Setting::ClusterButtons) == QLatin1String("True");
    m_ui.AfiseazaButoane1->setChecked(shown);
    m_ui.DXC->setVisible(shown);
    m_ui.SendSpot->setVisible(shown);
}

void TForm1::SetNrToSend()
{
    m_ui.nrsend->setText(m_session->nextSerial());
    if (m_session->rows().isEmptyLog(LogRows::ColDate))
        RefreshStationSummary();
}

void TForm1::RefreshStationSummary()
{
    // The moon contest's m_ui.QTH can make it longer than the panel: written smaller, never cut.
    SetFittedText(m_ui.Panel1, StationSummary(m_session->setup(), m_ui.rstsend->text(), m_ui.nrsend->text()), WindowLook::kPanelPixels);
}

QString TForm1::buildEdi()
{
    // The same contacts and settings give the same text: only the journal snapshot is made again.
    const QString text = m_texts->ediText(*m_session->settings());
    if (!EdiTextIsEmptyLog(m_session->rows())) {
        m_session->journal().FindBackup();
        m_session->journal().ediSnapshot(m_session->logPath(), text);
    }
    return text;
}

void TForm1::RefreshMemos()
{
    m_ui.Memo1->setText(buildEdi());
    m_exportTabs->refreshAdif();
}

void TForm1::ApplyMoonLayout()
{
    const bool moon = isMoonContest(*m_session->settings());
    m_ui.Log->applyColumnWidths(moon);
    m_ui.Log->AdjustLogScrollBar();
    m_ui.entry->applyMoonLayout(moon);
}

void TForm1::selectBandFromSettings()
{
    m_ui.entry->selectBand(bandLabel(*m_session->settings()));
}

// --- loading, new log, open log (LogFileFlows) -------------------------------------------------------

void TForm1::LoadLog()
{
    LogFileFlows(*this).loadLog();
}

void TForm1::Newlog1Click()
{
    LogFileFlows(*this).newLog();
}

void TForm1::startEntry()
{
    Timer1Timer();
    selectBandFromSettings();
    modesChange();
    if (!isOnlineLogging(*m_session->settings()))
        Offlinelog1Click();
    else
        Onlinelog1Click();
}

void TForm1::IncarcaLOG1Click()
{
    LogFileFlows(*this).openLog();
}

// --- configuration, exports, info --------------------------------------------------------------------------

void TForm1::Personaldata1Click()
{
    {
        TForm2 dialog(*m_session->settings(), m_platform, m_msg, this);
        dialog.exec();
    }
    if (m_ui.cluster->isConnected())
        m_ui.cluster->SendBandFilter();
    if (m_session->newLogInProgress())
        return;
    selectBandFromSettings();
    SetFrameCaption();
    RefreshStationSummary();
    ApplyMoonLayout();
    RecomputePoints(m_session->rows(), m_session->setup());
    m_session->setSpotAlreadySent(true);
    SetLampGlyph(m_ui.SendSpot, false);
    m_session->saveSettingsCopy();
    RecomputeClaimedTotals(m_session->rows(), *m_session->settings());
    RefreshMemos();
}

void TForm1::ExportEDI1Click()
{
    ::ExportEDI1Click(this, m_platform, m_session->rows(), *m_session->settings(), m_msg, m_session->journal(), m_session->programFolder(), m_session->logPath());
}

void TForm1::ExportADIF1Click()
{
    ::ExportADIF1Click(this, m_platform, m_session->rows(), *m_session->settings(), m_msg, m_session->programFolder());
}

void TForm1::ExportHTML1Click()
{
    ::ExportHTML1Click(this, m_platform, m_session->rows(), *m_session->settings(), m_session->programFolder(),
                       HtmlStatisticsAppendix(*this));
}

void TForm1::Hartalegaturilor1Click()
{
    ::Hartalegaturilor1Click(this, m_platform, m_session->rows(), *m_session->settings(), m_msg, m_session->programFolder());
}

void TForm1::A4Sheet1Click()
{
    m_printA4 = true;
    PrintGrid(readSetting(*m_session->settings(), Setting::ContestName, QStringLiteral("NoCall")));
}

void TForm1::Letter1Click()
{
    m_printA4 = false;
    PrintGrid(readSetting(*m_session->settings(), Setting::ContestName, QStringLiteral("NoCall")));
}

void TForm1::PrintGrid(const QString& title)
{
    // The printed columns keep the proportions the grid has on screen.
    QList<int> widths;
    for (int c = 0; c < LogRows::ColumnCount; ++c)
        widths.append(m_ui.Log->isColumnHidden(c) ? -1 : m_ui.Log->columnWidth(c));
    const Language language = LanguageFromSetting(languageSetting(*m_session->settings()));
    LogPrinter(m_platform, this).print(m_session->rows(), widths, title, m_printA4, language, m_session->programFolder());
}

void TForm1::Verificalog1Click()
{
    // What the program would submit: the rows as loaded and rescored, the settings as they stand.
    ShowLogCheck(this, m_session->rows(), *m_session->settings(), !m_session->logPath().isEmpty(),
                 LanguageFromSetting(languageSetting(*m_session->settings())), [this](int row) {
                     m_session->rows().selectRow(row);
                     m_ui.Log->scrollToSelected();
                 });
}

void TForm1::Info1Click()
{
    ShowInfoBox(m_platform, this);
}

void TForm1::NodClick(int node)
{
    writeSettingAndSave(Setting::Server.section, Setting::Server.key, QStringLiteral("Nod%1").arg(node));
    m_ui.Nod[node - 1]->setChecked(true);
    m_ui.cluster->chooseNode(node);
}

void TForm1::AfiseazaButoane1Click()
{
    const bool shown = m_ui.AfiseazaButoane1->isChecked();
    writeSettingAndSave(Setting::ClusterButtons.section, Setting::ClusterButtons.key,
                        shown ? QStringLiteral("True") : QStringLiteral("False"));
    m_ui.DXC->setVisible(shown);
    m_ui.SendSpot->setVisible(shown);
}

// --- languages ---------------------------------------------------------------------------------------------

void TForm1::applyLanguage(Language language)
{
    if (language == Language::None)
        return;
    m_language = language;
    m_session->setLanguage(language);
    ApplyWindowCaptions(*this, *m_ui.TabCtrl, MainWindowCaptions(language));
    InstallToolkitTranslations(language);
    const QStringList logHeaders = LogHeaderTexts(language);
    for (int c = 0; c < logHeaders.size() && c < LogRows::ColumnCount; ++c)
        m_session->rows().setCell(0, c, logHeaders[c]);
    m_ui.Spot->setColumnWidths(kSpotColumnWidths);
    m_ui.Spot->setHeaderTexts(SpotHeaderTexts(language));
    m_msg.fill(language);
    DeviceWiring(*this).applyLanguage(language);
    m_bandControls->applyLanguage(language);
    if (m_ui.partial)
        m_ui.partial->applyLanguage(language);
    // the callsign frame shows the dupe text only while a dupe is signalled
    m_ui.entry->setDupeState(m_ui.entry->dupeShown());
}

void TForm1::ApplyLanguageRomanian()
{
    applyLanguage(Language::Romanian);
}

void TForm1::ApplyLanguageEnglish()
{
    applyLanguage(Language::English);
}

void TForm1::ApplyLanguageCzech()
{
    applyLanguage(Language::Czech);
}

void TForm1::applyStoredLanguage()
{
    applyLanguage(LanguageFromSetting(languageSetting(*m_session->settings())));
}

void TForm1::Romana1Click()
{
    writeSettingAndSave(Setting::Language.section, Setting::Language.key, QStringLiteral("Romana"));
    ApplyLanguageRomanian();
}

void TForm1::Engleza1Click()
{
    writeSettingAndSave(Setting::Language.section, Setting::Language.key, QStringLiteral("Engleza"));
    ApplyLanguageEnglish();
}

void TForm1::Ceha1Click()
{
    writeSettingAndSave(Setting::Language.section, Setting::Language.key, QStringLiteral("Ceha"));
    ApplyLanguageCzech();
}

// --- sound ---------------------------------------------------------------------------------------------------

QString TForm1::alertSoundPath() const
{
    return kAlertSoundPath;
}

void TForm1::PlayAlertSound()
{
    m_platform.playSound(alertSoundPath());
}

// --- DX cluster ----------------------------------------------------------------------------------------------

const QList<ClusterNode>& TForm1::clusterNodes() const
{
    return m_ui.cluster->nodes();
}

void TForm1::ConectareDXCClick()
{
    m_clusterControls->connectToNode();
}

void TForm1::DeconectareDXCClick()
{
    m_clusterControls->disconnectFromNode();
}

void TForm1::DXCClick()
{
    m_clusterControls->toggle();
}

void TForm1::AppendSpotRow(const QString& line)
{
    m_ui.Spot->AppendSpotRow(line);
}

void TForm1::ClearSpot()
{
    m_ui.Spot->ClearSpot();
}

void TForm1::TrimiteSpotClick()
{
    if (m_session->spotAlreadySent())
        return;
    if (m_clusterControls->announceLastContact(m_session->rows(), *m_session->settings(), m_ui.rig->frequencyKhz(), [this] { return m_session->spotAlreadySent(); })) {
        m_session->setSpotAlreadySent(true);
        SetLampGlyph(m_ui.SendSpot, false);
    }
}

void TForm1::SendSpotClick()
{
    if (m_session->spotAlreadySent())
        return;
    m_ui.TrimiteSpot->trigger(); // does nothing while the item is disabled
}
