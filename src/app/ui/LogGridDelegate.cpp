#include "app/ui/LogGridDelegate.h"

#include "log/LogRows.h"
#include "app/ui/LogGridModel.h"
#include "platform/ui/GridCell.h"

#include <QPainter>

namespace {

const GridCellFont& cachedCellFont()
{
    static GridCellFont cache(&LogGridDelegate::cellFont);
    return cache.current();
}

} // namespace

LogGridDelegate::LogGridDelegate(const LogRows& rows, QObject* parent) : QStyledItemDelegate(parent), m_rows(&rows) {}

QFont LogGridDelegate::cellFont()
{
    QFont f(QStringLiteral("Consolas"));
    f.setPixelSize(18);
    return f;
}

namespace {

// How far the face's ink reaches above and below the baseline: accented capitals ("Čas") and
// descenders ("Q", "g"), measured once.
struct InkReach
{
    int above = 0;
    int below = 0;
};

InkReach cellInkReach()
{
    static const InkReach reach = [] {
        const QFontMetrics fm(LogGridDelegate::cellFont());
        InkReach r;
        for (const QChar c : QStringLiteral("ČŘŮÁÉÍŠŽĂÂÎ"))
            r.above = qMax(r.above, -fm.tightBoundingRect(QString(c)).top());
        for (const QChar c : QStringLiteral("QJgjpqy,;"))
            r.below = qMax(r.below, fm.tightBoundingRect(QString(c)).bottom());
        return r;
    }();
    return reach;
}

} // namespace

LogGridDelegate::TextLayout LogGridDelegate::cellTextLayout(const QRect& cell, const QString& text)
{
    const QFontMetrics& fm = cachedCellFont().metrics();
    const InkReach ink = cellInkReach();
    TextLayout layout;
    layout.origin = QPointF(cell.left() + 2, 0);
    // The line's top goes 2 pixels into the cell where the row has room; otherwise the text moves just
    // enough that both the marks above accented capitals and the descenders stay inside the row.
    const int lowest = cell.bottom() - ink.below;
    const int highest = cell.top() + ink.above;
    layout.origin.setY(qMax(highest, qMin(cell.top() + 2 + fm.ascent(), lowest)));
    // A text wider than its column is drawn narrower instead of being cut; one pixel stays free
    // before the grid line.
    const int room = cell.right() - 1 - (cell.left() + 2) + 1;
    const int advance = fm.horizontalAdvance(text);
    layout.horizontalScale = advance > room && advance > 0 ? qreal(room) / advance : 1.0;
    return layout;
}

QRectF LogGridDelegate::cellTextInk(const QRect& cell, const QString& text)
{
    const QFontMetrics fm(cellFont());
    const TextLayout layout = cellTextLayout(cell, text);
    const QRect ink = fm.boundingRect(text);
    const InkReach reach = cellInkReach();
    const qreal width = fm.horizontalAdvance(text) * layout.horizontalScale;
    return QRectF(layout.origin.x() + qMin(0, ink.left()) * layout.horizontalScale, layout.origin.y() - reach.above,
                  width, reach.above + reach.below + 1);
}

void LogGridDelegate::drawCellText(QPainter* painter, const QRect& cell, const QString& text)
{
    const TextLayout layout = cellTextLayout(cell, text);
    painter->save();
    painter->setClipRect(cell);
    painter->setFont(cachedCellFont().font());
    painter->translate(layout.origin);
    painter->scale(layout.horizontalScale, 1.0);
    painter->drawText(QPointF(0, 0), text);
    painter->restore();
}

void LogGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view leaves the grid lines to us: each item's last pixel column and row are the line.
    const QRect cell = option.rect.adjusted(0, 0, -1, -1);
    if (!cell.isValid())
        return;
    const int gridRow = LogGridModel::toGridRow(index.row());

    QColor font = RowFont;
    QColor background = gridRow % 2 == 1 ? OddBackground : EvenBackground;
    if (m_rows && gridRow == m_rows->selectedRow()) {
        const bool dupe = m_dupeShown && m_dupeShown();
        font = dupe ? DupeFont : SelectedFont;
        background = dupe ? DupeBackground : SelectedBackground;
    }

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);

    DrawGridCellOutline(painter, cell, OutlineColor);

    painter->fillRect(cell, background);
    // The frame in the background colour goes under the text: drawn over it, it would cut the marks of
    // accented capitals or the descenders, which together need every row of the cell.
    painter->setPen(background);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    painter->setPen(font);
    drawCellText(painter, cell, index.data(Qt::DisplayRole).toString());
    painter->restore();
}
