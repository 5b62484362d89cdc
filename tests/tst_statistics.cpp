#include "log/LogRows.h"
#include "stats/ContestStatistics.h"
#include "stats/StatisticsHtml.h"
#include "stats/StatisticsInputs.h"
#include "storage/IniStore.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kOwn = QStringLiteral("KN24EK");

// UTC seconds of a time on 6 June 2026 ("14:00"), or on a given day ("260607 01:00").
qint64 at(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    const QString day = parts.size() > 1 ? parts[0] : QStringLiteral("260606");
    const QString time = parts.last();
    const QDateTime t(QDate(2000 + day.left(2).toInt(), day.mid(2, 2).toInt(), day.right(2).toInt()),
                      QTime(time.left(2).toInt(), time.right(2).toInt()), Qt::UTC);
    return t.toSecsSinceEpoch();
}

// A row from "[yymmdd] hhmm CALL LOCATOR QRB POINTS [D]" (the date 260606 when left out).
QStringList row(int nr, const QString& cells)
{
    QStringList f = cells.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f[0].size() == 4)
        f.prepend(QStringLiteral("260606"));
    return {QString::number(nr), f[0], f[1], f[2], "SSB", "59", QStringLiteral("%1").arg(nr, 3, 10, QLatin1Char('0')),
            "59", "001", f[3], f[4], f[5], f.value(6), QString()};
}

void fill(LogRows& rows, const QStringList& specs)
{
    QVector<QStringList> data;
    for (int i = 0; i < specs.size(); ++i)
        data.append(row(i + 1, specs[i]));
    rows.setDataRows(data);
}

// Stages from "14:00-16:00" (6 June 2026) or "260606 23:00-260607 01:00".
QVector<StageSpan> stages(const QStringList& texts)
{
    QVector<StageSpan> out;
    for (const QString& t : texts) {
        const QStringList ends = t.split(QLatin1Char('-'));
        out.append({at(ends[0]), at(ends[1])});
    }
    return out;
}

StatisticsSetup setup(const QStringList& stageTexts = {})
{
    return {kOwn, stages(stageTexts)};
}

// Every figure as one text, so two workings can be compared whole.
QString summary(const ContestStatistics& s, qint64 now)
{
    QStringList out;
    out << QString::number(s.contacts()) << QString::number(s.points()) << QString::number(s.outsideStages())
        << QString::number(s.averageKm(), 'f', 3) << s.workedSquares().join(QLatin1Char(','))
        << QString::number(s.fieldCount());
    if (const auto odx = s.odx())
        out << odx->call + odx->locator + QString::number(odx->km);
    for (const HourFigure& h : s.hours())
        out << QStringLiteral("%1/%2").arg(h.contacts).arg(h.points);
    const RoseBins rose = s.rose();
    for (int i = 0; i < 36; ++i)
        out << QStringLiteral("%1/%2").arg(rose.contacts[i]).arg(rose.points[i]);
    for (int n : s.distanceBins())
        out << QString::number(n);
    const RateFigures rate = s.rate(now);
    out << QStringLiteral("%1 %2 %3 %4").arg(rate.last10).arg(rate.last60).arg(rate.best60).arg(rate.best60Start);
    for (const QString& square : s.workedSquares())
        out << square + QLatin1Char('=') + s.squareStations(0, square).join(QLatin1Char('+'));
    return out.join(QLatin1Char('|'));
}

QList<int> hourContacts(const ContestStatistics& s, int band = -1)
{
    QList<int> out;
    for (const HourFigure& h : s.hours(band))
        out << h.contacts;
    return out;
}

} // namespace

class TestStatistics : public QObject
{
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void hourSlotsFollowStages();
    void pointsPerHour();
    void roseBin_data();
    void roseBin();
    void roseFromLocators();
    void distanceBins();
    void rate_data();
    void rate();
    void squareStations();
    void squareAt_data();
    void squareAt();
    void incrementalMatchesFreshWorking();
    void setupChangeWorksAnew();
    void setupFromSettings_data();
    void setupFromSettings();
    void severalBands();
    void badCellsDoNotCount();
    void htmlLinesEscapeTheLog();
};

void TestStatistics::figures_data()
{
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("stageTexts");
    QTest::addColumn<int>("contacts");
    QTest::addColumn<qint64>("points");
    QTest::addColumn<int>("outside");
    QTest::addColumn<QList<int>>("hours");
    QTest::addColumn<QStringList>("squares");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QString>("odx");
    QTest::addColumn<double>("average");

    QTest::newRow("empty log") << QStringList() << QStringList{"14:00-16:00"} << 0 << qint64(0) << 0
                               << QList<int>{0, 0} << QStringList() << 0 << QString() << 0.0;
    QTest::newRow("one row") << QStringList{"1430 YO2ABC KN05PS 330 330"} << QStringList{"14:00-16:00"} << 1
                             << qint64(330) << 0 << QList<int>{1, 0} << QStringList{"KN05"} << 1
                             << "YO2ABC KN05PS 330" << 330.0;
    // Stage 1 ends and stage 2 starts at 16:00: 15:59 is stage 1's last hour, 16:00 stage 2's first.
    QTest::newRow("hours across a stage boundary")
        << QStringList{"1359 YO1AA KN24EK 1 1", "1400 YO1AB KN24EL 5 5", "1559 YO1AC KN24EM 10 10",
                       "1600 YO1AD KN24EN 15 15", "1759 YO1AE KN24EO 20 20", "1800 YO1AF KN24EP 25 25"}
        << QStringList{"14:00-16:00", "16:00-18:00"} << 6 << qint64(76) << 2 << QList<int>{1, 1, 1, 1}
        << QStringList{"KN24"} << 1 << "YO1AF KN24EP 25" << 76.0 / 6;
    // A stage ending at half past: its last bar is half an hour long.
    QTest::newRow("stage ending mid-hour")
        << QStringList{"1500 YO1AA KN05PS 330 330", "1529 YO1AB KN05PS 330 330", "1530 YO1AC KN05PS 330 330"}
        << QStringList{"14:00-15:30"} << 3 << qint64(990) << 1 << QList<int>{0, 2} << QStringList{"KN05"} << 1
        << "YO1AA KN05PS 330" << 330.0;
    // Over midnight: the stage's hours run on into the next day.
    QTest::newRow("stage over midnight")
        << QStringList{"260606 2330 YO1AA KN05PS 330 330", "260607 0010 YO1AB KN05PS 330 330"}
        << QStringList{"260606 23:00-260607 01:00"} << 2 << qint64(660) << 0 << QList<int>{1, 1}
        << QStringList{"KN05"} << 1 << "YO1AA KN05PS 330" << 330.0;
    // Without stages the bars are the clock hours from the first contact to the last.
    QTest::newRow("contest without stages")
        << QStringList{"1005 YO1AA KN05PS 330 330", "1240 YO1AB KN15AA 400 400"} << QStringList() << 2
        << qint64(730) << 0 << QList<int>{1, 0, 1} << QStringList{"KN05", "KN15"} << 1 << "YO1AB KN15AA 400"
        << 365.0;
    // The claimed totals' way: a dupe counts as a contact with the 0 points its row holds, and can be the ODX.
    QTest::newRow("dupes")
        << QStringList{"1400 YO1AA KN05PS 330 330", "1410 YO1AA KN05PS 330 0 D", "1420 YO9ZZ KN36AA 500 0 D",
                       "1430 YO1AB KN15AA 400 400"}
        << QStringList{"14:00-16:00"} << 4 << qint64(730) << 0 << QList<int>{4, 0}
        << QStringList{"KN05", "KN15", "KN36"} << 1 << "YO9ZZ KN36AA 500" << 390.0;
    QTest::newRow("squares and fields")
        << QStringList{"1400 YO1AA kn05ps 330 330", "1401 YO1AB KN05AA 300 300", "1402 YO1AC KN15AA 400 400",
                       "1403 OK1AA JN89AA 700 700", "1404 OK1AB JN89XX 650 650", "1405 HA1AA JN97AA 600 600"}
        << QStringList{"14:00-16:00"} << 6 << qint64(2980) << 0 << QList<int>{6, 0}
        << QStringList{"JN89", "JN97", "KN05", "KN15"} << 2 << "OK1AA JN89AA 700" << 2980.0 / 6;
    // Two rows with the greatest QRB: the earlier one is the ODX.
    QTest::newRow("odx tie") << QStringList{"1400 YO1AA KN05PS 330 330", "1401 YO1AB KN05PS 330 330"}
                             << QStringList{"14:00-16:00"} << 2 << qint64(660) << 0 << QList<int>{2, 0}
                             << QStringList{"KN05"} << 1 << "YO1AA KN05PS 330" << 330.0;
}

void TestStatistics::figures()
{
    QFETCH(QStringList, log);
    QFETCH(QStringList, stageTexts);
    LogRows rows;
    fill(rows, log);
    ContestStatistics s;
    s.update({{QStringLiteral("144 MHz"), &rows}}, setup(stageTexts));

    QTEST(s.contacts(), "contacts");
    QTEST(s.points(), "points");
    QTEST(s.outsideStages(), "outside");
    QTEST(hourContacts(s), "hours");
    QTEST(s.workedSquares(), "squares");
    QCOMPARE(s.squareCount(), s.workedSquares().size());
    QTEST(s.fieldCount(), "fields");
    const auto odx = s.odx();
    QTEST(odx ? QStringLiteral("%1 %2 %3").arg(odx->call, odx->locator).arg(odx->km) : QString(), "odx");
    QFETCH(double, average);
    QVERIFY(qAbs(s.averageKm() - average) < 1e-9);
    // The same figures for the band alone as for all bands together.
    QCOMPARE(s.contacts(0), s.contacts());
    QCOMPARE(hourContacts(s, 0), hourContacts(s));
}

void TestStatistics::hourSlotsFollowStages()
{
    LogRows rows;
    ContestStatistics s;
    s.update({{QStringLiteral("144 MHz"), &rows}}, setup({"14:00-16:00", "20:00-21:30"}));
    const QVector<HourSlot> bars = s.hourSlots();
    QCOMPARE(bars.size(), 4);
    QCOMPARE(bars[0].stage, 0);
    QCOMPARE(bars[0].start, at("14:00"));
    QCOMPARE(bars[1].end, at("16:00"));
    QCOMPARE(bars[2].stage, 1);
    QCOMPARE(bars[2].start, at("20:00"));
    QCOMPARE(bars[3].start, at("21:00"));
    QCOMPARE(bars[3].end, at("21:30"));
    QCOMPARE(s.slotAt(at("14:59")), 0);
    QCOMPARE(s.slotAt(at("21:29")), 3);
    QCOMPARE(s.slotAt(at("17:00")), -1);
    QCOMPARE(s.slotAt(at("21:30")), -1);
    // Without stages and without contacts there is no hour to show.
    s.update({{QStringLiteral("144 MHz"), &rows}}, setup());
    QVERIFY(s.hourSlots().isEmpty());
}

void TestStatistics::pointsPerHour()
{
    LogRows rows;
    fill(rows, {"1400 YO1AA KN05PS 330 330", "1410 YO1AB KN05PS 330 0 D", "1510 YO1AC KN15AA 400 400",
                "1520 YO1AD KN15AA 400 800"});
    ContestStatistics s;
    s.update({{QStringLiteral("144 MHz"), &rows}}, setup({"14:00-16:00"}));
    const QVector<HourFigure> hours = s.hours();
    QCOMPARE(hours.size(), 2);
    QCOMPARE(hours[0].contacts, 2);
    QCOMPARE(hours[0].points, qint64(330));
    QCOMPARE(hours[1].contacts, 2);
    QCOMPARE(hours[1].points, qint64(1200));
}

void TestStatistics::roseBin_data()
{
    QTest::addColumn<int>("qtf");
    QTest::addColumn<int>("bin");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("9") << 9 << 0;
    QTest::newRow("10") << 10 << 1;
    QTest::newRow("185") << 185 << 18;
    QTest::newRow("355") << 355 << 35;
    QTest::newRow("359") << 359 << 35;
    QTest::newRow("360") << 360 << 0;
}

void TestStatistics::roseBin()
{
    QFETCH(int, qtf);
    QTEST(RoseBin(qtf), "bin");
}

void TestStatistics::roseFromLocators()
{
    // From KN24EK: KN24EM lies at QTF 0, KO20DG at 360 (just west of north), KN17XM at 355; the own locator
    // and a row without a full locator have no direction.
    LogRows rows;
    fill(rows, {"1400 YO1AA KN24EM 10 10", "1401 YO1AB KO20DG 600 600", "1402 YO1AC KN17XM 300 300",
                "1403 YO1AD KN24EK 1 1", "1404 YO1AE KN24 50 50"});
    ContestStatistics s;
    s.update({{QStringLiteral("144 MHz"), &rows}}, setup({"14:00-16:00"}));
    const RoseBins rose = s.rose();
    QCOMPARE(rose.contacts[0], 2);
    QCOMPARE(rose.points[0], qint64(610));
    QCOMPARE(rose.contacts[35], 1);
    QCOMPARE(rose.points[35], qint64(300));
    int all = 0;
    for (int n : rose.contacts)
        all += n;
    QCOMPARE(all, 3);
}

void TestStatistics::distanceBins()
{
    LogRows rows;
    fill(rows, {"1400 YO1AA KN24EM 1 1", "1401 YO1AB KN24EM 99 99", "1402 YO1AC KN24EM 100 100",
                "1403 YO1AD KN24EM 350 350"});
    ContestStatistics s;
    s.update({{QStringLiteral("144 MHz"), &rows}}, setup());
    QCOMPARE(s.distanceBins(), (QVector<int>{2, 1, 0, 1}));
}

void TestStatistics::rate_data()
{
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("last10");
    QTest::addColumn<int>("last60");
    QTest::addColumn<int>("best60");
    QTest::addColumn<QString>("bestFrom");

    QTest::newRow("empty") << QStringList() << "14:00" << 0 << 0 << 0 << QString();
    // The 10 minutes up to 14:30:30 hold the minutes 14:21 … 14:30.
    QTest::newRow("window edges") << QStringList{"1420", "1421", "1430", "1431"} << "14:30" << 2 << 3 << 4 << "14:20";
    QTest::newRow("best hour earlier")
        << QStringList{"1000", "1010", "1020", "1059", "1100", "1400"} << "14:05" << 1 << 1 << 4 << "10:00";
    QTest::newRow("best hour slides")
        << QStringList{"1000", "1030", "1045", "1101", "1129"} << "12:00" << 0 << 2 << 4 << "10:30";
}

void TestStatistics::rate()
{
    QFETCH(QStringList, times);
    QFETCH(QString, now);
    QStringList log;
    for (const QString& t : times)
        log << t + QStringLiteral(" YO1AA KN05PS 330 330");
    LogRows rows;
    fill(rows, log);
    ContestStatistics s;
    s.update({{QStringLiteral("144 MHz"), &rows}}, setup());
    const RateFigures r = s.rate(at(now) + 30);
    QTEST(r.last10, "last10");
    QCOMPARE(r.perHour10(), r.last10 * 6);
    QTEST(r.last60, "last60");
    QTEST(r.best60, "best60");
    QFETCH(QString, bestFrom);
    QCOMPARE(r.best60Start, bestFrom.isEmpty() ? 0 : at(bestFrom));
}

void TestStatistics::squareStations()
{
    LogRows rows;
    fill(rows, {"1400 YO1AA KN05PS 330 330", "1410 YO1AA KN05PS 330 0 D", "1420 YO1AB KN05AA 300 300",
                "1430 YO9ZZ KN15AA 400 400"});
    ContestStatistics s;
    s.update({{QStringLiteral("144 MHz"), &rows}}, setup({"14:00-16:00"}));
    QCOMPARE(s.squareStations(0, QStringLiteral("KN05")), (QStringList{"YO1AA", "YO1AB"}));
    QCOMPARE(s.squareContacts(0, QStringLiteral("kn05")), 3);
    QVERIFY(s.squareWorked(0, QStringLiteral("KN15AB")));
    QVERIFY(!s.squareWorked(0, QStringLiteral("KN25")));
    QVERIFY(s.squareStations(0, QStringLiteral("KN25")).isEmpty());
}

void TestStatistics::squareAt_data()
{
    QTest::addColumn<QString>("square");
    QTest::addColumn<int>("east");
    QTest::addColumn<int>("north");
    QTest::addColumn<QString>("expected");
    QTest::newRow("itself") << "kn24" << 0 << 0 << "KN24";
    QTest::newRow("east") << "KN29" << 1 << 0 << "KN39";
    QTest::newRow("east into next field") << "KN99" << 1 << 0 << "LN09";
    QTest::newRow("north into next field") << "KN29" << 0 << 1 << "KO20";
    QTest::newRow("south-west") << "KN20" << -1 << -1 << "KM19";
    QTest::newRow("south-west into next field") << "KN00" << -1 << -1 << "JM99";
    QTest::newRow("round the world") << "RN99" << 1 << 0 << "AN09";
    QTest::newRow("beyond the pole") << "KR99" << 0 << 1 << "";
    QTest::newRow("not a square") << "K124" << 0 << 0 << "";
}

void TestStatistics::squareAt()
{
    QFETCH(QString, square);
    QFETCH(int, east);
    QFETCH(int, north);
    QTEST(SquareAt(square, east, north), "expected");
}

void TestStatistics::incrementalMatchesFreshWorking()
{
    const StatisticsSetup su = setup({"14:00-16:00", "16:00-18:00"});
    const qint64 now = at("15:05") + 20;
    LogRows rows;
    fill(rows, {"1400 YO1AA KN05PS 330 330", "1410 YO1AB KN15AA 400 400", "1420 YO1AA KN05PS 330 0 D",
                "1601 OK1AA JN89AA 700 700"});
    ContestStatistics kept;
    auto check = [&](const char* step) {
        kept.update({{QStringLiteral("144 MHz"), &rows}}, su);
        ContestStatistics fresh;
        fresh.update({{QStringLiteral("144 MHz"), &rows}}, su);
        QVERIFY2(summary(kept, now) == summary(fresh, now), step);
    };
    check("first reading");
    // A contact logged as LOG QSO writes it: one row more, then its cells.
    rows.setRowCount(rows.rowCount() + 1);
    rows.setRow(rows.rowCount() - 1, row(5, "1500 HA1AA JN97AA 600 600"));
    check("a new row");
    rows.setCell(2, LogRows::ColLocator, QStringLiteral("KN16AA"));
    rows.setCell(2, LogRows::ColQrb, QStringLiteral("450"));
    check("an edited row");
    DeleteGridRow(1, rows);
    check("a deleted row");
    fill(rows, {"1405 YO1AA KN05PS 330 330"});
    check("the rows replaced");
    LogRows other;
    fill(other, {"1405 YO1AA KN05PS 330 330", "1700 YU1AA KN04AA 420 420"});
    rows.copyFrom(other);
    check("the rows taken from another store");
    ClearLogRows(rows);
    check("the log emptied");
    QCOMPARE(kept.contacts(), 0);
}

void TestStatistics::setupChangeWorksAnew()
{
    LogRows rows;
    fill(rows, {"1400 YO1AA KN24EM 10 10", "1530 YO1AB KN05PS 330 330"});
    ContestStatistics s;
    s.update({{QStringLiteral("144 MHz"), &rows}}, setup({"14:00-15:00"}));
    QCOMPARE(s.outsideStages(), 1);
    QCOMPARE(s.rose().contacts[0], 1);
    s.update({{QStringLiteral("144 MHz"), &rows}}, setup({"14:00-16:00"}));
    QCOMPARE(s.outsideStages(), 0);
    QCOMPARE(hourContacts(s), (QList<int>{1, 1}));
    // Another own locator gives other directions.
    s.update({{QStringLiteral("144 MHz"), &rows}}, {QStringLiteral("KN24EM"), stages({"14:00-16:00"})});
    QCOMPARE(s.rose().contacts[0], 0);
}

void TestStatistics::setupFromSettings_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("stageTexts");
    QTest::addColumn<int>("expected");
    QTest::newRow("one stage") << "False" << QStringList{"14:00-16:00", "18:00-20:00"} << 1;
    QTest::newRow("two stages") << "True" << QStringList{"14:00-16:00", "18:00-20:00"} << 2;
    QTest::newRow("no stage times") << "True" << QStringList() << 0;
    QTest::newRow("second ends before it starts") << "True" << QStringList{"14:00-16:00", "20:00-18:00"} << 1;
}

void TestStatistics::setupFromSettings()
{
    QFETCH(QString, second);
    QFETCH(QStringList, stageTexts);
    QTemporaryDir dir;
    IniStore ini(dir.filePath(QStringLiteral("setup.ini")));
    ini.writeString(QStringLiteral("EDI"), QStringLiteral("PWWLo"), QStringLiteral("KN05PS"));
    ini.writeString(QStringLiteral("Setari"), QStringLiteral("Etapa doua"), second);
    const QVector<StageSpan> spans = stages(stageTexts);
    const char* keys[][2] = {{"Etapa 1-a start", "Etapa 1-a stop"}, {"Etapa 2-a start", "Etapa 2-a stop"}};
    for (int i = 0; i < spans.size(); ++i) {
        ini.writeString(QStringLiteral("Setari"), QString::fromLatin1(keys[i][0]), QString::number(spans[i].start));
        ini.writeString(QStringLiteral("Setari"), QString::fromLatin1(keys[i][1]), QString::number(spans[i].end));
    }
    const StatisticsSetup su = StatisticsSetupFromSettings(ini);
    QCOMPARE(su.ownLocator, QStringLiteral("KN05PS"));
    QFETCH(int, expected);
    QCOMPARE(su.stages.size(), expected);
    for (int i = 0; i < expected; ++i)
        QCOMPARE(su.stages[i], spans[i]);
}

void TestStatistics::severalBands()
{
    LogRows vhf, uhf;
    fill(vhf, {"1400 YO1AA KN05PS 330 330", "1410 YO1AB KN15AA 400 400"});
    fill(uhf, {"1405 YO1AA KN05PS 330 660", "1500 YO1AC KN06AA 350 700"});
    ContestStatistics s;
    s.update({{QStringLiteral("144 MHz"), &vhf}, {QStringLiteral("432 MHz"), &uhf}}, setup({"14:00-16:00"}));
    QCOMPARE(s.bandCount(), 2);
    QCOMPARE(s.bandLabel(1), QStringLiteral("432 MHz"));
    QCOMPARE(s.contacts(0), 2);
    QCOMPARE(s.contacts(1), 2);
    QCOMPARE(s.contacts(), 4);
    QCOMPARE(s.points(), qint64(2090));
    QCOMPARE(hourContacts(s, 1), (QList<int>{1, 1}));
    QCOMPARE(hourContacts(s), (QList<int>{3, 1}));
    QCOMPARE(s.workedSquares(0), (QStringList{"KN05", "KN15"}));
    QCOMPARE(s.workedSquares(), (QStringList{"KN05", "KN06", "KN15"}));
    QVERIFY(!s.squareWorked(0, QStringLiteral("KN06")));
    QVERIFY(s.squareWorked(1, QStringLiteral("KN06")));
    QCOMPARE(s.rate(at("14:10") + 30).last10, 2);
    QCOMPARE(s.rate(at("14:10") + 30, 0).last10, 1);
    QCOMPARE(s.rate(at("15:00") + 30).best60, 3);
    QCOMPARE(s.odx()->call, QStringLiteral("YO1AB"));
    // A band gone from the list takes its figures with it.
    s.update({{QStringLiteral("144 MHz"), &vhf}}, setup({"14:00-16:00"}));
    QCOMPARE(s.contacts(), 2);
}

void TestStatistics::badCellsDoNotCount()
{
    // A hand-edited log: cells that are not numbers, times or locators leave those figures alone.
    LogRows rows;
    fill(rows, {"1400 YO1AA KN05PS x 330", "1410 YO1AB XX99ZZ 400 y", "2599 YO1AC KN15AA 400 400"});
    rows.setCell(3, LogRows::ColDate, QStringLiteral("26x606"));
    ContestStatistics s;
    s.update({{QStringLiteral("144 MHz"), &rows}}, setup({"14:00-16:00"}));
    QCOMPARE(s.contacts(), 3);
    QCOMPARE(s.points(), qint64(730));
    QCOMPARE(s.outsideStages(), 1);
    QCOMPARE(s.averageKm(), 400.0);
    QCOMPARE(s.workedSquares(), (QStringList{"KN05", "KN15"}));
    QCOMPARE(s.distanceBins(), (QVector<int>{0, 0, 0, 0, 2}));
}

void TestStatistics::htmlLinesEscapeTheLog()
{
    // A log from someone else may hold markup in a callsign: the page shows it as text.
    LogRows rows;
    fill(rows, {"1400 <b>YO1AA KN05PS 330 330", "1410 YO1AB&C KN15AA 400 400"});
    ContestStatistics s;
    s.update({{QStringLiteral("144 MHz"), &rows}}, setup({"14:00-16:00"}));
    const QString html = StatisticsHtmlLines(s, at("14:30"), StatisticsTextsFor(Language::English)).join('\n');
    QVERIFY(!html.contains(QStringLiteral("<b>YO1AA")));
    QVERIFY(html.contains(QStringLiteral("&lt;b&gt;YO1AA")));
    QVERIFY(html.contains(QStringLiteral("ODX: YO1AB&amp;C  KN15AA  400 km")));
    QVERIFY(html.contains(QStringLiteral("<TD>KN15</TD><TD>1</TD><TD>YO1AB&amp;C</TD>")));
    QVERIFY(html.contains(QStringLiteral("<TD>06.06 14:00 (1)</TD><TD>2</TD><TD>730</TD>")));
    QVERIFY(html.contains(QStringLiteral("<TD>400-499 km</TD><TD>1</TD>")));
}

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
