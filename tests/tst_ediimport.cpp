#include "contest/Scoring.h"
#include "export/EdiBuilder.h"
#include "export/EdiReader.h"
#include "export/ImportText.h"
#include "log/LogRows.h"
#include "export/EdiImport.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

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
    settings.replaceLines(log.header, log.encoding);
    LogRows grid;
    FillGridFromLog(grid, log);
    RecomputePoints(grid, settings);
    RecomputeClaimedTotals(grid, settings);
    return TextFile::toAnsi(BuildEdiText(grid, settings));
}

// A small EDI text of another logger's making, in the shape a row asks for.
struct Variant
{
    bool lowerKeys = false;
    bool optionalLines = true;
    bool count = true;
    bool crlf = true;
    QString encoding = QStringLiteral("cp1250"); // cp1250, utf8, utf8bom
};

QByteArray variantBytes(const Variant& v)
{
    QStringList lines = {QStringLiteral("[REG1TEST;1]"), QStringLiteral("TName=CUPA TEST"),
                         QStringLiteral("TDate=20260606;20260607"), QStringLiteral("PCall=YO3ABC/P"),
                         QStringLiteral("PWWLo=kn24ek"), QStringLiteral("PExch=Bucureşti"),
                         QStringLiteral("PSect=SO"), QStringLiteral("PBand=145 MHz")};
    if (v.optionalLines)
        lines << QStringLiteral("RName=Ion Popescu") << QStringLiteral("SAntH=12;85") << QStringLiteral("CQSOs=2;2")
              << QStringLiteral("CQSOP=999") << QStringLiteral("CWWLs=") << QStringLiteral("[Remarks]")
              << QStringLiteral("Made elsewhere");
    if (v.lowerKeys)
        for (QString& line : lines)
            if (line.contains(u'=') && !line.startsWith(u'['))
                line = line.section(u'=', 0, 0).toLower() + u'=' + line.section(u'=', 1);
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
    return TextFile::toAnsi(text);
}

QString value(const QStringList& settingsLines, const QString& section, const QString& key)
{
    IniStore s = IniStore(QString()).detachedCopy();
    s.replaceLines(settingsLines);
    return s.readString(section, key, QStringLiteral("<absent>"));
}

} // namespace

Q_DECLARE_METATYPE(Variant)

class TestEdiImport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_count = 0;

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
        QCOMPARE(value(h, "EDI", "CQSOP"), QStringLiteral("2806"));
        QCOMPARE(value(h, "EDI", "CODXC"), QStringLiteral("OK1ABC;JN45FL;1260"));
        QCOMPARE(value(h, "Setari", "Nume Log"), QFileInfo(log).absoluteFilePath());
        QCOMPARE(value(h, "Setari", "MoonContest"), QStringLiteral("0"));
        QCOMPARE(value(h, "Setari", "Etapa doua"), QStringLiteral("False"));
        QCOMPARE(value(h, "Setari", "Etapa 1-a start"), QString::number(QDateTime(QDate(2026, 6, 6), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()));
        QCOMPARE(value(h, "Setari", "Etapa 1-a stop"), QString::number(QDateTime(QDate(2026, 6, 8), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()));

        QCOMPARE(content.rows.size(), 2);
        QCOMPARE(content.rows[0], (QStringList{"1", "260606", "1405", "YO2XYZ", "SSB", "59", "001", "59", "011",
                                               "KN34AA", "141", "284", "", ""}));
        QCOMPARE(content.rows[1], (QStringList{"2", "260607", "0910", "OK1ABC", "DIGI", "599", "002", "599", "023",
                                               "JN45FL", "1260", "2522", "", ""}));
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
        QTest::newRow("unknown mode code") << head + "[QSORecords]\r\n" + good + QByteArray(good).replace(";1;59", ";5;59")
                                           << 8 << "unknown mode code \"5\"";
        QTest::newRow("bad locator") << head + "[QSORecords]\r\n" + QByteArray(good).replace("KN34AA", "KZ34AA") << 7
                                     << "malformed locator \"KZ34AA\"";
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
        QCOMPARE(readBytes(log), QByteArray("mine"));
        const QString missing = freshPath(QStringLiteral(".edi"));
        const QString newLog = freshPath(QStringLiteral(".log"));
        try {
            ImportEdiFile(missing, newLog);
            QFAIL("a missing file was taken");
        } catch (const OperationError& e) {
            QVERIFY(e.message().contains(missing));
        }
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

    void textOutsideTheCodePageKeepsUtf8()
    {
        const QString edi = freshPath(QStringLiteral(".edi"));
        QByteArray bytes = variantBytes(Variant{false, true, true, true, QStringLiteral("utf8")});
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
        const QStringList totals3 = {"CQSOs=3;1", "CQSOs=3;1", "CQSOP=1544", "CQSOP=1403", "CToSc=1544", "CToSc=1403"};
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
        QVERIFY(fixtures >= 6);
    }
    void roundTrip()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, changes);
        QByteArray expected = readBytes(path);
        for (int i = 0; i + 1 < changes.size(); i += 2) {
            const QByteArray from = TextFile::toAnsi(changes[i]) + "\r\n";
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
        ImportEdiFile(again, log2);
        QCOMPARE(exportedEdi(log2), once);
    }
};

QTEST_GUILESS_MAIN(TestEdiImport)
#include "tst_ediimport.moc"
