#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The rows of the spot list: row 0 holds the column titles, rows 1 onward the spots in arrival
// order. The empty list is the title row and one empty row. There is no row limit.
class SpotRows
{
public:
    static constexpr int ColumnCount = 5;
    enum Column
    {
        ColTime = 0,
        ColFrequency,
        ColSpotter,
        ColDxCall,
        ColComment
    };

    SpotRows();

    // Rows including the title row (at least 2).
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const QString& cell(int row, int col) const { return m_rows[row][col]; }
    QStringList row(int row) const;
    void setHeaderTexts(const QStringList& texts);

    // The row made current by the last append (1 when the list is empty).
    int selectedRow() const { return m_selected; }
    // True when row 1 holds no spot yet, so the next spot fills it instead of adding a row.
    bool isEmpty() const { return m_rows[1][ColTime].isEmpty(); }

    // Cuts a received, right-trimmed spot line into its five cells and makes it the newest row.
    void AppendSpotRow(const QString& line);
    // Back to the title row and one empty row.
    void ClearSpot();

private:
    std::vector<std::array<QString, ColumnCount>> m_rows;
    int m_selected = 1;
};
