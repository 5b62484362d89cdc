#pragma once

#include "log/LogRows.h"

#include <QStringList>
#include <QVector>

// True when two rows hold the same cells. A row taken from a LogRows and kept shares its cells with the
// store until the store changes them, so a kept row that was not touched is told in one comparison.
inline bool SameRowCells(const QStringList& kept, const QStringList& now)
{
    if (kept.size() == now.size() && kept.constData() == now.constData())
        return true;
    return kept == now;
}

// A value worked out from each row's cells, kept with the cells it came from: after one new contact only
// that row is worked out again, while an edited, moved or deleted row is told by its cells and redone.
template <typename T>
class RowValueCache
{
public:
    // The value of data row `row`, from `compute(cells)` unless the row's cells are those it was made from.
    template <typename Compute>
    const T& value(const LogRows& rows, int row, Compute compute)
    {
        if (m_cells.size() <= row) {
            m_cells.resize(row + 1);
            m_values.resize(row + 1);
            m_known.resize(row + 1);
        }
        const QStringList& cells = rows.row(row);
        if (!m_known[row] || !SameRowCells(m_cells[row], cells)) {
            m_cells[row] = cells;
            m_values[row] = compute(m_cells[row]);
            m_known[row] = true;
        }
        return m_values[row];
    }
    // Forgets the rows from `count` on (rows the store no longer has).
    void trim(int count)
    {
        if (count < m_cells.size()) {
            m_cells.resize(count);
            m_values.resize(count);
            m_known.resize(count);
        }
    }

private:
    QVector<QStringList> m_cells;
    QVector<T> m_values;
    QVector<bool> m_known;
};
