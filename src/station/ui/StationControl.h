#pragma once

#include "i18n/Languages.h"
#include "station/StationClient.h"
#include "station/StationLogOwners.h"
#include "station/StationTexts.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class StripPiece;
class QLineEdit;
class QMenu;
class QWidget;
class Platform;
class StationWindow;

// The station network in the main window: the state and "worked on" strip, the Log menu's two items (the
// "Station" window and the settings dialog), and the client, started from station.ini when it is enabled.
class StationControl : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        QString programFolder;
        StationClient::LogSource log;
        std::function<Language()> language;
        // The save dialog and boxes of a restore, and the clock the stages go by (none: the computer's).
        Platform* platform = nullptr;
        // Opens a restored log as a chosen log is opened.
        std::function<void(const QString& path)> openLog;
        // The open log's path (empty: none): its copies on the broker go under a token kept for it.
        std::function<QString()> logPath;
    };

    // Items go into logMenu before `before`; the strip's labels into stripParent at the given places.
    StationControl(Hooks hooks, QWidget* window, QMenu* logMenu, QAction* before, QWidget* stripParent,
                   const QRect& statePlace, const QRect& workedPlace, QLineEdit* callsign);
    ~StationControl() override;

    StationClient& client() { return m_client; }
    // Starts (or stops) the client as station.ini says.
    void startFromSettings();
    void showWindow();
    void showSettings();
    QAction* windowItem() const { return m_windowItem; }
    QAction* settingsItem() const { return m_settingsItem; }
    int unreadChat() const { return m_unreadChat; }
    // The interface language changed: captions and the state line follow at once.
    void setLanguage(Language language);

private:
    void applyLanguage();
    void showState();
    void showWorkedOn();
    static void setFitted(QLabel* label, const QString& text);
    void restore(QWidget* dialogParent);
    void say(const QString& text);

    Hooks m_hooks;
    StationLogOwners m_owners;
    QWidget* m_window;
    StationClient m_client;
    StationTexts m_texts;
    bool m_permissionsSaid = false; // station.ini made owner-only, said once
    QAction* m_windowItem = nullptr;
    QAction* m_settingsItem = nullptr;
    StripPiece* m_state = nullptr;
    StripPiece* m_worked = nullptr;
    QLineEdit* m_callsign = nullptr;
    QPointer<StationWindow> m_stationWindow;
    int m_unreadChat = 0;
};
