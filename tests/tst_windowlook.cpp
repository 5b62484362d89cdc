// What the operator sees: grid texts whole in every column, layout and language; rows never half under
// the header; plain menu separators; the configuration dialog's tabs in one row; the toolkit's own
// buttons in the interface language.
#include "MainWindowFixture.h"

#include "app/ui/Fonts.h"
#include "app/ui/LogGrid.h"
#include "app/ui/LogGridDelegate.h"
#include "app/ui/LogGridModel.h"
#include "app/ui/TForm1.h"
#include "config/ui/TForm2.h"
#include "i18n/Languages.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/TextFile.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QMenu>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The widest value each column holds: a 13-character callsign, four-digit serials, a long QTH.
const QStringList kFullWidthRow = {"9999", "261215", "0800",   "QX0ABCDEFG/MM", "DIGI",   "599",       "1234",
                                   "599",  "1234",   "JN97XX", "19999",         "199998", "D",         "SATU MARE SUD"};

QString languageSetting(Language language)
{
    return LanguageSettingValue(language);
}

// Rows of a log with `count` contacts.
QStringList contactLines(int count)
{
    QStringList lines;
    // Both %1 places take the plain number and %2 takes it padded to three digits, so contact 7
    // becomes "7,260606,1410,QX7AA,SSB,59,007,59,001,KN34AA,141,141,,". The call differs in each
    // line, so no two contacts are duplicates. A count of 0 gives an empty list.
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1,260606,1410,QX%1AA,SSB,59,%2,59,001,KN34AA,141,141,,")
                     .arg(i)
                     .arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

QImage render(QWidget* w)
{
    // grab() paints the widget together with its children, and RGB32 gives the pixel loops one
    // known format whatever the pixmap used.
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestWindowLook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Fonts and style are fixed once, before the first widget exists, because every width and
        // height measured below depends on them. Fusion ships with Qt on each platform, so the
        // desktop's native style does not change the results.
        InstallFontSubstitutions();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    // QtTest calls this before each test function and each data row, so a relative path never
    // depends on where the previous test left the current directory.
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // --- grid texts ---------------------------------------------------------------------------------

    void gridTextsFit_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<bool>("moon");
        for (Language language : {Language::Romanian, Language::English, Language::Czech}) {
            for (bool moon : {false, true})
                QTest::addRow("%s%s", qPrintable(languageSetting(language)), moon ? " moon" : "")
                    << language << moon;
        }
    }
    void gridTextsFit()
    {
        QFETCH(Language, language);
        QFETCH(bool, moon);
        MainWindowFixture f;
        f.writeLog(contactLines(1));
        f.replaceSetting(QStringLiteral("Limba=Engleza"), QStringLiteral("Limba=") + languageSetting(language));
        if (moon)
            f.replaceSetting(QStringLiteral("MoonContest=0"), QStringLiteral("MoonContest=1"));
        TForm1& w = f.start();
        w.logRows().setRow(1, kFullWidthRow);
        LogGrid* grid = w.ui().Log;
        QHeaderView* header = grid->horizontalHeader();
        const QImage image = render(grid);
        for (int c = 0; c < LogRows::ColumnCount; ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const QString title = w.logRows().cell(0, c);
            QVERIFY(!title.isEmpty());
            const QRect headerCell(header->sectionViewportPosition(c), 0, header->sectionSize(c) - 1,
                                   header->height() - 1);
            const QRectF titleInk = LogGridDelegate::cellTextInk(headerCell, title);
            QVERIFY2(QRectF(headerCell).contains(titleInk), qPrintable(QStringLiteral("header %1 \"%2\"").arg(c).arg(title)));
            const QRect item = grid->visualRect(grid->logModel()->index(0, c));
            const QRect cell = item.adjusted(0, 0, -1, -1);
            const QRectF valueInk = LogGridDelegate::cellTextInk(cell, kFullWidthRow[c]);
            QVERIFY2(QRectF(cell).contains(valueInk), qPrintable(QStringLiteral("value %1 \"%2\"").arg(c).arg(kFullWidthRow[c])));
            // and the text is really painted there (the selected row: white on violet)
            const QRect onGrid(grid->viewport()->mapTo(grid, cell.topLeft()), cell.size());
            bool inked = false;
            for (int y = onGrid.top(); y <= onGrid.bottom() && !inked; ++y)
                for (int x = onGrid.left(); x <= onGrid.right() && !inked; ++x)
                    inked = qGray(image.pixel(x, y)) > 200;
            QVERIFY2(inked, qPrintable(QStringLiteral("column %1 shows no text").arg(c)));
        }
    }

    // Both the caron above a capital and a descender below the line show in the 21-pixel row.
    void accentsAndDescendersShow()
    {
        InstallFontSubstitutions();
        const QRect cell(0, 0, 59, 20); // a 60 × 21 item without its grid line
        for (const QString& text : {QStringLiteral("Čas"), QStringLiteral("QgjŘ")}) {
            QImage clipped(60, 21, QImage::Format_RGB32);
            clipped.fill(Qt::black);
            {
                // The inner block ends the painter before the image is read; the second image is
                // painted the same way.
                QPainter p(&clipped);
                p.setPen(Qt::white);
                LogGridDelegate::drawCellText(&p, cell, text);
            }
            // the same text unclipped, on a canvas with room all round
            QImage free(200, 80, QImage::Format_RGB32);
            // The baseline at y = 40 of 80 leaves 40 pixels above and below, so nothing of the
            // text can be cut here.
            free.fill(Qt::black);
            {
                QPainter p(&free);
                p.setPen(Qt::white);
                p.setFont(LogGridDelegate::cellFont());
                p.drawText(QPoint(10, 40), text);
            }
            // Counts the pixel rows that hold some ink, passing over very faint edge pixels. The
            // two texts sit at different heights, so only the counts can be compared: a caron or
            // descender cut by the cell makes the clipped count smaller.
            auto inkRows = [](const QImage& img) {
                int rows = 0;
                for (int y = 0; y < img.height(); ++y) {
                    bool any = false;
                    for (int x = 0; x < img.width() && !any; ++x)
                        any = qGray(img.pixel(x, y)) > 40;
                    rows += any ? 1 : 0;
                }
                return rows;
            };
            QCOMPARE(inkRows(clipped), inkRows(free));
        }
    }

    // --- whole rows only ------------------------------------------------------------------------------

    void rowsNeverHalfUnderTheHeader_data()
    {
        QTest::addColumn<int>("contacts");
        for (int n : {1, 11, 12, 13, 14, 20, 45})
            QTest::addRow("%d contacts", n) << n;
    }
    void rowsNeverHalfUnderTheHeader()
    {
        QFETCH(int, contacts);
        MainWindowFixture f;
        f.writeLog(contactLines(contacts));
        TForm1& w = f.start();
        LogGrid* grid = w.ui().Log;
        QCOMPARE(grid->viewport()->height() % LogGrid::DefaultRowHeight, 0);
        // the last row is shown (load selects it), whole, and the top row is whole too
        grid->scrollToSelected();
        QCoreApplication::processEvents();
        QCOMPARE(grid->verticalHeader()->offset() % LogGrid::DefaultRowHeight, 0);
        const QRect last = grid->visualRect(grid->logModel()->index(contacts - 1, 0));
        QVERIFY(last.top() >= 0);
        QVERIFY(last.bottom() < grid->viewport()->height());
        // ALT+Down from the entry does the same
        w.ui().call->setFocus();
        QTest::keyClick(w.ui().call, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(grid->verticalHeader()->offset() % LogGrid::DefaultRowHeight, 0);
        // and the page shows at least twelve whole rows under the header
        QVERIFY(grid->fullyVisibleRows() >= 12);
    }

    // --- menus ------------------------------------------------------------------------------------------

    void separatorsArePlainLines()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        for (Language language : {Language::Romanian, Language::English, Language::Czech}) {
            if (language == Language::Romanian)
                w.ui().Romana1->trigger();
            else if (language == Language::English)
                w.ui().Engleza1->trigger();
            else
                w.ui().Ceha1->trigger();
            for (QAction* a : w.findChildren<QAction*>()) {
                if (a->isSeparator())
                    QVERIFY2(a->text().isEmpty(), qPrintable(a->objectName()));
            }
            // the Edit menu: a line each side of the find items, between the row items and BackSpace
            w.ui().Edit1->ensurePolished();
            int shownSeparators = 0;
            for (QAction* a : w.ui().Edit1->actions())
                if (a->isSeparator() && !w.ui().Edit1->actionGeometry(a).isEmpty())
                    ++shownSeparators;
            QCOMPARE(shownSeparators, 2);
        }
    }

    // --- configuration dialog ------------------------------------------------------------------------------

    void configurationTabsInOneRow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Romanian") << "Romana";
        QTest::newRow("English") << "Engleza";
        QTest::newRow("Czech") << "Ceha";
    }
    void configurationTabsInOneRow()
    {
        QFETCH(QString, language);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("setup.ini"));
        TextFile::write(path, {QStringLiteral("[Interfata]"), QStringLiteral("Limba=") + language});
        // Store, platform and messages are declared before the dialog and so outlive it. The
        // messages are filled first, since the dialog receives them in its constructor.
        IniStore settings(path);
        FakePlatform platform;
        MessageTable messages;
        messages.fill(LanguageFromSetting(language));
        TForm2 dialog(settings, platform, messages);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(pages);
        QCOMPARE(pages->count(), 7);
        QTabBar* bar = pages->tabBar();
        const QFontMetrics fm(bar->font());
        for (int i = 0; i < pages->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            // Each tab needs its full label width plus 4 pixels, and its right edge must lie
            // inside the dialog. A bar that is too wide fails one check or the other.
            QVERIFY2(tab.width() >= fm.horizontalAdvance(bar->tabText(i)) + 4, qPrintable(bar->tabText(i)));
            QVERIFY2(bar->mapTo(&dialog, tab.topRight()).x() < dialog.width(), qPrintable(bar->tabText(i)));
        }
        // no scroll arrows: the last tab is where it belongs, not scrolled into view
        QCOMPARE(bar->tabRect(0).left(), 0);
        dialog.hide();
    }

    // --- the toolkit's own texts -------------------------------------------------------------------------------

    void standardButtonsSpeakTheLanguage()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        w.ui().Ceha1->trigger();
        QCOMPARE(cancel(), QStringLiteral("Zrušit"));
        w.ui().Romana1->trigger();
        QCOMPARE(cancel(), QStringLiteral("Anulare"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Da"));
        w.ui().Engleza1->trigger();
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
