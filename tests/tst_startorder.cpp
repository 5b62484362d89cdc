// The program's own start order: the window is put on the display as soon as its frame is built and the
// program folder is claimed, its controls are built into it before its first paint, and the contest is read
// into it after. What the window holds, where it stands and what a refused start shows are those of the
// window built first and shown after.
#include "MainWindowFixture.h"

#include "app/ui/MainWindowControls.h"
#include "app/ui/TForm1.h"
#include "log/LogRows.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>

namespace {

const QStringList kTwoContacts = {QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                                  QStringLiteral("2,260606,1411,QX2BB,SSB,59,002,59,001,JN45FL,900,900,,")};

// Every widget of the window: its class and name, whether it is shown, and where when it is.
QStringList widgetsOf(const QWidget& window)
{
    QStringList out;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (child->isWindow())
            continue; // menus and the program's other windows: shown on their own
        QString line = QString::fromLatin1(child->metaObject()->className()) + QLatin1Char(' ') + child->objectName();
        if (!child->isVisibleTo(&window))
            line += QStringLiteral(" hidden"); // laid out only once shown
        else
            line += QStringLiteral(" shown %1,%2 %3x%4").arg(child->x()).arg(child->y()).arg(child->width()).arg(
                        child->height());
        out << line;
    }
    return out;
}

QStringList menuBarOf(const TForm1& window)
{
    QStringList out;
    for (const QAction* a : window.menuBar()->actions())
        out << a->objectName() + QLatin1Char('=') + a->text();
    return out;
}

struct Shown
{
    QStringList widgets;
    QStringList menus;
    QSize size;
    QPoint place;
};

// The window as the other start orders leave it: built whole, then shown.
Shown builtThenShown(const QStringList& extraFiles = {})
{
    MainWindowFixture f;
    f.writeLog(kTwoContacts);
    if (!extraFiles.isEmpty())
        f.writeFile(QStringLiteral("window.ini"), extraFiles);
    TForm1 w(f.folder(), f.platform, TForm1::StartOrder::WindowFirst);
    w.adjustSize();
    w.show();
    return {widgetsOf(w), menuBarOf(w), w.size(), w.pos()};
}

} // namespace

class TestStartOrder : public QObject
{
    Q_OBJECT

private slots:
    void frameFirstShowsTheWindowAsBuiltWhole_data()
    {
        QTest::addColumn<QStringList>("place");
        QTest::newRow("first start: centred") << QStringList();
        QTest::newRow("where it was") << QStringList{QStringLiteral("[MainWindow]"), QStringLiteral("Left=40"),
                                                      QStringLiteral("Top=30")};
    }
    void frameFirstShowsTheWindowAsBuiltWhole()
    {
        QFETCH(QStringList, place);
        const Shown expected = builtThenShown(place);
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        if (!place.isEmpty())
            f.writeFile(QStringLiteral("window.ini"), place);
        TForm1 w(f.folder(), f.platform, TForm1::StartOrder::FrameFirst);
        QVERIFY(!w.startupAborted());
        QVERIFY(w.isVisible()); // shown by the constructor
        QCOMPARE(w.size(), expected.size);
        QCOMPARE(w.pos(), expected.place);
        QCOMPARE(menuBarOf(w), expected.menus); // the frame's stand-in item gone
        QCOMPARE(widgetsOf(w), expected.widgets);
        QCOMPARE(w.ui().GroupBox1->title(), QStringLiteral("Callsign")); // the language comes with the window
        QVERIFY(f.platform.allTexts().isEmpty());
    }

    // The contest is read after, as in the window-first order; a contact typed then is logged.
    void frameFirstReadsTheContestAfterTheWindow()
    {
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1 w(f.folder(), f.platform, TForm1::StartOrder::FrameFirst);
        QVERIFY(w.logFilePath().isEmpty());
        QVERIFY(w.logRows().isEmptyLog(LogRows::ColCall));
        w.startContest();
        QVERIFY(!w.startupAborted());
        QCOMPARE(w.logFilePath(), f.path(QStringLiteral("test.log")));
        QCOMPARE(w.logRows().cell(2, LogRows::ColCall), QStringLiteral("QX2BB"));
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("003"));
    }

    // A program folder refused (inside TEMP, or held by a copy still running) ends the start with its box,
    // the window never shown, nothing written.
    void frameFirstRefusedFolderNeverShowsTheWindow_data()
    {
        QTest::addColumn<bool>("insideTemp");
        QTest::newRow("inside TEMP") << true;
        QTest::newRow("held by another copy") << false;
    }
    void frameFirstRefusedFolderNeverShowsTheWindow()
    {
        QFETCH(bool, insideTemp);
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        const QStringList files = QDir(f.folder()).entryList(QDir::Files);
        std::unique_ptr<TForm1> first;
        const QByteArray temp = qgetenv("TEMP");
        if (insideTemp)
            qputenv("TEMP", f.folder().toLocal8Bit());
        else
            first = std::make_unique<TForm1>(f.folder(), f.platform, TForm1::StartOrder::ContestFirst);
        const qsizetype boxesBefore = f.platform.boxes.size();
        TForm1 w(f.folder(), f.platform, TForm1::StartOrder::FrameFirst);
        qputenv("TEMP", temp);
        QVERIFY(w.startupAborted());
        QVERIFY(!w.isVisible());
        QCOMPARE(f.platform.boxes.size(), boxesBefore + 1);
        if (insideTemp)
            QCOMPARE(QDir(f.folder()).entryList(QDir::Files), files);
    }
};

QTEST_MAIN(TestStartOrder)
#include "tst_startorder.moc"
