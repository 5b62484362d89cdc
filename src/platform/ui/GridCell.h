#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <optional>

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

// A grid's cell font and its metrics, made once instead of for every painted cell; made again only when
// the face standing in for the font's family changes.
class GridCellFont
{
public:
    explicit GridCellFont(QFont (*make)()) : m_make(make) {}

    // Made again first if another face now stands in for the family.
    const GridCellFont& current()
    {
        if (!m_metrics || QFont::substitute(m_font.family()) != m_substitute) {
            m_font = m_make();
            m_substitute = QFont::substitute(m_font.family());
            m_metrics.emplace(m_font);
        }
        return *this;
    }
    const QFont& font() const { return m_font; }
    const QFontMetrics& metrics() const { return *m_metrics; }

private:
    QFont (*m_make)();
    QFont m_font;
    QString m_substitute;
    std::optional<QFontMetrics> m_metrics;
};
