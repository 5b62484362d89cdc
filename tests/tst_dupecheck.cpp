#include "log/CallRowIndex.h"
#include "log/LogRows.h"
#include "contest/StageClock.h"
#include "contest/StageTimes.h"
#include "storage/DateTimeUtil.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

qint64 utcSeconds(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
}

// Stage 1: 6 June 2026 14:00-16:00; stage 2: 7 June 2026 08:00-10:00.
const qint64 kS1 = utcSeconds(2026, 6, 6, 14, 0);
const qint64 kE1 = utcSeconds(2026, 6, 6, 16, 0);
const qint64 kS2 = utcSeconds(2026, 6, 7, 8, 0);
const qint64 kE2 = utcSeconds(2026, 6, 7, 10, 0);

StageWindow window(qint64 start, qint64 stop)
{
    return {UnixTimeToDateTime(start), UnixTimeToDateTime(stop)};
}

QStringList row(int nr, const QString& date, const QString& time, const QString& call, const QString& mode)
{
    return {QString::number(nr), date, time, call, mode, "59", "001", "59", "001", "KN34AA", "141", "141"};
}

DupeQuery onlineQuery(const QString& call, const QString& mode = QStringLiteral("SSB"))
{
    DupeQuery q;
    q.call = call;
    q.mode = mode;
    q.online = true;
    return q;
}

DupeQuery offlineQuery(const QString& call, const QString& date, const QString& time)
{
    DupeQuery q = onlineQuery(call);
    q.online = false;
    q.year = "20" + date.left(2);
    q.month = date.mid(2, 2);
    q.day = date.mid(4, 2);
    q.hour = time.left(2);
    q.minute = time.right(2);
    return q;
}

} // namespace

Q_DECLARE_METATYPE(DupeQuery)
Q_DECLARE_METATYPE(StageWindow)

class TestDupeCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void online_data();
    void online();
    void moonContestComparesModes_data();
    void moonContestComparesModes();
    // The search over given rows answers as the search over every row.
    void amongGivenRows_data() { online_data(); }
    void amongGivenRows();

    void offline_data();
    void offline();
    void offlineWindowStaysWhenNoStageHolds();

    void unconvertibleDates_data();
    void unconvertibleDates();

    // The search through the callsign index answers as the scan of the log does, and follows the rows' changes.
    void indexAgreesWithScan_data();
    void indexAgreesWithScan();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<IniStore> m_settings;
    LogRows m_grid;
};

void TestDupeCheck::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<IniStore>(m_dir->filePath("setup.ini"));
    m_settings->writeInteger("Setari", "Etapa 1-a start", int(kS1));
    m_settings->writeInteger("Setari", "Etapa 1-a stop", int(kE1));
    m_settings->writeInteger("Setari", "Etapa 2-a start", int(kS2));
    m_settings->writeInteger("Setari", "Etapa 2-a stop", int(kE2));
    m_settings->writeString("Setari", "Etapa doua", "True");
    m_grid.setDataRows({row(1, "260606", "1400", "YO3ABC", "SSB"), row(2, "260606", "1430", "HA1XYZ", "CW"),
                        row(3, "260606", "1500", "YO3ABC", "CW"), row(4, "260607", "0815", "OK1AAA", "SSB"),
                        row(5, "260606", "1600", "YO9LAST", "SSB")});
}

void TestDupeCheck::cleanup()
{
    m_settings.reset();
    m_dir.reset();
}

void TestDupeCheck::online_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<StageWindow>("stage");
    QTest::addColumn<int>("expected");

    QTest::newRow("same stage, first row wins") << "YO3ABC" << window(kS1, kE1) << 1;
    QTest::newRow("mode ignored outside moon contest") << "HA1XYZ" << window(kS1, kE1) << 2;
    QTest::newRow("worked in stage 1, now stage 2") << "YO3ABC" << window(kS2, kE2) << -1;
    QTest::newRow("worked in stage 2") << "OK1AAA" << window(kS2, kE2) << 4;
    QTest::newRow("outside every window") << "YO3ABC" << StageWindow{} << -1;
    QTest::newRow("row at the window end") << "YO9LAST" << window(kS1, kE1) << -1;
    QTest::newRow("callsign compared exactly") << "yo3abc" << window(kS1, kE1) << -1;
    QTest::newRow("prefix is not a dupe") << "YO3AB" << window(kS1, kE1) << -1;
    QTest::newRow("empty callsign") << QString() << window(kS1, kE1) << -1;
}

void TestDupeCheck::amongGivenRows()
{
    QFETCH(QString, call);
    QFETCH(StageWindow, stage);
    QFETCH(int, expected);
    const StageTimes stages = StageTimes::read(*m_settings);
    QList<int> ofCall;
    for (int r = 1; r < m_grid.rowCount(); ++r)
        if (m_grid.cell(r, LogRows::ColCall) == call)
            ofCall << r;
    StageWindow inForce = stage;
    QCOMPARE(FindDupeRowAmong(m_grid, ofCall, onlineQuery(call), stages, inForce), expected);
    // every row given: the other callsigns passed over; rows beyond the log ignored
    QCOMPARE(FindDupeRowAmong(m_grid, {0, 1, 2, 3, 4, 5, 6, 99}, onlineQuery(call), stages, inForce), expected);
    QCOMPARE(FindDupeRowAmong(m_grid, {}, onlineQuery(call), stages, inForce), -1);
}

void TestDupeCheck::online()
{
    QFETCH(QString, call);
    QFETCH(StageWindow, stage);
    QFETCH(int, expected);
    StageWindow inForce = stage;
    QCOMPARE(FindDupeRow(m_grid, onlineQuery(call), *m_settings, inForce), expected);
    // Online the clock owns the window; the search leaves it alone.
    QCOMPARE(inForce.start, stage.start);
    QCOMPARE(inForce.end, stage.end);
}

void TestDupeCheck::moonContestComparesModes_data()
{
    QTest::addColumn<QString>("loggedMode");
    QTest::addColumn<QString>("typedMode");
    QTest::addColumn<bool>("dupe");

    QTest::newRow("SSB then SSB") << "SSB" << "SSB" << true;
    QTest::newRow("SSB then FM") << "SSB" << "FM" << true;
    QTest::newRow("FM then SSB") << "FM" << "SSB" << true;
    QTest::newRow("SSB then CW") << "SSB" << "CW" << false;
    QTest::newRow("SSB then DIGI") << "SSB" << "DIGI" << false;
    QTest::newRow("DIGI then DIGI") << "DIGI" << "DIGI" << true;
}

void TestDupeCheck::moonContestComparesModes()
{
    QFETCH(QString, loggedMode);
    QFETCH(QString, typedMode);
    QFETCH(bool, dupe);
    m_grid.setDataRows({row(1, "260606", "1430", "EME1AB", loggedMode)});
    DupeQuery q = onlineQuery("EME1AB", typedMode);
    q.moonContest = true;
    StageWindow w = window(kS1, kE1);
    QCOMPARE(FindDupeRow(m_grid, q, *m_settings, w), dupe ? 1 : -1);
}

void TestDupeCheck::offline_data()
{
    QTest::addColumn<DupeQuery>("query");
    QTest::addColumn<QString>("etapaDoua");
    QTest::addColumn<int>("expected");
    QTest::addColumn<StageWindow>("chosen");

    // The row's own time chooses the stage; the entry must lie in the same one.
    QTest::newRow("same stage") << offlineQuery("YO3ABC", "260606", "1545") << "True" << 1 << window(kS1, kE1);
    QTest::newRow("row in stage 1, entry in stage 2")
        << offlineQuery("YO3ABC", "260607", "0900") << "True" << -1 << window(kS1, kE1);
    QTest::newRow("row and entry in stage 2")
        << offlineQuery("OK1AAA", "260607", "0959") << "True" << 4 << window(kS2, kE2);
    QTest::newRow("entry at the stage end")
        << offlineQuery("YO3ABC", "260606", "1600") << "True" << -1 << window(kS1, kE1);
    QTest::newRow("one stage: row in stage 2 time never counts")
        << offlineQuery("OK1AAA", "260607", "0900") << "False" << -1 << window(kS1, kE1);
}

void TestDupeCheck::offline()
{
    QFETCH(DupeQuery, query);
    QFETCH(QString, etapaDoua);
    QFETCH(int, expected);
    QFETCH(StageWindow, chosen);
    m_settings->writeString("Setari", "Etapa doua", etapaDoua);
    StageWindow w;
    QCOMPARE(FindDupeRow(m_grid, query, *m_settings, w), expected);
    QCOMPARE(w.start, chosen.start);
    QCOMPARE(w.end, chosen.end);
}

void TestDupeCheck::offlineWindowStaysWhenNoStageHolds()
{
    m_grid.setDataRows({row(1, "260610", "1200", "YO3ABC", "SSB")});
    StageWindow w = window(kS2, kE2);
    QCOMPARE(FindDupeRow(m_grid, offlineQuery("YO3ABC", "260607", "0900"), *m_settings, w), -1);
    QCOMPARE(w.start, UnixTimeToDateTime(kS2));
    QCOMPARE(w.end, UnixTimeToDateTime(kE2));
}

void TestDupeCheck::unconvertibleDates_data()
{
    QTest::addColumn<DupeQuery>("query");
    QTest::addColumn<QString>("rowDate");
    QTest::addColumn<bool>("throws");

    DupeQuery dayZero = offlineQuery("YO3ABC", "260600", "1430");
    QTest::newRow("offline day 0, callsign logged") << dayZero << "260606" << true;
    dayZero.call = "YO3NEW";
    QTest::newRow("offline day 0, callsign new") << dayZero << "260606" << false;
    DupeQuery emptyMinute = offlineQuery("YO3ABC", "260606", "1430");
    emptyMinute.minute.clear();
    QTest::newRow("offline empty minute") << emptyMinute << "260606" << true;
    QTest::newRow("online row dated 31 April") << onlineQuery("YO3ABC") << "260431" << true;
    QTest::newRow("online row dated 31 April, other callsign") << onlineQuery("HA1XYZ") << "260431" << false;
}

void TestDupeCheck::unconvertibleDates()
{
    QFETCH(DupeQuery, query);
    QFETCH(QString, rowDate);
    QFETCH(bool, throws);
    m_grid.setDataRows({row(1, "260606", "1430", "HA1XYZ", "SSB"), row(2, rowDate, "1430", "YO3ABC", "SSB")});
    StageWindow w = window(kS1, kE1);
    if (throws)
        QVERIFY_THROWS_EXCEPTION(OperationError, FindDupeRow(m_grid, query, *m_settings, w));
    else
        QCOMPARE(FindDupeRow(m_grid, query, *m_settings, w), query.call == "HA1XYZ" ? 1 : -1);
}


void TestDupeCheck::indexAgreesWithScan_data()
{
    QTest::addColumn<QString>("change"); // what happens to the rows between the two searches
    QTest::newRow("rows unchanged") << "none";
    QTest::newRow("a callsign edited") << "edit";
    QTest::newRow("a row added") << "add";
    QTest::newRow("rows replaced") << "replace";
}

void TestDupeCheck::indexAgreesWithScan()
{
    QFETCH(QString, change);
    const CallRowIndex index(m_grid);
    const QList<DupeQuery> queries = {onlineQuery("YO3ABC"), onlineQuery("HA1XYZ"), onlineQuery("QX9NEW"),
                                      onlineQuery(QString()), offlineQuery("YO3ABC", "260606", "1545"),
                                      offlineQuery("OK1AAA", "260607", "0959"), offlineQuery("QX9NEW", "260606", "1410")};
    auto compareAll = [&] {
        for (const DupeQuery& q : queries) {
            StageWindow scanned = window(kS1, kE1);
            StageWindow indexed = scanned;
            QCOMPARE(FindDupeRow(m_grid, index, q, *m_settings, indexed), FindDupeRow(m_grid, q, *m_settings, scanned));
            QCOMPARE(indexed.start, scanned.start);
            QCOMPARE(indexed.end, scanned.end);
        }
    };
    compareAll();
    if (change == "edit") {
        m_grid.setCell(1, LogRows::ColCall, "QX9NEW");
    } else if (change == "add") {
        m_grid.setRowCount(m_grid.rowCount() + 1);
        m_grid.setRow(m_grid.rowCount() - 1, row(6, "260606", "1410", "QX9NEW", "SSB"));
    } else if (change == "replace") {
        m_grid.setDataRows({row(1, "260606", "1410", "QX9NEW", "SSB"), row(2, "260606", "1420", "YO3ABC", "SSB")});
    }
    compareAll();
    StageWindow inForce = window(kS1, kE1);
    QCOMPARE(FindDupeRow(m_grid, index, onlineQuery("QX9NEW"), *m_settings, inForce) > 0, change != "none");
}

QTEST_GUILESS_MAIN(TestDupeCheck)
#include "tst_dupecheck.moc"
