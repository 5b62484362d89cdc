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
#include "contest/StageClock.h"
#include "i18n/Languages.h"
#include "log/LogRows.h"
#include "storage/KnownStations.h"
#include "storage/LogDocument.h"
#include "storage/LogFile.h"
#include "cluster/ClusterNodes.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class ClusterClient;
class ClusterControls;
class ClusterSession;
class ContactImports;
class ContactLogger;
class ExportTabs;
class ExportTextCache;
class FileWriter;
class LogPrefetch;
class LogFileLock;
class IniStore;
class LogGrid;
class Platform;
class ProgramFolderLock;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class DirectionTools;
class RigControl;
class SpotGrid;
class TextMemo;
class WriteFaults;
struct ContactEntry;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // ContestFirst: the contest is read before the constructor returns (a finished window). WindowFirst:
    // only the window; startContest() reads the contest once the window is on its way to the screen, so
    // the operator sees it at once (the program's own start).
    enum class StartOrder { ContestFirst, WindowFirst };
    // programFolder: where settings, journal, lists and new logs live (made the current directory).
    // writeFaults: a test's stand-in for the disk under the contest's files (settings, journal, log, lists) and
    // the start's folder checks (null: the real disk).
    TForm1(const QString& programFolder, Platform& platform, StartOrder order = StartOrder::ContestFirst,
           QWidget* parent = nullptr, WriteFaults* writeFaults = nullptr);
    ~TForm1() override;

    // True when start-up ended the program (folder inside TEMP, or the first new log abandoned):
    // the window must not be shown.
    bool startupAborted() const { return m_startupAborted; }
    // The rest of FormCreate in WindowFirst order: the log, the lists' catch-up, the memos, the devices.
    void startContest();

    // --- state shared by the handlers ---------------------------------------------------------
    QString ProgramFolder;
    QString LogFilePath;
    bool EditMode = false;
    int EditRow = 0;
    StageWindow Stage;
    bool SpotAlreadySent = true;
    bool NewLogInProgress = false;
    bool PrintA4 = true; // the paper flag: set by the print commands just before printing

    LogRows& logRows() { return m_log; }
    IniStore* settings() { return m_settings.get(); }
    const MessageTable& messages() const { return m_msg; }
    bool dupeShown() const { return m_entry->dupeShown(); }
    Journal& journal() { return m_journal; }
    RigControl& rigControl() { return *m_rig; }
    DirectionTools& directionTools() { return *m_directions; }
    EntryPanel& entryPanel() { return *m_entry; }
    ContactLogger& contactLogger() { return *m_logger; }
    ContactImports& contactImports() { return *m_imports; }
    ClusterSession& clusterSession() { return *m_cluster; }
    Platform& platform() { return m_platform; }
    // Writes the known-station lists after the handlers return; closing the window waits for it.
    FileWriter& fileWriter() { return *m_writer; }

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
    // Prints the grid with this title on the paper PrintA4 names (landscape).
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class MainWindowLayout;
    friend class LogFileFlows;
    friend class ContactImports;
    void FormCreate();
    bool FormCloseQuery();
    bool ApplicationEvents1Message(QObject* watched, QKeyEvent* event);
    void wireHandlers();
    void applyLanguage(Language language);
    void applyStoredLanguage();
    // Stores one setting in the settings and the log's copy, or in neither (then throws).
    void writeSettingAndSave(const QString& section, const QString& key, const QString& value);
    // The radio and check items of the menus set from the stored settings.
    void showStoredChoices();
    // The clock, band, mode and logging mode from the settings: the entry ready for a contact.
    void startEntry();
    void selectBandFromSettings();
    // LOG QSO refused the entry: the alert, the focus and (for a wrong locator or callsign) the box.
    void refuseEntry(EntryRefusal refusal);
    // LOG QSO saved the contact: the window follows.
    void showLoggedContact(const struct LoggedContact& logged, bool wasEditing);
    QString buildEdi();
    void requestQuit();
    void setLogPath(const QString& path);

    Platform& m_platform;
    WriteFaults* m_writeFaults = nullptr;
    LogDocument m_logDocument; // the open log as held on disk; outlives the lock that guards it in there
    std::unique_ptr<IniStore> m_settings;
    LogRows m_log;
    MessageTable m_msg;
    Journal m_journal;
    std::unique_ptr<FileWriter> m_writer;
    std::unique_ptr<LogPrefetch> m_logPrefetch; // the log read while the window is built
    KnownStationList m_callList;
    KnownStationList m_qthList;
    std::unique_ptr<ContactLogger> m_logger;
    std::unique_ptr<ExportTextCache> m_texts;
    std::unique_ptr<ExportTabs> m_exportTabs; // the EDI and ADIF tabs
    bool m_startupAborted = false;
    bool m_closing = false;
    bool m_inLogQso = false;
    EntryPanel* m_entry = nullptr;
    RigControl* m_rig = nullptr;
    DirectionTools* m_directions = nullptr; // the antenna rotator
    ClusterSession* m_cluster = nullptr;
    ClusterControls* m_clusterControls = nullptr;
    ContactImports* m_imports = nullptr; // EDI/ADIF import, WSJT-X, Cabrillo export (menu items of its own)
    Language m_language = Language::None; // the captions shown; the boxes of SafetyMessage speak it
    std::unique_ptr<ProgramFolderLock> m_folderLock;
    std::unique_ptr<LogFileLock> m_logLock; // the open log is this program's alone
    QObject* m_keyHook = nullptr; // the application-wide keyboard hook, a child of the window

public:
    // --- controls (object names are the control names; the entry's live in EntryPanel) -----------
    QGroupBox* GroupBox5 = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    QGroupBox* Time = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* ZiuaUTC = nullptr;
    QLineEdit* lunautc = nullptr;
    QLineEdit* anulutc = nullptr;
    QLineEdit* orautc = nullptr;
    QLineEdit* minutulutc = nullptr;
    QComboBox* band = nullptr;
    QComboBox* modes = nullptr;
    QLineEdit* call = nullptr;
    QLineEdit* rstrcvd = nullptr;
    QLineEdit* nrrcvd = nullptr;
    QLineEdit* LOC = nullptr;
    QLineEdit* QTH = nullptr;
    QLineEdit* rstsend = nullptr;
    QLineEdit* nrsend = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* logqso = nullptr;
    QPushButton* clear = nullptr;
    QPushButton* DXC = nullptr;
    QPushButton* SendSpot = nullptr;
    QLabel* Panel1 = nullptr;
    QLabel* Panel2 = nullptr;
    QLabel* RigState = nullptr;
    QTabWidget* TabCtrl = nullptr;
    LogGrid* Log = nullptr;
    SpotGrid* Spot = nullptr;
    TextMemo* Memo1 = nullptr;
    TextMemo* Memo2 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    ClusterClient* Client = nullptr;

    QMenu* Log1 = nullptr;
    QAction* Newlog1 = nullptr;
    QAction* IncarcaLOG1 = nullptr;
    QAction* Onlinelog1 = nullptr;
    QAction* Offlinelog1 = nullptr;
    QMenu* Printlog1 = nullptr;
    QAction* A4Sheet1 = nullptr;
    QAction* Letter1 = nullptr;
    QAction* Radio1 = nullptr;
    QAction* Configure1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Editrow1 = nullptr;
    QAction* DeleterowALTDEL1 = nullptr;
    QAction* FindCTRLF1 = nullptr;
    QAction* FindnextF31 = nullptr;
    QMenu* BackSpace1 = nullptr;
    QAction* Stergetot1 = nullptr;
    QAction* Stergecaracter1 = nullptr;
    QMenu* Export2 = nullptr;
    QAction* ExportEDI1 = nullptr;
    QAction* ExportADIF1 = nullptr;
    QAction* ExportHTML1 = nullptr;
    QAction* Hartalegaturilor1 = nullptr;
    QAction* Verificalog1 = nullptr;
    QMenu* DXCluster1 = nullptr;
    QMenu* Selectare1 = nullptr;
    QAction* Nod[6] = {};
    QAction* ConectareDXC = nullptr;
    QAction* DeconectareDXC = nullptr;
    QAction* TrimiteSpot = nullptr;
    QAction* AfiseazaButoane1 = nullptr;
    QMenu* Limba1 = nullptr;
    QAction* Romana1 = nullptr;
    QAction* Engleza1 = nullptr;
    QAction* Ceha1 = nullptr;
    QMenu* Ajutor1 = nullptr;
    QAction* Info1 = nullptr;
};
