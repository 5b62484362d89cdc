#pragma once

#include <QProxyStyle>

// The program's style (a base style such as Fusion), with the arrow of a menu bar's or tool bar's extension
// button read only when the button is first painted. Qt asks for that arrow whenever a menu bar is made,
// and reading it loads every image format plugin, all before the window can be shown; the main window's
// menu bar never needs the button, as all its menus fit.
class DeferredIconStyle : public QProxyStyle
{
public:
    explicit DeferredIconStyle(QStyle* base);
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
