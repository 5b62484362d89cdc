/*
 * Lets Qt views read the log store directly: a query shifts the view's row by one and fetches the
 * cell, and nothing is cached here. In the other direction the store's signals become model
 * resets, cell changes or header changes, and its destruction leaves an empty model.
 */
#include "app/ui/LogGridModel.h"

#include "log/LogRows.h"

LogGridModel::LogGridModel(LogRows& rows, QObject* parent) : QAbstractTableModel(parent), m_rows(&rows)
{
    connect(&rows, &LogRows::layoutReset, this, &LogGridModel::onLayoutReset);
    connect(&rows, &LogRows::cellChanged, this, &LogGridModel::onCellChanged);
    connect(&rows, &QObject::destroyed, this, &LogGridModel::onRowsDestroyed);
}

int LogGridModel::rowCount(const QModelIndex& parent) const
{
    // The title row is not counted: a store of 5 rows gives 4 model rows. A valid parent gives 0
    // because table cells have no children.
    return parent.isValid() || !m_rows ? 0 : m_rows->rowCount() - 1;
}

int LogGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_rows ? 0 : int(LogRows::ColumnCount);
}

QVariant LogGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || !m_rows)
        return {};
    const int gridRow = toGridRow(index.row());
    if (gridRow < 1 || gridRow >= m_rows->rowCount() || index.column() >= LogRows::ColumnCount)
        return {};
    return m_rows->cell(gridRow, index.column());
}

QVariant LogGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_rows)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < LogRows::ColumnCount ? m_rows->cell(0, section) : QVariant();
    return QString::number(toGridRow(section));
}

Qt::ItemFlags LogGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void LogGridModel::onLayoutReset()
{
    // The store has already changed by the time it tells us; a reset is all a view needs then.
    beginResetModel();
    endResetModel();
}

void LogGridModel::onRowsDestroyed()
{
    // destroyed comes from the QObject destructor, when the LogRows part is already gone, so
    // nothing here may read the store.
    beginResetModel();
    m_rows = nullptr;
    endResetModel();
}

void LogGridModel::onCellChanged(int row, int col)
{
    // The titles have no model index, since toModelRow(0) is -1, so their changes go out as header
    // changes.
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex i = index(toModelRow(row), col);
    emit dataChanged(i, i, {Qt::DisplayRole});
}
