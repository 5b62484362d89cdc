#pragma once

#include "chat/ChatClient.h"
#include "chat/ChatMarks.h"
#include "chat/ChatSettings.h"
#include "chat/ChatSkedsModel.h"
#include "chat/ChatTexts.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class LogRows;
class Platform;
class QAction;
class QLabel;
class StripPiece;
class QMenu;
class QWidget;
class ChatWindow;

// The chat in the main window: two menu items (the window, the settings), a strip of two lines (the chat's
// state, the last line addressed to us or a sked's reminder), the client started from kst.ini, the marks kept
// to the open log, and the sked reminders. What it asks of the window goes through the hooks.
class ChatControl : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        QString programFolder;
        std::function<const LogRows*()> rows; // the open log's band
        // The rows of the contest's other bands' logs (none while a contest has one log).
        std::function<QVector<const LogRows*>()> otherBands;
        std::function<QString()> ownLocator;
        std::function<QString()> ownCall;
        std::function<QString()> band;                // the open log's band label
        std::function<QString(double mhz)> bandOfMhz; // a sked's band from its frequency
        std::function<Language()> language;
        Platform* platform = nullptr; // the clock, the sound
        std::function<QString()> alertSound;
        // The callsign and locator filled into the entry as if typed.
        std::function<void(const QString& call, const QString& locator)> fillEntry;
        std::function<void(int bearing)> turnAntenna;
        // The antenna's azimuth and beam width; width 0 while no rotator answers.
        std::function<QPair<int, int>()> antennaBeam;
        // Hands a new sked to the other positions of the station (none without a station network).
        std::function<void(const QString& text)> shareSked;
    };

    // Items go into menu before `before`; the strip's two labels into stripParent at the given places.
    ChatControl(Hooks hooks, QWidget* window, QMenu* menu, QAction* before, QWidget* stripParent,
                const QRect& statePlace, const QRect& linePlace);
    ~ChatControl() override;

    // Reads kst.ini (made owner-only when others could read it, said once) and logs in when it says so.
    void startFromSettings();
    void showWindow();
    void showSettings();
    void setLanguage(Language language);
    // The log changed: the marks are read again on the next turn of the event loop.
    void logChanged();
    // The log's band or own locator may have changed: the room (when it follows the band) and QRB/QTF follow.
    void logSettingsChanged();
    // A sked from a line of the room (a row of the client's lines); the new sked's row, -1 when none.
    int addSkedFromLine(int line);
    void setSkedSharing(std::function<void(const QString& text)> share) { m_hooks.shareSked = std::move(share); }
    // A line of the station network's chat: a sked another position took goes into the list (once).
    void stationLineReceived(const QString& position, const QString& text);
    // Checks the skeds' reminders against the clock (the timer calls it every few seconds).
    void checkReminders();
    // A control of the window that can grow over the strip (the exchange group of moon contests): while it
    // does, the strip's lines stand back (the state stays in the chat window).
    void keepClearOf(QWidget* cover);

    ChatClient& client() { return m_client; }
    ChatSkedsModel& skeds() { return m_skeds; }
    ChatWindow* chatWindow() const;
    const ChatTexts& texts() const { return m_texts; }
    QAction* windowItem() const { return m_windowItem; }
    QAction* settingsItem() const { return m_settingsItem; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLanguage();
    bool stripCovered() const;
    void showStrip();
    void logIn(bool on);
    int roomFor(const ChatSettings& settings) const;
    ChatClient::Login loginFrom(const ChatSettings& settings) const;
    void showState();
    void messageArrived(const ChatMessage& message);
    void reminderDue(int row);
    void work(const QString& call, const QString& locator);
    void turn(const QString& call, const QString& locator);
    void rebuildMarks();
    void keepPlace(const QRect& place);
    void chooseRoom(int roomSetting);
    void tell(const QString& text);
    QDateTime now() const;
    static void setFitted(QLabel* label, const QString& text);

    Hooks m_hooks;
    QWidget* m_window;
    ChatClient m_client;
    ChatSkedsModel m_skeds;
    ChatMarks m_marks;
    ChatTexts m_texts;
    ChatSettings m_settings;
    QAction* m_windowItem = nullptr;
    QAction* m_settingsItem = nullptr;
    StripPiece* m_state = nullptr;
    StripPiece* m_line = nullptr;
    QPointer<ChatWindow> m_chatWindow;
    QPointer<QWidget> m_cover;
    QTimer m_reminders;
    QElapsedTimer m_lineAlert; // the last alert for a line addressed to us
    bool m_marksQueued = false;
    bool m_marksStale = false; // the log changed while the chat was off
    bool m_permissionsSaid = false;
};
