#include "app/ui/MainWindowPlace.h"

#include "storage/IniStore.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
const QString kSection = QStringLiteral("MainWindow");
}

MainWindowPlace::MainWindowPlace(QWidget& window, const QString& programFolder)
    : QObject(&window), m_window(window),
      m_path(QDir(programFolder).filePath(QString::fromLatin1(kMainWindowPlaceFile)))
{
    window.installEventFilter(this);
}

bool MainWindowPlace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        // The show event comes before the window is on the screen: it appears at its place at once.
        if (event->type() == QEvent::Show && !m_restored) {
            m_restored = true;
            restore();
        } else if (event->type() == QEvent::Close) {
            save();
        }
    }
    return QObject::eventFilter(watched, event);
}

void MainWindowPlace::restore()
{
    const IniStore ini(m_path);
    const int left = ini.readInteger(kSection, QStringLiteral("Left"), -1);
    const int top = ini.readInteger(kSection, QStringLiteral("Top"), -1);
    if (left < 0 && top < 0)
        return;
    const QPoint place(left, top);
    if (QGuiApplication::screenAt(place + QPoint(20, 20)))
        m_window.move(place);
}

void MainWindowPlace::save() const
{
    try {
        IniStore ini(m_path);
        const QPoint place = m_window.pos();
        if (ini.readInteger(kSection, QStringLiteral("Left"), -1) != place.x())
            ini.writeInteger(kSection, QStringLiteral("Left"), place.x());
        if (ini.readInteger(kSection, QStringLiteral("Top"), -1) != place.y())
            ini.writeInteger(kSection, QStringLiteral("Top"), place.y());
    } catch (...) {
        // A folder that cannot be written costs the window its place, nothing more.
    }
}
