#include "app/ui/LogGridDelegate.h"

#include "log/LogRows.h"
#include "app/ui/LogGridModel.h"

#include <QFontMetrics>
#include <QPainter>

#include <optional>

namespace {

// The cell font and its metrics, made once instead of for every painted cell; made again only when the
// face standing in for "Consolas" changes.
struct CellFont
{
    QString substitute;
    QFont font;
    std::optional<QFontMetrics> metrics;
};

const CellFont& cachedCellFont()
{
    static CellFont cache;
    const QString substitute = QFont::substitute(QStringLiteral("Consolas"));
    if (!cache.metrics || cache.substitute != substitute) {
        cache.substitute = substitute;
        cache.font = LogGridDelegate::cellFont();
        cache.metrics.emplace(cache.font);
    }
    return cache;
}

} // namespace

LogGridDelegate::LogGridDelegate(const LogRows& rows, QObject* parent) : QStyledItemDelegate(parent), m_rows(&rows) {}

QFont LogGridDelegate::cellFont()
{
    QFont f(QStringLiteral("Consolas"));
    f.setPixelSize(18);
    return f;
}

void LogGridDelegate::drawCellText(QPainter* painter, const QRect& cell, const QString& text)
{
    const CellFont& cached = cachedCellFont();
    const QFont& f = cached.font;
    const QFontMetrics& fm = *cached.metrics;
    // The line's top goes 2 pixels into the cell. A substitute face taller than the cell is raised
    // just enough to keep descenders visible, so that a Q does not read as an O.
    const int baseline = qMin(cell.top() + 2 + fm.ascent(), cell.bottom() - 1 - fm.descent());
    painter->save();
    painter->setClipRect(cell);
    painter->setFont(f);
    painter->drawText(QPoint(cell.left() + 2, baseline), text);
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

    // The outline runs through the corners just past the cell, so its right and bottom sides are the grid lines.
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
    painter->setPen(font);
    drawCellText(painter, cell, index.data(Qt::DisplayRole).toString());

    // Framing in the background colour keeps text off the cell's edge pixels.
    painter->setPen(background);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    painter->restore();
}
