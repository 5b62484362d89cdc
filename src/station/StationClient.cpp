#include "station/StationClient.h"

#include "log/LogRows.h"
#include "station/MosquittoLink.h"

#include <QTimer>
#include <QUuid>

using namespace StationMessages;

namespace {
// How long a position with an empty log listens before it publishes (see onConnected).
constexpr int kEmptyLogJoinDelayMs = 1000;
// The chat kept for a window opened later; the oldest lines go first.
constexpr int kChatHistoryLines = 1000;
} // namespace

StationClient::StationClient(QObject* parent) : QObject(parent) {}

StationClient::~StationClient() = default;

QString StationClient::band() const
{
    return m_source.band ? m_source.band() : QString();
}

void StationClient::start(const StationSettings& settings)
{
    stop();
    m_settings = settings;
    m_problemSaid.clear();
    if (!settings.enabled || settings.host.trimmed().isEmpty())
        return;
    m_position = topicLevel(settings.position.trimmed().isEmpty() ? band() : settings.position);
    m_contest = !settings.contest.trimmed().isEmpty()
                    ? topicLevel(settings.contest)
                    : defaultContestId(m_source.contestName ? m_source.contestName() : QString(),
                                       m_source.contestStart ? m_source.contestStart() : QString());
    const quint64 generation = ++m_generation;
    QPointer<StationClient> self(this);
    // The events come on the worker thread; each is handed to this object's thread.
    MosquittoLink::Events events;
    events.connected = [self, generation] {
        QMetaObject::invokeMethod(self, [self, generation] { if (self) self->onConnected(generation); }, Qt::QueuedConnection);
    };
    events.refused = [self, generation](const QString& reason, bool login) {
        QMetaObject::invokeMethod(self, [=] { if (self) self->onRefused(generation, reason, login); }, Qt::QueuedConnection);
    };
    events.lost = [self, generation](const QString& reason, bool tls) {
        QMetaObject::invokeMethod(self, [=] { if (self) self->onLost(generation, reason, tls); }, Qt::QueuedConnection);
    };
    events.message = [self, generation](const QByteArray& topic, const QByteArray& payload, bool retained, bool oversized) {
        QMetaObject::invokeMethod(self, [=] { if (self) self->onMessage(generation, topic, payload, retained, oversized); },
                                  Qt::QueuedConnection);
    };
    const QString clientId = QStringLiteral("vantrebisko-%1-%2")
                                 .arg(m_position, QUuid::createUuid().toString(QUuid::Id128).left(8));
    setState(State::Connecting);
    m_link = std::make_unique<MosquittoLink>(settings, clientId, contestFilter(m_contest), std::move(events), m_retryMs);
}

void StationClient::stop()
{
    ++m_generation;
    m_link.reset();
    forgetSent();
    setState(State::Off);
}

void StationClient::logChanged()
{
    if (!m_link || m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        publishChanges();
    });
}

void StationClient::forgetSent()
{
    m_sent.clear();
    m_sentRows.clear();
    m_sentSettings.clear();
}

// The usual change, a contact logged: the rows sent before are all still there, unchanged and in their
// places, and new ones follow. Only those are numbered and published; anything else goes the whole way.
bool StationClient::publishAppended(const LogRows& rows, const QString& bandLabel)
{
    const int count = rows.isEmptyLog() ? 0 : rows.rowCount() - 1;
    const int sent = int(m_sentRows.size());
    if (sent == 0 || count < sent || bandLabel != m_idMaker.band())
        return false;
    for (int i = 0; i < sent; ++i)
        if (rows.rowLine(i + 1) != m_sentRows[i])
            return false;
    for (int i = sent; i < count; ++i) {
        const QString id = m_idMaker.next(rows.row(i + 1));
        const QString& line = rows.rowLine(i + 1);
        m_link->publish(contactTopic(m_contest, m_position, id), encodeContact(bandLabel, rows.row(i + 1)), true);
        m_sent.insert(id, line);
        m_sentRows.append(line);
    }
    return true;
}

void StationClient::publishChanges()
{
    if (!m_link || m_state != State::Connected || !m_source.rows)
        return;
    const LogRows* rows = m_source.rows();
    if (!rows)
        return;
    // A log without a contact while the broker holds contacts of this position (a fresh computer replacing
    // one that died) publishes nothing, not even its settings: what the broker holds of the position is what
    // a restore reads. It joins with its first contact.
    if (rows->isEmptyLog() && m_sent.isEmpty() && !m_contacts.contactsOf(m_position).isEmpty())
        return;
    const QString bandLabel = band();
    const QByteArray settings = encodeSettings(bandLabel, m_source.utf8 && m_source.utf8(),
                                               m_source.settingsLines ? m_source.settingsLines() : QStringList());
    if (settings != m_sentSettings) {
        m_link->publish(settingsTopic(m_contest, m_position), settings, true);
        m_sentSettings = settings;
    }
    if (publishAppended(*rows, bandLabel))
        return;
    const int count = rows->isEmptyLog() ? 0 : rows->rowCount() - 1;
    QHash<QString, QString> now;
    now.reserve(count);
    m_idMaker = ContactIdMaker(bandLabel);
    QVector<QString> ids;
    ids.reserve(count);
    m_sentRows.clear();
    for (int i = 0; i < count; ++i) {
        ids.append(m_idMaker.next(rows->row(i + 1)));
        // A row is encoded only when its line differs from what was sent under its id.
        const QString& line = rows->rowLine(i + 1);
        m_sentRows.append(line);
        now.insert(ids[i], line);
        const auto sent = m_sent.constFind(ids[i]);
        if (sent == m_sent.constEnd() || *sent != line)
            m_link->publish(contactTopic(m_contest, m_position, ids[i]), encodeContact(bandLabel, rows->row(i + 1)), true);
    }
    for (auto it = m_sent.constBegin(); it != m_sent.constEnd(); ++it)
        if (!now.contains(it.key()))
            m_link->publish(contactTopic(m_contest, m_position, it.key()), QByteArray(), true);
    m_sent = std::move(now);
}

bool StationClient::sendChat(const QString& text)
{
    const QString line = text.trimmed();
    if (line.isEmpty() || line.size() > kMaxChatChars || !chatCanGo())
        return false;
    for (const QChar c : line)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    m_link->publish(chatTopic(m_contest), encodeChat(m_position, line), false);
    return true;
}

QString StationClient::stateText() const
{
    return stateText(StationTextsFor(Language::English));
}

QString StationClient::stateText(const StationTexts& texts) const
{
    switch (m_state) {
    case State::Off:
        return QString();
    case State::Connecting:
        return texts.stateConnecting;
    case State::Connected:
        return texts.positionsText(int(m_contacts.positions().size()));
    case State::NoBroker:
        return m_certificateRefused ? texts.stateCertificateRefused : texts.stateNoBroker;
    case State::Refused:
        return m_loginRefused ? texts.stateWrongLogin : texts.stateRefused;
    }
    return QString();
}

void StationClient::onConnected(quint64 generation)
{
    if (generation != m_generation)
        return;
    m_problemSaid.clear();
    setState(State::Connected);
    // Whatever the broker holds of this position is sent again: what it still has is unchanged in effect,
    // what it lost or never got arrives now.
    forgetSent();
    if (ownLogHasContacts())
        return publishChanges();
    // An empty log first hears what the broker keeps of its position (the retained messages follow the
    // subscription at once), so that it can tell a new position from a replacement.
    QTimer::singleShot(kEmptyLogJoinDelayMs, this, [this, generation] {
        if (generation == m_generation)
            publishChanges();
    });
}

void StationClient::onRefused(quint64 generation, const QString& reason, bool login)
{
    if (generation != m_generation)
        return;
    m_loginRefused = login;
    setState(State::Refused);
    sayOnce(login ? QStringLiteral("The station's broker refused the user name or password (%1).").arg(reason)
                  : QStringLiteral("The station's broker refused the connection (%1).").arg(reason));
}

void StationClient::onLost(quint64 generation, const QString& reason, bool tls)
{
    if (generation != m_generation)
        return;
    const bool sameState = m_state == State::NoBroker;
    const bool textChanges = m_certificateRefused != tls;
    m_certificateRefused = tls;
    setState(State::NoBroker);
    if (sameState && textChanges)
        emit stateChanged();
    if (tls)
        sayOnce(QStringLiteral("The station's broker was refused: its TLS certificate did not check (%1).").arg(reason));
}

void StationClient::sayOnce(const QString& text)
{
    if (m_problemSaid == text)
        return;
    m_problemSaid = text;
    emit problem(text);
}

void StationClient::onMessage(quint64 generation, const QByteArray& topic, const QByteArray& payload, bool retained,
                              bool oversized)
{
    if (generation != m_generation)
        return;
    if (oversized)
        return drop();
    const Incoming in = parse(m_contest, topic, payload);
    switch (in.kind) {
    case Incoming::Malformed:
        return drop();
    case Incoming::Ignored:
        return;
    case Incoming::ContactSet:
        if (retained && in.contact.position == m_position && !m_sent.contains(in.contact.id) && ownLogHasContacts())
            return ownRetained(in.contact.id);
        m_contacts.set(in.contact);
        break;
    case Incoming::ContactCleared:
        m_contacts.clear(in.contact.position, in.contact.id);
        break;
    case Incoming::SettingsSet:
        m_contacts.setSettings(in.settings);
        break;
    case Incoming::SettingsCleared:
        m_contacts.clearSettings(in.settings.position);
        break;
    case Incoming::ChatLine:
        if (m_chatHistory.size() >= kChatHistoryLines)
            m_chatHistory.removeFirst();
        m_chatHistory.append({m_utcNow ? m_utcNow() : QDateTime::currentDateTimeUtc(), in.chat.position, in.chat.text});
        emit chatReceived(in.chat.position, in.chat.text);
        return;
    }
    emit stateChanged();
}

bool StationClient::ownLogHasContacts() const
{
    const LogRows* rows = m_source.rows ? m_source.rows() : nullptr;
    return rows && !rows->isEmptyLog();
}

void StationClient::ownRetained(const QString& id)
{
    // A contact of this position the broker kept but the log no longer holds: cleared. A position without
    // a log, or with an empty one, keeps them (and shows them), so the station still has them to restore.
    m_link->publish(contactTopic(m_contest, m_position, id), QByteArray(), true);
}

void StationClient::drop()
{
    ++m_dropped;
    emit droppedChanged(m_dropped);
}

void StationClient::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}
