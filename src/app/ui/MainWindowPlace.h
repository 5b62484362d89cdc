#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The main window's place on the screen, kept in "window.ini" beside the program (never in the log's settings
// copy): written when the window closes, taken again when it is first shown. A place on a screen that is no
// longer there is left to the window system.
class MainWindowPlace : public QObject
{
public:
    MainWindowPlace(QWidget& window, const QString& programFolder);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();
    void save() const;

    QWidget& m_window;
    QString m_path;
    bool m_restored = false;
};

inline constexpr const char* kMainWindowPlaceFile = "window.ini";
