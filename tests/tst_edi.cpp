#include "FakePlatform.h"
#include "log/LogRows.h"
#include "export/EdiBuilder.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString dataPath(const QString& name)
{
    return QStringLiteral(TEST_DATA_DIR "/edi/") + name;
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// Byte comparison with a message that points at the first differing line.
bool sameBytes(const QByteArray& actual, const QByteArray& expected, QString* message)
{
    if (actual == expected)
        return true;
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (int i = 0; i < qMax(a.size(), e.size()); ++i) {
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

#define COMPARE_GOLDEN(actualBytes, goldenName)                                                                        \
    do {                                                                                                               \
        QString why_;                                                                                                  \
        if (!sameBytes((actualBytes), readBytes(dataPath(goldenName)), &why_))                                         \
            QFAIL(qPrintable(QStringLiteral("%1: ").arg(goldenName) + why_));                                          \
    } while (false)

const QStringList kOneContact = {"1",  "260606", "1405",   "YO2XYZ", "SSB", "59", "001",
                                 "59", "011",    "KN34AA", "141",    "141", "",   ""};
const QStringList kSecond = {"2",   "260606", "1410",   "OK1ABC", "CW",   "599", "002",
                             "599", "023",    "JN45FL", "1260",   "1260", "",    QString::fromUtf8("Ploieşti")};
const QStringList kDupe = {"3",  "260606", "1412",   "YO2XYZ", "SSB", "59", "003",
                           "59", "012",    "KN34AA", "141",    "0",   "D",  "Cluj Napoca"};

QVector<QStringList> gridRows(const QString& kind)
{
    if (kind == QLatin1String("one"))
        return {kOneContact};
    if (kind == QLatin1String("three")) {
        QStringList first = kOneContact;
        first[LogRows::ColQth] = QStringLiteral("Cluj");
        return {first, kSecond, kDupe};
    }
    return {};
}

} // namespace

class TestEdi : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_count = 0;

    // A fresh copy of a settings fixture (or no file at all for an empty name).
    QString settingsCopy(const QString& fixture)
    {
        const QString path = m_dir.filePath(QStringLiteral("setup%1.ini").arg(++m_count));
        if (!fixture.isEmpty())
            QFile::copy(dataPath(fixture), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    QString settingsFromLines(const QStringList& ediLines)
    {
        const QString path = m_dir.filePath(QStringLiteral("setup%1.ini").arg(++m_count));
        TextFile::write(path, QStringList{QStringLiteral("[EDI]")} + ediLines);
        return path;
    }

private slots:
    void goldenTexts_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("moon");
        QTest::addColumn<QString>("golden");
        QTest::newRow("empty log, no settings: every default") << ""
                                                               << "empty" << false << "defaults.edi";
        QTest::newRow("empty log") << "station.ini"
                                   << "empty" << false << "empty_log.edi";
        QTest::newRow("one contact") << "station.ini"
                                     << "one" << false << "one_contact.edi";
        QTest::newRow("dupe, moon off: exchange empty") << "station.ini"
                                                        << "three" << false << "dupe_moon_off.edi";
        QTest::newRow("dupe, moon on: exchange is the QTH") << "station.ini"
                                                            << "three" << true << "dupe_moon_on.edi";
    }
    void goldenTexts()
    {
        QFETCH(QString, settings);
        QFETCH(QString, grid);
        QFETCH(bool, moon);
        QFETCH(QString, golden);
        IniStore store(settingsCopy(settings));
        if (moon)
            store.writeBool(QStringLiteral("Setari"), QStringLiteral("MoonContest"), true);
        LogRows rows;
        rows.setDataRows(gridRows(grid));
        const QString text = BuildEdiText(rows, store);
        COMPARE_GOLDEN(TextFile::toAnsi(text), golden);
        QVERIFY(text.endsWith(QLatin1String("\r\n")));
    }

    void emptyLogRule_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("recordsLine");
        QTest::addColumn<int>("lineCount");
        QStringList noTime = kOneContact;
        noTime[LogRows::ColTime].clear();
        QStringList noDate = kOneContact;
        noDate[LogRows::ColDate].clear();
        QTest::newRow("all cells empty") << QStringList() << "[QSORecords;0]" << 41;
        QTest::newRow("only the time cell empty counts as empty") << noTime << "[QSORecords;0]" << 41;
        QTest::newRow("time present, date empty is a record") << noDate << "[QSORecords;1]" << 42;
    }
    void emptyLogRule()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, recordsLine);
        QFETCH(int, lineCount);
        IniStore store(settingsCopy(QStringLiteral("station.ini")));
        LogRows rows;
        if (!row.isEmpty())
            rows.setRow(1, row);
        const QStringList lines = TextFile::splitLines(BuildEdiText(rows, store));
        QCOMPARE(lines.size(), lineCount);
        QCOMPARE(lines.at(40), recordsLine);
    }

    void emptyRowAmongRecordsIsCounted()
    {
        // Only the single-row log is empty: an empty row among contacts is exported as it is, its missing
        // mode taking the code of the record before it.
        IniStore store(settingsCopy(QStringLiteral("station.ini")));
        LogRows rows;
        rows.setDataRows({kOneContact, QStringList()});
        const QStringList lines = TextFile::splitLines(BuildEdiText(rows, store));
        QCOMPARE(lines.at(40), QStringLiteral("[QSORecords;2]"));
        QCOMPARE(lines.at(42), QStringLiteral(";;;1;;;;;;;;;;;"));
    }

    void modeCodes_data()
    {
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("the four modes") << QStringList{"SSB", "CW", "FM", "DIGI"} << QStringList{"1", "2", "6", "7"};
        QTest::newRow("unknown keeps the previous code")
            << QStringList{"CW", "PKT", "ssb"} << QStringList{"2", "2", "2"};
        QTest::newRow("unknown first gives empty") << QStringList{"PKT", "FM", ""} << QStringList{"", "6", "6"};
        QTest::newRow("the other codes an imported record keeps")
            << QStringList{"OTHER", "SSB/CW", "CW/SSB", "AM", "SSTV", "ATV"} << QStringList{"0", "3", "4", "5", "8", "9"};
    }
    void modeCodes()
    {
        QFETCH(QStringList, modes);
        QFETCH(QStringList, codes);
        IniStore store(settingsCopy(QStringLiteral("station.ini")));
        LogRows rows;
        QVector<QStringList> data;
        for (const QString& mode : modes) {
            QStringList row = kOneContact;
            row[LogRows::ColMode] = mode;
            data.append(row);
        }
        rows.setDataRows(data);
        const QStringList lines = TextFile::splitLines(BuildEdiText(rows, store));
        QCOMPARE(lines.size(), 41 + modes.size());
        for (int i = 0; i < modes.size(); ++i) {
            const QStringList fields = lines.at(41 + i).split(u';');
            QCOMPARE(fields.size(), 15);
            QCOMPARE(fields.at(3), codes.at(i));
        }
    }

    void valuesAreNotEscaped()
    {
        // A value holding the separator goes in as stored: the file is what the settings say.
        IniStore store(settingsCopy(QStringLiteral("station.ini")));
        store.writeString(QStringLiteral("edi"), QStringLiteral("tname"), QStringLiteral("CUPA; A=B"));
        LogRows rows;
        const QStringList lines = TextFile::splitLines(BuildEdiText(rows, store));
        QCOMPARE(lines.at(1), QStringLiteral("TName=CUPA; A=B"));
    }

    // A record keeps its 15 fields whatever the cells hold: a ";" from an old log becomes ",".
    void separatorInValuesKeepsRecordWhole()
    {
        IniStore store(settingsCopy(QStringLiteral("station.ini")));
        store.writeBool(QStringLiteral("Setari"), QStringLiteral("MoonContest"), true);
        QStringList row = kOneContact;
        row[LogRows::ColQth] = QStringLiteral("A;B");
        row[LogRows::ColCall] = QStringLiteral("YO2;XYZ");
        row[LogRows::ColNrRcvd] = QStringLiteral("0;1");
        LogRows rows;
        rows.setDataRows({row});
        const QStringList lines = TextFile::splitLines(BuildEdiText(rows, store));
        const QStringList fields = lines.at(41).split(QLatin1Char(';'));
        QCOMPARE(fields.size(), 15);
        QCOMPARE(fields.at(2), QStringLiteral("YO2,XYZ"));
        QCOMPARE(fields.at(7), QStringLiteral("0,1"));
        QCOMPARE(fields.at(8), QStringLiteral("A,B"));
        QCOMPARE(fields.at(9), QStringLiteral("KN34AA"));
    }

    void bandCodes_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("code");
        const QStringList labels = {"50 MHz",  "70 MHz",  "144 MHz", "432 MHz", "1,3 GHz",
                                    "2,3 GHz", "3,4 GHz", "5,7 GHz", "10 GHz",  "24 GHz",
                                    "47 GHz",  "76 GHz",  "120 GHz", "144 GHz", "248 GHz"};
        const QStringList codes = {"50",  "70",  "144", "432", "1.3",  "2.3",  "3.4", "5.7",
                                   "10G", "24G", "47G", "76G", "120G", "144G", "248G"};
        for (int i = 0; i < labels.size(); ++i)
            QTest::newRow(qPrintable(labels[i])) << labels[i] << codes[i];
        QTest::newRow("other case") << "144 mhz"
                                    << "";
        QTest::newRow("other spacing") << "144MHz"
                                       << "";
        QTest::newRow("decimal point") << "1.3 GHz"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void bandCodes()
    {
        QFETCH(QString, label);
        QFETCH(QString, code);
        QCOMPARE(EdiBandCode(label), code);
    }

    void fileNameProposal_data()
    {
        QTest::addColumn<QStringList>("ediLines");
        QTest::addColumn<QString>("name");
        QTest::newRow("portable call on 432 MHz")
            << QStringList{"PCall=YO3ABC/P", "PBand=432 MHz"} << "YO3ABC-P_432.edi";
        QTest::newRow("every slash") << QStringList{"PCall=OE/YO3ABC/P", "PBand=1,3 GHz"} << "OE-YO3ABC-P_1.3.edi";
        QTest::newRow("no PCall key: the date") << QStringList{"PBand=144 MHz"} << "Log 06.06.2026_144.edi";
        QTest::newRow("no keys at all") << QStringList() << "Log 06.06.2026_144.edi";
        QTest::newRow("empty PCall key") << QStringList{"PCall="} << "_144.edi";
        QTest::newRow("unknown band label") << QStringList{"PCall=YO3ABC", "PBand=145 MHz"} << "YO3ABC_.edi";
        QTest::newRow("band label in other case") << QStringList{"PCall=YO3ABC", "PBand=10 ghz"} << "YO3ABC_.edi";
        QTest::newRow("10 GHz") << QStringList{"PCall=YO3ABC", "PBand=10 GHz"} << "YO3ABC_10G.edi";
    }
    void fileNameProposal()
    {
        QFETCH(QStringList, ediLines);
        QFETCH(QString, name);
        IniStore store(settingsFromLines(ediLines));
        QCOMPARE(EdiFileNameProposal(store, QDate(2026, 6, 6)), name);
    }

    void snapshotAfterBuildOnNonEmptyLog()
    {
        QTemporaryDir program;
        FakePlatform platform;
        platform.localOffsetSecs = 3 * 3600; // the journal tells local time
        Journal journal(program.path(), platform);
        IniStore store(settingsCopy(QStringLiteral("station.ini")));
        LogRows rows;
        rows.setDataRows(gridRows(QStringLiteral("one")));
        const QString logPath = QStringLiteral("/home/yo3abc/contest/cupa.log");

        const QString text = BuildEdiTextWithSnapshot(rows, store, journal, logPath);
        QCOMPARE(text, BuildEdiText(rows, store));
        COMPARE_GOLDEN(readBytes(program.filePath(QStringLiteral("backupall.txt"))), "journal_one_contact.txt");

        // A second build appends the same block once more.
        const QByteArray before = readBytes(program.filePath(QStringLiteral("backupall.txt")));
        BuildEdiTextWithSnapshot(rows, store, journal, logPath);
        const QByteArray after = readBytes(program.filePath(QStringLiteral("backupall.txt")));
        const QByteArray golden = readBytes(dataPath(QStringLiteral("journal_one_contact.txt")));
        const qsizetype headerSize = golden.indexOf("\r\n\r\n") + 2; // the three opening lines
        QCOMPARE(after, before + golden.mid(headerSize));
    }

    void noSnapshotForEmptyLog()
    {
        QTemporaryDir program;
        FakePlatform platform;
        Journal journal(program.path(), platform);
        IniStore store(settingsCopy(QStringLiteral("station.ini")));
        LogRows rows;
        const QString text = BuildEdiTextWithSnapshot(rows, store, journal, QStringLiteral("/tmp/x.log"));
        QVERIFY(text.endsWith(QLatin1String("[QSORecords;0]\r\n")));
        QVERIFY(!QFile::exists(program.filePath(QStringLiteral("backupall.txt"))));
    }
};

QTEST_GUILESS_MAIN(TestEdi)
#include "tst_edi.moc"
