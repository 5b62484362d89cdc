#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QTabWidget;
class QWidget;

// Sets the captions of a language on the window's controls found by their given names: the window's title
// ("TForm1"), the tabs ("TabCtrl0"...), menus, items, frames, labels and buttons.
void ApplyWindowCaptions(QWidget& window, QTabWidget& tabs, const QList<QPair<QString, QString>>& captions);
