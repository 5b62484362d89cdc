/*
 * Checks that a table widget showing a radio contact log stays in step with its row store in
 * content, selection, column layout, colours and scrolling. The store counts its titles as row 0
 * and contacts from 1, while the Qt model counts contacts from 0, so store row 5 is model row 4.
 * Tests typically fill a store, build a model or grid on it, act on one side and check the other.
 * Tests of pixels or mouse clicks first show the grid and wait until its window is exposed, since
 * they depend on the final geometry. Colours are read from a grabbed image of the whole grid, so
 * cell positions are mapped from viewport to grid coordinates first.
 */
#include "log/LogRows.h"
#include "app/ui/Fonts.h"
#include "app/ui/LogGrid.h"
#include "app/ui/LogGridDelegate.h"
#include "app/ui/LogGridHeader.h"
#include "app/ui/LogGridModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QtTest>
#include <memory>

namespace {
// One title per column, in the same order as the cells from contact(); the tests use a position in
// this list as the column number, such as 3 for "Callsign" and 13 for "QTH".
const QStringList EnglishTitles = {"QSO #", "Date", "Time", "Callsign", "Mode", "RST - S", "Nr - S",
                                   "RST - R", "Nr - R", "Locator", "QRB", "Points", "Dupe", "QTH"};

// The number appears plain in column 0 and padded to three digits in column 6, so contact 3 gives
// "3" and "003". The last two cells, dupe and QTH, stay empty; the colour tests rely on a dupe
// cell without text.
QStringList contact(int nr)
{
    return {QString::number(nr), "251114", "0930", "QX0ABC", "SSB", "59", QString::asprintf("%03d", nr),
            "59", "012", "KN24EK", "120", "120", "", ""};
}

// Header titles and `count` contacts (count 0 leaves the empty log).
void fill(LogRows& rows, int count)
{
    // Titles go into row 0 and are not part of the data rows, so a store filled with 5 contacts
    // has 6 rows.
    rows.setRow(0, EnglishTitles);
    QVector<QStringList> data;
    for (int i = 1; i <= count; ++i)
        data.append(contact(i));
    rows.setDataRows(data);
}

// Whole rows of `rows` store rows plus the header fit into the grid.
void sizeForRows(LogGrid& grid, int visibleRows)
{
    // The extra row is the header, which is as high as a data row. The width of 880 leaves room
    // for all columns, whose widths add up to 867 in both layouts.
    grid.resize(880, LogGrid::DefaultRowHeight * (visibleRows + 1));
}
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. The static helpers sit outside the slots section so that they are not
// run as tests. Tests declare the store before the grid, so the grid is destroyed first;
// storeGoingFirstEmptiesTheGrid turns that order round on purpose.
class TestLogGrid : public QObject
{
    Q_OBJECT

    // A pixel well inside the cell (store row, column), away from the text at its left.
    static QColor cellPixel(const QImage& img, const LogGrid& grid, int row, int col)
    {
        // visualRect() answers in viewport coordinates, but the image also covers the header above
        // the viewport, hence the mapping in the next step.
        const QRect r = grid.visualRect(grid.logModel()->index(LogGridModel::toModelRow(row), col));
        // The cell's last pixel column is the grid line, so the sample is taken two pixels to the
        // left of it to hit the background.
        const QPoint p = grid.viewport()->mapTo(&grid, QPoint(r.right() - 2, r.top() + 1));
        return img.pixelColor(p);
    }

    // Whether the cell holds at least one pixel of exactly this colour (its text).
    static bool cellHasColour(const QImage& img, const LogGrid& grid, int row, int col, const QColor& colour)
    {
        // The cell must be scrolled into view, because the rectangle is looked up in an image of
        // what the grid currently shows.
        const QRect r = grid.visualRect(grid.logModel()->index(LogGridModel::toModelRow(row), col));
        const QRect area(grid.viewport()->mapTo(&grid, r.topLeft()), r.size());
        // The match is exact, so blended edge pixels of smoothed text do not count; at least one
        // pixel must have the full font colour.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (img.pixelColor(x, y) == colour)
                    return true;
        return false;
    }

    static QImage render(LogGrid& grid)
    {
        // RGB32 has no transparency, so the pixels read back are opaque and compare equal to the
        // opaque QColor values in the tests.
        return grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase()
    {
        // Runs once before the other tests. Fonts and style are set before a grid exists, so that
        // the pixel and size checks do not depend on the desktop's own style.
        InstallFontSubstitutions();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    // --- model ---

    void modelMapsDataRowsAndHeader()
    {
        LogRows rows;
        fill(rows, 3);
        LogGridModel model(rows);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 14);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("1"));
        // Model row 2 is the third contact, whose padded number is "003".
        QCOMPARE(model.data(model.index(2, 6)).toString(), QStringLiteral("003"));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Callsign"));
        QCOMPARE(model.headerData(13, Qt::Horizontal).toString(), QStringLiteral("QTH"));
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    }

    void modelOfEmptyLogHasOneEmptyRow()
    {
        // Not even titles are set here: the model still offers one blank row for a log without
        // contacts.
        LogRows rows;
        LogGridModel model(rows);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString());
    }

    void modelReportsOneChangedCell()
    {
        LogRows rows;
        fill(rows, 5);
        LogGridModel model(rows);
        // The spies are created after the store is filled, so they record only the single edit
        // below.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        rows.setCell(4, LogRows::ColPoints, QStringLiteral("0"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(reset.count(), 0);
        const auto from = changed.at(0).at(0).value<QModelIndex>();
        const auto to = changed.at(0).at(1).value<QModelIndex>();
        // Equal corners mean that just one cell was reported, so a view need not repaint the whole
        // row.
        QCOMPARE(from, to);
        // Store row 4 is model row 3, because the title row is not counted in the model.
        QCOMPARE(from.row(), 3);
        QCOMPARE(from.column(), int(LogRows::ColPoints));
        QCOMPARE(model.data(from).toString(), QStringLiteral("0"));
    }

    void modelResetsOnLayoutReset()
    {
        LogRows rows;
        fill(rows, 5);
        LogGridModel model(rows);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // The store's row count includes the titles, so 3 rows leave 2 contacts in the model.
        rows.setRowCount(3);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 2);
        rows.setDataRows({});
        QCOMPARE(reset.count(), 2);
        // Removing all contacts leaves the one blank row of an empty log, not zero rows.
        QCOMPARE(model.rowCount(), 1);
    }

    void storeGoingFirstEmptiesTheGrid()
    {
        // A window's row store member dies before the window's child widgets do.
        auto rows = std::make_unique<LogRows>();
        fill(*rows, 3);
        LogGrid grid(*rows);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        rows.reset();
        // Without a store the model has no rows at all, unlike an empty log, which has one.
        QCOMPARE(grid.model()->rowCount(), 0);
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QString());
        // These calls and the repaint through grab() must cope with a store that no longer exists.
        grid.AdjustLogScrollBar();
        grid.scrollToSelected();
        QVERIFY(!grid.grab().isNull());
        grid.hide();
    }

    // --- shape ---

    void shape()
    {
        LogRows rows;
        LogGrid grid(rows);
        QCOMPARE(grid.objectName(), QStringLiteral("Log"));
        QCOMPARE(grid.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(grid.frameShape(), QFrame::NoFrame);
        QVERIFY(grid.verticalHeader()->isHidden());
        QVERIFY(!grid.horizontalHeader()->isHidden());
        QCOMPARE(grid.verticalHeader()->defaultSectionSize(), 21);
        QCOMPARE(grid.horizontalHeader()->defaultSectionSize(), 60);
        // The row height is checked on a real row as well as on the header's default, as the blank
        // row of an empty log has to follow that default too.
        QCOMPARE(grid.rowHeight(0), 21);
        QCOMPARE(grid.horizontalHeader()->height(), 21);
        QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid.selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(grid.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void columnWidths_data()
    {
        QTest::addColumn<bool>("moon");
        QTest::addColumn<QList<int>>("widths");
        // The trailing 0 is the QTH column: Qt reports a hidden column as having no width. The
        // moon layout narrows other columns to give QTH its 110 pixels, and both layouts total
        // 867.
        QTest::newRow("normal") << false << QList<int>{50, 80, 60, 120, 50, 60, 60, 60, 60, 80, 60, 60, 67, 0};
        QTest::newRow("moon") << true << QList<int>{50, 60, 40, 100, 40, 60, 60, 60, 60, 60, 40, 60, 67, 110};
    }

    void columnWidths()
    {
        QFETCH(bool, moon);
        QFETCH(QList<int>, widths);
        LogRows rows;
        fill(rows, 2);
        LogGrid grid(rows);
        // Switching from the other layout must land on the same widths.
        grid.applyColumnWidths(!moon);
        grid.applyColumnWidths(moon);
        QCOMPARE(grid.isColumnHidden(LogRows::ColQth), !moon);
        for (int c = 0; c < LogRows::ColumnCount; ++c)
            QCOMPARE(grid.columnWidth(c), widths[c]);
    }

    void scrollBarByRowCount_data()
    {
        QTest::addColumn<int>("contacts");
        QTest::addColumn<bool>("scroll");
        QTest::newRow("empty log") << 0 << false;
        // These two cases mark the limit. The row counts in their names include the titles, so 13
        // contacts fill the 13 visible rows exactly and the 14th needs scrolling.
        QTest::newRow("13 contacts, 14 rows") << 13 << false;
        QTest::newRow("14 contacts, 15 rows") << 14 << true;
        QTest::newRow("5000 contacts") << 5000 << true;
    }

    void scrollBarByRowCount()
    {
        QFETCH(int, contacts);
        QFETCH(bool, scroll);
        LogRows rows;
        fill(rows, contacts);
        LogGrid grid(rows);
        grid.applyColumnWidths(false);
        sizeForRows(grid, 13);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.AdjustLogScrollBar();
        QCOMPARE(grid.verticalScrollBarPolicy(), scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The dupe column gives up 19 pixels, 67 down to 48, while the vertical scroll bar is on.
        QCOMPARE(grid.columnWidth(LogRows::ColDupe), scroll ? 48 : 67);
        // The policy changes at once, but the bar may only appear after pending layout events, so
        // this check retries.
        QTRY_COMPARE(grid.verticalScrollBar()->isVisible(), scroll);
        QVERIFY(!grid.horizontalScrollBar()->isVisible());
    }

    void scrollBarGoesAwayAgain()
    {
        LogRows rows;
        fill(rows, 14);
        LogGrid grid(rows);
        grid.applyColumnWidths(false);
        // The grid is never shown here; the policy and the column widths can be checked without a
        // visible window.
        grid.AdjustLogScrollBar();
        QCOMPARE(grid.columnWidth(LogRows::ColDupe), 48);
        // The column layout re-applied while the scroll bar shows keeps the narrow dupe column.
        grid.applyColumnWidths(true);
        QCOMPARE(grid.columnWidth(LogRows::ColDupe), 48);
        // Removing one contact takes the log from 14 to 13, back under the limit. The scroll bar
        // and the dupe width are then checked after the next AdjustLogScrollBar().
        DeleteGridRow(3, rows);
        grid.AdjustLogScrollBar();
        QCOMPARE(grid.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid.columnWidth(LogRows::ColDupe), 67);
    }

    // --- drawing ---

    void rowColours_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("dupe");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("font");
        const QColor navy(0, 0, 128);
        // Odd and even refer to store rows, so the first contact is odd although its model row is
        // 0.
        QTest::newRow("odd row") << 1 << false << QColor(223, 235, 255) << navy;
        QTest::newRow("even row") << 2 << false << QColor(255, 255, 179) << navy;
        // The dupe warning recolours the selected row only; with row 3 selected, rows 4 and 5 must
        // keep their usual colours.
        QTest::newRow("odd row, dupe warning") << 5 << true << QColor(223, 235, 255) << navy;
        QTest::newRow("even row, dupe warning") << 4 << true << QColor(255, 255, 179) << navy;
        QTest::newRow("selected row") << 3 << false << QColor(75, 10, 148) << QColor(255, 255, 255);
        QTest::newRow("selected row, dupe warning") << 3 << true << QColor(255, 0, 0) << QColor(255, 255, 128);
    }

    void rowColours()
    {
        QFETCH(int, row);
        QFETCH(bool, dupe);
        QFETCH(QColor, background);
        QFETCH(QColor, font);
        LogRows rows;
        fill(rows, 5);
        // The row is selected before the grid is built, so the grid has to take over a selection
        // that already exists in the store.
        rows.selectRow(3);
        LogGrid grid(rows);
        grid.applyColumnWidths(false);
        // The grid does not store a dupe flag; it asks this function, which here gives the same
        // answer throughout the test.
        grid.setDupeShownQuery([dupe] { return dupe; });
        sizeForRows(grid, 13);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QImage img = render(grid);
        // Two cells are sampled, one without text and one with it, to show that the background
        // colour spans the row.
        QCOMPARE(cellPixel(img, grid, row, LogRows::ColDupe), background);
        QCOMPARE(cellPixel(img, grid, row, LogRows::ColCall), background);
        QVERIFY(cellHasColour(img, grid, row, LogRows::ColCall, font));
        // The text of the empty dupe cell is nothing: the cell is one colour.
        QVERIFY(!cellHasColour(img, grid, row, LogRows::ColDupe, font));
    }

    void dupeWarningFollowsTheQuery()
    {
        LogRows rows;
        fill(rows, 3);
        rows.selectRow(2);
        LogGrid grid(rows);
        bool dupe = false;
        // Captured by reference, so the answer changes without any signal from the store.
        grid.setDupeShownQuery([&dupe] { return dupe; });
        sizeForRows(grid, 13);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(cellPixel(render(grid), grid, 2, LogRows::ColDupe), QColor(75, 10, 148));
        dupe = true;
        // Nothing tells the grid that the answer has changed, so the caller has to ask for the new
        // colours. The same cell then goes from the selection colour to red.
        grid.refreshRowColours();
        QCOMPARE(cellPixel(render(grid), grid, 2, LogRows::ColDupe), QColor(255, 0, 0));
    }

    void gridLinesAndBackground()
    {
        LogRows rows;
        fill(rows, 2);
        LogGrid grid(rows);
        grid.applyColumnWidths(false);
        sizeForRows(grid, 13);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QImage img = render(grid);
        // An item's last pixel column and row are the grid lines.
        const QRect cell = grid.visualRect(grid.logModel()->index(0, LogRows::ColCall));
        // The vertical line is sampled halfway down the cell and the horizontal one halfway
        // across, so each check meets only its own line.
        const QPoint rightLine = grid.viewport()->mapTo(&grid, QPoint(cell.right(), cell.center().y()));
        const QPoint bottomLine = grid.viewport()->mapTo(&grid, QPoint(cell.center().x(), cell.bottom()));
        QCOMPARE(img.pixelColor(rightLine), QColor(205, 205, 205));
        QCOMPARE(img.pixelColor(bottomLine), QColor(205, 205, 205));
        // Below the last row the grid shows its own background.
        const QPoint empty = grid.viewport()->mapTo(&grid, QPoint(cell.center().x(), grid.viewport()->height() - 3));
        // Two rows of 21 pixels end at 42, well above the sampled point near the bottom of a grid
        // sized for 13 rows.
        QCOMPARE(img.pixelColor(empty), QColor(240, 240, 240));
    }

    void headerColours()
    {
        LogRows rows;
        fill(rows, 2);
        LogGrid grid(rows);
        grid.applyColumnWidths(false);
        sizeForRows(grid, 13);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QImage img = render(grid);
        QHeaderView* header = grid.horizontalHeader();
        const int x = header->sectionViewportPosition(LogRows::ColDupe);
        const int w = header->sectionSize(LogRows::ColDupe);
        // Near the right edge and just below the top, the point misses the title text and hits the
        // plain header background.
        const QPoint inside = header->mapTo(&grid, QPoint(x + w - 4, 1));
        QCOMPARE(img.pixelColor(inside), QColor(0, 128, 255));
        bool white = false;
        // Searches the dupe section for one pure white pixel, which shows that the title is drawn
        // in white. Both loops stop at the first hit.
        for (int y = 0; y < header->height() && !white; ++y)
            for (int xx = x; xx < x + w && !white; ++xx)
                white = img.pixelColor(header->mapTo(&grid, QPoint(xx, y))) == QColor(255, 255, 255);
        QVERIFY(white);
    }

    void headerTextsFollowRowZero()
    {
        LogRows rows;
        fill(rows, 2);
        LogGrid grid(rows);
        QSignalSpy spy(grid.logModel(), &QAbstractItemModel::headerDataChanged);
        rows.setCell(0, LogRows::ColCall, QStringLiteral("Indicativ"));
        // A change in row 0 is announced as a header change, once for the one cell.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(grid.model()->headerData(LogRows::ColCall, Qt::Horizontal).toString(), QStringLiteral("Indicativ"));
        QStringList czech = EnglishTitles;
        czech[0] = QStringLiteral("QSO c.");
        rows.setRow(0, czech);
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("QSO c."));
        // Replacing the whole title row also overwrites the single title changed before, so
        // "Callsign" is back.
        QCOMPARE(grid.model()->headerData(LogRows::ColCall, Qt::Horizontal).toString(), QStringLiteral("Callsign"));
    }

    // --- selection ---

    void clickSelectsRowInStore()
    {
        LogRows rows;
        fill(rows, 6);
        LogGrid grid(rows);
        sizeForRows(grid, 13);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The click lands in the locator column, showing that a row can be selected from a cell
        // other than the first.
        const QRect r = grid.visualRect(grid.logModel()->index(LogGridModel::toModelRow(5), LogRows::ColLocator));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(rows.selectedRow(), 5);
        // A Ctrl-click on the selected row does not leave the grid without a selection.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
        QCOMPARE(rows.selectedRow(), 5);
        // In Qt's single selection mode a Ctrl-click normally deselects the row, which would leave
        // the store and the view disagreeing.
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grid.selectionModel()->selectedRows().first().row(), 4);
        // A click below the last row changes nothing.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(10, grid.viewport()->height() - 2));
        QCOMPARE(rows.selectedRow(), 5);
    }

    void storeSelectionMovesView()
    {
        LogRows rows;
        fill(rows, 6);
        LogGrid grid(rows);
        // The selection starts in the store and must reach both the current index and the
        // highlighted row, which Qt keeps separately. No window is needed for this.
        rows.selectRow(3);
        QCOMPARE(grid.currentIndex().row(), 2);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grid.selectionModel()->selectedRows().first().row(), 2);
        rows.selectLastRow();
        QCOMPARE(grid.currentIndex().row(), 5);
    }

    void keyboardMovesStoreSelection()
    {
        LogRows rows;
        fill(rows, 6);
        rows.selectRow(2);
        LogGrid grid(rows);
        sizeForRows(grid, 13);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Key presses move the current row from where the store's selection put it, here row 2:
        // one step down gives 3, then two up give 1.
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(rows.selectedRow(), 3);
        QTest::keyClick(&grid, Qt::Key_Up);
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(rows.selectedRow(), 1);
    }

    void selectionSurvivesReset()
    {
        LogRows rows;
        fill(rows, 6);
        rows.selectRow(6);
        LogGrid grid(rows);
        QCOMPARE(grid.currentIndex().row(), 5);
        // Four rows including the titles leave 3 contacts, so selected row 6 becomes store row 3
        // and model row 2. A model reset clears a Qt view's selection, so the grid has to restore
        // it from the store.
        rows.setRowCount(4); // the store clamps its selection to the new last row
        QCOMPARE(rows.selectedRow(), 3);
        QCOMPARE(grid.currentIndex().row(), 2);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
        fill(rows, 9);
        // After the refill, only agreement between view and store is checked, whichever row the
        // store has selected.
        QCOMPARE(grid.currentIndex().row(), LogGridModel::toModelRow(rows.selectedRow()));
    }

    // --- keys and mouse ---

    void spaceEmitsSpacePressed()
    {
        LogRows rows;
        fill(rows, 3);
        rows.selectRow(2);
        LogGrid grid(rows);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
        QSignalSpy spy(&grid, &LogGrid::spacePressed);
        QTest::keyClick(&grid, Qt::Key_Space);
        QCOMPARE(spy.count(), 1);
        // Space is only reported to the outside and does not move the selection.
        QCOMPARE(rows.selectedRow(), 2);
        // Letters do not search the rows.
        QTest::keyClicks(&grid, QStringLiteral("3Q"));
        QCOMPARE(rows.selectedRow(), 2);
        QCOMPARE(spy.count(), 1);
    }

    void doubleClickSelectsThenSignals()
    {
        LogRows rows;
        fill(rows, 6);
        LogGrid grid(rows);
        sizeForRows(grid, 13);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Starts at a value that is no row, so a signal that never arrives cannot pass for a
        // selection.
        int selectedAtSignal = -1;
        // Reads the store while the signal is being delivered. This proves that the selection is
        // already updated when a receiver runs, so receivers can act on the store's selected row.
        connect(&grid, &LogGrid::rowDoubleClicked, this, [&] { selectedAtSignal = rows.selectedRow(); });
        QSignalSpy spy(&grid, &LogGrid::rowDoubleClicked);
        const QRect r = grid.visualRect(grid.logModel()->index(LogGridModel::toModelRow(4), LogRows::ColCall));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(selectedAtSignal, 4);
        QCOMPARE(grid.currentIndex().row(), 3);
    }

    // --- scrolling for ALT+Down ---

    void topRowAndVisibleRows()
    {
        LogRows rows;
        fill(rows, 49); // 50 rows with the header
        LogGrid grid(rows);
        sizeForRows(grid, 10);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.AdjustLogScrollBar();
        QCOMPARE(grid.fullyVisibleRows(), 10);
        rows.selectLastRow();
        // For 50 rows with 10 visible this gives 40, which puts rows 40 to 49 on screen. The qMax
        // keeps the result from going negative when the log is shorter than the view.
        const int top = qMax(0, rows.rowCount() - grid.fullyVisibleRows());
        grid.setTopRow(top);
        QCOMPARE(grid.topRow(), 40);
        // Model row 48 is store row 49, the last contact, and its whole rectangle must be visible.
        QVERIFY(grid.viewport()->rect().contains(grid.visualRect(grid.logModel()->index(48, 0))));
        grid.setTopRow(0);
        // Row 0 holds the titles and does not scroll, so a request for it ends at the first
        // contact.
        QCOMPARE(grid.topRow(), 1);
    }

    void scrollToSelectedShowsRow()
    {
        LogRows rows;
        fill(rows, 100);
        LogGrid grid(rows);
        sizeForRows(grid, 10);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.AdjustLogScrollBar();
        grid.setTopRow(1);
        rows.selectRow(60);
        // Selecting row 60 may itself scroll the view, so the view is put back to the top; what
        // follows then depends on scrollToSelected() alone.
        grid.setTopRow(1);
        grid.scrollToSelected();
        // Store row 60 is model row 59. Only full visibility is required, not a certain position
        // in the view.
        const QRect r = grid.visualRect(grid.logModel()->index(59, 0));
        QVERIFY(grid.viewport()->rect().contains(r));
    }
};

// Supplies main() with the QApplication that widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestLogGrid)
#include "tst_loggrid.moc"
