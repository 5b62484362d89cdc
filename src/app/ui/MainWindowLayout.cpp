/*
 * Builds the main window's contents from fixed pixel geometry: the frame and entry, the buttons,
 * the tabs, the timers, then the menus. The widgets and actions are stored in the window's
 * members, through which later steps and the window's handlers reach them, so a step can only use
 * what an earlier one has made. Menu items lead to TForm1 handlers run through guarded(). The
 * helper objects get lambdas that hold a pointer to the window and read its settings, stage or
 * language at the time of the call, so later changes reach them without rewiring.
 */
#include "app/ui/MainWindowLayout.h"

#include "app/ui/DirectionTools.h"
#include "app/ui/EntryPanel.h"
#include "app/ui/LogFinder.h"
#include "app/ui/LogGrid.h"
#include "app/ui/PartialMatchControls.h"
#include "app/ui/TForm1.h"
#include "app/ui/TextMemo.h"
#include "app/ui/WindowLook.h"
#include "cluster/ClusterProtocol.h"
#include "cluster/ClusterSession.h"
#include "cluster/ui/SpotGrid.h"
#include "cluster/ui/SpotModel.h"
#include "contest/Locator.h"
#include "log/ProgramInfo.h"
#include "map/Coastlines.h"
#include "rig/ui/RigControl.h"
#include "storage/ContestSettings.h"
#include "storage/OperationError.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using namespace WindowLook;

namespace {

// A menu item with its given name, tied to its handler (none for the items kept without one).
QAction* addItem(TForm1& w, QMenu* menu, const QString& name, const QString& caption, void (TForm1::*handler)())
{
    auto* a = menu->addAction(caption);
    a->setObjectName(name);
    // The captured reference stands for the window itself, so it stays valid after addItem
    // returns. The window is also the connection's context object, which ends the connection when
    // the window goes.
    if (handler)
        QObject::connect(a, &QAction::triggered, &w, [&w, handler] { w.guarded([&w, handler] { (w.*handler)(); }); });
    return a;
}

void addSeparator(QMenu* menu, const QString& name)
{
    QAction* s = menu->addSeparator();
    s->setObjectName(name);
}

// A QActionGroup is exclusive unless told otherwise, so checking one action clears the others. The
// starting choice is set with setChecked, which emits toggled but not triggered, so no menu
// handler runs while the window is being built.
void makeExclusive(QObject* owner, std::initializer_list<QAction*> actions, QAction* checked)
{
    auto* group = new QActionGroup(owner);
    for (QAction* a : actions) {
        a->setCheckable(true);
        group->addAction(a);
    }
    checked->setChecked(true);
}

} // namespace

// The order of the steps matters. The frame step makes GroupBox5, the entry and the rig control,
// which the buttons, tabs and Log menu rely on; the tabs step makes the two grids that the Edit
// menu step hands to the finder and the spot marks. The menus also appear on the bar in the order
// of these calls.
void MainWindowLayout::build()
{
    w.setObjectName(QStringLiteral("TForm1"));
    w.setWindowTitle(kDesignedBanner);
    // setWindowFlags replaces the whole set, so leaving out the maximize hint leaves out that
    // button. It also hides a window that is already visible, which is why it belongs before the
    // first show.
    w.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                     | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    buildFrameAndPanels();
    buildButtons();
    buildTabs();
    buildTimers();
    buildLogMenu();
    buildEditMenu();
    buildExportMenu();
    buildClusterMenu();
    buildLanguageAndHelpMenus();
}

void MainWindowLayout::buildFrameAndPanels()
{
    auto* central = new QWidget(&w);
    central->setFixedSize(902, 494);
    w.setCentralWidget(central);
    // A single fixed border: the window takes its contents' size and cannot be resized.
    w.layout()->setSizeConstraint(QLayout::SetFixedSize);

    w.GroupBox5 = new QGroupBox(central);
    w.GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    w.GroupBox5->setGeometry(0, 0, 902, 494);
    // A child widget does not fill itself with its palette's Window colour unless this is on, so
    // the colour set below depends on it.
    w.GroupBox5->setAutoFillBackground(true);
    QPalette p = w.GroupBox5->palette();
    p.setColor(QPalette::Window, kWindowBackground);
    w.GroupBox5->setPalette(p);
    w.GroupBox5->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 16));
    setTextColor(w.GroupBox5, kNavy);

    auto makePanel = [this](const QString& name, const QRect& geometry) {
        auto* panel = new QLabel(w.GroupBox5);
        panel->setObjectName(name);
        panel->setGeometry(geometry);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setFont(pixelFont(QStringLiteral("Calibri"), kPanelPixels));
        setTextColor(panel, kBlue);
        return panel;
    };
    // The two panels share one row with margins of 8 pixels: Panel2 covers 8 to 406, a gap of 4
    // follows, and Panel1 covers 410 to 894 of the 902 pixels.
    w.Panel2 = makePanel(QStringLiteral("Panel2"), QRect(8, 22, 398, 40));
    w.Panel1 = makePanel(QStringLiteral("Panel1"), QRect(410, 22, 484, 40));

    // The entry first: what is laid over its free corners later stays on top of it.
    EntryPanel* entry = new EntryPanel(w.m_platform, w.m_msg, w.GroupBox5);
    w.m_entry = entry;
    // These members are second pointers to the panel's own widgets, not copies, so the window's
    // handlers and the panel act on the same controls. The panel must therefore exist before this
    // point and stay alive as long as the members are used.
    w.GroupBox7 = entry->dateGroup;
    w.Time = entry->timeGroup;
    w.GroupBox6 = entry->bandGroup;
    w.GroupBox4 = entry->modeGroup;
    w.GroupBox1 = entry->callsignGroup;
    w.GroupBox3 = entry->exchangeGroup;
    w.GroupBox2 = entry->sentGroup;
    w.ZiuaUTC = entry->dayEdit;
    w.lunautc = entry->monthEdit;
    w.anulutc = entry->yearEdit;
    w.orautc = entry->hourEdit;
    w.minutulutc = entry->minuteEdit;
    w.band = entry->bandBox;
    w.modes = entry->modeBox;
    w.call = entry->callsignEdit;
    w.rstrcvd = entry->rstReceivedEdit;
    w.nrrcvd = entry->nrReceivedEdit;
    w.LOC = entry->locatorEdit;
    w.QTH = entry->qthEdit;
    w.rstsend = entry->rstSentEdit;
    w.nrsend = entry->nrSentEdit;
    w.Label1 = entry->qrbLabel;
    w.Label2 = entry->qtfLabel;
    w.Label3 = entry->dateHint;
    w.Label4 = entry->timeHint;

    // The rig state sits in the free strip under the date, time, band and mode groups; the antenna's azimuth
    // follows it in the same row (a row of its own, so neither can cover the other or the station's lines).
    auto* strip = new QWidget(w.GroupBox5);
    // buildDirectionTools looks the strip up by this name, so the two strings must stay the same.
    strip->setObjectName(QStringLiteral("RigStrip"));
    // The strip ends at y = 168, 4 pixels above the tabs, which start at 172.
    strip->setGeometry(10, 142, 390, 26);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    w.RigState = new QLabel(strip);
    w.RigState->setObjectName(QStringLiteral("RigState"));
    w.RigState->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 15, true));
    row->addWidget(w.RigState);
    // The rig control is given the label made just above, and it has to exist before buildLogMenu,
    // which takes the caption of the rig's menu item from it.
    w.m_rig = new RigControl(w.ProgramFolder, w.RigState, &w);
}

void MainWindowLayout::buildButtons()
{
    auto makeButton = [this](const QString& name, const QString& caption, const QRect& geometry) {
        auto* b = new QPushButton(caption, w.GroupBox5);
        b->setObjectName(name);
        b->setGeometry(geometry);
        // Without focus, a click on a button leaves the keyboard in the entry field that had it,
        // so typing can go on.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 12, true));
        return b;
    };
    // The vertical positions count from here: LOG QSO covers 74 to 104, STERGE 108 to 138, and the
    // lower pair 144 to 168, just above the tabs at 172. The right edges meet at 896, and the
    // lower pair has a gap of 4 pixels between 818 and 822.
    const int top = 68;
    w.logqso = makeButton(QStringLiteral("logqso"), QStringLiteral("LOG QSO"), QRect(830, top + 6, 66, 30));
    w.clear = makeButton(QStringLiteral("clear"), QStringLiteral("STERGE"), QRect(830, top + 40, 66, 30));
    w.DXC = makeButton(QStringLiteral("DXC"), QStringLiteral("DXC"), QRect(744, top + 76, 74, 24));
    w.SendSpot = makeButton(QStringLiteral("SendSpot"), QStringLiteral("SPOT"), QRect(822, top + 76, 74, 24));
    // An explicit hide outlasts the show of the parent window, so both buttons stay out of sight
    // until they are shown by a call of their own.
    w.DXC->hide();
    w.SendSpot->hide();
    w.SendSpot->setEnabled(false);
}

void MainWindowLayout::buildTabs()
{
    w.TabCtrl = new QTabWidget(w.GroupBox5);
    w.TabCtrl->setObjectName(QStringLiteral("TabCtrl"));
    w.TabCtrl->setGeometry(8, 172, 886, 314);
    w.TabCtrl->setFocusPolicy(Qt::NoFocus);
    // Clicking a tab must not take the keyboard away from the entry fields.
    w.TabCtrl->tabBar()->setFocusPolicy(Qt::NoFocus);
    w.Log = new LogGrid(w.m_log, w.TabCtrl);
    // The entry pointer is copied into the query at this moment, so m_entry must already be set,
    // and the panel must live as long as the grid can paint.
    w.Log->setDupeShownQuery([entry = w.m_entry] { return entry->dupeShown(); });
    // The log must remain the first tab: a double-clicked spot returns to it by index 0. The tab
    // holds the page rather than the grid, because the page trims the grid's height to whole rows.
    w.TabCtrl->addTab(new LogGridPage(w.Log, w.TabCtrl), QStringLiteral("Log concurs"));
    w.Spot = new SpotGrid(w.TabCtrl);
    w.Spot->setColumnWidths(kSpotColumnWidths);
    w.TabCtrl->addTab(w.Spot, QStringLiteral("DxCluster"));
    auto makeMemo = [this](const QString& name) {
        auto* memo = new TextMemo(w.TabCtrl);
        memo->setObjectName(name);
        // The memo takes focus from a mouse click but is skipped by the Tab key, so moving through
        // the entry fields by keyboard does not stop here.
        memo->setFocusPolicy(Qt::ClickFocus);
        memo->setFont(pixelFont(QStringLiteral("Courier New"), 13));
        return memo;
    };
    w.Memo1 = makeMemo(QStringLiteral("Memo1"));
    w.TabCtrl->addTab(w.Memo1, QStringLiteral("Fisier EDI"));
    w.Memo2 = makeMemo(QStringLiteral("Memo2"));
    w.TabCtrl->addTab(w.Memo2, QStringLiteral("Fisier ADIF"));
}

// The first two timers only get their intervals here, 250 ms (four ticks a second) and 100 ms (ten
// a second); this step neither starts them nor connects them.
void MainWindowLayout::buildTimers()
{
    w.Timer1 = new QTimer(&w);
    w.Timer1->setObjectName(QStringLiteral("Timer1"));
    w.Timer1->setInterval(250);
    w.Timer2 = new QTimer(&w);
    w.Timer2->setObjectName(QStringLiteral("Timer2"));
    w.Timer2->setInterval(100);
    w.m_cluster = new ClusterSession(w.m_platform, &w);
    // The keep-alive timer and the client are made by the session, and the window only keeps
    // pointers to them, so the session has to be created first.
    w.Timer3 = w.m_cluster->keepAliveTimer();
    w.Client = w.m_cluster->client();
}

// Without a parent the menu goes on the menu bar, otherwise it becomes a submenu. The menu and the
// action that represents it get the same object name, so a findChild by either type finds the
// right one.
QMenu* MainWindowLayout::menu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* m = parent ? parent->addMenu(caption) : w.menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

void MainWindowLayout::buildLogMenu()
{
    w.Log1 = menu(nullptr, QStringLiteral("Log1"), QStringLiteral("Log"));
    w.Newlog1 = addItem(w, w.Log1, QStringLiteral("Newlog1"), QStringLiteral("Log nou"), &TForm1::Newlog1Click);
    w.IncarcaLOG1 =
        addItem(w, w.Log1, QStringLiteral("IncarcaLOG1"), QStringLiteral("Incarca log"), &TForm1::IncarcaLOG1Click);
    addSeparator(w.Log1, QStringLiteral("N1"));
    w.Onlinelog1 =
        addItem(w, w.Log1, QStringLiteral("Onlinelog1"), QStringLiteral("Online log"), &TForm1::Onlinelog1Click);
    w.Offlinelog1 =
        addItem(w, w.Log1, QStringLiteral("Offlinelog1"), QStringLiteral("Offline log"), &TForm1::Offlinelog1Click);
    // Online is the choice checked at the start.
    makeExclusive(&w, {w.Onlinelog1, w.Offlinelog1}, w.Onlinelog1);
    addSeparator(w.Log1, QStringLiteral("N2"));
    w.Printlog1 = menu(w.Log1, QStringLiteral("Printlog1"), QStringLiteral("Tipareste log"));
    w.A4Sheet1 = addItem(w, w.Printlog1, QStringLiteral("A4Sheet1"), QStringLiteral("A4 "), &TForm1::A4Sheet1Click);
    w.Letter1 = addItem(w, w.Printlog1, QStringLiteral("Letter1"), QStringLiteral("Letter"), &TForm1::Letter1Click);
    buildDirectionTools(); // the rig's item stays the last
    addSeparator(w.Log1, QStringLiteral("RigSeparator"));
    w.Radio1 = addItem(w, w.Log1, QStringLiteral("Radio1"), w.m_rig->texts().menuItem, &TForm1::Radio1Click);

    // This is a plain action on the menu bar, not a menu, so a click on it runs the handler at
    // once. addItem takes a QMenu, so the guarded connection is written out here.
    w.Configure1 = w.menuBar()->addAction(QStringLiteral("Configurare"));
    w.Configure1->setObjectName(QStringLiteral("Configure1"));
    QObject::connect(w.Configure1, &QAction::triggered, &w, [win = &w] { win->guarded([win] { win->Personaldata1Click(); }); });
}

// The station map's and the rotator's items come before the rig's, each after a separator of its own; the
// antenna's azimuth follows the rig state in its row.
void MainWindowLayout::buildDirectionTools()
{
    auto* strip = w.GroupBox5->findChild<QWidget*>(QStringLiteral("RigStrip"));
    auto* state = new QLabel(strip);
    state->setObjectName(QStringLiteral("RotatorState"));
    state->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 15, true));
    // The cast is unchecked and relies on buildFrameAndPanels giving the strip a QHBoxLayout; a
    // change of layout type there has to be made here too.
    auto* row = static_cast<QHBoxLayout*>(strip->layout());
    row->addWidget(state);
    // The stretch takes the width left over, which keeps both state labels together at the left. A
    // widget added after it would land at the right edge.
    row->addStretch(1);
    DirectionTools::Parts parts;
    parts.window = &w;
    parts.programFolder = w.ProgramFolder;
    parts.rotatorState = state;
    parts.logMenu = w.Log1;
    parts.callsign = w.call;
    parts.locator = w.LOC;
    parts.rows = &w.m_log;
    // The settings are looked at on each call, not now, since they may still be null; the own
    // locator is then an empty string.
    parts.ownLocator = [win = &w] { return win->m_settings ? ownLocator(*win->m_settings) : QString(); };
    parts.stage = [win = &w] { return win->Stage; };
    parts.coastlinePath = CoastlineFilePath(QCoreApplication::applicationDirPath());
    // Hands the tools the window's own wrapper, so that what they run through it is treated like
    // the window's menu handlers.
    parts.guarded = [win = &w](const std::function<void()>& body) { win->guarded(body); };
    w.m_directions = new DirectionTools(std::move(parts), &w);
}

void MainWindowLayout::buildEditMenu()
{
    w.Edit1 = menu(nullptr, QStringLiteral("Edit1"), QStringLiteral("Editare"));
    // The key names in these captions are plain text padded with spaces; addItem sets no shortcut,
    // so changing the text does not change a key.
    w.Editrow1 = addItem(w, w.Edit1, QStringLiteral("Editrow1"), QStringLiteral("Modifica rand            ALT+E"),
                         &TForm1::Editrow1Click);
    w.DeleterowALTDEL1 = addItem(w, w.Edit1, QStringLiteral("DeleterowALTDEL1"),
                                 QStringLiteral("Sterge rand                 ALT+DEL"), &TForm1::DeleterowALTDEL1Click);
    addSeparator(w.Edit1, QStringLiteral("N3"));
    w.FindCTRLF1 = addItem(w, w.Edit1, QStringLiteral("FindCTRLF1"),
                           QStringLiteral("Cauta                          CTRL+F"), nullptr);
    w.FindnextF31 = addItem(w, w.Edit1, QStringLiteral("FindnextF31"), QStringLiteral("Continua cautarea    F3"), nullptr);
    // Find in the log: the finder makes both items visible and owns CTRL+F and F3.
    new LogFinder(w, w.m_log, *w.Log, w.m_platform, [win = &w] { return win->m_language; }, *w.FindCTRLF1,
                  *w.FindnextF31);
    addSeparator(w.Edit1, QStringLiteral("N4"));
    w.BackSpace1 = menu(w.Edit1, QStringLiteral("BackSpace1"), QStringLiteral("BackSpace"));
    w.Stergetot1 =
        addItem(w, w.BackSpace1, QStringLiteral("Stergetot1"), QStringLiteral("Sterge tot"), &TForm1::Stergetot1Click);
    w.Stergecaracter1 = addItem(w, w.BackSpace1, QStringLiteral("Stergecaracter1"), QStringLiteral("Sterge caracter"),
                                &TForm1::Stergecaracter1Click);
    // Deleting one character is the choice checked at the start.
    makeExclusive(&w, {w.Stergetot1, w.Stergecaracter1}, w.Stergecaracter1);
    buildPartialMatches();
    buildSpotMarks();
}

// Makes the test for whether a callsign counts as already worked, shared by the partial matches
// and the spot marks. It takes the query the entry would make now, puts the given callsign in its
// place and searches the log. A row above 0 means a contact was found, as row 0 holds the titles;
// without settings the answer is false.
std::function<bool(const QString&)> MainWindowLayout::workedQuery()
{
    return [win = &w](const QString& call) {
        if (!win->m_settings)
            return false;
        DupeQuery query = win->m_entry->dupeQuery();
        query.call = call;
        StageWindow stage = win->Stage; // the offline search's choice of stage is not kept
        // The spot marks ask this while the grid is painted, and Qt does not support exceptions
        // passing through its event handling, so a query that fails must end here as "not worked".
        try {
            return FindDupeRow(win->m_log, query, *win->m_settings, stage) > 0;
        } catch (const OperationError&) {
            return false; // the entry's date or time is being typed
        }
    };
}

void MainWindowLayout::buildPartialMatches()
{
    PartialMatchControls::Sources sources;
    sources.knownLines = [win = &w] {
        // The load has to come first, because the lines handed out on the next statement are those
        // of the loaded list.
        win->m_callList.load();
        return win->m_callList.sharedLines();
    };
    sources.knownLocator = [win = &w](const QString& call) {
        try {
            // A callsign that is not in the list and one listed without a locator both come back
            // as an empty string, so the controls cannot tell them apart.
            return win->m_callList.lookupCallsign(call).value_or(QString());
        } catch (const OperationError&) {
            return QString(); // the callsign lookup tells why the list cannot be read
        }
    };
    sources.ownLocator = [win = &w] { return win->m_settings ? ownLocator(*win->m_settings) : QString(); };
    sources.worked = workedQuery();
    sources.language = [win = &w] { return win->m_language; };
    new PartialMatchControls(*w.call, w.m_log, *w.Edit1, w.ProgramFolder, std::move(sources));
}

// Ties the spot grid to the rest of the window: the log decides the worked marks, the call list
// supplies the tips, and a double click fills the entry and tunes the rig. It needs the grid, the
// entry and the rig control from the earlier steps.
void MainWindowLayout::buildSpotMarks()
{
    SpotModel* model = w.Spot->spotModel();
    // Locator, QRB and QTF of a known station.
    auto tip = [win = &w](const QString& call) {
        std::optional<QString> locator;
        try {
            locator = win->m_callList.lookupCallsign(call);
        } catch (const OperationError&) {
            return QString();
        }
        // An empty tip covers three cases: a station not in the list, one listed without a
        // locator, and missing settings, without which there is no own locator to measure from.
        if (!locator || locator->isEmpty() || !win->m_settings)
            return QString();
        const QString own = ownLocator(*win->m_settings);
        return QStringLiteral("%1  %2 km  %3\u00b0")
            .arg(*locator)
            .arg(ContactQrb(own, *locator))
            .arg(ContactQtf(own, *locator));
    };
    model->setStationQueries(workedQuery(), tip);
    // A double-clicked spot goes into the entry as if typed; the operator goes on with the received serial.
    QObject::connect(w.Spot, &QAbstractItemView::doubleClicked, &w, [win = &w](const QModelIndex& index) {
        // The view counts rows from its own first data row, so the index is converted to a row of
        // the spot store before the cell is read.
        const QString spotted =
            win->Spot->rows().cell(SpotModel::toGridRow(index.row()), SpotRows::ColDxCall).trimmed();
        // While the callsign field is disabled the double click does nothing at all: the tab, the
        // entry and the rig stay as they are.
        if (spotted.isEmpty() || !win->call->isEnabled())
            return;
        win->TabCtrl->setCurrentIndex(0);
        win->call->setText(spotted);
        win->m_entry->focusField(win->nrrcvd);
        const QString frequency =
            win->Spot->rows().cell(SpotModel::toGridRow(index.row()), SpotRows::ColFrequency);
        // The entry is already filled by now, so a frequency that cannot be read, or a missing rig
        // control, skips only the tuning.
        if (const std::optional<qint64> hz = SpotFrequencyHz(frequency); hz && win->m_rig)
            win->m_rig->tuneTo(*hz);
    });
    // Logging, editing or deleting a contact changes what is worked; the marks are asked again on the next paint.
    QObject::connect(&w.m_log, &LogRows::layoutReset, model, &SpotModel::refreshWorkedMarks);
    QObject::connect(&w.m_log, &LogRows::cellChanged, model, [model](int, int col) {
        // Only these four columns ask for new marks, so editing another cell costs no refresh. If
        // the worked test comes to depend on a further column, that column has to be added here or
        // the marks go stale.
        if (col == LogRows::ColCall || col == LogRows::ColDate || col == LogRows::ColTime || col == LogRows::ColMode)
            model->refreshWorkedMarks();
    });
}

void MainWindowLayout::buildExportMenu()
{
    w.Export2 = menu(nullptr, QStringLiteral("Export2"), QStringLiteral("Export"));
    w.ExportEDI1 =
        addItem(w, w.Export2, QStringLiteral("ExportEDI1"), QStringLiteral("Export EDI"), &TForm1::ExportEDI1Click);
    w.ExportADIF1 =
        addItem(w, w.Export2, QStringLiteral("ExportADIF1"), QStringLiteral("Export ADIF"), &TForm1::ExportADIF1Click);
    w.ExportHTML1 =
        addItem(w, w.Export2, QStringLiteral("ExportHTML1"), QStringLiteral("Export HTML"), &TForm1::ExportHTML1Click);
    // The item keeps its name and handler, so making it visible is enough to bring it back.
    w.ExportHTML1->setVisible(false);
    addSeparator(w.Export2, QStringLiteral("N5"));
    w.Hartalegaturilor1 = addItem(w, w.Export2, QStringLiteral("Hartalegaturilor1"), QStringLiteral("Harta legaturilor"),
                                  &TForm1::Hartalegaturilor1Click);
    w.Export2->addSeparator();
    w.Verificalog1 = addItem(w, w.Export2, QStringLiteral("Verificalog1"), QStringLiteral("Verifica log"),
                             &TForm1::Verificalog1Click);
}

void MainWindowLayout::buildClusterMenu()
{
    w.DXCluster1 = menu(nullptr, QStringLiteral("DXCluster1"), QStringLiteral("DXCluster"));
    w.Selectare1 = menu(w.DXCluster1, QStringLiteral("Selectare1"), QStringLiteral("Selectare nod"));
    auto* nodes = new QActionGroup(&w);
    // At most one node is checked, and clicking the checked one clears it, which leaves none
    // chosen. The triggered signal comes in that case too, so NodClick also runs when a node is
    // being unchecked.
    nodes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // The list is the order in the menu, while the number itself ties name, slot and handler
    // together: the first item is Nod5, kept in Nod[4], and calls NodClick(5). Reordering the list
    // moves items without changing what they do.
    for (int i : {5, 3, 2, 4, 1, 6}) {
        // The nodes start without a caption, so their text has to be set before the menu is of
        // use.
        QAction* a = w.Selectare1->addAction(QString());
        a->setObjectName(QStringLiteral("Nod%1").arg(i));
        a->setCheckable(true);
        nodes->addAction(a);
        w.Nod[i - 1] = a;
        QObject::connect(a, &QAction::triggered, &w, [win = &w, i] { win->guarded([win, i] { win->NodClick(i); }); });
    }
    addSeparator(w.DXCluster1, QStringLiteral("N6"));
    w.ConectareDXC = addItem(w, w.DXCluster1, QStringLiteral("ConectareDXC"), QStringLiteral("Conectare"),
                             &TForm1::ConectareDXCClick);
    w.DeconectareDXC = addItem(w, w.DXCluster1, QStringLiteral("DeconectareDXC"), QStringLiteral("Deconectare"),
                               &TForm1::DeconectareDXCClick);
    // The menu starts in the disconnected state: connecting is possible, disconnecting and sending
    // a spot are not.
    w.DeconectareDXC->setEnabled(false);
    addSeparator(w.DXCluster1, QStringLiteral("N7"));
    w.TrimiteSpot = addItem(w, w.DXCluster1, QStringLiteral("TrimiteSpot"), QStringLiteral("Trimite spot"),
                            &TForm1::TrimiteSpotClick);
    // A disabled action does not answer its shortcut, so CTRL+P has no effect until this item is
    // enabled.
    w.TrimiteSpot->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    w.TrimiteSpot->setEnabled(false);
    addSeparator(w.DXCluster1, QStringLiteral("N8"));
    w.AfiseazaButoane1 = addItem(w, w.DXCluster1, QStringLiteral("AfiseazaButoane1"), QStringLiteral("Afiseaza butoane"),
                                 &TForm1::AfiseazaButoane1Click);
    // This item belongs to no group and toggles by itself. Qt changes the check mark before it
    // emits triggered, so the handler sees the new state.
    w.AfiseazaButoane1->setCheckable(true);
}

void MainWindowLayout::buildLanguageAndHelpMenus()
{
    // The languages are ordinary commands, not checkable items, so this menu shows no mark beside
    // the current one.
    w.Limba1 = menu(nullptr, QStringLiteral("Limba1"), QStringLiteral("Limba"));
    w.Romana1 = addItem(w, w.Limba1, QStringLiteral("Romana1"), QStringLiteral("Romana"), &TForm1::Romana1Click);
    w.Engleza1 = addItem(w, w.Limba1, QStringLiteral("Engleza1"), QStringLiteral("Engleza"), &TForm1::Engleza1Click);
    w.Ceha1 = addItem(w, w.Limba1, QStringLiteral("Ceha1"), QStringLiteral("Ceha"), &TForm1::Ceha1Click);

    w.Ajutor1 = menu(nullptr, QStringLiteral("Ajutor1"), QStringLiteral("Ajutor"));
    // The help items are phrased as wishes and run the same handlers as the Log and Export items.
    // Their actions are not kept in members; they belong to the menu and can be found by object
    // name.
    addItem(w, w.Ajutor1, QStringLiteral("Dorescsaincepunlognou1"), QStringLiteral("Doresc sa incep un log nou"),
            &TForm1::Newlog1Click);
    addItem(w, w.Ajutor1, QStringLiteral("Dorescsaincarcunaltlog1"), QStringLiteral("Doresc sa incarc un alt log"),
            &TForm1::IncarcaLOG1Click);
    addItem(w, w.Ajutor1, QStringLiteral("DorescsasalvezfisierulEDI1"), QStringLiteral("Doresc sa salvez fisierul EDI"),
            &TForm1::ExportEDI1Click);
    addItem(w, w.Ajutor1, QStringLiteral("DorescsasalvezfisierulADIF1"),
            QStringLiteral("Doresc sa salvez fisierul ADIF"), &TForm1::ExportADIF1Click);

    // Like Configurare, this is an action directly on the bar and opens no menu.
    w.Info1 = w.menuBar()->addAction(QStringLiteral("Info"));
    w.Info1->setObjectName(QStringLiteral("Info1"));
    QObject::connect(w.Info1, &QAction::triggered, &w, [win = &w] { win->guarded([win] { win->Info1Click(); }); });
}
