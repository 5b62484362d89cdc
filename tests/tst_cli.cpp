#include <QDir>
#include <QFile>
#include <QProcess>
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
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read ") + path.toUtf8() + '>';
    return f.readAll();
}

struct Run
{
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

    Run run(const QStringList& args)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), m_tmp.path());
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_work.path());
        process.start(QStringLiteral(CLI_PATH), args);
        if (!process.waitForFinished(60000))
            qFatal("vantrebisko-cli did not finish");
        Run result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    void verifyNothingLeftBehind()
    {
        QVERIFY2(QDir(m_work.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 "the working directory got files");
        QVERIFY2(QDir(m_tmp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 "the temporary folder was not cleaned");
    }

private slots:
    void initTestCase() { QVERIFY(QFile::exists(QStringLiteral(CLI_PATH))); }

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
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, out);
    }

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
        const QByteArray before = readBytes(dataPath(log));
        const Run r = run({command, dataPath(log)});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, out);
        QCOMPARE(readBytes(dataPath(log)), before);
        verifyNothingLeftBehind();
    }

    void emptyLogEdi()
    {
        const Run r = run({QStringLiteral("edi"), dataPath(QStringLiteral("edi/empty.log"))});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("PCall=YO3ABC\r\n"));
        QVERIFY(r.out.contains("\r\nCQSOs=\r\nCQSOP=\r\n"));
        QVERIFY(r.out.endsWith("\r\n[QSORecords;0]\r\n"));
    }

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
        QFile::remove(out);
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
        f.write(QByteArray(10000, 'x'));
        f.close();
        const Run r =
            run({QStringLiteral("edi"), dataPath(QStringLiteral("edi/contest.log")), QStringLiteral("-o"), out});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(readBytes(out), readBytes(dataPath(QStringLiteral("edi/contest.edi"))) + "\r\n");
    }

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
        args.replaceInStrings(QStringLiteral("MISSING"), m_output.filePath(QStringLiteral("missing")));
        args.replaceInStrings(QStringLiteral("OUT"), out);
        const Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.err.endsWith('\n'));
        QVERIFY2(r.err.contains(mentions.toUtf8()), r.err.constData());
        QVERIFY(!QFile::exists(out));
        QVERIFY(!QFile::exists(m_output.filePath(QStringLiteral("missing"))));
        verifyNothingLeftBehind();
    }

    void badCommand_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("no command") << QStringList()
                                    << QByteArray("vantrebisko-cli: no command given (qrb, edi, adif, html, map, pdf or check; "
                                                  "--help shows the usage)\n");
        QTest::newRow("unknown command")
            << QStringList{"xml", "x.log"}
            << QByteArray("vantrebisko-cli: unknown command: xml (qrb, edi, adif, html, map, pdf or check; --help shows the "
                          "usage)\n");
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
        f.write("\xEF\xBB\xBF[EDI]\r\nPWWLo=KN24E\xF0\x9F\x98\x80\r\nPBand=144 MHz\r\nStartLog\r\n"
                "1,260606,1405,YO2XYZ,SSB,59,001,59,011,KN34AA,141,282,,\r\nEndLog\r\n");
        f.close();
        const Run r = run({QStringLiteral("adif"), log});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(" <MY_GRIDSQUARE:7>KN24E? <SRX:3>011 <EOR>\r\n"), r.out.constData());
        verifyNothingLeftBehind();
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
