#pragma once

#include <QPointer>
#include <QTableView>
#include <functional>

class LogRows;
class LogGridModel;
class LogGridDelegate;
class LogGridHeader;

// The `Log` grid of the main window: a view over the row store with whole-row single selection
// kept in step with LogRows::selectedRow in both directions, painted in the log's own colours.
// Row numbers in this interface are store rows (1 is the first contact).
class LogGrid : public QTableView
{
    Q_OBJECT
public:
    static constexpr int DefaultRowHeight = 21;
    static constexpr int DefaultColumnWidth = 60;
    static constexpr int DupeColumnWidth = 67;
    static constexpr int DupeColumnNarrowWidth = 48;   // while the vertical scroll bar takes room
    static constexpr int MaxRowsWithoutScrollBar = 14; // header included

    explicit LogGrid(LogRows& rows, QWidget* parent = nullptr);

    LogGridModel* logModel() const { return m_model; }

    // Column widths of the normal layout or of moon contest mode (the QTH column shows only there).
    void applyColumnWidths(bool moonContest);
    // Vertical scroll bar and a narrower dupe column once the grid holds more than 14 rows.
    void AdjustLogScrollBar();

    // The delegate asks this whether the dupe warning is shown, to paint the selected row red.
    void setDupeShownQuery(std::function<bool()> query);
    // Repaints the rows, e.g. after the dupe warning appeared or went away.
    void refreshRowColours();
    // Repaints the selected row only (the dupe warning changes its colours and no other row's).
    void refreshSelectedRow();

    // Data rows that fit entirely in the visible area.
    int fullyVisibleRows() const;
    // Scrolls so that store row `row` is the first visible data row (clamped to the first row).
    // The last rows in view, the newest at the bottom.
    void showNewestRows();
    void setTopRow(int row);
    // Store row shown at the top of the visible area.
    int topRow() const;
    void scrollToSelected();

    // Typing letters does not jump to a matching row.
    void keyboardSearch(const QString& search) override;

signals:
    void spacePressed();
    void rowDoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void syncViewFromRows();
    friend class LogGridPage;
    void onCurrentRowChanged(const QModelIndex& current);

    QPointer<LogRows> m_rows;
    LogGridModel* m_model;
    LogGridDelegate* m_delegate;
    LogGridHeader* m_header;
};

// The tab page that holds the grid. The grid takes the page's width and the greatest height that shows
// the header and whole rows only: with a part of a row to spare, the view would show the last rows
// aligned to the bottom and the top row half under the header.
class LogGridPage : public QWidget
{
    Q_OBJECT
public:
    LogGridPage(LogGrid* grid, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LogGrid* m_grid;
};
