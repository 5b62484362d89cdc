#pragma once

#include "contest/StageClock.h"
#include "i18n/Languages.h"
#include "map/StationMapScene.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class LogRows;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;
class RotatorControl;
class StationMapWindow;
struct RotatorReading;

// The tools that work by direction: the station map (a window of its own showing the log's contacts, the
// station being typed and the antenna) and the antenna rotator (its Log menu items, turning to the bearing
// of the station in the entry or of the selected log row, the azimuth in the state strip). Built by the main
// window's layout from the pieces it needs; the window only starts it and hands it the language.
class DirectionTools : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QWidget* window = nullptr;
        QString programFolder;
        QLabel* rotatorState = nullptr;
        QMenu* logMenu = nullptr;
        QLineEdit* callsign = nullptr;
        QLineEdit* locator = nullptr;
        LogRows* rows = nullptr;
        std::function<QString()> ownLocator;
        std::function<StageWindow()> stage; // the contest stage in force (0, 0 when none)
        // Every band log of the contest, the shown one's rows being `rows` (none: `rows` alone).
        std::function<QVector<MapBandLog>()> bandLogs;
        QString coastlinePath;
        // Runs a handler the way the window runs its own (errors shown, the rest abandoned).
        std::function<void(const std::function<void()>&)> guarded;
    };
    explicit DirectionTools(Parts parts, QObject* parent = nullptr);
    ~DirectionTools() override;

    // Reads "rot.ini" and starts the rotator when one is configured (once the window has started up).
    void start();
    void applyLanguage(Language language);

    RotatorControl& rotator() { return *m_rotator; }
    QAction* mapItem() const { return m_mapItem; }
    // The map window once it has been opened (null before).
    StationMapWindow* stationMap() const;
    QAction* rotatorItem() const { return m_rotatorItem; }
    QAction* turnItem() const { return m_turnItem; }
    QAction* stopItem() const { return m_stopItem; }

    // The bearing to turn to: the QTF of the entry's locator, or of the selected log row's when the entry is
    // empty; -1 when there is none (a locator not complete, the own locator, an empty log).
    int targetBearing() const;

    // The contest's bands changed (held, added, another shown) or contacts were saved on any band: the map
    // follows before the next frame.
    void contestChanged() { logChanged(); }

    // The menu's handlers.
    void showStationMap();
    void rotatorSettings();
    void turnAntenna();
    void stopAntenna();

private:
    void buildMenu();
    void rotatorStarted();
    void logChanged();
    void refreshContacts();
    void refreshTyped();
    void refreshAntenna();

    Parts m_parts;
    RotatorControl* m_rotator = nullptr;
    QPointer<StationMapWindow> m_map;
    Language m_language = Language::None;
    bool m_contactsQueued = false;
    QAction* m_mapItem = nullptr;
    QAction* m_rotatorItem = nullptr;
    QAction* m_turnItem = nullptr;
    QAction* m_stopItem = nullptr;
};
