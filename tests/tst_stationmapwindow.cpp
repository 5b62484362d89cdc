// The station map window on a fixture log: opened from the Log menu, dots where the projection puts them,
// a logged contact appearing, the typed locator moving the cross, the antenna's sector, zoom, the status
// line, and its place kept beside the program.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "app/ui/DirectionTools.h"
#include "app/ui/TForm1.h"
#include "contest/Locator.h"
#include "log/LogRows.h"
#include "map/AzimuthalProjection.h"
#include "map/ui/StationMapView.h"
#include "map/ui/StationMapWindow.h"
#include "rig/ui/RotatorControl.h"

#include "storage/IniStore.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <cmath>

namespace {

const QStringList kRows = {
    QStringLiteral("1,260606,1405,YO2ABC,SSB,59,001,59,001,KN05PS,330,330,,"),
    QStringLiteral("2,260606,1410,YO3XYZ,SSB,59,002,59,002,KN34AA,141,141,,"),
    QStringLiteral("3,260606,1415,YO3XYZ,SSB,59,003,59,003,KN34AA,141,0,D,"),
    QStringLiteral("4,260606,1420,OE1AAA,SSB,59,004,59,004,JN88EF,900,900,,"),
};

StationMapWindow& openMap(TForm1& w)
{
    w.directionTools().mapItem()->trigger();
    StationMapWindow* map = w.directionTools().stationMap();
    map->resize(600, 640);
    QApplication::processEvents();
    // The operator goes on typing in the main window.
    QApplication::setActiveWindow(&w);
    return *map;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestStationMapWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void menuItemInEveryLanguage()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        TForm1& w = f.start();
        QAction* item = w.directionTools().mapItem();
        QCOMPARE(item->objectName(), QStringLiteral("StationMap1"));
        const QList<QAction*> log = w.ui().Log1->actions();
        const int at = log.indexOf(item);
        QVERIFY(at > 0 && log[at - 1]->isSeparator());
        QCOMPARE(item->text(), QStringLiteral("Station map"));
        w.Romana1Click();
        QCOMPARE(item->text(), QStringLiteral("Harta statiei"));
        w.Ceha1Click();
        QCOMPARE(item->text(), QStringLiteral("Mapa stanice"));
        QVERIFY(!w.directionTools().stationMap()); // nothing is built before it is asked for
        StationMapWindow& map = openMap(w);
        QCOMPARE(map.windowTitle(), QStringLiteral("Mapa stanice"));
        w.Engleza1Click();
        QCOMPARE(map.windowTitle(), QStringLiteral("Station map"));
        QVERIFY(!map.isModal());
        QVERIFY(map.isWindow());
    }

    // The dots: one per station, where the projection puts them, dupes once; the rings fit the farthest.
    void dotsWhereTheProjectionPutsThem()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        QVERIFY(map.isVisible());
        const StationMapScene& scene = map.view().scene();
        QCOMPARE(scene.contacts().size(), 3);
        const AzimuthalProjection p(QStringLiteral("KN24EK"));
        QStringList calls;
        for (const MapContact& c : scene.contacts()) {
            calls << c.call;
            QCOMPARE(c.at, p.locator(c.locator));
            QCOMPARE(c.qrb, ContactQrb(QStringLiteral("KN24EK"), c.locator));
            // and on the widget: the dot under its own pixel
            QCOMPARE(map.view().contactAtPixel(map.view().toWidget(c.at)), int(calls.size() - 1));
        }
        QCOMPARE(calls, (QStringList{"YO2ABC", "YO3XYZ", "OE1AAA"}));
        QCOMPARE(scene.rings(), (QList<int>{100, 200, 500, 1000}));
        // north is up, east to the right
        const QPointF centre = map.view().toWidget({});
        const QPointF east = map.view().toWidget(p.locator(QStringLiteral("KN34AA")));
        QVERIFY(east.x() > centre.x());
        QVERIFY(east.y() > centre.y()); // QTF 109: a little south of east
        // The drawn dot is red on the light sea.
        const QImage shot = map.view().grab().toImage();
        const QColor dot = shot.pixelColor(east.toPoint());
        QVERIFY2(dot.red() > 150 && dot.green() < 80, qPrintable(dot.name()));
    }

    // A contact logged in the main window appears on the map before the next frame.
    void loggedContactAppears()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        const int draws = map.view().stillDraws();
        logContact(w, QStringLiteral("yo8kzg"), QStringLiteral("5"), QStringLiteral("kn37kc"));
        QCOMPARE(w.logRows().cell(w.logRows().rowCount() - 1, LogRows::ColCall), QStringLiteral("YO8KZG"));
        QApplication::processEvents();
        const QVector<MapContact>& contacts = map.view().scene().contacts();
        QCOMPARE(contacts.size(), 4);
        QCOMPARE(contacts.last().call, QStringLiteral("YO8KZG"));
        QCOMPARE(contacts.last().at, AzimuthalProjection(QStringLiteral("KN24EK")).locator(QStringLiteral("KN37KC")));
        QTRY_VERIFY(map.view().stillDraws() > draws);
        // the entry cleared by logging takes the cross away
        QVERIFY(!map.view().scene().typedStation());
    }

    void typedLocatorMovesTheCross()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        f.writeFile(QStringLiteral("call.txt"), {QStringLiteral("YO9AAA=KO20AA")});
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        const StationMapScene& scene = map.view().scene();
        const AzimuthalProjection p(QStringLiteral("KN24EK"));
        QVERIFY(!scene.typedStation());
        typeInto(w.ui().LOC, QStringLiteral("kn34a"));
        QVERIFY(!scene.typedStation());
        QTest::keyClicks(w.ui().LOC, QStringLiteral("a"));
        QVERIFY(scene.typedStation());
        QCOMPARE(*scene.typedStation(), p.locator(QStringLiteral("KN34AA")));
        const int draws = map.view().stillDraws();
        QTest::keyClick(w.ui().LOC, Qt::Key_Backspace);
        QTest::keyClicks(w.ui().LOC, QStringLiteral("x"));
        QCOMPARE(*scene.typedStation(), p.locator(QStringLiteral("KN34AX")));
        QTest::keyClick(w.ui().LOC, Qt::Key_Backspace);
        QVERIFY(!scene.typedStation());
        QApplication::processEvents();
        QCOMPARE(map.view().stillDraws(), draws); // the still part is not drawn again for the cross

        // A station found in the known-station list: its locator is filled in, the cross follows.
        w.clearClick();
        typeInto(w.ui().call, QStringLiteral("YO9AAA"));
        QCOMPARE(w.ui().LOC->text(), QStringLiteral("KO20AA"));
        QVERIFY(scene.typedStation());
        QCOMPARE(*scene.typedStation(), p.locator(QStringLiteral("KO20AA")));
    }

    void zoomKeysAndWheel()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        StationMapView& view = map.view();
        QCOMPARE(view.scene().viewRadiusKm(), 1000.0);
        QTest::keyClick(&view, Qt::Key_Plus);
        QCOMPARE(view.scene().viewRadiusKm(), 500.0);
        QTest::keyClick(&view, Qt::Key_Plus);
        QCOMPARE(view.scene().viewRadiusKm(), 250.0);
        QTest::keyClick(&view, Qt::Key_Minus);
        QCOMPARE(view.scene().viewRadiusKm(), 500.0);
        QTest::keyClick(&view, Qt::Key_Home);
        QCOMPARE(view.scene().viewRadiusKm(), 1000.0);
        QWheelEvent up(QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &up);
        QCOMPARE(view.scene().viewRadiusKm(), 500.0);
        // the dots follow the zoom
        const MapContact& c = view.scene().contacts()[1];
        QCOMPARE(view.contactAtPixel(view.toWidget(c.at)), 1);
    }

    void statusLineNamesTheDotUnderTheMouse()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        StationMapView& view = map.view();
        const MapContact& c = view.scene().contacts()[1];
        auto moveTo = [&view](const QPointF& at) {
            QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&view, &move);
        };
        moveTo(view.toWidget(c.at) + QPointF(2, -2));
        QCOMPARE(map.statusLine().text(), QStringLiteral("YO3XYZ  KN34AA  141 km  109°"));
        moveTo(QPointF(5, 5));
        QCOMPARE(map.statusLine().text(), QStringLiteral("Wheel, + and − zoom; Home shows all contacts"));
    }

    // The rotator on the map: the beam as a sector, the heading asked for while turning.
    void antennaSector()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        f.writeFile(QStringLiteral("rot.ini"),
                    {QStringLiteral("[Rotator]"), QStringLiteral("Model=1"), QStringLiteral("BeamWidth=40")});
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        const StationMapScene& scene = map.view().scene();
        QTRY_VERIFY_WITH_TIMEOUT(scene.antenna().has_value(), 10000);
        QCOMPARE(scene.antenna()->beamWidth, 40.0);
        QCOMPARE(scene.antenna()->requested, -1.0);
        typeInto(w.ui().LOC, QStringLiteral("KN34AA"));
        QTest::keyClick(w.ui().call, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(scene.antenna()->requested, 109.0);
        QTRY_VERIFY_WITH_TIMEOUT(scene.antenna()->azimuth > 2, 10000);
        QTest::keyClick(w.ui().call, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(scene.antenna()->requested, -1.0);
        w.directionTools().rotator().shutdown();
        QVERIFY(!scene.antenna());
    }

    // The worked-squares layer: off at first, switched on by its box (drawn again, the choice kept), in every
    // language.
    void workedSquaresLayer()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        QCheckBox& layer = map.squaresLayer();
        QCOMPARE(layer.objectName(), QStringLiteral("WorkedSquaresLayer"));
        QCOMPARE(layer.text(), QStringLiteral("Worked squares"));
        QVERIFY(!layer.isChecked());
        QVERIFY(!map.view().scene().workedSquaresShown());
        QCOMPARE(map.view().scene().workedSquares().size(), 3);
        map.view().repaint();
        const int draws = map.view().stillDraws();
        layer.click();
        QVERIFY(map.view().scene().workedSquaresShown());
        map.view().repaint();
        QCOMPARE(map.view().stillDraws(), draws + 1);
        QVERIFY(IniStore(map.settingsPath()).readBool(QStringLiteral("StationMap"), QStringLiteral("WorkedSquares"), false));
        w.Romana1Click();
        QCOMPARE(layer.text(), QStringLiteral("Patrate lucrate"));
        w.Ceha1Click();
        QCOMPARE(layer.text(), QStringLiteral("Navázané čtverce"));
        // The next window takes the choice again.
        StationMapWindow again(f.folder());
        QVERIFY(again.squaresLayer().isChecked());
        QVERIFY(again.view().scene().workedSquaresShown());
    }

    void noRotatorNoSector()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        QTest::qWait(200);
        QVERIFY(!map.view().scene().antenna());
    }

    // Home and four "+": at each step rings of the view's own size lie in it, their labels within the map,
    // and the scale bar is drawn, shorter than the view.
    void ringsAndScaleFollowTheZoom()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        StationMapView& view = map.view();
        QTest::keyClick(&view, Qt::Key_Home);
        for (int step = 0; step <= 4; ++step) {
            const StationMapScene& scene = view.scene();
            const double radius = scene.viewRadiusKm();
            const QList<int> rings = scene.ringsInView();
            QVERIFY2(rings.size() >= 2, qPrintable(QStringLiteral("step %1: %2 km").arg(step).arg(radius)));
            for (int ring : rings)
                QVERIFY(ring <= radius * 1.45);
            QVERIFY(rings.last() >= radius * 0.5); // the outer ring is near the edge, not lost in the middle
            QVERIFY(scene.scaleBarKm() > 0 && scene.scaleBarKm() <= radius / 3);
            // The scale bar's black stroke in the lower left corner.
            const QImage shot = view.grab().toImage();
            const int y = view.height() - 12;
            const int x = 10 + int(scene.scaleBarKm() * view.pixelsPerKm() / 2);
            QVERIFY2(shot.pixelColor(x, y).lightness() < 60, qPrintable(shot.pixelColor(x, y).name()));
            QTest::keyClick(&view, Qt::Key_Plus);
        }
    }

    // Home fits the farthest contact: a contact at 2000-odd km is not drawn in a 5000 km disc.
    void homeFitsTheFarthestContact()
    {
        MainWindowFixture f;
        QStringList rows = kRows;
        rows.append(QStringLiteral("5,260606,1425,G4ABC,SSB,59,005,59,005,IO91AA,2000,2000,,"));
        f.writeLog(rows);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        StationMapView& view = map.view();
        const double farthest = ContactQrb(QStringLiteral("KN24EK"), QStringLiteral("IO91AA"));
        QVERIFY2(farthest > 2000 && farthest < 3000, qPrintable(QString::number(farthest)));
        QTest::keyClick(&view, Qt::Key_Plus);
        QTest::keyClick(&view, Qt::Key_Home);
        QCOMPARE(view.scene().viewRadiusKm(), 3000.0);
        // The farthest dot lies in the outer part of the map, inside it.
        const QPointF dot = view.toWidget(view.scene().contacts().last().at);
        const double fromCentre = std::hypot(dot.x() - view.width() / 2.0, dot.y() - view.height() / 2.0);
        const double edge = view.scene().viewRadiusKm() * view.pixelsPerKm();
        QVERIFY2(fromCentre > edge * 0.6 && fromCentre < edge, qPrintable(QString::number(fromCentre / edge)));
    }

    // With the whole world in view the fields that meet at the poles keep their labels apart.
    void fieldLabelsKeepApartNearThePole()
    {
        MainWindowFixture f;
        QStringList rows = kRows;
        rows.append(QStringLiteral("5,260606,1425,ZL1ABC,SSB,59,005,59,005,RF72AA,17000,17000,,"));
        f.writeLog(rows);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        StationMapView& view = map.view();
        QTest::keyClick(&view, Qt::Key_Home);
        const QList<FieldLabel>& labels = view.scene().fieldLabels();
        QVERIFY(labels.size() > 50);
        const double spacing = 28 / view.pixelsPerKm(); // a bold two-letter label and room around it
        int northern = 0;
        for (int i = 0; i < labels.size(); ++i) {
            northern += labels[i].name.endsWith(QLatin1Char('R')) ? 1 : 0;
            for (int j = i + 1; j < labels.size(); ++j)
                QVERIFY2(std::hypot(labels[i].at.x - labels[j].at.x, labels[i].at.y - labels[j].at.y) >= spacing,
                         qPrintable(labels[i].name + QLatin1Char(' ') + labels[j].name));
        }
        QVERIFY(northern >= 1 && northern < 18); // the fields around the north pole: some, not all 18
    }

    // The four-character squares come in when zoomed in to where they matter, the own square among them.
    void squaresWhenZoomedIn()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        StationMapView& view = map.view();
        QTest::keyClick(&view, Qt::Key_Home);
        QVERIFY(!view.scene().showsSquares());
        QVERIFY(view.scene().squareLabels().isEmpty());
        QTest::keyClick(&view, Qt::Key_Plus);
        QTest::keyClick(&view, Qt::Key_Plus);
        QCOMPARE(view.scene().viewRadiusKm(), 250.0);
        QVERIFY(view.scene().showsSquares());
        QStringList names;
        for (const FieldLabel& sq : view.scene().squareLabels())
            names << sq.name;
        QVERIFY2(names.contains(QStringLiteral("KN24")) && names.contains(QStringLiteral("KN34")),
                 qPrintable(names.join(QLatin1Char(' '))));
        QVERIFY(!view.scene().squareLines().isEmpty());
        // The own square's name is drawn near its centre (the square's edges around the own station).
        for (const FieldLabel& sq : view.scene().squareLabels())
            QVERIFY(std::hypot(sq.at.x, sq.at.y) <= 250 * 1.45);
    }

    // Its size and place live in map.ini beside the program; the log and setup.ini are not touched.
    void placeKeptBesideTheProgram()
    {
        MainWindowFixture f;
        f.writeLog(kRows);
        TForm1& w = f.start();
        const QByteArray log = bytesOf(f.path(QStringLiteral("test.log")));
        const QByteArray setup = bytesOf(f.path(QStringLiteral("setup.ini")));
        // Opened the first time, with no place kept yet: a map large enough to read.
        w.directionTools().mapItem()->trigger();
        QApplication::processEvents();
        QCOMPARE(w.directionTools().stationMap()->size(), QSize(640, 680));
        StationMapWindow& map = openMap(w);
        map.resize(520, 560);
        map.close();
        QVERIFY(!map.isVisible());
        const QStringList ini = f.readLines(QStringLiteral("map.ini"));
        QVERIFY2(ini.contains(QStringLiteral("Width=520")), qPrintable(ini.join('|')));
        QVERIFY(ini.contains(QStringLiteral("Height=560")));
        QCOMPARE(bytesOf(f.path(QStringLiteral("test.log"))), log);
        QCOMPARE(bytesOf(f.path(QStringLiteral("setup.ini"))), setup);
        QVERIFY(w.isVisible()); // closing the map changes nothing else

        f.writeFile(QStringLiteral("map.ini"),
                    {QStringLiteral("[StationMap]"), QStringLiteral("Left=40"), QStringLiteral("Top=50"),
                     QStringLiteral("Width=700"), QStringLiteral("Height=710")});
        MainWindowFixture g;
        g.writeLog(kRows);
        g.writeFile(QStringLiteral("map.ini"), f.readLines(QStringLiteral("map.ini")));
        TForm1& w2 = g.start();
        w2.directionTools().mapItem()->trigger();
        QCOMPARE(w2.directionTools().stationMap()->size(), QSize(700, 710));
    }
};

QTEST_MAIN(TestStationMapWindow)
#include "tst_stationmapwindow.moc"
