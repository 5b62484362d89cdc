#include "chat/ChatClient.h"

#include "chat/ChatText.h"

#include <QSignalBlocker>

namespace {
constexpr qint64 kReadChunk = 32 * 1024;
constexpr qint64 kReadBuffer = 64 * 1024; // the socket stops reading beyond this: a flood waits in the kernel
constexpr int kSeenKeys = 500;
constexpr int kMaxUsers = 10000; // far above any room; a server listing more is not believed beyond
} // namespace

ChatClient::ChatClient(QObject* parent) : QObject(parent), m_messages(2000)
{
    m_socket.setReadBufferSize(kReadBuffer);
    for (QTimer* t : {&m_loginFallback, &m_handshake, &m_probe, &m_dead, &m_retry})
        t->setSingleShot(true);
    connect(&m_socket, &QTcpSocket::connected, this, &ChatClient::connected);
    connect(&m_socket, &QTcpSocket::disconnected, this, &ChatClient::dropped);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            dropped();
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, &ChatClient::readSome);
    connect(&m_loginFallback, &QTimer::timeout, this, &ChatClient::sendLogin);
    connect(&m_handshake, &QTimer::timeout, this, [this] {
        if (m_state != State::Online) {
            m_socket.abort();
            dropped();
        }
    });
    connect(&m_probe, &QTimer::timeout, this, [this] { sendFrame(QStringLiteral("CK|")); });
    connect(&m_dead, &QTimer::timeout, this, [this] {
        m_socket.abort();
        dropped();
    });
    connect(&m_retry, &QTimer::timeout, this, &ChatClient::connectNow);
}

ChatClient::~ChatClient()
{
    m_socket.disconnect(this);
    m_socket.abort();
}

void ChatClient::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

void ChatClient::start(const Login& login)
{
    stop();
    m_login = login;
    m_login.call = CleanChatCall(login.call);
    m_attempt = 0;
    m_refusal.clear();
    connectNow();
}

void ChatClient::stop()
{
    for (QTimer* t : {&m_loginFallback, &m_handshake, &m_probe, &m_dead, &m_retry})
        t->stop();
    if (m_state == State::Off)
        return;
    const bool loggedIn = m_state == State::Online;
    setState(State::Off);
    if (loggedIn && m_socket.state() == QAbstractSocket::ConnectedState) {
        sendCommand(QStringLiteral("/QUIT"));
        m_socket.flush(); // handed to the system now: at the program's end no event loop runs after this
        m_socket.disconnectFromHost();
    } else {
        m_socket.abort();
    }
    m_users.clear();
}

void ChatClient::connectNow()
{
    m_reader.clear();
    m_loginSent = false;
    m_accepted = false;
    m_snapshotDone = false;
    m_snapshot.clear();
    for (QTimer* t : {&m_loginFallback, &m_probe, &m_dead, &m_retry})
        t->stop();
    {
        // A connection closed on purpose is no drop: no retry is planned for it.
        const QSignalBlocker quiet(&m_socket);
        m_socket.abort();
    }
    setState(State::Connecting);
    m_handshake.start(m_timing.connectMs);
    m_socket.connectToHost(m_login.host, quint16(m_login.port));
}

void ChatClient::connected()
{
    m_socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    setState(State::LoggingIn);
    m_handshake.start(m_timing.handshakeMs);
    m_loginFallback.start(m_timing.loginFallbackMs);
    heard();
}

void ChatClient::dropped()
{
    if (m_state == State::Off || m_state == State::Refused || m_state == State::Retrying)
        return;
    for (QTimer* t : {&m_loginFallback, &m_handshake, &m_probe, &m_dead})
        t->stop();
    m_users.clear();
    retry();
}

void ChatClient::retry()
{
    const QVector<int>& steps = m_timing.retryMs;
    m_retryDelay = steps.isEmpty() ? 30000 : steps[qMin(m_attempt, int(steps.size()) - 1)];
    ++m_attempt;
    setState(State::Retrying);
    m_retry.start(m_retryDelay);
}

void ChatClient::setRoom(int room)
{
    if (room == m_login.room || room <= 0)
        return;
    m_login.room = room;
    if (m_state == State::Off || m_state == State::Refused)
        return;
    if (m_state == State::Online) {
        sendCommand(QStringLiteral("/QUIT"));
        m_socket.flush();
    }
    m_attempt = 0;
    connectNow();
}

void ChatClient::setOwnLocator(const QString& locator)
{
    const QString loc = locator.trimmed().toUpper();
    m_users.setOwnLocator(loc);
    if (loc == m_login.locator)
        return;
    m_login.locator = loc;
    if (m_state == State::Online && m_snapshotDone && IsChatLocator(loc))
        sendCommand(QStringLiteral("/SETLOC ") + loc);
}

bool ChatClient::sendLine(const QString& typed)
{
    const QString line = typed.trimmed();
    if (line.isEmpty() || m_state != State::Online)
        return false;
    if (line.startsWith(QLatin1String("/cq "), Qt::CaseInsensitive)) {
        const QString rest = line.mid(4).trimmed();
        const qsizetype space = rest.indexOf(QLatin1Char(' '));
        return space > 0 && sendPrivate(rest.left(space), rest.mid(space + 1));
    }
    sendCommand(line);
    return true;
}

bool ChatClient::sendPrivate(const QString& call, const QString& text)
{
    const QString to = CleanChatCall(call);
    const QString body = text.trimmed();
    if (to.isEmpty() || body.isEmpty() || m_state != State::Online)
        return false;
    sendCommand(QStringLiteral("/CQ %1 %2").arg(to, body));
    return true;
}

void ChatClient::sendLogin()
{
    if (m_loginSent || m_socket.state() != QAbstractSocket::ConnectedState)
        return;
    m_loginSent = true;
    m_loginFallback.stop();
    // Asks for the lines since the newest one seen (a second before it, so none is lost).
    const qint64 since = m_lastSeen > 0 ? m_lastSeen - 1 : 0;
    sendFrame(QStringLiteral("LOGINC|%1|%2|%3|%4|25|0|1|%5|0|")
                  .arg(PipeField(m_login.call), PipeField(m_login.password))
                  .arg(m_login.room)
                  .arg(PipeField(m_clientName))
                  .arg(since));
}

void ChatClient::sendFrame(const QString& frame)
{
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        m_socket.write(frame.toUtf8() + "\r\n");
}

void ChatClient::sendCommand(const QString& text)
{
    sendFrame(QStringLiteral("MSG|%1|0|%2|0|").arg(m_login.room).arg(PipeField(text)));
}

void ChatClient::heard()
{
    m_probe.start(m_timing.probeAfterMs);
    m_dead.start(m_timing.dropAfterMs);
}

void ChatClient::readSome()
{
    m_readQueued = false;
    if (m_state == State::Off)
        return;
    const QByteArray bytes = m_socket.read(kReadChunk);
    if (bytes.isEmpty())
        return;
    heard();
    const QList<QByteArray> lines = m_reader.feed(bytes);
    for (const QByteArray& line : lines) {
        handleLine(line);
        if (m_state == State::Off || m_state == State::Refused)
            return;
    }
    // A greeting without a line break still asks for the login.
    if (!m_loginSent && m_reader.pending().contains("ogin"))
        sendLogin();
    // The rest comes on the next turn of the event loop: the window keeps answering during a flood.
    if (m_socket.bytesAvailable() > 0 && !m_readQueued) {
        m_readQueued = true;
        QMetaObject::invokeMethod(this, &ChatClient::readSome, Qt::QueuedConnection);
    }
}

void ChatClient::handleLine(const QByteArray& bytes)
{
    const QString line = DecodeChatLine(bytes);
    const ChatFrame frame = ParseChatFrame(line);
    using K = ChatFrame::Kind;
    switch (frame.kind) {
    case K::LoginStatus:
        handleLoginStatus(frame);
        break;
    case K::Probe:
        sendFrame(QString()); // an empty line answers the server's probe
        break;
    case K::Message:
    case K::History:
        handleMessage(frame);
        break;
    case K::Ignored:
        break;
    case K::Text:
        if (!m_loginSent && line.contains(QLatin1String("login"), Qt::CaseInsensitive))
            sendLogin();
        if (!line.trimmed().isEmpty()) {
            ChatMessage m;
            m.text = line.trimmed();
            m_messages.append(m);
            emit messageArrived(m);
        }
        break;
    default:
        handleUsers(frame);
        break;
    }
}

void ChatClient::handleLoginStatus(const ChatFrame& frame)
{
    if (frame.code == 100) {
        m_accepted = true;
        m_attempt = 0;
        sendFrame(QStringLiteral("SDONE|%1|").arg(m_login.room));
        setState(State::Online);
        return;
    }
    // Refused: said once, and no new attempt (the same password would be refused again).
    m_refusal = frame.text.isEmpty() ? QStringLiteral("%1").arg(frame.code) : frame.text;
    for (QTimer* t : {&m_loginFallback, &m_handshake, &m_probe, &m_dead, &m_retry})
        t->stop();
    setState(State::Refused);
    m_socket.abort();
    emit loginRefused(m_refusal);
}

void ChatClient::handleUsers(const ChatFrame& frame)
{
    if (frame.room != 0 && frame.room != m_login.room)
        return;
    using K = ChatFrame::Kind;
    const bool me = BaseChatCall(frame.call) == BaseChatCall(m_login.call);
    ChatUser user;
    user.call = frame.call;
    user.name = frame.name;
    user.locator = frame.locator;
    user.away = frame.state == 1;
    switch (frame.kind) {
    case K::User:
        if (me)
            break;
        if (!m_snapshotDone) {
            if (m_snapshot.size() < kMaxUsers)
                m_snapshot.append(user);
            break;
        }
        [[fallthrough]];
    case K::UserJoined:
    case K::UserChanged:
        if (!me && (m_users.rowCount() < kMaxUsers || m_users.indexOf(user.call) >= 0))
            m_users.putUser(user);
        break;
    case K::UserLeft:
        m_users.removeUser(frame.call);
        break;
    case K::UserState:
        m_users.setAway(frame.call, frame.state == 1);
        break;
    case K::Locator:
        m_users.setLocator(frame.call, frame.locator);
        break;
    case K::UsersEnd:
        // Only the first end after login closes the snapshot; later ones follow a name or state change.
        if (m_snapshotDone)
            break;
        m_snapshotDone = true;
        m_users.resetUsers(m_snapshot);
        m_snapshot.clear();
        if (IsChatLocator(m_login.locator))
            sendCommand(QStringLiteral("/SETLOC ") + m_login.locator);
        if (!m_login.name.isEmpty())
            sendCommand(QStringLiteral("/SETNAME ") + m_login.name);
        sendCommand(QStringLiteral("/BACK"));
        break;
    default:
        break;
    }
}

void ChatClient::handleMessage(const ChatFrame& frame)
{
    if (frame.room != 0 && frame.room != m_login.room)
        return;
    ChatMessage m;
    m.time = frame.time.isValid() ? frame.time : QDateTime::currentDateTimeUtc();
    m.call = frame.call;
    m.name = frame.name;
    m.text = frame.text;
    m.addressee = frame.addressee;
    m.history = frame.kind == ChatFrame::Kind::History;
    const QString myBase = BaseChatCall(m_login.call);
    m.mine = BaseChatCall(m.call) == myBase;
    m.toMe = !m.addressee.isEmpty() && BaseChatCall(m.addressee) == myBase;
    m.mentionsMe = !myBase.isEmpty() && m.text.contains(myBase, Qt::CaseInsensitive);
    if (frame.time.isValid()) {
        const QString key = QStringLiteral("%1|%2|%3").arg(m.call).arg(frame.time.toSecsSinceEpoch()).arg(m.text);
        if (m_seen.contains(key))
            return; // replayed after a new login
        m_seen.insert(key);
        m_seenOrder.append(key);
        if (m_seenOrder.size() > kSeenKeys)
            m_seen.remove(m_seenOrder.takeFirst());
        m_lastSeen = qMax(m_lastSeen, frame.time.toSecsSinceEpoch());
    }
    m_messages.append(m);
    emit messageArrived(m);
}
