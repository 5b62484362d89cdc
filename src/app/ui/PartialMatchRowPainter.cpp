#include "app/ui/PartialMatchRowPainter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {
constexpr int kKeptTexts = 64; // a few lists' worth
}

void PartialMatchRowPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QString text = row.text;
    row.text.clear();
    const QWidget* widget = row.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget); // the row without its text
    if (text.isEmpty())
        return;
    // Where and in which colour the style puts a row's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &row, widget).adjusted(margin, 0, -margin, 0);
    QPalette::ColorGroup group = row.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(row.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QStaticText& laid = laidOut(text, row.font);
    const QSizeF size = laid.size();
    const qreal x = row.displayAlignment & Qt::AlignRight ? area.right() + 1 - size.width() : area.left();
    const qreal y = area.top() + (area.height() - size.height()) / 2;
    painter->save();
    painter->setClipRect(area);
    painter->setFont(row.font);
    painter->setPen(row.palette.color(group, row.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
    painter->drawStaticText(QPointF(x, y), laid);
    painter->restore();
}

const QStaticText& PartialMatchRowPainter::laidOut(const QString& text, const QFont& font) const
{
    // Struck-through rows are told apart: the decoration is part of the laid-out text.
    const QString key = font.key() + QLatin1Char('\n') + text;
    auto found = m_laidOut.find(key);
    if (found != m_laidOut.end())
        return *found;
    if (m_laidOut.size() >= kKeptTexts)
        m_laidOut.clear();
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    return *m_laidOut.insert(key, laid);
}
