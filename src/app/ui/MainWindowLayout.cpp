#include "app/ui/MainWindowLayout.h"

#include "app/ui/DirectionTools.h"
#include "app/ui/EntryPanel.h"
#include "app/ui/LogFinder.h"
#include "app/ui/LogGrid.h"
#include "app/ui/MainWindowPlace.h"
#include "app/ui/PartialMatchControls.h"
#include "app/ui/StatusStrip.h"
#include "app/ui/TForm1.h"
#include "app/ui/TextMemo.h"
#include "app/ui/WindowLook.h"
#include "cluster/ClusterProtocol.h"
#include "cluster/ClusterSession.h"
#include "cluster/ui/SpotGrid.h"
#include "cluster/ui/SpotModel.h"
#include "contest/Locator.h"
#include "contest/StageTimes.h"
#include "log/ProgramInfo.h"
#include "map/Coastlines.h"
#include "platform/ui/StripPiece.h"
#include "session/ContestSession.h"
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

void MainWindowLayout::build(const std::function<void()>& frameReady)
{
    w.setObjectName(QStringLiteral("TForm1"));
    w.setWindowTitle(kDesignedBanner);
    w.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                     | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    buildFrame();
    new MainWindowPlace(w, session.programFolder()); // where the window was last
    QAction* standIn = nullptr;
    if (frameReady) {
        // An empty menu bar is lower than one with items: a stand-in item gives the frame its final height.
        standIn = w.menuBar()->addAction(QStringLiteral("Log"));
        ui.GroupBox5->hide();
        frameReady();
    }
    buildPanels();
    buildButtons();
    buildTabs();
    buildTimers();
    buildLogMenu();
    buildEditMenu();
    buildExportMenu();
    buildClusterMenu();
    buildLanguageAndHelpMenus();
    if (frameReady) {
        delete standIn;
        ui.GroupBox5->show();
    }
}

void MainWindowLayout::buildFrame()
{
    auto* central = new QWidget(&w);
    central->setFixedSize(902, 494);
    w.setCentralWidget(central);
    // A single fixed border: the window takes its contents' size and cannot be resized.
    w.layout()->setSizeConstraint(QLayout::SetFixedSize);

    ui.GroupBox5 = new QGroupBox(central);
    ui.GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    ui.GroupBox5->setGeometry(0, 0, 902, 494);
    ui.GroupBox5->setAutoFillBackground(true);
    QPalette p = ui.GroupBox5->palette();
    p.setColor(QPalette::Window, kWindowBackground);
    ui.GroupBox5->setPalette(p);
    ui.GroupBox5->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 16));
    setTextColor(ui.GroupBox5, kNavy);
}

void MainWindowLayout::buildPanels()
{
    auto makePanel = [this](const QString& name, const QRect& geometry) {
        auto* panel = new QLabel(ui.GroupBox5);
        panel->setObjectName(name);
        panel->setGeometry(geometry);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setFont(pixelFont(QStringLiteral("Calibri"), kPanelPixels));
        setTextColor(panel, kBlue);
        return panel;
    };
    ui.Panel2 = makePanel(QStringLiteral("Panel2"), QRect(8, 22, 398, 40));
    ui.Panel1 = makePanel(QStringLiteral("Panel1"), QRect(410, 22, 484, 40));

    // The entry first: what is laid over its free corners later stays on top of it.
    EntryPanel* entry = new EntryPanel(platform, msg, ui.GroupBox5);
    ui.entry = entry;
    ui.GroupBox7 = entry->dateGroup;
    ui.Time = entry->timeGroup;
    ui.GroupBox6 = entry->bandGroup;
    ui.GroupBox4 = entry->modeGroup;
    ui.GroupBox1 = entry->callsignGroup;
    ui.GroupBox3 = entry->exchangeGroup;
    ui.GroupBox2 = entry->sentGroup;
    ui.ZiuaUTC = entry->dayEdit;
    ui.lunautc = entry->monthEdit;
    ui.anulutc = entry->yearEdit;
    ui.orautc = entry->hourEdit;
    ui.minutulutc = entry->minuteEdit;
    ui.band = entry->bandBox;
    ui.modes = entry->modeBox;
    ui.call = entry->callsignEdit;
    ui.rstrcvd = entry->rstReceivedEdit;
    ui.nrrcvd = entry->nrReceivedEdit;
    ui.LOC = entry->locatorEdit;
    ui.QTH = entry->qthEdit;
    ui.rstsend = entry->rstSentEdit;
    ui.nrsend = entry->nrSentEdit;
    ui.Label1 = entry->qrbLabel;
    ui.Label2 = entry->qtfLabel;
    ui.Label3 = entry->dateHint;
    ui.Label4 = entry->timeHint;

    // The rig state, the antenna's azimuth and the passing messages: each in its place in the strip under the
    // date, time, band and mode groups.
    auto* strip = new StatusStrip(ui.GroupBox5);
    ui.RigState = strip->radio();
    ui.StripNote = strip->note();
    ui.rig = new RigControl(session.programFolder(), ui.RigState, &w);
}

void MainWindowLayout::buildButtons()
{
    auto makeButton = [this](const QString& name, const QString& caption, const QRect& geometry) {
        auto* b = new QPushButton(caption, ui.GroupBox5);
        b->setObjectName(name);
        b->setGeometry(geometry);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 12, true));
        return b;
    };
    const int top = 68;
    ui.logqso = makeButton(QStringLiteral("logqso"), QStringLiteral("LOG QSO"), QRect(830, top + 6, 66, 30));
    ui.clear = makeButton(QStringLiteral("clear"), QStringLiteral("STERGE"), QRect(830, top + 40, 66, 30));
    ui.DXC = makeButton(QStringLiteral("DXC"), QStringLiteral("DXC"), QRect(744, top + 76, 74, 24));
    ui.SendSpot = makeButton(QStringLiteral("SendSpot"), QStringLiteral("SPOT"), QRect(822, top + 76, 74, 24));
    ui.DXC->hide();
    ui.SendSpot->hide();
    ui.SendSpot->setEnabled(false);
}

void MainWindowLayout::buildTabs()
{
    ui.TabCtrl = new QTabWidget(ui.GroupBox5);
    ui.TabCtrl->setObjectName(QStringLiteral("TabCtrl"));
    ui.TabCtrl->setGeometry(8, 172, 886, 314);
    ui.TabCtrl->setFocusPolicy(Qt::NoFocus);
    ui.TabCtrl->tabBar()->setFocusPolicy(Qt::NoFocus);
    ui.Log = new LogGrid(session.rows(), ui.TabCtrl);
    ui.Log->setDupeShownQuery([entry = ui.entry] { return entry->dupeShown(); });
    ui.TabCtrl->addTab(new LogGridPage(ui.Log, ui.TabCtrl), QStringLiteral("Log concurs"));
    ui.Spot = new SpotGrid(ui.TabCtrl);
    ui.Spot->setColumnWidths(kSpotColumnWidths);
    ui.TabCtrl->addTab(ui.Spot, QStringLiteral("DxCluster"));
    auto makeMemo = [this](const QString& name) {
        auto* memo = new TextMemo(ui.TabCtrl);
        memo->setObjectName(name);
        memo->setFocusPolicy(Qt::ClickFocus);
        memo->setFont(pixelFont(QStringLiteral("Courier New"), 13));
        return memo;
    };
    ui.Memo1 = makeMemo(QStringLiteral("Memo1"));
    ui.TabCtrl->addTab(ui.Memo1, QStringLiteral("Fisier EDI"));
    ui.Memo2 = makeMemo(QStringLiteral("Memo2"));
    ui.TabCtrl->addTab(ui.Memo2, QStringLiteral("Fisier ADIF"));
}

void MainWindowLayout::buildTimers()
{
    ui.Timer1 = new QTimer(&w);
    ui.Timer1->setObjectName(QStringLiteral("Timer1"));
    ui.Timer1->setInterval(250);
    ui.Timer2 = new QTimer(&w);
    ui.Timer2->setObjectName(QStringLiteral("Timer2"));
    ui.Timer2->setInterval(100);
    ui.cluster = new ClusterSession(platform, &w);
    ui.Timer3 = ui.cluster->keepAliveTimer();
    ui.Client = ui.cluster->client();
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
    ui.Log1 = menu(nullptr, QStringLiteral("Log1"), QStringLiteral("Log"));
    ui.Newlog1 = addItem(w, ui.Log1, QStringLiteral("Newlog1"), QStringLiteral("Log nou"), &TForm1::Newlog1Click);
    ui.IncarcaLOG1 =
        addItem(w, ui.Log1, QStringLiteral("IncarcaLOG1"), QStringLiteral("Incarca log"), &TForm1::IncarcaLOG1Click);
    addSeparator(ui.Log1, QStringLiteral("N1"));
    ui.Onlinelog1 =
        addItem(w, ui.Log1, QStringLiteral("Onlinelog1"), QStringLiteral("Online log"), &TForm1::Onlinelog1Click);
    ui.Offlinelog1 =
        addItem(w, ui.Log1, QStringLiteral("Offlinelog1"), QStringLiteral("Offline log"), &TForm1::Offlinelog1Click);
    makeExclusive(&w, {ui.Onlinelog1, ui.Offlinelog1}, ui.Onlinelog1);
    addSeparator(ui.Log1, QStringLiteral("N2"));
    ui.Printlog1 = menu(ui.Log1, QStringLiteral("Printlog1"), QStringLiteral("Tipareste log"));
    ui.A4Sheet1 = addItem(w, ui.Printlog1, QStringLiteral("A4Sheet1"), QStringLiteral("A4 "), &TForm1::A4Sheet1Click);
    ui.Letter1 = addItem(w, ui.Printlog1, QStringLiteral("Letter1"), QStringLiteral("Letter"), &TForm1::Letter1Click);
    buildDirectionTools(); // the rig's item stays the last
    addSeparator(ui.Log1, QStringLiteral("RigSeparator"));
    ui.Radio1 = addItem(w, ui.Log1, QStringLiteral("Radio1"), ui.rig->texts().menuItem, &TForm1::Radio1Click);

    ui.Configure1 = w.menuBar()->addAction(QStringLiteral("Configurare"));
    ui.Configure1->setObjectName(QStringLiteral("Configure1"));
    QObject::connect(ui.Configure1, &QAction::triggered, &w, [win = &w] { win->guarded([win] { win->Personaldata1Click(); }); });
}

// The station map's and the rotator's items come before the rig's, each after a separator of its own; the
// antenna's azimuth has its own place in the strip beside the rig state.
void MainWindowLayout::buildDirectionTools()
{
    auto* state = ui.GroupBox5->findChild<StatusStrip*>(QStringLiteral("RigStrip"))->antenna();
    DirectionTools::Parts parts;
    parts.window = &w;
    parts.programFolder = session.programFolder();
    parts.rotatorState = state;
    parts.logMenu = ui.Log1;
    parts.callsign = ui.call;
    parts.locator = ui.LOC;
    parts.rows = &session.rows();
    parts.ownLocator = [s = &session] { return s->settings() ? ownLocator(*s->settings()) : QString(); };
    parts.stage = [s = &session] { return s->stage(); };
    parts.bandLogs = [s = &session] {
        QVector<MapBandLog> logs;
        for (int i = 0; i < s->bands().count(); ++i)
            logs.append({s->bands().at(i).band, &s->bandRows(i)});
        return logs;
    };
    parts.coastlinePath = CoastlineFilePath(QCoreApplication::applicationDirPath());
    parts.guarded = [win = &w](const std::function<void()>& body) { win->guarded(body); };
    ui.directions = new DirectionTools(std::move(parts), &w);
    QObject::connect(&session, &ContestSession::bandsChanged, ui.directions, &DirectionTools::contestChanged);
    QObject::connect(&session, &ContestSession::rowsChanged, ui.directions, &DirectionTools::contestChanged);
}

void MainWindowLayout::buildEditMenu()
{
    ui.Edit1 = menu(nullptr, QStringLiteral("Edit1"), QStringLiteral("Editare"));
    ui.Editrow1 = addItem(w, ui.Edit1, QStringLiteral("Editrow1"), QStringLiteral("Modifica rand            ALT+E"),
                         &TForm1::Editrow1Click);
    ui.DeleterowALTDEL1 = addItem(w, ui.Edit1, QStringLiteral("DeleterowALTDEL1"),
                                 QStringLiteral("Sterge rand                 ALT+DEL"), &TForm1::DeleterowALTDEL1Click);
    addSeparator(ui.Edit1, QStringLiteral("N3"));
    ui.FindCTRLF1 = addItem(w, ui.Edit1, QStringLiteral("FindCTRLF1"),
                           QStringLiteral("Cauta                          CTRL+F"), nullptr);
    ui.FindnextF31 = addItem(w, ui.Edit1, QStringLiteral("FindnextF31"), QStringLiteral("Continua cautarea    F3"), nullptr);
    // Find in the log: the finder makes both items visible and owns CTRL+F and F3.
    auto* finder = new LogFinder(w, session.rows(), *ui.Log, platform, [win = &w] { return win->language(); },
                                 *ui.FindCTRLF1, *ui.FindnextF31);
    finder->setNote(ui.StripNote);
    addSeparator(ui.Edit1, QStringLiteral("N4"));
    ui.BackSpace1 = menu(ui.Edit1, QStringLiteral("BackSpace1"), QStringLiteral("BackSpace"));
    ui.Stergetot1 =
        addItem(w, ui.BackSpace1, QStringLiteral("Stergetot1"), QStringLiteral("Sterge tot"), &TForm1::Stergetot1Click);
    ui.Stergecaracter1 = addItem(w, ui.BackSpace1, QStringLiteral("Stergecaracter1"), QStringLiteral("Sterge caracter"),
                                &TForm1::Stergecaracter1Click);
    makeExclusive(&w, {ui.Stergetot1, ui.Stergecaracter1}, ui.Stergecaracter1);
    buildPartialMatches();
    buildSpotMarks();
}

std::function<bool(const QString&)> MainWindowLayout::workedQuery()
{
    return [s = &session, entry = ui.entry](const QString& call) {
        if (!s->settings())
            return false;
        DupeQuery query = entry->dupeQuery();
        query.call = call;
        StageWindow stage = s->stage(); // the offline search's choice of stage is not kept
        try {
            return FindDupeRow(s->rows(), s->callRows(), query, StageTimes::read(*s->settings()), stage) > 0;
        } catch (const OperationError&) {
            return false; // the entry's date or time is being typed
        }
    };
}

void MainWindowLayout::buildPartialMatches()
{
    PartialMatchControls::Sources sources;
    sources.knownLines = [s = &session] {
        s->callList().load();
        return s->callList().sharedLines();
    };
    sources.knownLocator = [s = &session](const QString& call) {
        try {
            return s->callList().lookupCallsign(call).value_or(QString());
        } catch (const OperationError&) {
            return QString(); // the callsign lookup tells why the list cannot be read
        }
    };
    sources.ownLocator = [s = &session] { return s->settings() ? ownLocator(*s->settings()) : QString(); };
    sources.worked = workedQuery();
    sources.language = [win = &w] { return win->language(); };
    // The labels and strips over the log (the entry's QRB/QTF, the rig's and the station's lines) stay readable.
    // Asked on every key: the tabs' many widgets are not walked, none of their labels counts.
    sources.keepClear = [frame = ui.GroupBox5, tabs = ui.TabCtrl] {
        QList<QWidget*> kept;
        const std::function<void(const QObject*)> walk = [&](const QObject* parent) {
            for (QObject* child : parent->children()) {
                if (child == tabs)
                    continue;
                if (auto* label = qobject_cast<QLabel*>(child))
                    kept.append(label);
                walk(child);
            }
        };
        walk(frame);
        return kept;
    };
    ui.partial =
        new PartialMatchControls(*ui.call, session.rows(), *ui.Edit1, session.programFolder(), std::move(sources));
}

void MainWindowLayout::buildSpotMarks()
{
    SpotModel* model = ui.Spot->spotModel();
    // Locator, QRB and QTF of a known station, else of a locator the spot's comment holds.
    auto tip = [s = &session](const QString& call, const QString& comment) {
        std::optional<QString> locator;
        try {
            locator = s->callList().lookupCallsign(call);
        } catch (const OperationError&) {
            return QString();
        }
        if (!locator || locator->isEmpty())
            locator = LocatorInComment(comment);
        if (locator->isEmpty() || !s->settings())
            return QString();
        const QString own = ownLocator(*s->settings());
        const QString at = locator->size() == 4 ? *locator + QStringLiteral("LL") : *locator; // the square's middle
        return QStringLiteral("%1  %2 km  %3\u00b0").arg(*locator).arg(ContactQrb(own, at)).arg(ContactQtf(own, at));
    };
    model->setStationQueries(workedQuery(), tip);
    // A double-clicked spot goes into the entry as if typed; the operator goes on with the received serial.
    QObject::connect(ui.Spot, &QAbstractItemView::doubleClicked, &w, [win = &ui](const QModelIndex& index) {
        const QString spotted =
            win->Spot->rows().cell(SpotModel::toGridRow(index.row()), SpotRows::ColDxCall).trimmed();
        if (spotted.isEmpty() || !win->call->isEnabled())
            return;
        win->TabCtrl->setCurrentIndex(0);
        win->call->setText(spotted);
        win->entry->focusField(win->nrrcvd);
        const QString frequency =
            win->Spot->rows().cell(SpotModel::toGridRow(index.row()), SpotRows::ColFrequency);
        if (const std::optional<qint64> hz = SpotFrequencyHz(frequency); hz && win->rig)
            win->rig->tuneTo(*hz);
    });
    // Logging, editing or deleting a contact changes what is worked; the marks are asked again on the next paint.
    QObject::connect(&session.rows(), &LogRows::layoutReset, model, &SpotModel::refreshWorkedMarks);
    QObject::connect(&session.rows(), &LogRows::cellChanged, model, [model](int, int col) {
        if (col == LogRows::ColCall || col == LogRows::ColDate || col == LogRows::ColTime || col == LogRows::ColMode)
            model->refreshWorkedMarks();
    });
}

void MainWindowLayout::buildExportMenu()
{
    ui.Export2 = menu(nullptr, QStringLiteral("Export2"), QStringLiteral("Export"));
    ui.ExportEDI1 =
        addItem(w, ui.Export2, QStringLiteral("ExportEDI1"), QStringLiteral("Export EDI"), &TForm1::ExportEDI1Click);
    ui.ExportADIF1 =
        addItem(w, ui.Export2, QStringLiteral("ExportADIF1"), QStringLiteral("Export ADIF"), &TForm1::ExportADIF1Click);
    ui.ExportHTML1 =
        addItem(w, ui.Export2, QStringLiteral("ExportHTML1"), QStringLiteral("Export HTML"), &TForm1::ExportHTML1Click);
    ui.ExportHTML1->setVisible(false);
    addSeparator(ui.Export2, QStringLiteral("N5"));
    ui.Hartalegaturilor1 = addItem(w, ui.Export2, QStringLiteral("Hartalegaturilor1"), QStringLiteral("Harta legaturilor"),
                                  &TForm1::Hartalegaturilor1Click);
    ui.Export2->addSeparator();
    ui.Verificalog1 = addItem(w, ui.Export2, QStringLiteral("Verificalog1"), QStringLiteral("Verifica log"),
                             &TForm1::Verificalog1Click);
}

void MainWindowLayout::buildClusterMenu()
{
    ui.DXCluster1 = menu(nullptr, QStringLiteral("DXCluster1"), QStringLiteral("DXCluster"));
    ui.Selectare1 = menu(ui.DXCluster1, QStringLiteral("Selectare1"), QStringLiteral("Selectare nod"));
    auto* nodes = new QActionGroup(&w);
    nodes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int i : {5, 3, 2, 4, 1, 6}) {
        QAction* a = ui.Selectare1->addAction(QString());
        a->setObjectName(QStringLiteral("Nod%1").arg(i));
        a->setCheckable(true);
        nodes->addAction(a);
        ui.Nod[i - 1] = a;
        QObject::connect(a, &QAction::triggered, &w, [win = &w, i] { win->guarded([win, i] { win->NodClick(i); }); });
    }
    addSeparator(ui.DXCluster1, QStringLiteral("N6"));
    ui.ConectareDXC = addItem(w, ui.DXCluster1, QStringLiteral("ConectareDXC"), QStringLiteral("Conectare"),
                             &TForm1::ConectareDXCClick);
    ui.DeconectareDXC = addItem(w, ui.DXCluster1, QStringLiteral("DeconectareDXC"), QStringLiteral("Deconectare"),
                               &TForm1::DeconectareDXCClick);
    ui.DeconectareDXC->setEnabled(false);
    addSeparator(ui.DXCluster1, QStringLiteral("N7"));
    ui.TrimiteSpot = addItem(w, ui.DXCluster1, QStringLiteral("TrimiteSpot"), QStringLiteral("Trimite spot"),
                            &TForm1::TrimiteSpotClick);
    ui.TrimiteSpot->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ui.TrimiteSpot->setEnabled(false);
    addSeparator(ui.DXCluster1, QStringLiteral("N8"));
    ui.AfiseazaButoane1 = addItem(w, ui.DXCluster1, QStringLiteral("AfiseazaButoane1"), QStringLiteral("Afiseaza butoane"),
                                 &TForm1::AfiseazaButoane1Click);
    ui.AfiseazaButoane1->setCheckable(true);
}

void MainWindowLayout::buildLanguageAndHelpMenus()
{
    ui.Limba1 = menu(nullptr, QStringLiteral("Limba1"), QStringLiteral("Limba"));
    ui.Romana1 = addItem(w, ui.Limba1, QStringLiteral("Romana1"), QStringLiteral("Romana"), &TForm1::Romana1Click);
    ui.Engleza1 = addItem(w, ui.Limba1, QStringLiteral("Engleza1"), QStringLiteral("Engleza"), &TForm1::Engleza1Click);
    ui.Ceha1 = addItem(w, ui.Limba1, QStringLiteral("Ceha1"), QStringLiteral("Ceha"), &TForm1::Ceha1Click);

    ui.Ajutor1 = menu(nullptr, QStringLiteral("Ajutor1"), QStringLiteral("Ajutor"));
    addItem(w, ui.Ajutor1, QStringLiteral("Dorescsaincepunlognou1"), QStringLiteral("Doresc sa incep un log nou"),
            &TForm1::Newlog1Click);
    addItem(w, ui.Ajutor1, QStringLiteral("Dorescsaincarcunaltlog1"), QStringLiteral("Doresc sa incarc un alt log"),
            &TForm1::IncarcaLOG1Click);
    addItem(w, ui.Ajutor1, QStringLiteral("DorescsasalvezfisierulEDI1"), QStringLiteral("Doresc sa salvez fisierul EDI"),
            &TForm1::ExportEDI1Click);
    addItem(w, ui.Ajutor1, QStringLiteral("DorescsasalvezfisierulADIF1"),
            QStringLiteral("Doresc sa salvez fisierul ADIF"), &TForm1::ExportADIF1Click);

    ui.Info1 = w.menuBar()->addAction(QStringLiteral("Info"));
    ui.Info1->setObjectName(QStringLiteral("Info1"));
    QObject::connect(ui.Info1, &QAction::triggered, &w, [win = &w] { win->guarded([win] { win->Info1Click(); }); });
}
