#pragma once

#include <QList>

// On-screen widths of the log grid's 14 columns in pixels, by moon contest mode; -1 is a hidden column
// (the QTH column outside moon contest mode). The printed log keeps these proportions.
inline constexpr int kLogColumnWidthsNormal[14] = {50, 80, 60, 120, 50, 60, 60, 60, 60, 80, 60, 60, 67, -1};
inline constexpr int kLogColumnWidthsMoon[14] = {50, 60, 40, 100, 40, 60, 60, 60, 60, 60, 40, 60, 67, 110};
// The dupe column narrows to make room for the vertical scroll bar, shown above this many grid rows.
inline constexpr int kDupeColumnNarrowWidth = 48;
inline constexpr int kMaxGridRowsWithoutScrollBar = 14; // header included

// The widths the grid shows for a log of `gridRows` rows (header included).
inline QList<int> LogColumnWidths(bool moonContest, int gridRows)
{
    const int* widths = moonContest ? kLogColumnWidthsMoon : kLogColumnWidthsNormal;
    QList<int> out(widths, widths + 14);
    if (gridRows > kMaxGridRowsWithoutScrollBar)
        out[12] = kDupeColumnNarrowWidth;
    return out;
}
