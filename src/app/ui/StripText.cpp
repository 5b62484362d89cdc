#include "app/ui/StripText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>

namespace {

// The width the label may take: its parent's, less what the other shown widgets of the row need.
int roomFor(const QLabel* label)
{
    const QWidget* strip = label->parentWidget();
    if (!strip)
        return label->width();
    int room = strip->contentsRect().width();
    const int spacing = strip->layout() ? std::max(0, strip->layout()->spacing()) : 0;
    for (const QObject* child : strip->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && widget != label && !widget->isHidden())
            room -= widget->sizeHint().width() + spacing;
    }
    return room - label->contentsMargins().left() - label->contentsMargins().right();
}

} // namespace

void ShowStripText(QLabel* label, const QString& text)
{
    // Each message starts from the strip's own size, not from the smaller one a long message before took.
    static const char* const kOwnPixels = "stripOwnPixels";
    if (!label->property(kOwnPixels).isValid())
        label->setProperty(kOwnPixels, label->font().pixelSize());
    const int own = label->property(kOwnPixels).toInt();
    constexpr int kSmallestPixels = 9; // the smallest the strip is still read at
    const int room = std::max(0, roomFor(label));
    QFont font = label->font();
    font.setPixelSize(own);
    while (font.pixelSize() > kSmallestPixels && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    if (font != label->font())
        label->setFont(font);
    label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, room));
    label->setToolTip(text);
    label->setVisible(true);
}
