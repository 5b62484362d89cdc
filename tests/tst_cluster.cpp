// The main window with the DX cluster: a node played by a QTcpServer on 127.0.0.1 takes the login
// and the filter lines, sends spots and closes the connection; the window shows each state.
#include "FakeClusterNode.h"
#include "MainWindowFixture.h"
#include "ModalAnswer.h"

#include "app/ui/TForm1.h"
#include "cluster/ClusterClient.h"
#include "cluster/SpotRows.h"
#include "cluster/ui/SpotGrid.h"
#include "cluster/ui/SpotModel.h"
#include "i18n/Languages.h"
#include "storage/IniStore.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The tests compare box texts whole, so these strings must match the window's English wording to
// the last character.
const QString kDisconnectedEn = u"Warning: You have been disconnected from the DXCluster!"_s;
// The blanks at both ends belong to the text; without them the comparison of the box list fails.
const QString kNoInternetEn = u" No internet connection! "_s;
// What the node receives after a connect with the usual contest settings: the call sign, then the
// two filter lines, with CR LF after each. The code 2m stands for the band 144 MHz; other bands
// give other codes.
const QByteArray kLogin = "QX0ABC\r\nclear/spots all\r\naccept/spots on 2m\r\n";

// Points the preset Nod1 at the node (or at `host`).
void writeNodes(MainWindowFixture& f, quint16 port, const QString& host = u"127.0.0.1"_s)
{
    // Sets the section Nod1 alone. Callers do this before they start the window that is to
    // connect, so that it finds the node's port.
    IniStore nodes(f.path(u"nodes.ini"_s));
    nodes.writeString(u"Nod1"_s, u"Label"_s, u"TESTNODE"_s);
    nodes.writeString(u"Nod1"_s, u"Host"_s, host);
    nodes.writeInteger(u"Nod1"_s, u"Port"_s, port);
}

// An empty contest log, the preset Nod1 pointing at the node, and the main window started on them.
TForm1& startOnNode(MainWindowFixture& f, const FakeClusterNode& node)
{
    // The log and the nodes file have to be in place before start(), because the window takes its
    // settings and presets from them.
    f.writeLog({});
    writeNodes(f, node.port());
    return f.start();
}

// A log whose [Setari] section holds the given lines besides the usual ones.
void writeLogWithSetari(MainWindowFixture& f, const QStringList& setari)
{
    // The usual settings serve as the base, so a test names just the lines it adds.
    QStringList settings = MainWindowFixture::contestSettings(f.path(u"test.log"_s));
    // Inserting at the header's index + 1 + i keeps the given order: with [Setari] at index 4, the
    // first line goes to 5 and the second to 6.
    for (int i = 0; i < setari.size(); ++i)
        settings.insert(settings.indexOf(u"[Setari]"_s) + 1 + i, setari[i]);
    // The same settings go into setup.ini and to the head of the log, since a log carries its own
    // copy of them; the two must agree.
    f.writeFile(u"setup.ini"_s, settings);
    f.writeFile(u"test.log"_s, settings + QStringList{u"StartLog"_s, u"EndLog"_s});
}

QStringList boxTexts(const FakePlatform& p)
{
    // Texts are gathered in the order of the boxes, so comparing the list with a one-element list
    // also checks that no second box came up.
    QStringList texts;
    for (const auto& b : p.boxes)
        texts << b.text;
    return texts;
}

// The connected and disconnected states of the window, as the operator sees them.
void verifyState(TForm1& w, bool connected)
{
    QCOMPARE(w.ui().ConectareDXC->isEnabled(), !connected);
    QCOMPARE(w.ui().DeconectareDXC->isEnabled(), connected);
    for (QAction* node : w.ui().Nod)
        QCOMPARE(node->isEnabled(), !connected);
    QCOMPARE(w.ui().TrimiteSpot->isEnabled(), connected);
    QCOMPARE(w.ui().SendSpot->isEnabled(), connected);
    QCOMPARE(w.ui().DXC->property("glyph").toString(), connected ? u"bmpOn"_s : u"bmpOff"_s);
    QCOMPARE(w.ui().Timer3->isActive(), connected);
    QCOMPARE(w.ui().Client->isConnected(), connected);
}

QString spotLine(int n)
{
    // The number is padded to the 30 characters of the comment field. The text before it is 39
    // characters long, so the comment takes positions 40 to 69 and the time starts at 71.
    return u"DX de OK1A:     144300.0  OK2B         "_s + QString::number(n).leftJustified(30, u' ') + u" 1200Z"_s;
}

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data supplies the rows for
// the slot named without it. The tests build their own fixture or grid, so no window state passes
// from one to the next.
class TestCluster : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and each data row, so a working folder
    // changed by one test does not reach the next.
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void presetsFromNodesFile();
    void loginAndFilter_data();
    void loginAndFilter();
    void keepAlive();
    void spotsReachTheGrid();
    void nodeClosesConnection_data();
    void nodeClosesConnection();
    void userDisconnectShowsNothing();
    void dxcButtonConnectsAndDisconnects();
    void filterAfterConfigurationDialog();
    void filterAfterOpeningLog();
    void noInternet();
    void refusedConnectKeepsDisconnected();
    void noNodeChosen();
    void closingTheWindowDisconnects();
    void spotGridFollowsLanguage();
    void spotGridScrollsByWholeRows_data();
    void spotGridScrollsByWholeRows();
};

void TestCluster::presetsFromNodesFile()
{
    MainWindowFixture f;
    f.writeLog({});
    QFile::remove(f.path(u"nodes.ini"_s));
    TForm1& w = f.start();
    // Written with the defaults beside the program; the menu keeps its order and shows the labels.
    QVERIFY(QFile::exists(f.path(u"nodes.ini"_s)));
    const QList<QAction*> items = w.ui().Selectare1->actions();
    QStringList names;
    for (QAction* a : items)
        names << a->objectName();
    QCOMPARE(names, QStringList({u"Nod5"_s, u"Nod3"_s, u"Nod2"_s, u"Nod4"_s, u"Nod1"_s, u"Nod6"_s}));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(w.ui().Nod[i]->text(), w.clusterNodes()[i].label);
    // The log's settings copy does not carry the presets.
    QVERIFY(!f.readLines(u"test.log"_s).join(u'\n').contains(u"Host="_s));
}

void TestCluster::loginAndFilter_data()
{
    QTest::addColumn<QStringList>("settings"); // replacement for the PCall and PBand lines
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("144 MHz") << QStringList{u"PCall=QX0ABC"_s, u"PBand=144 MHz"_s} << kLogin;
    // Without a band line the window falls back to 144 MHz, and without a call line to QX0ABC.
    // Both rows therefore expect the same bytes as the complete settings.
    QTest::newRow("band absent") << QStringList{u"PCall=QX0ABC"_s, QString()} << kLogin;
    QTest::newRow("call absent") << QStringList{QString(), u"PBand=144 MHz"_s} << kLogin;
    // Band names are written with a decimal comma; this one must turn into the code 9cm.
    QTest::newRow("3,4 GHz") << QStringList{u"PCall=YO2LDU"_s, u"PBand=3,4 GHz"_s}
                             << QByteArray("YO2LDU\r\nclear/spots all\r\naccept/spots on 9cm\r\n");
    // A band without a code does not stop the login. The filter line still goes out and ends in
    // the blank after "on".
    QTest::newRow("unknown band") << QStringList{u"PCall=QX0ABC"_s, u"PBand=13 GHz"_s}
                                  << QByteArray("QX0ABC\r\nclear/spots all\r\naccept/spots on \r\n");
}

void TestCluster::loginAndFilter()
{
    QFETCH(QStringList, settings);
    QFETCH(QByteArray, expected);
    FakeClusterNode node;
    MainWindowFixture f;
    f.writeLog({});
    f.replaceSetting(u"PCall=QX0ABC"_s, settings[0]);
    f.replaceSetting(u"PBand=144 MHz"_s, settings[1]);
    writeNodes(f, node.port());
    TForm1& w = f.start();
    w.AppendSpotRow(spotLine(1));
    verifyState(w, false);

    w.ui().ConectareDXC->trigger();
    QVERIFY(node.waitForConnections(1));
    QVERIFY(node.waitForReceived(expected));
    QTest::qWait(50);
    QCOMPARE(node.received(), expected);
    verifyState(w, true);
    QCOMPARE(w.ui().Spot->rows().rowCount(), 2); // emptied by the connect
    QVERIFY(w.ui().Spot->rows().isEmpty());
    QVERIFY(f.platform.boxes.isEmpty());
}

void TestCluster::keepAlive()
{
    FakeClusterNode node;
    MainWindowFixture f;
    TForm1& w = startOnNode(f, node);
    QCOMPARE(w.ui().Timer3->interval(), 180000);
    w.ui().ConectareDXC->trigger();
    QVERIFY(node.waitForReceived(kLogin));
    node.clearReceived();
    w.ui().Timer3->setInterval(20);
    w.ui().Timer3->start();
    QVERIFY(node.waitForReceived(" \r\n \r\n"));
    QVERIFY(node.received().startsWith(" \r\n"));
}

void TestCluster::spotsReachTheGrid()
{
    FakeClusterNode node;
    MainWindowFixture f;
    TForm1& w = startOnNode(f, node);
    w.ui().ConectareDXC->trigger();
    QVERIFY(node.waitForReceived(kLogin));
    const QString comment = u"KN24EK<TR>JN79US   CQ CONTEST "_s; // 30 characters
    QCOMPARE(comment.size(), 30);
    node.send("Hello QX0ABC, this is the node\r\nQX0ABC de NODE 6-Jun-2026 1400Z >\r\n"
              "DX de YO2LDU:   144300.0  OK1KHL       " +
              comment.toUtf8() +
              " 1432Z\r\n"
              "dx de YO2LDU:   144300.0  OK1KHL\r\n"
              "DX deYO2LDU:   144300.0  OK1KHL\r\n"
              "DX de YO2LDU    144300.0  OK1KHL\r\n"
              "DX de OK1A:\r\n");
    QTRY_COMPARE(w.ui().Spot->rows().rowCount(), 4);
    const SpotRows& rows = w.ui().Spot->rows();
    QCOMPARE(rows.row(1),
             QStringList({u" 14.32"_s, u" 144300.0"_s, u" YO2LDU"_s, u" OK1KHL     "_s, u" "_s + comment}));
    QCOMPARE(rows.row(2), QStringList({u"."_s, u" 144300.0"_s, u" "_s, u" OK1KHL"_s, u" "_s}));
    QCOMPARE(rows.row(3), QStringList({u"."_s, u" "_s, u" OK1A"_s, u" "_s, u" "_s}));
    QCOMPARE(rows.selectedRow(), 3);
    // The view shows what the rows hold, newest selected.
    const QModelIndex last = w.ui().Spot->model()->index(2, 2);
    QCOMPARE(last.data().toString(), u" OK1A"_s);
    QCOMPARE(w.ui().Spot->currentIndex().row(), 2);

    // Garbage, NUL bytes and invalid UTF-8 are read without harm; what is not a spot is dropped.
    node.send(QByteArray("\x00\x01\xff\xfe\r\n", 6) + "DX de " + QByteArray("\xe8\xff\x00:", 4) +
              "     1296200.0  OK9\xc3\r\n");
    QTRY_COMPARE(w.ui().Spot->rows().rowCount(), 5);
    QCOMPARE(w.ui().Spot->rows().cell(4, SpotRows::ColFrequency), u" 1296200.0"_s);
    QVERIFY(w.ui().Client->isConnected());
}

void TestCluster::nodeClosesConnection_data()
{
    QTest::addColumn<bool>("reset");
    QTest::newRow("closed") << false;
    QTest::newRow("reset") << true;
}

void TestCluster::nodeClosesConnection()
{
    QFETCH(bool, reset);
    FakeClusterNode node;
    MainWindowFixture f;
    TForm1& w = startOnNode(f, node);
    w.ui().ConectareDXC->trigger();
    QVERIFY(node.waitForReceived(kLogin));
    node.send((spotLine(1) + u"\r\n"_s).toUtf8());
    QTRY_VERIFY(!w.ui().Spot->rows().isEmpty());
    if (reset)
        node.reset();
    else
        node.close();
    QTRY_VERIFY(!w.ui().Client->isConnected() && !w.ui().DeconectareDXC->isEnabled());
    QTest::qWait(100);
    QCOMPARE(boxTexts(f.platform), QStringList({kDisconnectedEn}));
    verifyState(w, false);
    QVERIFY(!w.ui().Spot->rows().isEmpty()); // the spots stay

    // A later connect works normally.
    w.ui().ConectareDXC->trigger();
    QVERIFY(node.waitForConnections(2));
    QVERIFY(node.waitForReceived(kLogin));
    verifyState(w, true);
    QCOMPARE(f.platform.boxes.size(), 1);
}

void TestCluster::userDisconnectShowsNothing()
{
    FakeClusterNode node;
    MainWindowFixture f;
    TForm1& w = startOnNode(f, node);
    w.ui().ConectareDXC->trigger();
    QVERIFY(node.waitForReceived(kLogin));
    node.send((spotLine(1) + u"\r\n"_s).toUtf8());
    QTRY_VERIFY(!w.ui().Spot->rows().isEmpty());
    w.ui().DeconectareDXC->trigger();
    verifyState(w, false);
    QTRY_VERIFY(!node.peerConnected());
    QTest::qWait(100);
    QVERIFY(f.platform.boxes.isEmpty());
    QVERIFY(!w.ui().Spot->rows().isEmpty());
    // The node can be changed again, and the choice is stored.
    w.ui().Nod[2]->trigger();
    QCOMPARE(IniStore(f.path(u"setup.ini"_s)).readString(u"Setari"_s, u"Server"_s, QString()), u"Nod3"_s);
}

void TestCluster::dxcButtonConnectsAndDisconnects()
{
    FakeClusterNode node;
    MainWindowFixture f;
    writeLogWithSetari(f, {u"DXC=True"_s});
    writeNodes(f, node.port());
    TForm1& w = f.start();
    QVERIFY(w.ui().DXC->isVisible());
    QVERIFY(w.ui().SendSpot->isVisible());
    QCOMPARE(w.ui().DXC->property("glyph").toString(), u"bmpOff"_s);
    QTest::mouseClick(w.ui().DXC, Qt::LeftButton);
    QVERIFY(node.waitForReceived(kLogin));
    QTRY_VERIFY(w.ui().Client->isConnected());
    verifyState(w, true);
    QTest::mouseClick(w.ui().DXC, Qt::LeftButton);
    verifyState(w, false);
    QVERIFY(f.platform.boxes.isEmpty());
}

void TestCluster::filterAfterConfigurationDialog()
{
    FakeClusterNode node;
    MainWindowFixture f;
    TForm1& w = startOnNode(f, node);
    w.ui().ConectareDXC->trigger();
    QVERIFY(node.waitForReceived(kLogin));
    node.clearReceived();
    // The dialog is cancelled: the filter lines go out all the same.
    f.platform.defaultAnswer = Platform::Cancel;
    onNextModal([](QWidget* dialog) { dialog->close(); });
    w.ui().Configure1->trigger();
    QVERIFY(node.waitForReceived("clear/spots all\r\naccept/spots on 2m\r\n"));
    QCOMPARE(node.received(), QByteArray("clear/spots all\r\naccept/spots on 2m\r\n"));

    // Not connected: nothing is sent and nothing fails.
    w.ui().DeconectareDXC->trigger();
    onNextModal([](QWidget* dialog) { dialog->close(); });
    w.ui().Configure1->trigger();
    QVERIFY(!w.ui().Client->isConnected());
}

void TestCluster::filterAfterOpeningLog()
{
    FakeClusterNode node;
    MainWindowFixture f;
    f.writeLog({});
    writeNodes(f, node.port());
    QStringList other = MainWindowFixture::contestSettings(f.path(u"other.log"_s));
    other.replaceInStrings(u"PBand=144 MHz"_s, u"PBand=432 MHz"_s);
    f.writeFile(u"other.log"_s, other + QStringList{u"StartLog"_s, u"EndLog"_s});
    TForm1& w = f.start();
    w.ui().ConectareDXC->trigger();
    QVERIFY(node.waitForReceived(kLogin));
    node.clearReceived();
    f.platform.openAnswers << f.path(u"other.log"_s);
    w.ui().IncarcaLOG1->trigger();
    QVERIFY(node.waitForReceived("clear/spots all\r\naccept/spots on 70cm\r\n"));
    QCOMPARE(node.received(), QByteArray("clear/spots all\r\naccept/spots on 70cm\r\n"));
    // Loading the log picks its node through the node item, which stays disabled while connected.
    verifyState(w, true);
}

void TestCluster::noInternet()
{
    FakeClusterNode node;
    MainWindowFixture f;
    f.writeLog({});
    writeNodes(f, 7300, u"dx.example.org"_s);
    f.platform.connected = false;
    TForm1& w = f.start();
    w.AppendSpotRow(spotLine(1));
    w.ui().ConectareDXC->trigger();
    QCOMPARE(boxTexts(f.platform), QStringList({kNoInternetEn}));
    QCOMPARE(w.ui().Client->state(), ClusterClient::State::Disconnected);
    QVERIFY(!w.ui().Spot->rows().isEmpty()); // no attempt: the spots stay
    verifyState(w, false);

    // A node on this machine needs no internet.
    writeNodes(f, node.port(), u"localhost"_s);
    MainWindowFixture g;
    g.writeLog({});
    writeNodes(g, node.port(), u"localhost"_s);
    g.platform.connected = false;
    TForm1& local = g.start();
    local.ui().ConectareDXC->trigger();
    QVERIFY(node.waitForReceived(kLogin));
    QTRY_VERIFY(local.ui().Client->isConnected());
    QVERIFY(g.platform.boxes.isEmpty());
}

void TestCluster::refusedConnectKeepsDisconnected()
{
    quint16 port = 0;
    {
        FakeClusterNode gone;
        port = gone.port();
    }
    MainWindowFixture f;
    f.writeLog({});
    writeNodes(f, port);
    TForm1& w = f.start();
    w.AppendSpotRow(spotLine(1));
    w.ui().ConectareDXC->trigger();
    QTRY_COMPARE(f.platform.boxes.size(), 1);
    const QString text = f.platform.boxes.first().text;
    QVERIFY2(text.startsWith(u"CONNECTION ERROR! "_s) && text.size() > 18, qPrintable(text));
    verifyState(w, false);
    QVERIFY(w.ui().Spot->rows().isEmpty()); // emptied by the attempt
}

void TestCluster::noNodeChosen()
{
    MainWindowFixture f;
    writeLogWithSetari(f, {u"Server=Nod9"_s});
    TForm1& w = f.start();
    for (QAction* node : w.ui().Nod)
        QVERIFY(!node->isChecked());
    w.AppendSpotRow(spotLine(1));
    w.ui().ConectareDXC->trigger();
    QTRY_COMPARE(f.platform.boxes.size(), 1);
    QVERIFY(f.platform.boxes.first().text.startsWith(u"CONNECTION ERROR! "_s));
    QVERIFY(w.ui().Spot->rows().isEmpty());
    verifyState(w, false);
}

void TestCluster::closingTheWindowDisconnects()
{
    FakeClusterNode node;
    MainWindowFixture f;
    TForm1& w = startOnNode(f, node);
    w.ui().ConectareDXC->trigger();
    QVERIFY(node.waitForReceived(kLogin));
    w.close();
    QVERIFY(!w.ui().Client->isConnected());
    QVERIFY(!w.ui().Timer3->isActive());
    QTRY_VERIFY(!node.peerConnected());
    QTest::qWait(50);
    QVERIFY(f.platform.boxes.isEmpty());
}

void TestCluster::spotGridFollowsLanguage()
{
    MainWindowFixture f;
    f.writeLog({});
    TForm1& w = f.start();
    const struct
    {
        QAction* item;
        Language language;
    } steps[] = {{w.ui().Romana1, Language::Romanian}, {w.ui().Ceha1, Language::Czech}, {w.ui().Engleza1, Language::English}};
    for (const auto& step : steps) {
        step.item->trigger();
        const QStringList expected = SpotHeaderTexts(step.language);
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(w.ui().Spot->model()->headerData(c, Qt::Horizontal).toString(), expected[c]);
            QCOMPARE(w.ui().Spot->columnWidth(c), kSpotColumnWidths[c]);
        }
    }
    QCOMPARE(w.ui().TabCtrl->tabText(1), u"DXCluster"_s);
}

void TestCluster::spotGridScrollsByWholeRows_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("spots");
    QTest::newRow("the window's grid, 40 spots") << 380 << 40;
    // Multiplying before dividing keeps the half row: for a row of 20 pixels, 20 * 15 / 2 + 2
    // gives 152, while 15 / 2 taken first would give 7 rows.
    QTest::newRow("a height of 7.5 rows, 9 spots") << SpotGrid::RowHeight * 15 / 2 + 2 << 9;
    QTest::newRow("a height of 7.5 rows, 500 spots") << SpotGrid::RowHeight * 15 / 2 + 2 << 500;
}

// After the list scrolls to a new spot, the row under the header is a whole row, never a part of one.
void TestCluster::spotGridScrollsByWholeRows()
{
    QFETCH(int, height);
    QFETCH(int, spots);
    SpotGrid grid;
    grid.setColumnWidths(kSpotColumnWidths);
    grid.resize(880, height);
    grid.show();
    // The layout and the scroll range depend on the real size, so the grid has to be on screen
    // before rows are measured.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    for (int i = 0; i < spots; ++i) {
        // The time runs from 1000 to 1059 and starts over, as with i = 61 giving 1001, so the
        // minutes stay valid for 500 spots.
        grid.AppendSpotRow(u"DX de YO2LDU:   144300.0  OK1KHL       CQ                              %1Z"_s.arg(
            1000 + i % 60, 4, 10, QLatin1Char('0')));
        // Pending layout and scrolling are carried out here; the positions read below would
        // otherwise be out of date.
        QCoreApplication::processEvents();
        const int top = grid.rowAt(0);
        QVERIFY(top >= 0);
        // Position 0 means that the row's upper edge touches the header. A row of 20 pixels
        // scrolled halfway out would report -10.
        QCOMPARE(grid.rowViewportPosition(top), 0);
        // and the new spot is in view, whole
        const int last = grid.model()->rowCount() - 1;
        QCOMPARE(grid.currentIndex().row(), last);
        // The lower edge of the new row must lie within the viewport, so it may not be cut off at
        // the bottom either.
        QVERIFY(grid.rowViewportPosition(last) + grid.rowHeight(last) <= grid.viewport()->height());
    }
}

// Widgets need the QApplication that this macro creates. The moc file is included below because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCluster)
#include "tst_cluster.moc"
