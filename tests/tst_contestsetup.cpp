#include "contest/ContestSetup.h"

#include "storage/DateTimeUtil.h"
#include "storage/IniStore.h"

#include <QtTest>

namespace {

// A settings store held in memory with these lines.
IniStore storeWith(const QStringList& lines)
{
    IniStore store = IniStore(QString()).detachedCopy();
    store.replaceLines(lines);
    return store;
}

qint64 utcSeconds(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
}

} // namespace

class TestContestSetup : public QObject
{
    Q_OBJECT
private slots:
    void missingKeys();
    void storedValues();
    void multiplier_data();
    void multiplier();
    void stageKeys_data();
    void stageKeys();
    void stageOfMinute_data();
    void stageOfMinute();
    void windowsInDayCounts();
};

void TestContestSetup::missingKeys()
{
    // What every reader has always taken for a missing key.
    const ContestSetup setup = ContestSetup::read(storeWith({}));
    QCOMPARE(setup.contestName, QString());
    QCOMPARE(setup.ownCall, QStringLiteral("NoCall"));
    QCOMPARE(setup.ownLocator, QStringLiteral("KN24EK"));
    QCOMPARE(setup.band, QStringLiteral("144 MHz"));
    QCOMPARE(setup.section, QString());
    QCOMPARE(setup.ownQth, QString());
    QVERIFY(!setup.moonContest);
    QVERIFY(setup.onlineLogging);
    QCOMPARE(setup.multiplier, 1);
    QVERIFY(!setup.stages.anySet());
    QVERIFY(!setup.stages.twoStages);
}

void TestContestSetup::storedValues()
{
    const ContestSetup setup = ContestSetup::read(storeWith({
        "[edi]", // sections and keys are found ignoring case, as the store finds them
        "TName=YO VHF",
        "pcall=YO3XYZ",
        "PWWLo=KN34AA",
        "PBand=432 MHz",
        "PSect=SO",
        "[Setari]",
        "MoonContest=1",
        "Locator=BUCURESTI",
        "Log=OFFLINE Log",
        "[Statistica]",
        "Multiplicator=3",
    }));
    QCOMPARE(setup.contestName, QStringLiteral("YO VHF"));
    QCOMPARE(setup.ownCall, QStringLiteral("YO3XYZ"));
    QCOMPARE(setup.ownLocator, QStringLiteral("KN34AA"));
    QCOMPARE(setup.band, QStringLiteral("432 MHz"));
    QCOMPARE(setup.section, QStringLiteral("SO"));
    QCOMPARE(setup.ownQth, QStringLiteral("BUCURESTI"));
    QVERIFY(setup.moonContest);
    QVERIFY(!setup.onlineLogging);
    QCOMPARE(setup.multiplier, 3);

    // A key present but empty is empty, not the fallback.
    const ContestSetup empty = ContestSetup::read(storeWith({"[EDI]", "PCall=", "PBand="}));
    QCOMPARE(empty.ownCall, QString());
    QCOMPARE(empty.band, QString());
}

void TestContestSetup::multiplier_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("multiplier");
    QTest::newRow("number") << "2" << 2;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("not a number") << "x2" << 1;
    QTest::newRow("hexadecimal") << "0x10" << 16;
    QTest::newRow("zero") << "0" << 0;
}

void TestContestSetup::multiplier()
{
    QFETCH(QString, stored);
    QFETCH(int, multiplier);
    QCOMPARE(ContestSetup::read(storeWith({"[Statistica]", "Multiplicator=" + stored})).multiplier, multiplier);
}

void TestContestSetup::stageKeys_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("twoStages");
    QTest::addColumn<qint64>("start1");
    QTest::addColumn<qint64>("stop2");
    QTest::addColumn<bool>("anySet");
    QTest::addColumn<bool>("anyInForceSet");

    QTest::newRow("none") << QStringList{"[Setari]"} << false << qint64(0) << qint64(0) << false << false;
    QTest::newRow("one stage") << QStringList{"[Setari]", "Etapa doua=False", "Etapa 1-a start=1780754400",
                                              "Etapa 1-a stop=1780840740"}
                               << false << qint64(1780754400) << qint64(0) << true << true;
    // Any word but "False" means a second stage.
    QTest::newRow("lower-case false is a second stage")
        << QStringList{"[Setari]", "Etapa doua=false", "Etapa 2-a stop=1780848000"} << true << qint64(0)
        << qint64(1780848000) << true << true;
    // A stage 2 set while stage 2 is off is set, but not in force.
    QTest::newRow("only stage 2 set, stage 2 off")
        << QStringList{"[Setari]", "Etapa doua=False", "Etapa 2-a start=1780844400"} << false << qint64(0)
        << qint64(0) << true << false;
    QTest::newRow("not a number reads 0")
        << QStringList{"[Setari]", "Etapa 1-a start=yesterday"} << false << qint64(0) << qint64(0) << false << false;
}

void TestContestSetup::stageKeys()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, twoStages);
    QFETCH(qint64, start1);
    QFETCH(qint64, stop2);
    QFETCH(bool, anySet);
    QFETCH(bool, anyInForceSet);
    const StageTimes stages = ContestSetup::read(storeWith(lines)).stages;
    QCOMPARE(stages.twoStages, twoStages);
    QCOMPARE(stages.inForce(), twoStages ? 2 : 1);
    QCOMPARE(stages.start[0], start1);
    QCOMPARE(stages.stop[1], stop2);
    QCOMPARE(stages.anySet(), anySet);
    QCOMPARE(stages.anyInForceSet(), anyInForceSet);
}

void TestContestSetup::stageOfMinute_data()
{
    QTest::addColumn<bool>("twoStages");
    QTest::addColumn<qint64>("minute");
    QTest::addColumn<int>("stage");
    // Stage 1: 6 June 14:00 to 7 June 14:00; stage 2: 7 June 13:00 to 18:00 (overlapping stage 1).
    QTest::newRow("minute before the start") << true << utcSeconds(6, 13, 59) << 0;
    QTest::newRow("the start minute") << true << utcSeconds(6, 14, 0) << 1;
    QTest::newRow("the last minute") << true << utcSeconds(7, 13, 59) << 1;
    QTest::newRow("the overlap: stage 1 wins") << true << utcSeconds(7, 13, 30) << 1;
    QTest::newRow("the end minute is stage 2's") << true << utcSeconds(7, 14, 0) << 2;
    QTest::newRow("the end minute without stage 2") << false << utcSeconds(7, 14, 0) << 0;
    QTest::newRow("after stage 2") << true << utcSeconds(7, 18, 0) << 0;
}

void TestContestSetup::stageOfMinute()
{
    QFETCH(bool, twoStages);
    QFETCH(qint64, minute);
    QFETCH(int, stage);
    StageTimes stages;
    stages.start[0] = utcSeconds(6, 14, 0);
    stages.stop[0] = utcSeconds(7, 14, 0);
    stages.start[1] = utcSeconds(7, 13, 0);
    stages.stop[1] = utcSeconds(7, 18, 0);
    stages.twoStages = twoStages;
    QCOMPARE(stages.stageOfMinute(minute), stage);
}

void TestContestSetup::windowsInDayCounts()
{
    StageTimes stages;
    stages.start[0] = utcSeconds(6, 14, 0);
    stages.stop[0] = utcSeconds(7, 14, 0);
    const StageWindow first = stages.window(1);
    QCOMPARE(first.start, UnixTimeToDateTime(stages.start[0]));
    QCOMPARE(first.end, UnixTimeToDateTime(stages.stop[0]));
    // A stage never set is the window of 1970, as the clock has always made it.
    const StageWindow second = stages.window(2);
    QCOMPARE(second.start, UnixTimeToDateTime(0));
    QCOMPARE(second.end, UnixTimeToDateTime(0));
}

QTEST_GUILESS_MAIN(TestContestSetup)
#include "tst_contestsetup.moc"
