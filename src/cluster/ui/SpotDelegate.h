#pragma once

#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>

// Paints the cells of the spot list (SpotDrawCell): maroon text in "Consolas" 18 px on light blue
// (odd rows) or light yellow (even rows); the selection is not shown.
class SpotDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static inline const QColor OutlineColor{205, 205, 205};
    static inline const QColor TextColor{128, 0, 0};
    static inline const QColor WorkedTextColor{160, 160, 160}; // a spot of a station already worked
    static inline const QColor OddBackground{223, 235, 255};
    static inline const QColor EvenBackground{255, 255, 179};
    static inline const QColor HeaderBackground{0, 128, 255};
    static inline const QColor HeaderText{255, 255, 255};
    static inline const QColor GridBackground{255, 251, 240};

    using QStyledItemDelegate::QStyledItemDelegate;

    static QFont cellFont();
    // Background of a spot row (grid row numbers: 1 is the first spot).
    static QColor rowBackground(int gridRow) { return gridRow % 2 == 1 ? OddBackground : EvenBackground; }
    // Writes a cell's text at (left + 2, top + 2), clipped to the cell.
    static void drawCellText(QPainter* painter, const QRect& cell, const QString& text);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
