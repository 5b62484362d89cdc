#include "contest/Scoring.h"
#include "export/EdiBuilder.h"
#include "export/EdiReader.h"
#include "export/ImportText.h"
#include "log/LogRows.h"
#include "export/EdiImport.h"
#include "export/BandLabels.h"
#include "export/CabrilloBuilder.h"
#include "export/ExportFile.h"
#include "export/LogCheck.h"
#include "log/ProgramInfo.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stops the whole test program when the file cannot be opened, because a helper that returns a
// value cannot use the QtTest checks, which leave a void function. The file is opened without the
// Text flag, so CR LF pairs arrive unchanged.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// Replaces the file's content. Without the Text flag no line ending is translated, which the LF
// and CR LF cases depend on. The QFile closes when the function returns, so the import that
// follows sees the complete file.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// The EDI text the program exports for a log as it opens it: settings copy in force, points and totals
// recomputed.
QByteArray exportedEdi(const QString& logPath)
{
    const LogFileContent log = ReadLogFile(logPath);
    IniStore settings = IniStore(QString()).detachedCopy();
    // The header must be in the settings before the points are recomputed, since the multiplier is
    // stored there.
    settings.replaceLines(log.header, log.encoding);
    LogRows grid;
    FillGridFromLog(grid, log);
    // Points come before totals, because the claimed totals are built from the points: rows of 142
    // and 1261 give CQSOP=1403.
    RecomputePoints(grid, settings);
    RecomputeClaimedTotals(grid, settings);
    return TextFile::toAnsi(BuildEdiText(grid, settings));
}

// A small EDI text of another logger's making, in the shape a row asks for.
struct Variant
{
    // The rows of variants_data fill these fields by position, so reordering them would silently
    // change what each row tests. The defaults alone make the first row, Variant{}.
    bool lowerKeys = false;
    bool optionalLines = true;
    bool count = true;
    bool crlf = true;
    QString encoding = QStringLiteral("cp1250"); // cp1250, utf8, utf8bom
};

// Builds a header and two contacts, leaving values for the import to normalise or correct:
// locators in lower case, a band written as 145 MHz and a claimed CQSOP of 999.
QByteArray variantBytes(const Variant& v)
{
    QStringList lines = {QStringLiteral("[REG1TEST;1]"), QStringLiteral("TName=CUPA TEST"),
                         QStringLiteral("TDate=20260606;20260607"), QStringLiteral("PCall=YO3ABC/P"),
                         QStringLiteral("PWWLo=kn24ek"), QStringLiteral("PExch=Bucureşti"),
                         QStringLiteral("PSect=SO"), QStringLiteral("PBand=145 MHz")};
    // These lines must go in before the record section starts. CQSOs=2;2 carries the multiplier 2
    // after the semicolon, so leaving the block out also removes the multiplier.
    if (v.optionalLines)
        lines << QStringLiteral("RName=Ion Popescu") << QStringLiteral("SAntH=12;85") << QStringLiteral("CQSOs=2;2")
              << QStringLiteral("CQSOP=999") << QStringLiteral("CWWLs=") << QStringLiteral("[Remarks]")
              << QStringLiteral("Made elsewhere");
    // Lowers the part before the first equals sign and keeps the value's case, so "TName=CUPA
    // TEST" becomes "tname=CUPA TEST". Lines without an equals sign are skipped; otherwise "Made
    // elsewhere" would become "made elsewhere=".
    if (v.lowerKeys)
        for (QString& line : lines)
            if (line.contains(u'=') && !line.startsWith(u'['))
                line = line.section(u'=', 0, 0).toLower() + u'=' + line.section(u'=', 1);
    // The points already include the multiplier: 142 × 2 = 284 and 1261 × 2 = 2522. The first
    // record has the expected 15 fields. The second ends in one more semicolon, giving an empty
    // 16th field that the import has to accept.
    lines << (v.count ? QStringLiteral("[QSORecords;2]") : QStringLiteral("[QSORecords]"))
          << QStringLiteral("260606;1405;YO2XYZ;1;59;001;59;011;;kn34aa;284;;;;")
          << QStringLiteral("260607;0910;OK1ABC;7;599;002;599;023;;JN45FL;2522;;;;;");
    if (!v.count)
        lines << QStringLiteral("[END; another logger]");
    const QString text = lines.join(v.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n")) +
                         (v.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    if (v.encoding == QLatin1String("utf8"))
        return text.toUtf8();
    if (v.encoding == QLatin1String("utf8bom"))
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    // Any encoding name other than the two above ends here. The sample text, including the letters
    // of "Bucureşti", fits Windows-1250, so nothing is lost.
    return TextFile::toAnsi(text);
}

// Looks up one key in a log header through a temporary store. The default "<absent>" separates a
// key that is not there from one that is there but empty; variants() expects the first for
// Multiplicator and the second for RName.
QString value(const QStringList& settingsLines, const QString& section, const QString& key)
{
    IniStore s = IniStore(QString()).detachedCopy();
    s.replaceLines(settingsLines);
    return s.readString(section, key, QStringLiteral("<absent>"));
}

// The head of a small foreign EDI file: one contest day, the 2 m band unless told.
QString foreignHead(const QString& band = QStringLiteral("144 MHz"))
{
    return QStringLiteral("[REG1TEST;1]\r\nTName=Test\r\nTDate=20260606;20260606\r\nPCall=OK1XYZ\r\n"
                          "PWWLo=JN79AA\r\nPSect=SO\r\nPBand=%1\r\n").arg(band);
}

const QString kRecordA = QStringLiteral("260606;1405;OK2AB;1;59;001;59;011;;JN89VQ;150;;;;");
const QString kRecordB = QStringLiteral("260606;1410;OK1ABC;2;599;002;599;023;;JN69QS;77;;;;");

} // namespace

// Needed for Variant to serve as a test data column. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace and after the full definition of the type.
Q_DECLARE_METATYPE(Variant)

class TestEdiImport : public QObject
{
    Q_OBJECT

private:
    // The directory and everything in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    int m_count = 0;

    // Returns a name not used before in this run, such as f1.edi and then f2.log, without creating
    // the file. That matters for log paths, because the import refuses a log that already exists.
    QString freshPath(const QString& suffix)
    {
        return m_dir.filePath(QStringLiteral("f%1%2").arg(++m_count).arg(suffix));
    }

private slots:
    void variants_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::newRow("as written: CR LF, Windows-1250, count") << Variant{};
        QTest::newRow("lower-case keys") << Variant{true, true, true, true, QStringLiteral("cp1250")};
        QTest::newRow("optional lines missing") << Variant{false, false, true, true, QStringLiteral("cp1250")};
        QTest::newRow("[QSORecords] without count, [END] after")
            << Variant{false, true, false, true, QStringLiteral("cp1250")};
        QTest::newRow("LF only") << Variant{false, true, true, false, QStringLiteral("cp1250")};
        QTest::newRow("UTF-8 without mark") << Variant{false, true, true, true, QStringLiteral("utf8")};
        QTest::newRow("UTF-8 with mark") << Variant{false, true, true, true, QStringLiteral("utf8bom")};
        QTest::newRow("everything at once") << Variant{true, false, false, false, QStringLiteral("utf8")};
    }
    void variants()
    {
        QFETCH(Variant, variant);
        const QString edi = freshPath(QStringLiteral(".edi"));
        writeBytes(edi, variantBytes(variant));
        const QString log = freshPath(QStringLiteral(".log"));
        const EdiImportResult result = ImportEdiFile(edi, log);
        QCOMPARE(result.contacts, 2);
        QCOMPARE(result.band, QStringLiteral("144 MHz")); // "145 MHz" names the 2 m band

        const LogFileContent content = ReadLogFile(log);
        QCOMPARE(content.encoding, TextEncoding::Ansi);
        const QStringList& h = content.header;
        QCOMPARE(value(h, "EDI", "TName"), QStringLiteral("CUPA TEST"));
        QCOMPARE(value(h, "EDI", "TDateStart"), QStringLiteral("20260606"));
        QCOMPARE(value(h, "EDI", "TDateStop"), QStringLiteral("20260607"));
        QCOMPARE(value(h, "EDI", "PCall"), QStringLiteral("YO3ABC/P"));
        QCOMPARE(value(h, "EDI", "PWWLo"), QStringLiteral("KN24EK"));
        QCOMPARE(value(h, "Setari", "Locator"), QStringLiteral("Bucureşti"));
        QCOMPARE(value(h, "EDI", "RName"), variant.optionalLines ? QStringLiteral("Ion Popescu") : QString());
        QCOMPARE(value(h, "EDI", "SAntH2"), variant.optionalLines ? QStringLiteral("85") : QString());
        QCOMPARE(value(h, "Statistica", "Multiplicator"), variant.optionalLines ? QStringLiteral("2") : QStringLiteral("<absent>"));
        // The totals are the rows' own, whatever the file claimed.
        QCOMPARE(value(h, "EDI", "CQSOs"), variant.optionalLines ? QStringLiteral("2;2") : QStringLiteral("2;1"));
        // Points are this program's (QRB + 1) × m: the file's own agree with them only where m is 2.
        QCOMPARE(value(h, "EDI", "CQSOP"), variant.optionalLines ? QStringLiteral("2806") : QStringLiteral("1403"));
        QCOMPARE(value(h, "EDI", "CODXC"), QStringLiteral("OK1ABC;JN45FL;1260"));
        QCOMPARE(value(h, "Setari", "Nume Log"), QFileInfo(log).absoluteFilePath());
        QCOMPARE(value(h, "Setari", "MoonContest"), QStringLiteral("0"));
        QCOMPARE(value(h, "Setari", "Etapa doua"), QStringLiteral("False"));
        QCOMPARE(value(h, "Setari", "Etapa 1-a start"), QString::number(QDateTime(QDate(2026, 6, 6), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()));
        QCOMPARE(value(h, "Setari", "Etapa 1-a stop"), QString::number(QDateTime(QDate(2026, 6, 8), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()));

        QCOMPARE(content.rows.size(), 2);
        const bool m2 = variant.optionalLines;
        QCOMPARE(content.rows[0], (QStringList{"1", "260606", "1405", "YO2XYZ", "SSB", "59", "001", "59", "011",
                                               "KN34AA", "141", m2 ? "284" : "142", "", ""}));
        QCOMPARE(content.rows[1], (QStringList{"2", "260607", "0910", "OK1ABC", "DIGI", "599", "002", "599", "023",
                                               "JN45FL", "1260", m2 ? "2522" : "1261", "", ""}));
    }

    void modeCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("mode");
        QTest::newRow("1 SSB") << "1" << "SSB";
        QTest::newRow("2 CW") << "2" << "CW";
        QTest::newRow("3 SSB sent, CW received") << "3" << "SSB";
        QTest::newRow("4 CW sent, SSB received") << "4" << "CW";
        QTest::newRow("6 FM") << "6" << "FM";
        QTest::newRow("7 RTTY and other data") << "7" << "DIGI";
        QTest::newRow("5 AM: none") << "5" << "";
        QTest::newRow("8 SSTV: none") << "8" << "";
        QTest::newRow("0: none") << "0" << "";
        QTest::newRow("empty: none") << "" << "";
    }
    // An empty result means the code has no mode here. For mixed modes the sent one decides, so 3
    // gives SSB and 4 gives CW.
    void modeCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, mode);
        QCOMPARE(ModeFromEdiCode(code), mode);
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("mentions");
        const QByteArray head = "[REG1TEST;1]\r\nTDate=20260606;20260606\r\nPCall=YO3ABC\r\nPWWLo=KN24EK\r\n"
                                "PBand=144 MHz\r\n";
        const QByteArray good = "260606;1405;YO2XYZ;1;59;001;59;011;;KN34AA;284;;;;\r\n";
        QTest::newRow("not an EDI file") << QByteArray("ADIF export\r\n<EOH>\r\n") << 1 << "not an EDI file";
        QTest::newRow("empty file") << QByteArray() << 1 << "empty";
        QTest::newRow("header line without =") << head + "PClub YO3KAA\r\n[QSORecords;0]\r\n" << 6 << "KEY=value";
        QTest::newRow("truncated in the header") << head << 5 << "no [QSORecords]";
        QTest::newRow("truncated: fewer records than announced")
            << head + "[QSORecords;3]\r\n" + good + good << 6 << "3 QSO records announced, 2 found";
        QTest::newRow("truncated record") << head + "[QSORecords;1]\r\n260606;1405;YO2XYZ;1;59;00" << 7
                                          << "6 fields, 15 expected";
        QTest::newRow("unknown mode code") << head + "[QSORecords]\r\n" + good + QByteArray(good).replace(";1;59", ";12;59")
                                           << 8 << "unknown mode code \"12\"";
        QTest::newRow("only lines that are no EDI") << QByteArray("[WinContest]\r\nFrom: someone\r\n") << 1
                                                    << "not an EDI file";
        QTest::newRow("fewer records than announced, no [END]")
            << head + "[QSORecords;3]\r\n" + good + good + "\r\n" << 6 << "(truncated?)";
        QTest::newRow("date outside the contest")
            << head + "[QSORecords]\r\n" + QByteArray(good).replace("260606", "260613") << 7
            << "2026-06-13 lies outside the contest days";
        QTest::newRow("no such day") << head + "[QSORecords]\r\n" + QByteArray(good).replace("260606", "260631") << 7
                                     << "\"260631\" is not a date";
        QTest::newRow("no such time") << head + "[QSORecords]\r\n" + QByteArray(good).replace("1405", "2460") << 7
                                      << "\"2460\" is not a time";
        QTest::newRow("points not a number") << head + "[QSORecords]\r\n" + QByteArray(good).replace(";284;", ";2x4;")
                                             << 7 << "\"2x4\" are not a number";
        QTest::newRow("bad TDate") << QByteArray(head).replace("20260606;20260606", "2026-06-06") + "[QSORecords;0]\r\n"
                                   << 2 << "TDate";
        QTest::newRow("no own locator") << QByteArray(head).replace("PWWLo=KN24EK\r\n", "") + "[QSORecords]\r\n" + good
                                        << 5 << "no PWWLo";
        QTest::newRow("own locator malformed")
            << QByteArray(head).replace("PWWLo=KN24EK", "PWWLo=KN24") + "[QSORecords]\r\n" + good << 4
            << "own locator";
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, mentions);
        const QString edi = freshPath(QStringLiteral(".edi"));
        writeBytes(edi, bytes);
        const QString log = freshPath(QStringLiteral(".log"));
        try {
            ImportEdiFile(edi, log);
            QFAIL("the file was taken");
        } catch (const OperationError& e) {
            const QString expectedStart = QStringLiteral("%1, line %2: ").arg(edi).arg(line);
            QVERIFY2(e.message().startsWith(expectedStart), qPrintable(e.message()));
            QVERIFY2(e.message().contains(mentions), qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(log));
    }

    void refusals()
    {
        // An existing log is somebody's contacts; a missing or huge file is told by name.
        const QString edi = freshPath(QStringLiteral(".edi"));
        writeBytes(edi, variantBytes(Variant{}));
        const QString log = freshPath(QStringLiteral(".log"));
        writeBytes(log, "mine");
        QVERIFY_THROWS_EXCEPTION(OperationError, ImportEdiFile(edi, log));
        // The refusal has to come before the log is opened for writing, or its content would
        // already be gone.
        QCOMPARE(readBytes(log), QByteArray("mine"));
        const QString missing = freshPath(QStringLiteral(".edi"));
        // Both failing imports below use this path. Neither may create it, and the last check
        // covers the two together.
        const QString newLog = freshPath(QStringLiteral(".log"));
        try {
            ImportEdiFile(missing, newLog);
            QFAIL("a missing file was taken");
        } catch (const OperationError& e) {
            QVERIFY(e.message().contains(missing));
        }
        // One byte over the limit is enough. Resizing sets the length without writing the content,
        // and the inner block closes the file before the import opens it.
        const QString huge = freshPath(QStringLiteral(".edi"));
        {
            QFile f(huge);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(ImportText::kMaxFileBytes + 1));
        }
        try {
            ImportEdiFile(huge, newLog);
            QFAIL("a huge file was taken");
        } catch (const OperationError& e) {
            QVERIFY2(e.message().contains(huge) && e.message().contains(QStringLiteral("too large")),
                     qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(newLog));
    }

    void remarksAreKept()
    {
        // The operator's words come back in the export, after this program's banner.
        const QString edi = freshPath(QStringLiteral(".edi"));
        writeBytes(edi, TextFile::toAnsi(foreignHead() + QStringLiteral("[Remarks]\r\nDekuji za spojeni.\r\n"
                                                                         "Antena 2x 9el\r\n[QSORecords;1]\r\n") +
                                         kRecordA + QStringLiteral("\r\n")));
        const QString log = freshPath(QStringLiteral(".log"));
        ImportEdiFile(edi, log);
        const QString text = TextFile::fromAnsi(exportedEdi(log));
        QVERIFY2(text.contains(QStringLiteral("[Remarks]\r\n") + kProgramBanner + QStringLiteral("\r\n") +
                               kAuthorWebPage + QStringLiteral("\r\nDekuji za spojeni.\r\nAntena 2x 9el\r\n"
                                                               "[QSORecords;1]\r\n")),
                 qPrintable(text));
        // An earlier version's banner is this program's too, not a remark.
        QString older = text;
        older.replace(kProgramBanner, QStringLiteral("Vantrebisko   vers.01.02.2025 RO-ENG-CZ"));
        const QString fromOlder = freshPath(QStringLiteral(".edi"));
        writeBytes(fromOlder, TextFile::toAnsi(older));
        const QString log3 = freshPath(QStringLiteral(".log"));
        ImportEdiFile(fromOlder, log3);
        QCOMPARE(TextFile::fromAnsi(exportedEdi(log3)), text);
        // A second import of that export keeps the remarks once, and the banner once.
        const QString again = freshPath(QStringLiteral(".edi"));
        writeBytes(again, TextFile::toAnsi(text));
        const QString log2 = freshPath(QStringLiteral(".log"));
        ImportEdiFile(again, log2);
        QCOMPARE(TextFile::fromAnsi(exportedEdi(log2)), text);
    }

    void everyModeCodeIsKept()
    {
        const QStringList codes = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        QString records;
        for (int i = 0; i < codes.size(); ++i)
            records += QStringLiteral("260606;14%1;OK%2AB;%3;59;%4;59;011;;JN89VQ;150;;;;\r\n")
                           .arg(10 + i)
                           .arg(i)
                           .arg(codes[i])
                           .arg(i + 1, 3, 10, QLatin1Char('0'));
        const QString edi = freshPath(QStringLiteral(".edi"));
        writeBytes(edi, TextFile::toAnsi(foreignHead() + QStringLiteral("[QSORecords;10]\r\n") + records));
        const QString log = freshPath(QStringLiteral(".log"));
        ImportEdiFile(edi, log);
        QStringList modes;
        for (const QStringList& row : ReadLogFile(log).rows)
            modes << row[LogRows::ColMode];
        QCOMPARE(modes, (QStringList{"OTHER", "SSB", "CW", "SSB/CW", "CW/SSB", "AM", "FM", "DIGI", "SSTV", "ATV"}));
        const QStringList lines = TextFile::splitLines(TextFile::fromAnsi(exportedEdi(log)));
        QStringList exported;
        for (const QString& line : lines.mid(lines.indexOf(QStringLiteral("[QSORecords;10]")) + 1))
            if (!line.isEmpty())
                exported << line.section(u';', 3, 3);
        QCOMPARE(exported, codes);
    }

    void textOutsideTheCodePageIsNotLost()
    {
        // A Cyrillic contest name cannot be written in Windows-1250: the export is UTF-8 then, not "?".
        const QString edi = freshPath(QStringLiteral(".edi"));
        const QString name = QStringLiteral("2. ДЕН НА РАДИОТО 2016");
        QString text = foreignHead() + QStringLiteral("[QSORecords;1]\r\n") + kRecordA + QStringLiteral("\r\n");
        text.replace(QStringLiteral("TName=Test"), QStringLiteral("TName=") + name);
        writeBytes(edi, text.toUtf8());
        const QString log = freshPath(QStringLiteral(".log"));
        ImportEdiFile(edi, log);
        const LogFileContent content = ReadLogFile(log);
        IniStore settings = IniStore(QString()).detachedCopy();
        settings.replaceLines(content.header, content.encoding);
        LogRows grid;
        FillGridFromLog(grid, content);
        const QByteArray bytes = ExportFileBytes(BuildEdiText(grid, settings), ExportEncoding::AnsiOrUtf8);
        QVERIFY(bytes.contains((QStringLiteral("TName=") + name + QStringLiteral("\r\n")).toUtf8()));
        QVERIFY(!bytes.contains('?'));
        QCOMPARE(ImportText::decode(bytes), BuildEdiText(grid, settings) + QStringLiteral("\r\n"));
        // What fits the code page stays in it, as before.
        QCOMPARE(ExportFileBytes(QStringLiteral("Ploieşti"), ExportEncoding::AnsiOrUtf8),
                 TextFile::toAnsi(QStringLiteral("Ploieşti\r\n")));
    }

    void bandSpellings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        const QList<QPair<const char*, const char*>> rows = {
            {"144", "144 MHz"},      {"432", "432 MHz"},       {"145 MHz", "144 MHz"},  {"435 MHz", "432 MHz"},
            {"1.3 GHz", "1,3 GHz"},  {"1296 MHz", "1,3 GHz"},  {"2m", "144 MHz"},       {"70cm", "432 MHz"},
            {"70 cm", "432 MHz"},    {"2M", "144 MHz"},        {"23cm", "1,3 GHz"},     {"6m", "50 MHz"},
            {"50", "50 MHz"},        {"70", "70 MHz"},         {"1.3", "1,3 GHz"},      {"2320", "2,3 GHz"},
            {"3400 MHz", "3,4 GHz"}, {"5760", "5,7 GHz"},      {"10368", "10 GHz"},     {"10 GHz", "10 GHz"},
            {"10G", "10 GHz"},       {"24GHz", "24 GHz"},      {"144MHz", "144 MHz"},   {"1,3 GHz", "1,3 GHz"},
            {"3cm", "10 GHz"},       {"13cm", "2,3 GHz"},      {"28 MHz", ""},          {"two metres", ""},
        };
        for (const auto& row : rows)
            QTest::newRow(row.first) << QString::fromUtf8(row.first) << QString::fromUtf8(row.second);
    }
    void bandSpellings()
    {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QCOMPARE(BandLabelFromEdiText(text), label);
    }

    void bandWithoutUnitReachesCabrilloAndTheCheck()
    {
        const QString edi = freshPath(QStringLiteral(".edi"));
        writeBytes(edi, TextFile::toAnsi(foreignHead(QStringLiteral("144")) + QStringLiteral("[QSORecords;1]\r\n") +
                                         kRecordA + QStringLiteral("\r\n")));
        const QString log = freshPath(QStringLiteral(".log"));
        QCOMPARE(ImportEdiFile(edi, log).band, QStringLiteral("144 MHz"));
        const LogFileContent content = ReadLogFile(log);
        IniStore settings = IniStore(QString()).detachedCopy();
        settings.replaceLines(content.header, content.encoding);
        LogRows grid;
        FillGridFromLog(grid, content);
        const QString cabrillo = BuildCabrilloText(grid, settings);
        QVERIFY2(cabrillo.contains(QStringLiteral("CATEGORY-BAND: 2M\r\n")), qPrintable(cabrillo));
        QVERIFY2(cabrillo.contains(QStringLiteral("QSO: 144   PH 2026-06-06 1405 OK1XYZ")), qPrintable(cabrillo));
        for (const LogCheckFinding& f : CheckLog(content))
            QVERIFY2(f.issue != LogCheckIssue::BandUnknown && f.issue != LogCheckIssue::BandEmpty, qPrintable(f.text()));
    }

    void recordCountThatDiffers_data()
    {
        QTest::addColumn<QString>("recordsLine");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("note");
        QTest::newRow("5 announced, 4 found, [END] after")
            << "[QSORecords;5]" << "[END; Tucnak]\r\n" << 4 << "line 8: 5 QSO records announced, 4 found";
        QTest::newRow("3 announced, 4 found") << "[QSORecords;3]" << "" << 4 << "line 8: 3 QSO records announced, 4 found";
        QTest::newRow("3 announced, 4 found, [END] after")
            << "[QSORecords;3]" << "[END;]\r\n" << 4 << "line 8: 3 QSO records announced, 4 found";
    }
    void recordCountThatDiffers()
    {
        QFETCH(QString, recordsLine);
        QFETCH(QString, tail);
        QFETCH(int, records);
        QFETCH(QString, note);
        QString body;
        for (int i = 0; i < records; ++i)
            body += QStringLiteral("260606;14%1;OK%1AB;1;59;%2;59;011;;JN89VQ;150;;;;\r\n").arg(10 + i).arg(i + 1, 3, 10, QLatin1Char('0'));
        const QString edi = freshPath(QStringLiteral(".edi"));
        writeBytes(edi, TextFile::toAnsi(foreignHead() + recordsLine + QStringLiteral("\r\n") + body + tail));
        const QString log = freshPath(QStringLiteral(".log"));
        const EdiImportResult result = ImportEdiFile(edi, log);
        QCOMPARE(result.contacts, records);
        QCOMPARE(result.skipped, 0);
        QCOMPARE(result.notes.size(), 1);
        QVERIFY2(result.notes[0].startsWith(edi + QStringLiteral(", ") + note), qPrintable(result.notes[0]));
        QVERIFY2(!result.notes[0].contains(QStringLiteral("truncated")), qPrintable(result.notes[0]));
        QVERIFY(EdiImportNotesText(result).contains(note));
    }

    void recordsThatAreNoContactOrHaveATypoAreSkipped()
    {
        const QString body = kRecordA + QStringLiteral("\r\n") +
                             QStringLiteral("260606;;ERROR;3;59;038;;;;JN89VQ;0;;;;\r\n"
                                            "260606;1407;ERROR;1;59;039;59;;;??????;0;;;;\r\n"
                                            "260606;1408;;1;59;040;59;012;;JN89VQ;150;;;;\r\n"
                                            "260606;1409;OK2XX;1;59;041;59;013;;J780CH;0;;;;\r\n") +
                             kRecordB + QStringLiteral("\r\n");
        const QString edi = freshPath(QStringLiteral(".edi"));
        writeBytes(edi, TextFile::toAnsi(foreignHead() + QStringLiteral("[QSORecords;6]\r\n") + body));
        const QString log = freshPath(QStringLiteral(".log"));
        const EdiImportResult result = ImportEdiFile(edi, log);
        QCOMPARE(result.contacts, 2);
        QCOMPARE(result.skipped, 4);
        const QString at = edi + QStringLiteral(", line ");
        QCOMPARE(result.notes, (QStringList{at + "10: a record without a contact skipped (callsign \"ERROR\")",
                                            at + "11: a record without a contact skipped (callsign \"ERROR\")",
                                            at + "12: a record without a contact skipped (callsign \"\")",
                                            at + "13: OK2XX skipped: malformed locator \"J780CH\""}));
        const QVector<QStringList> rows = ReadLogFile(log).rows;
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][LogRows::ColCall], QStringLiteral("OK2AB"));
        QCOMPARE(rows[1][LogRows::ColCall], QStringLiteral("OK1ABC"));
    }

    void linesBeforeTheFirstLineAreLeftOut_data()
    {
        QTest::addColumn<QString>("preamble");
        QTest::newRow("another program's section") << "[WinContest]\r\n";
        QTest::newRow("a mail header") << "From: ok1xyz@example.org\r\nSubject: log\r\n\r\n";
    }
    void linesBeforeTheFirstLineAreLeftOut()
    {
        QFETCH(QString, preamble);
        const QString edi = freshPath(QStringLiteral(".edi"));
        writeBytes(edi, TextFile::toAnsi(preamble + foreignHead() + QStringLiteral("[QSORecords;1]\r\n") + kRecordA +
                                         QStringLiteral("\r\n")));
        const QString log = freshPath(QStringLiteral(".log"));
        QCOMPARE(ImportEdiFile(edi, log).contacts, 1);
    }

    void importedLogIsCleanForItsOwnCheck()
    {
        // The file's points are another program's scoring; the log check must not dispute the import's work.
        const QString edi = freshPath(QStringLiteral(".edi"));
        writeBytes(edi, TextFile::toAnsi(foreignHead() + QStringLiteral("CQSOs=2;1\r\nCToSc=227\r\n[QSORecords;2]\r\n") +
                                         kRecordA + QStringLiteral("\r\n") + kRecordB + QStringLiteral("\r\n")));
        const QString log = freshPath(QStringLiteral(".log"));
        ImportEdiFile(edi, log);
        const QVector<LogCheckFinding> findings = CheckLogFile(log);
        QVERIFY2(findings.isEmpty(), qPrintable(LogCheckLines(findings).join(u'\n')));
    }

    void foreignFileComesBackWhole()
    {
        // Every record's call, date, time, mode, reports, serials, exchange and locator, and the remarks,
        // through import and export.
        const QStringList records = {
            "260606;1405;OK2AB;3;59;001;599;011;Praha;JN89VQ;150;;;;",
            "260606;1410;OK1ABC/P;9;55;002;57;023;Brno;JN69QS;77;;;;",
            "260606;1412;OK2AB;3;59;003;599;012;Praha;JN89VQ;0;;;;D",
        };
        const QString edi = freshPath(QStringLiteral(".edi"));
        writeBytes(edi, TextFile::toAnsi(foreignHead() + QStringLiteral("[Remarks]\r\nDekuji za spojeni.\r\n"
                                                                         "[QSORecords;3]\r\n") +
                                         records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n[END; X]\r\n")));
        const QString log = freshPath(QStringLiteral(".log"));
        ImportEdiFile(edi, log);
        const QStringList lines = TextFile::splitLines(TextFile::fromAnsi(exportedEdi(log)));
        QVERIFY(lines.contains(QStringLiteral("Dekuji za spojeni.")));
        const qsizetype at = lines.indexOf(QStringLiteral("[QSORecords;3]"));
        QVERIFY(at > 0);
        for (int i = 0; i < records.size(); ++i) {
            const QStringList want = records[i].split(u';');
            const QStringList got = lines.value(at + 1 + i).split(u';');
            QCOMPARE(got.size(), 15);
            for (int f : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14})
                QCOMPARE(got[f], want[f]);
        }
    }

    void textOutsideTheCodePageKeepsUtf8()
    {
        const QString edi = freshPath(QStringLiteral(".edi"));
        QByteArray bytes = variantBytes(Variant{false, true, true, true, QStringLiteral("utf8")});
        // The replacement is UTF-8, like the variant it goes into. Cyrillic letters have no place
        // in Windows-1250, so the log has to be written as UTF-8 with a mark to keep the name.
        bytes.replace("Ion Popescu", "Иван Попов");
        writeBytes(edi, bytes);
        const QString log = freshPath(QStringLiteral(".log"));
        ImportEdiFile(edi, log);
        const LogFileContent content = ReadLogFile(log);
        QCOMPARE(content.encoding, TextEncoding::Utf8Bom);
        QCOMPARE(value(content.header, "EDI", "RName"), QStringLiteral("Иван Попов"));
    }

    void baseSettingsStayBelowTheHeader()
    {
        // The settings in force keep what the EDI file does not speak of (language, cluster node).
        const QString edi = freshPath(QStringLiteral(".edi"));
        writeBytes(edi, variantBytes(Variant{false, false, true, true, QStringLiteral("cp1250")}));
        const QString log = freshPath(QStringLiteral(".log"));
        // The third argument gives the settings that lie under the imported header. RName is
        // seeded with an old value because this variant has no RName line, so the check below can
        // tell emptied from inherited.
        ImportEdiFile(edi, log, {"[Interfata]", "Limba=Ceha", "[Setari]", "Server=Nod3", "[EDI]", "RName=Old Name"});
        const QStringList h = ReadLogFile(log).header;
        QCOMPARE(value(h, "Interfata", "Limba"), QStringLiteral("Ceha"));
        QCOMPARE(value(h, "Setari", "Server"), QStringLiteral("Nod3"));
        QCOMPARE(value(h, "EDI", "RName"), QString()); // a missing line empties its key
    }

    void roundTrip_data()
    {
        // Every EDI file under tests/data. The goldens of the EDI builder were made from settings whose totals
        // no log of theirs gives and from points as logged before a reload: the import recomputes the totals
        // from the records and opening the log recomputes the points, so those lines are listed here.
        // Any other file (a file the program wrote from an opened log) must come back byte for byte.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("changes"); // "old line" -> "new line" pairs, flattened
        // Old and new lines alternate. The CQSOs pair is the same on both sides, so it changes
        // nothing but still requires the line to be present. The new total is 142 + 1261 = 1403.
        const QStringList totals3 = {"CQSOs=3;1", "CQSOs=3;1", "CQSOP=1544", "CQSOP=1403", "CToSc=1544", "CToSc=1403"};
        // Keyed by bare file name, without the directory. A file not listed gets an empty list and
        // must survive unchanged. Recomputed points are distance plus one times the multiplier,
        // hence 141 becoming 142.
        const QHash<QString, QStringList> changes = {
            {"empty_log.edi",
             {"CQSOs=3;1", "CQSOs=", "CQSOP=1544", "CQSOP=", "CToSc=1544", "CToSc=", "CODXC=OK1ABC;JN45FL;1260",
              "CODXC="}},
            {"one_contact.edi",
             {"CQSOs=3;1", "CQSOs=1;1", "CQSOP=1544", "CQSOP=142", "CToSc=1544", "CToSc=142",
              "CODXC=OK1ABC;JN45FL;1260", "CODXC=YO2XYZ;KN34AA;141", "260606;1405;YO2XYZ;1;59;001;59;011;;KN34AA;141;;;;",
              "260606;1405;YO2XYZ;1;59;001;59;011;;KN34AA;142;;;;"}},
            {"dupe_moon_off.edi",
             totals3 + QStringList{"260606;1405;YO2XYZ;1;59;001;59;011;;KN34AA;141;;;;",
                                   "260606;1405;YO2XYZ;1;59;001;59;011;;KN34AA;142;;;;",
                                   "260606;1410;OK1ABC;2;599;002;599;023;;JN45FL;1260;;;;",
                                   "260606;1410;OK1ABC;2;599;002;599;023;;JN45FL;1261;;;;"}},
            {"dupe_moon_on.edi",
             totals3 + QStringList{"260606;1405;YO2XYZ;1;59;001;59;011;Cluj;KN34AA;141;;;;",
                                   "260606;1405;YO2XYZ;1;59;001;59;011;Cluj;KN34AA;142;;;;",
                                   QString::fromUtf8("260606;1410;OK1ABC;2;599;002;599;023;Ploieşti;JN45FL;1260;;;;"),
                                   QString::fromUtf8("260606;1410;OK1ABC;2;599;002;599;023;Ploieşti;JN45FL;1261;;;;")}},
        };
        QDirIterator it(QStringLiteral(TEST_DATA_DIR), {QStringLiteral("*.edi")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int fixtures = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QFileInfo(path).fileName();
            QTest::newRow(qPrintable(name)) << path << changes.value(name);
            ++fixtures;
        }
        // Fails when the directory is wrong or nearly empty, which would otherwise leave the round
        // trip with little or nothing to check.
        QVERIFY(fixtures >= 6);
    }
    void roundTrip()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, changes);
        QByteArray expected = readBytes(path);
        for (int i = 0; i + 1 < changes.size(); i += 2) {
            // The line ending is part of the search, so an entry cannot match a longer line that
            // merely begins the same way.
            const QByteArray from = TextFile::toAnsi(changes[i]) + "\r\n";
            // An entry whose old line is no longer in the file fails here instead of being
            // skipped, which keeps the list in step with the data.
            QVERIFY2(expected.contains(from), qPrintable(changes[i]));
            expected.replace(from, TextFile::toAnsi(changes[i + 1]) + "\r\n");
        }
        const QString log = freshPath(QStringLiteral(".log"));
        ImportEdiFile(path, log);
        const QByteArray once = exportedEdi(log);
        QCOMPARE(once, expected);
        // And the file this export gives comes back whole.
        const QString again = freshPath(QStringLiteral(".edi"));
        writeBytes(again, once);
        const QString log2 = freshPath(QStringLiteral(".log"));
        // The second pass gets no list of changes. Points are recomputed from the distance and not
        // from the stored points, so 142 stays 142 and the output settles after one pass.
        ImportEdiFile(again, log2);
        QCOMPARE(exportedEdi(log2), once);
    }
};

// Runs on a core application without a GUI, so these tests need no display.
QTEST_GUILESS_MAIN(TestEdiImport)
#include "tst_ediimport.moc"
