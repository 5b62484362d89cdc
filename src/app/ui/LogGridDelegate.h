#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class LogRows;

// Paints every data cell of the log grid itself: a light grey outline through the cell's corners,
// then the row's colours (selected, selected with the dupe warning, odd, even) and the text.
class LogGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static inline const QColor OutlineColor{205, 205, 205};
    static inline const QColor DupeFont{255, 255, 128};
    static inline const QColor DupeBackground{255, 0, 0};
    static inline const QColor SelectedFont{255, 255, 255};
    static inline const QColor SelectedBackground{75, 10, 148};
    static inline const QColor RowFont{0, 0, 128};
    static inline const QColor OddBackground{223, 235, 255};
    static inline const QColor EvenBackground{255, 255, 179};

    explicit LogGridDelegate(const LogRows& rows, QObject* parent = nullptr);

    // Asked on every paint of the selected row: is the dupe warning shown right now?
    void setDupeShownQuery(std::function<bool()> query) { m_dupeShown = std::move(query); }

    // The grid's cell font: "Consolas", 18 pixels.
    static QFont cellFont();

    // Where and how wide a cell's text goes: its baseline origin and a horizontal scale below 1 when the
    // text is wider than the cell.
    struct TextLayout
    {
        QPointF origin;
        qreal horizontalScale = 1.0;
    };
    static TextLayout cellTextLayout(const QRect& cell, const QString& text);
    // The rectangle the text's ink can cover in that layout (accent marks and descenders included).
    static QRectF cellTextInk(const QRect& cell, const QString& text);

    // Writes a cell's text at (left + 2, top + 2) in the cell font and the painter's pen, clipped to the
    // cell; lowered or raised to keep accents and descenders in the row, narrowed to fit the column.
    static void drawCellText(QPainter* painter, const QRect& cell, const QString& text);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPointer<const LogRows> m_rows;
    std::function<bool()> m_dupeShown;
};
