/*
 * Paints the column titles with the same font and text routine as the spot cells, so both line up,
 * and fixes the sections so the user can neither resize, move nor click them.
 */
#include "cluster/ui/SpotHeader.h"

#include "cluster/ui/SpotDelegate.h"

#include <QPainter>

SpotHeader::SpotHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
    setFont(SpotDelegate::cellFont());
}

void SpotHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The last pixel column and row belong to the grid line: a 100 x 21 section leaves a 99 x 20
    // cell to fill.
    const QRect cell = rect.adjusted(0, 0, -1, -1);
    painter->setPen(SpotDelegate::OutlineColor);
    painter->drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());

    painter->fillRect(cell, SpotDelegate::HeaderBackground);
    painter->setPen(SpotDelegate::HeaderText);
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    SpotDelegate::drawCellText(painter, cell, text);

    // Drawn after the text, this one-pixel frame in the background colour covers any glyph parts
    // that reach the cell's edge.
    painter->setPen(SpotDelegate::HeaderBackground);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    painter->restore();
}
