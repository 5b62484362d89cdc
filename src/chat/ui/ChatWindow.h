#pragma once

#include "chat/ChatSked.h"
#include "chat/ChatTexts.h"

#include <QWidget>

class ChatClient;
class ChatLook;
class ChatSkedsModel;
class ChatUsersFilter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

// The chat window (not modal): the room's lines, the line to type into, the users list with its filters, and
// the sked list. It asks, by signals, for what reaches beyond it: the entry, the antenna, a sked taken from a
// line, another room.
class ChatWindow : public QWidget
{
    Q_OBJECT
public:
    ChatWindow(ChatClient& client, ChatSkedsModel& skeds, QWidget* parent);

    void setTexts(const ChatTexts& texts);
    // The state line at the top (the same words as the main window's strip).
    void showState(const QString& text);
    // The room box: 0 for the log's band, else a room number.
    void showRoom(int roomSetting);
    // The antenna's beam for the "only in the beam" filter; width 0 while no rotator answers.
    void setBeam(int azimuth, int width);

    // The call and locator of the selected user, or of the selected line's sender; empty when none.
    QString selectedCall() const;
    QString selectedLocator() const;
    // The selected line of the room (a row of the client's lines), -1 when none.
    int selectedLine() const;
    int selectedSked() const;

signals:
    void workRequested(const QString& call, const QString& locator);
    void turnRequested(const QString& call, const QString& locator);
    void skedRequested(int line);
    void skedStatusRequested(int row, ChatSked::Status status);
    void roomChosen(int roomSetting);
    void logInRequested(bool logIn);
    void placeChanged(const QRect& place);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildLines();
    QWidget* buildUsers();
    QWidget* buildSkeds();
    void send();
    void sendPrivate();
    void work(bool turn);
    void applyFilters();
    void scrollToNewLine();

    ChatClient& m_client;
    ChatSkedsModel& m_skeds;
    ChatTexts m_texts;
    ChatUsersFilter* m_filter = nullptr;
    ChatLook* m_usersLook = nullptr;
    ChatLook* m_linesLook = nullptr;
    QLabel* m_state = nullptr;
    QComboBox* m_room = nullptr;
    QPushButton* m_logIn = nullptr;
    QTableView* m_lines = nullptr;
    QLineEdit* m_input = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_private = nullptr;
    QTableView* m_users = nullptr;
    QCheckBox* m_notWorked = nullptr;
    QCheckBox* m_within = nullptr;
    QSpinBox* m_withinKm = nullptr;
    QCheckBox* m_inBeam = nullptr;
    QPushButton* m_toEntry = nullptr;
    QPushButton* m_turn = nullptr;
    QTableView* m_skedView = nullptr;
    QPushButton* m_skedFromLine = nullptr;
    QPushButton* m_skedDone = nullptr;
    QPushButton* m_skedCancel = nullptr;
    QLabel* m_usersCaption = nullptr;
    QLabel* m_skedsCaption = nullptr;
    int m_beamAzimuth = 0;
    int m_beamWidth = 0;
    bool m_scrollQueued = false;
    bool m_fromLines = false; // the line's sender was chosen last, not a user of the list
};
