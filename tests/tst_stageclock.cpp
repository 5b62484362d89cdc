#include "log/LogRows.h"
#include "contest/StageClock.h"
#include "storage/DateTimeUtil.h"
#include "storage/IniStore.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

qint64 utcSeconds(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
}

QDateTime at(int hour, int minute, int second, int msec, int day = 6)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute, second, msec), Qt::UTC);
}

const QString kOut = QStringLiteral("Out of contest");

} // namespace

class TestStageClock : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void oneStage_data();
    void oneStage();
    void fieldTexts();
    void localTimeIsTakenAsUtc();
    void twoStages_data();
    void twoStages();
    void missingKeysAreOutOfContest();

    void prefillFromStageStart();
    void prefillFromLastRow();
    void prefillWithoutStageKeys();

private:
    void setStage(int stage, qint64 start, qint64 stop);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<IniStore> m_settings;
};

void TestStageClock::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<IniStore>(m_dir->filePath("setup.ini"));
}

void TestStageClock::cleanup()
{
    m_settings.reset();
    m_dir.reset();
}

void TestStageClock::setStage(int stage, qint64 start, qint64 stop)
{
    const QString prefix = QStringLiteral("Etapa %1-a ").arg(stage);
    m_settings->writeInteger("Setari", prefix + "start", int(start));
    m_settings->writeInteger("Setari", prefix + "stop", int(stop));
}

void TestStageClock::oneStage_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("running");

    // Both ends are exclusive.
    QTest::newRow("13:59:59.999") << at(13, 59, 59, 999) << kOut << false;
    QTest::newRow("14:00:00.000") << at(14, 0, 0, 0) << kOut << false;
    QTest::newRow("14:00:00.250") << at(14, 0, 0, 250) << "14:00:00  UTC" << true;
    QTest::newRow("15:59:59.999") << at(15, 59, 59, 999) << "15:59:59  UTC" << true;
    QTest::newRow("16:00:00.000") << at(16, 0, 0, 0) << kOut << false;
    QTest::newRow("next day") << at(14, 30, 0, 0, 7) << kOut << false;
}

void TestStageClock::oneStage()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, panel);
    QFETCH(bool, running);
    setStage(1, utcSeconds(2026, 6, 6, 14, 0), utcSeconds(2026, 6, 6, 16, 0));
    // Stage 2 keys are ignored while "Etapa doua" says there is none.
    setStage(2, utcSeconds(2026, 6, 7, 14, 0), utcSeconds(2026, 6, 7, 16, 0));

    const ClockTick tick = ContestClockTick(now, *m_settings, kOut);
    QCOMPARE(tick.panelText, panel);
    if (running) {
        QCOMPARE(tick.window.start, UnixTimeToDateTime(utcSeconds(2026, 6, 6, 14, 0)));
        QCOMPARE(tick.window.end, UnixTimeToDateTime(utcSeconds(2026, 6, 6, 16, 0)));
    } else {
        QCOMPARE(tick.window.start, 0.0);
        QCOMPARE(tick.window.end, 0.0);
    }
}

void TestStageClock::fieldTexts()
{
    const QDateTime now(QDate(2026, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
    const ClockTick tick = ContestClockTick(now, *m_settings, kOut);
    QCOMPARE(tick.day, QString("02"));
    QCOMPARE(tick.month, QString("01"));
    QCOMPARE(tick.year, QString("2026"));
    QCOMPARE(tick.hour, QString("03"));
    QCOMPARE(tick.minute, QString("04"));
}

void TestStageClock::localTimeIsTakenAsUtc()
{
    setStage(1, utcSeconds(2026, 6, 6, 14, 0), utcSeconds(2026, 6, 6, 16, 0));
    const QDateTime bucharest(QDate(2026, 6, 6), QTime(17, 30, 0), Qt::OffsetFromUTC, 3 * 3600);
    const ClockTick tick = ContestClockTick(bucharest, *m_settings, kOut);
    QCOMPARE(tick.hour, QString("14"));
    QCOMPARE(tick.panelText, QString("14:30:00  UTC"));
}

void TestStageClock::twoStages_data()
{
    QTest::addColumn<QString>("etapaDoua");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("stage");

    QTest::newRow("stage 1") << "True" << at(15, 0, 0, 0) << "Etapa 1-a  15:00:00  UTC" << 1;
    QTest::newRow("stage 2") << "True" << at(9, 15, 7, 0, 7) << "Etapa 2-a  09:15:07  UTC" << 2;
    QTest::newRow("between") << "True" << at(20, 0, 0, 0) << kOut << 0;
    QTest::newRow("any other word") << "Yes" << at(9, 15, 7, 0, 7) << "Etapa 2-a  09:15:07  UTC" << 2;
    QTest::newRow("lower-case false") << "false" << at(9, 15, 7, 0, 7) << "Etapa 2-a  09:15:07  UTC" << 2;
    QTest::newRow("one stage") << "False" << at(9, 15, 7, 0, 7) << kOut << 0;
    QTest::newRow("one stage, no word") << QString() << at(15, 0, 0, 0) << "15:00:00  UTC" << 1;
}

void TestStageClock::twoStages()
{
    QFETCH(QString, etapaDoua);
    QFETCH(QDateTime, now);
    QFETCH(QString, panel);
    QFETCH(int, stage);
    const qint64 s1 = utcSeconds(2026, 6, 6, 14, 0), e1 = utcSeconds(2026, 6, 6, 16, 0);
    const qint64 s2 = utcSeconds(2026, 6, 7, 8, 0), e2 = utcSeconds(2026, 6, 7, 10, 0);
    setStage(1, s1, e1);
    setStage(2, s2, e2);
    if (!etapaDoua.isNull())
        m_settings->writeString("Setari", "Etapa doua", etapaDoua);

    const ClockTick tick = ContestClockTick(now, *m_settings, kOut);
    QCOMPARE(tick.panelText, panel);
    const StageWindow expected = stage == 1   ? StageWindow{UnixTimeToDateTime(s1), UnixTimeToDateTime(e1)}
                                 : stage == 2 ? StageWindow{UnixTimeToDateTime(s2), UnixTimeToDateTime(e2)}
                                              : StageWindow{};
    QCOMPARE(tick.window.start, expected.start);
    QCOMPARE(tick.window.end, expected.end);
}

void TestStageClock::missingKeysAreOutOfContest()
{
    m_settings->writeString("Setari", "Etapa doua", "True");
    const ClockTick tick = ContestClockTick(at(15, 0, 0, 0), *m_settings, kOut);
    QCOMPARE(tick.panelText, kOut);
    QCOMPARE(tick.window.start, 0.0);
    QCOMPARE(tick.window.end, 0.0);
}

void TestStageClock::prefillFromStageStart()
{
    const qint64 start = utcSeconds(2026, 6, 6, 14, 0);
    setStage(1, start, utcSeconds(2026, 6, 6, 16, 0));
    LogRows grid;
    const OfflinePrefill prefill = OfflineLogPrefill(grid, *m_settings);
    QVERIFY(!prefill.fromLastRow);
    QCOMPARE(prefill.day, QString("06"));
    QCOMPARE(prefill.month, QString("06"));
    QCOMPARE(prefill.year, QString("2026"));
    QCOMPARE(prefill.hour, QString("14"));
    QCOMPARE(prefill.minute, QString("00"));
    QCOMPARE(prefill.stage1Start, UnixTimeToDateTime(start));
    QVERIFY(prefill.mode.isEmpty());
}

void TestStageClock::prefillFromLastRow()
{
    setStage(1, utcSeconds(2026, 6, 6, 14, 0), utcSeconds(2026, 6, 6, 16, 0));
    LogRows grid;
    grid.setDataRows({{"1", "260606", "1410", "YO3ABC", "CW", "599", "001", "599", "001", "KN34AA", "141", "141"},
                      {"2", "260607", "1532", "YO3XYZ", "FM", "59", "002", "59", "002", "KN24EL", "5", "5"}});
    const OfflinePrefill prefill = OfflineLogPrefill(grid, *m_settings);
    QVERIFY(prefill.fromLastRow);
    QCOMPARE(prefill.day, QString("07"));
    QCOMPARE(prefill.month, QString("06"));
    QCOMPARE(prefill.year, QString("2026"));
    QCOMPARE(prefill.hour, QString("15"));
    QCOMPARE(prefill.minute, QString("32"));
    QCOMPARE(prefill.mode, QString("FM"));
}

void TestStageClock::prefillWithoutStageKeys()
{
    LogRows grid;
    const OfflinePrefill prefill = OfflineLogPrefill(grid, *m_settings);
    QCOMPARE(prefill.day + prefill.month + prefill.year + prefill.hour + prefill.minute, QString("010119700000"));
    QCOMPARE(prefill.stage1Start, kUnixEpochDays);
}

QTEST_GUILESS_MAIN(TestStageClock)
#include "tst_stageclock.moc"
