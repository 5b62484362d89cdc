#include "app/ui/TForm1.h"

#include "log/ProgramInfo.h"
#include "app/ui/FittedText.h"
#include "app/ui/LogGrid.h"
#include "app/ui/TForm4.h"
#include "app/ui/TextMemo.h"
#include "cluster/ClusterClient.h"
#include "cluster/ClusterNodes.h"
#include "cluster/ClusterProtocol.h"
#include "cluster/ui/SpotGrid.h"
#include "cluster/ui/TForm3.h"
#include "config/ui/TForm2.h"
#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "export/AdifBuilder.h"
#include "export/EdiBuilder.h"
#include "export/ui/ExportActions.h"
#include "export/ui/LogPrinter.h"
#include "export/ui/LogCheckDialog.h"
#include "i18n/ToolkitTranslations.h"
#include "platform/Platform.h"
#include "rig/ui/RigControl.h"
#include "storage/DateTimeUtil.h"
#include "storage/FileWriter.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"
#include "storage/ui/TLogDialog.h"
#include "storage/FolderGuard.h"
#include "i18n/SafetyTexts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QValidator>

namespace {

const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kGrey(128, 128, 128);
const QColor kEditBackground(221, 255, 238);
const QColor kFocusBackground(223, 235, 255);
const QColor kEmptyBackground(255, 0, 0);
const QColor kWindowBackground(240, 240, 240);

const QString kSetari = QStringLiteral("Setari");
const QString kEdi = QStringLiteral("EDI");
const QString kInterfata = QStringLiteral("Interfata");
const QString kOnlineLog = QStringLiteral("ONLINE Log");
const QString kOfflineLog = QStringLiteral("OFFLINE Log");
const QString kDefaultLocator = QStringLiteral("KN24EK");
const QString kNoLogOpen = QStringLiteral("No log file is open: create or open a log first (Log menu).");

const QStringList kBands = {QStringLiteral("50 MHz"),  QStringLiteral("70 MHz"),  QStringLiteral("144 MHz"),
                            QStringLiteral("432 MHz"), QStringLiteral("1,3 GHz"), QStringLiteral("2,3 GHz"),
                            QStringLiteral("3,4 GHz"), QStringLiteral("5,7 GHz"), QStringLiteral("10 GHz"),
                            QStringLiteral("24 GHz")};
const QStringList kModes = {QStringLiteral("CW"), QStringLiteral("SSB"), QStringLiteral("FM"), QStringLiteral("DIGI")};

// What an entry field lets in from the keyboard or a paste: upper case where asked, only digits where
// asked, no refused character and no more than the field's length. The length is a limit on typing
// only: a text the program sets (the next serial past 9999, an edited row's cells) is never cut, which a
// maximum length on the field would do.
class EntryValidator : public QValidator
{
public:
    EntryValidator(int typedLimit, bool upper, bool digitsOnly, QString refused, QObject* parent)
        : QValidator(parent), m_typedLimit(typedLimit), m_upper(upper), m_digitsOnly(digitsOnly),
          m_refused(std::move(refused))
    {
    }
    int typedLimit() const { return m_typedLimit; }
    State validate(QString& input, int&) const override
    {
        if (m_upper)
            input = input.toUpper();
        if (input.size() > m_typedLimit)
            return Invalid;
        for (QChar c : input) {
            if (m_digitsOnly && (!c.isDigit() || c.unicode() > 127))
                return Invalid;
            if (m_refused.contains(c))
                return Invalid;
        }
        return Acceptable;
    }

private:
    int m_typedLimit;
    bool m_upper;
    bool m_digitsOnly;
    QString m_refused;
};

// ";" separates the fields of an EDI record: no value that goes into one may hold it.
const QString kRefusedInEdiValues = QStringLiteral(";");

// A typed character that would make the text longer than the field's length is refused; a selection
// it replaces makes room.
bool exceedsTypedLimit(const QLineEdit* field, const QKeyEvent* event)
{
    const auto* validator = dynamic_cast<const EntryValidator*>(field->validator());
    if (!validator || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return false;
    const QString text = event->text();
    if (text.isEmpty() || text[0].unicode() < 32 || text[0].unicode() == 127
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    return field->text().size() - field->selectedText().size() + text.size() > validator->typedLimit();
}

// The application-wide keyboard hook: sees every key press of every window before it is dispatched.
class ApplicationHook : public QObject
{
public:
    explicit ApplicationHook(std::function<bool(QObject*, QKeyEvent*)> hook, QObject* parent)
        : QObject(parent), m_hook(std::move(hook))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // One key press reaches the filter once per widget it propagates to; act on the first only.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key == m_last && widget && m_lastWidget && widget != m_lastWidget && widget->isAncestorOf(m_lastWidget))
            return false;
        m_last = key;
        m_lastWidget = widget;
        return m_hook(watched, key);
    }

private:
    std::function<bool(QObject*, QKeyEvent*)> m_hook;
    QKeyEvent* m_last = nullptr;
    QPointer<QWidget> m_lastWidget;
};

constexpr int kPanelPixels = 29; // the summary and stage panels' designed text size

QFont pixelFont(const QString& family, int pixels, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void setTextColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
    w->setPalette(p);
}

// The cluster lamp glyph ("bmpOn"/"bmpOff"): a yellow-rimmed rectangle, green when on and red when
// off, on a transparent background. The button keeps the glyph's name for whoever asks.
void setGlyph(QPushButton* button, bool on)
{
    QPixmap pixmap(22, 17);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(255, 255, 0), 2));
    painter.setBrush(on ? QColor(64, 224, 128) : QColor(255, 0, 0));
    painter.drawRect(QRect(3, 3, 15, 10));
    painter.end();
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
    button->setProperty("glyph", on ? QStringLiteral("bmpOn") : QStringLiteral("bmpOff"));
}

QString pad(const QString& text, int width)
{
    return QString::number(StrToInt(text)).rightJustified(width, QLatin1Char('0'));
}

} // namespace

TForm1::TForm1(const QString& programFolder, Platform& platform, QWidget* parent)
    : QMainWindow(parent),
      m_platform(platform),
      m_journal(programFolder, platform),
      m_writer(std::make_unique<FileWriter>()),
      m_callList(QDir(programFolder).filePath(QStringLiteral("call.txt"))),
      m_qthList(QDir(programFolder).filePath(QStringLiteral("EXCHQTH.txt")), false)
{
    // The lists are rewritten by the writer thread; a failure is told here like any other.
    m_writer->setErrorHandler([this](const QString& error) {
        QMetaObject::invokeMethod(this, [this, error] { m_platform.showError(this, error); }, Qt::QueuedConnection);
    });
    m_callList.setWriter(m_writer.get());
    m_qthList.setWriter(m_writer.get());
    connect(&m_log, &LogRows::cellChanged, this, [this] { ++m_logRevision; });
    connect(&m_log, &LogRows::layoutReset, this, [this] { ++m_logRevision; });
    ProgramFolder = QDir::cleanPath(programFolder);
    if (!ProgramFolder.endsWith(QLatin1Char('/')))
        ProgramFolder += QLatin1Char('/');
    buildUi();
    // Centred before start-up, so the boxes and dialogs start-up shows over the still hidden window
    // come up in the middle of the screen, not in its top-left corner.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

TForm1::~TForm1()
{
    if (qApp)
        qApp->removeEventFilter(m_keyHook);
    m_rig->shutdown();
    // The widgets read the row store, which goes before the base class deletes its children.
    delete centralWidget();
}

// --- building the window -----------------------------------------------------------------------

QLineEdit* TForm1::makeEdit(QWidget* parent, const QString& name, int maxLength, bool centred, bool upper)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (centred)
        e->setAlignment(Qt::AlignCenter);
    e->setValidator(new EntryValidator(maxLength, upper, false, kRefusedInEdiValues, e));
    e->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 15));
    QPalette p = e->palette();
    p.setColor(QPalette::Base, kEditBackground);
    p.setColor(QPalette::Text, kBlue);
    e->setPalette(p);
    e->setFrame(true);
    e->installEventFilter(this);
    return e;
}

void TForm1::buildUi()
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(kDesignedBanner);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* central = new QWidget(this);
    central->setFixedSize(902, 494);
    setCentralWidget(central);
    // One fixed border: the window keeps the size of its menu bar and contents.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    GroupBox5 = new QGroupBox(central);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    GroupBox5->setGeometry(0, 0, 902, 494);
    GroupBox5->setAutoFillBackground(true);
    {
        QPalette p = GroupBox5->palette();
        p.setColor(QPalette::Window, kWindowBackground);
        GroupBox5->setPalette(p);
    }
    GroupBox5->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 16));
    setTextColor(GroupBox5, kNavy);

    auto makePanel = [this](const QString& name, const QRect& geometry) {
        auto* panel = new QLabel(GroupBox5);
        panel->setObjectName(name);
        panel->setGeometry(geometry);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setFont(pixelFont(QStringLiteral("Calibri"), kPanelPixels));
        setTextColor(panel, kBlue);
        return panel;
    };
    Panel2 = makePanel(QStringLiteral("Panel2"), QRect(8, 22, 398, 40));
    Panel1 = makePanel(QStringLiteral("Panel1"), QRect(410, 22, 484, 40));
    // The rig state sits in the free strip under the date, time, band and mode groups.
    RigState = new QLabel(GroupBox5);
    RigState->setObjectName(QStringLiteral("RigState"));
    RigState->setGeometry(10, 142, 390, 26);
    RigState->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 15, true));
    m_rig = new RigControl(ProgramFolder, RigState, this);

    auto makeGroup = [this](const QString& name, const QString& caption, const QRect& geometry) {
        auto* g = new QGroupBox(caption, GroupBox5);
        g->setObjectName(name);
        g->setGeometry(geometry);
        g->setFont(pixelFont(QStringLiteral("Candara"), 16));
        setTextColor(g, kNavy);
        return g;
    };
    auto makeHint = [](QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        l->setGeometry(geometry);
        l->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 13));
        setTextColor(l, kGrey);
        return l;
    };

    const int top = 68;
    GroupBox7 = makeGroup(QStringLiteral("GroupBox7"), QStringLiteral("Data"), QRect(8, top, 128, 71));
    ZiuaUTC = makeEdit(GroupBox7, QStringLiteral("ZiuaUTC"), 2, true, false);
    ZiuaUTC->setGeometry(6, 22, 30, 24);
    lunautc = makeEdit(GroupBox7, QStringLiteral("lunautc"), 2, true, false);
    lunautc->setGeometry(40, 22, 30, 24);
    anulutc = makeEdit(GroupBox7, QStringLiteral("anulutc"), 4, true, false);
    anulutc->setGeometry(74, 22, 48, 24);
    Label3 = makeHint(GroupBox7, QStringLiteral("Label3"), QStringLiteral("ZZ     LL   AAAA"), QRect(8, 49, 116, 16));

    Time = makeGroup(QStringLiteral("Time"), QStringLiteral("Ora"), QRect(140, top, 76, 71));
    orautc = makeEdit(Time, QStringLiteral("orautc"), 2, true, false);
    orautc->setGeometry(6, 22, 30, 24);
    minutulutc = makeEdit(Time, QStringLiteral("minutulutc"), 2, true, false);
    minutulutc->setGeometry(40, 22, 30, 24);
    Label4 = makeHint(Time, QStringLiteral("Label4"), QStringLiteral("  HH  MM"), QRect(6, 49, 66, 16));

    GroupBox6 = makeGroup(QStringLiteral("GroupBox6"), QStringLiteral("Banda"), QRect(220, top, 96, 71));
    GroupBox6->setEnabled(false);
    band = new QComboBox(GroupBox6);
    band->setObjectName(QStringLiteral("band"));
    band->setGeometry(6, 24, 84, 26);
    band->addItems(kBands);
    band->setFocusPolicy(Qt::NoFocus);
    band->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 15));
    // A simple combo box: a text field without a drop-down button, so the whole label shows and, in its
    // disabled group, it looks as disabled as it is.
    band->setEditable(true);
    band->lineEdit()->setReadOnly(true);
    band->setStyleSheet(QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }"
                                       "QComboBox::down-arrow { image: none; }"));
    band->installEventFilter(this);

    GroupBox4 = makeGroup(QStringLiteral("GroupBox4"), QStringLiteral("Modul"), QRect(320, top, 80, 71));
    modes = new QComboBox(GroupBox4);
    modes->setObjectName(QStringLiteral("modes"));
    modes->setGeometry(6, 24, 68, 26);
    modes->addItems(kModes);
    modes->setCurrentIndex(1);
    modes->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 15));
    modes->installEventFilter(this);

    GroupBox1 = makeGroup(QStringLiteral("GroupBox1"), QStringLiteral("Indicativ"), QRect(404, top, 140, 71));
    call = makeEdit(GroupBox1, QStringLiteral("call"), 13, false, true);
    call->setGeometry(6, 22, 128, 26);

    GroupBox3 = makeGroup(QStringLiteral("GroupBox3"), QStringLiteral("RST Rx Loc QTH"), QRect(548, top, 192, 71));
    rstrcvd = makeEdit(GroupBox3, QStringLiteral("rstrcvd"), 3, true, false);
    rstrcvd->setValidator(new EntryValidator(3, false, true, QString(), rstrcvd));
    rstrcvd->setGeometry(6, 22, 38, 24);
    rstrcvd->setText(QStringLiteral("599"));
    nrrcvd = makeEdit(GroupBox3, QStringLiteral("nrrcvd"), 4, true, false);
    nrrcvd->setGeometry(48, 22, 46, 24);
    LOC = makeEdit(GroupBox3, QStringLiteral("LOC"), 6, false, true);
    LOC->setGeometry(98, 22, 88, 24);
    Label1 = makeHint(GroupBox3, QStringLiteral("Label1"), QStringLiteral("QRB ="), QRect(8, 50, 90, 16));
    Label2 = makeHint(GroupBox3, QStringLiteral("Label2"), QStringLiteral("QTF ="), QRect(100, 50, 88, 16));
    setTextColor(Label1, kNavy);
    setTextColor(Label2, kNavy);
    QTH = makeEdit(GroupBox3, QStringLiteral("QTH"), 32, false, true);
    QTH->setGeometry(6, 70, 180, 24);

    GroupBox2 = makeGroup(QStringLiteral("GroupBox2"), QStringLiteral("RST Tx"), QRect(744, top, 82, 71));
    rstsend = makeEdit(GroupBox2, QStringLiteral("rstsend"), 3, true, false);
    rstsend->setGeometry(4, 22, 34, 24);
    rstsend->setText(QStringLiteral("599"));
    rstsend->setEnabled(false);
    nrsend = makeEdit(GroupBox2, QStringLiteral("nrsend"), 4, true, false);
    nrsend->setGeometry(40, 22, 38, 24);
    nrsend->setText(QStringLiteral("001"));
    nrsend->setEnabled(false);

    auto makeButton = [this](const QString& name, const QString& caption, const QRect& geometry) {
        auto* b = new QPushButton(caption, GroupBox5);
        b->setObjectName(name);
        b->setGeometry(geometry);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 12, true));
        return b;
    };
    logqso = makeButton(QStringLiteral("logqso"), QStringLiteral("LOG QSO"), QRect(830, top + 6, 66, 30));
    clear = makeButton(QStringLiteral("clear"), QStringLiteral("STERGE"), QRect(830, top + 40, 66, 30));
    DXC = makeButton(QStringLiteral("DXC"), QStringLiteral("DXC"), QRect(744, top + 76, 74, 24));
    SendSpot = makeButton(QStringLiteral("SendSpot"), QStringLiteral("SPOT"), QRect(822, top + 76, 74, 24));
    DXC->hide();
    SendSpot->hide();
    SendSpot->setEnabled(false);

    TabCtrl = new QTabWidget(GroupBox5);
    TabCtrl->setObjectName(QStringLiteral("TabCtrl"));
    TabCtrl->setGeometry(8, 172, 886, 314);
    TabCtrl->setFocusPolicy(Qt::NoFocus);
    TabCtrl->tabBar()->setFocusPolicy(Qt::NoFocus);
    Log = new LogGrid(m_log, TabCtrl);
    Log->setDupeShownQuery([this] { return m_dupeShown; });
    TabCtrl->addTab(new LogGridPage(Log, TabCtrl), QStringLiteral("Log concurs"));
    Spot = new SpotGrid(TabCtrl);
    Spot->setColumnWidths(kSpotColumnWidths);
    TabCtrl->addTab(Spot, QStringLiteral("DxCluster"));
    Memo1 = new TextMemo(TabCtrl);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setFont(pixelFont(QStringLiteral("Courier New"), 13));
    TabCtrl->addTab(Memo1, QStringLiteral("Fisier EDI"));
    Memo2 = new TextMemo(TabCtrl);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setFocusPolicy(Qt::ClickFocus);
    Memo2->setFont(pixelFont(QStringLiteral("Courier New"), 13));
    TabCtrl->addTab(Memo2, QStringLiteral("Fisier ADIF"));

    // Tab order of the entry; the Space key follows the same cycle.
    QWidget::setTabOrder(ZiuaUTC, lunautc);
    QWidget::setTabOrder(lunautc, anulutc);
    QWidget::setTabOrder(anulutc, orautc);
    QWidget::setTabOrder(orautc, minutulutc);
    QWidget::setTabOrder(minutulutc, modes);
    QWidget::setTabOrder(modes, call);
    QWidget::setTabOrder(call, rstrcvd);
    QWidget::setTabOrder(rstrcvd, nrrcvd);
    QWidget::setTabOrder(nrrcvd, LOC);
    QWidget::setTabOrder(LOC, QTH);
    rstsend->setFocusPolicy(Qt::NoFocus);
    nrsend->setFocusPolicy(Qt::ClickFocus);
    for (QLineEdit* e : {ZiuaUTC, lunautc, anulutc, orautc, minutulutc})
        e->setEnabled(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(250);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(180000);
    Client = new ClusterClient(this);
    Client->setObjectName(QStringLiteral("Client"));

    buildMenus();

    // Wiring: every handler runs guarded, so an error ends that handler and nothing else.
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    connect(logqso, &QPushButton::clicked, this, [this] { guarded([this] { logqsoClick(); }); });
    connect(clear, &QPushButton::clicked, this, [this] { guarded([this] { clearClick(); }); });
    connect(call, &QLineEdit::textChanged, this, [this] { guarded([this] { callChange(); }); });
    connect(LOC, &QLineEdit::textChanged, this, [this] { guarded([this] { LOCChange(); }); });
    connect(QTH, &QLineEdit::textChanged, this, [this] { guarded([this] { LOCChange(); }); });
    connect(rstrcvd, &QLineEdit::textChanged, this, [this] { guarded([this] { rstrcvdChange(); }); });
    connect(ZiuaUTC, &QLineEdit::textChanged, this, [this] { guarded([this] { ZiuaUTCChange(); }); });
    connect(lunautc, &QLineEdit::textChanged, this, [this] { guarded([this] { LunaUTCChange(); }); });
    connect(orautc, &QLineEdit::textChanged, this, [this] { guarded([this] { orautcChange(); }); });
    connect(minutulutc, &QLineEdit::textChanged, this, [this] { guarded([this] { minutulutcChange(); }); });
    // Only the operator's choice runs the mode change; a selection made by the program does not.
    connect(modes, &QComboBox::activated, this, [this] { guarded([this] { modesChange(); }); });
    connect(band, &QComboBox::activated, this, [this] { guarded([this] { bandChange(); }); });
    connect(Log, &LogGrid::spacePressed, this, [this] { focusField(call); });
    connect(Log, &LogGrid::rowDoubleClicked, this, [this] { guarded([this] { LogDblClick(); }); });
    connect(Timer3, &QTimer::timeout, this, [this] { guarded([this] { Timer3Timer(); }); });
    connect(DXC, &QPushButton::clicked, this, [this] { guarded([this] { DXCClick(); }); });
    connect(SendSpot, &QPushButton::clicked, this, [this] { guarded([this] { SendSpotClick(); }); });
    connect(Client, &ClusterClient::connected, this, [this] { guarded([this] { ClientConnected(); }); });
    connect(Client, &ClusterClient::disconnected, this, [this] { guarded([this] { ClientDisconnected(); }); });
    connect(Client, &ClusterClient::connectionLost, this, [this] { guarded([this] { ClientConnectionLost(); }); });
    connect(Client, &ClusterClient::connectFailed, this, [this](const QString& text) { ClientConnectFailed(text); });
    connect(Client, &ClusterClient::spotLinesReceived, Spot, &SpotGrid::appendSpotRows);

    // Kept by pointer: the hook has no meta-object of its own, so a search by type would find any child.
    m_keyHook = new ApplicationHook([this](QObject* w, QKeyEvent* e) { return ApplicationEvents1Message(w, e); },
                                    this);
    qApp->installEventFilter(m_keyHook);
}

void TForm1::buildMenus()
{
    auto action = [this](QMenu* menu, const QString& name, const QString& caption, void (TForm1::*handler)()) {
        auto* a = menu->addAction(caption);
        a->setObjectName(name);
        if (handler)
            connect(a, &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        return a;
    };
    auto separator = [](QMenu* menu, const QString& name) {
        QAction* s = menu->addSeparator();
        s->setObjectName(name);
    };
    auto menu = [this](QMenu* parent, const QString& name, const QString& caption) {
        QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };

    Log1 = menu(nullptr, QStringLiteral("Log1"), QStringLiteral("Log"));
    Newlog1 = action(Log1, QStringLiteral("Newlog1"), QStringLiteral("Log nou"), &TForm1::Newlog1Click);
    IncarcaLOG1 = action(Log1, QStringLiteral("IncarcaLOG1"), QStringLiteral("Incarca log"), &TForm1::IncarcaLOG1Click);
    separator(Log1, QStringLiteral("N1"));
    Onlinelog1 = action(Log1, QStringLiteral("Onlinelog1"), QStringLiteral("Online log"), &TForm1::Onlinelog1Click);
    Offlinelog1 = action(Log1, QStringLiteral("Offlinelog1"), QStringLiteral("Offline log"), &TForm1::Offlinelog1Click);
    auto* logModes = new QActionGroup(this);
    for (QAction* a : {Onlinelog1, Offlinelog1}) {
        a->setCheckable(true);
        logModes->addAction(a);
    }
    Onlinelog1->setChecked(true);
    separator(Log1, QStringLiteral("N2"));
    Printlog1 = menu(Log1, QStringLiteral("Printlog1"), QStringLiteral("Tipareste log"));
    A4Sheet1 = action(Printlog1, QStringLiteral("A4Sheet1"), QStringLiteral("A4 "), &TForm1::A4Sheet1Click);
    Letter1 = action(Printlog1, QStringLiteral("Letter1"), QStringLiteral("Letter"), &TForm1::Letter1Click);
    separator(Log1, QStringLiteral("RigSeparator"));
    Radio1 = action(Log1, QStringLiteral("Radio1"), m_rig->texts().menuItem, &TForm1::Radio1Click);

    Configure1 = menuBar()->addAction(QStringLiteral("Configurare"));
    Configure1->setObjectName(QStringLiteral("Configure1"));
    connect(Configure1, &QAction::triggered, this, [this] { guarded([this] { Personaldata1Click(); }); });

    Edit1 = menu(nullptr, QStringLiteral("Edit1"), QStringLiteral("Editare"));
    Editrow1 = action(Edit1, QStringLiteral("Editrow1"), QStringLiteral("Modifica rand            ALT+E"),
                      &TForm1::Editrow1Click);
    DeleterowALTDEL1 = action(Edit1, QStringLiteral("DeleterowALTDEL1"),
                              QStringLiteral("Sterge rand                 ALT+DEL"), &TForm1::DeleterowALTDEL1Click);
    separator(Edit1, QStringLiteral("N3"));
    FindCTRLF1 = action(Edit1, QStringLiteral("FindCTRLF1"), QStringLiteral("Cauta                          CTRL+F"),
                        nullptr);
    FindnextF31 = action(Edit1, QStringLiteral("FindnextF31"), QStringLiteral("Continua cautarea    F3"), nullptr);
    FindCTRLF1->setVisible(false);
    FindnextF31->setVisible(false);
    separator(Edit1, QStringLiteral("N4"));
    BackSpace1 = menu(Edit1, QStringLiteral("BackSpace1"), QStringLiteral("BackSpace"));
    Stergetot1 = action(BackSpace1, QStringLiteral("Stergetot1"), QStringLiteral("Sterge tot"), &TForm1::Stergetot1Click);
    Stergecaracter1 = action(BackSpace1, QStringLiteral("Stergecaracter1"), QStringLiteral("Sterge caracter"),
                             &TForm1::Stergecaracter1Click);
    auto* backspaceModes = new QActionGroup(this);
    for (QAction* a : {Stergetot1, Stergecaracter1}) {
        a->setCheckable(true);
        backspaceModes->addAction(a);
    }
    Stergecaracter1->setChecked(true);

    Export2 = menu(nullptr, QStringLiteral("Export2"), QStringLiteral("Export"));
    ExportEDI1 = action(Export2, QStringLiteral("ExportEDI1"), QStringLiteral("Export EDI"), &TForm1::ExportEDI1Click);
    ExportADIF1 = action(Export2, QStringLiteral("ExportADIF1"), QStringLiteral("Export ADIF"), &TForm1::ExportADIF1Click);
    ExportHTML1 = action(Export2, QStringLiteral("ExportHTML1"), QStringLiteral("Export HTML"), &TForm1::ExportHTML1Click);
    ExportHTML1->setVisible(false);
    separator(Export2, QStringLiteral("N5"));
    Hartalegaturilor1 = action(Export2, QStringLiteral("Hartalegaturilor1"), QStringLiteral("Harta legaturilor"),
                               &TForm1::Hartalegaturilor1Click);
    Export2->addSeparator();
    Verificalog1 = action(Export2, QStringLiteral("Verificalog1"), QStringLiteral("Verifica log"), &TForm1::Verificalog1Click);

    DXCluster1 = menu(nullptr, QStringLiteral("DXCluster1"), QStringLiteral("DXCluster"));
    Selectare1 = menu(DXCluster1, QStringLiteral("Selectare1"), QStringLiteral("Selectare nod"));
    auto* nodes = new QActionGroup(this);
    nodes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int i : {5, 3, 2, 4, 1, 6}) {
        QAction* a = Selectare1->addAction(QString());
        a->setObjectName(QStringLiteral("Nod%1").arg(i));
        a->setCheckable(true);
        nodes->addAction(a);
        Nod[i - 1] = a;
        connect(a, &QAction::triggered, this, [this, i] { guarded([this, i] { NodClick(i); }); });
    }
    separator(DXCluster1, QStringLiteral("N6"));
    ConectareDXC = action(DXCluster1, QStringLiteral("ConectareDXC"), QStringLiteral("Conectare"), &TForm1::ConectareDXCClick);
    DeconectareDXC = action(DXCluster1, QStringLiteral("DeconectareDXC"), QStringLiteral("Deconectare"),
                            &TForm1::DeconectareDXCClick);
    DeconectareDXC->setEnabled(false);
    separator(DXCluster1, QStringLiteral("N7"));
    TrimiteSpot = action(DXCluster1, QStringLiteral("TrimiteSpot"), QStringLiteral("Trimite spot"), &TForm1::TrimiteSpotClick);
    TrimiteSpot->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    TrimiteSpot->setEnabled(false);
    separator(DXCluster1, QStringLiteral("N8"));
    AfiseazaButoane1 = action(DXCluster1, QStringLiteral("AfiseazaButoane1"), QStringLiteral("Afiseaza butoane"),
                              &TForm1::AfiseazaButoane1Click);
    AfiseazaButoane1->setCheckable(true);

    Limba1 = menu(nullptr, QStringLiteral("Limba1"), QStringLiteral("Limba"));
    Romana1 = action(Limba1, QStringLiteral("Romana1"), QStringLiteral("Romana"), &TForm1::Romana1Click);
    Engleza1 = action(Limba1, QStringLiteral("Engleza1"), QStringLiteral("Engleza"), &TForm1::Engleza1Click);
    Ceha1 = action(Limba1, QStringLiteral("Ceha1"), QStringLiteral("Ceha"), &TForm1::Ceha1Click);

    Ajutor1 = menu(nullptr, QStringLiteral("Ajutor1"), QStringLiteral("Ajutor"));
    action(Ajutor1, QStringLiteral("Dorescsaincepunlognou1"), QStringLiteral("Doresc sa incep un log nou"),
           &TForm1::Newlog1Click);
    action(Ajutor1, QStringLiteral("Dorescsaincarcunaltlog1"), QStringLiteral("Doresc sa incarc un alt log"),
           &TForm1::IncarcaLOG1Click);
    action(Ajutor1, QStringLiteral("DorescsasalvezfisierulEDI1"), QStringLiteral("Doresc sa salvez fisierul EDI"),
           &TForm1::ExportEDI1Click);
    action(Ajutor1, QStringLiteral("DorescsasalvezfisierulADIF1"), QStringLiteral("Doresc sa salvez fisierul ADIF"),
           &TForm1::ExportADIF1Click);

    Info1 = menuBar()->addAction(QStringLiteral("Info"));
    Info1->setObjectName(QStringLiteral("Info1"));
    connect(Info1, &QAction::triggered, this, [this] { guarded([this] { Info1Click(); }); });
}

bool TForm1::guarded(const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const OperationError& e) {
        m_platform.showError(this, e.message());
        return false;
    }
}

// --- start-up and shutdown -----------------------------------------------------------------------

void TForm1::FormCreate()
{
    // A program folder inside the temporary folder means the archive was run without unpacking it.
    const QString temp = qEnvironmentVariable("TEMP");
    if (!temp.isEmpty() && ProgramFolder.contains(temp, Qt::CaseInsensitive)) {
        const QStringList lines = {QStringLiteral("Atentie!"), QStringLiteral("Nu ati instalat corect programul! "),
                                   QString(), QStringLiteral("Instructiuni:"),
                                   QStringLiteral("1. Dezarhivati arhiva intr-un director."),
                                   QStringLiteral("2. Executati programul de acolo.")};
        m_platform.messageBox(this, QString(), lines.join(QStringLiteral("\r\n")), Platform::Icon::None, Platform::Ok);
        m_startupAborted = true;
        return;
    }
    if (!takeProgramFolder()) {
        m_startupAborted = true;
        return;
    }
    // Both lists are read on other threads while the window starts; nothing in the start needs their
    // lines, and a key that needs one before its read is done waits for that read only.
    m_callList.startLoading();
    m_qthList.startLoading();

    setGlyph(SendSpot, false);
    setGlyph(DXC, false);
    m_nodes = LoadClusterNodes(ProgramFolder + kClusterNodesFile);
    for (int i = 1; i <= kClusterNodeCount; ++i)
        Nod[i - 1]->setText(m_nodes[i - 1].label);
    m_settings = std::make_unique<IniStore>(ProgramFolder + QStringLiteral("setup.ini"));

    guarded([this] {
        QDir::setCurrent(ProgramFolder);
        m_journal.FindBackup();
        m_journal.programStarted();
    });

    applyStoredLanguage();

    const bool haveSettings = m_settings->exists();
    if (!haveSettings
        || !QFileInfo::exists(m_settings->readString(kSetari, QStringLiteral("Nume Log"), QStringLiteral("Default Log"))))
        guarded([this] { Newlog1Click(); });
    if (m_startupAborted)
        return;

    LogFilePath = m_settings->readString(kSetari, QStringLiteral("Nume Log"), QString());
    ApplyMoonLayout();
    if (!guarded([this] { LoadLog(); })) {
        // A damaged log must not be written over by the next contact: start a new one instead.
        const QString damaged = LogFilePath;
        LogFilePath.clear();
        guarded([this] { Newlog1Click(); });
        if (m_startupAborted)
            return;
        const QString created = m_settings->readString(kSetari, QStringLiteral("Nume Log"), QString());
        if (created != damaged)
            LogFilePath = created;
        ApplyMoonLayout();
        // Start-up goes on with the new log (or, when none was made, with no log at all).
        guarded([this] { LoadLog(); });
    }
    SpotAlreadySent = true;
    setGlyph(SendSpot, false);
    guarded([this] { RefreshMemos(); });
    Timer2->start();
    m_rig->setBandQuery(
        [this] { return m_settings->readString(kEdi, QStringLiteral("PBand"), QStringLiteral("144 MHz")); });
    m_rig->setModeFollower([this](const QString& mode) { rigModeChanged(mode); });
    connect(band, &QComboBox::currentIndexChanged, m_rig, &RigControl::refreshState);
    m_rig->start();
}

bool TForm1::takeProgramFolder()
{
    // Nothing is written before these checks pass; the stored language is only read.
    const Language language = LanguageFromSetting(IniStore(ProgramFolder + QStringLiteral("setup.ini"))
                                                      .readString(kInterfata, QStringLiteral("Limba"), QStringLiteral("Engleza")));
    const QString shown = QDir::toNativeSeparators(ProgramFolder);
    if (const QString cause = ProgramFolderWriteProblem(ProgramFolder); !cause.isEmpty()) {
        m_platform.messageBox(this, windowTitle(), SafetyMessage(language, SafetyText::FolderNotWritable).arg(shown, cause),
                              Platform::Icon::Error, Platform::Ok);
        return false;
    }
    auto lock = std::make_unique<ProgramFolderLock>(ProgramFolder);
    switch (lock->tryLock()) {
    case ProgramFolderLock::Result::Locked:
        break;
    case ProgramFolderLock::Result::HeldByOther:
        m_platform.messageBox(this, windowTitle(), SafetyMessage(language, SafetyText::AlreadyRunning).arg(shown),
                              Platform::Icon::Error, Platform::Ok);
        return false;
    case ProgramFolderLock::Result::Failed:
        m_platform.messageBox(this, windowTitle(),
                              SafetyMessage(language, SafetyText::FolderNotWritable).arg(shown, lock->errorText()),
                              Platform::Icon::Error, Platform::Ok);
        return false;
    }
    m_folderLock = std::move(lock);
    // Only now, with the folder ours: a copy still running could be in the middle of such a rewrite.
    RemoveTemporaryLeftovers(ProgramFolder);
    return true;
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
    if (Client->isConnected())
        DeconectareDXCClick();
    // An attempt still under way is abandoned too.
    Client->disconnectFromNode();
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
    event->accept();
}

void TForm1::requestQuit()
{
    m_startupAborted = true;
    m_folderLock.reset(); // the program ends: the folder is free again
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
        for (QLineEdit* e : highlightedFields())
            if (e->hasFocus())
                e->clear();
        return true;
    }
    if (alt && key == Qt::Key_Delete) {
        guarded([this] { DeleterowALTDEL1Click(); });
        return true;
    }
    if (alt && key == Qt::Key_E) {
        guarded([this] { Editrow1Click(); });
        return true;
    }
    if (alt && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        if (Log->hasFocus())
            return false;
        Log->setFocus();
        m_log.selectLastRow();
        Log->setTopRow(qMax(0, m_log.rowCount() - Log->fullyVisibleRows()));
        return true; // also keeps the mode list from dropping down
    }
    if (alt && key == Qt::Key_M) {
        modes->setCurrentIndex(modes->currentIndex() == 1 ? 0 : 1);
        return true;
    }
    if (alt && key == Qt::Key_Y) {
        clear->click();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // One LOG QSO attempt per press: held keys repeat nothing.
        if (!event->isAutoRepeat() && isVisible() && logqso->isEnabled() && !m_inLogQso)
            guarded([this] { logqsoClick(); });
        return true;
    }
    return false;
}

// --- entry fields ---------------------------------------------------------------------------------

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        fieldEntered(watched);
        selectOnEntry(watched, static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == band) {
        if (key->key() == Qt::Key_F4)
            return true;
        moveFocus(band, false);
        return true;
    }
    if (watched == modes) {
        if (key->key() == Qt::Key_F4)
            return true;
        if (key->key() == Qt::Key_Space) {
            moveFocus(modes, key->modifiers() & Qt::ShiftModifier);
            return true;
        }
        return false;
    }
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return false;
    bool pass = true;
    guarded([&] { pass = (field == LOC || field == QTH) ? LOCKeyPress(field, key) : callKeyPress(field, key); });
    return !pass || exceedsTypedLimit(field, key);
}

void TForm1::moveFocus(QWidget* from, bool backwards)
{
    const QList<QWidget*> order = {ZiuaUTC, lunautc, anulutc, orautc, minutulutc, modes,
                                   call,    rstrcvd, nrrcvd,  LOC,    QTH};
    int i = order.indexOf(from);
    if (i < 0)
        i = backwards ? 0 : order.size() - 1;
    for (int step = 1; step <= order.size(); ++step) {
        const int j = (i + (backwards ? -step : step) + order.size() * 2) % order.size();
        QWidget* w = order[j];
        if (w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

namespace {
bool isCharacterKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace)
        return true;
    const QString text = event->text();
    return !text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() != 127
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
bool isEnterKey(QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
} // namespace

bool TForm1::callKeyPress(QLineEdit* field, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        moveFocus(field, event->modifiers() & Qt::ShiftModifier);
        return false;
    }
    if (!isCharacterKey(event) || isEnterKey(event))
        return true;
    const QChar ch = event->key() == Qt::Key_Backspace ? QChar(8) : event->text()[0];
    const bool backspace = ch == QChar(8);
    if (field == ZiuaUTC || field == lunautc || field == anulutc || field == orautc || field == minutulutc
        || field == nrrcvd || field == nrsend)
        return backspace || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
    if (field == call) {
        if (LOC->text().isEmpty())
            LocatorFirst = false;
        if (backspace && Stergetot1->isChecked()) {
            call->clear();
            if (!LocatorFirst)
                LOC->clear();
            setDupeState(false);
        }
        return backspace || ch == QLatin1Char('/') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
               || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'));
    }
    return true;
}

bool TForm1::LOCKeyPress(QLineEdit* field, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        moveFocus(field, event->modifiers() & Qt::ShiftModifier);
        return false;
    }
    if (field == QTH && !event->text().isEmpty() && kRefusedInEdiValues.contains(event->text()))
        return false;
    if (field != LOC || !LOC->hasFocus() || !isCharacterKey(event) || isEnterKey(event))
        return true;
    const bool backspace = event->key() == Qt::Key_Backspace;
    if (backspace && Stergetot1->isChecked()) {
        LOC->clear();
        LocatorFirst = false;
    } else if (LOC->text().isEmpty()) {
        LocatorFirst = false;
    }
    if (backspace)
        return true;
    const QChar ch = event->text()[0];
    const int p = LOC->hasSelectedText() ? LOC->selectionStart() : LOC->cursorPosition();
    const QChar up = ch.toUpper();
    if (p <= 1)
        return up >= QLatin1Char('A') && up <= QLatin1Char('R') && ch.unicode() < 128;
    if (p <= 3)
        return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (p <= 5)
        return up >= QLatin1Char('A') && up <= QLatin1Char('X') && ch.unicode() < 128;
    return true;
}

void TForm1::focusField(QWidget* target)
{
    // A field that already has the focus gains nothing, so its text is selected here.
    if (target->hasFocus()) {
        if (auto* field = qobject_cast<QLineEdit*>(target))
            field->selectAll();
        return;
    }
    target->setFocus();
}

void TForm1::selectOnEntry(QObject* watched, Qt::FocusReason reason)
{
    // An entry field that gains the focus has its whole text selected, so what is typed next replaces
    // it: when the program moves the focus, on Space and Tab. A mouse click places the caret instead;
    // a window or menu coming back leaves the selection as it was.
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason
        || reason == Qt::PopupFocusReason)
        return;
    field->selectAll();
}

void TForm1::fieldEntered(QObject* field)
{
    Skip skip = Skip::None;
    if (field == ZiuaUTC)
        skip = Skip::Day;
    else if (field == lunautc)
        skip = Skip::Month;
    else if (field == anulutc || field == call)
        skip = Skip::Year;
    else if (field == orautc)
        skip = Skip::Hour;
    else if (field == minutulutc)
        skip = Skip::Minute;
    else if (field == nrrcvd)
        skip = Skip::NrRcvd;
    else if (field == nrsend)
        skip = Skip::NrSend;
    else if (field != modes && field != band && field != LOC && field != QTH)
        return;
    guarded([this, skip] { NormalizeEntryFields(skip); });
}

void TForm1::NormalizeEntryFields(Skip skip)
{
    const QString one = QStringLiteral("01");
    if (skip != Skip::Day && ZiuaUTC->text().isEmpty())
        ZiuaUTC->setText(one);
    if (skip != Skip::Month && lunautc->text().isEmpty())
        lunautc->setText(one);
    if (skip != Skip::Year && anulutc->text().isEmpty())
        anulutc->setText(QString::number(m_platform.nowLocal().date().year()).rightJustified(4, QLatin1Char('0')));
    if (skip != Skip::Hour && orautc->text().isEmpty())
        orautc->setText(one);
    if (skip != Skip::Minute && minutulutc->text().isEmpty())
        minutulutc->setText(one);
    const std::pair<QLineEdit*, Skip> twoDigits[] = {
        {ZiuaUTC, Skip::Day}, {lunautc, Skip::Month}, {orautc, Skip::Hour}, {minutulutc, Skip::Minute}};
    for (const auto& [field, own] : twoDigits)
        if (skip != own && !field->text().isEmpty())
            field->setText(pad(field->text(), 2));
    if (skip != Skip::NrRcvd && !nrrcvd->text().isEmpty())
        nrrcvd->setText(pad(nrrcvd->text(), 3));
    if (skip != Skip::NrSend && !nrsend->text().isEmpty())
        nrsend->setText(pad(nrsend->text(), 3));
}

void TForm1::ZiuaUTCChange()
{
    if (!ZiuaUTC->text().isEmpty() && StrToInt(ZiuaUTC->text()) > 31) {
        ZiuaUTC->setText(QStringLiteral("01"));
        lunautc->setFocus();
    }
}

void TForm1::LunaUTCChange()
{
    if (!lunautc->text().isEmpty() && StrToInt(lunautc->text()) > 12) {
        lunautc->setText(QStringLiteral("01"));
        anulutc->setFocus();
    }
}

void TForm1::orautcChange()
{
    if (!orautc->text().isEmpty() && StrToInt(orautc->text()) > 23) {
        orautc->setText(QStringLiteral("00"));
        minutulutc->setFocus();
        orautc->setFocus();
    }
}

void TForm1::minutulutcChange()
{
    if (!minutulutc->text().isEmpty() && StrToInt(minutulutc->text()) > 59) {
        minutulutc->setText(QStringLiteral("00"));
        orautc->setFocus();
        minutulutc->setFocus();
    }
}

void TForm1::rstrcvdChange()
{
    // Readability 1-5, then strength 1-9, then (CW and DIGI only) tone 1-9; the whole text must match.
    static const QRegularExpression phone(QRegularExpression::anchoredPattern(QStringLiteral("[1-5][1-9]{0,1}")));
    static const QRegularExpression telegraphy(QRegularExpression::anchoredPattern(QStringLiteral("[1-5][1-9]{0,2}")));
    const QRegularExpression* re = nullptr;
    if (CurrentMode == QLatin1String("SSB") || CurrentMode == QLatin1String("FM"))
        re = &phone;
    else if (CurrentMode == QLatin1String("CW") || CurrentMode == QLatin1String("DIGI"))
        re = &telegraphy;
    const QString text = rstrcvd->text();
    if (!re || text.isEmpty())
        return;
    if (!re->match(text).hasMatch()) {
        rstrcvd->setText(text.left(text.size() - 1)); // runs the check again on the shorter text
        rstrcvd->setCursorPosition(rstrcvd->text().size());
    }
}

void TForm1::modesChange()
{
    switch (modes->currentIndex()) {
    case 0:
        CurrentMode = QStringLiteral("CW");
        rstsend->setText(QStringLiteral("599"));
        rstrcvd->setText(QStringLiteral("599"));
        break;
    case 1:
    case 2:
        CurrentMode = modes->currentIndex() == 1 ? QStringLiteral("SSB") : QStringLiteral("FM");
        rstsend->setText(QStringLiteral("59"));
        rstrcvd->setText(QStringLiteral("59"));
        break;
    case 3:
        CurrentMode = QStringLiteral("DIGI");
        rstsend->setText(QStringLiteral("599"));
        rstrcvd->setText(QStringLiteral("599"));
        break;
    default:
        break;
    }
    RefreshStationSummary();
    callChange();
}

void TForm1::rigModeChanged(const QString& mode)
{
    // A row under edit keeps its own mode; a disabled box is not the operator's to change either; a contact
    // typed from paper (offline) has the mode written on the paper, not the radio's.
    const int index = kModes.indexOf(mode);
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
    if (modes->currentIndex() >= 0 && modes->currentIndex() < kModes.size())
        CurrentMode = kModes[modes->currentIndex()];
    callChange();
}

void TForm1::Stergecaracter1Click()
{
    writeSettingAndSave(kSetari, QStringLiteral("BackSpace"), QStringLiteral("chr"));
    Stergecaracter1->setChecked(true);
}

void TForm1::Stergetot1Click()
{
    writeSettingAndSave(kSetari, QStringLiteral("BackSpace"), QStringLiteral("all"));
    Stergetot1->setChecked(true);
}

// --- locator, callsign, dupe ----------------------------------------------------------------------

void TForm1::LOCChange()
{
    m_callList.check(); // the locator lookup below reads it when it needs its lines
    if (call->text().isEmpty() && LOC->hasFocus())
        LocatorFirst = true;
    const QString own = m_settings->readString(kEdi, QStringLiteral("PWWLo"), kDefaultLocator);
    if (LOC->text().size() < 6) {
        Label1->setText(QString());
        Label2->setText(QString());
    } else {
        if (LOC->text() == own)
            return;
        Label1->setText(QStringLiteral("QRB = ") + QString::number(ContactQrb(own, LOC->text())));
        Label2->setText(QStringLiteral("QTF = ") + QString::number(ContactQtf(own, LOC->text())) + QChar(0x00B0));
    }
    if (LocatorFirst) {
        if (const auto found = m_callList.lookupLocator(LOC->text()))
            call->setText(*found);
    }
}

void TForm1::setDupeState(bool dupe)
{
    // Runs on every keystroke: only what changed is set again and repainted.
    const bool changed = dupe != m_dupeShown;
    m_dupeShown = dupe;
    const QString& title = dupe ? m_msg[MsgDupe] : m_msg[MsgCallsignCaption];
    if (GroupBox1->title() != title)
        GroupBox1->setTitle(title);
    const QColor titleColor = dupe ? QColor(255, 0, 0) : kNavy;
    if (GroupBox1->palette().color(QPalette::WindowText) != titleColor)
        setTextColor(GroupBox1, titleColor);
    // the call field keeps its own colours
    if (call->palette().color(QPalette::Text) != kBlue) {
        QPalette p = call->palette();
        p.setColor(QPalette::Text, kBlue);
        call->setPalette(p);
    }
    if (changed)
        Log->refreshSelectedRow();
}

void TForm1::callChange()
{
    // An emptied field needs no line of the list: it is only opened, so the start and the clearing after
    // LOG QSO never wait for a whole read.
    if (call->text().isEmpty() || EditMode)
        m_callList.check();
    else
        m_callList.load();
    setDupeState(false);
    if (call->text().isEmpty() || EditMode) {
        m_log.selectLastRow();
        return;
    }
    DupeQuery query;
    query.call = call->text();
    query.mode = modes->currentText();
    query.moonContest = m_settings->readBool(kSetari, QStringLiteral("MoonContest"), false);
    query.online = Onlinelog1->isChecked();
    query.year = anulutc->text();
    query.month = lunautc->text();
    query.day = ZiuaUTC->text();
    query.hour = orautc->text();
    query.minute = minutulutc->text();
    const int dupeRow = FindDupeRow(m_log, query, *m_settings, Stage);
    if (dupeRow > 0) {
        setDupeState(true);
        m_log.selectRow(dupeRow);
        Log->scrollToSelected();
        PlayAlertSound();
        return;
    }
    if (LocatorFirst) {
        m_log.selectLastRow();
        return;
    }
    // A field given its own text again would only be laid out and painted again.
    if (const auto locator = m_callList.lookupCallsign(call->text()); locator && *locator != LOC->text())
        LOC->setText(*locator);
    m_qthList.load();
    if (const auto qth = m_qthList.lookupCallsign(call->text()); qth && *qth != QTH->text())
        QTH->setText(*qth);
    m_log.selectLastRow();
}

// --- logging ---------------------------------------------------------------------------------------

void TForm1::logqsoClick()
{
    if (call->text().isEmpty() && nrrcvd->text().isEmpty() && LOC->text().isEmpty())
        return;
    m_inLogQso = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_inLogQso};

    auto refuse = [this](QWidget* focus) {
        PlayAlertSound();
        focusField(focus);
    };
    if (call->text().isEmpty())
        return refuse(call);
    if (nrrcvd->text().isEmpty())
        return refuse(nrrcvd);
    if (LOC->text().isEmpty())
        return refuse(LOC);
    if (nrsend->text().isEmpty())
        return refuse(nrsend);
    if (LOC->text().size() < 6) {
        PlayAlertSound();
        LocatorFirst = false;
        LOC->clear();
        focusField(LOC);
        m_platform.messageBox(this, windowTitle(), m_msg[MsgWrongLocator], Platform::Icon::Warning, Platform::Ok);
        return;
    }
    if (call->text().size() < 3) {
        PlayAlertSound();
        call->clear();
        LocatorFirst = true;
        focusField(call);
        m_platform.messageBox(this, windowTitle(), m_msg[MsgWrongCallsign], Platform::Icon::Warning, Platform::Ok);
        return;
    }
    if (rstrcvd->text().isEmpty())
        return refuse(rstrcvd);
    const bool moon = m_settings->readBool(kSetari, QStringLiteral("MoonContest"), false);
    if (moon && QTH->text().isEmpty())
        return refuse(QTH);
    if (m_settings->readString(kEdi, QStringLiteral("PCall"), QString()).isEmpty()) {
        Personaldata1Click();
        return;
    }

    // 1-3: the locator list, the mode, the distance
    m_callList.load();
    if (modes->currentIndex() >= 0 && modes->currentIndex() < kModes.size())
        CurrentMode = kModes[modes->currentIndex()];
    const QString own = m_settings->readString(kEdi, QStringLiteral("PWWLo"), kDefaultLocator);
    const int qrb = ContactQrb(own, LOC->text());

    // 5: the target row; the grid as it was is kept, to be put back when the contact cannot be saved
    const int oldRowCount = m_log.rowCount();
    const int oldSelected = m_log.selectedRow();
    int target = 0;
    if (EditMode)
        target = EditRow;
    else if (!m_log.cell(oldRowCount - 1, LogRows::ColNr).isEmpty())
        target = oldRowCount; // a new row at the end
    else
        target = oldRowCount - 1; // the one empty row of an empty log
    const QStringList oldCells = target < oldRowCount ? m_log.row(target) : QStringList();

    // 6-9: complete the entry and write the row
    NormalizeEntryFields(Skip::None);
    const int multiplier = Multiplier(*m_settings);
    QStringList cells = target < oldRowCount ? oldCells : QStringList();
    while (cells.size() < LogRows::ColumnCount)
        cells.append(QString());
    cells[LogRows::ColNr] = QString::number(target);
    cells[LogRows::ColDate] = anulutc->text().right(2) + lunautc->text() + ZiuaUTC->text();
    cells[LogRows::ColTime] = orautc->text() + minutulutc->text();
    cells[LogRows::ColCall] = call->text();
    cells[LogRows::ColMode] = modes->currentText();
    cells[LogRows::ColRstSent] = rstsend->text();
    cells[LogRows::ColNrSent] = pad(nrsend->text(), 3);
    cells[LogRows::ColRstRcvd] = rstrcvd->text();
    cells[LogRows::ColNrRcvd] = pad(nrrcvd->text(), 3);
    cells[LogRows::ColLocator] = LOC->text();
    cells[LogRows::ColQrb] = QString::number(qrb);
    cells[LogRows::ColPoints] = QString::number(LoggedPoints(qrb, multiplier));
    cells[LogRows::ColQth] = QTH->text();
    if (m_dupeShown) {
        cells[LogRows::ColPoints] = QStringLiteral("0");
        cells[LogRows::ColDupe] = QStringLiteral("D");
    }
    if (target == oldRowCount)
        m_log.setRowCount(oldRowCount + 1);
    m_log.setRow(target, cells);

    // 10-13 as one step: the totals go into a copy of the settings, then the journal's two EDI snapshots
    // and the log file (which carries the new settings) are written. Only when both are on disk does the
    // contact count as logged; otherwise the grid is put back and the entry keeps what was typed.
    QStringList problems; // failures that no longer cost the contact, told in one box at the end
    IniStore staged = m_settings->detachedCopy();
    try {
        CalculeazaSumar(m_log, staged);
    } catch (const OperationError& e) {
        problems.append(e.messageWithCause()); // a hand-edited cell; the contact is still saved
    }
    QString ediText;
    try {
        if (LogFilePath.isEmpty())
            throw OperationError(kNoLogOpen);
        ediText = BuildEdiText(m_log, staged);
        SaveLogStep(LogFilePath, staged.lines(), m_log, m_journal, ediText, EdiTextIsEmptyLog(m_log) ? 0 : 2);
    } catch (const OperationError& e) {
        if (target == oldRowCount)
            m_log.setRowCount(oldRowCount);
        else
            m_log.setRow(target, oldCells);
        m_log.selectRow(oldSelected);
        m_platform.showError(this, SafetyMessage(m_language, SafetyText::ContactNotSaved).arg(e.messageWithCause()));
        return;
    }

    // The contact is saved: the window, the settings and the lists follow.
    auto follow = [&problems](const std::function<void()>& step) {
        try {
            step();
        } catch (const OperationError& e) {
            problems.append(e.messageWithCause());
        }
    };
    if (target == oldRowCount)
        m_log.selectRow(target);
    SpotAlreadySent = EditMode; // an edited contact is not announced again
    if (EditMode) {
        Log1->setEnabled(true);
        Log1->menuAction()->setEnabled(true);
        if (Onlinelog1->isChecked()) {
            Timer1->start();
            GroupBox7->setEnabled(false);
            setTypedFieldsEnabled(false);
        }
    }
    follow([&] {
        if (staged.lines() != m_settings->lines())
            m_settings->replaceLines(staged.lines());
    });
    if (staged.lines() == m_settings->lines()) {
        // Built from these very contacts and settings: the tab shows it without building it again.
        m_ediText = BuiltText{m_logRevision, m_settings->revision(), true, ediText};
    }
    Memo1->setText(currentText(m_ediText, [this] { return BuildEdiText(m_log, *m_settings); }));
    refreshAdifMemo();

    // 15-16: next serial, known stations
    follow([this] { SetNrToSend(); });
    const QString station = call->text();
    follow([&] { m_callList.recordStation(station, LOC->text()); });
    follow([&] {
        m_qthList.load();
        m_qthList.recordStation(station, QTH->text());
    });

    // 17-23: ready for the next contact; the entry is emptied even when a list could not be written,
    // since the contact is in the log and Enter again would log it twice.
    EditMode = false;
    follow([this] { clearClick(); });
    if (Onlinelog1->isChecked())
        focusField(call);
    else
        focusField(minutulutc);
    Log->AdjustLogScrollBar();
    LocatorFirst = false;
    RefreshStationSummary();
    setGlyph(SendSpot, !SpotAlreadySent);
    if (!problems.isEmpty())
        m_platform.showError(this, problems.join(QStringLiteral("\r\n")));
}

void TForm1::clearClick()
{
    call->clear();
    nrrcvd->clear();
    LOC->clear();
    QTH->clear();
    setDupeState(false);
    LocatorFirst = false;
    if (EditMode) {
        EditMode = false;
        Log1->menuAction()->setEnabled(true);
        setDupeState(false);
        SetNrToSend();
    }
    if (m_settings->readString(kSetari, QStringLiteral("Log"), kOnlineLog) != kOnlineLog) {
        Offlinelog1->setChecked(true);
        Offlinelog1Click();
    } else {
        Onlinelog1->setChecked(true);
        Onlinelog1Click();
    }
    if (Onlinelog1->isChecked())
        focusField(call);
    else
        moveFocus(nullptr, false); // the first enabled field after the clear button
    m_rig->followRadioAgain();
}

// --- editing and deleting ------------------------------------------------------------------------------

void TForm1::LogDblClick()
{
    const int row = m_log.selectedRow();
    if (m_log.cell(row, LogRows::ColNr).isEmpty())
        return;
    EditRow = row;
    const QStringList cells = m_log.row(row);
    clearClick();
    Timer1->stop();
    Log1->menuAction()->setEnabled(false);
    GroupBox7->setEnabled(true);
    setTypedFieldsEnabled(true);
    EditMode = true;
    const QString date = cells[LogRows::ColDate];
    const QString time = cells[LogRows::ColTime];
    ZiuaUTC->setText(date.right(2));
    lunautc->setText(date.mid(2, 2));
    anulutc->setText(QStringLiteral("20") + date.left(2));
    orautc->setText(time.left(2));
    minutulutc->setText(time.right(2));
    const int modeIndex = kModes.indexOf(cells[LogRows::ColMode]);
    if (modeIndex >= 0)
        modes->setCurrentIndex(modeIndex);
    modesChange();
    CurrentMode = cells[LogRows::ColMode];
    call->setText(cells[LogRows::ColCall]);
    nrsend->setText(cells[LogRows::ColNrSent]);
    nrrcvd->setText(cells[LogRows::ColNrRcvd]);
    LOC->setText(cells[LogRows::ColLocator]);
    QTH->setText(cells[LogRows::ColQth]);
    m_log.selectRow(EditRow);
}

void TForm1::Editrow1Click()
{
    LogDblClick();
    RefreshStationSummary();
}

void TForm1::DeleterowALTDEL1Click()
{
    if (m_log.cell(1, LogRows::ColNr).isEmpty())
        return;
    const int row = m_log.selectedRow();
    // Cancel is the default, so an Enter typed in the rhythm of logging deletes nothing; the title names
    // the contact the question is about ("3: YO2ABC").
    const QString contact = m_log.cell(row, LogRows::ColNr) + QStringLiteral(": ") + m_log.cell(row, LogRows::ColCall);
    if (m_platform.messageBox(this, contact, m_msg[MsgConfirmDeleteRow], Platform::Icon::None,
                              Platform::Yes | Platform::Cancel, Platform::Cancel)
        != Platform::Yes)
        return;
    const QString station = m_log.cell(row, LogRows::ColCall);
    clearClick();
    DeleteGridRow(row, m_log);
    if (!m_log.cell(1, LogRows::ColDate).isEmpty()) {
        for (int r = 1; r < m_log.rowCount(); ++r)
            m_log.setCell(r, LogRows::ColNr, QString::number(r));
        for (int r = 1; r < m_log.rowCount(); ++r) {
            if (m_log.cell(r, LogRows::ColCall) == station) {
                m_log.setCell(r, LogRows::ColDupe, QString());
                m_log.setCell(r, LogRows::ColPoints, m_log.cell(r, LogRows::ColQrb));
                break;
            }
        }
        SetNrToSend();
    } else {
        nrsend->setText(QStringLiteral("001"));
    }
    CalculeazaPunctele(m_log, *m_settings);
    SpotAlreadySent = true;
    setGlyph(SendSpot, false);
    CalculeazaSumar(m_log, *m_settings);
    WriteLogFile();
    RefreshStationSummary();
}

// --- logging modes and the clock -------------------------------------------------------------------

void TForm1::SetFrameCaption()
{
    GroupBox5->setTitle(m_settings->readString(kEdi, QStringLiteral("TName"), QString())
                        + (Onlinelog1->isChecked() ? QStringLiteral(" - ONLINE Log") : QStringLiteral(" - OFFLINE Log")));
}

void TForm1::Timer1Timer()
{
    const ClockTick tick = ContestClockTick(m_platform.nowUtc(), *m_settings, m_msg[MsgOutOfContest]);
    const std::pair<QLineEdit*, QString> fields[] = {
        {orautc, tick.hour}, {minutulutc, tick.minute}, {ZiuaUTC, tick.day}, {lunautc, tick.month}, {anulutc, tick.year}};
    for (const auto& [field, text] : fields)
        if (field->text() != text)
            field->setText(text);
    Panel2->setText(tick.panelText);
    Stage = tick.window;
    SetFrameCaption();
}

void TForm1::setTypedFieldsEnabled(bool enabled)
{
    for (QLineEdit* e : {ZiuaUTC, lunautc, anulutc, orautc, minutulutc, nrsend})
        e->setEnabled(enabled);
}

QList<QLineEdit*> TForm1::highlightedFields() const
{
    return {ZiuaUTC, lunautc, anulutc, orautc, minutulutc, call, nrrcvd, LOC, nrsend};
}

void TForm1::Onlinelog1Click()
{
    // Stored first: a mode that could not be saved is not shown.
    writeSettingAndSave(kSetari, QStringLiteral("Log"), kOnlineLog);
    Onlinelog1->setChecked(true);
    Timer1->start();
    logqso->setEnabled(true);
    setTypedFieldsEnabled(false);
    SetFrameCaption();
    focusField(call);
}

void TForm1::Offlinelog1Click()
{
    writeSettingAndSave(kSetari, QStringLiteral("Log"), kOfflineLog);
    Offlinelog1->setChecked(true);
    Timer1->stop();
    Panel2->setText(QStringLiteral("Offline Log"));
    logqso->setEnabled(true);
    GroupBox7->setEnabled(true);
    Time->setEnabled(true);
    setTypedFieldsEnabled(true);
    SetFrameCaption();
    const OfflinePrefill prefill = OfflineLogPrefill(m_log, *m_settings);
    if (!prefill.fromLastRow)
        Stage.start = prefill.stage1Start;
    ZiuaUTC->setText(prefill.day);
    lunautc->setText(prefill.month);
    anulutc->setText(prefill.year);
    orautc->setText(prefill.hour);
    minutulutc->setText(prefill.minute);
    if (prefill.fromLastRow) {
        const int modeIndex = kModes.indexOf(prefill.mode);
        if (modeIndex >= 0) {
            modes->setCurrentIndex(modeIndex);
            CurrentMode = prefill.mode;
        }
    }
    focusField(orautc);
}

// --- settings, log files, journal -------------------------------------------------------------------------

void TForm1::writeSettingAndSave(const QString& section, const QString& key, const QString& value)
{
    // Both files or neither: a setting the log's copy did not take is put back in the settings too,
    // and the menus show again what is stored.
    const QStringList before = m_settings->lines();
    try {
        m_settings->writeString(section, key, value);
        try {
            SaveChanges();
        } catch (const OperationError&) {
            if (m_settings->lines() != before) {
                try {
                    m_settings->replaceLines(before);
                } catch (const OperationError&) {
                    // the first failure is the one to tell
                }
            }
            throw;
        }
    } catch (const OperationError& e) {
        showStoredChoices();
        throw OperationError(SafetyMessage(m_language, SafetyText::SettingNotSaved).arg(e.messageWithCause()));
    }
}

void TForm1::showStoredChoices()
{
    const bool online = m_settings->readString(kSetari, QStringLiteral("Log"), kOnlineLog) == kOnlineLog;
    (online ? Onlinelog1 : Offlinelog1)->setChecked(true);
    const bool all = m_settings->readString(kSetari, QStringLiteral("BackSpace"), QString()) == QLatin1String("all");
    (all ? Stergetot1 : Stergecaracter1)->setChecked(true);
    const QString server = m_settings->readString(kSetari, QStringLiteral("Server"), QStringLiteral("Nod1"));
    for (int i = 1; i <= 6; ++i)
        Nod[i - 1]->setChecked(server == QStringLiteral("Nod%1").arg(i));
    const bool shown = m_settings->readString(kSetari, QStringLiteral("DXC"), QStringLiteral("False")) == QLatin1String("True");
    AfiseazaButoane1->setChecked(shown);
    DXC->setVisible(shown);
    SendSpot->setVisible(shown);
}

void TForm1::SaveChanges()
{
    if (!LogFilePath.isEmpty())
        ::SaveChanges(LogFilePath, m_settings->lines());
}

void TForm1::WriteLogFile()
{
    if (LogFilePath.isEmpty())
        throw OperationError(kNoLogOpen);
    ::WriteLogFile(LogFilePath, m_settings->lines(), m_log);
}

void TForm1::SetNrToSend()
{
    nrsend->setText(NextSerialToSend(m_log));
    if (m_log.cell(1, LogRows::ColDate).isEmpty())
        RefreshStationSummary();
}

void TForm1::RefreshStationSummary()
{
    // The moon contest's QTH can make it longer than the panel: written smaller, never cut.
    SetFittedText(Panel1, StationSummary(*m_settings, rstsend->text(), nrsend->text()), kPanelPixels);
}

const QString& TForm1::currentText(BuiltText& built, const std::function<QString()>& build)
{
    const quint64 settingsRevision = m_settings->revision();
    if (!built.valid || built.logRevision != m_logRevision || built.settingsRevision != settingsRevision) {
        built.text = build();
        built.logRevision = m_logRevision;
        built.settingsRevision = settingsRevision;
        built.valid = true;
    }
    return built.text;
}

QString TForm1::buildEdi()
{
    // The same contacts and settings give the same text: only the journal snapshot is made again.
    const QString text = currentText(m_ediText, [this] { return BuildEdiText(m_log, *m_settings); });
    if (!EdiTextIsEmptyLog(m_log)) {
        m_journal.FindBackup();
        m_journal.ediSnapshot(LogFilePath, text);
    }
    return text;
}

void TForm1::refreshAdifMemo()
{
    // The ADIF tab is given what to build its text from: this moment's contacts and settings, shared
    // copies that cost nothing now. The text is made when the tab is shown or the text is asked for.
    const quint64 settingsRevision = m_settings->revision();
    if (m_adifText.valid && m_adifText.logRevision == m_logRevision && m_adifText.settingsRevision == settingsRevision)
        return;
    m_adifText = BuiltText{m_logRevision, settingsRevision, true, QString()};
    auto rows = std::make_shared<LogRows>();
    rows->copyFrom(m_log);
    auto settings = std::make_shared<const IniStore>(m_settings->detachedCopy());
    Memo2->setTextSource([rows, settings] { return BuildAdifText(*rows, *settings); });
}

void TForm1::RefreshMemos()
{
    Memo1->setText(buildEdi());
    refreshAdifMemo();
}

void TForm1::ApplyMoonLayout()
{
    const bool moon = m_settings->readBool(kSetari, QStringLiteral("MoonContest"), false);
    Log->applyColumnWidths(moon);
    Log->AdjustLogScrollBar();
    QRect g = GroupBox3->geometry();
    g.setHeight(moon ? 99 : 71);
    GroupBox3->setGeometry(g);
    QTH->setVisible(moon);
    QTH->setEnabled(moon);
    rstrcvd->setEnabled(moon);
}

void TForm1::selectBandFromSettings()
{
    band->setCurrentIndex(kBands.indexOf(m_settings->readString(kEdi, QStringLiteral("PBand"), QStringLiteral("144 MHz"))));
}

void TForm1::LoadLog()
{
    if (LogFilePath.isEmpty() || !QFileInfo::exists(LogFilePath)) {
        // No log to load: the grid stays, but the entry still runs on the settings as they stand, so a
        // contact never carries an invented date, time or report.
        startEntry();
        return;
    }
    loadLogContent(ReadLogFile(LogFilePath));
}

void TForm1::startEntry()
{
    Timer1Timer();
    selectBandFromSettings();
    modesChange();
    if (m_settings->readString(kSetari, QStringLiteral("Log"), kOnlineLog) != kOnlineLog)
        Offlinelog1Click();
    else
        Onlinelog1Click();
}

void TForm1::loadLogContent(const LogFileContent& content)
{
    // The settings take the log's encoding: a header outside the code page must survive the round trip.
    m_settings->replaceLines(content.header, content.encoding);
    FillGridFromLog(m_log, content);
    CalculeazaPunctele(m_log, *m_settings);
    SpotAlreadySent = true;
    setGlyph(SendSpot, false);
    // A number the loading cannot read is told with its file, line and field or key.
    auto located = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (const OperationError& e) {
            const QString where = LocateBadInteger(LogFilePath, content, m_log);
            throw OperationError(where.isEmpty() ? e.message() : where);
        }
    };
    guarded([&] { located([this] { SetNrToSend(); }); });
    Log->AdjustLogScrollBar();
    m_log.selectLastRow();
    guarded([&] { located([this] { CalculeazaSumar(m_log, *m_settings); }); });
    RefreshMemos();
    startEntry();
    Label1->setText(QString());
    Label2->setText(QString());
    RefreshStationSummary();
    if (m_settings->readString(kSetari, QStringLiteral("BackSpace"), QString()) == QLatin1String("all"))
        Stergetot1->setChecked(true);
    else
        Stergecaracter1->setChecked(true);
    // The node and the buttons are chosen through their own handlers, which store the choice again.
    const QString server = m_settings->readString(kSetari, QStringLiteral("Server"), QStringLiteral("Nod1"));
    for (int i = 1; i <= 6; ++i)
        Nod[i - 1]->setChecked(false);
    for (int i = 1; i <= 6; ++i)
        if (server == QStringLiteral("Nod%1").arg(i))
            guarded([this, i] { NodClick(i); });
    const bool shown = m_settings->readString(kSetari, QStringLiteral("DXC"), QStringLiteral("False")) == QLatin1String("True");
    AfiseazaButoane1->setChecked(!shown);
    AfiseazaButoane1->trigger(); // toggles the check to `shown` and runs AfiseazaButoane1Click
}

void TForm1::Newlog1Click()
{
    const QString previousName = m_settings->readString(kEdi, QStringLiteral("TName"), QString());
    // Giving up puts the open contest back whole: a save in the configuration step may have changed
    // its band, times or station data, which the open log would otherwise take over silently.
    const QStringList previousSettings = m_settings->lines();
    // A fresh dialog for every flow: an empty name and the captions of the language now in force.
    m_logDialog = std::make_unique<TLogDialog>(m_settings->path(), this);
    QString name;
    while (true) {
        m_logDialog->Execute();
        name = m_logDialog->LogName;
        if (name.isEmpty()) {
            if (m_settings->exists())
                return;
            requestQuit();
            return;
        }
        if (!TLogDialog::IsAcceptableLogName(name)) {
            m_platform.showError(this, QStringLiteral("\"%1\" is not a valid log name.").arg(name));
            continue;
        }
        if (QFileInfo::exists(ProgramFolder + name + QStringLiteral(".log"))) {
            m_platform.messageBox(this, windowTitle(), m_msg[MsgLogExists], Platform::Icon::Warning, Platform::Ok);
            continue;
        }
        break;
    }
    // A settings error in the configuration step must not leave the main window deaf to later dialogs.
    struct EndNewLog
    {
        bool& flag;
        ~EndNewLog() { flag = false; }
    } endNewLog{NewLogInProgress};
    while (true) {
        NewLogInProgress = true;
        m_settings->writeString(kEdi, QStringLiteral("TName"), QString());
        Personaldata1Click();
        if (!m_settings->readString(kEdi, QStringLiteral("TName"), QString()).isEmpty())
            break;
        if (m_platform.messageBox(this, windowTitle(), m_msg[MsgConfirmCancelNewLog], Platform::Icon::Warning,
                                  Platform::Ok | Platform::Cancel)
            != Platform::Ok)
            continue;
        NewLogInProgress = false;
        if (!previousName.isEmpty()) {
            m_settings->replaceLines(previousSettings);
            return;
        }
        QFile::remove(m_settings->path());
        requestQuit();
        return;
    }
    NewLogInProgress = false;
    LogFilePath = ProgramFolder + name + QStringLiteral(".log");
    m_settings->writeString(kSetari, QStringLiteral("Nume Log"), LogFilePath);
    m_journal.FindBackup();
    m_journal.logCreated(name);
    m_platform.messageBox(this, windowTitle(), m_msg[MsgLogCreated], Platform::Icon::Information, Platform::Ok);
    // An edit in progress (the Help menu stays open while editing) ends here: its row belongs to the old log.
    if (EditMode)
        clearClick();
    ClearLogRows(m_log);
    nrsend->setText(QStringLiteral("001"));
    CalculeazaSumar(m_log, *m_settings);
    RefreshMemos();
    TextFile::write(LogFilePath, LogFileLines(m_settings->lines(), {}));
    selectBandFromSettings();
    SetFrameCaption();
    RefreshStationSummary();
}

void TForm1::IncarcaLOG1Click()
{
    Platform::FileDialog dialog;
    dialog.title = QStringLiteral("Open your Log in .LOG Format");
    dialog.filter = QStringLiteral("LOG files (.log)|*.log|All files |*.*");
    dialog.defaultSuffix = QStringLiteral("log");
    dialog.directory = QDir::currentPath();
    const QString chosen = m_platform.getOpenFileName(this, dialog);
    QDir::setCurrent(ProgramFolder);
    if (chosen.isEmpty())
        return;
    // Read and check the whole file first: a file that is not a log changes nothing.
    const LogFileContent content = ReadLogFile(chosen);
    // An edit in progress ends without writing: its row number means nothing in the log being opened.
    if (EditMode)
        clearClick();
    // Replace setup.ini before anything else: if that fails, the open log and its grid stay, and the
    // next contact cannot be written over the chosen file with the old contest's rows.
    m_settings->replaceLines(content.header, content.encoding);
    LogFilePath = QFileInfo(chosen).absoluteFilePath();
    ClearLogRows(m_log);
    nrsend->setText(QStringLiteral("001"));
    loadLogContent(content);
    m_settings->writeString(kSetari, QStringLiteral("Nume Log"), LogFilePath);
    ApplyMoonLayout();
    m_journal.FindBackup();
    m_journal.logOpened(m_settings->readString(kSetari, QStringLiteral("Nume Log"), QString()));
    buildEdi();
    if (Client->isConnected())
        SendBandFilter();
    applyStoredLanguage();
}

// --- configuration, exports, info --------------------------------------------------------------------------

void TForm1::Personaldata1Click()
{
    {
        TForm2 dialog(*m_settings, m_platform, m_msg, this);
        dialog.exec();
    }
    if (Client->isConnected())
        SendBandFilter();
    if (NewLogInProgress)
        return;
    selectBandFromSettings();
    SetFrameCaption();
    RefreshStationSummary();
    ApplyMoonLayout();
    CalculeazaPunctele(m_log, *m_settings);
    SpotAlreadySent = true;
    setGlyph(SendSpot, false);
    SaveChanges();
    CalculeazaSumar(m_log, *m_settings);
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
    PrintGrid(m_settings->readString(kEdi, QStringLiteral("TName"), QStringLiteral("NoCall")));
}

void TForm1::Letter1Click()
{
    PrintA4 = false;
    PrintGrid(m_settings->readString(kEdi, QStringLiteral("TName"), QStringLiteral("NoCall")));
}

void TForm1::PrintGrid(const QString& title)
{
    // The printed columns keep the proportions the grid has on screen.
    QList<int> widths;
    for (int c = 0; c < LogRows::ColumnCount; ++c)
        widths.append(Log->isColumnHidden(c) ? -1 : Log->columnWidth(c));
    const Language language =
        LanguageFromSetting(m_settings->readString(kInterfata, QStringLiteral("Limba"), QStringLiteral("Engleza")));
    LogPrinter(m_platform, this).print(m_log, widths, title, PrintA4, language, ProgramFolder);
}

void TForm1::Verificalog1Click()
{
    const Language language =
        LanguageFromSetting(m_settings->readString(kInterfata, QStringLiteral("Limba"), QStringLiteral("Engleza")));
    // What the program would submit: the grid as loaded and rescored, the settings as they stand.
    ShowLogCheck(this, m_log, *m_settings, !LogFilePath.isEmpty(), language);
}

void TForm1::Info1Click()
{
    ShowInfoBox(m_platform, this);
}

void TForm1::NodClick(int node)
{
    writeSettingAndSave(kSetari, QStringLiteral("Server"), QStringLiteral("Nod%1").arg(node));
    Nod[node - 1]->setChecked(true);
    if (node - 1 < m_nodes.size()) {
        m_nodeHost = m_nodes[node - 1].host;
        m_nodePort = m_nodes[node - 1].port;
    }
}

void TForm1::AfiseazaButoane1Click()
{
    const bool shown = AfiseazaButoane1->isChecked();
    writeSettingAndSave(kSetari, QStringLiteral("DXC"), shown ? QStringLiteral("True") : QStringLiteral("False"));
    DXC->setVisible(shown);
    SendSpot->setVisible(shown);
}

// --- languages ---------------------------------------------------------------------------------------------

void TForm1::applyCaptions(const QList<QPair<QString, QString>>& captions)
{
    for (const auto& [name, text] : captions) {
        if (name == QLatin1String("TForm1")) {
            setWindowTitle(text);
        } else if (name.startsWith(QLatin1String("TabCtrl")) && name.size() == 8) {
            TabCtrl->setTabText(name.mid(7).toInt(), text);
        } else if (auto* menu = findChild<QMenu*>(name)) {
            menu->setTitle(text);
        } else if (auto* action = findChild<QAction*>(name)) {
            // A "-" caption is a plain separator: a separator with a text would show it beside the line,
            // and would not fold into its neighbour where the items between are hidden.
            action->setText(action->isSeparator() && text == QLatin1String("-") ? QString() : text);
        } else if (auto* group = findChild<QGroupBox*>(name)) {
            group->setTitle(text);
        } else if (auto* label = findChild<QLabel*>(name)) {
            label->setText(text);
        } else if (auto* button = findChild<QPushButton*>(name)) {
            button->setText(text);
        }
    }
}

void TForm1::applyLanguage(Language language)
{
    if (language == Language::None)
        return;
    m_language = language;
    applyCaptions(MainWindowCaptions(language));
    InstallToolkitTranslations(language);
    const QStringList logHeaders = LogHeaderTexts(language);
    for (int c = 0; c < logHeaders.size() && c < LogRows::ColumnCount; ++c)
        m_log.setCell(0, c, logHeaders[c]);
    Spot->setColumnWidths(kSpotColumnWidths);
    Spot->setHeaderTexts(SpotHeaderTexts(language));
    m_msg.fill(language);
    m_rig->setLanguage(language);
    Radio1->setText(m_rig->texts().menuItem);
    // the callsign frame shows the dupe text only while a dupe is signalled
    setDupeState(m_dupeShown);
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
    applyLanguage(LanguageFromSetting(m_settings->readString(kInterfata, QStringLiteral("Limba"), QStringLiteral("Engleza"))));
}

void TForm1::Romana1Click()
{
    writeSettingAndSave(kInterfata, QStringLiteral("Limba"), QStringLiteral("Romana"));
    ApplyLanguageRomanian();
}

void TForm1::Engleza1Click()
{
    writeSettingAndSave(kInterfata, QStringLiteral("Limba"), QStringLiteral("Engleza"));
    ApplyLanguageEnglish();
}

void TForm1::Ceha1Click()
{
    writeSettingAndSave(kInterfata, QStringLiteral("Limba"), QStringLiteral("Ceha"));
    ApplyLanguageCzech();
}

// --- highlighting, sound, connection ----------------------------------------------------------------------

void TForm1::Timer2Timer()
{
    for (QLineEdit* e : highlightedFields()) {
        const QColor color = e->hasFocus() ? kFocusBackground : (e->text().isEmpty() ? kEmptyBackground : kEditBackground);
        if (e->palette().color(QPalette::Base) != color) {
            QPalette p = e->palette();
            p.setColor(QPalette::Base, color);
            e->setPalette(p);
        }
    }
    auto bold = [](QGroupBox* g, bool on) {
        if (g->font().bold() != on) {
            QFont f = g->font();
            f.setBold(on);
            g->setFont(f);
        }
    };
    bold(GroupBox7, ZiuaUTC->hasFocus() || lunautc->hasFocus() || anulutc->hasFocus());
    bold(Time, orautc->hasFocus() || minutulutc->hasFocus());
    bold(GroupBox4, modes->hasFocus());
    bold(GroupBox1, call->hasFocus());
    bold(GroupBox3, nrrcvd->hasFocus() || LOC->hasFocus() || QTH->hasFocus());
    bold(GroupBox2, nrsend->hasFocus());
}

QString TForm1::alertSoundPath() const
{
    return kAlertSoundPath;
}

void TForm1::PlayAlertSound()
{
    m_platform.playSound(alertSoundPath());
}

bool TForm1::IsInternetConnected()
{
    return m_platform.isInternetConnected();
}

// --- DX cluster ----------------------------------------------------------------------------------------------

void TForm1::setClusterState(bool connected)
{
    ConectareDXC->setEnabled(!connected);
    DeconectareDXC->setEnabled(connected);
    for (QAction* node : Nod)
        node->setEnabled(!connected);
    TrimiteSpot->setEnabled(connected);
    SendSpot->setEnabled(connected);
    setGlyph(DXC, connected);
    if (connected)
        Timer3->start();
    else
        Timer3->stop();
}

bool TForm1::clusterShownConnected() const
{
    return DeconectareDXC->isEnabled();
}

void TForm1::ConectareDXCClick()
{
    if (Client->state() != ClusterClient::State::Disconnected)
        return;
    // A node on this machine needs no internet.
    if (!IsLoopbackHost(m_nodeHost) && !IsInternetConnected()) {
        m_platform.messageBox(this, windowTitle(), m_msg[MsgNoInternet], Platform::Icon::Warning, Platform::Ok);
        return;
    }
    ClearSpot();
    Client->connectToNode(m_nodeHost, m_nodePort);
}

void TForm1::ClientConnectFailed(const QString& text)
{
    m_platform.messageBox(this, windowTitle(), text, Platform::Icon::Error, Platform::Ok);
}

void TForm1::ClientConnected()
{
    if (!Client->isConnected())
        return;
    setClusterState(true);
    if (!Client->writeLine(m_settings->readString(kEdi, QStringLiteral("PCall"), QStringLiteral("QX0ABC"))))
        return;
    SendBandFilter();
}

void TForm1::SendBandFilter()
{
    for (const QString& line : BandFilterLines(m_settings->readString(kEdi, QStringLiteral("PBand"), QStringLiteral("144 MHz"))))
        if (!Client->writeLine(line))
            return;
}

void TForm1::Timer3Timer()
{
    Client->writeLine(QStringLiteral(" "));
}

void TForm1::DeconectareDXCClick()
{
    Client->disconnectFromNode();
    // A connection already gone reports no disconnect of its own.
    if (clusterShownConnected())
        ClientDisconnected();
}

void TForm1::ClientDisconnected()
{
    if (!Client->isConnected())
        setClusterState(false);
}

void TForm1::ClientConnectionLost()
{
    if (!clusterShownConnected())
        return;
    Client->disconnectFromNode();
    setClusterState(false);
    m_platform.messageBox(this, windowTitle(), m_msg[MsgClusterDisconnected], Platform::Icon::Warning, Platform::Ok);
}

void TForm1::DXCClick()
{
    if (ConectareDXC->isEnabled())
        ConectareDXCClick();
    else
        DeconectareDXCClick();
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
    if (m_log.rowCount() == 2 && m_log.cell(1, 0).isEmpty())
        return;
    if (!Client->isConnected()) {
        m_platform.messageBox(this, windowTitle(), m_msg[MsgSpotNotConnected], Platform::Icon::Warning, Platform::Ok);
        return;
    }
    const int last = m_log.rowCount() - 1;
    TForm3 dialog(*m_settings, m_platform, m_msg, *Client, [this] { return SpotAlreadySent; },
                  m_log.cell(last, LogRows::ColCall), m_log.cell(last, LogRows::ColLocator), this);
    if (const qint64 khz = m_rig->frequencyKhz(); khz >= 0)
        dialog.setFrequencyText(QString::number(khz));
    dialog.exec();
    if (dialog.sent()) {
        SpotAlreadySent = true;
        setGlyph(SendSpot, false);
    }
}

void TForm1::SendSpotClick()
{
    if (SpotAlreadySent)
        return;
    TrimiteSpot->trigger(); // does nothing while the item is disabled
}
