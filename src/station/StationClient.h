#pragma once

#include "station/StationContacts.h"
#include "station/StationMessages.h"
#include "station/StationSettings.h"
#include "station/StationTexts.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

class LogRows;
class MosquittoLink;

// This position in the station: publishes its log (each contact retained, QoS 1, and the settings copy)
// after every save, reconciles on every (re)connect, and keeps every position's contacts, the chat and the
// connection state. Lives on the GUI thread; all broker work runs on MosquittoLink's worker.
class StationClient : public QObject
{
    Q_OBJECT
public:
    // The log as it stands: its rows, settings copy, band label and whether the file is UTF-8.
    struct LogSource
    {
        std::function<const LogRows*()> rows;
        std::function<QStringList()> settingsLines;
        std::function<QString()> band;
        std::function<bool()> utf8;
        std::function<QString()> contestName; // with its start date, builds the default contest id
        std::function<QString()> contestStart;
        // The token that tells this log's copies on the broker from another log's under the same position
        // name; kept with the log beside the program. None: one for this client's life.
        std::function<QString()> owner;
    };

    // Left: the log open is of another contest; NameTaken: another log's copies hold this position's name.
    enum class State { Off, Connecting, Connected, NoBroker, Refused, Left, NameTaken };

    explicit StationClient(QObject* parent = nullptr);
    ~StationClient() override;

    void setLogSource(LogSource source) { m_source = std::move(source); }
    // Connects with these settings (a running connection is closed first); not enabled or no host: off.
    void start(const StationSettings& settings);
    void stop();
    bool running() const { return m_link != nullptr; }

    // The log was saved (or another opened): its changes go out soon after, never during the save.
    void logChanged();
    // Publishes the log's changes now (what logChanged schedules).
    void publishChanges();

    // A chat line to every position; false when it is not plain text of one line within the limit, or when
    // the broker is not connected (nothing is then sent later: the caller keeps the line).
    bool sendChat(const QString& text);
    bool chatCanGo() const { return m_link && m_state == State::Connected; }
    struct ChatLine
    {
        QDateTime utc;
        QString position;
        QString text;
    };
    // The chat heard since the start (own lines too, as the broker hands them back), oldest first.
    const QVector<ChatLine>& chatHistory() const { return m_chatHistory; }

    State state() const { return m_state; }
    // The connection state in a few words, in the language of `texts` (English without).
    QString stateText(const StationTexts& texts) const;
    QString stateText() const;
    const QString& position() const { return m_position; }
    const QString& contest() const { return m_contest; }
    QString band() const;
    const StationContacts& contacts() const { return m_contacts; }
    // The UTC clock the stage of the "worked on" bands is judged by.
    void setClock(std::function<QDateTime()> utcNow)
    {
        m_utcNow = utcNow;
        m_contacts.setClock(std::move(utcNow));
    }
    int droppedMessages() const { return m_dropped; }

    // How long a lost broker waits before the next try.
    void setRetryInterval(int ms) { m_retryMs = ms; }

signals:
    void stateChanged();
    // A problem to say once: a wrong login or a refused TLS certificate.
    void problem(const QString& text);
    void chatReceived(const QString& position, const QString& text);
    void droppedChanged(int count);
    // The log opened is of another contest (its name and start date): this position left the station.
    void leftContest(const QString& logContest);
    // The broker holds another log's copies under this position's name: nothing is published nor cleared.
    void nameTaken(const QString& position);
    // Another log joined under this position's name (it publishes nothing there).
    void otherPositionJoined(const QString& position);

private:
    // The link's events on their way from its worker thread, in the order they came.
    struct Inbox
    {
        QMutex mutex;
        std::deque<std::function<void(StationClient&)>> events;
        bool posted = false; // a turn to take them is on its way
        bool push(std::function<void(StationClient&)> event); // true: a turn must be asked for
        std::function<void(StationClient&)> take();            // empty: none left (a new turn is then asked for)
    };
    void takeInbox(const std::shared_ptr<Inbox>& inbox);
    void onConnected(quint64 generation);
    void onRefused(quint64 generation, const QString& reason, bool login);
    void onLost(quint64 generation, const QString& reason, bool tls);
    using Incoming = StationMessages::Incoming;
    void onMessage(quint64 generation, const QByteArray& topic, const QByteArray& payload, bool retained, bool oversized);
    bool onOwnContact(const Incoming& in); // false: not to be kept
    void onOwnSettings(const Incoming& in);
    void ownGarbage(const QByteArray& topic);
    void onHello(const StationMessages::Hello& hello);
    void decideClaim();
    bool canClaim() const;
    void becomeOwner();
    void repair();
    void leave();
    QString logKey() const;
    QString ownerToken() const;
    bool ownLogHasContacts() const;
    bool publishAppended(const LogRows& rows, const QString& bandLabel);
    void forgetSent();
    void drop();
    void setState(State state);
    void sayOnce(const QString& text);

    LogSource m_source;
    StationSettings m_settings;
    std::unique_ptr<MosquittoLink> m_link;
    quint64 m_generation = 0;
    State m_state = State::Off;
    QString m_position;
    QString m_contest;
    QString m_problemSaid;
    // Whose copies this position's name holds: not known until the broker's retained copies were all heard
    // (the hello came back); Waiting: an empty log beside another log's copies (a restore to come).
    enum class Claim { Unknown, Owner, Waiting, Taken };
    Claim m_claim = Claim::Unknown;
    QString m_helloNonce;
    QString m_ownToken;
    QString m_startKey; // the contest of the log the client started with
    QString m_otherOwnerSaid;
    bool m_publishedSinceConnect = false;
    bool m_scheduled = false;
    bool m_loginRefused = false;
    bool m_certificateRefused = false; // the last try failed on the broker's TLS certificate
    int m_retryMs = 2000;
    int m_dropped = 0;
    // What the broker holds of this position as far as this client sent it (id -> the row's line).
    QHash<QString, QString> m_sent;
    // The same row by row as last published, so a contact added at the end costs one row, not the log.
    QVector<QString> m_sentRows;
    StationMessages::ContactIdMaker m_idMaker;
    QByteArray m_sentSettings;
    StationContacts m_contacts;
    QVector<ChatLine> m_chatHistory;
    std::function<QDateTime()> m_utcNow;
    bool m_heardInSlice = false;
};
