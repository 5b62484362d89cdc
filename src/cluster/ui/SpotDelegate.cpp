#include "cluster/ui/SpotDelegate.h"

#include "cluster/ui/SpotModel.h"
#include "cluster/SpotRows.h"
#include "platform/ui/GridCell.h"

#include <QPainter>

QFont SpotDelegate::cellFont()
{
    QFont f(QStringLiteral("Consolas"));
    f.setPixelSize(18);
    return f;
}

namespace {

const GridCellFont& cachedCellFont()
{
    static GridCellFont cache(&SpotDelegate::cellFont);
    return cache.current();
}

} // namespace

void SpotDelegate::drawCellText(QPainter* painter, const QRect& cell, const QString& text)
{
    const GridCellFont& cached = cachedCellFont();
    const QFont& f = cached.font();
    const QFontMetrics& fm = cached.metrics();
    // A substitute face taller than the cell is raised just enough to keep its descenders visible.
    const int baseline = qMin(cell.top() + 2 + fm.ascent(), cell.bottom() - 1 - fm.descent());
    painter->save();
    painter->setClipRect(cell);
    painter->setFont(f);
    painter->drawText(QPoint(cell.left() + 2, baseline), text);
    painter->restore();
}

void SpotDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view leaves the grid lines to us: each item's last pixel column and row are the line.
    const QRect cell = option.rect.adjusted(0, 0, -1, -1);
    if (!cell.isValid())
        return;
    const QColor background = rowBackground(SpotModel::toGridRow(index.row()));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    DrawGridCellOutline(painter, cell, OutlineColor);

    painter->fillRect(cell, background);
    painter->setPen(index.data(SpotModel::WorkedRole).toBool() ? WorkedTextColor : TextColor);
    drawCellText(painter, cell, index.data(Qt::DisplayRole).toString());

    painter->setPen(background);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    painter->restore();
}
