/*
 * Checks the two web pages made from a contact log, the HTML log and the map. The first tests call
 * the builders directly, comparing their bytes with stored pages, counting lines and trying the
 * escaping functions. The later ones start the main window on a prepared log, trigger the menu
 * actions and look at the file written and at what a fake platform recorded: documents opened,
 * texts shown and errors. The builders serve as the reference there, so the commands have to write
 * exactly what the builders return for the window's current rows and settings.
 */
#include "FakePlatform.h"
#include "MainWindowFixture.h"
#include "app/ui/TForm1.h"
#include "contest/Scoring.h"
#include "export/HtmlLogBuilder.h"
#include "export/MapBuilder.h"
#include "export/WebText.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/TextFile.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The folder macro has to be a string literal, as it is joined with "/pages/" at compile time.
QString pagesPath(const QString& name)
{
    return QStringLiteral(TEST_DATA_DIR "/pages/") + name;
}

// On failure the path goes into the result, so the difference shown by a failing test names the
// file that could not be read.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read ") + path.toUtf8() + '>';
    return f.readAll();
}

// Points at the first differing line, tabs and line ends shown.
QString firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    // Splitting at LF leaves the CR at the end of a line, so a page with LF instead of CR LF
    // differs and the CR shows as %0D in the message. A tab shows as %09.
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (int i = 0; i < qMax(a.size(), e.size()); ++i) {
        // value() gives the marker past the end of the shorter list, so a page that stops early is
        // reported at its first absent line.
        const QByteArray al = a.value(i, "<missing>");
        const QByteArray el = e.value(i, "<missing>");
        if (al != el)
            return QStringLiteral("line %1 differs\n   actual: %2\n expected: %3")
                .arg(i + 1)
                .arg(QString::fromLatin1(al.toPercentEncoding(" ;=[]/<>:,.@-'\"()&{}")))
                .arg(QString::fromLatin1(el.toPercentEncoding(" ;=[]/<>:,.@-'\"()&{}")));
    }
    return QStringLiteral("same bytes");
}

// A log as the program holds it right after opening: its settings in force, points recomputed.
struct OpenedLog
{
    // Declared first and so destroyed last: the settings file lies in this folder, and the store
    // is gone before the folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<IniStore> settings;
    LogRows grid;

    // The order matters. The recomputing calls take both the rows and the settings, so the header
    // lines must be in the store and the grid filled first; the totals come after the points.
    explicit OpenedLog(const QString& logPath)
    {
        const LogFileContent log = ReadLogFile(logPath);
        settings = std::make_unique<IniStore>(folder.filePath(QStringLiteral("setup.ini")));
        settings->replaceLines(log.header);
        FillGridFromLog(grid, log);
        RecomputePoints(grid, *settings);
        RecomputeClaimedTotals(grid, *settings);
    }
};

} // namespace

class TestWebPages : public QObject
{
    Q_OBJECT

private slots:
    void golden_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("page");
        // Six logs with two pages each give twelve rows. The row "map dupe" reads dupe.log and
        // compares the result with dupe.map.
        for (const char* name : {"empty", "one", "dupe", "moon", "absent", "markup"}) {
            QTest::addRow("html %s", name) << QString::fromLatin1(name) << QStringLiteral("html");
            QTest::addRow("map %s", name) << QString::fromLatin1(name) << QStringLiteral("map");
        }
    }
    void golden()
    {
        QFETCH(QString, log);
        QFETCH(QString, page);
        OpenedLog opened(pagesPath(log + QStringLiteral(".log")));
        const QByteArray actual = page == QLatin1String("html") ? HtmlLogBytes(opened.grid, *opened.settings)
                                                                : MapBytes(opened.grid, *opened.settings);
        const QByteArray expected = readBytes(pagesPath(log + u'.' + page));
        QVERIFY2(actual == expected, qPrintable(firstDifference(actual, expected)));
    }

    void lineCounts_data()
    {
        QTest::addColumn<int>("contacts");
        QTest::newRow("fresh log") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("seventeen") << 17;
    }
    void lineCounts()
    {
        QFETCH(int, contacts);
        QTemporaryDir dir;
        IniStore settings(dir.filePath(QStringLiteral("setup.ini")));
        LogRows grid;
        QVector<QStringList> rows;
        for (int i = 1; i <= contacts; ++i)
            rows.append({QString::number(i), "260606", "1405", "YO2XYZ", "SSB", "59", "001", "59", "011", "KN34AA",
                         "141", "141", "", ""});
        grid.setDataRows(rows);
        const int dataRows = qMax(1, contacts); // a fresh log still has its one empty row
        // With 0 or 1 contacts this is 27 + 54 + 54 + 7 = 142 lines, with 17 it is 1,006. The map
        // grows by one line per row, from 112 to 128.
        QCOMPARE(BuildHtmlLogLines(grid, settings).size(), 27 + 54 + 54 * dataRows + 7);
        QCOMPARE(BuildMapLines(grid, settings).size(), 111 + dataRows);
        // Row colours alternate from the first data row.
        const QStringList html = BuildHtmlLogLines(grid, settings);
        // The first data row starts at index 81, and its second line carries the colour. The next
        // row is 54 lines further on, which is why the second check needs more than one contact.
        QVERIFY(html[27 + 54 + 1].endsWith(QLatin1String("bgcolor=#FFFFB3><div class=\"wpmd\">")));
        if (contacts > 1)
            QVERIFY(html[27 + 54 + 54 + 1].endsWith(QLatin1String("bgcolor=#DFFFEB><div class=\"wpmd\">")));
    }

    void escaping_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("js");
        QTest::newRow("ordinary") << "YO3ABC/P"
                                  << "YO3ABC/P"
                                  << "YO3ABC/P";
        // The two functions protect different things. Text in the page needs entities, while in a
        // script string the angle brackets become \x3C and \x3E and the ampersand stays.
        QTest::newRow("markup") << "<b>&\""
                                << "&lt;b&gt;&amp;&quot;"
                                << "\\x3Cb\\x3E&\\\"";
        // A browser ends a script block at this tag even inside a string, so the tag may not
        // appear literally in the script.
        QTest::newRow("end of script") << "</script>"
                                       << "&lt;/script&gt;"
                                       << "\\x3C/script\\x3E";
        QTest::newRow("quote and backslash") << "a'b\\"
                                             << "a'b\\"
                                             << "a\\'b\\\\";
        // A raw line end inside a quoted JavaScript string is a syntax error, so it becomes an
        // escape there; in HTML text it can stay.
        QTest::newRow("line ends") << "a\r\nb"
                                   << "a\r\nb"
                                   << "a\\r\\nb";
        // Older JavaScript engines treat these two characters as line ends too, which would break
        // a quoted string.
        QTest::newRow("separators") << QString(QChar(0x2028)) + QChar(0x2029) << QString(QChar(0x2028)) + QChar(0x2029)
                                    << "\\u2028\\u2029";
        QTest::newRow("Romanian") << "Bucureşti"
                                  << "Bucureşti"
                                  << "Bucureşti";
    }
    void escaping()
    {
        QFETCH(QString, value);
        QFETCH(QString, html);
        QFETCH(QString, js);
        QCOMPARE(HtmlEscaped(value), html);
        QCOMPARE(JsStringEscaped(value), js);
    }

    // The menu commands through the main window: pages written into the program folder and opened.
    void htmlCommandWritesAndOpens()
    {
        MainWindowFixture f;
        f.writeLog({"1,260606,1405,YO2XYZ,SSB,59,001,59,011,KN34AA,141,141,,"});
        TForm1& w = f.start();
        QAction* item = w.findChild<QAction*>(QStringLiteral("ExportHTML1"));
        QVERIFY(item);
        // The command is hidden from the menu, yet it has to exist and do its work when triggered.
        QVERIFY(!item->isVisible());
        // Removes a page that may already be there, so the bytes read below can only come from
        // this command.
        QFile::remove(f.path(QStringLiteral("Log.Html")));
        item->trigger();
        const QString page = f.path(QStringLiteral("Log.Html"));
        QCOMPARE(f.platform.openedDocuments, QStringList{page});
        QCOMPARE(readBytes(page), HtmlLogBytes(w.logRows(), *w.settings()));
        QVERIFY(readBytes(page).contains("<font color=\"red\">\r\nQX0ABC\r\n"));
        QVERIFY(f.platform.allTexts().isEmpty());
    }

    void mapCommandOffline()
    {
        MainWindowFixture f;
        f.writeLog({"1,260606,1405,YO2XYZ,SSB,59,001,59,011,KN34AA,141,141,,"});
        TForm1& w = f.start();
        // Set after the start, so it is the command that meets the lost connection. It must then
        // show one message, write no page and open nothing.
        f.platform.connected = false;
        w.findChild<QAction*>(QStringLiteral("Hartalegaturilor1"))->trigger();
        QCOMPARE(f.platform.allTexts(), QStringList{QStringLiteral(" No internet connection! ")});
        QVERIFY(!QFile::exists(f.path(QStringLiteral("Map.html"))));
        QVERIFY(f.platform.openedDocuments.isEmpty());
    }

    void mapCommandRewritesThePage()
    {
        MainWindowFixture f;
        f.writeLog({"1,260606,1405,YO2XYZ,SSB,59,001,59,011,KN34AA,141,141,,"});
        TForm1& w = f.start();
        QAction* item = w.findChild<QAction*>(QStringLiteral("Hartalegaturilor1"));
        item->trigger();
        const QString page = f.path(QStringLiteral("Map.html"));
        QCOMPARE(f.platform.openedDocuments, QStringList{page});
        // The 111 fixed lines and one contact, as in lineCounts().
        QCOMPARE(TextFile::read(page).lines.size(), 112);
        // A second run after another contact shows both.
        w.logRows().setDataRows(
            {w.logRows().row(1),
             {"2", "260606", "1410", "OK1ABC", "CW", "599", "002", "599", "023", "JN45FL", "1260", "1260", "", ""}});
        // The page has to be replaced, not added to: the comparison covers the whole file.
        item->trigger();
        QCOMPARE(readBytes(page), MapBytes(w.logRows(), *w.settings()));
        // The entry holds the two locators, the call and the points; the first locator is not part
        // of the contact's row.
        QVERIFY(readBytes(page).contains("\t\t\t\t\t\t['KN24EK', 'JN45FL', 'OK1ABC', '1260'],\r\n"));
        // The platform keeps its record from the first run, so two means that the second run
        // opened the page again.
        QCOMPARE(f.platform.openedDocuments.size(), 2);
        QVERIFY(f.platform.allTexts().isEmpty());
    }

    void unwritablePageIsAnError()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        // A folder in the way of the page: it cannot be written.
        QVERIFY(QDir(f.folder()).mkpath(QStringLiteral("Log.Html")));
        w.findChild<QAction*>(QStringLiteral("ExportHTML1"))->trigger();
        // One error is reported and no document opened, so a failed write stops the command before
        // the opening step.
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY(f.platform.openedDocuments.isEmpty());
    }
};

// Unlike a test that only handles files, this one creates windows and needs a full GUI application
// object.
QTEST_MAIN(TestWebPages)
#include "tst_webpages.moc"
