#include "log/ListCollation.h"
#include "storage/FileWriter.h"
#include "storage/KnownStations.h"
#include "storage/OperationError.h"
#include "storage/WriteFaults.h"

#include <QCollator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Stands for a lookup without a value, which leaves the field as it is. An empty string is a
// different answer: it empties the field.
const QString kNone = QStringLiteral("<unchanged>");

QString shown(const std::optional<QString>& v)
{
    return v ? *v : kNone;
}

// The rules written out plainly, line by line, to check the indexed list against.
struct PlainList
{
    QStringList lines;

    // Splits at the first '=', so QX0ABC=A=B gives the name QX0ABC and the value A=B. A line
    // without '=' returns false and leaves both outputs as they were.
    static bool entry(const QString& line, QString* name, QString* value)
    {
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq < 0)
            return false;
        *name = line.left(eq);
        *value = line.mid(eq + 1);
        return true;
    }

    // Works in two steps: some line must carry the name exactly as asked, and then the first line
    // whose name matches in any letter case gives the value. With qx0abc=KN11AA before
    // QX0ABC=KN24EK, asking for QX0ABC gives KN11AA; without the second line it gives an empty
    // string.
    QString lookupCallsign(const QString& call) const
    {
        // An empty list gives no answer at all, while a list that merely lacks the call gives an
        // empty one.
        if (lines.isEmpty())
            return kNone;
        QString field;
        for (const QString& line : lines) {
            QString name, value;
            if (entry(line, &name, &value) && name == call) {
                for (const QString& l : lines) {
                    QString n, v;
                    if (entry(l, &n, &v) && n.compare(call, Qt::CaseInsensitive) == 0)
                        return v;
                }
            }
            field.clear();
        }
        return field;
    }

    // Gives the name on the first line, in file order, whose whole value equals the locator,
    // letter case included. An empty locator is no special case: it finds a line such as QX0B=.
    QString lookupLocator(const QString& locator) const
    {
        if (lines.isEmpty())
            return kNone;
        for (const QString& line : lines) {
            QString name, value;
            if (entry(line, &name, &value) && value == locator)
                return name;
        }
        return QString();
    }

    // Changes at most one line and then sorts the whole list, even when no line changed. A list
    // edited by hand into another order is therefore put right by the next recording, whatever
    // that recording holds.
    void record(const QString& call, const QString& newValue, const QCollator& collator)
    {
        int first = -1;
        // Stops at the first name that matches in any letter case, so later duplicates keep their
        // values.
        for (int i = 0; i < lines.size() && first < 0; ++i) {
            QString n, v;
            if (entry(lines[i], &n, &v) && n.compare(call, Qt::CaseInsensitive) == 0)
                first = i;
        }
        // An unknown station is added even with an empty value, as QX0B=. An empty value removes a
        // line only when the station is already there with some other value.
        if (first < 0) {
            lines.append(call + "=" + newValue);
        } else {
            QString n, v;
            entry(lines[first], &n, &v);
            // With an equal value the line stays exactly as stored, so qx0a=KN24EK keeps its small
            // letters when QX0A is recorded with KN24EK.
            if (v != newValue) {
                if (newValue.isEmpty())
                    lines.removeAt(first);
                else
                    lines[first] = call + "=" + newValue;
            }
        }
        // Lines that differ only in letter case compare as equal here. The stable sort keeps them
        // in their present order, and that order decides which of two duplicates a lookup finds
        // first.
        std::stable_sort(lines.begin(), lines.end(),
                         [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    }
};

} // namespace

class TestKnownStations : public QObject
{
    Q_OBJECT
private:
    // One folder serves all tests of the class. Each test that uses call.txt writes it afresh, and
    // tests of a missing file use names that no test creates.
    QTemporaryDir m_dir;

    // Overwrites the file in place and gives its path. Tests also call it a second time on a list
    // already in use, to play an edit made from outside. The file is closed when f goes out of
    // scope, so the content is complete on return.
    QString listWith(const QByteArray& bytes, const QString& name = QStringLiteral("call.txt"))
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        // qFatal, because QVERIFY leaves a function with a plain return and cannot stand in one
        // that gives a value.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        f.write(bytes);
        return path;
    }

    QString listWith(const QStringList& lines)
    {
        return listWith(TextFile::encode(TextFile::joinLines(lines), TextEncoding::Ansi));
    }

private slots:
    void fileNames()
    {
        QCOMPARE(QString(kLocatorListFile), QStringLiteral("call.txt"));
        QCOMPARE(QString(kQthListFile), QStringLiteral("EXCHQTH.txt"));
    }

    void lookupCallsign_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("expected");
        QTest::newRow("found") << QStringList{"QX0ABC=KN24EK"} << "QX0ABC" << "KN24EK";
        // The expected value is an empty string, not kNone: a list that has lines but no match
        // empties the field.
        QTest::newRow("one more character empties") << QStringList{"QX0ABC=KN24EK"} << "QX0ABCD" << "";
        QTest::newRow("prefix only") << QStringList{"QX0ABC=KN24EK"} << "QX0AB" << "";
        QTest::newRow("empty list leaves the field") << QStringList{} << "QX0ABC" << kNone;
        QTest::newRow("only a name in other case does not count")
            << QStringList{"qx0abc=KN11AA"} << "QX0ABC" << "";
        // The two-step rule at work: the second line lets the call count as known, and the first
        // line supplies the value.
        QTest::newRow("exact match takes first case-blind value")
            << QStringList{"qx0abc=KN11AA", "QX0ABC=KN24EK"} << "QX0ABC" << "KN11AA";
        QTest::newRow("first of two") << QStringList{"QX0ABC=KN24EK", "QX0ABC=KN00AA"} << "QX0ABC" << "KN24EK";
        QTest::newRow("empty value") << QStringList{"QX0ABC="} << "QX0ABC" << "";
        QTest::newRow("value holding =") << QStringList{"QX0ABC=A=B"} << "QX0ABC" << "A=B";
        QTest::newRow("no = never matches") << QStringList{"QX0ABC"} << "QX0ABC" << "";
        QTest::newRow("blanks are part of the name") << QStringList{" QX0ABC=KN24EK"} << "QX0ABC" << "";
        QTest::newRow("portable call") << QStringList{"QX0ABC/P=KN24EK", "QX0ABC=KN00AA"} << "QX0ABC/P"
                                       << "KN24EK";
        // Matching in any letter case must reach past ASCII. This pair is within Latin-1 and the
        // next one beyond it, so both ways of holding the text, in 8 bits and in 16, are met.
        QTest::newRow("case-blind beyond ASCII") << QStringList{QString::fromUtf8("öh0a=KN11AA"), QString::fromUtf8("ÖH0A=KN24EK")}
                                                 << QString::fromUtf8("ÖH0A") << "KN11AA";
        QTest::newRow("case-blind beyond Latin-1") << QStringList{QString::fromUtf8("řh0a=KN11AA"), QString::fromUtf8("ŘH0A=KN24EK")}
                                                   << QString::fromUtf8("ŘH0A") << "KN11AA";
    }
    void lookupCallsign()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, call);
        QFETCH(QString, expected);
        KnownStationList list(listWith(lines));
        QCOMPARE(shown(list.lookupCallsign(call)), expected);
        // Puts the plain rules through the same table, so that the tests further down can rely on
        // them as the measure.
        QCOMPARE(PlainList{lines}.lookupCallsign(call), expected);
    }

    void lookupLocator_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("locator");
        QTest::addColumn<QString>("expected");
        // Two stations share KN24EK. QX0DEF comes first in the file and must win, though QX0ABC
        // would come first by name.
        const QStringList two{"QX0DEF=KN24EK", "QX0ABC=KN24EK", "QX0XYZ=KN11AA"};
        QTest::newRow("first in file order") << two << "KN24EK" << "QX0DEF";
        QTest::newRow("other") << two << "KN11AA" << "QX0XYZ";
        QTest::newRow("partial locator") << two << "KN24E" << "";
        QTest::newRow("case counts") << two << "kn24ek" << "";
        QTest::newRow("empty list") << QStringList{} << "KN24EK" << kNone;
        QTest::newRow("line without =") << QStringList{"KN24EK"} << "KN24EK" << "";
        // The first four values agree in their first eight characters, KN24EKAA, and the last one
        // is only seven long. Comparing just the start would mix them up: KN24EKAABA has to pass
        // over QX0A, QX0B and QX0C to reach QX0D, and KN24EKAABC must find nothing.
        const QStringList longer{"QX0A=KN24EKAABB", "QX0B=KN24EKAAB", "QX0C=KN24EKAA", "QX0D=KN24EKAABA", "QX0E=KN24EKA"};
        QTest::newRow("longer values, same first eight") << longer << "KN24EKAABA" << "QX0D";
        QTest::newRow("longer values, the longest") << longer << "KN24EKAABB" << "QX0A";
        QTest::newRow("longer values, eight") << longer << "KN24EKAA" << "QX0C";
        QTest::newRow("longer values, a start of them") << longer << "KN24EKA" << "QX0E";
        QTest::newRow("longer values, none") << longer << "KN24EKAABC" << "";
        QTest::newRow("empty value") << QStringList{"QX0A=KN24EK", "QX0B="} << "" << "QX0B";
    }
    void lookupLocator()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, locator);
        QFETCH(QString, expected);
        KnownStationList list(listWith(lines));
        QCOMPARE(shown(list.lookupLocator(locator)), expected);
    }

    // Values of every length, sharing long starts, some with a NUL character: the index finds what a
    // plain walk through the lines finds.
    void lookupLocatorAgreesWithPlainRules()
    {
        // Only four characters, so random values often repeat or begin alike. 'A' and 'a' together
        // check that letter case counts, and the NUL that text does not end there.
        const QString alphabet = QStringLiteral("AB") + QChar(0) + QStringLiteral("a");
        // The fixed seed gives the same values on every run, so a failure can be repeated.
        QRandomGenerator rng(77);
        auto randomValue = [&] {
            QString v;
            // The length is drawn from 0 to 11, so empty values occur as well.
            for (int i = 0, n = int(rng.bounded(12)); i < n; ++i)
                v += alphabet[rng.bounded(alphabet.size())];
            return v;
        };
        QStringList lines;
        for (int i = 0; i < 400; ++i)
            lines << QStringLiteral("QX%1=").arg(i) + randomValue();
        const QString path = listWith(lines);
        KnownStationList list(path);
        const PlainList plain{TextFile::read(path).lines};
        QCOMPARE(shown(list.lookupLocator(QString())), plain.lookupLocator(QString()));
        for (int i = 0; i < 400; ++i) {
            // Odd rounds ask for a value taken from a line, so a match exists; even rounds ask for
            // a new random value, which may have none.
            const QString v = i % 2 ? lines[i].mid(lines[i].indexOf('=') + 1) : randomValue();
            QCOMPARE(shown(list.lookupLocator(v)), plain.lookupLocator(v));
        }
    }

    void recordStation_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("new station, sorted in") << QStringList{"QX0B=KN00AA", "QX0D=KN00AA"} << "QX0C" << "KN11BB"
                                                << QStringList{"QX0B=KN00AA", "QX0C=KN11BB", "QX0D=KN00AA"};
        QTest::newRow("into an empty list") << QStringList{} << "QX0A" << "KN24EK" << QStringList{"QX0A=KN24EK"};
        QTest::newRow("same again, one line") << QStringList{"QX0A=KN24EK"} << "QX0A" << "KN24EK"
                                              << QStringList{"QX0A=KN24EK"};
        QTest::newRow("new locator replaces") << QStringList{"QX0A=KN24EK", "QX0B=KN00AA"} << "QX0A" << "KN11BB"
                                              << QStringList{"QX0A=KN11BB", "QX0B=KN00AA"};
        QTest::newRow("other case, new value: the call as logged")
            << QStringList{"qx0a=KN24EK"} << "QX0A" << "KN11BB" << QStringList{"QX0A=KN11BB"};
        QTest::newRow("other case, same value: untouched")
            << QStringList{"qx0a=KN24EK"} << "QX0A" << "KN24EK" << QStringList{"qx0a=KN24EK"};
        QTest::newRow("empty value removes") << QStringList{"QX0A=ARAD", "QX0B=CLUJ"} << "QX0A" << ""
                                             << QStringList{"QX0B=CLUJ"};
        QTest::newRow("empty value for a new station adds")
            << QStringList{"QX0A=ARAD"} << "QX0B" << "" << QStringList{"QX0A=ARAD", "QX0B="};
        QTest::newRow("stored empty value stays") << QStringList{"QX0B="} << "QX0B" << ""
                                                  << QStringList{"QX0B="};
        // The first line becomes QX0A=3 while QX0A=2 is left alone. Sorting then puts the changed
        // line behind the other, so the two seem to have swapped places.
        QTest::newRow("only the first duplicate changes")
            << QStringList{"QX0A=1", "QX0A=2"} << "QX0A" << "3" << QStringList{"QX0A=2", "QX0A=3"};
        QTest::newRow("unsorted file gets sorted, case-blind")
            << QStringList{"c=3", "B=2", "a=1"} << "d" << "4" << QStringList{"a=1", "B=2", "c=3", "d=4"};
        // By character code 'B' would come before 'a', and the expected order would be B, a, c.
        QTest::newRow("case-blind, not by code")
            << QStringList{"a=1", "B=2"} << "c" << "3" << QStringList{"a=1", "B=2", "c=3"};
        // AB1= and AB12= part at the fourth character, where '=' precedes '2'. AB12 stays ahead of
        // AB2 because digits are compared one by one: as numbers, 2 would come before 12.
        QTest::newRow("shorter call first: '=' before digits")
            << QStringList{"AB12=KN00AA", "AB2=KN00AA"} << "AB1" << "KN11BB"
            << QStringList{"AB1=KN11BB", "AB12=KN00AA", "AB2=KN00AA"};
        // The names part at '/' and '=', and '/' sorts first, so AB1/P stands ahead of AB1.
        QTest::newRow("portable after the bare call")
            << QStringList{"AB1=KN00AA", "AB1A=KN00AA"} << "AB1/P" << "KN11BB"
            << QStringList{"AB1/P=KN11BB", "AB1=KN00AA", "AB1A=KN00AA"};
        QTest::newRow("lines without = are kept") << QStringList{"junk", "QX0A=1"} << "QX0B" << "2"
                                                  << QStringList{"junk", "QX0A=1", "QX0B=2"};
        QTest::newRow("QTH with blanks") << QStringList{"QX0A=SAT MARE"} << "QX0A" << "BAIA MARE"
                                         << QStringList{"QX0A=BAIA MARE"};
    }
    void recordStation()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, call);
        QFETCH(QString, value);
        QFETCH(QStringList, after);
        const QString path = listWith(before);
        KnownStationList list(path);
        list.recordStation(call, value);
        QCOMPARE(list.lines(), after);
        // No writer is set, so the file is already written when recordStation returns and its
        // bytes can be compared at once.
        QCOMPARE(readBytes(path), TextFile::encode(TextFile::joinLines(after), TextEncoding::Ansi));
        QCOMPARE(TextFile::read(path).lines, after);
    }

    // The start's catch-up: stations the list lacks land where recording them one by one puts them, a few
    // or many at once (many are merged in one pass), with a station met twice in other letter case added
    // once, and every lookup answers for them after.
    void catchUpIsRecordingOneByOne_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("a few") << 40;
        QTest::newRow("many") << 1500;
    }
    void catchUpIsRecordingOneByOne()
    {
        QFETCH(int, count);
        // AB1 is here so that AB1/P and AB12 have to be placed around a similar name, on either
        // side of it.
        QStringList before{"AB1=KN00AA", "junk"}; // in list order: the file is taken as sorted
        // Lists the even numbers from 0000 to 0598, which leaves the odd ones and those from 0600
        // on to be caught up.
        for (int i = 0; i < 600; i += 2)
            before << QStringLiteral("QX%1A=KN%2AA").arg(i, 4, 10, QLatin1Char('0')).arg(i % 100, 2, 10, QLatin1Char('0'));
        StationValues stations;
        for (int i = count - 1; i >= 0; --i) // given out of order
            stations.append({QStringLiteral("QX%1A").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("KN11BB")});
        stations.append({QStringLiteral("ab1/p"), QStringLiteral("KN22CC")});
        stations.append({QStringLiteral("AB1/P"), QStringLiteral("KN33DD")}); // the same station again
        // An empty value does not keep a missing station out: it is added as AB12=.
        stations.append({QStringLiteral("AB12"), QString()});

        const QString bulkPath = listWith(before);
        const QString singlePath = m_dir.filePath(QStringLiteral("single.txt"));
        QFile::copy(bulkPath, singlePath);
        KnownStationList bulk(bulkPath);
        // The function holds a reference to stations, which must live as long as the list may ask
        // for it. Being declared before the list, it is destroyed after it.
        bulk.setLogStations([&stations] { return stations; });
        KnownStationList single(singlePath);
        QSet<QString> listed; // names ignoring case, as the list finds them
        for (const QString& line : std::as_const(before))
            if (line.contains(QLatin1Char('=')))
                listed.insert(line.section(QLatin1Char('='), 0, 0).toCaseFolded());
        int missing = 0;
        for (const auto& [call, value] : std::as_const(stations)) {
            if (listed.contains(call.toCaseFolded()))
                continue;
            // Noting the name at once makes the second AB1/P count as present, so the value given
            // first, KN22CC, is the one that stays.
            listed.insert(call.toCaseFolded());
            single.recordStation(call, value);
            ++missing;
        }
        // The count covers added stations only. With 40 given, that is the 20 odd numbers plus
        // ab1/p and AB12, so 22; with 1500 it is 1200 plus the same two, so 1202.
        QCOMPARE(bulk.catchUp(), missing);
        QCOMPARE(bulk.lines(), single.lines());
        QCOMPARE(readBytes(bulkPath), readBytes(singlePath));
        QCOMPARE(bulk.lookupCallsign(QStringLiteral("QX0001A")), std::optional<QString>(QStringLiteral("KN11BB")));
        QCOMPARE(bulk.lookupCallsign(QStringLiteral("ab1/p")), std::optional<QString>(QStringLiteral("KN22CC")));
        // This station was listed already, and the catch-up offered KN11BB for it. The old value
        // has to stay: catching up adds stations and changes none.
        QCOMPARE(bulk.lookupCallsign(QStringLiteral("QX0002A")), std::optional<QString>(QStringLiteral("KN02AA")));
        QCOMPARE(bulk.lookupLocator(QStringLiteral("KN11BB")), std::optional<QString>(QStringLiteral("QX0001A")));
        QCOMPARE(bulk.catchUp(), 0); // all there now
    }

    // The stations of an imported file recorded in one step end as recording them one by one ends: stations
    // the list lacks (a few, or many merged at once), one there with another value, one with the same, an
    // empty value taking a station out, one station named twice in the batch with two values.
    void recordStationsIsRecordingOneByOne_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("a few") << 40;
        QTest::newRow("many") << 1500;
    }
    void recordStationsIsRecordingOneByOne()
    {
        QFETCH(int, count);
        QStringList before{"AB1=KN00AA", "junk"};
        for (int i = 0; i < 600; i += 2)
            before << QStringLiteral("QX%1A=KN%2AA").arg(i, 4, 10, QLatin1Char('0')).arg(i % 100, 2, 10, QLatin1Char('0'));
        StationValues stations;
        for (int i = count - 1; i >= 0; --i)
            stations.append({QStringLiteral("QX%1A").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("KN11BB")});
        stations.append({QStringLiteral("AB1"), QStringLiteral("KN00AA")});  // the same value
        stations.append({QStringLiteral("QX0004A"), QString()});            // taken out
        stations.append({QStringLiteral("zz9/p"), QStringLiteral("KN22CC")});
        stations.append({QStringLiteral("ZZ9/P"), QStringLiteral("KN33DD")}); // named again, another value

        const QString batchPath = listWith(before);
        const QString singlePath = m_dir.filePath(QStringLiteral("one-by-one-%1.txt").arg(count));
        QFile::copy(batchPath, singlePath);
        KnownStationList batch(batchPath);
        KnownStationList single(singlePath);
        for (const auto& [call, value] : std::as_const(stations))
            single.recordStation(call, value);
        batch.recordStations(stations);
        QCOMPARE(batch.lines(), single.lines());
        QCOMPARE(readBytes(batchPath), readBytes(singlePath));
        QCOMPARE(batch.lookupCallsign(QStringLiteral("QX0001A")), std::optional<QString>(QStringLiteral("KN11BB")));
        QCOMPARE(batch.lookupCallsign(QStringLiteral("ZZ9/P")), std::optional<QString>(QStringLiteral("KN33DD")));
        QCOMPARE(batch.lookupLocator(QStringLiteral("KN11BB")), std::optional<QString>(QStringLiteral("QX0000A")));
    }

    // A line runs to CR LF, LF or CR, the last one to the end of the file: found where it is needed, the
    // same as the file reads, before and after a station is recorded.
    void lineBreaksOfEveryKind_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("QX0A=KN00AA\r\nQX0C=KN22CC\r\n") << QStringList{"QX0A=KN00AA", "QX0C=KN22CC"};
        QTest::newRow("LF") << QByteArray("QX0A=KN00AA\nQX0C=KN22CC\n") << QStringList{"QX0A=KN00AA", "QX0C=KN22CC"};
        QTest::newRow("CR") << QByteArray("QX0A=KN00AA\rQX0C=KN22CC\r") << QStringList{"QX0A=KN00AA", "QX0C=KN22CC"};
        QTest::newRow("mixed, the last without a break")
            << QByteArray("QX0A=KN00AA\r\njunk\rQX0C=KN22CC\nQX0D=KN33DD")
            << QStringList{"QX0A=KN00AA", "junk", "QX0C=KN22CC", "QX0D=KN33DD"};
        QTest::newRow("empty lines, one '=' in a value")
            << QByteArray("\r\n\nQX0A=KN00AA=X\n\r\n") << QStringList{"", "", "QX0A=KN00AA=X", ""};
        // Lines longer than the stretches a write looks for their ends in.
        const QByteArray longValue(600, 'x');
        for (const char* brk : {"\r", "\n", "\r\n"})
            QTest::newRow(qPrintable(QStringLiteral("long lines, %1").arg(QString::fromLatin1(brk).toUtf8().toPercentEncoding())))
                << QByteArray("QX0A=KN00AA") + brk + "QX0L=" + longValue + brk + "QX0C=" + longValue + "y"
                << QStringList{"QX0A=KN00AA", "QX0L=" + QString::fromLatin1(longValue),
                               "QX0C=" + QString::fromLatin1(longValue) + "y"};
    }
    void lineBreaksOfEveryKind()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        const QString path = listWith(bytes);
        KnownStationList list(path);
        QCOMPARE(shown(list.lookupCallsign("QX0A")), PlainList{lines}.lookupCallsign("QX0A"));
        QCOMPARE(list.lines(), lines);
        const QString lastName = lines.last().section('=', 0, 0);
        QCOMPARE(shown(list.lookupCallsign(lastName)), PlainList{lines}.lookupCallsign(lastName));
        QCOMPARE(shown(list.lookupLocator("KN00AA")), PlainList{lines}.lookupLocator("KN00AA"));
        // A new station and a changed last line; the file is written sorted with CR LF.
        PlainList expected{lines};
        const QCollator collator = ListCollator();
        for (const auto& [call, value] : QList<QPair<QString, QString>>{{"QX0B", "KN11BB"}, {lastName, "JN99ZZ"}}) {
            list.recordStation(call, value);
            expected.record(call, value, collator);
            QCOMPARE(list.lines(), expected.lines);
            QCOMPARE(shown(list.lookupCallsign(call)), expected.lookupCallsign(call));
        }
        QCOMPARE(readBytes(path), TextFile::encode(TextFile::joinLines(expected.lines), TextEncoding::Ansi));
        KnownStationList again(path);
        again.load();
        QCOMPARE(again.lines(), expected.lines);
    }

    // One order on every machine: the process locale (C in the test run) and the default locale do not matter.
    void listOrderIsFixed_data()
    {
        QTest::addColumn<QString>("defaultLocale");
        QTest::newRow("C") << "C";
        QTest::newRow("Czech") << "cs_CZ";
        QTest::newRow("Romanian") << "ro_RO";
        QTest::newRow("Swedish") << "sv_SE";
    }
    void listOrderIsFixed()
    {
        QFETCH(QString, defaultLocale);
        // A QLocale made without arguments is the current default, kept here to be put back. That
        // is done before the checks, since a failed check leaves the test at once and other tests
        // would run under the changed locale.
        const QLocale saved;
        QLocale::setDefault(QLocale(defaultLocale));
        // punctuation before digits before letters, letters case-blind; "CH" is not a Czech letter here,
        // "W" is not a Swedish "V"
        // '/' and '=' are both punctuation; '/' comes first
        const QStringList sorted{"9A1A=JN95AA", "CH1A=JN89AA", "ch1b=JN89AA", "H1A=JN79AA", "OK1/P=JO70AA",
                                 "OK1=JO70AA", "OK12=JO70AA", "OK1A=JO70AA", "va1a=KN00AA", "WA1A=KN00AA"};
        QStringList lines = sorted;
        std::reverse(lines.begin(), lines.end());
        const QString path = listWith(lines);
        KnownStationList list(path);
        // OK1A is listed with this value already, so no line changes. The recording only brings
        // about the sort, which has to turn the reversed file into the fixed order.
        list.recordStation("OK1A", "JO70AA");
        QLocale::setDefault(saved);
        QCOMPARE(list.lines(), sorted);
        QVERIFY(CompareListText(u"AB1=KN00AA", u"AB12=KN00AA") < 0);
        // Zero for names that differ only in letter case means the order alone cannot separate
        // them; their places come from the order they already had.
        QVERIFY(CompareListText(u"ab1=KN00AA", u"AB1=KN00AA") == 0);
        QVERIFY(CompareListText(u"AB1=KN00AA", u"AB1A=KN00AA") < 0);
    }

    // Lines of printable ASCII are compared without the collator: the order must be the collator's own,
    // for every pair of characters, for a line and its prefixes, and beside lines beyond ASCII.
    void plainLinesCompareAsTheCollator_data()
    {
        QTest::addColumn<QStringList>("lines");
        QStringList singles, pairs;
        for (char16_t c = u' '; c <= u'~'; ++c) {
            singles << QString(QChar(c));
            for (char16_t d : {u' ', u'/', u'0', u'=', u'A', u'a', u'z', u'~'})
                pairs << QString(QChar(c)) + QChar(d);
        }
        QTest::newRow("every character") << singles;
        QTest::newRow("every character, then another") << pairs;
        QTest::newRow("prefixes and case") << QStringList{"OK1", "ok1", "OK1=", "OK1=JO70AA", "OK1/P", "OK1 ", "OK",
                                                          "OK1A=JO70aa", "OK1a=JO70AA", "", "OK1-", "OK1_", "OK1~"};
        QTest::newRow("beside other characters")
            << QStringList{"OK1A=JO70AA", QString::fromUtf8("ÖK1A=JO70AA"), "OK1A\t=JO70AA",
                           QString::fromUtf8("OK1Á=X"), "OE1A=JN88AA", QString::fromUtf8("ŐK1A"), "OK1A\x7f", "OL1A"};
        QRandomGenerator rng(42);
        QStringList random;
        const QString alphabet = QStringLiteral(" !\"#$%&'()*+,-./0123456789:;<=>?@AZaz[\\]^_`{|}~");
        for (int i = 0; i < 300; ++i) {
            QString line;
            for (int n = rng.bounded(1, 8); n > 0; --n)
                line += alphabet[rng.bounded(int(alphabet.size()))];
            random << line;
        }
        QTest::newRow("random") << random;
    }
    void plainLinesCompareAsTheCollator()
    {
        QFETCH(QStringList, lines);
        const QCollator collator = ListCollator();
        for (const QString& a : lines)
            for (const QString& b : lines) {
                const int expected = collator.compare(a, b);
                const int got = CompareListText(a, b);
                if ((expected < 0) != (got < 0) || (expected > 0) != (got > 0)) {
                    const QString why = QStringLiteral("\"%1\" against \"%2\": %3, the collator %4");
                    QFAIL(qPrintable(why.arg(a, b).arg(got).arg(expected)));
                }
            }
    }

    // A list read in 8 bits (all Latin-1) or in 16, given a station in 8 or beyond: the file keeps its
    // encoding and every character.
    void recordKeepsEncoding_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("recorded");
        const QList<QPair<QByteArray, TextEncoding>> encodings{{"ansi", TextEncoding::Ansi},
                                                               {"utf-8", TextEncoding::Utf8Bom},
                                                               {"utf-16 le", TextEncoding::Utf16LE},
                                                               {"utf-16 be", TextEncoding::Utf16BE}};
        // Each encoding gets three rows: text beyond Latin-1 from the start, Latin-1 text that is
        // joined by text beyond it, and Latin-1 throughout. The middle row makes a list read in 8
        // bits take in a station that does not fit.
        for (const auto& [name, encoding] : encodings) {
            QTest::newRow(name + ", beyond Latin-1") << int(encoding) << QString::fromUtf8("PLZEŇ") << QString::fromUtf8("BRAŞOV");
            QTest::newRow(name + ", Latin-1, then beyond")
                << int(encoding) << QString::fromUtf8("MÁLAGA") << QString::fromUtf8("BRAŞOV");
            QTest::newRow(name + ", Latin-1 only") << int(encoding) << QString::fromUtf8("MÁLAGA") << QString::fromUtf8("GÖTEBORG");
        }
    }
    void recordKeepsEncoding()
    {
        QFETCH(int, encoding);
        QFETCH(QString, stored);
        QFETCH(QString, recorded);
        const auto enc = TextEncoding(encoding);
        const QStringList lines{"QX0B=" + stored};
        const QString path = listWith(TextFile::encode(TextFile::joinLines(lines), enc), "EXCHQTH.txt");
        KnownStationList list(path);
        list.recordStation("QX0A", recorded);
        // The recorded station sorts before the stored one, so it comes first although it was
        // added later.
        const QStringList expected{"QX0A=" + recorded, lines[0]};
        QCOMPARE(readBytes(path), TextFile::encode(TextFile::joinLines(expected), enc));
        QCOMPARE(list.lookupCallsign("QX0B"), stored);
        QCOMPARE(list.lookupCallsign("qx0a"), QString()); // a name must match as written
        QCOMPARE(list.lookupCallsign("QX0A"), recorded);
        QCOMPARE(list.lookupLocator(stored), QStringLiteral("QX0B"));
    }

    // Replaced lines leave their text behind until most of it is unused; the list is then held afresh,
    // in 8 bits again only when every line still fits.
    void heldAfreshAfterManyChanges_data()
    {
        QTest::addColumn<QString>("lastValue");
        QTest::newRow("all Latin-1") << QString::fromUtf8("GÖTEBORG");
        QTest::newRow("one beyond Latin-1") << QString::fromUtf8("BRAŞOV");
    }
    void heldAfreshAfterManyChanges()
    {
        QFETCH(QString, lastValue);
        QStringList lines;
        for (int i = 0; i < 600; ++i)
            lines << QStringLiteral("QX%1=MÁLAGA").arg(i, 4, 10, QLatin1Char('0'));
        const QString path = listWith(lines);
        KnownStationList list(path);
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < lines.size(); ++i) {
                const QString call = QStringLiteral("QX%1").arg(i, 4, 10, QLatin1Char('0'));
                const QString value = i == 300 && round == 1 ? lastValue : QStringLiteral("KN%1").arg(round);
                list.recordStation(call, value);
                // The calls have four padded digits and are in list order from the start. A new
                // value does not move a line, so index i stays that of the same station.
                lines[i] = call + "=" + value;
            }
        }
        QCOMPARE(list.lines(), lines);
        QCOMPARE(readBytes(path), TextFile::encode(TextFile::joinLines(lines), TextEncoding::Ansi));
        QCOMPARE(list.lookupCallsign("QX0300"), lastValue);
        QCOMPARE(list.lookupLocator(lastValue), QStringLiteral("QX0300"));
        // After all the replacing, removal must still take out the right line and leave its
        // neighbours alone.
        list.recordStation("QX0300", QString());
        lines.removeAt(300);
        QCOMPARE(list.lines(), lines);
    }

    void missingFileIsAnOpenError()
    {
        KnownStationList list(m_dir.filePath("absent.txt"));
        // Caught by hand because the text of the error matters too. Only its start is compared,
        // and the wording after it is left open.
        try {
            list.lookupCallsign("QX0ABC");
            QFAIL("no error");
        } catch (const OperationError& e) {
            QVERIFY2(e.message().startsWith("Cannot open file \"" + m_dir.filePath("absent.txt") + "\". "),
                     qPrintable(e.message()));
        }
        // Recording into a missing list is an error as well and must not make a new file.
        QVERIFY_THROWS_EXCEPTION(OperationError, list.recordStation("QX0ABC", "KN24EK"));
        QVERIFY(!QFile::exists(m_dir.filePath("absent.txt"))); // never created
        QVERIFY_THROWS_EXCEPTION(OperationError, list.lookupLocator("KN24EK"));
    }

    // Each step changes the file in another way, and the next lookup has to notice without being
    // told. The list therefore cannot go by size alone, and must not answer from lines it holds
    // once the file is gone.
    void outsideEditIsSeen()
    {
        const QString path = listWith(QStringList{"QX0ABC=KN24EK"});
        KnownStationList list(path);
        QCOMPARE(shown(list.lookupCallsign("QX0ABC")), QStringLiteral("KN24EK"));
        // Same size, same file: only the time and content differ.
        listWith(QStringList{"QX0ABC=KN11AA"});
        QCOMPARE(shown(list.lookupCallsign("QX0ABC")), QStringLiteral("KN11AA"));
        // Replaced by another file.
        const QString other = m_dir.filePath("other.txt");
        TextFile::write(other, {"QX0ABC=JN00AA", "QX0DEF=KN24EK"});
        QFile::remove(path);
        QVERIFY(QFile::rename(other, path));
        QCOMPARE(shown(list.lookupCallsign("QX0ABC")), QStringLiteral("JN00AA"));
        QCOMPARE(shown(list.lookupLocator("KN24EK")), QStringLiteral("QX0DEF"));
        // Emptied.
        listWith(QByteArray());
        QCOMPARE(shown(list.lookupCallsign("QX0ABC")), kNone);
        // Gone.
        QFile::remove(path);
        QVERIFY_THROWS_EXCEPTION(OperationError, list.lookupCallsign("QX0ABC"));
    }

    void outsideEditBeforeRecord()
    {
        const QString path = listWith(QStringList{"QX0A=1"});
        KnownStationList list(path);
        list.recordStation("QX0B", "2");
        listWith(QStringList{"QX0Z=9", "QX0A=1"}); // edited by hand, unsorted
        // Recording has to start from the file as it is now. QX0B, recorded earlier, is no longer
        // in it and must not come back; QX0Z is taken over, and the sort puts it last.
        list.recordStation("QX0C", "3");
        QCOMPARE(TextFile::read(path).lines, (QStringList{"QX0A=1", "QX0C=3", "QX0Z=9"}));
    }

    void failedWriteKeepsList()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("call.txt");
        TextFile::write(path, {"QX0A=KN24EK"});
        KnownStationList list(path);
        QVERIFY(list.lookupCallsign("QX0A").has_value());
        // A folder where the save file would go cannot be created: replace the list by a folder-blocked path.
        const QString blocked = dir.filePath("plain");
        TextFile::write(blocked, {"x"});
        // The path leads through a plain file, so nothing can be opened or created there.
        // Recording must throw, and the list beside it must still hold its line.
        KnownStationList bad(blocked + "/call.txt");
        QVERIFY_THROWS_EXCEPTION(OperationError, bad.recordStation("QX0B", "KN00AA"));
        QCOMPARE(TextFile::read(path).lines, QStringList{"QX0A=KN24EK"});
    }

    // Many updates and lookups, checked step by step against the plain rules.
    void indexFollowsUpdates()
    {
        // The start holds what the rules treat specially: lines out of order, a name in two letter
        // cases, a line without '=' and an empty value.
        const QString path = listWith(QStringList{"QX0M=KN10AA", "qx0b=KN20AA", "QX0B=KN30AA", "nothing",
                                                  "QX0C=KN10AA", "QX0A="});
        KnownStationList list(path);
        PlainList plain{TextFile::read(path).lines};
        const QCollator collator = ListCollator();
        // Several names occur in more than one letter case, so the random steps often replace a
        // line under another spelling, and lookups meet names that match only when case is
        // ignored.
        const QStringList calls{"QX0A", "qx0a", "QX0B", "qx0b", "QX0C", "QX0D", "QX0E", "Qx0E", "QX0M", "QX0N"};
        const QStringList values{"", "KN10AA", "KN20AA", "KN30AA", "KN40AA"};
        // The seed is fixed, so a failure at some step comes back at the same step.
        QRandomGenerator rng(1234);
        for (int step = 0; step < 400; ++step) {
            const QString call = calls[rng.bounded(calls.size())];
            const QString value = values[rng.bounded(values.size())];
            list.recordStation(call, value);
            plain.record(call, value, collator);
            QCOMPARE(list.lines(), plain.lines);
            // Asks for every call and every value after each step, not just for those changed. An
            // index entry left over from a removed or moved line shows up at the step that caused
            // it.
            for (const QString& c : calls)
                QCOMPARE(shown(list.lookupCallsign(c)), plain.lookupCallsign(c));
            for (const QString& v : values)
                QCOMPARE(shown(list.lookupLocator(v)), plain.lookupLocator(v));
            // True at steps 0, 97, 194, 291 and 388. The plain list gets the new line directly,
            // while the tested list can learn of it only from the file. The next recording then
            // has to read the file again and sort the line to the end.
            if (step % 97 == 0) {
                // now and then an edit by hand that leaves the file unsorted
                plain.lines.prepend(QStringLiteral("ZZ%1=KN20AA").arg(step));
                TextFile::write(path, plain.lines);
            }
        }
        QCOMPARE(TextFile::read(path).lines, plain.lines);
    }

    // With a writer, recording returns before the file is written; the list answers with what was
    // recorded meanwhile, and two writes waiting together leave the newest content.
    void pendingWriteReadsBack()
    {
        const QString path = listWith(QStringList{"QX0A=KN24EK"});
        const QByteArray before = readBytes(path);
        // Declared before the list, so it is destroyed after it and the pointer handed to
        // setWriter stays valid for the list's whole life.
        FileWriter writer;
        KnownStationList list(path);
        list.setWriter(&writer);
        // Keeps writes waiting, so the checks that follow see the time between recording and
        // writing without depending on how fast the thread runs.
        writer.hold(true);
        list.recordStation("QX0B", "KN11AA");
        list.recordStation("QX0A", "JN00AA");
        list.recordStation("QX0B", "KN11AA"); // no change: the waiting write is queued again as it was
        // Three recordings have returned and the file still holds its old bytes. The lookups below
        // must not take that older content for an outside edit and fall back to it.
        QCOMPARE(readBytes(path), before);
        QCOMPARE(shown(list.lookupCallsign("QX0B")), QStringLiteral("KN11AA"));
        QCOMPARE(shown(list.lookupCallsign("QX0A")), QStringLiteral("JN00AA"));
        QCOMPARE(shown(list.lookupLocator("JN00AA")), QStringLiteral("QX0A"));
        // Writes what is waiting although the hold was not lifted, and returns once it is done.
        writer.waitForIdle();
        const QStringList after{"QX0A=JN00AA", "QX0B=KN11AA"};
        QCOMPARE(readBytes(path), TextFile::encode(TextFile::joinLines(after), TextEncoding::Ansi));
        QCOMPARE(list.lines(), after);
        // Once our write is done, an outside edit is seen again.
        listWith(QStringList{"QX0A=KN99ZZ"});
        QCOMPARE(shown(list.lookupCallsign("QX0A")), QStringLiteral("KN99ZZ"));
    }

    // A waiting write lets go of what it holds when withdrawn, and waits for the content queued next;
    // every caller it carried is told once.
    void withdrawnWriteWaitsForTheNext()
    {
        const QString path = listWith(QStringList{"QX0A=KN24EK"});
        FileWriter writer;
        writer.hold(true);
        auto held = std::make_shared<int>(0);
        std::atomic<int> told = 0; // told on the writer thread
        writer.replaceFile(path, [held] { return QByteArray("old\r\n"); }, [&told](const QString&) { ++told; });
        // One owner is this test and the other the waiting write. The count falls to one after
        // withdraw, which shows that the write's content function was let go at once and not only
        // when the next write comes.
        QCOMPARE(held.use_count(), 2L);
        QVERIFY(writer.withdraw(path));
        QCOMPARE(held.use_count(), 1L);
        // Nothing is left to withdraw, and the result says so.
        QVERIFY(!writer.withdraw(path));
        writer.hold(false);
        // With the hold lifted, a write that was still queued would run now. The short wait gives
        // it the chance to show itself.
        QTest::qWait(50);
        QCOMPARE(told.load(), 0); // nothing to write until the new content comes
        writer.replaceFile(path, [] { return QByteArray("new\r\n"); }, [&told](const QString&) { ++told; });
        writer.waitForIdle();
        QCOMPARE(readBytes(path), QByteArray("new\r\n"));
        // Two calls to replaceFile were made but only one write took place. The caller of the
        // withdrawn one is told together with the second.
        QCOMPARE(told.load(), 2);
    }

    // Contacts in a burst: with a minimum interval the first change is written at once, the rest wait and
    // are written once, with the newest content, when the interval is over; a flush writes at once.
    void burstOfChangesIsWrittenOncePerInterval()
    {
        const QString path = listWith(QStringList{"QX0A=KN24EK"});
        WriteFaults disk;
        FileWriter writer(std::chrono::milliseconds(0), &disk);
        writer.setMinimumInterval(std::chrono::milliseconds(400));
        // Told on the writer thread; shared, so a failed check cannot leave the observer with a dead counter.
        auto written = std::make_shared<std::atomic<int>>(0);
        const QString absolute = QFileInfo(path).absoluteFilePath();
        disk.setSyncObserver([written, absolute](const QString& synced) {
            if (synced == absolute)
                ++*written;
        });
        const auto stopObserving = qScopeGuard([&disk] { disk.setSyncObserver({}); });
        KnownStationList list(path);
        list.setWriter(&writer);
        list.load();
        list.recordStation("QX0B", "KN11AA");
        QTRY_COMPARE(TextFile::read(path).lines, (QStringList{"QX0A=KN24EK", "QX0B=KN11AA"}));
        list.recordStation("QX0C", "JN00AA");
        list.recordStation("QX0D", "JN11AA");
        QTest::qWait(100);
        QCOMPARE(TextFile::read(path).lines.size(), 2); // still within the interval
        QTRY_COMPARE_WITH_TIMEOUT(TextFile::read(path).lines.size(), 4, 3000);
        QCOMPARE(written->load(), 2);
        // A flush does not wait for the interval.
        list.recordStation("QX0E", "JN22AA");
        writer.waitForIdle();
        QCOMPARE(TextFile::read(path).lines.size(), 5);
    }

    // With a quiet period a write waits for a pause in the changes, or at the latest for the longest delay
    // however often the list changes meanwhile; a flush writes at once.
    void quietPeriodWaitsForAPauseOrTheLongestDelay()
    {
        const QString path = listWith(QStringList{"QX0A=KN24EK"});
        FileWriter writer;
        writer.setQuietPeriod(std::chrono::hours(1), std::chrono::hours(1));
        KnownStationList list(path);
        list.setWriter(&writer);
        list.load();
        list.recordStation("QX0B", "KN11AA");
        QVERIFY(writer.hasPending());
        QCOMPARE(TextFile::read(path).lines.size(), 1);
        // A pause of 100 ms: written once the changes stop.
        writer.setQuietPeriod(std::chrono::milliseconds(100), std::chrono::hours(1));
        QTRY_COMPARE(TextFile::read(path).lines.size(), 2);
        QVERIFY(!writer.hasPending());
        // A change every 20 ms never leaves an hour's pause: the longest delay writes them all the same.
        writer.setQuietPeriod(std::chrono::hours(1), std::chrono::milliseconds(300));
        int n = 0;
        QTimer changes;
        connect(&changes, &QTimer::timeout, this,
                [&] { list.recordStation(QStringLiteral("QX1%1").arg(++n, 4, 10, QLatin1Char('0')), "JN00AA"); });
        changes.start(20);
        QTRY_VERIFY(TextFile::read(path).lines.size() > 2);
        QVERIFY(changes.isActive());
        changes.stop();
        writer.waitForIdle();
        QCOMPARE(TextFile::read(path).lines.size(), n + 2);
        QCOMPARE(list.lines(), TextFile::read(path).lines);
    }

    // Another program writes the file while our write waits (stations added from the command line): the
    // write leaves its file alone, and the list takes its lines and adds the log's stations to them again,
    // at its next use or when it is told to keep such changes.
    void outsideWriteWhileOurWriteWaits_data()
    {
        QTest::addColumn<QString>("seen");
        QTest::newRow("looked up while the write waits") << "waiting";
        QTest::newRow("looked up after the write") << "after";
        QTest::newRow("kept when the lists are written") << "kept";
    }

    void outsideWriteWhileOurWriteWaits()
    {
        QFETCH(QString, seen);
        const QString path = listWith(QStringList{"QX0A=KN24EK"});
        FileWriter writer;
        writer.hold(true);
        KnownStationList list(path);
        list.setWriter(&writer);
        list.setLogStations([] { return StationValues{{"QX0B", "KN11AA"}}; });
        list.load();
        list.recordStation("QX0B", "KN11AA");
        const QStringList outside{"QX0A=KN24EK", "QX9Z=JO00AA"};
        TextFile::write(path, outside, TextEncoding::Ansi, TextFile::Sync::File);
        if (seen == QLatin1String("waiting")) {
            QCOMPARE(shown(list.lookupCallsign("QX9Z")), QStringLiteral("JO00AA"));
        } else {
            writer.waitForIdle();
            QCOMPARE(TextFile::read(path).lines, outside); // not written over
            if (seen == QLatin1String("after"))
                QCOMPARE(shown(list.lookupCallsign("QX9Z")), QStringLiteral("JO00AA"));
            else
                list.keepOutsideChanges();
        }
        QCOMPARE(shown(list.lookupCallsign("QX0B")), QStringLiteral("KN11AA"));
        writer.waitForIdle();
        const QStringList both{"QX0A=KN24EK", "QX0B=KN11AA", "QX9Z=JO00AA"};
        QCOMPARE(TextFile::read(path).lines, both);
        QCOMPARE(list.lines(), both);
    }

    // The bytes of a long list made in one pass are those of the text encoded whole, in each encoding, a
    // code page text with characters outside it and one that opens like a byte-order mark included.
    void longListEncodesAsItsText_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("first");
        QTest::newRow("code page") << int(TextEncoding::Ansi) << QStringLiteral("QX0A=Brno");
        QTest::newRow("code page, outside it") << int(TextEncoding::Ansi) << QStringLiteral("QX0A=Łódź 東京 \U0001F600");
        QTest::newRow("code page, opens like a mark") << int(TextEncoding::Ansi) << QStringLiteral("\u02D9\u0163=x");
        QTest::newRow("UTF-8") << int(TextEncoding::Utf8Bom) << QStringLiteral("QX0A=Łódź");
        QTest::newRow("UTF-16") << int(TextEncoding::Utf16LE) << QStringLiteral("QX0A=Łódź");
    }

    void longListEncodesAsItsText()
    {
        QFETCH(int, encoding);
        QFETCH(QString, first);
        QStringList lines{first, QString(), QStringLiteral("=only a value"), QString(70000, QLatin1Char('L'))};
        for (int i = 0; i < 60000; ++i)
            lines << QStringLiteral("QX%1=JN%2").arg(i, 5, 10, QLatin1Char('0')).arg(i % 90, 2, 10, QLatin1Char('0'))
                  + (i % 7 == 0 ? QStringLiteral("é") : i % 11 == 0 ? QStringLiteral("ñ") : QString());
        const auto enc = TextEncoding(encoding);
        QList<QByteArray> pieces;
        QVERIFY(TextFile::encodeLinesInPieces(
            lines.size(), [&](qsizetype i) { return QAnyStringView(lines[i]); }, enc,
            [&](const QByteArray& piece) {
                pieces << piece;
                return true;
            }));
        QVERIFY(pieces.size() > 1);
        QCOMPARE(pieces.join(), TextFile::encode(TextFile::joinLines(lines), enc));
        // The Latin-1 form of the same lines, as a list read from the code page holds them.
        QList<QByteArray> narrow;
        for (const QString& line : std::as_const(lines))
            narrow << line.toLatin1();
        bool allLatin1 = std::all_of(lines.cbegin(), lines.cend(), [](const QString& l) {
            return std::all_of(l.cbegin(), l.cend(), [](QChar c) { return c.unicode() < 0x100; });
        });
        if (allLatin1)
            QCOMPARE(TextFile::encodeLines(
                         narrow.size(), [&](qsizetype i) { return QAnyStringView(QLatin1StringView(narrow[i])); }, enc),
                     TextFile::encode(TextFile::joinLines(lines), enc));
    }

    // A write that fails on the writer thread is told; the file stays whole and the list keeps what was recorded.
    void failedBackgroundWriteIsTold()
    {
        const QString path = listWith(QStringList{"QX0A=KN24EK"});
        const QByteArray before = readBytes(path);
        FileWriter writer;
        QStringList errors;
        writer.setErrorHandler([&](const QString& error) { errors << error; });
        KnownStationList list(path);
        list.setWriter(&writer);
        list.load();
        // Files may not grow past 20 bytes: the new list (26 bytes) cannot be written, even by root.
        ::signal(SIGXFSZ, SIG_IGN);
        // A write past the size limit normally ends the process with SIGXFSZ. With the signal
        // ignored, the write fails with an error that the writer can report. The old limits are
        // kept so they can be put back.
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit lim = old;
        // Lowers only the soft limit. The hard one stays, so the process may raise the limit again
        // afterwards without special rights.
        lim.rlim_cur = 20;
        ::setrlimit(RLIMIT_FSIZE, &lim);
        list.recordStation("QX0B", "KN11AA");
        // The limit has to hold until the write on the other thread has failed. Putting it back
        // before this wait could let the write succeed.
        writer.waitForIdle();
        ::setrlimit(RLIMIT_FSIZE, &old);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith("Unable to write to"), qPrintable(errors[0]));
        QCOMPARE(readBytes(path), before);
        // QX0B is not in the file, yet the list must still know it. The unchanged old file must
        // not be read back over what was recorded.
        QCOMPARE(shown(list.lookupCallsign("QX0B")), QStringLiteral("KN11AA"));
        // The next recorded station writes the whole list again.
        list.recordStation("QX0C", "JN00AA");
        writer.waitForIdle();
        // QX0B is here although its own write failed, because a write carries the whole list and
        // not just the newest station.
        QCOMPARE(TextFile::read(path).lines, (QStringList{"QX0A=KN24EK", "QX0B=KN11AA", "QX0C=JN00AA"}));
    }

    // A use that needs no line yet only opens the file: the same error when it cannot, and the read
    // that follows gives the same answers.
    void checkOpensWithoutReading()
    {
        KnownStationList missing(m_dir.filePath("absent-three.txt"));
        try {
            missing.check();
            QFAIL("no error");
        } catch (const OperationError& e) {
            QVERIFY2(e.message().startsWith("Cannot open file \"" + m_dir.filePath("absent-three.txt") + "\". "),
                     qPrintable(e.message()));
        }
        const QString path = listWith(TextFile::encode(TextFile::joinLines({"QX0A=KN24EK", "QX0B=KN11AA"}), TextEncoding::Ansi),
                                      QStringLiteral("checked.txt"));
        KnownStationList list(path);
        list.check();
        // check has held no lines so far, so this lookup is the first to need them and must read
        // the file itself.
        QCOMPARE(shown(list.lookupCallsign("QX0B")), QStringLiteral("KN11AA"));
        list.check();
        QCOMPARE(list.lineCount(), 2);
        QFile::remove(path);
        QVERIFY_THROWS_EXCEPTION(OperationError, list.check()); // once read, as load: a file gone is told
    }

    // Read on another thread, the list gives the answers of a list read where it is needed.
    void backgroundReadGivesTheSameAnswers()
    {
        const QString path = listWith(QStringList{"QX0A=KN24EK", "qx0b=JN00AA", "QX0B=KN11AA"});
        KnownStationList list(path, false);
        list.startLoading();
        // Asked straight after loading starts, so the answer has to wait for the other thread. It
        // follows the usual rule: QX0B is there as written, and the earlier qx0b supplies JN00AA.
        QCOMPARE(shown(list.lookupCallsign("QX0B")), QStringLiteral("JN00AA"));
        QCOMPARE(shown(list.lookupCallsign("qx0B")), QString());
        QCOMPARE(shown(list.lookupLocator("KN11AA")), QStringLiteral("QX0B")); // index made when first needed
        // The order check and the value index come after the names: recording and locator lookups wait for them.
        for (const bool values : {true, false}) {
            // Written afresh for both passes, since the recording below leaves the file sorted.
            // The two passes differ only in the second constructor argument and must give the same
            // answers.
            const QStringList unsorted{"QX0Z=KN24EK", "QX0C=JN00AA", "qx0a=KN24EK", "QX0B=KN11AA"};
            const QString other = listWith(TextFile::encode(TextFile::joinLines(unsorted), TextEncoding::Ansi),
                                           QStringLiteral("unsorted.txt"));
            KnownStationList later(other, values);
            later.startLoading();
            PlainList plain{unsorted};
            QCOMPARE(shown(later.lookupCallsign("QX0C")), plain.lookupCallsign("QX0C"));
            QCOMPARE(shown(later.lookupLocator("KN24EK")), plain.lookupLocator("KN24EK"));
            // The file was read in the background and is out of order, so recording must sort it
            // all the same and not merely place the new line.
            later.recordStation("QX0D", "KN24EK");
            plain.record("QX0D", "KN24EK", ListCollator());
            QCOMPARE(later.lines(), plain.lines);
            QCOMPARE(TextFile::read(other).lines, plain.lines);
            // The answer changes with the order: before the recording QX0Z was the first line with
            // KN24EK, and after the sort it is qx0a. An index that kept the old positions would
            // still give QX0Z.
            QCOMPARE(shown(later.lookupLocator("KN24EK")), plain.lookupLocator("KN24EK"));
        }
        KnownStationList missing(m_dir.filePath("absent-too.txt"));
        // Starting to load a missing file throws nothing here. The error is kept for the first use
        // that needs the list, where the caller can deal with it.
        missing.startLoading();
        QVERIFY_THROWS_EXCEPTION(OperationError, missing.lookupCallsign("QX0A"));
    }
};

QTEST_GUILESS_MAIN(TestKnownStations)
#include "tst_knownstations.moc"
