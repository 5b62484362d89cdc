#include "keyer/CwDaemonClient.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {
constexpr char kEscape = '\x1b';
constexpr int kMaxText = 250;      // cwdaemon takes 256 bytes a datagram
constexpr int kUnitsPerChar = 22;  // the longest character ("0") with its gap, so no text outlasts the estimate
constexpr int kReplyMarginMs = 1500;
} // namespace

CwDaemonClient::CwDaemonClient(QObject* parent) : QObject(parent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &CwDaemonClient::timedOut);
}

CwDaemonClient::~CwDaemonClient() = default;

void CwDaemonClient::setTarget(const QString& host, quint16 port)
{
    if (host == m_host && port == m_port)
        return;
    m_host = host;
    m_port = port;
    delete m_socket; // a socket of the old address would hear the old daemon's replies
    m_socket = nullptr;
    m_speedSent = false;
}

void CwDaemonClient::setSpeed(int wpm)
{
    m_wpm = wpm;
    if (m_socket && m_speedSent)
        write(QByteArray(1, kEscape) + '2' + QByteArray::number(wpm));
}

QByteArray CwDaemonClient::keyedText(const QString& text)
{
    QByteArray out = text.toUpper().toLatin1();
    out.removeIf([](char c) { return c == kEscape || c == '^' || c == '\r' || c == '\n'; });
    return out.left(kMaxText);
}

int CwDaemonClient::replyDeadlineMs(const QByteArray& text, int wpm)
{
    return static_cast<int>(text.size()) * kUnitsPerChar * 1200 / qMax(1, wpm) + kReplyMarginMs;
}

bool CwDaemonClient::ensureSocket()
{
    if (m_socket)
        return true;
    QHostAddress address;
    if (!address.setAddress(m_host) && m_host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        address = QHostAddress::LocalHost;
    if (address.isNull()) {
        emit failed(Fault::BadAddress);
        return false;
    }
    m_socket = new QUdpSocket(this);
    // A connected socket hears the port's refusal (no daemon there) and nothing from other senders.
    m_socket->connectToHost(address, m_port);
    connect(m_socket, &QUdpSocket::readyRead, this, &CwDaemonClient::datagrams);
    connect(m_socket, &QUdpSocket::errorOccurred, this, &CwDaemonClient::socketError);
    return true;
}

void CwDaemonClient::write(const QByteArray& datagram)
{
    if (m_socket)
        m_socket->write(datagram);
}

void CwDaemonClient::send(const QString& text)
{
    const QByteArray keyed = keyedText(text);
    if (keyed.trimmed().isEmpty() || !ensureSocket())
        return;
    if (m_pending)
        write(QByteArray(1, kEscape) + '4');
    if (!m_speedSent) {
        write(QByteArray(1, kEscape) + '2' + QByteArray::number(m_wpm));
        m_speedSent = true;
    }
    write(QByteArray(1, kEscape) + 'h' + QByteArray::number(++m_tag));
    write(keyed);
    m_pending = true;
    m_deadline.start(replyDeadlineMs(keyed, m_wpm));
}

void CwDaemonClient::abort()
{
    if (!m_socket)
        return;
    write(QByteArray(1, kEscape) + '4');
    if (m_pending) // the "break" reply is waited for a little only
        m_deadline.start(kReplyMarginMs);
}

void CwDaemonClient::datagrams()
{
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QByteArray reply = m_socket->receiveDatagram().data().trimmed();
        if (!m_pending)
            continue;
        if (reply == "break") {
            m_pending = false;
            m_deadline.stop();
            emit aborted();
        } else if (reply == 'h' + QByteArray::number(m_tag)) {
            m_pending = false;
            m_deadline.stop();
            emit sent();
        }
    }
}

void CwDaemonClient::socketError()
{
    if (!m_socket || m_socket->error() != QAbstractSocket::ConnectionRefusedError)
        return;
    const bool wasPending = m_pending;
    m_pending = false;
    m_deadline.stop();
    m_speedSent = false; // a daemon started later hears the speed again
    if (wasPending)
        emit failed(Fault::Absent);
}

void CwDaemonClient::timedOut()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_speedSent = false;
    emit failed(Fault::Silent);
}
