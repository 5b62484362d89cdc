#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// TEST_DATA_DIR must be a string literal supplied by the build, because it is joined to the slash
// at compile time.
QString dataPath(const QString& name)
{
    return QStringLiteral(TEST_DATA_DIR "/") + name;
}

// An unreadable file yields a marker holding its path instead of empty bytes. A missing golden
// file therefore shows up by name in the failed comparison and can't pass for an expected empty
// output.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read ") + path.toUtf8() + '>';
    return f.readAll();
}

// What one finished process left: its exit code and the complete bytes of both streams, kept raw
// so that line ends and encoding can be compared exactly.
struct Run
{
    // Stays -1 for a run that crashed. The tests expect 0 for success and 2 for a refusal, so a
    // crash matches neither.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_work;   // the working directory of every run: must stay empty
    QTemporaryDir m_tmp;    // TMPDIR of every run: the settings copy lives and dies there
    QTemporaryDir m_output; // where -o writes

    // Starts the program with the given arguments, waits for it to end and collects the result. It
    // is not a slot, so QtTest doesn't take it for a test.
    Run run(const QStringList& args)
    {
        QProcess process;
        // Starts from the full system environment and overrides one variable, so the program still
        // finds whatever else it needs from its surroundings.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), m_tmp.path());
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_work.path());
        process.start(QStringLiteral(CLI_PATH), args);
        // The wait also fails when the program could not be started, not just after 60 seconds.
        // qFatal then ends the whole test program, since a Run has no way to say that there was no
        // result.
        if (!process.waitForFinished(60000))
            qFatal("vantrebisko-cli did not finish");
        Run result;
        // QProcess gives a meaningful exit code only after a normal exit, so a crash is mapped to
        // -1 here.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    // Hidden entries count too, so a leftover dot file is also caught. Nothing empties these
    // folders between tests, so a file left by one run can make a later test fail as well; look at
    // the first failure. A failing QVERIFY2 returns only from this helper, which is why callers
    // place it last.
    void verifyNothingLeftBehind()
    {
        QVERIFY2(QDir(m_work.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 "the working directory got files");
        QVERIFY2(QDir(m_tmp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 "the temporary folder was not cleaned");
    }

private slots:
    // QtTest runs this before the other tests and skips them if it fails, so a program that was
    // not built gives one clear failure.
    void initTestCase() { QVERIFY(QFile::exists(QStringLiteral(CLI_PATH))); }

    // The output is the distance, a space and the bearing in degrees from the first locator to the
    // second: KN24EK to KN24EL, one sub-square north, gives "5 0", and KN24EJ on the other side
    // gives "5 180". Two edges are fixed here: a station's own locator counts as distance 1, not
    // 0, and the bearing may be printed as 360 as well as 0.
    void qrb_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("KN24EK JN45FL") << QStringList{"qrb", "KN24EK", "JN45FL"} << QByteArray("1260 281\n");
        QTest::newRow("lower case") << QStringList{"qrb", "kn24ek", "jn45fl"} << QByteArray("1260 281\n");
        QTest::newRow("mixed case") << QStringList{"qrb", "Kn24eK", "jN45Fl"} << QByteArray("1260 281\n");
        QTest::newRow("KN34AA") << QStringList{"qrb", "KN24EK", "KN34AA"} << QByteArray("141 109\n");
        QTest::newRow("north") << QStringList{"qrb", "KN24EK", "KN24EL"} << QByteArray("5 0\n");
        QTest::newRow("south") << QStringList{"qrb", "KN24EK", "KN24EJ"} << QByteArray("5 180\n");
        QTest::newRow("bearing 360") << QStringList{"qrb", "AA00AA", "RR99XX"} << QByteArray("20483 360\n");
        QTest::newRow("own locator") << QStringList{"qrb", "KN24EK", "kn24ek"} << QByteArray("1 0\n");
    }
    void qrb()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        const Run r = run(args);
        // Standard error is compared first because QCOMPARE leaves the test at the first mismatch;
        // a failing run then shows the program's own message and not just a wrong exit code.
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, out);
    }

    // Values are streamed into a row in the order of its columns. A plain literal is stored as a
    // QString, so byte columns need an explicit QByteArray.
    void exportToStdout_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("edi") << "edi"
                             << "edi/contest.log" << readBytes(dataPath(QStringLiteral("edi/contest.edi")));
        QTest::newRow("adif") << "adif"
                              << "edi/contest.log" << readBytes(dataPath(QStringLiteral("adif/contest.adi")));
        QTest::newRow("adif of an empty log") << "adif"
                                              << "edi/empty.log" << QByteArray();
        // The web pages: the same bytes the program writes, compared with the golden pages.
        for (const char* name : {"empty", "one", "dupe", "moon", "absent", "markup"}) {
            const QString base = QStringLiteral("pages/") + QLatin1String(name);
            QTest::addRow("html %s", name) << "html" << base + ".log" << readBytes(dataPath(base + ".html"));
            QTest::addRow("map %s", name) << "map" << base + ".log" << readBytes(dataPath(base + ".map"));
        }
    }
    void exportToStdout()
    {
        QFETCH(QString, command);
        QFETCH(QString, log);
        QFETCH(QByteArray, out);
        // The log is read before and after the run, because an export must leave its input byte
        // for byte as it was.
        const QByteArray before = readBytes(dataPath(log));
        const Run r = run({command, dataPath(log)});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, out);
        QCOMPARE(readBytes(dataPath(log)), before);
        verifyNothingLeftBehind();
    }

    // With no contacts the EDI text is still written in full: the CQSOs and CQSOP lines are
    // present but have no values, and the record section announces 0. Only these parts are
    // checked, not the whole text.
    void emptyLogEdi()
    {
        const Run r = run({QStringLiteral("edi"), dataPath(QStringLiteral("edi/empty.log"))});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("PCall=YO3ABC\r\n"));
        QVERIFY(r.out.contains("\r\nCQSOs=\r\nCQSOP=\r\n"));
        QVERIFY(r.out.endsWith("\r\n[QSORecords;0]\r\n"));
    }

    // With -o, the edi and adif files hold the same bytes as standard output plus one more line
    // end, so the golden text gets "\r\n" added. An empty log, whose adif output is empty, gives a
    // file of just "\r\n". The html and map pages are written without that addition. The option
    // may stand before or after the log.
    void exportToFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("file");
        const QByteArray edi = readBytes(dataPath(QStringLiteral("edi/contest.edi")));
        const QByteArray adif = readBytes(dataPath(QStringLiteral("adif/contest.adi")));
        const QString log = dataPath(QStringLiteral("edi/contest.log"));
        QTest::newRow("edi -o after") << QStringList{"edi", log, "-o", "OUT"} << edi + "\r\n";
        QTest::newRow("edi -o before") << QStringList{"edi", "-o", "OUT", log} << edi + "\r\n";
        QTest::newRow("adif") << QStringList{"adif", log, "-o", "OUT"} << adif + "\r\n";
        QTest::newRow("html: the page's own bytes")
            << QStringList{"html", "-o", "OUT", log} << readBytes(dataPath(QStringLiteral("pages/contest.html")));
        QTest::newRow("map: the page's own bytes")
            << QStringList{"map", log, "-o", "OUT"} << readBytes(dataPath(QStringLiteral("pages/contest.map")));
        QTest::newRow("adif of an empty log: one line end")
            << QStringList{"adif", dataPath(QStringLiteral("edi/empty.log")), "-o", "OUT"} << QByteArray("\r\n");
    }
    void exportToFile()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, file);
        const QString out = m_output.filePath(QStringLiteral("export.out"));
        // The rows share one file name, so the file of the previous row must go first; otherwise a
        // run that wrote nothing could be judged by old bytes.
        QFile::remove(out);
        // OUT in the table is a placeholder, since the output path is known only when the test
        // object exists. The replacement works on substrings, so it also changes OUT inside a
        // longer argument.
        args.replaceInStrings(QStringLiteral("OUT"), out);
        const Run r = run(args);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(readBytes(out), file);
        verifyNothingLeftBehind();
    }

    void outputReplacesExistingFile()
    {
        const QString out = m_output.filePath(QStringLiteral("old.edi"));
        QFile f(out);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The old content is a long run of x, so that any part of it surviving behind the new text
        // breaks the exact comparison below.
        f.write(QByteArray(10000, 'x'));
        f.close();
        const Run r =
            run({QStringLiteral("edi"), dataPath(QStringLiteral("edi/contest.log")), QStringLiteral("-o"), out});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(readBytes(out), readBytes(dataPath(QStringLiteral("edi/contest.edi"))) + "\r\n");
    }

    // Naming the log itself as the output must end with code 2 and one line of error, with the log
    // unchanged. The test works on a copy so that a failure can't destroy the shared test data.
    void outputOverLogIsRefused()
    {
        const QString log = m_output.filePath(QStringLiteral("copy.log"));
        QFile::remove(log);
        QVERIFY(QFile::copy(dataPath(QStringLiteral("edi/contest.log")), log));
        const QByteArray before = readBytes(log);
        const Run r = run({QStringLiteral("edi"), log, QStringLiteral("-o"), log});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err.count('\n'), 1);
        QCOMPARE(readBytes(log), before);
    }

    // Each row is a command line that must be refused, with a piece of text that the error line
    // has to contain, usually the offending argument or file name. The match is case sensitive, so
    // "Log.Html" also checks that the name is reported as typed. The locator rows step just
    // outside the limits: S follows the last field letter R, and Y follows the last sub-square
    // letter X.
    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mentions");
        const QString log = dataPath(QStringLiteral("edi/contest.log"));
        QTest::newRow("qrb one locator") << QStringList{"qrb", "KN24EK"} << "qrb";
        QTest::newRow("qrb three locators") << QStringList{"qrb", "KN24EK", "JN45FL", "KN34AA"} << "qrb";
        QTest::newRow("locator too short") << QStringList{"qrb", "KN24EK", "JN45F"} << "JN45F";
        QTest::newRow("locator too long") << QStringList{"qrb", "KN24EKA", "JN45FL"} << "KN24EKA";
        QTest::newRow("field letter beyond R") << QStringList{"qrb", "KN24EK", "SN45FL"} << "SN45FL";
        QTest::newRow("sub-square beyond X") << QStringList{"qrb", "KN24EK", "JN45FY"} << "JN45FY";
        QTest::newRow("letter for a digit") << QStringList{"qrb", "KNA4EK", "JN45FL"} << "KNA4EK";
        QTest::newRow("edi without a log") << QStringList{"edi"} << "LOGFILE";
        QTest::newRow("missing log file")
            << QStringList{"edi", dataPath(QStringLiteral("edi/nothing.log")), "-o", "OUT"} << "nothing.log";
        QTest::newRow("log is a folder") << QStringList{"adif", dataPath(QStringLiteral("edi")), "-o", "OUT"} << "edi";
        QTest::newRow("-o without a name") << QStringList{"edi", log, "-o"} << "-o";
        QTest::newRow("-o twice") << QStringList{"edi", log, "-o", "OUT", "-o", "OUT"} << "-o";
        QTest::newRow("unknown option") << QStringList{"adif", log, "--fast", "-o", "OUT"} << "--fast";
        QTest::newRow("two log files") << QStringList{"adif", log, log, "-o", "OUT"} << "contest.log";
        QTest::newRow("row with too few fields")
            << QStringList{"edi", dataPath(QStringLiteral("edi/short_row.log")), "-o", "OUT"} << "short_row.log";
        QTest::newRow("no StartLog line")
            << QStringList{"adif", dataPath(QStringLiteral("edi/no_startlog.log")), "-o", "OUT"} << "no_startlog.log";
        QTest::newRow("points not a number")
            << QStringList{"edi", dataPath(QStringLiteral("edi/bad_points.log")), "-o", "OUT"} << "x";
        QTest::newRow("output folder missing") << QStringList{"edi", log, "-o", "MISSING/out.edi"} << "out.edi";
        QTest::newRow("html output folder missing") << QStringList{"html", log, "-o", "MISSING/Log.Html"} << "Log.Html";
        QTest::newRow("map of a missing log") << QStringList{"map", dataPath(QStringLiteral("edi/nothing.log"))}
                                              << "nothing.log";
        QTest::newRow("pdf without -o") << QStringList{"pdf", log} << "-o";
        QTest::newRow("pdf unknown option") << QStringList{"pdf", log, "--a3", "-o", "OUT"} << "--a3";
        QTest::newRow("pdf output folder missing") << QStringList{"pdf", log, "-o", "MISSING/log.pdf"} << "log.pdf";
        QTest::newRow("pdf of a damaged log")
            << QStringList{"pdf", dataPath(QStringLiteral("edi/short_row.log")), "-o", "OUT"} << "short_row.log";
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, mentions);
        const QString out = m_output.filePath(QStringLiteral("error.out"));
        // MISSING becomes a folder that is never created. A row such as MISSING/out.edi thus
        // points into a folder that doesn't exist, and the check further down makes sure the
        // program didn't create it.
        args.replaceInStrings(QStringLiteral("MISSING"), m_output.filePath(QStringLiteral("missing")));
        args.replaceInStrings(QStringLiteral("OUT"), out);
        const Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        // A refusal is exactly one line: one line end in total, and it is the last byte.
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.err.endsWith('\n'));
        QVERIFY2(r.err.contains(mentions.toUtf8()), r.err.constData());
        // A refused command must not leave even an empty or partial output file. That holds for
        // errors found while reading the log as well as for bad arguments.
        QVERIFY(!QFile::exists(out));
        QVERIFY(!QFile::exists(m_output.filePath(QStringLiteral("missing"))));
        verifyNothingLeftBehind();
    }

    void cabrillo_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("golden");
        QTest::newRow("contest") << "edi/contest.log" << "cabrillo/contest.cbr";
        QTest::newRow("every header line") << "cabrillo/station.log" << "cabrillo/station.cbr";
    }
    // Runs each log twice, to standard output and to a file. The file must hold the golden bytes
    // plus one more "\r\n", as with the edi and adif exports.
    void cabrillo()
    {
        QFETCH(QString, log);
        QFETCH(QString, golden);
        const QByteArray expected = readBytes(dataPath(golden));
        const Run toStdout = run({QStringLiteral("cabrillo"), dataPath(log)});
        QCOMPARE(toStdout.err, QByteArray());
        QCOMPARE(toStdout.exitCode, 0);
        QCOMPARE(toStdout.out, expected);
        const QString out = m_output.filePath(QStringLiteral("entry.log"));
        QFile::remove(out);
        const Run toFile = run({QStringLiteral("cabrillo"), dataPath(log), QStringLiteral("-o"), out});
        QCOMPARE(toFile.exitCode, 0);
        QCOMPARE(toFile.out, QByteArray());
        QCOMPARE(readBytes(out), expected + "\r\n");
        verifyNothingLeftBehind();
    }

    // The summary is what follows the log's path in the success line, so the contest row expects
    // the path and then ": 5 contacts (1 dupes) on 144 MHz".
    void importEdiRoundTrip_data()
    {
        QTest::addColumn<QString>("edi");
        QTest::addColumn<QByteArray>("summary");
        QTest::newRow("contest") << "edi/contest.edi" << QByteArray(": 5 contacts (1 dupes) on 144 MHz\n");
        QTest::newRow("empty log") << "edi/defaults.edi" << QByteArray(": 0 contacts (0 dupes) on 144 MHz\n");
    }
    void importEdiRoundTrip()
    {
        // The EDI file this program exported becomes a log whose export is the same bytes.
        QFETCH(QString, edi);
        QFETCH(QByteArray, summary);
        const QString log = m_output.filePath(QStringLiteral("imported.log"));
        // Both rows import to the same name, and the import refuses a log that already exists, so
        // without this the second row would fail on the first row's file.
        QFile::remove(log);
        const Run imported = run({QStringLiteral("import-edi"), dataPath(edi), QStringLiteral("-o"), log});
        QCOMPARE(imported.err, QByteArray());
        QCOMPARE(imported.exitCode, 0);
        QCOMPARE(imported.out, log.toUtf8() + summary);
        const Run exported = run({QStringLiteral("edi"), log});
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.out, readBytes(dataPath(edi)));
        verifyNothingLeftBehind();
    }

    void importEdiErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("edi"); // written to IN when not empty
        QTest::addColumn<QString>("mentions");
        const QString good = dataPath(QStringLiteral("edi/contest.edi"));
        const QByteArray text = readBytes(good);
        QTest::newRow("no -o") << QStringList{"import-edi", good} << QByteArray() << "-o LOG.log";
        QTest::newRow("no EDI file") << QStringList{"import-edi", "-o", "@OUT@"} << QByteArray() << "import-edi";
        QTest::newRow("missing EDI file") << QStringList{"import-edi", "@IN@", "-o", "@OUT@"} << QByteArray() << "no such file";
        QTest::newRow("log exists") << QStringList{"import-edi", good, "-o", "@EXISTING@"} << QByteArray() << "already exists";
        QTest::newRow("truncated") << QStringList{"import-edi", "@IN@", "-o", "@OUT@"} << text.left(text.lastIndexOf("260606;1431"))
                                   << "in.edi, line 41: 5 QSO records announced, 4 found";
        QTest::newRow("unknown mode")
            << QStringList{"import-edi", "@IN@", "-o", "@OUT@"} << QByteArray(text).replace("1431;YO8DIG;7;", "1431;YO8DIG;x;")
            << "in.edi, line 46: unknown mode code \"x\"";
        QTest::newRow("date outside the contest")
            << QStringList{"import-edi", "@IN@", "-o", "@OUT@"} << QByteArray(text).replace("260606;1420", "260605;1420")
            << "in.edi, line 45: the date 2026-06-05 lies outside the contest days";
    }
    void importEdiErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, edi);
        QFETCH(QString, mentions);
        const QString in = m_output.filePath(QStringLiteral("in.edi"));
        const QString out = m_output.filePath(QStringLiteral("new.log"));
        const QString existing = m_output.filePath(QStringLiteral("existing.log"));
        QFile::remove(in);
        QFile::remove(out);
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("mine");
        f.close();
        if (!edi.isEmpty()) {
            QFile e(in);
            QVERIFY(e.open(QIODevice::WriteOnly));
            e.write(edi);
        }
        args.replaceInStrings(QStringLiteral("@IN@"), in);
        args.replaceInStrings(QStringLiteral("@OUT@"), out);
        args.replaceInStrings(QStringLiteral("@EXISTING@"), existing);
        const Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.contains(mentions.toUtf8()), r.err.constData());
        QVERIFY(!QFile::exists(out));
        QCOMPARE(readBytes(existing), QByteArray("mine"));
        verifyNothingLeftBehind();
    }

    void ediExportInUtf8IsTold()
    {
        const QString log = m_output.filePath(QStringLiteral("cyrillic.log"));
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\xEF\xBB\xBF[EDI]\r\nTName=2. \xD0\x94\xD0\x95\xD0\x9D\r\nPBand=144 MHz\r\nStartLog\r\n"
                "1,260606,1405,YO2XYZ,SSB,59,001,59,011,KN34AA,141,282,,\r\nEndLog\r\n");
        f.close();
        const Run r = run({QStringLiteral("edi"), log});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains("TName=2. \xD0\x94\xD0\x95\xD0\x9D\r\n"), r.out.constData());
        QVERIFY2(r.err.contains("written in UTF-8"), r.err.constData());
        verifyNothingLeftBehind();
    }

    void importEdiSkipsARecordAndSaysSo()
    {
        // A typo'd locator costs its own record, named on the error output, not the file.
        const QByteArray text = readBytes(dataPath(QStringLiteral("edi/contest.edi")));
        const QString in = m_output.filePath(QStringLiteral("typo.edi"));
        const QString log = m_output.filePath(QStringLiteral("typo.log"));
        QFile::remove(log);
        QFile e(in);
        QVERIFY(e.open(QIODevice::WriteOnly | QIODevice::Truncate));
        e.write(QByteArray(text).replace("JN45FL;2522", "JN45F;2522"));
        e.close();
        const Run r = run({QStringLiteral("import-edi"), in, QStringLiteral("-o"), log});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, log.toUtf8() + ": 4 contacts (1 dupes) on 144 MHz, 1 records skipped\n");
        QVERIFY2(r.err.contains("typo.edi, line 43: OK1ABC skipped: malformed locator \"JN45F\""), r.err.constData());
        verifyNothingLeftBehind();
    }

    // One record is new and three are left out, each for a different reason: another band, a grid
    // of 4 characters, and a contact already in the log. Skipping is not an error, so the exit
    // code is 0. The log then holds the 5 contacts it had plus 1, hence CQSOs=6.
    void importAdif()
    {
        const QString log = m_output.filePath(QStringLiteral("append.log"));
        QFile::remove(log);
        QVERIFY(QFile::copy(dataPath(QStringLiteral("edi/contest.log")), log));
        // QFile::copy also copies the permissions, so a copy of read-only test data could not be
        // written by the import.
        QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner);
        const QString adif = m_output.filePath(QStringLiteral("wsjtx.adi"));
        QFile f(adif);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("WSJT-X ADIF Export\n<eoh>\n"
                "<call:6>YO5AAA <gridsquare:6>KN16SS <mode:3>FT8 <qso_date:8>20260606 <time_on:6>141530 <band:2>2m <eor>\n"
                "<call:6>YO8ZZZ <gridsquare:6>KN37AA <mode:3>FT8 <qso_date:8>20260606 <time_on:4>1416 <band:4>70cm <eor>\n"
                "<call:6>YO9ZZZ <gridsquare:4>KN25 <mode:3>FT8 <qso_date:8>20260606 <time_on:4>1417 <band:2>2m <eor>\n"
                "<call:6>YO2XYZ <gridsquare:6>KN34AA <mode:3>SSB <qso_date:8>20260606 <time_on:4>1405 <band:2>2m <eor>\n");
        f.close();
        const Run r = run({QStringLiteral("import-adif"), adif, log});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, log.toUtf8() + ": 1 contacts added (0 dupes), 3 skipped (1 on other bands, 1 without a grid, "
                                       "1 already in the log)\n");
        // One line on standard error for each record left out.
        const QByteArray at = "vantrebisko-cli: " + adif.toUtf8();
        QCOMPARE(r.err, at + ", line 4: YO8ZZZ skipped: on 70cm, not on the log's band\n" + at +
                            ", line 5: YO9ZZZ skipped: no 6-character grid (\"KN25\")\n" + at +
                            ", line 6: YO2XYZ skipped: already in the log at 260606 1405\n");
        const QByteArray after = readBytes(log);
        // The record gave 141530, FT8 and no reports. The log row has the time cut to 1415, the
        // mode DIGI, 599 for both reports, the next serial number 006 and an empty received
        // number.
        QVERIFY2(after.contains("\r\n4,260606,1415,YO5AAA,DIGI,599,006,599,,KN16SS,"), after.constData());
        QVERIFY(after.contains("\r\nCQSOs=6;2\r\n"));
        verifyNothingLeftBehind();
    }

    void importAdifErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("adif");
        QTest::addColumn<QString>("mentions");
        const QByteArray good = "<eoh>\n<call:6>YO5AAA <gridsquare:6>KN16SS <mode:3>FT8 <qso_date:8>20260606 "
                                "<time_on:4>1415 <band:2>2m <eor>\n";
        QTest::newRow("one file") << QStringList{"import-adif", "@IN@"} << good << "import-adif FILE.adi LOG.log";
        QTest::newRow("three files") << QStringList{"import-adif", "@IN@", "@LOG@", "@LOG@"} << good << "unexpected argument";
        QTest::newRow("missing log") << QStringList{"import-adif", "@IN@", "@NOLOG@"} << good << "no such file";
        QTest::newRow("the log itself") << QStringList{"import-adif", "@LOG@", "@LOG@"} << good << "the log file itself";
        QTest::newRow("truncated") << QStringList{"import-adif", "@IN@", "@LOG@"} << good + "<call:6>YO6BBB <gridsquare:6>KN1"
                                   << "in.adi, line 3: the value of GRIDSQUARE runs past the end";
        // A valid record stands before the faulty one, so this row also shows that nothing is
        // added to the log when a later record is refused.
        QTest::newRow("unknown mode") << QStringList{"import-adif", "@IN@", "@LOG@"} << good + QByteArray(good).replace("<eoh>\n", "").replace("<mode:3>FT8", "<mode:2>AM")
                                      << "in.adi, line 3: YO5AAA: unknown mode \"AM\"";
        QTest::newRow("bad locator") << QStringList{"import-adif", "@IN@", "@LOG@"} << QByteArray(good).replace("KN16SS", "KN16SZ")
                                     << "in.adi, line 2: malformed locator \"KN16SZ\"";
        QTest::newRow("not ADIF") << QStringList{"import-adif", "@IN@", "@LOG@"} << QByteArray("hello\n") << "no <EOH>";
    }
    void importAdifErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, adif);
        QFETCH(QString, mentions);
        const QString in = m_output.filePath(QStringLiteral("in.adi"));
        const QString log = m_output.filePath(QStringLiteral("target.log"));
        QFile::remove(log);
        QVERIFY(QFile::copy(dataPath(QStringLiteral("edi/contest.log")), log));
        QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner);
        // Read after the copy and compared after the run: a refused import must not change a
        // single byte of the log.
        const QByteArray before = readBytes(log);
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(adif);
        f.close();
        args.replaceInStrings(QStringLiteral("@NOLOG@"), m_output.filePath(QStringLiteral("none.log")));
        args.replaceInStrings(QStringLiteral("@IN@"), in);
        args.replaceInStrings(QStringLiteral("@LOG@"), log);
        const Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.contains(mentions.toUtf8()), r.err.constData());
        QCOMPARE(readBytes(log), before);
        verifyNothingLeftBehind();
    }

    // The whole message is compared here, including the list of commands, so adding or renaming a
    // command means updating both rows.
    void badCommand_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("no command") << QStringList()
                                    << QByteArray("vantrebisko-cli: no command given (qrb, edi, adif, html, map, pdf, check, "
                                                  "cabrillo, import-edi or import-adif; --help shows the usage)\n");
        QTest::newRow("unknown command")
            << QStringList{"xml", "x.log"}
            << QByteArray("vantrebisko-cli: unknown command: xml (qrb, edi, adif, html, map, pdf, check, cabrillo, import-edi or "
                          "import-adif; --help shows the usage)\n");
    }
    void badCommand()
    {
        // One line naming the problem, like every other refusal.
        QFETCH(QStringList, args);
        QFETCH(QByteArray, err);
        const Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err, err);
        verifyNothingLeftBehind();
    }

    void help_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("-h") << "-h";
        QTest::newRow("--help") << "--help";
    }
    // Asking for help is a success: the usage goes to standard output, and standard error stays
    // empty. Only its first line is checked, so the rest may change freely.
    void help()
    {
        QFETCH(QString, option);
        const Run r = run({option});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QByteArray());
        QVERIFY2(r.out.startsWith("usage: vantrebisko-cli qrb OWN OTHER\n"), r.out.constData());
    }

    void settingsCopyKeepsTheLogEncoding()
    {
        // A UTF-8 settings copy is read whole, as the program's loading reads it: the ADIF length counts the
        // value as the tab does, and only the export bytes turn a character outside Windows-1250 into "?".
        const QString log = m_output.filePath(QStringLiteral("utf8.log"));
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text starts with a UTF-8 byte order mark. The four bytes after KN24E are one
        // character beyond the 16-bit range, which a QString holds as two units.
        f.write("\xEF\xBB\xBF[EDI]\r\nPWWLo=KN24E\xF0\x9F\x98\x80\r\nPBand=144 MHz\r\nStartLog\r\n"
                "1,260606,1405,YO2XYZ,SSB,59,001,59,011,KN34AA,141,282,,\r\nEndLog\r\n");
        f.close();
        const Run r = run({QStringLiteral("adif"), log});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        // The length is 7, 5 for KN24E and 2 for the two units of the last character, although the
        // exported value is 6 bytes long because that character becomes a single "?".
        QVERIFY2(r.out.contains(" <MY_GRIDSQUARE:7>KN24E? <SRX:3>011 <EOR>\r\n"), r.out.constData());
        verifyNothingLeftBehind();
    }
};

// Creates a QCoreApplication, so the tests run without a display. The moc file included below is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
