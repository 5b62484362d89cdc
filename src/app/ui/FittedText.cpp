/*
 * Picks a label's font size by measuring the text as one line and stepping down a pixel at a time.
 */
#include "app/ui/FittedText.h"

#include <QFontMetrics>
#include <QLabel>

void SetFittedText(QLabel* label, const QString& text, int largestPixels)
{
    constexpr int kSmallestPixels = 8;
    constexpr int kSideRoom = 4; // a little air between the text and the panel's bevel
    const int room = label->contentsRect().width() - kSideRoom;
    QFont font = label->font();
    font.setPixelSize(largestPixels);
    // A largestPixels of 8 or less is used as given, without measuring.
    while (font.pixelSize() > kSmallestPixels && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    if (font != label->font())
        label->setFont(font);
    label->setText(text);
}
