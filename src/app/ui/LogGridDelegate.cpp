#include "app/ui/LogGridDelegate.h"

#include "app/LogRows.h"
#include "app/ui/LogGridModel.h"

#include <QPainter>

LogGridDelegate::LogGridDelegate(const LogRows& rows, QObject* parent) : QStyledItemDelegate(parent), m_rows(rows)
{
}

QFont LogGridDelegate::cellFont()
{
    QFont f(QStringLiteral("Consolas"));
    f.setPixelSize(18);
    return f;
}

void LogGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect cell = option.rect;
    if (!cell.isValid())
        return;
    const int gridRow = LogGridModel::toGridRow(index.row());

    QColor font = RowFont;
    QColor background = gridRow % 2 == 1 ? OddBackground : EvenBackground;
    if (gridRow == m_rows.selectedRow()) {
        const bool dupe = m_dupeShown && m_dupeShown();
        font = dupe ? DupeFont : SelectedFont;
        background = dupe ? DupeBackground : SelectedBackground;
    }

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);

    // The outline runs through the corners just past the cell, i.e. over the grid lines beside it.
    const int l = cell.left();
    const int t = cell.top();
    const int r = cell.right() + 1;
    const int b = cell.bottom() + 1;
    painter->setPen(OutlineColor);
    painter->drawLine(l, t, r, t);
    painter->drawLine(r, t, r, b);
    painter->drawLine(r, b, l, b);
    painter->drawLine(l, b, l, t);

    painter->fillRect(cell, background);
    painter->setClipRect(cell);
    painter->setFont(cellFont());
    painter->setPen(font);
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->drawText(QRect(l + 2, t + 2, cell.width() - 2, cell.height() - 2),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);

    // Framing in the background colour keeps text off the cell's edge pixels.
    painter->setClipping(false);
    painter->setPen(background);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    painter->restore();
}
