#include "app/ui/WindowCaptions.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

void ApplyWindowCaptions(QWidget& window, QTabWidget& tabs, const QList<QPair<QString, QString>>& captions)
{
    for (const auto& [name, text] : captions) {
        if (name == QLatin1String("TForm1")) {
            window.setWindowTitle(text);
        } else if (name.startsWith(QLatin1String("TabCtrl")) && name.size() == 8) {
            tabs.setTabText(name.mid(7).toInt(), text);
        } else if (auto* menu = window.findChild<QMenu*>(name)) {
            menu->setTitle(text);
        } else if (auto* action = window.findChild<QAction*>(name)) {
            // A "-" caption is a plain separator: a separator with a text would show it beside the line,
            // and would not fold into its neighbour where the items between are hidden.
            action->setText(action->isSeparator() && text == QLatin1String("-") ? QString() : text);
        } else if (auto* group = window.findChild<QGroupBox*>(name)) {
            group->setTitle(text);
        } else if (auto* label = window.findChild<QLabel*>(name)) {
            label->setText(text);
        } else if (auto* button = window.findChild<QPushButton*>(name)) {
            button->setText(text);
        }
    }
}
