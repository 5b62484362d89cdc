#include "log/LogRows.h"
#include "export/AdifBuilder.h"
#include "storage/IniStore.h"
#include "storage/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString dataPath(const QString& name)
{
    return QStringLiteral(TEST_DATA_DIR "/") + name;
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // Stops the whole run, so a missing golden file cannot pass for an empty one and match an
    // empty export.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// Byte comparison with a message that points at the first differing line.
bool sameBytes(const QByteArray& actual, const QByteArray& expected, QString* message)
{
    if (actual == expected)
        return true;
    // Splitting at the line feed leaves a carriage return at the end of its line, so a CR LF
    // against a bare LF counts as a difference and shows up as %0D in the message.
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (int i = 0; i < qMax(a.size(), e.size()); ++i) {
        // The loop runs to the longer text's end; past the shorter one's end this stands in, so a
        // surplus line is reported with its number.
        const QByteArray al = a.value(i, "<missing>");
        const QByteArray el = e.value(i, "<missing>");
        if (al != el) {
            *message = QStringLiteral("line %1 differs\n   actual: %2\n expected: %3\n(%4 bytes vs %5)")
                           .arg(i + 1)
                           .arg(QString::fromLatin1(al.toPercentEncoding(" ;=[]/<>:,.@-")))
                           .arg(QString::fromLatin1(el.toPercentEncoding(" ;=[]/<>:,.@-")))
                           .arg(actual.size())
                           .arg(expected.size());
            return false;
        }
    }
    *message = QStringLiteral("texts differ");
    return false;
}

// A macro and not a function, because QFAIL returns from the function it stands in: here it ends
// the test itself, where in a helper it would end only the helper. The do-while makes it one
// statement that takes a semicolon.
#define COMPARE_GOLDEN(actualBytes, goldenName)                                                                        \
    do {                                                                                                               \
        QString why_;                                                                                                  \
        if (!sameBytes((actualBytes), readBytes(dataPath(goldenName)), &why_))                                         \
            QFAIL(qPrintable(QStringLiteral("%1: ").arg(goldenName) + why_));                                          \
    } while (false)

// Cells stand in the column order of LogRows, fourteen to a row. The tests replace single cells
// through the Col constants, so a new column there means a new cell in each of these rows.
const QStringList kOneContact = {"1",  "260606", "1405",   "YO2XYZ", "SSB", "59", "001",
                                 "59", "011",    "KN34AA", "141",    "141", "",   ""};
const QStringList kSecond = {"2",   "260606", "1410",   "OK1ABC", "CW",   "599", "002",
                             "599", "023",    "JN45FL", "1260",   "1260", "",    QString::fromUtf8("Ploieşti")};
// The same call as kOneContact seven minutes later, marked D and worth 0 points. The mark is typed
// in here and not worked out by the test.
const QStringList kDupe = {"3",  "260606", "1412",   "YO2XYZ", "SSB", "59", "003",
                           "59", "012",    "KN34AA", "141",    "0",   "D",  "Cluj Napoca"};

QVector<QStringList> gridRows(const QString& kind)
{
    if (kind == QLatin1String("one"))
        return {kOneContact};
    if (kind == QLatin1String("three")) {
        QStringList first = kOneContact;
        // The first contact gets a QTH too, so with the moon setting each of the three records has
        // one to write.
        first[LogRows::ColQth] = QStringLiteral("Cluj");
        return {first, kSecond, kDupe};
    }
    // An unknown kind gives no rows, so a misspelt name in a data table ends in a golden mismatch
    // and not in a message about the name.
    return {};
}

} // namespace

class TestAdif : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_count = 0;

    // Gives a fresh path on each call (setup1.ini, setup2.ini and so on). With an empty fixture
    // name no file is made there, which is how the tests get a store without a settings file.
    QString settingsCopy(const QString& fixture)
    {
        const QString path = m_dir.filePath(QStringLiteral("setup%1.ini").arg(++m_count));
        if (!fixture.isEmpty())
            QFile::copy(dataPath(fixture), path);
        // QFile::copy takes over the permissions of the source, so a copy from a read-only source
        // tree could not be written to. Without a file the call merely returns false.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // The record lines of one contact built with the given band label and cells changed.
    QStringList recordLines(const QString& band, const QStringList& cells)
    {
        IniStore store(settingsCopy(QString()));
        // A null label leaves the key out, while an empty one is written as an empty value; the
        // "empty" row of bands_data() takes the second way.
        if (!band.isNull())
            store.writeString(QStringLiteral("EDI"), QStringLiteral("PBand"), band);
        LogRows rows;
        rows.setRow(1, cells);
        // Drops the four header lines, so index 0 is the first line of the contact.
        return TextFile::splitLines(BuildAdifText(rows, store)).mid(4);
    }

private slots:
    void goldenTexts_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("moon");
        QTest::addColumn<QString>("golden");
        QTest::newRow("one contact on 432 MHz") << "edi/station.ini"
                                                << "one" << false << "adif/one_contact.adi";
        QTest::newRow("moon off: no QTH field") << "edi/station.ini"
                                                << "three" << false << "adif/dupe_moon_off.adi";
        QTest::newRow("moon on: QTH before EOR") << "edi/station.ini"
                                                 << "three" << true << "adif/dupe_moon_on.adi";
        QTest::newRow("no band key: empty band and frequency") << "adif/no_band.ini"
                                                               << "one" << false << "adif/no_band.adi";
        // This row, the one without a band key and the one without a settings file share a golden
        // file: a label that differs in case must give the same text as no label.
        QTest::newRow("band label in other case") << "adif/odd_band.ini"
                                                  << "one" << false << "adif/no_band.adi";
        QTest::newRow("no settings file") << ""
                                          << "one" << false << "adif/no_band.adi";
    }
    void goldenTexts()
    {
        QFETCH(QString, settings);
        QFETCH(QString, grid);
        QFETCH(bool, moon);
        QFETCH(QString, golden);
        IniStore store(settingsCopy(settings));
        // Written before the text is built, and only into the copy, so the rows with the moon off
        // do not see it.
        if (moon)
            store.writeBool(QStringLiteral("Setari"), QStringLiteral("MoonContest"), true);
        LogRows rows;
        rows.setDataRows(gridRows(grid));
        // The comparison is made on the converted bytes, so a letter that turns out wrong in the
        // ANSI text fails here as well.
        COMPARE_GOLDEN(TextFile::toAnsi(BuildAdifText(rows, store)), golden);
    }

    void emptyLogGivesEmptyText_data()
    {
        QTest::addColumn<QStringList>("row");
        // A complete contact except for its time, so the empty result can only come from the
        // missing time cell.
        QStringList noTime = kOneContact;
        noTime[LogRows::ColTime].clear();
        QTest::newRow("all cells empty") << QStringList();
        QTest::newRow("time cell empty") << noTime;
    }
    void emptyLogGivesEmptyText()
    {
        QFETCH(QStringList, row);
        IniStore store(settingsCopy(QStringLiteral("edi/station.ini")));
        LogRows rows;
        // An empty list means that no row is set at all and the grid stays as constructed.
        if (!row.isEmpty())
            rows.setRow(1, row);
        QVERIFY(BuildAdifText(rows, store).isEmpty());
    }

    // Each label goes with the band name and the frequency in MHz expected in the record. The
    // frequency is not always the label's number: "1,3 GHz" gives 1296 and "76 GHz" gives 75500,
    // so it cannot be computed from the label.
    void bands_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("frequency");
        QTest::newRow("50 MHz") << "50 MHz"
                                << "6m"
                                << "50";
        QTest::newRow("70 MHz") << "70 MHz"
                                << "4m"
                                << "70";
        QTest::newRow("144 MHz") << "144 MHz"
                                 << "2m"
                                 << "144";
        QTest::newRow("432 MHz") << "432 MHz"
                                 << "70cm"
                                 << "432";
        QTest::newRow("1,3 GHz") << "1,3 GHz"
                                 << "23cm"
                                 << "1296";
        QTest::newRow("2,3 GHz") << "2,3 GHz"
                                 << "13cm"
                                 << "2300";
        QTest::newRow("3,4 GHz") << "3,4 GHz"
                                 << "9cm"
                                 << "3400";
        QTest::newRow("5,7 GHz") << "5,7 GHz"
                                 << "6cm"
                                 << "5700";
        QTest::newRow("10 GHz") << "10 GHz"
                                << "3cm"
                                << "10000";
        QTest::newRow("24 GHz") << "24 GHz"
                                << "1.25cm"
                                << "24000";
        QTest::newRow("47 GHz") << "47 GHz"
                                << "6mm"
                                << "47000";
        QTest::newRow("76 GHz") << "76 GHz"
                                << "4mm"
                                << "75500";
        QTest::newRow("120 GHz") << "120 GHz"
                                 << "2.5mm"
                                 << "119980";
        QTest::newRow("144 GHz") << "144 GHz"
                                 << "2mm"
                                 << "142000";
        QTest::newRow("248 GHz") << "248 GHz"
                                 << "1mm"
                                 << "250000";
        // The leading space and the lower-case letters keep this from matching "144 MHz": labels
        // are compared exactly, and no match gives an empty name and an empty frequency.
        QTest::newRow("the reader's own default") << " 144 mhz"
                                                  << ""
                                                  << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void bands()
    {
        QFETCH(QString, label);
        QFETCH(QString, name);
        QFETCH(QString, frequency);
        QCOMPARE(AdifBandName(label), name);
        QCOMPARE(AdifFrequency(label), frequency);
        const QStringList lines = recordLines(label, kOneContact);
        // The lookups are checked alone above and here as the record uses them, with the lengths
        // counted from the values: "432 MHz" gives <Band:4>70cm <FREQ:3>432. With no match both
        // fields stay in the line with length 0.
        QVERIFY(lines.at(1).startsWith(QStringLiteral(" <Band:%1>%2 <FREQ:%3>%4 <RST_SENT:")
                                           .arg(name.size())
                                           .arg(name)
                                           .arg(frequency.size())
                                           .arg(frequency)));
    }

    void fixedDateAndTimeLengths_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("six-digit date") << "251114"
                                        << "0930"
                                        << " <Call:6>YO2XYZ <QSO_DATE:8>20251114 <TIME_ON:4>0930 <MODE:3>SSB";
        // The century is put before whatever the cell holds, so "2511" becomes "202511", and the
        // lengths in the tags stay 8 and 4 although the values are shorter.
        QTest::newRow("short cells keep 8 and 4") << "2511"
                                                  << "93"
                                                  << " <Call:6>YO2XYZ <QSO_DATE:8>202511 <TIME_ON:4>93 <MODE:3>SSB";
    }
    void fixedDateAndTimeLengths()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, firstLine);
        QStringList cells = kOneContact;
        cells[LogRows::ColDate] = date;
        cells[LogRows::ColTime] = time;
        QCOMPARE(recordLines(QStringLiteral("432 MHz"), cells).at(0), firstLine);
    }

    void modes_data()
    {
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("the four modes") << QStringList{"CW", "SSB", "FM", "DIGI"}
                                        << QStringList{" <MODE:2>CW", " <MODE:3>SSB", " <MODE:2>FM", " <MODE:4>MFSK"};
        QTest::newRow("unknown keeps the previous mode")
            << QStringList{"FM", "PKT", "cw"} << QStringList{" <MODE:2>FM", " <MODE:2>FM", " <MODE:2>FM"};
        QTest::newRow("unknown first is empty") << QStringList{"PKT", "CW"} << QStringList{" <MODE:0>", " <MODE:2>CW"};
        QTest::newRow("an imported EDI record's modes")
            << QStringList{"SSB/CW", "CW/SSB", "AM", "SSTV", "ATV", "OTHER"}
            << QStringList{" <MODE:3>SSB", " <MODE:2>CW", " <MODE:2>AM", " <MODE:4>SSTV", " <MODE:3>ATV", " <MODE:3>ATV"};
    }
    void modes()
    {
        QFETCH(QStringList, modes);
        QFETCH(QStringList, fields);
        IniStore store(settingsCopy(QStringLiteral("edi/station.ini")));
        QVector<QStringList> data;
        for (const QString& mode : modes) {
            QStringList row = kOneContact;
            row[LogRows::ColMode] = mode;
            data.append(row);
        }
        LogRows rows;
        rows.setDataRows(data);
        const QStringList lines = TextFile::splitLines(BuildAdifText(rows, store));
        QCOMPARE(lines.size(), 4 + 4 * modes.size());
        for (int i = 0; i < modes.size(); ++i)
            QVERIFY2(lines.at(4 + 4 * i).endsWith(fields.at(i)), qPrintable(lines.at(4 + 4 * i)));
    }

    void lengthsCountCharacters()
    {
        // A QTH with letters outside ASCII counts characters, which are single bytes in the export.
        IniStore store(settingsCopy(QStringLiteral("edi/station.ini")));
        store.writeBool(QStringLiteral("Setari"), QStringLiteral("MoonContest"), true);
        QStringList cells = kOneContact;
        // Eight characters but eleven bytes in UTF-8, so a length taken from UTF-8 bytes would
        // give <QTH:11> and fail.
        cells[LogRows::ColQth] = QString::fromUtf8("Ţăndărei");
        LogRows rows;
        rows.setRow(1, cells);
        const QStringList lines = TextFile::splitLines(BuildAdifText(rows, store));
        QVERIFY(lines.at(6).endsWith(QString::fromUtf8(" <QTH:8>Ţăndărei <EOR>")));
    }

    void fileNameProposal()
    {
        IniStore store(settingsCopy(QStringLiteral("edi/station.ini")));
        QCOMPARE(AdifFileNameProposal(store, QDate(2026, 6, 6)), QStringLiteral("06.06.2026.adi"));
        // A day and a month below ten show that both are padded to two digits.
        QCOMPARE(AdifFileNameProposal(store, QDate(2027, 1, 9)), QStringLiteral("09.01.2027.adi"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAdif)
#include "tst_adif.moc"
