#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "export/AdifReader.h"
#include "export/ImportText.h"
#include "export/ImportTextReader.h"
#include "export/EdiBuilder.h"
#include "log/LogRows.h"
#include "platform/Clock.h"
#include "session/ContactMerge.h"
#include "storage/IniStore.h"
#include "storage/LogDocument.h"
#include "storage/LogFile.h"
#include "storage/WriteFaults.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives the journal the same moment on every run, 16:30 UTC on the day of the contest with a local
// time three hours ahead, so nothing a test reads depends on when or where it runs.
class FixedClock : public Clock
{
public:
    QDateTime nowUtc() const override { return QDateTime(QDate(2026, 6, 6), QTime(16, 30), Qt::UTC); }
    QDateTime nowLocal() const override { return QDateTime(QDate(2026, 6, 6), QTime(19, 30)); }
};

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A missing file gives a text and not a failure, so a log or journal removed during a merge
    // shows up as a difference from the bytes read before it.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Seconds since the epoch, the form in which the stage limits are written into the log's header.
// The month is fixed, and the day is 6 unless given.
qint64 utc(int hour, int minute, int day = 6)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
}

// The contest log of the EDI tests (2 m, KN24EK, multiplier 2, five contacts 14:05 to 14:31) with one stage,
// 14:00 to 16:00 UTC on 6 June 2026.
QByteArray contestLog()
{
    QByteArray bytes = readBytes(QStringLiteral(TEST_DATA_DIR "/edi/contest.log"));
    // The limits go in right after an existing key and so belong to that key's section. The match
    // includes CR LF: a fixture saved with bare line feeds would get no stage, and the test for a
    // contact outside it would fail.
    bytes.replace("Etapa doua=False\r\n", "Etapa doua=False\r\nEtapa 1-a start=" + QByteArray::number(utc(14, 0)) +
                                              "\r\nEtapa 1-a stop=" + QByteArray::number(utc(16, 0)) + "\r\n");
    return bytes;
}

QString field(const char* name, const QString& value)
{
    // The length is counted from the value, so a field is well formed whatever is passed:
    // field("stx", "77") gives <stx:2>77 and a space. Malformed tags have to be spelled out by
    // hand in the tests.
    return QStringLiteral("<%1:%2>%3 ").arg(QLatin1String(name)).arg(value.size()).arg(value);
}

// One ADIF record as WSJT-X writes them (lower-case names, a type on some, an end of record).
QString record(const QString& call, const QString& band, const QString& grid, const QString& time,
               const QString& mode = QStringLiteral("FT8"), const QString& extra = QString())
{
    QString r = field("call", call) + field("gridsquare", grid) + field("mode", mode) +
                field("rst_sent", QStringLiteral("-10")) + field("rst_rcvd", QStringLiteral("-12")) +
                field("qso_date", QStringLiteral("20260606")) + field("time_on", time);
    // An empty band leaves the field out altogether, so a test can give the frequency through
    // extra or send a record with neither.
    if (!band.isEmpty())
        r += field("band", band);
    // The extra fields must come before the end of the record to belong to it. Each record takes
    // exactly one line, which is what the line numbers expected in the tests are counted from.
    return r + extra + QStringLiteral("<eor>\n");
}


// Writes `text` in `encoding`, a header of filler first that puts a CR LF across the first piece boundary
// (the CR the last character of the piece), then `records` records with a letter outside ASCII in each.
QString writeLargeAdif(const QString& path, TextEncoding encoding, int records, const QString& last = QString())
{
    const int bytesPerChar = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE ? 2 : 1;
    const int bom = encoding == TextEncoding::Utf8Bom ? 3 : bytesPerChar == 2 ? 2 : 0;
    const qsizetype filler = (ImportTextReader::kPieceBytes - bom) / bytesPerChar - 1;
    QString text = QString(filler, u'x') + QStringLiteral("\r\n<eoh>\r\n");
    for (int i = 0; i < records; ++i)
        text += field("call", QStringLiteral("QX%1AA").arg(i))
                + field("qth", QStringLiteral("Brno-Líšeň čp. %1").arg(i))
                + field("band", QStringLiteral("2m")) + field("qso_date", QStringLiteral("20260606"))
                + field("time_on", QStringLiteral("1415")) + field("mode", QStringLiteral("CW"))
                + field("gridsquare", QStringLiteral("JN89AA")) + QStringLiteral("<eor>\r\n");
    text += last;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(TextFile::encode(text, encoding));
    return text;
}
} // namespace

class TestAdifImport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    FixedClock m_clock;
    int m_count = 0;

    // A program folder with the journal and a copy of the contest log, opened as the program opens it.
    struct OpenLog
    {
        QString folder, logPath, journalPath;
        LogRows grid;
        // Filled by open() from the header of the log, not from a settings file of the program.
        IniStore settings = IniStore(QString()).detachedCopy();
    };
    // Each call makes a new folder (p1, p2 and so on), so no test finds the files of another. The
    // files are written first and then read back through ReadLogFile(), and the header must be in
    // the settings before the points and totals are recomputed, since both calls take the
    // settings.
    void open(OpenLog& log)
    {
        log.folder = m_dir.filePath(QStringLiteral("p%1").arg(++m_count));
        QVERIFY(QDir().mkpath(log.folder));
        log.logPath = log.folder + QStringLiteral("/cupa.log");
        log.journalPath = log.folder + QStringLiteral("/backupall.txt");
        QFile f(log.logPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contestLog());
        f.close();
        QFile j(log.journalPath);
        QVERIFY(j.open(QIODevice::WriteOnly));
        j.write("journal\r\n");
        j.close();
        const LogFileContent content = ReadLogFile(log.logPath);
        log.settings.replaceLines(content.header, content.encoding);
        FillGridFromLog(log.grid, content);
        RecomputePoints(log.grid, log.settings);
        RecomputeClaimedTotals(log.grid, log.settings);
    }
    QVector<IncomingContact> contacts(const QString& adif)
    {
        // Both steps get the same file name because both can refuse the text, and their messages
        // begin with it.
        return ContactsFromAdif(ParseAdifText(adif, QStringLiteral("in.adi")), QStringLiteral("in.adi"));
    }

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("firstCall");
        QTest::addColumn<int>("secondLine");
        QTest::newRow("header, upper case, CR LF")
            << "Exported\r\n<ADIF_VER:5>3.1.4\r\n<EOH>\r\n<CALL:6>YO2XYZ<EOR>\r\n<CALL:6>OK1ABC<EOR>\r\n" << 2 << "YO2XYZ"
            << 5;
        QTest::newRow("no header, lower case, LF") << "<call:6>yo2xyz <eor>\n\n<call:6>OK1ABC <eor>\n" << 2 << "YO2XYZ" << 3;
        QTest::newRow("type indicators") << "<CALL:6:S>YO2XYZ <FREQ:7:N>144.300 <EOR>" << 1 << "YO2XYZ" << 0;
        QTest::newRow("a value holding < and >") << "<EOH><COMMENT:5>a<b>c<CALL:6>YO2XYZ<EOR>" << 1 << "YO2XYZ" << 0;
        QTest::newRow("this program's export") << QString::fromLatin1(readBytes(QStringLiteral(TEST_DATA_DIR "/adif/contest.adi")))
                                               << 5 << "YO2XYZ" << 9;
        QTest::newRow("header made of fields") << "<ADIF_VER:5>3.1.4 <PROGRAMID:6>WSJT-X\n<EOH>\n<CALL:6>YO2XYZ<EOR>\n<CALL:6>OK1ABC<EOR>"
                                               << 2 << "YO2XYZ" << 4;
        QTest::newRow("empty file after the header") << "WSJT-X ADIF Export\n<eoh>\n" << 0 << "" << 0;
        QTest::newRow("a LoTW report: tags without a length are skipped")
            << "ARRL Logbook of the World Status Report\n<PROGRAMID:4>LoTW\n<APP_LoTW_NUMREC:1>2\n<eoh>\n"
               "<APP_LoTW_OWNCALL:6>YO3ABC\n<CALL:6>YO2XYZ\n<BAND:2>2M\n<eor>\n<CALL:6>OK1ABC <eor>\n<APP_LoTW_EOF>\n"
            << 2 << "YO2XYZ" << 9;
        QTest::newRow("the last record whole without <EOR>")
            << "<eoh>\n" + record("YO2XYZ", "2m", "KN34AA", "1405") + record("OK1ABC", "2m", "JN45FL", "1410").remove("<eor>")
            << 2 << "YO2XYZ" << 3;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(int, records);
        QFETCH(QString, firstCall);
        QFETCH(int, secondLine);
        const QVector<AdifRecord> parsed = ParseAdifText(text, QStringLiteral("x.adi"));
        QCOMPARE(parsed.size(), records);
        if (records > 0)
            QCOMPARE(parsed[0].value("CALL").toUpper(), firstCall);
        if (records > 1)
            QCOMPARE(parsed[1].line, secondLine);
    }

    void badInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("truncated value") << "<EOH>\n<CALL:6>YO2XYZ<EOR>\n<CALL:6>OK1" << 3 << "runs past the end";
        QTest::newRow("truncated record") << "<EOH>\n<CALL:6>YO2XYZ<EOR>\n<CALL:6>OK1ABC <BAND:2>2m\n" << 4 << "no <EOR>";
        QTest::newRow("truncated tag") << "<EOH>\n<CALL:6>YO2XYZ<EOR>\n<CALL:6" << 3 << "without \">\"";
        QTest::newRow("no EOH after a header") << "Exported by someone\n<CALL:6>YO2XYZ<EOR>" << 1 << "no <EOH>";
        QTest::newRow("length not a number") << "<CALL:x>YO2XYZ<EOR>" << 1 << "malformed tag";
        QTest::newRow("call without length") << "<EOH>\n\n<CALL>YO2XYZ <BAND:2>2m<EOR>" << 3 << "without CALL";
        QTest::newRow("unknown mode") << "<EOH>\n" + record("YO2XYZ", "2m", "KN34AA", "1405", "AM") << 2
                                      << "unknown mode \"AM\"";
        QTest::newRow("no call") << "<EOH>\n<BAND:2>2m <EOR>" << 2 << "without CALL";
        QTest::newRow("bad date") << "<EOH>\n" + record("YO2XYZ", "2m", "KN34AA", "1405").replace("20260606", "20260631")
                                  << 2 << "QSO_DATE \"20260631\"";
        QTest::newRow("bad time") << "<EOH>\n" + record("YO2XYZ", "2m", "KN34AA", "2575") << 2 << "TIME_ON \"2575\"";
        QTest::newRow("neither band nor frequency") << "<EOH>\n" + record("YO2XYZ", "", "KN34AA", "1405") << 2
                                                    << "neither BAND nor FREQ";
        QTest::newRow("serial not a number") << "<EOH>\n" + record("YO2XYZ", "2m", "KN34AA", "1405", "FT8", field("stx", "abc"))
                                             << 2 << "STX \"abc\"";
    }
    void badInput()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(QString, mentions);
        try {
            contacts(text);
            QFAIL("the text was taken");
        } catch (const OperationError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("in.adi, line %1: ").arg(line)), qPrintable(e.message()));
            QVERIFY2(e.message().contains(mentions), qPrintable(e.message()));
        }
    }

    void modes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("submode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("SSB") << "SSB" << "USB" << "SSB";
        QTest::newRow("USB alone") << "usb" << "" << "SSB";
        QTest::newRow("CW") << "CW" << "" << "CW";
        QTest::newRow("FM") << "FM" << "" << "FM";
        QTest::newRow("FT8") << "FT8" << "" << "DIGI";
        QTest::newRow("FT4 as MFSK") << "MFSK" << "FT4" << "DIGI";
        QTest::newRow("MSK144") << "MSK144" << "" << "DIGI";
        QTest::newRow("Q65") << "q65" << "" << "DIGI";
        QTest::newRow("RTTY") << "RTTY" << "" << "DIGI";
        QTest::newRow("AM: none") << "AM" << "" << "";
        QTest::newRow("SSTV: none") << "SSTV" << "" << "";
        QTest::newRow("empty: none") << "" << "" << "";
        QTest::newRow("DIGI: this program's older exports") << "DIGI" << "" << "DIGI";
    }
    void modes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, submode);
        QFETCH(QString, expected);
        QCOMPARE(ModeFromAdif(mode, submode), expected);
    }

    void mergeAsTyped()
    {
        OpenLog log;
        open(log);
        Journal journal(log.folder, m_clock);
        const QString adif = QStringLiteral("WSJT-X ADIF Export\n<eoh>\n") +
                             record("YO5AAA", "2m", "KN16SS", "1415") +                             // between rows 3 and 4
                             record("OK1ABC", "2M", "JN45FL", "1435", "MSK144") +                   // worked at 14:10: dupe
                             record("YO8ZZZ", "70cm", "KN37AA", "1436") +                           // other band
                             record("YO9ZZZ", "2m", "KN25", "1437") +                               // no 6-character grid
                             record("YO2XYZ", "2m", "KN34AA", "1405", "SSB") +                      // already in the log
                             record("YO6BBB", "2m", "KN16AA", "1440", "FT8", field("stx", "77")) +  // own serial
                             record("YO7CCC", "", "kn15aa", "140200", "CW", field("freq", "144.050") + field("srx", "9")) +
                             record("YO8DDD", "", "KN27AA", "1441", "FT8", field("freq", "432.174")); // other band by FREQ
        const MergeResult result =
            MergeAndSaveContacts(log.grid, log.settings, contacts(adif), MergeOptions{true, "in.adi"}, log.logPath, &journal);

        QCOMPARE(result.added, 4);
        QCOMPARE(result.dupes, 1);
        QCOMPARE(result.skipped.size(), 4);
        // YO8ZZZ names its band, while YO8DDD is told by its frequency alone, 432.174.
        QCOMPARE(result.skippedFor(SkipReason::OtherBand), 2);
        QCOMPARE(result.skippedFor(SkipReason::NoGrid), 1);
        QCOMPARE(result.skippedFor(SkipReason::AlreadyInLog), 1);
        QCOMPARE(result.skipped[0].call, QStringLiteral("YO8ZZZ"));
        QCOMPARE(result.skipped[0].detail, QStringLiteral("70cm"));
        // The third record: two header lines and two records come before it.
        QCOMPARE(result.skipped[0].line, 5);
        // Rows of the finished grid, after sorting, and not positions in the file: YO7CCC comes
        // last but one among the records and yet is in row 1.
        QCOMPARE(result.addedRows, (QVector<int>{1, 5, 8, 9}));
        QVERIFY(result.problems.isEmpty());

        // In time order, renumbered; serials from the log's next one (006) unless the record carries its own.
        const QStringList calls = [&] {
            QStringList out;
            for (int r = 1; r < log.grid.rowCount(); ++r)
                out << log.grid.cell(r, LogRows::ColNr) + u' ' + log.grid.cell(r, LogRows::ColTime) + u' ' +
                           log.grid.cell(r, LogRows::ColCall) + u' ' + log.grid.cell(r, LogRows::ColNrSent);
            return out;
        }();
        // Serials are handed out in the order of the file and rows in the order of time: YO5AAA
        // gets 006, OK1ABC 007 and YO7CCC 008, although YO7CCC lands in row 1. The 77 that YO6BBB
        // brings is padded to 077 and does not move the count, or YO7CCC after it would have got
        // 078.
        QCOMPARE(calls, (QStringList{"1 1402 YO7CCC 008", "2 1405 YO2XYZ 001", "3 1410 OK1ABC 002",
                                     "4 1412 YO2XYZ 003", "5 1415 YO5AAA 006", "6 1420 YO3ZZZ 004",
                                     "7 1431 YO8DIG 005", "8 1435 OK1ABC 007", "9 1440 YO6BBB 077"}));
        auto row = [&](int r) { return log.grid.row(r); };
        const int qrb = ContactQrb(QStringLiteral("KN24EK"), QStringLiteral("KN16SS"));
        // The points are twice the distance, as the log's multiplier is 2. FT8 is stored as DIGI,
        // the reports are kept as received, and the received serial stays empty because the record
        // has none.
        QCOMPARE(row(5), (QStringList{"5", "260606", "1415", "YO5AAA", "DIGI", "-10", "006", "-12", "", "KN16SS",
                                      QString::number(qrb), QString::number(qrb * 2), "", ""}));
        QCOMPARE(row(8)[LogRows::ColPoints], QStringLiteral("0"));
        QCOMPARE(row(8)[LogRows::ColDupe], QStringLiteral("D"));
        // The record has the locator in small letters and the serial as a plain 9, so both are
        // brought into the log's own form.
        QCOMPARE(row(1)[LogRows::ColLocator], QStringLiteral("KN15AA"));
        QCOMPARE(row(1)[LogRows::ColNrRcvd], QStringLiteral("009"));
        QCOMPARE(row(1)[LogRows::ColMode], QStringLiteral("CW"));
        // The rows loaded before keep their recomputed points.
        QCOMPARE(row(2)[LogRows::ColPoints], QStringLiteral("284"));

        // One save: the log file holds the grid and the totals; the journal two snapshots of the new EDI text.
        const LogFileContent saved = ReadLogFile(log.logPath);
        // The five contacts loaded and the four added; what was skipped is not saved.
        QCOMPARE(saved.rows.size(), 9);
        QCOMPARE(saved.header, log.settings.lines());
        // The first number counts all nine rows, the dupes among them.
        QCOMPARE(log.settings.readString("EDI", "CQSOs", QString()), QStringLiteral("9;2"));
        const QString journalText = TextFile::decode(readBytes(log.journalPath));
        QCOMPARE(journalText.count(QStringLiteral("Backup creat ") + log.logPath), 2);
        QVERIFY(journalText.contains(BuildEdiText(log.grid, log.settings)));
        QCOMPARE(result.stations.size(), 4);
        // Stations are listed in the order of the file, one for each added contact, so YO5AAA is
        // first here although YO7CCC leads the grid.
        QCOMPARE(result.stations[0], (QStringList{"YO5AAA", "KN16SS", ""}));
    }

    void refusedWriteChangesNothing_data()
    {
        QTest::addColumn<QString>("refused"); // which file refuses
        QTest::newRow("log file") << "cupa.log";
        QTest::newRow("journal") << "backupall.txt";
    }
    void refusedWriteChangesNothing()
    {
        QFETCH(QString, refused);
        OpenLog log;
        open(log);
        WriteFaults disk;
        Journal journal(log.folder, m_clock, &disk);
        LogDocument document(&disk);
        const QByteArray logBefore = readBytes(log.logPath);
        const QByteArray journalBefore = readBytes(log.journalPath);
        const QStringList settingsBefore = log.settings.lines();
        const QVector<QStringList> rowsBefore = [&] {
            QVector<QStringList> out;
            for (int r = 1; r < log.grid.rowCount(); ++r)
                out << log.grid.row(r);
            return out;
        }();
        disk.setRefusal([refused](const QString& path) {
            return path.endsWith(refused) ? QStringLiteral("No space left on device") : QString();
        });
        const QString adif = QStringLiteral("<eoh>") + record("YO5AAA", "2m", "KN16SS", "1415");
        try {
            MergeAndSaveContacts(log.grid, log.settings, contacts(adif), MergeOptions{true, "in.adi"}, log.logPath,
                                 &journal, &document);
            disk.setRefusal({});
            QFAIL("the refused write went unnoticed");
        } catch (const OperationError& e) {
            disk.setRefusal({});
            QVERIFY2(e.messageWithCause().contains(QStringLiteral("No space left")), qPrintable(e.messageWithCause()));
        }
        QCOMPARE(readBytes(log.logPath), logBefore);
        QCOMPARE(readBytes(log.journalPath), journalBefore);
        QCOMPARE(log.settings.lines(), settingsBefore);
        QCOMPARE(log.grid.rowCount(), rowsBefore.size() + 1);
        for (int r = 1; r < log.grid.rowCount(); ++r)
            QCOMPARE(log.grid.row(r), rowsBefore[r - 1]);
    }

    void badRecordChangesNothing_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("malformed locator") << record("YO6BBB", "2m", "KZ16AA", "1420") << "in.adi, line 3: malformed locator";
    }
    void badRecordChangesNothing()
    {
        QFETCH(QString, bad);
        QFETCH(QString, mentions);
        OpenLog log;
        open(log);
        Journal journal(log.folder, m_clock);
        const QByteArray logBefore = readBytes(log.logPath);
        const QByteArray journalBefore = readBytes(log.journalPath);
        const int rowsBefore = log.grid.rowCount();
        const QString adif = QStringLiteral("<eoh>\n") + record("YO5AAA", "2m", "KN16SS", "1415") + bad;
        try {
            MergeAndSaveContacts(log.grid, log.settings, contacts(adif), MergeOptions{true, "in.adi"}, log.logPath,
                                 &journal);
            QFAIL("the bad record was taken");
        } catch (const OperationError& e) {
            QVERIFY2(e.message().startsWith(mentions), qPrintable(e.message()));
        }
        QCOMPARE(log.grid.rowCount(), rowsBefore);
        QCOMPARE(readBytes(log.logPath), logBefore);
        QCOMPARE(readBytes(log.journalPath), journalBefore);
    }

    void recordsOutsideTheContestAreSkipped()
    {
        // A wsjtx_log.adi grows over years: the other contests' records are skipped and counted.
        OpenLog log;
        open(log);
        const QString adif = QStringLiteral("<eoh>\n") + record("YO5AAA", "2m", "KN16SS", "1415") +
                             record("YO6BBB", "2m", "KN16AA", "1600") +
                             record("DL6BF", "2m", "JO62QM", "1844").replace("20260606", "20240201");
        const MergeResult result = MergeAndSaveContacts(log.grid, log.settings, contacts(adif),
                                                        MergeOptions{true, "in.adi"}, log.logPath, nullptr);
        QCOMPARE(result.added, 1);
        QCOMPARE(result.skippedFor(SkipReason::OutsideContest), 2);
        QCOMPARE(result.skipped[0].call, QStringLiteral("YO6BBB"));
        QCOMPARE(result.skipped[0].line, 3);
        QVERIFY2(result.skipped[0].detail.startsWith(QStringLiteral("2026-06-06 16:00 UTC, outside the contest")),
                 qPrintable(result.skipped[0].detail));
        QCOMPARE(result.skipped[1].call, QStringLiteral("DL6BF"));
        QCOMPARE(ReadLogFile(log.logPath).rows.size(), 6);
    }

    void recordsOnOtherBandsAreNotJudged_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("logBand");
        // The ADIF documentation's sample: 20 m, 1990.
        QTest::newRow("20 m in 1990") << record("VK9NS", "20M", "QF22AA", "1230", "SSB").replace("20260606", "19900620")
                                      << "";
        QTest::newRow("70 cm in 1990, the log on 2 m")
            << record("YO8ZZZ", "70cm", "KN37AA", "1436").replace("20260606", "19900620") << "144 MHz";
        QTest::newRow("an unknown mode on 20 m") << record("VK9NS", "20m", "QF22AA", "1230", "AM") << "";
        QTest::newRow("a bad time on 23 cm, the log on 2 m") << record("YO8ZZZ", "23cm", "KN37AA", "2575") << "144 MHz";
    }
    void recordsOnOtherBandsAreNotJudged()
    {
        QFETCH(QString, other);
        QFETCH(QString, logBand);
        OpenLog log;
        open(log);
        const QString adif = QStringLiteral("<eoh>\n") + record("YO5AAA", "2m", "KN16SS", "1415") + other;
        const QVector<IncomingContact> read =
            ContactsFromAdif(ParseAdifText(adif, QStringLiteral("in.adi")), QStringLiteral("in.adi"), logBand);
        const MergeResult result =
            MergeAndSaveContacts(log.grid, log.settings, read, MergeOptions{true, "in.adi"}, log.logPath, nullptr);
        QCOMPARE(result.added, 1);
        QCOMPARE(result.skippedFor(SkipReason::OtherBand), 1);
        QCOMPARE(result.skipped[0].line, 3);
    }


    // A file read a piece at a time gives the records the whole text gives, whatever its encoding, with the
    // lines counted across the pieces; a bad record near the end is told with the same line.
    void fileReadInPiecesAsWhole_data()
    {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("last");
        for (const auto& [name, encoding] : {std::pair{"Windows-1250", TextEncoding::Ansi},
                                             std::pair{"UTF-8", TextEncoding::Utf8Bom},
                                             std::pair{"UTF-16", TextEncoding::Utf16LE}}) {
            QTest::addRow("%s", name) << encoding << QString();
            QTest::addRow("%s, a malformed tag at the end", name) << encoding << QStringLiteral("<call:x>QX1\r\n<eor>");
            QTest::addRow("%s, cut short", name) << encoding << QStringLiteral("<call:9>QX");
        }
    }
    void fileReadInPiecesAsWhole()
    {
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, last);
        const QString path = m_dir.filePath(QStringLiteral("large%1.adi").arg(++m_count));
        const QString text = writeLargeAdif(path, encoding, 30000, last);
        QVERIFY(QFileInfo(path).size() > 2 * ImportTextReader::kPieceBytes);
        QString wholeError;
        QVector<AdifRecord> whole;
        try {
            whole = ParseAdifText(ImportText::readFile(path), path);
        } catch (const OperationError& e) {
            wholeError = e.message();
        }
        QCOMPARE(wholeError.isEmpty(), last.isEmpty());
        QString piecesError;
        QVector<AdifRecord> pieces;
        try {
            QVERIFY(ReadAdifFileRecords(path, [&pieces](const AdifRecord& r) { pieces.append(r); }));
        } catch (const OperationError& e) {
            piecesError = e.message();
        }
        QCOMPARE(piecesError, wholeError);
        if (!last.isEmpty())
            return;
        QCOMPARE(pieces.size(), 30000);
        QCOMPARE(pieces.size(), whole.size());
        for (int i = 0; i < pieces.size(); ++i) {
            QCOMPARE(pieces[i].line, whole[i].line);
            QCOMPARE(pieces[i].fields, whole[i].fields);
        }
        QCOMPARE(pieces[0].line, 3); // the filler's CR LF across the boundary counted once
        QCOMPARE(pieces[29999].value("QTH"), QStringLiteral("Brno-Líšeň čp. 29999"));
    }

    // A UTF-8 character across a piece boundary, or a file whose only non-ASCII byte is near its end, is
    // decoded as the whole file decodes.
    void encodingSettledByTheWholeFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("late.adi"));
        QByteArray bytes = "<eoh>\r\n" + QByteArray(ImportTextReader::kPieceBytes * 2, ' ');
        bytes += "<call:5>QX1AA<qth:4>Br\xe8o<band:2>2m<eor>\r\n"; // Windows-1250: "Brčo"
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QVector<AdifRecord> read;
        QVERIFY(ReadAdifFileRecords(path, [&read](const AdifRecord& r) { read.append(r); }));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].value("QTH"), QStringLiteral("Brčo"));
        QCOMPARE(read[0].line, 2);

        // UTF-8 without a mark, its "č" (two bytes) split by the first piece boundary: a value of 'a's and "č"
        // (its length has 7 digits, as the count shows).
        const QByteArray head = "<eoh>\r\n<call:5>QX1AA<qth:";
        const qsizetype letters = ImportTextReader::kPieceBytes - 1 - (head.size() + 7 + 1);
        QByteArray utf8 = head + QByteArray::number(letters + 1) + ">" + QByteArray(letters, 'a');
        utf8 += "\xc4\x8d<band:2>2m<eor>\r\n";
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(utf8);
        f.close();
        QCOMPARE(utf8.indexOf("\xc4"), ImportTextReader::kPieceBytes - 1);
        read.clear();
        QVERIFY(ReadAdifFileRecords(path, [&read](const AdifRecord& r) { read.append(r); }));
        const QVector<AdifRecord> whole = ParseAdifText(ImportText::readFile(path), path);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].fields, whole[0].fields);
        QVERIFY(read[0].value("QTH").endsWith(QStringLiteral("ač")));
        QCOMPARE(read[0].value("BAND"), QStringLiteral("2m"));
    }

    // Stopped between pieces: false, and no contacts.
    void readingStops()
    {
        const QString path = m_dir.filePath(QStringLiteral("stop.adi"));
        writeLargeAdif(path, TextEncoding::Ansi, 30000);
        int pieces = 0;
        int records = 0;
        QVERIFY(!ReadAdifFileRecords(path, [&records](const AdifRecord&) { ++records; },
                                     [&pieces](qint64 done, qint64 total) {
                                         [&] { QVERIFY(done <= total); }();
                                         return ++pieces < 3;
                                     }));
        QCOMPARE(pieces, 3);
        QVERIFY(records > 0 && records < 30000);
        QVERIFY(!ReadAdifContacts(path, QStringLiteral("144 MHz"), [](qint64, qint64) { return false; }));
        // To the end, the progress hears the whole size last.
        qint64 lastDone = 0;
        qint64 lastTotal = -1;
        const auto all = ReadAdifContacts(path, QStringLiteral("144 MHz"), [&](qint64 done, qint64 total) {
            lastDone = done;
            lastTotal = total;
            return true;
        });
        QVERIFY(all);
        QCOMPARE(all->size(), 30000);
        QCOMPARE(lastDone, QFileInfo(path).size());
        QCOMPARE(lastTotal, QFileInfo(path).size());
    }

    // A file over the limit is refused before a byte of it is read.
    void largeFileRefusedUnread()
    {
        const QString path = m_dir.filePath(QStringLiteral("huge.adi"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(ImportText::kMaxFileBytes + 1)); // sparse: nothing to read in fact
        f.close();
        int records = 0;
        QVERIFY_THROWS_EXCEPTION(OperationError,
                                 ReadAdifFileRecords(path, [&records](const AdifRecord&) { ++records; }));
        try {
            ReadAdifContacts(path);
        } catch (const OperationError& e) {
            QVERIFY(e.message().contains(QStringLiteral("too large")));
        }
        QCOMPARE(records, 0);
    }

    // Rows put in all at once land where putting them in one by one would put each: after the last row at
    // or before its minute, even in a log whose rows are not in time order.
    void newRowsGoWhereOneByOneWouldPutThem_data()
    {
        QTest::addColumn<QStringList>("logTimes");
        QTest::addColumn<QStringList>("newTimes");
        QTest::newRow("in order") << QStringList{"1405", "1410", "1412", "1420", "1431"}
                                  << QStringList{"1400", "1415", "1415", "1431", "1450"};
        QTest::newRow("log out of order") << QStringList{"1405", "1500", "1412", "1420", "1431"}
                                          << QStringList{"1401", "1410", "1425", "1505", "1412", "1410", "1459"};
        QTest::newRow("new ones backwards") << QStringList{"1405", "1410", "1412", "1420", "1431"}
                                            << QStringList{"1550", "1530", "1440", "1411", "1402"};
    }
    void newRowsGoWhereOneByOneWouldPutThem()
    {
        QFETCH(QStringList, logTimes);
        QFETCH(QStringList, newTimes);
        OpenLog log;
        open(log);
        QCOMPARE(log.grid.rowCount() - 1, logTimes.size());
        QStringList expected;
        QStringList keys;
        for (int r = 1; r < log.grid.rowCount(); ++r) {
            log.grid.setCell(r, LogRows::ColTime, logTimes[r - 1]);
            expected.append(log.grid.cell(r, LogRows::ColCall) + u'@' + logTimes[r - 1]);
            keys.append(logTimes[r - 1]);
        }
        QString adif = QStringLiteral("<eoh>\n");
        for (int i = 0; i < newTimes.size(); ++i) {
            const QString call = QStringLiteral("QX%1NEW").arg(i);
            adif += record(call, "2m", "KN16SS", newTimes[i]);
            int at = int(keys.size());
            while (at > 0 && keys[at - 1] > newTimes[i])
                --at;
            keys.insert(at, newTimes[i]);
            expected.insert(at, call + u'@' + newTimes[i]);
        }
        const MergeResult result = MergeContacts(log.grid, log.settings, contacts(adif), MergeOptions{true, "in.adi"});
        QCOMPARE(result.added, newTimes.size());
        QStringList merged;
        QVector<int> added;
        for (int r = 1; r < log.grid.rowCount(); ++r) {
            merged.append(log.grid.cell(r, LogRows::ColCall) + u'@' + log.grid.cell(r, LogRows::ColTime));
            QCOMPARE(log.grid.cell(r, LogRows::ColNr), QString::number(r));
            if (log.grid.cell(r, LogRows::ColCall).endsWith(QStringLiteral("NEW")))
                added.append(r);
        }
        QCOMPARE(merged, expected);
        QCOMPARE(result.addedRows, added);
    }

    void frequencyWithADecimalComma()
    {
        const QVector<IncomingContact> read =
            contacts(QStringLiteral("<eoh>\n") + record("YO5AAA", "", "KN16SS", "1415", "FT8", field("FREQ", "144,174753")));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].band, QStringLiteral("144 MHz"));
    }

    void liveContactOutsideTheStageIsLogged()
    {
        // As a typed contact: logging is not refused outside the contest.
        OpenLog log;
        open(log);
        const QString adif = QStringLiteral("<eoh>") + record("YO6BBB", "2m", "KN16AA", "1600");
        // The same time that stops a file import in badRecordChangesNothing() is taken here: the
        // first option is false, so the stage is not enforced. No journal is passed, and the log
        // is saved without one.
        const MergeResult result = MergeAndSaveContacts(log.grid, log.settings, contacts(adif),
                                                        MergeOptions{false, "WSJT-X"}, log.logPath, nullptr);
        QCOMPARE(result.added, 1);
        // Five contacts from the fixture and the new one, read back from the disk.
        QCOMPARE(ReadLogFile(log.logPath).rows.size(), 6);
    }

    void nothingAddedWritesNothing()
    {
        OpenLog log;
        open(log);
        Journal journal(log.folder, m_clock);
        const QByteArray logBefore = readBytes(log.logPath);
        const QByteArray journalBefore = readBytes(log.journalPath);
        // One contact of another band and one already in the log. The second says FT8 here and SSB
        // in mergeAsTyped() and is passed over both times, so another mode does not make it a new
        // contact.
        const QString adif = QStringLiteral("<eoh>") + record("YO8ZZZ", "70cm", "KN37AA", "1436") +
                             record("YO2XYZ", "2m", "KN34AA", "1405");
        const MergeResult result = MergeAndSaveContacts(log.grid, log.settings, contacts(adif),
                                                        MergeOptions{true, "in.adi"}, log.logPath, &journal);
        QCOMPARE(result.added, 0);
        QCOMPARE(result.skipped.size(), 2);
        // Even a save of the same contacts would add snapshots to the journal, so equal bytes show
        // that no save took place.
        QCOMPARE(readBytes(log.logPath), logBefore);
        QCOMPARE(readBytes(log.journalPath), journalBefore);
    }

    void firstContactOfAnEmptyLog()
    {
        OpenLog log;
        open(log);
        // Empties the grid only; the settings still hold the header of the old log. The serial 001
        // below therefore shows that numbering follows the rows present.
        ClearLogRows(log.grid);
        const QString adif = QStringLiteral("<eoh>") + record("YO5AAA", "2m", "KN16SS", "1415");
        const MergeResult result = MergeAndSaveContacts(log.grid, log.settings, contacts(adif),
                                                        MergeOptions{true, "in.adi"}, log.logPath, nullptr);
        QCOMPARE(result.added, 1);
        // Row 0 and the one contact.
        QCOMPARE(log.grid.rowCount(), 2);
        QCOMPARE(log.grid.cell(1, LogRows::ColNr), QStringLiteral("1"));
        QCOMPARE(log.grid.cell(1, LogRows::ColNrSent), QStringLiteral("001"));
    }
};

QTEST_GUILESS_MAIN(TestAdifImport)
#include "tst_adifimport.moc"
