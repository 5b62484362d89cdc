#include "log/LogRows.h"
#include "storage/LogDocument.h"
#include "storage/LogFile.h"
#include "storage/LogPrefetch.h"
#include "storage/OperationError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// The marker text keeps a missing file apart from an empty one when results are compared.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Expected bytes come from the TextFile functions, so the comparisons hold whatever line ending
// those use.
QByteArray ansiFile(const QStringList& lines)
{
    return TextFile::encode(TextFile::joinLines(lines), TextEncoding::Ansi);
}

// The usual header, without markers: the writing functions add StartLog and EndLog themselves.
const QStringList kSettings{"[Interfata]", "Limba=Engleza", "[EDI]", "TName=TEST CONTEST", "PCall=QX0ABC"};

// Builds the fourteen fields in the grid's column order. The thirteenth, the duplicate mark, stays
// empty and the fourteenth is the QTH.
QStringList contact(const QString& nr, const QString& call, const QString& qth = QString())
{
    return {nr, "251114", "0930", call, "SSB", "59", "007", "59", "012", "KN24EK", "1", "1", "", qth};
}

} // namespace

class TestLogFile : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<LogDocument> m_document; // a fresh one for each test

    void put(const QByteArray& bytes)
    {
        // The file is closed when this goes out of scope, so the bytes are on disk before the
        // caller reads them.
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void init()
    {
        m_path = m_dir.filePath("abc.log");
        QFile::remove(m_path);
        m_document = std::make_unique<LogDocument>();
    }

    void readsHeaderAndRows()
    {
        put(ansiFile(kSettings + QStringList{"StartLog", "1,251114,0930,QX0AAA,SSB,59,001,59,001,KN24EK,1,1,,",
                                             "2,251114,0931,QX0BBB,CW,599,002,599,005,KN34AA,120,120,,\"SAT MARE\"",
                                             "EndLog"}));
        const LogFileContent log = ReadLogFile(m_path);
        // The StartLog line itself is not part of the header.
        QCOMPARE(log.header, kSettings);
        QCOMPARE(log.rows.size(), 2);
        // The quotes in the file only protect the blank; the cell holds the bare text.
        QCOMPARE(log.rows[1][LogRows::ColQth], QStringLiteral("SAT MARE"));
        // Each row also keeps its line as it stood in the file, which FillGridFromLog() can reuse.
        QCOMPARE(log.rowLines.size(), 2);
        QCOMPARE(log.encoding, TextEncoding::Ansi);
    }

    void rowsAreRenumbered_data()
    {
        QTest::addColumn<QStringList>("stored");
        // The numbers in the file are ignored: rows 5, 9 and 12 become 1, 2 and 3 in file order.
        QTest::newRow("out of order") << QStringList{"5", "9", "12"};
        QTest::newRow("already right") << QStringList{"1", "2", "3"};
        // Numbers that read as the right one but are written otherwise are written again.
        QTest::newRow("read as right") << QStringList{"01", "\"+2\"", "\"3 \""};
        QTest::newRow("not numbers") << QStringList{"", "x", "\"\""};
    }

    void rowsAreRenumbered()
    {
        QFETCH(QStringList, stored);
        put(ansiFile(kSettings + QStringList{"StartLog", stored[0] + ",251114,0930,QX0AAA,SSB,59,001,59,001,KN24EK,1,1,,",
                                             stored[1] + ",251114,0931,QX0BBB,SSB,59,002,59,001,KN24EK,1,1,,",
                                             stored[2] + ",251114,0932,QX0CCC,SSB,59,003,59,001,KN24EK,1,1,D,",
                                             "EndLog"}));
        LogRows grid;
        FillGridFromLog(grid, ReadLogFile(m_path));
        // Row 0 is not a contact, so three contacts give four rows and the first one is row 1.
        QCOMPARE(grid.rowCount(), 4);
        QCOMPARE(grid.cell(1, LogRows::ColNr), QStringLiteral("1"));
        QCOMPARE(grid.cell(2, LogRows::ColNr), QStringLiteral("2"));
        QCOMPARE(grid.cell(3, LogRows::ColNr), QStringLiteral("3"));
        QCOMPARE(grid.cell(2, LogRows::ColCall), QStringLiteral("QX0BBB"));
        // Renumbering changes the first column only; the duplicate mark stays with its contact.
        QCOMPARE(grid.cell(3, LogRows::ColDupe), QStringLiteral("D"));
    }

    // A stored line already in the form a save writes is the row's line until the row changes; any other
    // (blanks, needless quotes, a renumbered row, more than 14 fields) is made anew from the cells.
    void storedLineKeptWhenItIsTheRowsForm_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("kept");
        // The quotes are needed here because of the blank in the QTH, so this is already the form
        // a save would give.
        QTest::newRow("as a save writes it") << "1,251114,0930,QX0AAA,SSB,59,001,59,001,KN24EK,1,1,,\"SAT MARE\"" << true;
        QTest::newRow("blanks after commas") << "1, 251114,0930,QX0AAA,SSB,59,001,59,001,KN24EK,1,1,," << false;
        QTest::newRow("needless quotes") << "1,\"251114\",0930,QX0AAA,SSB,59,001,59,001,KN24EK,1,1,," << false;
        QTest::newRow("renumbered") << "7,251114,0930,QX0AAA,SSB,59,001,59,001,KN24EK,1,1,," << false;
        QTest::newRow("a fifteenth field") << "1,251114,0930,QX0AAA,SSB,59,001,59,001,KN24EK,1,1,,,x" << false;
    }
    void storedLineKeptWhenItIsTheRowsForm()
    {
        QFETCH(QString, line);
        QFETCH(bool, kept);
        put(ansiFile(kSettings + QStringList{"StartLog", line, "EndLog"}));
        const LogFileContent log = ReadLogFile(m_path);
        LogRows grid;
        FillGridFromLog(grid, log);
        // Kept or made anew, the line has to match the cells.
        QCOMPARE(grid.rowLine(1), RowToCommaText(grid.row(1)));
        // Compares addresses, not text: QString shares its buffer on copying, so equal pointers
        // mean that the stored line itself was taken over, and different ones that it was built
        // again.
        QCOMPARE(grid.rowLine(1).constData() == log.rowLines[0].constData(), kept);
        grid.setCell(1, LogRows::ColCall, QStringLiteral("QX0ZZZ"));
        // After a change the kept line must be given up, otherwise a save would write the old
        // call.
        QCOMPARE(grid.rowLine(1), RowToCommaText(grid.row(1)));
    }

    void markers_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("headerLines");
        QTest::addColumn<int>("rows");
        // Thirteen commas separate fourteen fields, the least a contact line may have, even if
        // nearly all are empty.
        QTest::newRow("any letter case") << QStringList{"[EDI]", "startlog", "1,,,,,,,,,,,,,", "ENDLOG"} << 1 << 1;
        QTest::newRow("nothing between") << QStringList{"[EDI]", "StartLog", "EndLog"} << 1 << 0;
        QTest::newRow("no header") << QStringList{"StartLog", "EndLog"} << 0 << 0;
        QTest::newRow("lines after EndLog ignored") << QStringList{"StartLog", "EndLog", "junk"} << 0 << 0;
        // Reading stops at the first EndLog, so the second contact line is not counted and one row
        // remains.
        QTest::newRow("first EndLog counts")
            << QStringList{"StartLog", ",,,,,,,,,,,,,", "EndLog", ",,,,,,,,,,,,,", "EndLog"} << 0 << 1;
    }
    void markers()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, headerLines);
        QFETCH(int, rows);
        put(ansiFile(lines));
        const LogFileContent log = ReadLogFile(m_path);
        QCOMPARE(log.header.size(), headerLines);
        QCOMPARE(log.rows.size(), rows);
    }

    void emptyLogFillsEmptyGrid()
    {
        put(ansiFile(kSettings + QStringList{"StartLog", "EndLog"}));
        LogRows grid;
        // Puts a contact in first, so that the next fill has something to clear.
        FillGridFromLog(grid, LogFileContent{{}, {{contact("1", "X")}}, {}, TextEncoding::Ansi, {}});
        QCOMPARE(grid.rowCount(), 2);
        FillGridFromLog(grid, ReadLogFile(m_path));
        // Still 2 for a log without contacts: row 0 and one blank row. The row count alone
        // therefore cannot tell an empty log from one with a single contact.
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.row(1), QStringList(14, QString()));
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no StartLog") << QStringList{"[EDI]", "TName=X"} << "no StartLog line";
        // Letter case is free, but the marker must be the whole line; a trailing blank makes it
        // ordinary text.
        QTest::newRow("marker with blanks is no marker") << QStringList{"StartLog ", "EndLog"} << "no StartLog line";
        QTest::newRow("empty file") << QStringList{} << "no StartLog line";
        QTest::newRow("no EndLog") << QStringList{"[EDI]", "StartLog", "1,,,,,,,,,,,,,"} << "no EndLog line";
        // EndLog is looked for only after StartLog, so an earlier one does not close the log.
        QTest::newRow("EndLog only before StartLog") << QStringList{"EndLog", "StartLog", "1,,,,,,,,,,,,,"}
                                                     << "no EndLog line";
        // Line numbers count from 1 over the whole file: two header lines, StartLog as 3, a good
        // contact as 4, the short one as 5.
        QTest::newRow("short row") << QStringList{"[EDI]", "TName=X", "StartLog", "1,,,,,,,,,,,,,",
                                                  "2,251114,0930,QX0ABC", "EndLog"}
                                   << "line 5: a contact line has 4 fields instead of 14";
        // An empty line counts as 0 fields, not as one empty field.
        QTest::newRow("empty row line") << QStringList{"StartLog", "", "EndLog"}
                                        << "line 2: a contact line has 0 fields instead of 14";
        QTest::newRow("13 fields") << QStringList{"StartLog", ",,,,,,,,,,,,", "EndLog"}
                                   << "line 2: a contact line has 13 fields instead of 14";
    }
    void refused()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        put(ansiFile(lines));
        try {
            ReadLogFile(m_path);
            QFAIL("not refused");
        } catch (const OperationError& e) {
            // Every refusal has to name the file in quotes besides giving the reason.
            QVERIFY2(e.message().contains("\"" + m_path + "\""), qPrintable(e.message()));
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        }
    }

    void missingFileIsAnOpenError()
    {
        try {
            ReadLogFile(m_path);
            QFAIL("no error");
        } catch (const OperationError& e) {
            // Nothing was put at the path, so opening fails. Only the start of the message is
            // fixed; what follows it is not compared.
            QVERIFY(e.message().startsWith("Cannot open file \"" + m_path + "\". "));
        }
    }

    void logFileLines()
    {
        QCOMPARE(LogFileLines({"a"}, {"r1", "r2"}), (QStringList{"a", "StartLog", "r1", "r2", "EndLog"}));
        // Both markers are there even with no header and no rows, so the result can be read back
        // as a log.
        QCOMPARE(LogFileLines({}, {}), (QStringList{"StartLog", "EndLog"}));
    }

    void writeLogFile()
    {
        LogRows grid;
        grid.setDataRows({contact("1", "QX0AAA"), contact("2", "QX0BBB", "THE \"HILL\", 2")});
        m_document->write(m_path, kSettings, grid);
        QCOMPARE(readBytes(m_path),
                 ansiFile(kSettings + QStringList{"StartLog", "1,251114,0930,QX0AAA,SSB,59,007,59,012,KN24EK,1,1,,",
                                                  "2,251114,0930,QX0BBB,SSB,59,007,59,012,KN24EK,1,1,,"
                                                  "\"THE \"\"HILL\"\", 2\"",
                                                  "EndLog"}));
        // and back
        LogRows again;
        FillGridFromLog(again, ReadLogFile(m_path));
        QCOMPARE(again.row(2), grid.row(2));
    }

    void deletingLastContactLeavesMarkersOnly()
    {
        LogRows grid;
        grid.setDataRows({contact("1", "QX0AAA")});
        m_document->write(m_path, kSettings, grid);
        DeleteGridRow(1, grid);
        m_document->write(m_path, kSettings, grid);
        QCOMPARE(TextFile::read(m_path).lines, (kSettings + QStringList{"StartLog", "EndLog"}));
    }

    void newLogHasSettingsAndMarkers()
    {
        LogRows grid;
        m_document->write(m_path, kSettings, grid);
        QCOMPARE(readBytes(m_path), ansiFile(kSettings + QStringList{"StartLog", "EndLog"}));
    }

    void writeKeepsLogEncoding()
    {
        const QStringList lines{"[EDI]", "PAdr1=" + QString::fromUtf8("Brașov"), "StartLog", "EndLog"};
        put(TextFile::encode(TextFile::joinLines(lines), TextEncoding::Utf8Bom));
        LogRows grid;
        grid.setDataRows({contact("1", "QX0AAA", QString::fromUtf8("PLZEŇ"))});
        m_document->write(m_path, lines.mid(0, 2), grid);
        const TextFileContent back = TextFile::read(m_path);
        QCOMPARE(back.encoding, TextEncoding::Utf8Bom);
        QCOMPARE(back.lines.last(1), QStringList{"EndLog"});
        QCOMPARE(back.lines[3], RowToCommaText(grid.row(1)));
    }

    void failedWriteKeepsOldLog()
    {
        LogRows grid;
        grid.setDataRows({contact("1", "QX0AAA")});
        m_document->write(m_path, kSettings, grid);
        const QByteArray before = readBytes(m_path);
        QVector<QStringList> many;
        for (int i = 1; i <= 100; ++i)
            many.append(contact(QString::number(i), QStringLiteral("QX%1").arg(i)));
        grid.setDataRows(many);

        ::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit lim = old;
        lim.rlim_cur = 1024;
        ::setrlimit(RLIMIT_FSIZE, &lim);
        bool thrown = false;
        try {
            m_document->write(m_path, kSettings, grid);
        } catch (const OperationError& e) {
            thrown = e.message() == "Unable to write to " + m_path;
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        QVERIFY(thrown);
        QCOMPARE(readBytes(m_path), before);
    }

    void saveChangesWithoutFileWritesNothing()
    {
        m_document->saveChanges(m_path, kSettings);
        QVERIFY(!QFile::exists(m_path));
    }

    void saveChangesKeepsRowsAsStored()
    {
        // Row lines as someone else wrote them: blanks and quotes that a rewrite from the grid would change.
        const QStringList rows{"7, 251114,0930,QX0AAA,SSB,59,001,59,001,KN24EK,1,1,,",
                               "\"8\",251114,0931,QX0BBB,SSB,59,002,59,001,KN24EK,1,1,,x,extra"};
        const QStringList lines = QStringList{"[EDI]", "TName=OLD"} + QStringList{"startlog"} + rows +
                                  QStringList{"endlog", "after"};
        put(TextFile::encode(TextFile::joinLines(lines), TextEncoding::Utf16LE));
        m_document->saveChanges(m_path, kSettings);
        QCOMPARE(readBytes(m_path), TextFile::encode(TextFile::joinLines(LogFileLines(kSettings, rows)),
                                                     TextEncoding::Utf16LE));
    }

    void saveChangesKeepsRowLinesAndRefusesNonLogs()
    {
        // The row lines are carried over as they stand, short ones included: nothing of them is lost.
        put(ansiFile({"[EDI]", "StartLog", "1,2,3", "EndLog"}));
        m_document->saveChanges(m_path, kSettings);
        QCOMPARE(readBytes(m_path), ansiFile(LogFileLines(kSettings, {"1,2,3"})));
        const QByteArray notALog = ansiFile({"just", "text"});
        put(notALog);
        QVERIFY_THROWS_EXCEPTION(OperationError, m_document->saveChanges(m_path, kSettings));
        QCOMPARE(readBytes(m_path), notALog);
    }

    void fieldsBeyondFourteenIgnored()
    {
        put(ansiFile({"StartLog", "1,251114,0930,QX0AAA,SSB,59,001,59,001,KN24EK,1,1,,QTH,extra,more", "EndLog"}));
        LogRows grid;
        FillGridFromLog(grid, ReadLogFile(m_path));
        // The line has 16 fields; the last two are dropped and the QTH remains the last cell.
        QCOMPARE(grid.row(1).size(), 14);
        QCOMPARE(grid.cell(1, LogRows::ColQth), QStringLiteral("QTH"));
    }

    // The log read while the window is built: taken once, only for the log the settings name (relative
    // to the program folder) and only while the file is as it was read; anything else is read again by
    // the caller, whose read tells the error.
    void prefetch_data()
    {
        QTest::addColumn<QString>("logName"); // in setup.ini; empty: no setup.ini
        QTest::addColumn<QString>("taken");   // the path the caller loads
        QTest::addColumn<QString>("change");  // "append": a contact added after the read; "damage"
        QTest::addColumn<bool>("given");
        QTest::newRow("the log named") << "abc.log" << "abc.log" << "" << true;
        // The "@" stands for the temporary folder, whose path is known only at run time; the test
        // puts the full path in its place.
        QTest::newRow("named by its full path") << "@abc.log" << "abc.log" << "" << true;
        QTest::newRow("changed since the read") << "abc.log" << "abc.log" << "append" << false;
        QTest::newRow("another log") << "abc.log" << "other.log" << "" << false;
        QTest::newRow("no setup.ini") << "" << "abc.log" << "" << false;
        QTest::newRow("a damaged log") << "abc.log" << "abc.log" << "damage" << false;
        QTest::newRow("a missing log") << "gone.log" << "gone.log" << "" << false;
    }

    void prefetch()
    {
        QFETCH(QString, logName);
        QFETCH(QString, taken);
        QFETCH(QString, change);
        QFETCH(bool, given);
        QTemporaryDir folder;
        const QString log = folder.filePath("abc.log");
        const QStringList rows{"1,251114,0930,QX0AAA,SSB,59,001,59,001,KN24EK,1,1,,",
                               "2,251114,0931,QX0BBB,CW,599,002,599,005,KN34AA,120,120,,\"SAT MARE\""};
        const QByteArray bytes =
            ansiFile(kSettings + QStringList{"StartLog"} + rows + QStringList{change == "damage" ? "" : "EndLog"});
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        if (!logName.isEmpty()) {
            const QString name = logName.startsWith('@') ? folder.filePath(logName.mid(1)) : logName;
            QFile ini(folder.filePath("setup.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(ansiFile({"[Setari]", "Nume Log=" + name}));
        }
        // Reads from the folder given, whatever the current folder is.
        LogPrefetch prefetch(folder.filePath("setup.ini"), folder.path() + "/");
        const QString path = folder.filePath(taken);
        if (change == "append") {
            prefetch.wait();
            QFile again(log);
            QVERIFY(again.open(QIODevice::WriteOnly));
            again.write(ansiFile(kSettings + QStringList{"StartLog"} + rows +
                                 QStringList{"3,251114,0932,QX0CCC,SSB,59,003,59,002,KN24EK,1,1,,", "EndLog"}));
        }
        LogDocument document;
        const std::optional<LogFileContent> content = prefetch.take(path, document);
        QCOMPARE(content.has_value(), given);
        if (given) {
            const LogFileContent read = ReadLogFile(path);
            QCOMPARE(content->header, read.header);
            QCOMPARE(content->rows, read.rows);
            QCOMPARE(content->rowLines, read.rowLines);
            QVERIFY(!prefetch.take(path, document)); // once
        }
    }
};

// No widgets are used, so an application object without a GUI is enough and no display is needed.
QTEST_GUILESS_MAIN(TestLogFile)
#include "tst_logfile.moc"
