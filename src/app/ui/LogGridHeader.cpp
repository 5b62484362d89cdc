#include "app/ui/LogGridHeader.h"

#include "app/ui/LogGridDelegate.h"

#include <QPainter>

LogGridHeader::LogGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
    setFont(LogGridDelegate::cellFont());
}

void LogGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);

    // Same geometry as a data cell: the last pixel column and row belong to the grid line.
    const QRect cell = rect.adjusted(0, 0, -1, -1);
    painter->setPen(LogGridDelegate::OutlineColor);
    painter->drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());

    painter->fillRect(cell, Background);
    // As in the data cells, the frame goes under the text so that "Čas" keeps its caron.
    painter->setPen(Background);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    painter->setPen(TextColor);
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    LogGridDelegate::drawCellText(painter, cell, text);
    painter->restore();
}
