#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

// The outline of a grid cell as the grids draw it: the sides run through the corners just past the cell,
// so its right and bottom sides fall on the grid lines the view leaves to the delegate.
inline void DrawGridCellOutline(QPainter* painter, const QRect& cell, const QColor& color)
{
    const int l = cell.left();
    const int t = cell.top();
    const int r = cell.right() + 1;
    const int b = cell.bottom() + 1;
    painter->setPen(color);
    painter->drawLine(l, t, r, t);
    painter->drawLine(r, t, r, b);
    painter->drawLine(r, b, l, b);
    painter->drawLine(l, b, l, t);
}
