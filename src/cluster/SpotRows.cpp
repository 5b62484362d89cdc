/*
 * Keeps the spot list as a vector of five-cell rows that never shrinks below two, so isEmpty() can
 * read row 1 unchecked.
 */
#include "cluster/SpotRows.h"

#include "cluster/ClusterProtocol.h"

SpotRows::SpotRows()
{
    m_rows.resize(2);
}

QStringList SpotRows::row(int r) const
{
    QStringList cells;
    for (const QString& c : m_rows[r])
        cells.append(c);
    return cells;
}

void SpotRows::setHeaderTexts(const QStringList& texts)
{
    for (int c = 0; c < ColumnCount && c < texts.size(); ++c)
        m_rows[0][c] = texts[c];
}

void SpotRows::AppendSpotRow(const QString& line)
{
    if (!isEmpty()) {
        m_rows.emplace_back();
        m_selected = rowCount() - 1;
    }
    const QStringList cells = SpotCells(line);
    auto& target = m_rows.back();
    for (int c = 0; c < ColumnCount; ++c)
        target[c] = cells[c];
}

void SpotRows::ClearSpot()
{
    // Cutting to one row keeps the titles; the second row is then new and blank whatever it held.
    m_rows.resize(1);
    m_rows.emplace_back();
    m_selected = 1;
}
