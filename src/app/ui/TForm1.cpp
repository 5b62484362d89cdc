#include "app/ui/TForm1.h"

#include "session/ContactLogger.h"
#include "app/ui/ContactImports.h"
#include "app/ui/DeviceWiring.h"
#include "app/ui/KeyerWiring.h"
#include "app/ui/ExportTabs.h"
#include "app/ExportTextCache.h"
#include "app/ui/ApplicationKeyHook.h"
#include "app/ui/FittedText.h"
#include "app/ui/WindowLook.h"
#include "app/ui/LogGrid.h"
#include "app/ui/MainWindowLayout.h"
#include "app/ui/StartupChecks.h"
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
#include "i18n/SafetyTexts.h"
#include "i18n/ToolkitTranslations.h"
#include "log/ProgramInfo.h"
#include "platform/Platform.h"
#include "platform/ui/LampGlyph.h"
#include "rig/ui/RigControl.h"
#include "storage/ContestSettings.h"
#include "storage/FileWriter.h"
#include "storage/FolderGuard.h"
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
#include <QScreen>
#include <QTimer>


TForm1::TForm1(const QString& programFolder, Platform& platform, StartOrder order, QWidget* parent)
    : QMainWindow(parent),
      m_platform(platform),
      m_journal(programFolder, platform),
      m_writer(std::make_unique<FileWriter>(std::chrono::seconds(2))), // a burst of contacts: each list once
      m_callList(QDir(programFolder).filePath(QStringLiteral("call.txt"))),
      m_qthList(QDir(programFolder).filePath(QStringLiteral("EXCHQTH.txt")), false),
      m_texts(std::make_unique<ExportTextCache>(m_log))
{
    // The lists are rewritten by the writer thread; a failure is told here like any other.
    m_writer->setErrorHandler([this](const QString& error) {
        QMetaObject::invokeMethod(this, [this, error] { m_platform.showError(this, error); }, Qt::QueuedConnection);
    });
    m_callList.setWriter(m_writer.get());
    m_qthList.setWriter(m_writer.get());
    m_callList.setLogStations([this] { return LoggedStations(m_log, LogRows::ColLocator); });
    m_qthList.setLogStations([this] { return LoggedStations(m_log, LogRows::ColQth); });
    ProgramFolder = QDir::cleanPath(programFolder);
    if (!ProgramFolder.endsWith(QLatin1Char('/')))
        ProgramFolder += QLatin1Char('/');
    m_logPrefetch = std::make_unique<LogPrefetch>(ProgramFolder + QStringLiteral("setup.ini"), ProgramFolder);
    MainWindowLayout(*this).build();
    m_exportTabs = std::make_unique<ExportTabs>(*m_texts, m_settings, *Memo1, *Memo2);
    m_imports = new ContactImports(*this); // its menu items, handlers and the WSJT-X listener
    wireHandlers();
    // Centred before start-up, so the boxes and dialogs start-up shows over the still hidden window
    // come up in the middle of the screen, not in its top-left corner.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
    if (order == StartOrder::ContestFirst && !m_startupAborted)
        LogFileFlows(*this).startContest(LogFileFlows::ListCatchUp::Now);
}

TForm1::~TForm1()
{
    if (qApp)
        qApp->removeEventFilter(m_keyHook);
    m_rig->shutdown();
    // The widgets read the row store, which goes before the base class deletes its children.
    delete centralWidget();
}

// --- wiring ----------------------------------------------------------------------------------------

void TForm1::wireHandlers()
{
    // Every handler runs guarded, so an error ends that handler and nothing else.
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    connect(logqso, &QPushButton::clicked, this, [this] { guarded([this] { logqsoClick(); }); });
    connect(clear, &QPushButton::clicked, this, [this] { guarded([this] { clearClick(); }); });
    connect(Log, &LogGrid::spacePressed, this, [this] { m_entry->focusField(call); });
    connect(Log, &LogGrid::rowDoubleClicked, this, [this] { guarded([this] { LogDblClick(); }); });
    connect(DXC, &QPushButton::clicked, this, [this] { guarded([this] { DXCClick(); }); });
    connect(SendSpot, &QPushButton::clicked, this, [this] { guarded([this] { SendSpotClick(); }); });
    ClusterControls::Controls cluster{ConectareDXC, DeconectareDXC, QList<QAction*>(std::begin(Nod), std::end(Nod)),
                                      TrimiteSpot,  DXC,            SendSpot,
                                      Spot};
    m_clusterControls = new ClusterControls(*m_cluster, m_platform, m_msg, cluster, this);

    connect(call, &QLineEdit::textChanged, this, [this] { guarded([this] { callChange(); }); });
    connect(LOC, &QLineEdit::textChanged, this, [this] { guarded([this] { LOCChange(); }); });
    connect(QTH, &QLineEdit::textChanged, this, [this] { guarded([this] { LOCChange(); }); });
    // Only the operator's choice runs the mode change; a selection made by the program does not.
    connect(modes, &QComboBox::activated, this, [this] { guarded([this] { modesChange(); }); });
    connect(band, &QComboBox::activated, this, [this] { guarded([this] { bandChange(); }); });
    connect(m_entry, &EntryPanel::dupeStateChanged, Log, &LogGrid::refreshSelectedRow);
    connect(Stergetot1, &QAction::toggled, m_entry, &EntryPanel::setBackspaceClearsAll);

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

void TForm1::FormCreate()
{
    m_folderLock = RefusedInsideTemp(m_platform, this, ProgramFolder)
                       ? nullptr
                       : ClaimProgramFolder(m_platform, this, ProgramFolder);
    if (!m_folderLock) {
        m_startupAborted = true;
        return;
    }
    // Both lists are read on other threads while the window starts; nothing in the start needs their
    // lines, and a key that needs one before its read is done waits for that read only.
    m_callList.startLoading();
    m_qthList.startLoading();

    SetLampGlyph(SendSpot, false);
    SetLampGlyph(DXC, false);
    m_cluster->setNodes(LoadClusterNodes(ProgramFolder + kClusterNodesFile));
    for (int i = 1; i <= kClusterNodeCount; ++i)
        Nod[i - 1]->setText(clusterNodes()[i - 1].label);
    m_settings = std::make_unique<IniStore>(ProgramFolder + QStringLiteral("setup.ini"));
    m_logger = std::make_unique<ContactLogger>(m_log, *m_settings, m_journal, m_callList, m_qthList);
    m_cluster->setSettings(m_settings.get());

    guarded([this] {
        QDir::setCurrent(ProgramFolder);
        m_journal.FindBackup();
        m_journal.programStarted();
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
        m_journal.FindBackup();
        QDir::setCurrent(ProgramFolder);
        m_journal.programStopped();
    });
    Timer1->stop();
    m_rig->shutdown();
    m_cluster->shutdown();
    return true;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!m_closing && !m_startupAborted) {
        m_closing = true;
        FormCloseQuery();
    }
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    m_writer->waitForIdle(); // nothing recorded is left unwritten
    m_folderLock.reset(); // closed: nothing more is written, the folder is free for the next start
    m_logLock.reset();
    event->accept();
}

void TForm1::requestQuit()
{
    m_startupAborted = true;
    m_folderLock.reset(); // the program ends: the folder is free again
    m_logLock.reset();
    Timer1->stop();
    Timer2->stop();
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
        m_entry->clearFocusedField();
    } else if (alt && key == Qt::Key_Delete) {
        guarded([this] { DeleterowALTDEL1Click(); });
    } else if (alt && key == Qt::Key_E) {
        guarded([this] { Editrow1Click(); });
    } else if (alt && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        if (Log->hasFocus())
            return false;
        Log->setFocus();
        m_log.selectLastRow();
        Log->setTopRow(qMax(0, m_log.rowCount() - Log->fullyVisibleRows()));
        // (consumed: also keeps the mode list from dropping down)
    } else if (alt && key == Qt::Key_M) {
        modes->setCurrentIndex(modes->currentIndex() == 1 ? 0 : 1);
    } else if (alt && key == Qt::Key_Y) {
        clear->click();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // One LOG QSO attempt per press: held keys repeat nothing.
        if (!event->isAutoRepeat() && isVisible() && logqso->isEnabled() && !m_inLogQso)
            guarded([this] { logqsoClick(); });
    } else {
        return KeyerKeyPressed(*this, widget, event);
    }
    return true;
}

// --- the entry ------------------------------------------------------------------------------------

void TForm1::Timer2Timer()
{
    m_entry->Timer2Timer();
}

void TForm1::modesChange()
{
    m_entry->applyModeReports();
    RefreshStationSummary();
    callChange();
}

void TForm1::rigModeChanged(const QString& mode)
{
    // A row under edit keeps its own mode; a disabled box is not the operator's to change either.
    const int index = ModeTexts().indexOf(mode);
    // Offline, the contact being typed is from a paper log: the radio's mode of now is not its mode.
    if (EditMode || !Onlinelog1->isChecked() || !modes->isEnabled() || index < 0 || index == modes->currentIndex())
        return;
    modes->setCurrentIndex(index);
    guarded([this] { modesChange(); });
}

void TForm1::Radio1Click()
{
    m_rig->showSettings(this);
}

void TForm1::bandChange()
{
    m_entry->takeModeFromBox();
    callChange();
}

void TForm1::Stergecaracter1Click()
{
    writeSettingAndSave(Setting::Backspace.section, Setting::Backspace.key, QStringLiteral("chr"));
    Stergecaracter1->setChecked(true);
}

void TForm1::Stergetot1Click()
{
    writeSettingAndSave(Setting::Backspace.section, Setting::Backspace.key, QStringLiteral("all"));
    Stergetot1->setChecked(true);
}

void TForm1::LOCChange()
{
    m_callList.check(); // the locator lookup below reads it when it needs its lines
    if (call->text().isEmpty() && LOC->hasFocus())
        m_entry->LocatorFirst = true;
    const QString own = ownLocator(*m_settings);
    m_entry->showDistance(own);
    if (LOC->text().size() >= 6 && LOC->text() == own)
        return;
    if (m_entry->LocatorFirst) {
        if (const auto found = m_callList.lookupLocator(LOC->text()))
            call->setText(*found);
    }
}

void TForm1::callChange()
{
    // An emptied field needs no line of the list: it is only opened, so the start and the clearing after
    // LOG QSO never wait for a whole read.
    const bool lookup = !call->text().isEmpty() && !EditMode;
    if (lookup)
        m_callList.load();
    else
        m_callList.check();
    m_entry->setDupeState(false);
    if (!lookup) {
        m_log.selectLastRow();
        return;
    }
    DupeQuery query = m_entry->dupeQuery();
    query.moonContest = isMoonContest(*m_settings);
    query.online = Onlinelog1->isChecked();
    if (const int dupeRow = FindDupeRow(m_log, query, *m_settings, Stage); dupeRow > 0) {
        m_entry->setDupeState(true);
        m_log.selectRow(dupeRow);
        Log->scrollToSelected();
        PlayAlertSound();
        return;
    }
    if (!m_entry->LocatorFirst) {
        // A field given its own text again would only be laid out and painted again.
        if (const auto locator = m_callList.lookupCallsign(call->text()); locator && *locator != LOC->text())
            LOC->setText(*locator);
        m_qthList.load();
        if (const auto qth = m_qthList.lookupCallsign(call->text()); qth && *qth != QTH->text())
            QTH->setText(*qth);
    }
    m_log.selectLastRow();
}

// --- logging ---------------------------------------------------------------------------------------

void TForm1::logqsoClick()
{
    if (m_entry->entry().isBlank())
        return;
    m_inLogQso = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_inLogQso};

    if (const EntryRefusal refusal = CheckEntry(m_entry->entry(), *m_settings); refusal != EntryRefusal::None)
        return refuseEntry(refusal);
    m_entry->takeModeFromBox();
    m_entry->NormalizeEntryFields(EntryPanel::Skip::None);
    const bool wasEditing = EditMode;
    m_exportTabs->letEdiTextGo();
    const LoggedContact logged = m_logger->logContact(m_entry->entry(), m_entry->dupeShown(), EditMode ? EditRow : 0);
    if (!logged.saved) {
        m_platform.showError(this, logged.changedLog.isEmpty()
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
    if (const int box = m_entry->showRefusal(refusal); box != MsgSlotCount)
        m_platform.messageBox(this, windowTitle(), m_msg[MsgSlot(box)], Platform::Icon::Warning, Platform::Ok);
}

void TForm1::showLoggedContact(const LoggedContact& logged, bool wasEditing)
{
    if (logged.newRow)
        m_log.selectRow(logged.row);
    SpotAlreadySent = wasEditing; // an edited contact is not announced again
    if (wasEditing) {
        Log1->setEnabled(true);
        Log1->menuAction()->setEnabled(true);
        if (Onlinelog1->isChecked()) {
            Timer1->start();
            GroupBox7->setEnabled(false);
            m_entry->setTypedFieldsEnabled(false);
        }
    }
    m_exportTabs->showLogged(logged);
    if (!logged.nextSerial.isEmpty())
        nrsend->setText(logged.nextSerial);

    // Ready for the next contact; the entry is emptied even when a list could not be written, since the
    // contact is in the log and Enter again would log it twice.
    QStringList problems = logged.problems;
    EditMode = false;
    try {
        clearClick();
    } catch (const OperationError& e) {
        problems.append(e.messageWithCause());
    }
    m_entry->focusField(Onlinelog1->isChecked() ? call : minutulutc);
    Log->AdjustLogScrollBar();
    m_entry->LocatorFirst = false;
    RefreshStationSummary();
    SetLampGlyph(SendSpot, !SpotAlreadySent);
    if (!problems.isEmpty())
        m_platform.showError(this, problems.join(QStringLiteral("\r\n")));
}

void TForm1::clearClick()
{
    m_entry->clearContact();
    m_entry->setDupeState(false);
    m_entry->LocatorFirst = false;
    if (EditMode) {
        EditMode = false;
        Log1->menuAction()->setEnabled(true);
        SetNrToSend();
    }
    if (!isOnlineLogging(*m_settings)) {
        Offlinelog1->setChecked(true);
        Offlinelog1Click();
    } else {
        Onlinelog1->setChecked(true);
        Onlinelog1Click();
    }
    if (Onlinelog1->isChecked())
        m_entry->focusField(call);
    else
        m_entry->moveFocus(nullptr, false); // the first enabled field after the clear button
    // A new contact starts from the radio's mode again, whatever an edit or a hand-picked mode left.
    m_rig->followRadioAgain();
}

// --- editing and deleting ------------------------------------------------------------------------------

void TForm1::LogDblClick()
{
    const int row = m_log.selectedRow();
    if (m_log.cell(row, LogRows::ColNr).isEmpty())
        return;
    EditRow = row;
    const ContactEntry edited = ContactEntry::fromRow(m_log.row(row));
    clearClick();
    Timer1->stop();
    Log1->menuAction()->setEnabled(false);
    GroupBox7->setEnabled(true);
    m_entry->setTypedFieldsEnabled(true);
    EditMode = true;
    m_entry->showDateAndTime(edited.year, edited.month, edited.day, edited.hour, edited.minute);
    m_entry->selectMode(edited.mode);
    modesChange();
    m_entry->CurrentMode = edited.mode;
    m_entry->showRow(edited);
    m_log.selectRow(EditRow);
}

void TForm1::Editrow1Click()
{
    LogDblClick();
    RefreshStationSummary();
}

void TForm1::DeleterowALTDEL1Click()
{
    if (m_log.isEmptyLog(LogRows::ColNr))
        return;
    const int row = m_log.selectedRow();
    // Cancel is the default, so an Enter typed in the rhythm of logging deletes nothing; the title names
    // the contact the question is about ("3: YO2ABC").
    const QString contact = m_log.cell(row, LogRows::ColNr) + QStringLiteral(": ") + m_log.cell(row, LogRows::ColCall);
    if (m_platform.messageBox(this, contact, m_msg[MsgConfirmDeleteRow], Platform::Icon::None,
                              Platform::Yes | Platform::Cancel, Platform::Cancel)
        != Platform::Yes)
        return;
    clearClick();
    ContactLogger::DeleteSteps steps;
    steps.serialKnown = [this](const QString& serial) { nrsend->setText(serial); };
    steps.rescored = [this] {
        SpotAlreadySent = true;
        SetLampGlyph(SendSpot, false);
    };
    m_logger->deleteContact(row, steps);
    RefreshStationSummary();
}

// --- logging modes and the clock -------------------------------------------------------------------

void TForm1::SetFrameCaption()
{
    GroupBox5->setTitle(contestName(*m_settings)
                        + (Onlinelog1->isChecked() ? QStringLiteral(" - ONLINE Log") : QStringLiteral(" - OFFLINE Log")));
}

void TForm1::Timer1Timer()
{
    const ClockTick tick = ContestClockTick(m_platform.nowUtc(), *m_settings, m_msg[MsgOutOfContest]);
    m_entry->showClock(tick);
    Panel2->setText(tick.panelText);
    Stage = tick.window;
    SetFrameCaption();
}

void TForm1::Onlinelog1Click()
{
    // Stored first: a mode that could not be saved is not shown.
    writeSettingAndSave(Setting::LogMode.section, Setting::LogMode.key, kOnlineLogWord);
    Onlinelog1->setChecked(true);
    Timer1->start();
    logqso->setEnabled(true);
    m_entry->setTypedFieldsEnabled(false);
    SetFrameCaption();
    m_entry->focusField(call);
}

void TForm1::Offlinelog1Click()
{
    writeSettingAndSave(Setting::LogMode.section, Setting::LogMode.key, kOfflineLogWord);
    Offlinelog1->setChecked(true);
    Timer1->stop();
    Panel2->setText(QStringLiteral("Offline Log"));
    logqso->setEnabled(true);
    GroupBox7->setEnabled(true);
    Time->setEnabled(true);
    m_entry->setTypedFieldsEnabled(true);
    SetFrameCaption();
    const OfflinePrefill prefill = OfflineLogPrefill(m_log, *m_settings);
    if (!prefill.fromLastRow)
        Stage.start = prefill.stage1Start;
    m_entry->showDateAndTime(prefill.year, prefill.month, prefill.day, prefill.hour, prefill.minute);
    if (prefill.fromLastRow && m_entry->selectMode(prefill.mode))
        m_entry->CurrentMode = prefill.mode;
    m_entry->focusField(orautc);
}

// --- settings, log files, journal -------------------------------------------------------------------------

void TForm1::setLogPath(const QString& path)
{
    LogFilePath = path;
    if (m_logger)
        m_logger->setLogPath(path);
}

void TForm1::writeSettingAndSave(const QString& section, const QString& key, const QString& value)
{
    try {
        m_logger->storeSetting(section, key, value);
    } catch (const OperationError& e) {
        // The menus show again what is stored.
        showStoredChoices();
        throw OperationError(SafetyMessage(m_language, SafetyText::SettingNotSaved).arg(e.messageWithCause()));
    }
}

void TForm1::showStoredChoices()
{
    (isOnlineLogging(*m_settings) ? Onlinelog1 : Offlinelog1)->setChecked(true);
    const bool all = readSetting(*m_settings, Setting::Backspace) == QLatin1String("all");
    (all ? Stergetot1 : Stergecaracter1)->setChecked(true);
    const QString server = readSetting(*m_settings, Setting::Server);
    for (int i = 1; i <= 6; ++i)
        Nod[i - 1]->setChecked(server == QStringLiteral("Nod%1").arg(i));
    const bool shown = readSetting(*m_settings, Setting::ClusterButtons) == QLatin1String("True");
    AfiseazaButoane1->setChecked(shown);
    DXC->setVisible(shown);
    SendSpot->setVisible(shown);
}

void TForm1::SetNrToSend()
{
    nrsend->setText(NextSerialToSend(m_log));
    if (m_log.isEmptyLog(LogRows::ColDate))
        RefreshStationSummary();
}

void TForm1::RefreshStationSummary()
{
    // The moon contest's QTH can make it longer than the panel: written smaller, never cut.
    SetFittedText(Panel1, StationSummary(*m_settings, rstsend->text(), nrsend->text()), WindowLook::kPanelPixels);
}

QString TForm1::buildEdi()
{
    // The same contacts and settings give the same text: only the journal snapshot is made again.
    const QString text = m_texts->ediText(*m_settings);
    if (!EdiTextIsEmptyLog(m_log)) {
        m_journal.FindBackup();
        m_journal.ediSnapshot(LogFilePath, text);
    }
    return text;
}

void TForm1::RefreshMemos()
{
    Memo1->setText(buildEdi());
    m_exportTabs->refreshAdif();
}

void TForm1::ApplyMoonLayout()
{
    const bool moon = isMoonContest(*m_settings);
    Log->applyColumnWidths(moon);
    Log->AdjustLogScrollBar();
    m_entry->applyMoonLayout(moon);
}

void TForm1::selectBandFromSettings()
{
    m_entry->selectBand(bandLabel(*m_settings));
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
    if (!isOnlineLogging(*m_settings))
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
        TForm2 dialog(*m_settings, m_platform, m_msg, this);
        dialog.exec();
    }
    if (m_cluster->isConnected())
        m_cluster->SendBandFilter();
    if (NewLogInProgress)
        return;
    selectBandFromSettings();
    SetFrameCaption();
    RefreshStationSummary();
    ApplyMoonLayout();
    RecomputePoints(m_log, *m_settings);
    SpotAlreadySent = true;
    SetLampGlyph(SendSpot, false);
    m_logger->saveSettingsCopy();
    RecomputeClaimedTotals(m_log, *m_settings);
    RefreshMemos();
}

void TForm1::ExportEDI1Click()
{
    ::ExportEDI1Click(this, m_platform, m_log, *m_settings, m_msg, m_journal, ProgramFolder, LogFilePath);
}

void TForm1::ExportADIF1Click()
{
    ::ExportADIF1Click(this, m_platform, m_log, *m_settings, m_msg, ProgramFolder);
}

void TForm1::ExportHTML1Click()
{
    ::ExportHTML1Click(this, m_platform, m_log, *m_settings, ProgramFolder);
}

void TForm1::Hartalegaturilor1Click()
{
    ::Hartalegaturilor1Click(this, m_platform, m_log, *m_settings, m_msg, ProgramFolder);
}

void TForm1::A4Sheet1Click()
{
    PrintA4 = true;
    PrintGrid(readSetting(*m_settings, Setting::ContestName, QStringLiteral("NoCall")));
}

void TForm1::Letter1Click()
{
    PrintA4 = false;
    PrintGrid(readSetting(*m_settings, Setting::ContestName, QStringLiteral("NoCall")));
}

void TForm1::PrintGrid(const QString& title)
{
    // The printed columns keep the proportions the grid has on screen.
    QList<int> widths;
    for (int c = 0; c < LogRows::ColumnCount; ++c)
        widths.append(Log->isColumnHidden(c) ? -1 : Log->columnWidth(c));
    const Language language = LanguageFromSetting(languageSetting(*m_settings));
    LogPrinter(m_platform, this).print(m_log, widths, title, PrintA4, language, ProgramFolder);
}

void TForm1::Verificalog1Click()
{
    // What the program would submit: the rows as loaded and rescored, the settings as they stand.
    ShowLogCheck(this, m_log, *m_settings, !LogFilePath.isEmpty(), LanguageFromSetting(languageSetting(*m_settings)));
}

void TForm1::Info1Click()
{
    ShowInfoBox(m_platform, this);
}

void TForm1::NodClick(int node)
{
    writeSettingAndSave(Setting::Server.section, Setting::Server.key, QStringLiteral("Nod%1").arg(node));
    Nod[node - 1]->setChecked(true);
    m_cluster->chooseNode(node);
}

void TForm1::AfiseazaButoane1Click()
{
    const bool shown = AfiseazaButoane1->isChecked();
    writeSettingAndSave(Setting::ClusterButtons.section, Setting::ClusterButtons.key,
                        shown ? QStringLiteral("True") : QStringLiteral("False"));
    DXC->setVisible(shown);
    SendSpot->setVisible(shown);
}

// --- languages ---------------------------------------------------------------------------------------------

void TForm1::applyLanguage(Language language)
{
    if (language == Language::None)
        return;
    m_language = language;
    ApplyWindowCaptions(*this, *TabCtrl, MainWindowCaptions(language));
    InstallToolkitTranslations(language);
    const QStringList logHeaders = LogHeaderTexts(language);
    for (int c = 0; c < logHeaders.size() && c < LogRows::ColumnCount; ++c)
        m_log.setCell(0, c, logHeaders[c]);
    Spot->setColumnWidths(kSpotColumnWidths);
    Spot->setHeaderTexts(SpotHeaderTexts(language));
    m_msg.fill(language);
    DeviceWiring(*this).applyLanguage(language);
    // the callsign frame shows the dupe text only while a dupe is signalled
    m_entry->setDupeState(m_entry->dupeShown());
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
    applyLanguage(LanguageFromSetting(languageSetting(*m_settings)));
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
    return m_cluster->nodes();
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
    Spot->AppendSpotRow(line);
}

void TForm1::ClearSpot()
{
    Spot->ClearSpot();
}

void TForm1::TrimiteSpotClick()
{
    if (SpotAlreadySent)
        return;
    if (m_clusterControls->announceLastContact(m_log, *m_settings, m_rig->frequencyKhz(), [this] { return SpotAlreadySent; })) {
        SpotAlreadySent = true;
        SetLampGlyph(SendSpot, false);
    }
}

void TForm1::SendSpotClick()
{
    if (SpotAlreadySent)
        return;
    TrimiteSpot->trigger(); // does nothing while the item is disabled
}
