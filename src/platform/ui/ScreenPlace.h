#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// A window in the middle of the primary screen's free area (before it is first shown, or as it shows).
inline void CentreOnPrimaryScreen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}
