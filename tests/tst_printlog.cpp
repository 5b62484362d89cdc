/*
 * Prints logs through the main window's commands into PDF files and reads these back with the
 * poppler tools to check page counts, paper, text and positions. A fixture supplies the window and
 * a fake platform, which takes the output path and the prepared dialog answers and records what
 * was shown. The log, changed settings, path and answers must all be in place before the action is
 * triggered, and results are checked right after it returns. Smaller tests call the layout and
 * file name functions directly, and the last one compares the window's pages with those of the
 * command-line program.
 */
#include "FakePlatform.h"
#include "MainWindowFixture.h"
#include "app/ui/TForm1.h"
#include "export/print/GridPrint.h"
#include "export/ui/LogPrinter.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// poppler-utils reads the printed pages back; without it the tests cannot see anything.
QString poppler(const QString& tool, const QStringList& args)
{
    // Only a tool that can't be started ends the run. Its exit code isn't looked at: for an
    // unreadable PDF the output is empty, and the callers' checks then fail.
    QProcess process;
    process.start(tool, args);
    if (!process.waitForStarted(10000))
        qFatal("%s is missing: install the Debian package poppler-utils (tools/install-deps.sh does)",
               qPrintable(tool));
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives -1 when pdfinfo printed no page count, a value no test expects.
int pdfPages(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(poppler(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Gives the rest of the line, where pdfinfo adds the name of a paper it knows, such as "(A4)" or
// "(letter)". It is empty when the line is missing.
QString pdfPageSize(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Page size:\\s+(.*)$"), QRegularExpression::MultilineOption)
            .match(poppler(QStringLiteral("pdfinfo"), {pdf}));
    return m.captured(1);
}

// Pages count from 1. The same number as first and last page limits the output to that page,
// -layout keeps the columns side by side, and the final "-" sends the text to standard output.
QString pageText(const QString& pdf, int page)
{
    return poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                    QString::number(page), pdf, QStringLiteral("-")});
}

// Positions are in points, 72 to the inch, with y growing downwards.
struct Word
{
    double xMin, yMin, xMax;
    QString text;
};

// The words of one page with their boxes (points from the top left).
QList<Word> pageWords(const QString& pdf, int page)
{
    const QString xml =
        poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                              QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    // Matches one word element of the -bbox output, with its attributes in just this order. The
    // lower edge is matched but not kept.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    QList<Word> words;
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)});
    }
    return words;
}

// Row 1 reads "1,260606,1401,YO1AB,SSB,59,001,59,011,KN34AA,141,141,,". Each row has its own
// callsign, so printed contacts can be counted, and the minutes wrap so that row 60 gets 1400
// instead of an impossible 1460. The last field is left empty after the final comma.
QStringList contactLines(int count)
{
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QStringLiteral("%1,260606,%2,YO%3AB,SSB,59,%4,59,011,KN34AA,141,141,,")
                        .arg(i)
                        .arg(1400 + i % 60, 4, 10, QLatin1Char('0'))
                        .arg(i)
                        .arg(i, 3, 10, QLatin1Char('0')));
    return rows;
}

// 10 mm is about 28.3 points.
constexpr double kPointsPerMm = 72.0 / 25.4;

} // namespace

class TestPrintLog : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the class, so each printout needs a file name of its own; data-driven
    // tests build it from the row's tag or value.
    QTemporaryDir m_out;

private slots:
    void rowsPerPage_data()
    {
        QTest::addColumn<int>("height");
        // Counts the grid's header row too, so 44 grid rows are 43 contacts. A fresh log has two
        // grid rows.
        QTest::addColumn<int>("gridRows");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // The page count is gridRows divided by rows, rounded up: 44 / 44 gives 1, 45 / 44 gives
        // 2, 88 / 44 gives 2 and 89 / 44 gives 3.
        QTest::newRow("A4, fresh log") << 2100 << 2 << 44 << 1;
        QTest::newRow("A4, R-1 contacts") << 2100 << 44 << 44 << 1;
        QTest::newRow("A4, R contacts") << 2100 << 45 << 44 << 2;
        QTest::newRow("A4, 2R-1 contacts") << 2100 << 88 << 44 << 2;
        QTest::newRow("A4, 2R contacts") << 2100 << 89 << 44 << 3;
        QTest::newRow("Letter, R-1 contacts") << 2150 << 45 << 45 << 1;
        QTest::newRow("Letter, R contacts") << 2150 << 46 << 45 << 2;
        // Even a page this low holds two rows, so five grid rows end after three pages.
        QTest::newRow("tiny page still advances") << 400 << 5 << 2 << 3;
    }
    void rowsPerPage()
    {
        QFETCH(int, height);
        QFETCH(int, gridRows);
        QFETCH(int, rows);
        QFETCH(int, pages);
        // The width stays 2970 for the Letter rows as well; these rows vary only the height and
        // the number of grid rows.
        const GridPrintLayout layout = GridPrintLayoutFor(2970, height, gridRows);
        QCOMPARE(layout.rowsPerPage, rows);
        QCOMPARE(layout.pages, pages);
    }

    // Whole print runs through the window's commands, read back from the PDF they print to.
    void printedPages_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<int>("contacts");
        QTest::addColumn<int>("pages");
        // A4 landscape: H = 2100, R = 44. Letter landscape: H = 2150, R = 45.
        QTest::newRow("A4 R-1") << true << 43 << 1;
        // 44 contacts and the header make 45 grid rows, one more than page one holds, so the last
        // contact moves to page two.
        QTest::newRow("A4 R-1+1") << true << 44 << 2;
        // Page one takes the header and 43 contacts. Page two takes 44, since its repeated header
        // doesn't count among the grid's rows: 43 + 44 = 87.
        QTest::newRow("A4 R-1+R") << true << 87 << 2;
        QTest::newRow("Letter R-1") << false << 44 << 1;
        QTest::newRow("Letter R-1+1") << false << 45 << 2;
        QTest::newRow("Letter R-1+R") << false << 89 << 2;
        QTest::newRow("A4 fresh log") << true << 0 << 1;
    }
    void printedPages()
    {
        QFETCH(bool, a4);
        QFETCH(int, contacts);
        QFETCH(int, pages);
        MainWindowFixture f;
        f.writeLog(contactLines(contacts));
        TForm1& w = f.start();
        // Named after the data row, so no row reads the PDF of another.
        const QString pdf = m_out.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        f.platform.pdfPath = pdf;
        w.findChild<QAction*>(a4 ? QStringLiteral("A4Sheet1") : QStringLiteral("Letter1"))->trigger();
        QCOMPARE(f.platform.printerPapers, QStringList{a4 ? "A4" : "Letter"});
        // A print that works shows no message at all.
        QVERIFY(f.platform.allTexts().isEmpty());
        QCOMPARE(pdfPages(pdf), pages);
        QVERIFY2(pdfPageSize(pdf).contains(a4 ? "(A4)" : "(letter)"), qPrintable(pdfPageSize(pdf)));

        // Summed over all pages: a contact lost or printed twice at a page break would change the
        // total.
        int printed = 0;
        for (int p = 1; p <= pages; ++p) {
            const QString text = pageText(pdf, p);
            QVERIFY2(text.contains(QStringLiteral("Pagina : %1 din %2").arg(p).arg(pages)), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("Callsign")), qPrintable(text)); // the header on every page
            QVERIFY(text.contains(QLatin1String("TEST CONTEST")));
            printed += text.count(QRegularExpression(QStringLiteral("\\bYO\\d+AB\\b")));

            // The title sits centred 10 mm left of the middle, 2 mm below the top of the printable area, whose
            // corner is found from the first header caption (19 mm in on A4, 11 mm on Letter; 11 mm down).
            const QList<Word> words = pageWords(pdf, p);
            // The printable area's corner isn't in the PDF, so it is worked back from the word
            // "QSO": on A4 19 mm, about 53.9 points, to its left and 11 mm above it.
            double originX = 0, originY = 0;
            for (const Word& word : words) {
                if (word.text == QLatin1String("QSO")) {
                    originX = word.xMin - (a4 ? 19 : 11) * kPointsPerMm;
                    originY = word.yMin - 11 * kPointsPerMm;
                    break;
                }
            }
            // Extreme start values let the first title word replace them. They also make the
            // centre check fail if the title is missing.
            double left = 1e9, right = -1, top = 1e9;
            for (const Word& word : words) {
                // The title comes back as two words, so its box is the span over both.
                if (word.text == QLatin1String("TEST") || word.text == QLatin1String("CONTEST")) {
                    left = qMin(left, word.xMin);
                    right = qMax(right, word.xMax);
                    top = qMin(top, word.yMin);
                }
            }
            const double pageWidthMm = a4 ? 297 : 279;
            // On A4 the centre is due at 297 / 2 - 10 = 138.5 mm, about 392.6 points from the
            // corner; on Letter at 129.5 mm, about 367.1 points. The tolerance of 1.5 points is
            // about half a millimetre.
            QVERIFY2(qAbs((left + right) / 2 - originX - (pageWidthMm / 2 - 10) * kPointsPerMm) < 1.5,
                     qPrintable(QStringLiteral("title from %1 to %2 pt").arg(left).arg(right)));
            QVERIFY2(qAbs(top - originY - 2 * kPointsPerMm) < 1.5, qPrintable(QString::number(top)));
        }
        QCOMPARE(printed, contacts);
    }

    // Both prints come from one window, so the paper of the first must not carry over to the
    // second.
    void a4ThenLetter()
    {
        MainWindowFixture f;
        f.writeLog(contactLines(3));
        TForm1& w = f.start();
        f.platform.pdfPath = m_out.filePath(QStringLiteral("first.pdf"));
        w.findChild<QAction*>(QStringLiteral("A4Sheet1"))->trigger();
        f.platform.pdfPath = m_out.filePath(QStringLiteral("second.pdf"));
        w.findChild<QAction*>(QStringLiteral("Letter1"))->trigger();
        QCOMPARE(f.platform.printerPapers, (QStringList{"A4", "Letter"}));
        QVERIFY(pdfPageSize(m_out.filePath(QStringLiteral("first.pdf"))).contains("(A4)"));
        QVERIFY(pdfPageSize(m_out.filePath(QStringLiteral("second.pdf"))).contains("(letter)"));
    }

    void titleWithoutContestName()
    {
        MainWindowFixture f;
        f.writeLog(contactLines(1));
        // Takes the contest name out of the settings before the window starts; the title then
        // falls back to "NoCall".
        f.replaceSetting(QStringLiteral("TName=TEST CONTEST"), QStringLiteral("[Absent]"));
        TForm1& w = f.start();
        const QString pdf = m_out.filePath(QStringLiteral("nocall.pdf"));
        f.platform.pdfPath = pdf;
        w.findChild<QAction*>(QStringLiteral("A4Sheet1"))->trigger();
        QVERIFY(pageText(pdf, 1).contains(QLatin1String("NoCall")));
    }

    // No printer installed, or the job refused: the offer to save the pages as a PDF.
    void noPrinter_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("answer");
        QTest::newRow("English, no printer, saved") << "Engleza" << false << int(Platform::Yes);
        QTest::newRow("Romanian, job refused, saved") << "Romana" << true << int(Platform::Yes);
        QTest::newRow("Czech, no printer, declined") << "Ceha" << false << int(Platform::No);
    }
    void noPrinter()
    {
        QFETCH(QString, language);
        QFETCH(bool, refused);
        QFETCH(int, answer);
        MainWindowFixture f;
        // 50 contacts make 51 grid rows, which is two A4 pages, so the saved PDF is checked across
        // a page break.
        f.writeLog(contactLines(50));
        f.replaceSetting(QStringLiteral("Limba=Engleza"), QStringLiteral("Limba=") + language);
        TForm1& w = f.start();
        // A printer whose output cannot be opened refuses the job.
        f.platform.pdfPath = refused ? m_out.filePath(QStringLiteral("missing/refused.pdf")) : QString();
        // Queued beforehand because the dialogs are answered while trigger() runs.
        f.platform.answers << answer;
        const QString saved = m_out.filePath(QStringLiteral("saved %1.pdf").arg(QTest::currentDataTag()));
        f.platform.saveAnswers << saved;
        w.findChild<QAction*>(QStringLiteral("A4Sheet1"))->trigger();

        const Language lang = LanguageFromSetting(language);
        // Both causes lead to the same single question, in the language of the settings.
        QCOMPARE(f.platform.boxes.size(), 1);
        QCOMPARE(f.platform.boxes[0].text, LogPrinter::noPrinterText(lang));
        QCOMPARE(f.platform.boxes[0].buttons, int(Platform::Yes | Platform::No));
        QVERIFY(f.platform.errors.isEmpty());
        // Declining ends it there: no save dialog, no file and nothing opened.
        if (answer != Platform::Yes) {
            QVERIFY(f.platform.saveDialogs.isEmpty());
            QVERIFY(!QFile::exists(saved));
            QVERIFY(f.platform.openedDocuments.isEmpty());
            return;
        }
        QCOMPARE(f.platform.saveDialogs.size(), 1);
        // The suggested name is the contest name, which is also the printed title.
        QCOMPARE(f.platform.saveDialogs[0].fileName, QStringLiteral("TEST CONTEST.pdf"));
        QCOMPARE(f.platform.saveDialogs[0].title, LogPrinter::saveTitle(lang));
        // After saving into another folder, the current directory must still be the log's folder.
        QCOMPARE(QDir::currentPath(), QDir(f.folder()).absolutePath());
        QCOMPARE(pdfPages(saved), 2);
        QVERIFY(pageText(saved, 2).contains(QLatin1String("Pagina : 2 din 2")));
        QCOMPARE(f.platform.openedDocuments, QStringList{saved});
    }

    void unwritablePdfIsAnError()
    {
        MainWindowFixture f;
        f.writeLog(contactLines(2));
        TForm1& w = f.start();
        f.platform.answers << Platform::Yes;
        // The question is accepted but the chosen folder doesn't exist, so writing fails after the
        // dialogs. That must give one error, and no document may be opened.
        f.platform.saveAnswers << m_out.filePath(QStringLiteral("no such folder/log.pdf"));
        w.findChild<QAction*>(QStringLiteral("Letter1"))->trigger();
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY(f.platform.openedDocuments.isEmpty());
    }

    void pdfFileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("contest") << "CUPA TEST"
                                 << "CUPA TEST.pdf";
        // The slash, the colon and the backslash each become an underscore, while the blank stays.
        QTest::newRow("slashes") << "VHF/UHF: 1\\2"
                                 << "VHF_UHF_ 1_2.pdf";
        // A title of dots or blanks leaves no usable file name, so "NoCall" takes its place.
        QTest::newRow("dots") << ".."
                              << "NoCall.pdf";
        QTest::newRow("blank") << "  "
                               << "NoCall.pdf";
    }
    void pdfFileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(LogPrinter::pdfFileName(title), name);
    }

    // The command-line companion prints the same pages as the window.
    // A column the grid hides (the QTH outside a moon contest) is not printed: no header caption, nothing
    // right of the dupe column but the frame; in a moon contest the QTH is printed, inside the frame.
    void hiddenColumnNotPrinted_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<bool>("moon");
        QTest::addColumn<int>("contacts");
        QTest::newRow("A4") << true << false << 3;
        QTest::newRow("Letter") << false << false << 3;
        // 30 contacts still fit on one page, so looking at page 1 is enough here too.
        QTest::newRow("A4, grid with a scroll bar") << true << false << 30;
        QTest::newRow("Letter, grid with a scroll bar") << false << false << 30;
        QTest::newRow("A4, moon contest") << true << true << 3;
        QTest::newRow("Letter, moon contest") << false << true << 3;
    }
    void hiddenColumnNotPrinted()
    {
        QFETCH(bool, a4);
        QFETCH(bool, moon);
        QFETCH(int, contacts);
        MainWindowFixture f;
        // The rows end with an empty last field, so the appended text becomes the QTH. It is in
        // the log in every case, and only the grid decides whether it is printed.
        QStringList rows = contactLines(contacts);
        for (QString& row : rows)
            row += QStringLiteral("BUCURESTI");
        f.writeLog(rows);
        if (moon)
            f.replaceSetting(QStringLiteral("MoonContest=0"), QStringLiteral("MoonContest=1"));
        TForm1& w = f.start();
        const QString pdf = m_out.filePath(QStringLiteral("hidden-%1.pdf").arg(QTest::currentDataTag()));
        f.platform.pdfPath = pdf;
        w.findChild<QAction*>(a4 ? QStringLiteral("A4Sheet1") : QStringLiteral("Letter1"))->trigger();
        QVERIFY(f.platform.allTexts().isEmpty());
        // -1 means that neither the QTH caption nor a QTH value was seen.
        double right = 0, qth = -1, dupe = 0;
        const double pageWidth = (a4 ? 297 : 279) * kPointsPerMm;
        for (const Word& word : pageWords(pdf, 1)) {
            if (word.text == QLatin1String("QTH") || word.text == QLatin1String("BUCURESTI"))
                qth = qMax(qth, word.xMax);
            if (word.text == QLatin1String("Dupe"))
                dupe = word.xMax;
            // Takes in every word on the page, title and page number included, so nothing may
            // reach past the limit checked below.
            right = qMax(right, word.xMax);
        }
        if (moon) {
            QVERIFY(qth > 0);
            // The right edge of the QTH has to stay left of 277 mm on A4, about 785 points, and of
            // 261 mm on Letter, about 740 points.
            QVERIFY2(qth < pageWidth - (a4 ? 20 : 18) * kPointsPerMm, qPrintable(QString::number(qth)));
        } else {
            QCOMPARE(qth, -1.0);
            // nothing beyond the dupe column's caption, the last one printed
            QVERIFY2(right < dupe + 10 * kPointsPerMm, qPrintable(QStringLiteral("%1 %2").arg(right).arg(dupe)));
        }
    }

    void cliPrintsTheSamePages_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::newRow("A4") << true;
        QTest::newRow("Letter") << false;
    }
    void cliPrintsTheSamePages()
    {
        QFETCH(bool, a4);
        MainWindowFixture f;
        // One contact more than page one holds on either paper, so the comparison covers a page
        // break and a second page.
        f.writeLog(contactLines(a4 ? 44 : 45));
        TForm1& w = f.start();
        // The flag is written as a number, giving "window-1.pdf" for A4 and "window-0.pdf" for
        // Letter.
        const QString fromWindow = m_out.filePath(QStringLiteral("window-%1.pdf").arg(a4));
        f.platform.pdfPath = fromWindow;
        w.findChild<QAction*>(a4 ? QStringLiteral("A4Sheet1") : QStringLiteral("Letter1"))->trigger();

        const QString fromCli = m_out.filePath(QStringLiteral("cli-%1.pdf").arg(a4));
        // The program reads the same log file the window has loaded. A4 needs no option; Letter
        // has to be asked for.
        QStringList args{QStringLiteral("pdf"), f.path(QStringLiteral("test.log")), QStringLiteral("-o"), fromCli};
        if (!a4)
            args << QStringLiteral("--letter");
        QProcess cli;
        cli.start(QStringLiteral(CLI_PATH), args);
        QVERIFY(cli.waitForFinished(60000));
        // Even a warning on standard error fails the test, and printing it first shows the reason
        // before the exit code is compared.
        QCOMPARE(cli.readAllStandardError(), QByteArray());
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(pdfPages(fromCli), 2);
        QCOMPARE(pdfPageSize(fromCli), pdfPageSize(fromWindow));
        // Compares the text in its layout, so a shifted column shows up as well as a changed word.
        // Lines and frames aren't part of the extracted text.
        for (int p = 1; p <= 2; ++p)
            QCOMPARE(pageText(fromCli, p), pageText(fromWindow, p));
    }
};

QTEST_MAIN(TestPrintLog)
#include "tst_printlog.moc"
