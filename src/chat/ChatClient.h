#pragma once

#include "chat/ChatFrame.h"
#include "chat/ChatLineReader.h"
#include "chat/ChatMessagesModel.h"
#include "chat/ChatUsersModel.h"

#include <QObject>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>
#include <QVector>

// The chat client, "pipe" dialect (frames of "|"-separated fields): logs in, asks for the room's snapshot,
// keeps the room's users and lines, answers and sends keep-alives, reconnects by itself with a growing pause
// after a drop, and logs out cleanly. Everything runs on the event loop; nothing waits.
class ChatClient : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Off,
        Connecting,
        LoggingIn,
        Online,
        Retrying,
        Refused
    };
    struct Timing
    {
        int loginFallbackMs = 2000; // login sent when the server's greeting does not come
        int connectMs = 10000;
        int handshakeMs = 45000;  // connected but not logged in by then: dropped
        int probeAfterMs = 90000; // nothing heard for so long: a probe sent
        int dropAfterMs = 210000; // nothing heard for so long: the link is dead
        QVector<int> retryMs{2000, 5000, 10000, 20000, 30000};
    };
    struct Login
    {
        QString host;
        int port = 23001;
        QString call;
        QString password; // never logged nor shown
        int room = 2;
        QString locator; // set in the room after login
        QString name;    // likewise, when not empty
    };

    explicit ChatClient(QObject* parent = nullptr);
    ~ChatClient() override;

    void setTiming(const Timing& timing) { m_timing = timing; }
    void setClientName(const QString& name) { m_clientName = name; }
    void start(const Login& login);
    // Logs out (when logged in) and closes; no reconnect.
    void stop();
    // Another room: the client logs in again into it.
    void setRoom(int room);
    // The own locator, sent to the room at once when logged in.
    void setOwnLocator(const QString& locator);

    // A line typed by the operator: "/cq CALL text" goes to CALL, another "/" command to the server as it
    // stands, anything else to the room. False (nothing sent) while not logged in or for an empty line.
    bool sendLine(const QString& typed);
    bool sendPrivate(const QString& call, const QString& text);

    State state() const { return m_state; }
    bool running() const { return m_state != State::Off; }
    int room() const { return m_login.room; }
    QString call() const { return m_login.call; }
    QString refusal() const { return m_refusal; }
    int retryDelayMs() const { return m_retryDelay; }
    bool retryPending() const { return m_retry.isActive(); }
    ChatUsersModel& users() { return m_users; }
    ChatMessagesModel& messages() { return m_messages; }

signals:
    void stateChanged();
    // A line shown in the room (also history and our own echo: see the message's flags).
    void messageArrived(const ChatMessage& message);
    // The server refused the login (wrong password, unknown call): said once; the client stays off the server.
    void loginRefused(const QString& text);

private:
    void setState(State state);
    void connectNow();
    void connected();
    void dropped();
    void retry();
    void readSome();
    void handleLine(const QByteArray& bytes);
    void handleLoginStatus(const ChatFrame& frame);
    void handleUsers(const ChatFrame& frame);
    void handleMessage(const ChatFrame& frame);
    void sendLogin();
    void sendFrame(const QString& frame);
    void sendCommand(const QString& text);
    void heard();

    Login m_login;
    Timing m_timing;
    QString m_clientName = QStringLiteral("Vantrebisko");
    QTcpSocket m_socket;
    ChatLineReader m_reader;
    ChatUsersModel m_users;
    ChatMessagesModel m_messages;
    QTimer m_loginFallback;
    QTimer m_handshake;
    QTimer m_probe;
    QTimer m_dead;
    QTimer m_retry;
    State m_state = State::Off;
    QString m_refusal;
    bool m_loginSent = false;
    bool m_accepted = false;
    bool m_snapshotDone = false;
    bool m_readQueued = false;
    int m_attempt = 0;
    int m_retryDelay = 0;
    qint64 m_lastSeen = 0; // the newest line's Unix time, so a new login asks only for what came since
    QVector<ChatUser> m_snapshot;
    QSet<QString> m_seen;    // keys of lines shown (sender, time, text): replayed history is not shown twice
    QStringList m_seenOrder; // the same keys, oldest first, to keep the set bounded
};
