// The station map's core: the azimuthal projection from the log's own QRB and QTF, the range rings, the
// field labels, the coastline file, and the scene the window paints from.
#include "contest/Locator.h"
#include "log/LogRows.h"
#include "map/AzimuthalProjection.h"
#include "map/Coastlines.h"
#include "map/MapGrid.h"
#include "map/StationMapScene.h"
#include "storage/DateTimeUtil.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

#include <cmath>
#include <numbers>

namespace {

// Factor from degrees to radians, since std::sin and std::cos take radians while the log's
// bearings are whole degrees.
constexpr double kDeg = std::numbers::pi / 180.0;

// A coastline file's bytes: lines of (longitude, latitude) pairs in hundredths of a degree.
QByteArray coastBytes(const QList<QList<QPair<int, int>>>& lines, const QByteArray& magic = "VTCOAST1")
{
    // The magic goes in first and Append makes the stream write after it, so the counts start at
    // byte 8; several rows below rely on that offset.
    QByteArray bytes = magic;
    QDataStream out(&bytes, QIODevice::Append);
    // QDataStream writes big-endian unless told otherwise. Each quint32 and qint16 goes out as
    // bare bytes, so a line takes 4 bytes plus 4 per point.
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(lines.size());
    for (const auto& line : lines) {
        out << quint32(line.size());
        for (const auto& [lon, lat] : line)
            out << qint16(lon) << qint16(lat);
    }
    return bytes;
}

QStringList row(const QString& nr, const QString& date, const QString& time, const QString& call,
                const QString& locator, const QString& dupe = {})
{
    // Fourteen columns in a fixed order, with the locator at index 9 and the dupe mark at index
    // 12. No distance or bearing is filled in, so the figures expected in sceneContacts have to be
    // worked out from the locators.
    return {nr, date, time, call, "SSB", "59", "001", "59", "001", locator, "0", "0", dupe, ""};
}

} // namespace

class TestStationMap : public QObject
{
    Q_OBJECT
private slots:
    // The table: a contact lies at its QRB in the direction of its QTF, x east and y north.
    void projection_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("qrb");
        QTest::addColumn<int>("qtf");
        QTest::newRow("KN34AA") << "KN24EK"
                                << "KN34AA" << 141 << 109;
        QTest::newRow("due north") << "KN24EK"
                                   << "KN24EL" << 5 << 0;
        QTest::newRow("due south") << "KN24EK"
                                   << "KN24EJ" << 5 << 180;
        QTest::newRow("due east") << "KN24EK"
                                  << "KN24FK" << 7 << 90;
        QTest::newRow("JN45FL") << "KN24EK"
                                << "JN45FL" << 1260 << 281;
        QTest::newRow("JO31 neighbours") << "JO31AA"
                                         << "JO31AB" << 5 << 0;
        // 20483 km is more than 180 degrees at 111.19 km each (about 20014), so this row pins the
        // log's own figure and not the sphere's. The bearing is 360 here, not 0; both give the
        // same point.
        QTest::newRow("the antipode") << "AA00AA"
                                      << "RR99XX" << 20483 << 360;
    }
    void projection()
    {
        QFETCH(QString, own);
        QFETCH(QString, other);
        QFETCH(int, qrb);
        QFETCH(int, qtf);
        QCOMPARE(ContactQrb(own, other), qrb); // the numbers the log shows
        QCOMPARE(ContactQtf(own, other), qtf);
        const MapPoint p = AzimuthalProjection(own).locator(other);
        // Bearings run clockwise from north, so the sine gives x (east) and the cosine gives y
        // (north), the reverse of the usual mathematical angle. The expected point uses the
        // rounded whole numbers, so the map has to agree with what the log shows, not with a finer
        // calculation.
        QVERIFY(std::abs(p.x - qrb * std::sin(qtf * kDeg)) < 1e-6);
        QVERIFY(std::abs(p.y - qrb * std::cos(qtf * kDeg)) < 1e-6);
        QVERIFY(std::abs(std::hypot(p.x, p.y) - qrb) < 1e-6);
    }

    void projectionFigures()
    {
        const MapPoint p = AzimuthalProjection(QStringLiteral("KN24EK")).locator(QStringLiteral("KN34AA"));
        // Worked by hand: 141 km at 109 degrees gives 141 * sin = 133.32 and 141 * cos = -45.91.
        // The fixed figures catch an error that the formula in projection() would share with the
        // code.
        QCOMPARE(std::round(p.x * 100) / 100, 133.32);
        QCOMPARE(std::round(p.y * 100) / 100, -45.91);
        const MapPoint south = AzimuthalProjection::atBearing(100, 180);
        // The sine of 180 degrees in floating point is tiny but not zero, hence a tolerance and
        // not an exact comparison.
        QVERIFY(std::abs(south.x) < 1e-9 && std::abs(south.y + 100) < 1e-9);
    }

    void ownSquareIsTheCentre()
    {
        const AzimuthalProjection p(QStringLiteral("KN24EK"));
        // The centre is compared without a tolerance, by locator in either letter case and by
        // latitude and longitude, so both ways into the projection must meet in the same point.
        QCOMPARE(p.locator(QStringLiteral("KN24EK")), MapPoint());
        QCOMPARE(p.locator(QStringLiteral("kn24ek")), MapPoint());
        QCOMPARE(p.geographic(p.latitude(), p.longitude()), MapPoint());
        // The middle of the subsquare: 40 + 4 + 10 * 2.5/60 + 1.25/60 = 44.4375.
        QCOMPARE(p.latitude(), 44.4375);
        // The same sum for longitude, 20 + 4 + 4 * 5/60 + 2.5/60, gives 24.375. The test pins
        // 24.3749, and QCOMPARE on doubles is far too strict to let one pass for the other.
        QCOMPARE(p.longitude(), 24.3749);
    }

    // Places by latitude and longitude land where the log's numbers put them, within the sphere's error.
    void geographicAgreesWithTheLog_data()
    {
        QTest::addColumn<QString>("other");
        QTest::newRow("KN34AA") << "KN34AA";
        QTest::newRow("JN45FL") << "JN45FL";
        QTest::newRow("KO85UT") << "KO85UT";
        QTest::newRow("IO91WM") << "IO91WM";
    }
    void geographicAgreesWithTheLog()
    {
        QFETCH(QString, other);
        const AzimuthalProjection p(QStringLiteral("KN24EK"));
        const MapPoint byLog = p.locator(other);
        const MapPoint byPlace = p.geographic(LocatorToLatitude(other), LocatorToLongitude(other));
        const double qrb = ContactQrb(QStringLiteral("KN24EK"), other);
        // The allowance grows with distance because the log's bearing is a whole number: half a
        // degree at 1260 km is already 11 km sideways, against 14.6 km allowed. The fixed 2 km
        // covers rounding on short paths.
        QVERIFY2(std::hypot(byLog.x - byPlace.x, byLog.y - byPlace.y) < 0.01 * qrb + 2,
                 qPrintable(QStringLiteral("%1 %2 / %3 %4").arg(byLog.x).arg(byLog.y).arg(byPlace.x).arg(byPlace.y)));
    }

    void geographicNorthAndAntipode()
    {
        const AzimuthalProjection p(QStringLiteral("KN24EK"));
        const MapPoint north = p.geographic(p.latitude() + 1, p.longitude());
        QVERIFY(std::abs(north.x) < 1e-9);
        // One degree along a meridian is the earth's radius times pi/180, which ties the map's
        // scale to kilometres.
        QVERIFY(std::abs(north.y - 111.19) < 0.01);
        // Every direction leads to the antipode, so its bearing is undefined and the projection
        // formula is singular there. Only finite coordinates and a distance of half the
        // circumference are checked, not where on the rim the point falls.
        const MapPoint far = p.geographic(-p.latitude(), p.longitude() - 180);
        QVERIFY(std::isfinite(far.x) && std::isfinite(far.y));
        QVERIFY(std::abs(std::hypot(far.x, far.y) - std::numbers::pi * AzimuthalProjection::earthRadiusKm()) < 1);
    }

    void rangeRings_data()
    {
        QTest::addColumn<double>("farthest");
        QTest::addColumn<QList<int>>("rings");
        // The outermost ring is the first step of 25, 50, 100, 200, 500 and so on that is not
        // below the farthest contact, with up to three steps inside it. Thus 740 gives 1000 with
        // 500, 200 and 100, while anything up to 100, an empty log included, gives three rings.
        QTest::newRow("empty log") << 0.0 << QList<int>{25, 50, 100};
        QTest::newRow("local") << 60.0 << QList<int>{25, 50, 100};
        QTest::newRow("exactly 100") << 100.0 << QList<int>{25, 50, 100};
        QTest::newRow("just over 100") << 101.0 << QList<int>{25, 50, 100, 200};
        QTest::newRow("tropo") << 740.0 << QList<int>{100, 200, 500, 1000};
        QTest::newRow("JN45FL") << 1260.0 << QList<int>{200, 500, 1000, 2000};
        QTest::newRow("moonbounce") << 19000.0 << QList<int>{2000, 5000, 10000, 20000};
        // 20000 is the last step, so here the farthest contact lies slightly outside the outermost
        // ring.
        QTest::newRow("the antipode") << 20483.0 << QList<int>{2000, 5000, 10000, 20000};
    }
    void rangeRings()
    {
        QFETCH(double, farthest);
        QTEST(RangeRings(farthest), "rings");
    }

    // Home fits the farthest contact; the rings and the scale bar follow the view's own size.
    void viewSizes_data()
    {
        QTest::addColumn<double>("farthest");
        QTest::addColumn<double>("home");
        QTest::addColumn<QList<int>>("homeRings");
        QTest::newRow("empty log") << 0.0 << 100.0 << QList<int>{10, 25, 50, 100};
        QTest::newRow("local") << 141.0 << 200.0 << QList<int>{25, 50, 100, 200};
        QTest::newRow("tropo") << 740.0 << 1000.0 << QList<int>{100, 200, 500, 1000};
        QTest::newRow("JN45FL") << 1260.0 << 1500.0 << QList<int>{200, 500, 1000, 2000};
        QTest::newRow("2420 km") << 2420.0 << 3000.0 << QList<int>{500, 1000, 2000, 5000};
        QTest::newRow("the antipode") << 20483.0 << 20000.0 << QList<int>{2000, 5000, 10000, 20000};
    }
    void viewSizes()
    {
        QFETCH(double, farthest);
        QFETCH(double, home);
        QCOMPARE(HomeRadiusKm(farthest), home);
        QTEST(ViewRings(home), "homeRings");
        // Zoomed in as far as the map goes, rings and a scale bar of their own.
        for (double radius = home; radius >= home / 64; radius /= 2) {
            const QList<int> rings = ViewRings(radius);
            QVERIFY2(rings.last() >= radius && (rings.size() < 2 || rings[rings.size() - 2] < radius),
                     qPrintable(QString::number(radius)));
            QVERIFY(ScaleBarKm(radius) >= 1 && (ScaleBarKm(radius) <= radius / 3 || radius < 3));
        }
    }

    void fieldLabelsSpaced()
    {
        const AzimuthalProjection p(QStringLiteral("KN24EK"));
        const QList<FieldLabel> all = FieldLabels(p, 21000);
        const QList<FieldLabel> spaced = FieldLabels(p, 21000, 2000);
        QVERIFY(spaced.size() < all.size());
        for (const FieldLabel& l : spaced)
            QVERIFY(all.contains(l));
        QCOMPARE(spaced[0].name, QStringLiteral("KN")); // the nearest first, always kept
        for (int i = 0; i < spaced.size(); ++i)
            for (int j = i + 1; j < spaced.size(); ++j)
                QVERIFY(std::hypot(spaced[i].at.x - spaced[j].at.x, spaced[i].at.y - spaced[j].at.y) >= 2000);
    }

    void squares()
    {
        const AzimuthalProjection p(QStringLiteral("KN24EK"));
        QStringList names;
        for (const FieldLabel& sq : SquareLabels(p, 80))
            names << sq.name;
        names.sort();
        QCOMPARE(names, (QStringList{"KN24"})); // its centre is 50 km away; the nearest neighbour KN14 109 km
        QCOMPARE(SquareLabels(p, 80)[0].at, p.geographic(44.5, 25));
        for (const MapLine& line : SquareLines(p, 300))
            for (const MapPoint& m : line)
                QVERIFY(std::hypot(m.x, m.y) <= 300.5);
        QVERIFY(SquareLines(p, 300).size() >= 6);
        // Across the date line: a square of the far west is named from the first column.
        const AzimuthalProjection east(QStringLiteral("RP01AA"));
        QStringList far;
        for (const FieldLabel& sq : SquareLabels(east, 200))
            far << sq.name;
        QVERIFY2(far.contains(QStringLiteral("AP91")) || far.contains(QStringLiteral("RP01")), qPrintable(far.join(' ')));
    }

    void fieldLabels()
    {
        const AzimuthalProjection p(QStringLiteral("KN24EK"));
        QList<FieldLabel> labels = FieldLabels(p, 1000);
        QStringList names;
        for (const FieldLabel& l : labels)
            names << l.name;
        QCOMPARE(names, (QStringList{"KN"})); // its centre (45N 30E) is 448 km away, the others beyond 1000
        QCOMPARE(labels[0].at, p.geographic(45, 30));
        names.clear();
        for (const FieldLabel& l : FieldLabels(p, 2000))
            names << l.name;
        // The order is part of the check: the longitude letter changes slowest, the latitude
        // letter fastest.
        QCOMPARE(names, (QStringList{"JM", "JN", "JO", "KM", "KN", "KO"}));
        // 21000 km is more than half the circumference, so all 324 fields are within reach.
        QCOMPARE(FieldLabels(p, 21000).size(), 18 * 18);
    }

    void coastlineReader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("error");
        const QList<QPair<int, int>> square = {{2400, 4400}, {2500, 4400}, {2500, 4500}, {2400, 4400}};
        // The second line runs between opposite corners of the globe, so exactly 180 and 90
        // degrees must be accepted. Points: 4 + 2 = 6.
        QTest::newRow("two lines") << coastBytes({square, {{-18000, -9000}, {18000, 9000}}}) << true << 2 << 6
                                   << QString();
        QTest::newRow("no lines") << coastBytes({}) << true << 0 << 0 << QString();
        QTest::newRow("not ours") << coastBytes({square}, "VTCOAST2") << false << 0 << 0 << "not a coastline file";
        QTest::newRow("empty file") << QByteArray() << false << 0 << 0 << "not a coastline file";
        // Dropping two bytes removes the last latitude but leaves its longitude.
        QTest::newRow("cut in a point") << coastBytes({square}).chopped(2) << false << 0 << 0
                                        << "coastline file cut short (line 1)";
        // Magic, line count, the first line's point count and its four points of 4 bytes make 32
        // bytes. The file promises two lines and ends before the second one's count; the complete
        // first line must not be kept either.
        QTest::newRow("cut before a line") << coastBytes({square, square}).left(8 + 4 + 4 + 16) << false << 0 << 0
                                           << "damaged coastline file (line 2)";
        // 9001 is 90.01 degrees, one step past the pole.
        QTest::newRow("off the globe") << coastBytes({{{2400, 9001}}}) << false << 0 << 0
                                       << "coordinate off the globe (line 1)";
        QTest::newRow("bytes after the end")
            << coastBytes({square}) + "x" << false << 0 << 0 << "damaged coastline file (bytes after the last line)";
        QByteArray huge = coastBytes({});
        // Bytes 8 to 11 hold the line count, low byte first, so this sets it to 0x7fffffff, or
        // 2147483647. The expected message shows that the count itself must be refused, before any
        // line is read.
        huge[8] = char(0xff);
        huge[9] = char(0xff);
        huge[10] = char(0xff);
        huge[11] = char(0x7f);
        QTest::newRow("absurd line count") << huge << false << 0 << 0 << "damaged coastline file (line count)";
    }
    void coastlineReader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        Coastlines coast;
        QString error;
        QCOMPARE(coast.read(buffer, &error), ok);
        QTEST(int(coast.lines().size()), "lines");
        QTEST(coast.pointCount(), "points");
        QTEST(error, "error");
        // Only the "two lines" row gets in here, and the indexes below fit its data. Another good
        // row with lines would need this condition changed.
        if (ok && !coast.lines().isEmpty()) {
            // The file stores longitude first, GeoPoint latitude first: the pair (2500, 4400)
            // becomes {44.0, 25.0}. This catches a swap of the two.
            QCOMPARE(coast.lines()[0][1], (GeoPoint{44.0, 25.0}));
            QCOMPARE(coast.lines()[1][0], (GeoPoint{-90.0, -180.0}));
        }
    }

    void missingCoastlineFile()
    {
        Coastlines coast;
        QString error;
        QVERIFY(!coast.readFile(QStringLiteral("/nonexistent/coastlines.bin"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(coast.lines().isEmpty());
    }

    // The file shipped with the program: Natural Earth's land outlines at 1:50 million.
    void shippedCoastlines()
    {
        Coastlines coast;
        QString error;
        QVERIFY2(coast.readFile(QStringLiteral(TEST_DATA_DIR "/../../dist/coastlines.bin"), &error), qPrintable(error));
        QVERIFY(coast.lines().size() > 1000);
        QVERIFY(coast.pointCount() > 50000);
        // The Black Sea coast at Constanta lies about 340 km east of KN24EK.
        const AzimuthalProjection p(QStringLiteral("KN24EK"));
        const QList<MapLine> near = coast.project(p, 500);
        QVERIFY(!near.isEmpty());
        bool eastCoast = false;
        // One point inside a box around 340 km east is enough, as the outline's exact points are
        // not pinned.
        for (const MapLine& line : near)
            for (const MapPoint& m : line)
                eastCoast = eastCoast || (m.x > 280 && m.x < 420 && std::abs(m.y) < 150);
        QVERIFY(eastCoast);
    }

    void projectedCoastlinesBreakAtTheEdge()
    {
        // Four points going north from the centre, at about 0, 111, 1112 and 1223 km. With a
        // radius of 500 the first two remain as one line and the rest leave no stub behind; with
        // 2000 all four stay joined.
        QByteArray bytes = coastBytes({{{2437, 4444}, {2437, 4544}, {2437, 5444}, {2437, 5544}}});
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        Coastlines coast;
        QVERIFY(coast.read(buffer));
        const AzimuthalProjection p(QStringLiteral("KN24EK"));
        const QList<MapLine> lines = coast.project(p, 500); // the last two points lie beyond 1000 km
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].size(), 2);
        QCOMPARE(coast.project(p, 2000).size(), 1);
        QCOMPARE(coast.project(p, 2000)[0].size(), 4);
    }

    // The scene: one dot per station, dupes and rows without a locator left out, the stage marked.
    void sceneContacts()
    {
        LogRows rows;
        // Three dots are expected from six rows: row 2 is a dupe, row 4 has an incomplete locator,
        // and row 5 repeats row 3's station without a dupe mark.
        rows.setDataRows(
            {row("1", "260606", "1405", "YO2ABC", "KN05PS"), row("2", "260606", "1410", "YO2ABC", "KN05PS", "D"),
             row("3", "260607", "1500", "YO3XYZ", "KN34AA"), row("4", "260607", "1501", "YO9NOL", "KN3"),
             row("5", "260607", "1502", "YO3XYZ", "KN34AA"), row("6", "260607", "1503", "OE1AAA", "JN88EF")});
        StationMapScene scene;
        scene.setOwnLocator(QStringLiteral("KN24EK"));
        // The window opens on 7 June at 14:00, so the contact of 6 June falls outside it and the
        // one of 7 June at 15:00 inside.
        const double start = EncodeDateTime(2026, 6, 7, 14, 0);
        const double end = EncodeDateTime(2026, 6, 8, 14, 0);
        scene.setContacts(rows, start, end);
        const QVector<MapContact>& c = scene.contacts();
        QCOMPARE(c.size(), 3);
        QCOMPARE(c[0].call, QStringLiteral("YO2ABC"));
        QVERIFY(!c[0].currentStage);
        QCOMPARE(c[1].call, QStringLiteral("YO3XYZ"));
        QVERIFY(c[1].currentStage);
        QCOMPARE(c[1].qrb, 141);
        QCOMPARE(c[1].qtf, 109);
        QCOMPARE(c[1].at, scene.projection().locator(QStringLiteral("KN34AA")));
        QCOMPARE(c[2].qrb, ContactQrb("KN24EK", "JN88EF"));
        QCOMPARE(scene.farthestKm(), double(c[2].qrb));
        QCOMPARE(scene.rings(), RangeRings(c[2].qrb));
        // The view reaches to the outermost ring, not just to the farthest contact.
        QCOMPARE(scene.viewRadiusKm(), 1000.0);

        scene.setContacts(rows); // no stage window: every contact is of the current stage
        QVERIFY(scene.contacts()[0].currentStage);

        // contactAt takes a point and a reach in map kilometres and returns an index into
        // contacts(), or -1. With a reach of 5, a point 3 km off still hits and one 30 km off
        // misses.
        QCOMPARE(scene.contactAt(c[1].at, 5), 1);
        QCOMPARE(scene.contactAt({c[1].at.x + 3, c[1].at.y}, 5), 1);
        QCOMPARE(scene.contactAt({c[1].at.x + 30, c[1].at.y}, 5), -1);
    }

    // The worked-squares layer: one area per square of the dots, its corners where the projection puts them.
    void sceneWorkedSquares()
    {
        LogRows rows;
        rows.setDataRows({row("1", "260606", "1405", "YO2ABC", "KN05PS"), row("2", "260606", "1410", "YO2ABD", "KN05AA"),
                          row("3", "260606", "1415", "YO2ABC", "KN05PS", "D"), row("4", "260606", "1420", "YO3XYZ", "KN34AA"),
                          row("5", "260606", "1425", "YO9NOL", "KN3")});
        StationMapScene scene;
        scene.setOwnLocator(QStringLiteral("KN24EK"));
        QVERIFY(!scene.workedSquaresShown());
        scene.setContacts(rows);
        const QVector<WorkedSquareArea>& squares = scene.workedSquares();
        QCOMPARE(squares.size(), 2);
        QCOMPARE(squares[0].name, QStringLiteral("KN05"));
        QCOMPARE(squares[0].contacts, 2);
        QCOMPARE(squares[1].name, QStringLiteral("KN34"));
        QCOMPARE(squares[1].contacts, 1);
        // KN34 spans 26°–28° east, 44°–45° north; its outline starts at the south-west corner, four points an edge.
        QCOMPARE(squares[1].outline.size(), 16);
        QCOMPARE(squares[1].outline[0], scene.projection().geographic(44, 26));
        QCOMPARE(squares[1].outline[4], scene.projection().geographic(44, 28));
        QCOMPARE(squares[1].outline[8], scene.projection().geographic(45, 28));
        QCOMPARE(squares[1].outline[12], scene.projection().geographic(45, 26));
        // KN34AA lies inside its square's outline.
        const MapPoint at = scene.projection().locator(QStringLiteral("KN34AA"));
        QVERIFY(at.x > squares[1].outline[0].x && at.x < squares[1].outline[4].x);
        QVERIFY(at.y > squares[1].outline[0].y && at.y < squares[1].outline[12].y);
        rows.setDataRows({});
        scene.setContacts(rows);
        QVERIFY(scene.workedSquares().isEmpty());
    }

    void sceneViewAndZoom()
    {
        StationMapScene scene;
        scene.setOwnLocator(QStringLiteral("KN24EK"));
        LogRows rows;
        rows.setDataRows({row("1", "260606", "1405", "YO3XYZ", "KN34AA")});
        scene.setContacts(rows);
        // The only contact is 141 km away, so the outermost ring, and with it the view, is 200.
        // Each zoom step halves or doubles that.
        QCOMPARE(scene.viewRadiusKm(), 200.0);
        scene.zoomIn();
        QCOMPARE(scene.viewRadiusKm(), 100.0);
        scene.zoomOut();
        scene.zoomOut(); // no further out than all contacts
        QCOMPARE(scene.viewRadiusKm(), 200.0);
        for (int i = 0; i < 10; ++i)
            scene.zoomIn();
        // Ten doublings would give 1024; the zoom stops at 64, reached after six.
        QCOMPARE(scene.zoom(), 64.0);
        scene.showAll();
        QCOMPARE(scene.zoom(), 1.0);

        const QList<BearingLine> lines = scene.bearingLines();
        // One line every 30 degrees starting from north, so index 3 is due east. Its end is at 200
        // km, the view radius after showAll().
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines[3].degrees, 90);
        QVERIFY(std::abs(lines[3].end.x - 200) < 1e-9 && std::abs(lines[3].end.y) < 1e-9);
    }

    // Every band's contacts: a station worked on two bands is a dot on each, the dupe rule stays the band's
    // own, and each dot knows its band.
    void sceneOfSeveralBands()
    {
        LogRows b144;
        b144.setDataRows({row("1", "260606", "1405", "YO3XYZ", "KN34AA"),
                          row("2", "260606", "1406", "YO3XYZ", "KN34AA"),
                          row("3", "260606", "1407", "OE1AAA", "JN88EF")});
        LogRows b432;
        b432.setDataRows({row("1", "260606", "1410", "YO3XYZ", "KN34AA"),
                          row("2", "260606", "1411", "YO2ABC", "KN05PS", "D")});
        LogRows empty;
        StationMapScene scene;
        scene.setOwnLocator(QStringLiteral("KN24EK"));
        scene.setBandContacts({{QStringLiteral("144 MHz"), &b144}, {QStringLiteral("432 MHz"), &b432},
                               {QStringLiteral("1,3 GHz"), &empty}});
        QCOMPARE(scene.bands(), (QStringList{"144 MHz", "432 MHz", "1,3 GHz"}));
        QStringList dots;
        for (const MapContact& c : scene.contacts())
            dots << c.call + QLatin1Char('/') + QString::number(c.band);
        QCOMPARE(dots, (QStringList{"YO3XYZ/0", "OE1AAA/0", "YO3XYZ/1"}));
        QCOMPARE(scene.filteredBand(), -1);
        // the square holds the station's dot on each band
        QCOMPARE(scene.workedSquares().size(), 2);
        QCOMPARE(scene.workedSquares()[1].name, QStringLiteral("KN34"));
        QCOMPARE(scene.workedSquares()[1].contacts, 2);
    }

    // The band filter: one band's dots alone, Home fitting the farthest of them; a band the contest does not
    // hold (or no longer holds) shows every band, and the filter comes back with the band.
    void sceneBandFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("filtered");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<double>("radius");
        QTest::newRow("all bands") << QString() << -1 << QStringList{"YO3XYZ", "OE1AAA", "YO3XYZ"} << 1000.0;
        QTest::newRow("144 MHz") << QStringLiteral("144 MHz") << 0 << QStringList{"YO3XYZ", "OE1AAA"} << 1000.0;
        QTest::newRow("432 MHz") << QStringLiteral("432 MHz") << 1 << QStringList{"YO3XYZ"} << 200.0;
        QTest::newRow("1,3 GHz, no contacts") << QStringLiteral("1,3 GHz") << 2 << QStringList{} << 100.0;
        QTest::newRow("a band not held") << QStringLiteral("10 GHz") << -1 << QStringList{"YO3XYZ", "OE1AAA", "YO3XYZ"}
                                         << 1000.0;
    }

    void sceneBandFilter()
    {
        QFETCH(QString, filter);
        QFETCH(int, filtered);
        QFETCH(QStringList, calls);
        QFETCH(double, radius);
        LogRows b144;
        b144.setDataRows(
            {row("1", "260606", "1405", "YO3XYZ", "KN34AA"), row("2", "260606", "1407", "OE1AAA", "JN88EF")});
        LogRows b432;
        b432.setDataRows({row("1", "260606", "1410", "YO3XYZ", "KN34AA")});
        LogRows empty;
        const QVector<MapBandLog> logs = {{QStringLiteral("144 MHz"), &b144}, {QStringLiteral("432 MHz"), &b432},
                                          {QStringLiteral("1,3 GHz"), &empty}};
        StationMapScene scene;
        scene.setOwnLocator(QStringLiteral("KN24EK"));
        scene.setBandContacts(logs);
        scene.setBandFilter(filter);
        QCOMPARE(scene.filteredBand(), filtered);
        QStringList shown;
        for (const MapContact& c : scene.contacts()) {
            shown << c.call;
            if (filtered >= 0)
                QCOMPARE(c.band, filtered);
        }
        QCOMPARE(shown, calls);
        QCOMPARE(scene.viewRadiusKm(), radius);
        // new contacts keep the filter
        scene.setBandContacts(logs);
        QCOMPARE(scene.contacts().size(), calls.size());
        // without its band the filter shows every band, and takes hold again when the band is back
        scene.setBandContacts({logs[0]});
        QCOMPARE(scene.contacts().size(), 2); // 144 MHz alone is left
        QCOMPARE(scene.filteredBand(), filtered == 0 ? 0 : -1);
        scene.setBandContacts(logs);
        QCOMPARE(scene.filteredBand(), filtered);
        QCOMPARE(scene.contacts().size(), calls.size());
        scene.setBandFilter(QString());
        QCOMPARE(scene.contacts().size(), 3);
    }

    // The dots follow every change of a band's rows (a cell edited, a row added, the rows replaced), a
    // band's place in the contest and the own locator, while an unchanged band's dots stay as they were.
    void sceneFollowsChangedRows()
    {
        LogRows b144;
        b144.setDataRows({row("1", "260606", "1405", "YO3XYZ", "KN34AA")});
        LogRows b432;
        b432.setDataRows({row("1", "260606", "1410", "OE1AAA", "JN88EF")});
        StationMapScene scene;
        scene.setOwnLocator(QStringLiteral("KN24EK"));
        QVector<MapBandLog> logs = {{QStringLiteral("144 MHz"), &b144}, {QStringLiteral("432 MHz"), &b432}};
        scene.setBandContacts(logs);
        QCOMPARE(scene.contacts().size(), 2);
        b144.setCell(1, LogRows::ColLocator, QStringLiteral("KN05PS"));
        scene.setBandContacts(logs);
        QCOMPARE(scene.contacts()[0].locator, QStringLiteral("KN05PS"));
        QCOMPARE(scene.contacts()[0].at, scene.projection().locator(QStringLiteral("KN05PS")));
        QCOMPARE(scene.contacts()[1].locator, QStringLiteral("JN88EF"));
        b432.setDataRows(
            {row("1", "260606", "1410", "OE1AAA", "JN88EF"), row("2", "260606", "1411", "HA5XX", "JN97MM")});
        scene.setBandContacts(logs);
        QCOMPARE(scene.contacts().size(), 3);
        QCOMPARE(scene.contacts()[2].call, QStringLiteral("HA5XX"));
        // a band added before them: the bands renumbered
        LogRows b50;
        b50.setDataRows({row("1", "260606", "1400", "YU1AA", "KN04AA")});
        logs.prepend({QStringLiteral("50 MHz"), &b50});
        scene.setBandContacts(logs);
        QStringList dots;
        for (const MapContact& c : scene.contacts())
            dots << c.call + QLatin1Char('/') + QString::number(c.band);
        QCOMPARE(dots, (QStringList{"YU1AA/0", "YO3XYZ/1", "OE1AAA/2", "HA5XX/2"}));
        // another own locator moves every dot
        scene.setOwnLocator(QStringLiteral("JN88EF"));
        scene.setBandContacts(logs);
        QCOMPARE(scene.contacts()[2].qrb, 1);
        QCOMPARE(scene.contacts()[2].at, scene.projection().locator(QStringLiteral("JN88EF")));
        // the stage window read again
        scene.setBandContacts(logs, EncodeDateTime(2026, 6, 7, 14, 0), EncodeDateTime(2026, 6, 8, 14, 0));
        QVERIFY(!scene.contacts()[0].currentStage);
        scene.setBandContacts(logs);
        QVERIFY(scene.contacts()[0].currentStage);
    }

    // One log, as before: one band of no label, every dot of band 0.
    void sceneOfOneLog()
    {
        LogRows rows;
        rows.setDataRows({row("1", "260606", "1405", "YO3XYZ", "KN34AA")});
        StationMapScene scene;
        scene.setOwnLocator(QStringLiteral("KN24EK"));
        scene.setContacts(rows);
        QCOMPARE(scene.bands(), QStringList{QString()});
        QCOMPARE(scene.contacts().size(), 1);
        QCOMPARE(scene.contacts()[0].band, 0);
    }

    void sceneTypedStation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("shown");
        QTest::newRow("full locator") << "KN34AA" << true;
        QTest::newRow("small letters") << "kn34aa" << true;
        QTest::newRow("not complete") << "KN34A" << false;
        // Subsquare letters run from A to X, so ZZ has the right shape but names no place.
        QTest::newRow("not a locator") << "KN34ZZ" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("own locator: the centre") << "KN24EK" << true;
    }
    void sceneTypedStation()
    {
        QFETCH(QString, typed);
        QFETCH(bool, shown);
        StationMapScene scene;
        scene.setOwnLocator(QStringLiteral("KN24EK"));
        scene.setTypedLocator(typed);
        QCOMPARE(scene.typedStation().has_value(), shown);
        // The scene must accept small letters and give the same point as for capitals. For the own
        // locator that is the centre, which still has to count as a station and not as nothing
        // typed.
        if (shown)
            QCOMPARE(*scene.typedStation(), scene.projection().locator(typed.toUpper()));
    }
};

// The class has Q_OBJECT in a .cpp file, so moc's output must be included here, after the class,
// or the test won't link.
QTEST_MAIN(TestStationMap)
#include "tst_stationmap.moc"
