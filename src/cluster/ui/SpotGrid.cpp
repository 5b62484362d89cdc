/*
 * Shows the spot rows as a read-only table and keeps the newest one selected. The grid owns the
 * rows, but changes them through the model so that the view is told of each change; appending and
 * clearing then end in syncSelection(), which copies the selected row number of the rows into the
 * view. The two overridden geometry and scroll hooks correct the vertical offset after the base
 * class has set it.
 */
#include "cluster/ui/SpotGrid.h"

#include "cluster/ui/SpotDelegate.h"
#include "cluster/ui/SpotHeader.h"
#include "cluster/ui/SpotModel.h"

#include <QHeaderView>
#include <QScrollBar>

SpotGrid::SpotGrid(QWidget* parent)
    : QTableView(parent), m_model(new SpotModel(m_rows, this)), m_delegate(new SpotDelegate(this)),
      m_header(new SpotHeader(this))
{
    setObjectName(QStringLiteral("Spot"));
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows under the header after every scroll to a new spot, as in the log grid.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFocusPolicy(Qt::ClickFocus);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setShowGrid(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, SpotDelegate::GridBackground);
    pal.setColor(QPalette::Window, SpotDelegate::GridBackground);
    setPalette(pal);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    m_header->setFixedHeight(RowHeight);
    syncSelection();
}

void SpotGrid::AppendSpotRow(const QString& line)
{
    appendSpotRows({line});
}

void SpotGrid::appendSpotRows(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    m_model->appendSpotLines(lines);
    syncSelection();
}

void SpotGrid::ClearSpot()
{
    m_model->clearSpots();
    syncSelection();
}

void SpotGrid::setHeaderTexts(const QStringList& texts)
{
    m_model->setHeaderTexts(texts);
}

void SpotGrid::setColumnWidths(const QList<int>& widths)
{
    for (int c = 0; c < widths.size() && c < SpotRows::ColumnCount; ++c)
        setColumnWidth(c, widths[c]);
}

// The empty body turns off type-ahead search, which would otherwise move the selection away from
// the newest spot when letters are typed.
void SpotGrid::keyboardSearch(const QString&) {}

void SpotGrid::syncSelection()
{
    // Grid rows count the titles and model rows do not: after the third spot selectedRow() is 3
    // and model row 2 becomes current. For the empty list it is 1, giving model row 0, the blank
    // row.
    const QModelIndex current = m_model->index(SpotModel::toModelRow(m_rows.selectedRow()), 0);
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(current);
}

void SpotGrid::updateGeometries()
{
    // The base call comes first because it sets the scroll range and offset that alignTopRow()
    // then reads.
    QTableView::updateGeometries();
    alignTopRow();
}

void SpotGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    alignTopRow();
}

void SpotGrid::alignTopRow()
{
    // Scrolled to the end, the view would align the last row with the bottom edge and show the top row
    // cut under the header; the rows start at a whole row instead, the spare pixels left blank below.
    const QScrollBar* bar = verticalScrollBar();
    // Example: 10 rows of 21 px in a 100 px viewport show 4 whole rows, so the bar's maximum is 6.
    // The base class puts the offset at 210 - 100 = 110, inside row 5; here it becomes 6 * 21 =
    // 126, the top of row 6. Comparing the offsets first avoids a repaint when it is already
    // right.
    if (bar->maximum() > 0 && bar->value() == bar->maximum() &&
        verticalHeader()->offset() != verticalHeader()->sectionPosition(bar->value())) {
        verticalHeader()->setOffsetToSectionPosition(bar->value());
        viewport()->update();
    }
}
