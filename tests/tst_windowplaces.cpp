// The main window and its tool windows as an operator meets them: opening the station map or the Station
// window leaves the keys in the callsign field; the main window and an open map come back where they were.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "app/ui/DirectionTools.h"
#include "app/ui/TForm1.h"
#include "map/ui/StationMapWindow.h"
#include "station/ui/StationControl.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QWindow>
#include <QtTest>

namespace {

const QStringList kRows = {QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")};

// A tool window on the screen, the window system's answers to its showing (exposure, activation) handled.
bool onScreen(QWidget* window)
{
    if (!window || !window->windowHandle() || !window->windowHandle()->isExposed())
        return false;
    QCoreApplication::processEvents();
    return true;
}

// The keys still go to the callsign field: it has the focus in the active main window, and typing goes on.
void typingGoesOn(TForm1& w, const QString& before)
{
    QTRY_VERIFY(w.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), w.ui().call);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B"));
    QCOMPARE(w.ui().call->text(), before + QStringLiteral("B"));
}

} // namespace

class TestWindowPlaces : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void mapLeavesTheFocusInTheCallsign()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        TForm1& w = f.start();
        typeInto(w.ui().call, QStringLiteral("QX1A"));
        w.directionTools().mapItem()->trigger();
        StationMapWindow* map = w.directionTools().stationMap();
        QVERIFY(map);
        QTRY_VERIFY(onScreen(map));
        typingGoesOn(w, QStringLiteral("QX1A"));
        // Asked again while open: raised, the keys stay.
        w.directionTools().mapItem()->trigger();
        typingGoesOn(w, QStringLiteral("QX1AB"));
    }

    void stationWindowLeavesTheFocusInTheCallsign()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        TForm1& w = f.start();
        auto* station = w.findChild<StationControl*>(QStringLiteral("StationControl"), Qt::FindDirectChildrenOnly);
        QVERIFY(station);
        typeInto(w.ui().call, QStringLiteral("QX2"));
        station->showWindow();
        QWidget* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible() && top->isWindow() && top->parentWidget() == &w)
                shown = top;
        QVERIFY(shown);
        QTRY_VERIFY(onScreen(shown));
        typingGoesOn(w, QStringLiteral("QX2"));
    }

    // The main window's place is kept beside the program when it closes, and taken at the next start.
    void mainWindowComesBackWhereItWas()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        {
            TForm1& w = f.start();
            w.move(123, 87);
            QTRY_COMPARE(w.pos(), QPoint(123, 87));
            w.close();
        }
        const QStringList ini = f.readLines(QStringLiteral("window.ini"));
        QVERIFY2(ini.contains(QStringLiteral("Left=123")) && ini.contains(QStringLiteral("Top=87")),
                 qPrintable(ini.join(QLatin1Char('|'))));
        TForm1& again = f.start();
        QTRY_COMPARE(again.pos(), QPoint(123, 87));
    }

    // A map open when the program ended opens again at the next start, where it was, without the focus;
    // one the operator closed does not.
    void openMapComesBackAtTheStart()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        {
            TForm1& w = f.start();
            QVERIFY(!w.directionTools().stationMap());
            w.directionTools().mapItem()->trigger();
            StationMapWindow* map = w.directionTools().stationMap();
            QTRY_VERIFY(map->isVisible());
            map->move(210, 160);
            map->resize(600, 620);
            QTRY_COMPARE(map->pos(), QPoint(210, 160));
        }
        TForm1& w = f.start();
        StationMapWindow* map = w.directionTools().stationMap();
        QVERIFY(map);
        QTRY_VERIFY(onScreen(map));
        QCOMPARE(map->pos(), QPoint(210, 160));
        QCOMPARE(map->size(), QSize(600, 620));
        typeInto(w.ui().call, QStringLiteral("QX"));
        typingGoesOn(w, QStringLiteral("QX"));

        map->close();
        TForm1& third = f.start();
        QVERIFY(!third.directionTools().stationMap());
    }
};

QTEST_MAIN(TestWindowPlaces)
#include "tst_windowplaces.moc"
