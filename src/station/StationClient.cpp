#include "station/StationClient.h"

#include "log/LogRows.h"
#include "station/MosquittoLink.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QSet>
#include <QTimer>
#include <QUuid>

#include <algorithm>

using namespace StationMessages;

namespace {
// How long the hello may take to come back before the retained copies count as all heard.
constexpr int kHelloWaitMs = 5000;
// The chat kept for a window opened later; the oldest lines go first.
constexpr int kChatHistoryLines = 1000;
// How long one turn of the event loop takes the broker's messages before the window gets its turn.
constexpr int kInboxSliceMs = 8;
} // namespace

StationClient::StationClient(QObject* parent)
    : QObject(parent), m_ownToken(QUuid::createUuid().toString(QUuid::Id128))
{
}

QString StationClient::ownerToken() const
{
    const QString token = m_source.owner ? m_source.owner() : QString();
    return token.isEmpty() ? m_ownToken : token;
}

QString StationClient::logKey() const
{
    return (m_source.contestName ? m_source.contestName().trimmed() : QString()) + QLatin1Char('\n')
           + (m_source.contestStart ? m_source.contestStart().trimmed() : QString());
}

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
    const QString contest = !settings.contest.trimmed().isEmpty()
                                ? topicLevel(settings.contest)
                                : defaultContestId(m_source.contestName ? m_source.contestName() : QString(),
                                                   m_source.contestStart ? m_source.contestStart() : QString());
    // Another contest's contacts are nothing to show or to count as worked.
    if (contest != m_contest)
        m_contacts.clearAll();
    m_contest = contest;
    m_startKey = logKey();
    m_claim = Claim::Unknown;
    const quint64 generation = ++m_generation;
    // The events come on the worker thread; they wait in the inbox for this object's thread, which takes
    // them a slice of time at a time (see takeInbox).
    auto inbox = std::make_shared<Inbox>();
    QPointer<StationClient> self(this);
    const auto post = [inbox, self](std::function<void(StationClient&)> event) {
        if (inbox->push(std::move(event)))
            QMetaObject::invokeMethod(self, [self, inbox] { if (self) self->takeInbox(inbox); }, Qt::QueuedConnection);
    };
    MosquittoLink::Events events;
    events.connected = [post, generation] { post([generation](StationClient& c) { c.onConnected(generation); }); };
    events.refused = [post, generation](const QString& reason, bool login) {
        post([=](StationClient& c) { c.onRefused(generation, reason, login); });
    };
    events.lost = [post, generation](const QString& reason, bool tls) {
        post([=](StationClient& c) { c.onLost(generation, reason, tls); });
    };
    events.message = [post, generation](const QByteArray& topic, const QByteArray& payload, bool retained,
                                        bool oversized) {
        post([=](StationClient& c) { c.onMessage(generation, topic, payload, retained, oversized); });
    };
    const QString clientId = QStringLiteral("vantrebisko-%1-%2")
                                 .arg(m_position, QUuid::createUuid().toString(QUuid::Id128).left(8));
    setState(State::Connecting);
    m_link = std::make_unique<MosquittoLink>(settings, clientId, contestFilter(m_contest), std::move(events), m_retryMs);
}

bool StationClient::Inbox::push(std::function<void(StationClient&)> event)
{
    QMutexLocker lock(&mutex);
    events.push_back(std::move(event));
    return !std::exchange(posted, true);
}

std::function<void(StationClient&)> StationClient::Inbox::take()
{
    QMutexLocker lock(&mutex);
    if (events.empty()) {
        posted = false; // the next event asks for a new turn
        return {};
    }
    auto event = std::move(events.front());
    events.pop_front();
    return event;
}

void StationClient::takeInbox(const std::shared_ptr<Inbox>& inbox)
{
    // A flood (a late start's catch-up, another position's whole log) is taken a slice at a time, so that the
    // window's keys and paints come in between; what it changed is told once at the end of the slice.
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    while (slice.elapsed() < kInboxSliceMs) {
        const auto event = inbox->take();
        if (!event) {
            more = false;
            break;
        }
        event(*this);
    }
    if (more)
        QMetaObject::invokeMethod(this, [this, inbox] { takeInbox(inbox); }, Qt::QueuedConnection);
    if (std::exchange(m_heardInSlice, false))
        emit stateChanged();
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
    if (m_state == State::Left || (m_link && logKey() != m_startKey)) {
        // A log that had no contest yet takes the station of the contest it now names.
        if (m_startKey.startsWith(QLatin1Char('\n')) || logKey() == m_startKey)
            return start(m_settings);
        if (m_state != State::Left)
            leave();
        return;
    }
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
    // A position whose name is taken looks again at every change of its log (a restored log takes it over).
    if (!m_link || (m_state != State::Connected && m_state != State::NameTaken) || !m_source.rows)
        return;
    const LogRows* rows = m_source.rows();
    if (!rows)
        return;
    // Never a contact of another contest under this contest's id, nor a clearing of what is there.
    if (logKey() != m_startKey)
        return leave();
    if (m_claim == Claim::Unknown)
        return; // the broker's copies of this name are not all heard yet
    if (m_claim != Claim::Owner)
        return decideClaim();
    // A log without a contact while the broker holds contacts of this position it did not send since it
    // connected (a fresh log where one died) publishes nothing, not even its settings: what the broker holds
    // of the position is what a restore reads. It joins with its first contact.
    if (rows->isEmptyLog() && !m_publishedSinceConnect && !m_contacts.contactsOf(m_position).isEmpty())
        return;
    m_publishedSinceConnect = true;
    const QString bandLabel = band();
    const QByteArray settings = encodeSettings(bandLabel, m_source.utf8 && m_source.utf8(),
                                               m_source.settingsLines ? m_source.settingsLines() : QStringList(),
                                               ownerToken(), rows->isEmptyLog() ? 0 : rows->rowCount() - 1);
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
    case State::Left:
        return texts.stateLeft;
    case State::NameTaken:
        return texts.stateNameTaken;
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
    // what it lost or never got arrives now. First every retained copy is heard: they come at once after the
    // subscription, and this connection's hello comes back after them.
    forgetSent();
    m_claim = Claim::Unknown;
    m_publishedSinceConnect = false;
    m_helloNonce = QUuid::createUuid().toString(QUuid::Id128);
    m_link->publish(helloTopic(m_contest, m_position), encodeHello(ownerToken(), m_helloNonce), false);
    // A broker that never hands the hello back (one that forbids the topic) must not keep the log unpublished.
    QTimer::singleShot(kHelloWaitMs, this, [this, generation, nonce = m_helloNonce] {
        if (generation == m_generation && nonce == m_helloNonce && m_claim == Claim::Unknown)
            decideClaim();
    });
}

void StationClient::onHello(const StationMessages::Hello& hello)
{
    if (hello.position != m_position)
        return;
    if (hello.nonce == m_helloNonce) {
        if (m_claim == Claim::Unknown)
            decideClaim();
        return;
    }
    if (hello.owner != ownerToken() && m_claim == Claim::Owner && hello.owner != m_otherOwnerSaid) {
        m_otherOwnerSaid = hello.owner;
        emit otherPositionJoined(m_position);
    }
}

bool StationClient::canClaim() const
{
    const auto settings = m_contacts.settings().constFind(m_position);
    const bool hasSettings = settings != m_contacts.settings().constEnd();
    const QVector<Contact> copies = m_contacts.contactsOf(m_position);
    const bool ownToken = hasSettings && settings->owner == ownerToken();
    if (copies.isEmpty() && (!hasSettings || ownToken))
        return true; // a new position, or this log's own that holds no contact
    if (!ownLogHasContacts())
        return false; // an empty log never stands for copies: a restore is to come
    const QVector<QString> ids = contactIds(band(), *m_source.rows());
    const QSet<QString> held(ids.begin(), ids.end());
    const auto isHeld = [&held](const Contact& c) { return held.contains(c.id); };
    // This log's own copies, as long as it is still the log that made them (it holds one of them at least).
    if (ownToken)
        return std::any_of(copies.begin(), copies.end(), isHeld);
    // Another log's (or an older program's): taken over only by a log holding every one of them, such as the
    // log restored from them, so nothing is lost. Copies the broker did not hand over (it drops what a client
    // is slow to take beyond its queue) are not known to be held: not while any is missing.
    if (hasSettings && copies.size() < settings->count)
        return false;
    return std::all_of(copies.begin(), copies.end(), isHeld);
}

void StationClient::decideClaim()
{
    if (canClaim())
        return becomeOwner();
    if (!ownLogHasContacts()) {
        m_claim = Claim::Waiting;
        return;
    }
    if (m_claim == Claim::Taken)
        return; // said already
    m_claim = Claim::Taken;
    setState(State::NameTaken);
    emit nameTaken(m_position);
}

void StationClient::becomeOwner()
{
    m_claim = Claim::Owner;
    if (m_state == State::NameTaken)
        setState(State::Connected);
    // What the broker holds counts as sent: unchanged rows are not sent again, and copies the log no longer
    // holds are cleared by the publishing that follows.
    for (const Contact& c : m_contacts.contactsOf(m_position))
        m_sent.insert(c.id, RowToCommaText(c.cells));
    publishChanges();
}

void StationClient::repair()
{
    // The next publishing goes the whole way and sends again what differs from the log.
    m_sentRows.clear();
    logChanged();
}

void StationClient::leave()
{
    const QString logContest = QString(logKey()).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
    ++m_generation;
    m_link.reset();
    forgetSent();
    m_claim = Claim::Unknown;
    m_contacts.clearAll();
    setState(State::Left);
    emit leftContest(logContest);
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
        ownGarbage(topic);
        return drop();
    case Incoming::Ignored:
        return;
    case Incoming::HelloSaid:
        return onHello(in.hello);
    case Incoming::ContactSet:
    case Incoming::ContactCleared:
        if (in.contact.position == m_position && !onOwnContact(in))
            return;
        if (in.kind == Incoming::ContactSet)
            m_contacts.set(in.contact);
        else
            m_contacts.clear(in.contact.position, in.contact.id);
        break;
    case Incoming::SettingsSet:
    case Incoming::SettingsCleared:
        if (in.settings.position == m_position)
            onOwnSettings(in);
        if (in.kind == Incoming::SettingsSet)
            m_contacts.setSettings(in.settings);
        else
            m_contacts.clearSettings(in.settings.position);
        break;
    case Incoming::ChatLine:
        if (m_chatHistory.size() >= kChatHistoryLines)
            m_chatHistory.removeFirst();
        m_chatHistory.append({m_utcNow ? m_utcNow() : QDateTime::currentDateTimeUtc(), in.chat.position, in.chat.text});
        emit chatReceived(in.chat.position, in.chat.text);
        return;
    }
    (void)retained;
    // Told once for all the messages taken in one slice, not once a message.
    m_heardInSlice = true;
}

void StationClient::ownGarbage(const QByteArray& topic)
{
    // Garbage over one of this position's copies (the broker then holds it instead): put right as a change.
    if (m_claim != Claim::Owner)
        return;
    const QByteArray settings = settingsTopic(m_contest, m_position).toUtf8();
    const QByteArray contacts = contactTopic(m_contest, m_position, QString()).toUtf8();
    if (topic == settings) {
        m_sentSettings.clear();
        return repair();
    }
    if (!topic.startsWith(contacts) || topic.size() == contacts.size())
        return;
    const QString id = QString::fromUtf8(topic.mid(contacts.size()));
    if (m_sent.remove(id) > 0)
        return repair();
    if (!id.contains(QLatin1Char('/')))
        m_link->publish(contactTopic(m_contest, m_position, id), QByteArray(), true);
}

bool StationClient::onOwnContact(const Incoming& in)
{
    // Only the owner of the name repairs its copies; anyone else only shows what is there.
    if (m_claim != Claim::Owner)
        return true;
    const auto sent = m_sent.constFind(in.contact.id);
    if (in.kind == Incoming::ContactCleared) {
        if (sent != m_sent.constEnd()) {
            // One of this log's copies was deleted under it: sent again.
            m_sent.erase(sent);
            repair();
        }
        return true;
    }
    if (sent == m_sent.constEnd()) {
        // A copy under this position's name that this log does not hold: cleared, never shown as its own.
        m_link->publish(contactTopic(m_contest, m_position, in.contact.id), QByteArray(), true);
        return false;
    }
    if (*sent != RowToCommaText(in.contact.cells) || in.contact.band != band()) {
        m_sent.remove(in.contact.id); // rewritten under it: the log's row goes out again
        repair();
    }
    return true;
}

void StationClient::onOwnSettings(const Incoming& in)
{
    if (m_claim != Claim::Owner)
        return;
    if (in.kind == Incoming::SettingsSet && !in.settings.owner.isEmpty() && in.settings.owner != ownerToken()) {
        // Another log took this name meanwhile: neither goes on writing over the other. (A copy with no
        // owner at all comes from no position of this program: it is put right like any other change.)
        m_claim = Claim::Taken;
        setState(State::NameTaken);
        emit nameTaken(m_position);
        return;
    }
    if (in.kind == Incoming::SettingsCleared
        || encodeSettings(in.settings.band, in.settings.utf8, in.settings.lines, in.settings.owner, in.settings.count)
               != m_sentSettings) {
        m_sentSettings.clear();
        repair();
    }
}

bool StationClient::ownLogHasContacts() const
{
    const LogRows* rows = m_source.rows ? m_source.rows() : nullptr;
    return rows && !rows->isEmptyLog();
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
