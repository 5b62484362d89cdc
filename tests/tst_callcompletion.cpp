// The partial matches of a half-typed callsign: the index over the known stations and the log's stations.
#include "app/CallCompletion.h"
#include "contest/Locator.h"
#include "contest/StageClock.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/PartialCallIndex.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Lines of the form callsign=locator. Among them are a lower-case callsign, prefixes and suffixes
// with a slash, one callsign that holds "QX" twice, a line without "=" and a line with nothing
// before it; the last two must never show up as stations.
const QStringList kKnown = {"QX1AB=KN34AA", "QX1ZZ=KN24EK", "DL/QX1AB=JN58AA", "EA8QX1=IL18AA", "qx2qx1=KN25AA",
                            "QX3CD/P=KN33AA", "no name line", "=KN00AA", "QX9QX=KN44AA"};

// Appends "*" to a callsign marked as worked, so order and marks can be compared in a single list.
QStringList callsOf(const QList<PartialMatch>& matches)
{
    QStringList out;
    for (const PartialMatch& m : matches)
        out.append(m.call + (m.worked ? "*" : ""));
    return out;
}

// One log row in the column order LogRows expects: callsign, mode and locator sit at positions 3,
// 4 and 9, counted from 0. The other values are the same in each row, so they cannot be what tells
// two contacts apart.
QStringList contact(const QString& call, const QString& mode, const QString& locator)
{
    return {"1", "260606", "1410", call, mode, "59", "001", "59", "001", locator, "1", "1", "", ""};
}

} // namespace

class TestCallCompletion : public QObject
{
    Q_OBJECT
private slots:
    // The ids are places in the given list. For "QX1" the callsigns starting with it come first
    // (0, 2, 4, 5), then those holding it further in (1, 3). BQX1QX1 and QX1QX1 hold it twice and
    // are still listed once.
    void index_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("ids");
        const QStringList calls = {"QX1AB", "AQX1", "QX1C", "BQX1QX1", "QX1QX1", "qx1d", "ZZ"};
        QTest::newRow("prefix first, then the rest, each in order") << calls << "QX1" << 8 << QList<int>{0, 2, 4, 5, 1, 3};
        // The limit applies after the ordering: four places are just enough for the callsigns that
        // start with the text, so AQX1 and BQX1QX1 fall away.
        QTest::newRow("limit cuts the rest first") << calls << "QX1" << 4 << QList<int>{0, 2, 4, 5};
        QTest::newRow("limit inside the prefix group") << calls << "QX1" << 2 << QList<int>{0, 2};
        QTest::newRow("case-blind") << calls << "qX1a" << 8 << QList<int>{0};
        QTest::newRow("middle") << calls << "X1Q" << 8 << QList<int>{3, 4};
        QTest::newRow("end of a callsign") << calls << "1D" << 8 << QList<int>{5};
        QTest::newRow("none") << calls << "QX2" << 8 << QList<int>{};
        QTest::newRow("empty text") << calls << "" << 8 << QList<int>{};
        QTest::newRow("slash") << QStringList{"QX1AB/P", "QX1AB", "DL/QX1AB", "QX/P"} << "/P" << 8 << QList<int>{0, 3};
        QTest::newRow("slash first") << QStringList{"QX1AB/P", "DL/QX1AB"} << "DL/" << 8 << QList<int>{1};
        // The dropped repeat takes no id: QX1B stands third in the list but gets id 1.
        QTest::newRow("a repeated callsign keeps its first place")
            << QStringList{"QX1A", "qx1a", "QX1B"} << "QX1" << 8 << QList<int>{0, 1};
        // Callsigns all Latin-1 in upper case are held in 8 bits, any other in 16: the same answers.
        QTest::newRow("Latin-1 letters") << QStringList{"QXÉ1A", "qxé1b", "QX1"} << "é1" << 8 << QList<int>{0, 1};
        QTest::newRow("beyond Latin-1") << QStringList{"QXЖ1", "QX1Ж", "QX1"} << "ж1" << 8 << QList<int>{0};
        // "ÿ" itself fits in Latin-1, but its upper case is U+0178 and does not. The choice of
        // width therefore has to look at the upper-case form, not at the callsign as given.
        QTest::newRow("upper case beyond Latin-1") << QStringList{"QX1", "ÿQX"} << "ÿq" << 8 << QList<int>{1};
    }

    // Each list leads to a different way of holding the text, including one whose lower-case
    // letters change when folded to upper case.
    void callsAndNamesInEitherWidth_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("ASCII") << QStringList{"QX1AB", "DL/QX1AB"};
        QTest::newRow("Latin-1") << QStringList{"QXÉ1A", "QX1Ü"};
        QTest::newRow("Latin-1, lower case") << QStringList{"qxé1a", "QX1Ü"};
        QTest::newRow("beyond Latin-1") << QStringList{"QXЖ1", "qxж2"};
    }
    // Builds the same index from 8-bit and from 16-bit views and expects equal answers. With one
    // argument find() looks up a whole callsign and returns its id or -1; with a limit it returns
    // the ids of the callsigns holding the text.
    void callsAndNamesInEitherWidth()
    {
        QFETCH(QStringList, calls);
        // The callsigns given in 16 bits, or in 8 where they fit (as a list held in 8 bits gives them).
        QList<QByteArray> narrow;
        // An empty array marks a callsign that does not fit in 8 bits; the lambda below then hands
        // out the 16-bit text instead.
        for (const QString& call : calls)
            narrow << (std::all_of(call.cbegin(), call.cend(), [](QChar c) { return c.unicode() <= 0xFF; })
                           ? call.toLatin1()
                           : QByteArray());
        // The lambda returns views, not copies, so `narrow` and `calls` must stay unchanged while
        // the index reads from them.
        const PartialCallIndex fromNarrow(calls.size(), [&](qsizetype i) {
            return narrow[i].isEmpty() ? QAnyStringView(calls[i]) : QAnyStringView(QLatin1StringView(narrow[i]));
        });
        const PartialCallIndex fromWide(calls);
        for (const PartialCallIndex* index : {&fromWide, &fromNarrow}) {
            QCOMPARE(index->size(), calls.size());
            for (int id = 0; id < calls.size(); ++id) {
                // The callsign comes back in its original spelling, though searching ignores case.
                QCOMPARE(index->call(id), calls[id]);
                QCOMPARE(index->find(QStringView(calls[id].toLower())), id);
                // Two characters from inside the callsign, "x1" for QX1AB, so the match cannot
                // come from the start of the text alone.
                const std::vector<int> holding = index->find(calls[id].toLower().mid(1, 2), 8);
                QVERIFY(std::find(holding.begin(), holding.end(), id) != holding.end());
            }
            QCOMPARE(index->find(QStringView(u"QX9ZZ")), -1);
        }
    }

    // Texts shorter than the shortest key are never looked up, so the index leaves their suffixes out.
    void shortestKey_data()
    {
        // The smallest number of characters a partial search may have; it is handed to the index
        // when it is built.
        QTest::addColumn<int>("shortest");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("one: a last letter") << 1 << "B" << QList<int>{2, 0, 1};
        QTest::newRow("two: too short") << 2 << "B" << QList<int>{};
        QTest::newRow("two: the last two letters") << 2 << "AB" << QList<int>{1, 0};
        QTest::newRow("two: longer") << 2 << "1AB" << QList<int>{0};
        QTest::newRow("three: too short") << 3 << "AB" << QList<int>{};
        QTest::newRow("three: the last three") << 3 << "1AB" << QList<int>{0};
    }
    void shortestKey()
    {
        QFETCH(int, shortest);
        QFETCH(QString, text);
        QFETCH(QList<int>, ids);
        const QStringList calls{"QX1AB", "AB", "B"};
        const PartialCallIndex index(calls.size(), [&](qsizetype i) { return QAnyStringView(calls[i]); }, nullptr, shortest);
        const std::vector<int> found = index.find(text, 8);
        QCOMPARE(QList<int>(found.begin(), found.end()), ids);
        QCOMPARE(index.find(QStringView(u"ab")), 1); // whole callsigns are found whatever their length
        QCOMPARE(index.find(QStringView(u"b")), 2);
    }
    // A callsign is found by name among the suffixes: the equal suffix that starts a callsign, not one
    // ending a longer callsign nor a callsign merely starting with the name.
    void findByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        // DL/QX1AB comes first in the list and ends in the same text, but the callsign that is
        // QX1AB as a whole has id 2.
        QTest::newRow("ends a longer callsign listed first") << "QX1AB" << 2;
        QTest::newRow("the longer one") << "DL/QX1AB" << 0;
        QTest::newRow("inside another only") << "QX1A" << -1;
        QTest::newRow("repeated: the first place") << "EA8QX" << 1;
        // Blanks around the name are ignored, and so is case.
        QTest::newRow("lower case, blanks") << " ea8qx " << 1;
        QTest::newRow("ends a callsign, never one") << "AB" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    // Looks each name up as a 16-bit and as an 8-bit view; both must lead to the same id.
    void findByName()
    {
        QFETCH(QString, name);
        QFETCH(int, id);
        // "QX1AB" sorts after its own suffix "QX1AB" of "DL/QX1AB" (same text, later place).
        const QStringList calls{"DL/QX1AB", "EA8QX", "QX1AB", "ea8qx", "QX1ABC"};
        const PartialCallIndex index(calls.size(), [&](qsizetype i) { return QAnyStringView(calls[i]); }, nullptr, 2);
        // Five callsigns go in; "ea8qx" repeats EA8QX, so four remain and QX1ABC moves up to id 3.
        QCOMPARE(index.size(), 4); // the repeated one dropped
        QCOMPARE(index.find(QAnyStringView(name)), id);
        QCOMPARE(index.find(QLatin1StringView(name.toLatin1())), id);
    }

    // Uses the constructor that takes the list directly, without a shortest key, so even single
    // characters could be searched.
    void index()
    {
        QFETCH(QStringList, calls);
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QList<int>, ids);
        const PartialCallIndex index(calls);
        const std::vector<int> found = index.find(text, limit);
        QCOMPARE(QList<int>(found.begin(), found.end()), ids);
    }

    // These rows go through CallCompletion, which adds its own rules to those of the index: at
    // least two typed characters, and a default limit on the number of matches.
    void matches_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one character shows nothing") << "Q" << QStringList{};
        // qx2qx1 starts with "qx2" and holds "QX1" only at its end, so it comes in the second
        // group, after the callsigns that start with the typed text.
        QTest::newRow("start") << "QX1" << QStringList{"QX1AB", "QX1ZZ", "DL/QX1AB", "EA8QX1", "qx2qx1"};
        QTest::newRow("middle") << "X1A" << QStringList{"QX1AB", "DL/QX1AB"};
        QTest::newRow("slash") << "/P" << QStringList{"QX3CD/P"};
        QTest::newRow("slash at the start of the typed text") << "DL/" << QStringList{"DL/QX1AB"};
        QTest::newRow("lower case typed") << "ea8" << QStringList{"EA8QX1"};
        QTest::newRow("a callsign holding the text twice, once") << "QX" << QStringList{"QX1AB", "QX1ZZ", "qx2qx1",
                                                                                            "QX3CD/P", "QX9QX", "DL/QX1AB", "EA8QX1"};
        // "KN" occurs only in the locators, so this row also shows that locators are not searched.
        QTest::newRow("lines without a name are left out") << "KN" << QStringList{};
    }
    void matches()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        CallCompletion completion;
        completion.setKnownStations(kKnown);
        // The own locator and the worked check are left empty, so only the choice and order of the
        // callsigns are tested.
        QCOMPARE(callsOf(completion.matches(typed, QString(), {})), expected);
    }

    // Distance and bearing are worked out from the own locator passed with each call, not stored
    // with the station list.
    void locatorQrbAndQtfFromTheOwnLocator()
    {
        CallCompletion completion;
        completion.setKnownStations(kKnown);
        const QList<PartialMatch> found = completion.matches("X1Z", "KN24EK", {});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].locator, QStringLiteral("KN24EK"));
        // Both stations are in KN24EK, and the distance is still 1, not 0.
        QCOMPARE(found[0].qrb, 1);
        const QList<PartialMatch> far = completion.matches("EA8", "KN24EK", {});
        // The expected values come from the contest functions themselves, so the hint has to agree
        // with the distance and bearing used elsewhere.
        QCOMPARE(far[0].qrb, ContactQrb("KN24EK", "IL18AA"));
        QCOMPARE(far[0].qtf, ContactQtf("KN24EK", "IL18AA"));
        QCOMPARE(completion.matches("EA8", QString(), {})[0].qrb, 0); // no own locator, no distance
    }

    // Stations from the log join the known ones. QX1NEW is placed after the known callsigns that
    // start with the text but before those that only hold it, and QX1AB, which is both known and
    // logged, appears once.
    void loggedStationsFollowTheList()
    {
        CallCompletion completion;
        completion.setKnownStations(kKnown);
        LogRows rows;
        rows.setDataRows({contact("QX1NEW", "SSB", "KN11AA"), contact("QX1AB", "SSB", "KN34AA"),
                          contact("QX1NEW", "CW", "KN12AA")});
        completion.setLoggedStations(rows);
        const QList<PartialMatch> found = completion.matches("QX1", QString(), {});
        QCOMPARE(callsOf(found), (QStringList{"QX1AB", "QX1ZZ", "QX1NEW", "DL/QX1AB", "EA8QX1", "qx2qx1"}));
        QCOMPARE(found[2].locator, QStringLiteral("KN12AA")); // the last contact's locator
        // A limit of 3 keeps QX1NEW and cuts the callsigns that hold the text further in: starting
        // with the text counts for more than being on the known list.
        QCOMPARE(callsOf(completion.matches("QX1", QString(), {}, 3)), (QStringList{"QX1AB", "QX1ZZ", "QX1NEW"}));
        // A logged callsign is shown whole whatever it holds (an imported log may hold anything).
        rows.setDataRows({contact("ZQ7=A", "SSB", "KN11AA"), contact("ZQ7\nB", "SSB", "KN22BB=C")});
        // Known lines are split at "=", but logged callsigns and locators must not be: "ZQ7=A" and
        // "KN22BB=C" come back uncut, and so does a callsign with a line break.
        completion.setLoggedStations(rows);
        const QList<PartialMatch> odd = completion.matches("ZQ7", QString(), {});
        QCOMPARE(callsOf(odd), (QStringList{"ZQ7=A", "ZQ7\nB"}));
        QCOMPARE(odd[0].locator, QStringLiteral("KN11AA"));
        QCOMPARE(odd[1].locator, QStringLiteral("KN22BB=C"));
    }

    // The log holds QX1AB in SSB and QX1ZZ in CW. Outside a moon contest both are marked whatever
    // the mode; in one, CW marks just QX1ZZ, and FM, counted as SSB, marks just QX1AB. The order
    // of the matches never changes with the marks.
    void workedMarks_data()
    {
        QTest::addColumn<bool>("moon");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("worked in the stage") << false << "CW" << QStringList{"QX1AB*", "QX1ZZ*", "DL/QX1AB", "EA8QX1", "qx2qx1"};
        QTest::newRow("moon: another mode is not a dupe") << true << "CW" << QStringList{"QX1AB", "QX1ZZ*", "DL/QX1AB", "EA8QX1", "qx2qx1"};
        QTest::newRow("moon: FM counts as SSB") << true << "FM" << QStringList{"QX1AB*", "QX1ZZ", "DL/QX1AB", "EA8QX1", "qx2qx1"};
    }
    void workedMarks()
    {
        QFETCH(bool, moon);
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        IniStore settings(dir.filePath("setup.ini"));
        LogRows rows;
        rows.setDataRows({contact("QX1AB", "SSB", "KN34AA"), contact("QX1ZZ", "CW", "KN24EK")});
        CallCompletion completion;
        completion.setKnownStations(kKnown);
        completion.setLoggedStations(rows);
        // Wide enough that the stage does not decide the result; only mode and contest type do.
        StageWindow stage{0, 1e9};
        // Completion knows nothing of the dupe rules; it calls this function for a callsign and
        // sets the mark from the answer. A row above 0 means that a dupe was found.
        const auto worked = [&](const QString& call) {
            DupeQuery query;
            query.call = call;
            query.mode = mode;
            query.moonContest = moon;
            return FindDupeRow(rows, query, settings, stage) > 0;
        };
        QCOMPARE(callsOf(completion.matches("QX1", QString(), worked)), expected);
    }

    // Checks that order and limit hold in a large list: QX00000AB to QX99999AB, five digits with
    // leading zeros, and one differently shaped callsign at the end.
    void hundredThousandStations()
    {
        QStringList lines;
        lines.reserve(100000);
        for (int i = 0; i < 100000; ++i)
            lines.append(QStringLiteral("QX%1AB=KN24EK").arg(i, 5, 10, QLatin1Char('0')));
        lines.append(QStringLiteral("ZZ9Q12345=JN76AA"));
        CallCompletion completion;
        completion.setKnownStations(lines);
        // Ten callsigns start with "QX1234", from QX12340AB to QX12349AB; the default limit of 8
        // cuts the last two.
        QCOMPARE(callsOf(completion.matches("QX1234", QString(), {})),
                 (QStringList{"QX12340AB", "QX12341AB", "QX12342AB", "QX12343AB", "QX12344AB", "QX12345AB",
                              "QX12346AB", "QX12347AB"}));
        // Neither callsign starts with the digits, so both are in the second group and keep their
        // list order, although the second is the very last line.
        QCOMPARE(callsOf(completion.matches("12345", QString(), {})), (QStringList{"QX12345AB", "ZZ9Q12345"}));
        QCOMPARE(callsOf(completion.matches("99999A", QString(), {})), (QStringList{"QX99999AB"}));
        // All but one of the callsigns start with "QX", and still only the first 8 in list order
        // are returned.
        QCOMPARE(completion.matches("QX", QString(), {}).size(), 8);
        QCOMPARE(completion.matches("QX", QString(), {}).constFirst().call, QStringLiteral("QX00000AB"));
    }
};

QTEST_GUILESS_MAIN(TestCallCompletion)
#include "tst_callcompletion.moc"
