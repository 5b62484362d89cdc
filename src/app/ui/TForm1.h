#pragma once

// The main window.
//
// | Name                    | Role                                                                  |
// |-------------------------|-----------------------------------------------------------------------|
// | FormCreate              | start-up sequence (TEMP refusal, settings, journal, language, log)    |
// | FormCloseQuery          | shutdown: journal stop lines, clock stopped                           |
// | Timer1Timer             | UTC clock into the entry, stage panel and window (online logging)     |
// | Timer2Timer             | field highlighting every 100 ms                                       |
// | ApplicationEvents1Message | application-wide shortcuts (ALT+W/DEL/E/Up/Down/M/Y, Enter)         |
// | callKeyPress, LOCKeyPress | key filters of the entry fields                                     |
// | NormalizeEntryFields    | focus-enter completion of date, time and serials                      |
// | callChange, LOCChange   | dupe check and lookups; QRB/QTF and locator-first fill                |
// | logqsoClick, clearClick | logging a contact; clearing the entry                                 |
// | LogDblClick, Editrow1Click, DeleterowALTDEL1Click | editing and deleting rows                   |
// | LoadLog, Newlog1Click, IncarcaLOG1Click | log loading, new log and open log flows               |
// | Onlinelog1Click, Offlinelog1Click | logging modes                                               |
// | Personaldata1Click      | configuration dialog and the refresh after it                         |
// | ExportHTML1Click, Hartalegaturilor1Click | "Log.Html" and "Map.html" written and opened           |
// | A4Sheet1Click, Letter1Click, PrintGrid | the printed log on the default printer (PDF offered)     |
// | Verificalog1Click       | the check of the open log, listed in a read-only dialog               |
// | ApplyLanguage*          | caption sets and the message table                                    |
// | Radio1Click, rigModeChanged | rig settings dialog; the mode box following the radio (RigControl) |
// | ConectareDXCClick, DeconectareDXCClick, DXCClick | cluster connect and disconnect (ClusterClient) |
// | ClientConnected, ClientDisconnected, ClientConnectionLost | cluster events; login and band filter |
// | SendBandFilter, Timer3Timer | band filter lines; keep-alive                                     |
// | AppendSpotRow, ClearSpot | the spot list (SpotGrid)                                              |
// | TrimiteSpotClick, SendSpotClick | spot announcement (TForm3)                                    |

#include "log/LogRows.h"
#include "contest/StageClock.h"
#include "i18n/Languages.h"
#include "storage/KnownStations.h"
#include "storage/LogFile.h"
#include "cluster/ClusterNodes.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class FileWriter;
class IniStore;
class ProgramFolderLock;
class LogFileLock;
class LogGrid;
class Platform;
class QAction;
class QActionGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class RigControl;
class TLogDialog;
class ClusterClient;
class SpotGrid;
class TextMemo;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // programFolder: where settings, journal, lists and new logs live (made the current directory).
    TForm1(const QString& programFolder, Platform& platform, QWidget* parent = nullptr);
    ~TForm1() override;

    // True when start-up ended the program (folder inside TEMP, or the first new log abandoned):
    // the window must not be shown.
    bool startupAborted() const { return m_startupAborted; }

    // --- state shared by the handlers ---------------------------------------------------------
    QString ProgramFolder;
    QString LogFilePath;
    QString CurrentMode = QStringLiteral("SSB");
    bool EditMode = false;
    int EditRow = 0;
    bool LocatorFirst = false;
    StageWindow Stage;
    bool SpotAlreadySent = true;
    bool NewLogInProgress = false;
    bool PrintA4 = true; // the paper flag: set by the print commands just before printing

    LogRows& logRows() { return m_log; }
    IniStore* settings() { return m_settings.get(); }
    const MessageTable& messages() const { return m_msg; }
    bool dupeShown() const { return m_dupeShown; }
    Journal& journal() { return m_journal; }
    RigControl& rigControl() { return *m_rig; }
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
    void rstrcvdChange();
    void ZiuaUTCChange();
    void LunaUTCChange();
    void orautcChange();
    void minutulutcChange();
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
    void Nod1Click() { NodClick(1); }
    void Nod2Click() { NodClick(2); }
    void Nod3Click() { NodClick(3); }
    void Nod4Click() { NodClick(4); }
    void Nod5Click() { NodClick(5); }
    void Nod6Click() { NodClick(6); }
    void AfiseazaButoane1Click();
    void Radio1Click();
    // The radio turned to another mode: the mode box follows as if the operator had chosen it.
    void rigModeChanged(const QString& mode);
    void ConectareDXCClick();
    void DeconectareDXCClick();
    void DXCClick();
    void ClientConnected();
    void ClientDisconnected();
    // The connection ended without our asking (closed or reset by the node, or a write failed).
    void ClientConnectionLost();
    void ClientConnectFailed(const QString& text);
    void Timer3Timer();
    void SendBandFilter();
    void AppendSpotRow(const QString& line);
    void ClearSpot();
    void TrimiteSpotClick();
    void SendSpotClick();
    // The preset cluster nodes as read from nodes.ini, index 0 being Nod1.
    const QList<ClusterNode>& clusterNodes() const { return m_nodes; }

    void ApplyLanguageRomanian();
    void ApplyLanguageEnglish();
    void ApplyLanguageCzech();

    enum class Skip { None, Day, Month, Year, Hour, Minute, NrRcvd, NrSend };
    void NormalizeEntryFields(Skip skip);
    void LoadLog();
    void SaveChanges();
    void WriteLogFile();
    void SetNrToSend();
    void RefreshStationSummary();
    void RefreshMemos();
    void refreshAdifMemo();
    void ApplyMoonLayout();
    void SetFrameCaption();
    bool IsInternetConnected();
    void PlayAlertSound();

    // Where the alert sound is read from (a setting; a missing file is silence).
    QString alertSoundPath() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    bool ApplicationEvents1Message(QObject* watched, QKeyEvent* event);
    // Key filters: return false to drop the key.
    bool callKeyPress(QLineEdit* field, QKeyEvent* event);
    bool LOCKeyPress(QLineEdit* field, QKeyEvent* event);
    void fieldEntered(QObject* field);
    void selectOnEntry(QObject* watched, Qt::FocusReason reason);
    // Moves the focus for the operator's next keys: an entry field ends up with its whole text selected.
    void focusField(QWidget* target);
    void moveFocus(QWidget* from, bool backwards);
    void setDupeState(bool dupe);
    void applyLanguage(Language language);
    void applyCaptions(const QList<QPair<QString, QString>>& captions);
    void applyStoredLanguage();
    // Stores one setting in the settings and the log's copy, or in neither (then throws).
    void writeSettingAndSave(const QString& section, const QString& key, const QString& value);
    // The radio and check items of the menus set from the stored settings.
    void showStoredChoices();
    // Start-up: the folder must be writable and not in use by another copy; leftovers are removed.
    bool takeProgramFolder();
    void loadLogContent(const LogFileContent& content);
    // The clock, band, mode and logging mode from the settings: the entry ready for a contact.
    void startEntry();
    void selectBandFromSettings();
    void selectModeText(const QString& mode);
    QString buildEdi();
    void requestQuit();
    // The date, time and serial-to-send fields: typed in offline logging and while editing a row.
    void setTypedFieldsEnabled(bool enabled);
    // The nine fields coloured by the highlighting and cleared by ALT+W.
    QList<QLineEdit*> highlightedFields() const;
    // Runs a handler body; an OperationError is shown in the standard error box and ends the body.
    bool guarded(const std::function<void()>& body);

    void buildUi();
    void buildMenus();
    QLineEdit* makeEdit(QWidget* parent, const QString& name, int maxLength, bool centred, bool upper);

    Platform& m_platform;
    std::unique_ptr<IniStore> m_settings;
    LogRows m_log;
    MessageTable m_msg;
    Journal m_journal;
    std::unique_ptr<FileWriter> m_writer;
    KnownStationList m_callList;
    KnownStationList m_qthList;
    bool m_dupeShown = false;
    bool m_startupAborted = false;
    bool m_closing = false;
    bool m_inLogQso = false;
    // The EDI and ADIF texts, built once per change of the contacts or the settings (the ADIF text only
    // once its tab needs it: m_adifText then holds the revisions its tab was given, not the text).
    struct BuiltText
    {
        quint64 logRevision = 0, settingsRevision = 0;
        bool valid = false;
        QString text;
    };
    quint64 m_logRevision = 0;
    BuiltText m_ediText, m_adifText;
    const QString& currentText(BuiltText& built, const std::function<QString()>& build);
    std::unique_ptr<TLogDialog> m_logDialog;
    RigControl* m_rig = nullptr;
    QList<ClusterNode> m_nodes;
    QString m_nodeHost; // the chosen node; empty until one is chosen
    quint16 m_nodePort = 0;
    void setClusterState(bool connected);
    bool clusterShownConnected() const;
    Language m_language = Language::None; // the captions shown; the boxes of SafetyMessage speak it
    std::unique_ptr<ProgramFolderLock> m_folderLock;
    std::unique_ptr<LogFileLock> m_logLock; // the open log is this program's alone
    QObject* m_keyHook = nullptr; // the application-wide keyboard hook, a child of the window

public:
    // --- controls (object names are the control names) -----------------------------------------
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
