#pragma once

// The main window. It builds the window (MainWindowLayout), wires the controls to the handlers and
// shows what the classes doing the work return.
//
// | Name                    | Role                                                     | Work done by        |
// |-------------------------|----------------------------------------------------------|---------------------|
// | FormCreate              | start-up (TEMP refusal, folder lock, settings, journal, language, log) | TForm1, FolderGuard |
// | FormCloseQuery          | shutdown: journal stop lines, clock stopped, cluster closed | TForm1            |
// | Timer1Timer             | UTC clock into the entry, stage panel and frame (online logging) | ContestClockTick |
// | Timer2Timer             | field highlighting every 100 ms                          | EntryPanel          |
// | ApplicationEvents1Message | application-wide shortcuts (ALT+W/DEL/E/Up/Down/M/Y, Enter) | TForm1          |
// | callKeyPress, LOCKeyPress | key filters of the entry fields                        | EntryPanel          |
// | NormalizeEntryFields    | focus-enter completion of date, time and serials         | EntryPanel          |
// | callChange, LOCChange   | dupe check and lookups; QRB/QTF and locator-first fill   | FindDupeRow, KnownStationList |
// | logqsoClick, clearClick | logging a contact; clearing the entry                    | ContactLogger       |
// | LogDblClick, Editrow1Click, DeleterowALTDEL1Click | editing and deleting rows       | ContactLogger       |
// | LoadLog, Newlog1Click, IncarcaLOG1Click | log loading, new log and open log flows  | LogFile, TLogDialog |
// | Onlinelog1Click, Offlinelog1Click | logging modes                                  | OfflineLogPrefill   |
// | Personaldata1Click      | configuration dialog and the refresh after it            | TForm2              |
// | ExportEDI1Click … Hartalegaturilor1Click | the exports, written and opened        | ExportActions       |
// | A4Sheet1Click, Letter1Click, PrintGrid | the printed log (PDF offered)             | LogPrinter          |
// | Verificalog1Click       | the check of the open log                                | LogCheckDialog      |
// | ApplyLanguage*          | caption sets and the message table                       | Languages           |
// | Radio1Click, rigModeChanged | rig settings; the mode box following the radio       | RigControl          |
// | (Log menu: rotator items) | the antenna rotator: settings, turn, stop, its azimuth | DirectionTools      |
// | ConectareDXCClick, DeconectareDXCClick, DXCClick | cluster connect and disconnect   | ClusterSession      |
// | ClientConnected, ClientDisconnected, ClientConnectionLost, Timer3Timer, SendBandFilter | login, band filter, keep-alive | ClusterSession |
// | (menus and lamp of the cluster) | the cluster items, node items and lamp follow the connection | ClusterControls |
// | AppendSpotRow, ClearSpot | the spot list                                           | SpotGrid            |
// | TrimiteSpotClick, SendSpotClick | spot announcement                                | TForm3              |
// | ImportEDI1Click, ImportADIF1Click, WSJTX1Click, ExportCabrillo1Click | contacts from and to other programs | ContactImports |
// | RefreshMemos            | the EDI and ADIF tabs                                    | ExportTabs, ExportTextCache |
// | CalculeazaPunctele, CalculeazaSumar, SetNrToSend | points, claimed totals, next serial | RecomputePoints, RecomputeClaimedTotals, NextSerialToSend (Scoring) |

#include "app/ui/EntryPanel.h"
#include "app/ui/MainWindowControls.h"
#include "session/ContestSession.h"
#include "contest/StageClock.h"
#include "i18n/Languages.h"
#include "log/LogRows.h"
#include "storage/KnownStations.h"
#include "storage/LogFile.h"
#include "cluster/ClusterNodes.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class BandControls;
class ClusterControls;
class ContactImports;
class ExportTabs;
class ExportTextCache;
class FileWriter;
class ProgramFolderClaim;
class IniStore;
class Platform;
class WriteFaults;
struct ContactEntry;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // ContestFirst: the contest is read before the constructor returns (a finished window). WindowFirst:
    // only the window; startContest() reads the contest once the window is on its way to the screen, so
    // the operator sees it at once. FrameFirst (the program's own start): as WindowFirst, and the window is
    // shown by the constructor as soon as its frame is built and the program folder claimed; its controls
    // are built into it before it is first painted.
    enum class StartOrder { ContestFirst, WindowFirst, FrameFirst };
    // programFolder: where settings, journal, lists and new logs live (made the current directory).
    // writeFaults: a test's stand-in for the disk (null: the real disk).
    TForm1(const QString& programFolder, Platform& platform, StartOrder order = StartOrder::ContestFirst,
           QWidget* parent = nullptr, WriteFaults* writeFaults = nullptr);
    ~TForm1() override;

    // True when start-up ended the program (folder inside TEMP, or the first new log abandoned):
    // the window must not be shown.
    bool startupAborted() const { return m_startupAborted; }
    // The rest of FormCreate in WindowFirst order: the log, the lists' catch-up, the memos, the devices.
    void startContest();

    // --- the open contest and what the window shows of it ----------------------------------------------
    ContestSession& session() { return *m_session; }
    const MainWindowControls& ui() const { return m_ui; }
    const QString& programFolder() const { return m_session->programFolder(); }
    const QString& logFilePath() const { return m_session->logPath(); }
    bool editMode() const { return m_session->isEditing(); }
    bool spotAlreadySent() const { return m_session->spotAlreadySent(); }
    bool newLogInProgress() const { return m_session->newLogInProgress(); }
    Language language() const { return m_language; }

    LogRows& logRows() { return m_session->rows(); }
    IniStore* settings() { return m_session->settings(); }
    const MessageTable& messages() const { return m_msg; }
    bool dupeShown() const { return m_ui.entry->dupeShown(); }
    Journal& journal() { return m_session->journal(); }
    RigControl& rigControl() { return *m_ui.rig; }
    DirectionTools& directionTools() { return *m_ui.directions; }
    EntryPanel& entryPanel() { return *m_ui.entry; }
    ContactLogger& contactLogger() { return m_session->logger(); }
    ContactImports& contactImports() { return *m_imports; }
    ClusterSession& clusterSession() { return *m_ui.cluster; }
    Platform& platform() { return m_platform; }
    // Writes the known-station lists after the handlers return; closing the window waits for it.
    FileWriter& fileWriter() { return m_session->fileWriter(); }

    // --- handlers and routines ----------------------------------------------------------------
    void Timer1Timer();
    void Timer2Timer();
    void logqsoClick();
    void clearClick();
    void callChange();
    void LOCChange();
    void modesChange();
    void bandChange();
    void LogDblClick();
    void Editrow1Click();
    void DeleterowALTDEL1Click();
    void Onlinelog1Click();
    void Offlinelog1Click();
    void Stergecaracter1Click();
    void Stergetot1Click();
    void Newlog1Click();
    void IncarcaLOG1Click();
    void Personaldata1Click();
    void ExportEDI1Click();
    void ExportADIF1Click();
    void ExportHTML1Click();
    void Hartalegaturilor1Click();
    void A4Sheet1Click();
    void Letter1Click();
    // Prints the grid with this title on the paper the print command chose (landscape).
    void PrintGrid(const QString& title);
    void Verificalog1Click();
    void Info1Click();
    void Romana1Click();
    void Engleza1Click();
    void Ceha1Click();
    void NodClick(int node);
    void AfiseazaButoane1Click();
    void Radio1Click();
    // The radio turned to another mode: the mode box follows as if the operator had chosen it.
    void rigModeChanged(const QString& mode);
    void ConectareDXCClick();
    void DeconectareDXCClick();
    void DXCClick();
    void AppendSpotRow(const QString& line);
    void ClearSpot();
    void TrimiteSpotClick();
    void SendSpotClick();
    // The preset cluster nodes as read from nodes.ini, index 0 being Nod1.
    const QList<ClusterNode>& clusterNodes() const;

    void ApplyLanguageRomanian();
    void ApplyLanguageEnglish();
    void ApplyLanguageCzech();

    void LoadLog();
    void SetNrToSend();
    void RefreshStationSummary();
    void RefreshMemos();
    void ApplyMoonLayout();
    void SetFrameCaption();
    void PlayAlertSound();

    // Where the alert sound is read from (a setting; a missing file is silence).
    QString alertSoundPath() const;

    // Runs a handler body; an OperationError is shown in the standard error box and ends the body.
    bool guarded(const std::function<void()>& body);

    // --- for the flows (LogFileFlows, ContactImports, the wiring) ----------------------------------------
    // The log in use: the session's and the tools' that follow it.
    void setLogPath(const QString& path);
    // The program ends (a flow was given up at start): the window closes, the folder is free again.
    void requestQuit();
    // The EDI text of the open log built, with its journal snapshot (the tab's text).
    QString buildEdi();
    // The clock, band, mode and logging mode from the settings: the entry ready for a contact.
    void startEntry();
    void selectBandFromSettings();
    void applyStoredLanguage();
    // The Band menu, Log → "Add band" and the other-bands line.
    BandControls& bandControls() { return *m_bandControls; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    // The TEMP refusal and the program folder's lock; a refusal ends the start.
    void claimProgramFolder();
    void showFrame();
    bool FormCloseQuery();
    bool ApplicationEvents1Message(QObject* watched, QKeyEvent* event);
    void wireHandlers();
    void applyLanguage(Language language);
    // Stores one setting in the settings and the log's copy, or in neither (then throws).
    void writeSettingAndSave(const QString& section, const QString& key, const QString& value);
    // The radio and check items of the menus set from the stored settings.
    void showStoredChoices();
    // LOG QSO refused the entry: the alert, the focus and (for a wrong locator or callsign) the box.
    void refuseEntry(EntryRefusal refusal);
    // LOG QSO saved the contact: the window follows.
    void showLoggedContact(const struct LoggedContact& logged, bool wasEditing);

    Platform& m_platform;
    std::unique_ptr<ContestSession> m_session; // the open contest
    MainWindowControls m_ui;
    MessageTable m_msg;
    std::unique_ptr<ExportTextCache> m_texts;
    std::unique_ptr<ExportTabs> m_exportTabs; // the EDI and ADIF tabs
    bool m_startupAborted = false;
    bool m_closing = false;
    bool m_inLogQso = false;
    bool m_printA4 = true; // the paper flag: set by the print commands just before printing
    ClusterControls* m_clusterControls = nullptr;
    BandControls* m_bandControls = nullptr; // the Band menu, Log → "Add band", the other-bands line
    ContactImports* m_imports = nullptr; // EDI/ADIF import, WSJT-X, Cabrillo export (menu items of its own)
    Language m_language = Language::None; // the captions shown; the boxes of SafetyMessage speak it
    std::unique_ptr<ProgramFolderClaim> m_folder; // the program folder's lock (FrameFirst: claimed ahead)
    QObject* m_keyHook = nullptr; // the application-wide keyboard hook, a child of the window
};
