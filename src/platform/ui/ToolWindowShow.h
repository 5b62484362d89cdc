#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

// Shows (or raises) a tool window beside the main window without taking the keys from it: the operator
// keeps typing where the focus was. A window system that activates every window it maps anyway gets the
// active window back.
inline void ShowWithoutTakingFocus(QWidget& window)
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.show();
    window.raise();
    if (active && active != &window && !window.isAncestorOf(active))
        active->activateWindow();
}
