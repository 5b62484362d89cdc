#pragma once

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

// The cluster lamp glyph ("bmpOn"/"bmpOff"): a yellow-rimmed rectangle, green when on and red when
// off, on a transparent background. The button keeps the glyph's name for whoever asks.
inline void SetLampGlyph(QPushButton* button, bool on)
{
    QPixmap pixmap(22, 17);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(255, 255, 0), 2));
    painter.setBrush(on ? QColor(64, 224, 128) : QColor(255, 0, 0));
    painter.drawRect(QRect(3, 3, 15, 10));
    painter.end();
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
    button->setProperty("glyph", on ? QStringLiteral("bmpOn") : QStringLiteral("bmpOff"));
}
