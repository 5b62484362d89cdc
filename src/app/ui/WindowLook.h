#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

// The colours and fonts of the main window, shared by its parts.
namespace WindowLook {

inline const QColor kNavy(0, 0, 128);
inline const QColor kBlue(0, 0, 255);
inline const QColor kGrey(128, 128, 128);
inline const QColor kRed(255, 0, 0);
inline const QColor kEditBackground(221, 255, 238);
inline const QColor kFocusBackground(223, 235, 255);
inline const QColor kEmptyBackground(255, 0, 0);
inline const QColor kWindowBackground(240, 240, 240);
// The pixel size of the two panels' text (the station summary is written smaller when it would not fit).
constexpr int kPanelPixels = 29;

inline QFont pixelFont(const QString& family, int pixels, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

inline void setTextColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
    w->setPalette(p);
}

} // namespace WindowLook
