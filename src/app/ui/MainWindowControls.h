#pragma once

class ClusterClient;
class ClusterSession;
class DirectionTools;
class EntryPanel;
class LogGrid;
class PartialMatchControls;
class PassingNote;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class RigControl;
class SpotGrid;
class TextMemo;

// The main window's controls and the window parts that drive them (serves TForm1): built once by
// MainWindowLayout, then only read. Object names are the control names; the entry's fields are EntryPanel's.
struct MainWindowControls
{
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
    PassingNote* StripNote = nullptr; // the strip's passing messages (WSJT-X, find)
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

    // --- the parts of the window that own controls of their own ---------------------------------------
    EntryPanel* entry = nullptr;
    RigControl* rig = nullptr;
    DirectionTools* directions = nullptr; // the antenna rotator
    ClusterSession* cluster = nullptr;
    PartialMatchControls* partial = nullptr; // the partial-match list of the callsign field
};
