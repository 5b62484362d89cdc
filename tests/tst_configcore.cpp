#include "config/ContestConfigChanges.h"

#include "storage/ContestSettings.h"
#include "storage/DateTimeUtil.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

qint64 unixTime(int year, int month, int day, int hour, int minute)
{
    return DateTimeToUnixTime(EncodeDateTime(year, month, day, hour, minute));
}

// A configured one-period contest: 6 June 14:00 to 7 June 13:59, stage 2 on 7 June 15:00 to 18:05.
ConfigurationFields oneContest()
{
    ConfigurationFields f;
    f.timeTexts = {"14", "13", "00", "59", "15", "18", "00", "05"};
    f.stageDates = {QDate(2026, 6, 6), QDate(2026, 6, 7), QDate(2026, 6, 7), QDate(2026, 6, 7)};
    f.ediTexts.insert(&Setting::ContestName, QStringLiteral("YO VHF CONTEST"));
    f.ediTexts.insert(&Setting::OwnCall, QStringLiteral("YO3XYZ"));
    f.ediTexts.insert(&Setting::OwnLocator, QStringLiteral("KN34AA"));
    f.band = QStringLiteral("432 MHz");
    f.multiplier = QStringLiteral("3");
    return f;
}

QStringList texts(const std::array<QString, 8>& values)
{
    return QStringList(values.begin(), values.end());
}

// The writes as "section/key=value" lines, in order.
QStringList writeLines(const QVector<SettingWrite>& writes)
{
    QStringList lines;
    for (const auto& [key, value] : writes)
        lines << key->section + u'/' + key->key + u'=' + value;
    return lines;
}

QString written(const ConfigurationAnswer& answer, const SettingKey& key)
{
    for (const auto& [k, value] : answer.writes)
        if (k == &key)
            return value;
    return QStringLiteral("<not written>");
}

} // namespace

class TestConfigCore : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void accepted_data();
    void accepted();
    void writesEveryKeyInOrder();
    void newLogFlowEmptiesEquipment();
    void refusedFileWritesNothing();
};

void TestConfigCore::refusals_data()
{
    QTest::addColumn<bool>("stage2");
    QTest::addColumn<int>("field"); // the time text changed, an index into timeTexts
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("stop1"); // the stage 1 end date
    QTest::addColumn<int>("message"); // -1: none
    QTest::addColumn<int>("cleared");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("shownTexts"); // empty: the texts stay as typed
    QTest::addColumn<bool>("instantsShown");

    const QDate stop1(2026, 6, 7);
    const QStringList none;
    // Completeness: the message names the period and the end; nothing else changes.
    QTest::newRow("one period, start hour") << false << 0 << "" << stop1 << int(MsgNoContestStart) << -1 << ""
                                            << none << false;
    QTest::newRow("one period, end minute") << false << 3 << "" << stop1 << int(MsgNoContestEnd) << -1 << ""
                                            << none << false;
    QTest::newRow("two periods, stage 1 start") << true << 2 << "" << stop1 << int(MsgNoStage1Start) << -1 << ""
                                                << none << false;
    QTest::newRow("two periods, stage 1 end") << true << 1 << "" << stop1 << int(MsgNoStage1End) << -1 << ""
                                              << none << false;
    QTest::newRow("two periods, stage 2 start") << true << 4 << "" << stop1 << int(MsgNoStage2Start) << -1 << ""
                                                << none << false;
    QTest::newRow("two periods, stage 2 end") << true << 7 << "" << stop1 << int(MsgNoStage2End) << -1 << ""
                                              << none << false;
    // Conversion: every text is a number, stage 2 in use or not.
    QTest::newRow("not a number") << false << 0 << "1a" << stop1 << -1 << -1 << "'1a' is not a valid integer value"
                                  << none << false;
    QTest::newRow("empty stage 2 field, stage 2 off")
        << false << 6 << "" << stop1 << -1 << -1 << "'' is not a valid integer value" << none << false;
    // Ranges: the field is emptied and focused, after the texts became two digits.
    QTest::newRow("hour 24") << false << 0 << "24" << stop1 << -1 << 0 << ""
                             << QStringList{"24", "13", "00", "59", "15", "18", "00", "05"} << false;
    QTest::newRow("minute 60")
        << false << 2 << "60" << stop1 << -1 << 2 << "" << QStringList{"14", "13", "60", "59", "15", "18", "00", "05"}
        << false;
    QTest::newRow("stage 2 hour checked while stage 2 is off")
        << false << 5 << "99" << stop1 << -1 << 5 << "" << QStringList{"14", "13", "00", "59", "15", "99", "00", "05"}
        << false;
    // Encoding: a negative hour passes the range check and fails to encode.
    QTest::newRow("negative hour") << false << 1 << "-1" << stop1 << -1 << -1 << "Invalid argument to time encode"
                                   << QStringList{"14", "-01", "00", "59", "15", "18", "00", "05"} << false;
    // Order: the pickers show the instants, then the message.
    QTest::newRow("one period, end before start")
        << false << 1 << "13" << QDate(2026, 6, 6) << int(MsgBadContestEnd) << -1 << ""
        << QStringList{"14", "13", "00", "59", "15", "18", "00", "05"} << true;
    QTest::newRow("stage 2 starts before stage 1 ends")
        << true << 4 << "12" << stop1 << int(MsgBadContestEnd) << -1 << ""
        << QStringList{"14", "13", "00", "59", "12", "18", "00", "05"} << true;
    // A date outside the stored 32-bit seconds (the pickers keep to it; the core is told so).
    QTest::newRow("date past 2038") << false << 1 << "13" << QDate(2040, 1, 1) << -1 << -1
                                    << "'01.01.2040' is not a valid date"
                                    << QStringList{"14", "13", "00", "59", "15", "18", "00", "05"} << true;
}

void TestConfigCore::refusals()
{
    QFETCH(bool, stage2);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QDate, stop1);
    QFETCH(int, message);
    QFETCH(int, cleared);
    QFETCH(QString, error);
    QFETCH(QStringList, shownTexts);
    QFETCH(bool, instantsShown);

    ConfigurationFields fields = oneContest();
    fields.secondStage = stage2;
    fields.timeTexts[field] = text;
    fields.stageDates[1] = stop1;
    const ConfigurationAnswer answer = ContestConfigChanges::check(fields);

    QVERIFY(!answer.accepted);
    QVERIFY(answer.writes.isEmpty());
    QCOMPARE(answer.message ? int(*answer.message) : -1, message);
    QCOMPARE(answer.clearedTimeField, cleared);
    QCOMPARE(answer.error, error);
    QCOMPARE(answer.timeTexts ? texts(*answer.timeTexts) : QStringList(), shownTexts);
    QCOMPARE(answer.stageInstants.has_value(), instantsShown);
}

void TestConfigCore::accepted_data()
{
    QTest::addColumn<bool>("stage2");
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QDate>("stop1");
    QTest::addColumn<QDate>("stop2");
    QTest::addColumn<QStringList>("expected"); // TDateStart, TDateStop, Etapa doua, the four instants

    const QDate june6(2026, 6, 6), june7(2026, 6, 7), june8(2026, 6, 8);
    auto at = [](int day, int hour, int minute) { return QString::number(unixTime(2026, 6, day, hour, minute)); };
    QTest::newRow("equal start and end")
        << false << QStringList{"14", "14", "00", "0", "15", "18", "00", "05"} << june6 << june7
        << QStringList{"20260606", "20260606", "False", at(6, 14, 0), at(6, 14, 0), at(7, 15, 0), at(7, 18, 5)};
    QTest::newRow("stage 2 off still writes stage 2")
        << false << QStringList{"14", "13", "00", "59", "15", "7", "00", "05"} << june7 << june8
        << QStringList{"20260606", "20260607", "False", at(6, 14, 0), at(7, 13, 59), at(7, 15, 0), at(8, 7, 5)};
    QTest::newRow("stage 2 on: the end date is stage 2's")
        << true << QStringList{"14", "13", "00", "59", "15", "18", "00", "05"} << june7 << june8
        << QStringList{"20260606", "20260608", "True", at(6, 14, 0), at(7, 13, 59), at(7, 15, 0), at(8, 18, 5)};
    QTest::newRow("stage 2 starting as stage 1 ends")
        << true << QStringList{"14", "15", "00", "00", "15", "18", "00", "05"} << june7 << june7
        << QStringList{"20260606", "20260607", "True", at(6, 14, 0), at(7, 15, 0), at(7, 15, 0), at(7, 18, 5)};
}

void TestConfigCore::accepted()
{
    QFETCH(bool, stage2);
    QFETCH(QStringList, times);
    QFETCH(QDate, stop1);
    QFETCH(QDate, stop2);
    QFETCH(QStringList, expected);

    ConfigurationFields fields = oneContest();
    fields.secondStage = stage2;
    for (int i = 0; i < 8; ++i)
        fields.timeTexts[i] = times.at(i);
    fields.stageDates[1] = stop1;
    fields.stageDates[3] = stop2;
    const ConfigurationAnswer answer = ContestConfigChanges::check(fields);

    QVERIFY(answer.accepted);
    QVERIFY(!answer.message);
    QVERIFY(answer.error.isEmpty());
    QCOMPARE(answer.clearedTimeField, -1);
    const SettingKey* keys[] = {&Setting::DateStart,   &Setting::DateStop,    &Setting::SecondStage,
                                &Setting::Stage1Start, &Setting::Stage1Stop, &Setting::Stage2Start,
                                &Setting::Stage2Stop};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(written(answer, *keys[i]), expected.at(i));
    // The texts shown as two digits, the pickers at their instants.
    for (int i = 0; i < 8; ++i)
        QCOMPARE((*answer.timeTexts)[i], times.at(i).rightJustified(2, u'0'));
    QCOMPARE((*answer.stageInstants)[1].toSecsSinceEpoch(), expected.at(4).toLongLong());
    QCOMPARE((*answer.stageInstants)[1].timeSpec(), Qt::UTC);
}

void TestConfigCore::writesEveryKeyInOrder()
{
    // The values of the dialog's "saves every key" run, typed in upper case as its edits turn them.
    ConfigurationFields fields;
    fields.timeTexts = {"14", "13", "00", "59", "15", "18", "00", "00"};
    fields.stageDates = {QDate(2026, 9, 5), QDate(2026, 9, 6), QDate(2026, 9, 6), QDate(2026, 9, 6)};
    const QPair<const SettingKey*, const char*> values[] = {
        {&Setting::ContestName, "YO VHF"},  {&Setting::OwnCall, "YO3XYZ"},    {&Setting::OwnLocator, "KN34AA"},
        {&Setting::Address1, "A1"},         {&Setting::Address2, "A2"},       {&Setting::Section, "SO"},
        {&Setting::Club, "CLUB"},           {&Setting::ResponsibleName, "ION"}, {&Setting::ResponsibleCall, "YO3R"},
        {&Setting::ResponsibleAddress1, "R1"}, {&Setting::ResponsibleAddress2, "R2"},
        {&Setting::PostalCode, "012345"},   {&Setting::City, "BUCURESTI"},    {&Setting::Country, "ROMANIA"},
        {&Setting::Phone, "0212"},          {&Setting::EmailOrBbs, "Mail@X"}, {&Setting::Operator1, "OP1"},
        {&Setting::Operator2, "OP2"},       {&Setting::TxEquipment, "TX"},    {&Setting::TxPower, "50"},
        {&Setting::RxEquipment, "RX"},      {&Setting::Antenna, "YAGI"},      {&Setting::AntennaHeightGround, "10"},
        {&Setting::AntennaHeightSea, "85 m"},
    };
    for (const auto& [key, text] : values)
        fields.ediTexts.insert(key, QLatin1String(text));
    fields.band = QStringLiteral("1,3 GHz");
    fields.multiplier = QStringLiteral("2");
    fields.moonContest = true;
    fields.ownQth = QStringLiteral("CERNICA");
    const ConfigurationAnswer answer = ContestConfigChanges::check(fields);
    QVERIFY(answer.accepted);

    const QStringList lines = writeLines(answer.writes);
    QCOMPARE(lines.first(), QStringLiteral("EDI/TDateStart=20260905"));
    QCOMPARE(lines.at(3), QStringLiteral("Setari/Etapa 1-a start=1788616800"));
    QCOMPARE(lines.at(13), QStringLiteral("EDI/PBand=1,3 GHz"));
    QCOMPARE(lines.mid(lines.size() - 3),
             (QStringList{"Statistica/Multiplicator=2", "Setari/MoonContest=1", "Setari/Locator=CERNICA"}));
    QCOMPARE(lines.size(), 3 + 4 + 24 + 1 + 3);

    // Written into the settings the dialog's run starts from, the file is the dialog's, byte for byte.
    QTemporaryDir dir;
    IniStore store(dir.filePath(QStringLiteral("setup.ini")));
    store.writeString(QStringLiteral("Interfata"), QStringLiteral("Limba"), QStringLiteral("Engleza"));
    ContestConfigChanges::write(store, answer.writes);
    QFile file(store.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QFile golden(QStringLiteral(TEST_DATA_DIR "/config/saved_setup.ini"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(file.readAll()), QString::fromLatin1(golden.readAll()));
}

void TestConfigCore::newLogFlowEmptiesEquipment()
{
    // A new log: the dialog opens with the design times on today's date, "144 MHz", empty contest fields and
    // the station data kept; the operator types only the contest name.
    ConfigurationFields fields;
    fields.timeTexts = {"14", "14", "00", "00", "15", "18", "00", "00"};
    fields.stageDates.fill(QDate(2026, 6, 7));
    fields.ediTexts.insert(&Setting::ContestName, QStringLiteral("NEW CONTEST"));
    fields.ediTexts.insert(&Setting::OwnCall, QStringLiteral("YO3XYZ"));
    fields.ediTexts.insert(&Setting::OwnLocator, QStringLiteral("KN34AA"));
    fields.band = QStringLiteral("144 MHz");
    fields.ownQth = QStringLiteral("BUCURESTI");
    const ConfigurationAnswer answer = ContestConfigChanges::check(fields);

    QVERIFY(answer.accepted);
    QCOMPARE(written(answer, Setting::ContestName), QStringLiteral("NEW CONTEST"));
    for (const SettingKey* key : {&Setting::TxEquipment, &Setting::AntennaHeightSea, &Setting::Section,
                                  &Setting::Multiplier, &Setting::Club})
        QVERIFY2(written(answer, *key).isEmpty(), qPrintable(key->key));
    QCOMPARE(written(answer, Setting::Band), QStringLiteral("144 MHz"));
    QCOMPARE(written(answer, Setting::OwnCall), QStringLiteral("YO3XYZ"));
    QCOMPARE(written(answer, Setting::MoonContest), QStringLiteral("0"));
    QCOMPARE(written(answer, Setting::Stage1Start), QString::number(unixTime(2026, 6, 7, 14, 0)));
    QCOMPARE(written(answer, Setting::Stage1Stop), QString::number(unixTime(2026, 6, 7, 14, 0)));
    QCOMPARE(written(answer, Setting::Stage2Stop), QString::number(unixTime(2026, 6, 7, 18, 0)));
}

void TestConfigCore::refusedFileWritesNothing()
{
    // A settings file in a folder that is not there: the batch fails as a whole and nothing is left behind.
    QTemporaryDir dir;
    IniStore store(dir.filePath(QStringLiteral("gone/setup.ini")));
    const ConfigurationAnswer answer = ContestConfigChanges::check(oneContest());
    QVERIFY(answer.accepted);
    QVERIFY_THROWS_EXCEPTION(OperationError, ContestConfigChanges::write(store, answer.writes));
    QVERIFY(!QFile::exists(store.path()));
    QVERIFY(store.lines().isEmpty());
}

QTEST_GUILESS_MAIN(TestConfigCore)
#include "tst_configcore.moc"
