/*
 * Checks how six-character locators become coordinates, and how the distance (QRB) and bearing
 * (QTF) between two positions are worked out. Slots with a matching _data function run once for
 * each row of its table. The Contact functions take locator text, while DistanceKm and
 * BearingDegrees are also fed plain degrees, so a wrong result can be traced to the text
 * conversion or to the geometry. QCOMPARE allows doubles a relative tolerance far finer than the
 * four decimals expected here.
 */
#include "contest/Locator.h"

#include <QtTest>

class TestLocator : public QObject
{
    Q_OBJECT
private slots:
    void qrbAndQtf_data();
    void qrbAndQtf();
    void coordinates_data();
    void coordinates();
    void ownLocatorScoresOne();
    void identicalPositionsGiveOne();
    void bearingRounding_data();
    void bearingRounding();
    void shortTextReadsAsBlanks();
};

void TestLocator::qrbAndQtf_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("qrb");
    QTest::addColumn<int>("qtf");

    QTest::newRow("KN34AA") << "KN24EK" << "KN34AA" << 141 << 109;
    QTest::newRow("KN24EL same longitude north") << "KN24EK" << "KN24EL" << 5 << 0;
    QTest::newRow("KN24EJ same longitude south") << "KN24EK" << "KN24EJ" << 5 << 180;
    QTest::newRow("KN24FK") << "KN24EK" << "KN24FK" << 7 << 90;
    QTest::newRow("JN45FL") << "KN24EK" << "JN45FL" << 1260 << 281;
    QTest::newRow("JO31AA to JO31AB") << "JO31AA" << "JO31AB" << 5 << 0;
    // Due north is 0 in the rows above but 360 here: the shorter way crosses the date line
    // slightly west of north, and the bearing rounds up to 360 without being folded back to 0.
    QTest::newRow("AA00AA to RR99XX") << "AA00AA" << "RR99XX" << 20483 << 360;
    QTest::newRow("lower-case other") << "KN24EK" << "kn34aa" << 141 << 109;
}

void TestLocator::qrbAndQtf()
{
    QFETCH(QString, own);
    QFETCH(QString, other);
    QFETCH(int, qrb);
    QFETCH(int, qtf);
    QCOMPARE(ContactQrb(own, other), qrb);
    QCOMPARE(ContactQtf(own, other), qtf);
    // The same distance by way of coordinates, from lower-cased text. It must equal the integer
    // QRB, so DistanceKm itself returns whole kilometres.
    const double km = DistanceKm(LocatorToLatitude(own.toLower()), LocatorToLongitude(own.toLower()),
                                 LocatorToLatitude(other.toLower()), LocatorToLongitude(other.toLower()));
    QCOMPARE(km, double(qrb));
}

void TestLocator::coordinates_data()
{
    QTest::addColumn<QString>("locator");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    // 0.08333333333 instead of 1/12 and the truncation give 24.3749, not 24.375.
    QTest::newRow("KN24EK") << "KN24EK" << 44.4375 << 24.3749;
    QTest::newRow("kn24ek") << "kn24ek" << 44.4375 << 24.3749;
    // The centre latitude is -90 + 1/48 = -89.97917. Cutting after four decimals gives -89.9791,
    // where rounding down would give -89.9792.
    QTest::newRow("AA00AA truncates toward zero") << "AA00AA" << -89.9791 << -179.9583;
    QTest::newRow("RR99XX") << "RR99XX" << 89.9791 << 179.9583;
}

void TestLocator::coordinates()
{
    QFETCH(QString, locator);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QCOMPARE(LocatorToLatitude(locator), latitude);
    QCOMPARE(LocatorToLongitude(locator), longitude);
}

void TestLocator::ownLocatorScoresOne()
{
    // A distance of zero counts as 1 km.
    QCOMPARE(ContactQrb("KN24EK", "KN24EK"), 1);
    QCOMPARE(ContactQrb("JO31AA", "JO31AA"), 1);
}

void TestLocator::identicalPositionsGiveOne()
{
    // Reachable only when the own locator is stored in another letter case than the contact's.
    QCOMPARE(DistanceKm(44.4375, 24.3749, 44.4375, 24.3749), 1.0);
    QCOMPARE(DistanceKm(0, 0, 0, 0), 1.0);
    QCOMPARE(ContactQrb("KN24EK", "kn24ek"), 1);
}

void TestLocator::bearingRounding_data()
{
    QTest::addColumn<double>("lonB");
    QTest::addColumn<int>("qtf");

    // From (0, 0) to (10, lonB): bearings just either side of north and halves taken to even.
    QTest::newRow("359.994 shows 360") << -0.001 << 360;
    QTest::newRow("359.950 shows 360") << -0.0087 << 360;
    QTest::newRow("359.500 shows 360") << -0.0872 << 360;
    QTest::newRow("359.499 to 359.5 to 360") << -0.0875 << 360;
    QTest::newRow("359.44 shows 359") << -0.098 << 359;
    QTest::newRow("0.03 shows 0") << 0.005 << 0;
    // Rounding goes in two steps, to one decimal and then to a whole number: 358.535 becomes 358.5
    // and then 358, although rounding once would give 359.
    QTest::newRow("358.535 to 358.5 to 358") << -0.25837 << 358;
    QTest::newRow("357.545 to 357.5 to 358") << -0.43311 << 358;
    QTest::newRow("2.494 to 2.5 to 2") << 0.44011 << 2;
    QTest::newRow("1.505 to 1.5 to 2") << 0.26535 << 2;
}

void TestLocator::bearingRounding()
{
    QFETCH(double, lonB);
    QFETCH(int, qtf);
    QCOMPARE(BearingDegrees(0, 0, 10, lonB), qtf);
}

void TestLocator::shortTextReadsAsBlanks()
{
    QCOMPARE(LocatorToLatitude("KN2"), LocatorToLatitude("KN2   "));
    QCOMPARE(LocatorToLongitude("KN2"), LocatorToLongitude("KN2   "));
    QCOMPARE(LocatorToLatitude(QString()), LocatorToLatitude("      "));
    // For fragments the test asks for the 1 km minimum and no particular figure.
    QVERIFY(ContactQrb("KN24EK", "KN") >= 1);
    QVERIFY(ContactQrb("KN24EK", QString()) >= 1);
}

// A QCoreApplication is enough, as these tests open no window.
QTEST_GUILESS_MAIN(TestLocator)
#include "tst_locator.moc"
