#include "app/ui/LogGrid.h"

#include "log/LogColumns.h"
#include "log/LogRows.h"
#include "app/ui/LogGridDelegate.h"
#include "app/ui/LogGridHeader.h"
#include "app/ui/LogGridModel.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {
constexpr const int* NormalWidths = kLogColumnWidthsNormal;
constexpr const int* MoonWidths = kLogColumnWidthsMoon;
const QColor GridBackground(240, 240, 240);
} // namespace

LogGrid::LogGrid(LogRows& rows, QWidget* parent)
    : QTableView(parent), m_rows(&rows), m_model(new LogGridModel(rows, this)),
      m_delegate(new LogGridDelegate(rows, this)), m_header(new LogGridHeader(this))
{
    setObjectName(QStringLiteral("Log"));
    setHorizontalHeader(m_header);
    // Must come before the connections below: selectionModel() belongs to the model set here.
    setModel(m_model);
    setItemDelegate(m_delegate);

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    // Tab leaves the grid for the next widget instead of stepping through the cells.
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::ClickFocus);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Grid lines come from the delegate, in the cells' outline colour whatever the style.
    setShowGrid(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QPalette pal = palette();
    pal.setColor(QPalette::Base, GridBackground);
    pal.setColor(QPalette::Window, GridBackground);
    pal.setColor(QPalette::Button, GridBackground);
    setPalette(pal);
    m_header->setPalette(pal);

    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(DefaultRowHeight);
    m_header->setDefaultSectionSize(DefaultColumnWidth);
    m_header->setFixedHeight(DefaultRowHeight);

    // Connected after setModel, so the view has already dropped its current row and selection when
    // this puts them back.
    connect(m_model, &QAbstractItemModel::modelReset, this, &LogGrid::syncViewFromRows);
    connect(&rows, &LogRows::selectionChanged, this, &LogGrid::syncViewFromRows);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &LogGrid::onCurrentRowChanged);
    syncViewFromRows();
}

void LogGrid::applyColumnWidths(bool moonContest)
{
    const int* widths = moonContest ? MoonWidths : NormalWidths;
    setColumnHidden(LogRows::ColQth, !moonContest);
    for (int c = 0; c < LogRows::ColumnCount; ++c) {
        // A width of zero or less in the table leaves that column as it is.
        if (widths[c] > 0)
            setColumnWidth(c, widths[c]);
    }
    // Keep the dupe column narrow while the scroll bar is there, or the last column would be covered.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        setColumnWidth(LogRows::ColDupe, DupeColumnNarrowWidth);
}

void LogGrid::AdjustLogScrollBar()
{
    // The bar and the dupe column change together: the column gives up the width the bar takes.
    // Exactly MaxRowsWithoutScrollBar rows still go without a bar.
    const bool scroll = m_rows && m_rows->rowCount() > MaxRowsWithoutScrollBar;
    setColumnWidth(LogRows::ColDupe, scroll ? DupeColumnNarrowWidth : DupeColumnWidth);
    setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void LogGrid::setDupeShownQuery(std::function<bool()> query)
{
    m_delegate->setDupeShownQuery(std::move(query));
    refreshRowColours();
}

void LogGrid::refreshRowColours()
{
    viewport()->update();
}

void LogGrid::refreshSelectedRow()
{
    if (!m_rows)
        return;
    const QModelIndex index = m_model->index(LogGridModel::toModelRow(m_rows->selectedRow()), 0);
    // A selected row that the model does not hold gives an invalid index, and nothing is
    // repainted.
    if (!index.isValid())
        return;
    // Only the top and height of the first cell are used; the strip spans the viewport, so all
    // columns are repainted.
    const QRect cell = visualRect(index);
    viewport()->update(QRect(0, cell.top(), viewport()->width(), cell.height()));
}

int LogGrid::fullyVisibleRows() const
{
    return viewport()->height() / DefaultRowHeight;
}

void LogGrid::showNewestRows()
{
    if (m_rows)
        setTopRow(qMax(0, m_rows->rowCount() - fullyVisibleRows()));
}

void LogGrid::setTopRow(int row)
{
    // Scrolling per item makes the bar's value a row index from 0, while grid rows count from 1:
    // row 5 gives 4, and row 0 or 1 gives 0.
    verticalScrollBar()->setValue(qMax(1, row) - 1);
}

int LogGrid::topRow() const
{
    return LogGridModel::toGridRow(verticalScrollBar()->value());
}

void LogGrid::scrollToSelected()
{
    if (m_rows)
        scrollTo(m_model->index(LogGridModel::toModelRow(m_rows->selectedRow()), 0));
}

void LogGrid::keyPressEvent(QKeyEvent* event)
{
    // Space with Alt or Control goes to the table as usual; with Shift it still counts as a plain
    // Space.
    if (event->key() == Qt::Key_Space && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        emit spacePressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void LogGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click anywhere in the grid edits the selected row; one on a row selects it first.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    // Selected before the signal goes out, so whoever handles the double click finds the clicked
    // row selected.
    if (index.isValid() && m_rows)
        m_rows->selectRow(LogGridModel::toGridRow(index.row()));
    event->accept();
    emit rowDoubleClicked();
}

QItemSelectionModel::SelectionFlags LogGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    Q_UNUSED(event);
    // Exactly one whole row stays selected: no Ctrl-click deselection, no empty selection.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

// Left empty so that typed letters do not move the current row, as the view's own search would.
void LogGrid::keyboardSearch(const QString& search)
{
    Q_UNUSED(search);
}

void LogGrid::syncViewFromRows()
{
    if (!m_rows)
        return;
    const int modelRow = LogGridModel::toModelRow(m_rows->selectedRow());
    if (modelRow < 0 || modelRow >= m_model->rowCount())
        return;
    const QModelIndex current = currentIndex();
    // Ends the round trip: when the view's own move has changed LogRows, the signal coming back
    // finds the row current and selected and stops here. Both are checked, since a row can be
    // current without being selected.
    if (current.isValid() && current.row() == modelRow && selectionModel()->isRowSelected(modelRow, QModelIndex()))
        return;
    // Keeps the column the operator was in; without a current cell it falls back to the first.
    const int column = current.isValid() ? current.column() : 0;
    selectionModel()->setCurrentIndex(m_model->index(modelRow, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void LogGrid::onCurrentRowChanged(const QModelIndex& current)
{
    if (current.isValid() && m_rows)
        m_rows->selectRow(LogGridModel::toGridRow(current.row()));
}

LogGridPage::LogGridPage(LogGrid* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("LogPage"));
    grid->setParent(this);
}

void LogGridPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int frame = 2 * m_grid->frameWidth();
    // One row height is set aside for the header and the rest is cut to whole rows. With a row
    // height of 20 and no frame, a page 210 high gives 190 / 20 = 9 rows and a grid of 200. A page
    // lower than the header gives 0 rows, not a negative count.
    const int rows = qMax(0, height() - frame - LogGrid::DefaultRowHeight) / LogGrid::DefaultRowHeight;
    m_grid->setGeometry(0, 0, width(), frame + LogGrid::DefaultRowHeight * (rows + 1));
}
