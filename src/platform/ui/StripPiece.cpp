#include "platform/ui/StripPiece.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

StripPiece::StripPiece(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void StripPiece::setSmallestPixels(int pixels)
{
    m_smallestPixels = pixels;
    update();
}

QFont StripPiece::shownFont() const
{
    QFont shown = font();
    const int room = contentsRect().width();
    if (m_smallestPixels <= 0 || shown.pixelSize() <= 0)
        return shown;
    while (shown.pixelSize() > m_smallestPixels && QFontMetrics(shown).horizontalAdvance(text()) > room)
        shown.setPixelSize(shown.pixelSize() - 1);
    return QFontMetrics(shown).horizontalAdvance(text()) <= room ? shown : font();
}

QString StripPiece::shownText() const
{
    return QFontMetrics(shownFont()).elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QString StripPiece::shownToolTip() const
{
    const QString own = toolTip();
    if (!elided() || own.contains(text()))
        return own;
    return own.isEmpty() ? text() : text() + QLatin1Char('\n') + own;
}

QSize StripPiece::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(),
            QLabel::minimumSizeHint().height()};
}

void StripPiece::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shownFont());
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

bool StripPiece::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    const QString tip = shownToolTip();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
    return true;
}
