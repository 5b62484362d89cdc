#include "keyer/CwDaemonClient.h"

#include <QHostAddress>
#include <QSocketNotifier>

#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr char kEscape = '\x1b';
constexpr int kMaxText = 250; // cwdaemon takes 256 bytes a datagram
constexpr int kReplyMarginMs = 1500;

// The Morse elements of the characters cwdaemon keys (its prosign shortcuts included).
const char* morseOf(char c)
{
    static const char* const letters[26] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                                            ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                                            "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
    static const char* const digits[10] = {"-----", ".----", "..---", "...--", "....-",
                                           ".....", "-....", "--...", "---..", "----."};
    if (c >= 'A' && c <= 'Z')
        return letters[c - 'A'];
    if (c >= '0' && c <= '9')
        return digits[c - '0'];
    switch (c) {
    case '/':
        return "-..-.";
    case '?':
        return "..--..";
    case '.':
        return ".-.-.-";
    case ',':
        return "--..--";
    case '=':
        return "-...-";
    case '*':
        return ".-.-.";
    case '<':
        return "...-.-";
    case '(':
        return "-.--.";
    default:
        return "......"; // anything else: as long as a long character, so the estimate stays on the safe side
    }
}
} // namespace

int CwDaemonClient::keyingUnits(const QByteArray& text)
{
    int units = 0;
    for (char c : text) {
        if (c == ' ') {
            units += 7; // a word space after the letter space (cwdaemon keys 10 units between the letters)
            continue;
        }
        if (c == '+' || c == '-' || c == '~') // speed changes and a half gap: not keyed
            continue;
        const char* elements = morseOf(c);
        for (const char* e = elements; *e; ++e)
            units += (*e == '-' ? 3 : 1) + 1;
        units += 2; // the letter space: 3 units with the element space already counted
    }
    return units;
}

CwDaemonClient::CwDaemonClient(QObject* parent) : QObject(parent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &CwDaemonClient::timedOut);
}

CwDaemonClient::~CwDaemonClient()
{
    closeSocket();
}

void CwDaemonClient::closeSocket()
{
    delete m_readable;
    m_readable = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void CwDaemonClient::setTarget(const QString& host, quint16 port)
{
    if (host == m_host && port == m_port)
        return;
    m_host = host;
    m_port = port;
    closeSocket(); // a socket of the old address would hear the old daemon's replies
    m_pending = false;
    m_deadline.stop();
    m_speedSent = false;
}

void CwDaemonClient::setSpeed(int wpm)
{
    m_wpm = wpm;
    if (m_fd >= 0 && m_speedSent)
        write(QByteArray(1, kEscape) + '2' + QByteArray::number(wpm));
}

void CwDaemonClient::setPttDelay(int ms)
{
    if (ms == m_pttDelayMs)
        return;
    m_pttDelayMs = ms;
    m_speedSent = false; // sent with the next message
}

QByteArray CwDaemonClient::keyedText(const QString& text)
{
    QByteArray out = text.toUpper().toLatin1();
    out.removeIf([](char c) { return c == kEscape || c == '^' || c == '\r' || c == '\n'; });
    return out.left(kMaxText);
}

int CwDaemonClient::replyDeadlineMs(const QByteArray& text, int wpm)
{
    // A quarter more than the keying time: a "-" in the text slows what follows.
    return keyingUnits(text) * 1200 * 5 / 4 / qMax(1, wpm) + kReplyMarginMs;
}

bool CwDaemonClient::ensureSocket()
{
    if (m_fd >= 0)
        return true;
    QHostAddress address;
    if (!address.setAddress(m_host) && m_host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        address = QHostAddress::LocalHost;
    sockaddr_storage to{};
    socklen_t length = 0;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* in = reinterpret_cast<sockaddr_in*>(&to);
        in->sin_family = AF_INET;
        in->sin_port = htons(m_port);
        in->sin_addr.s_addr = htonl(address.toIPv4Address());
        length = sizeof(sockaddr_in);
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&to);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(m_port);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        memcpy(&in6->sin6_addr, bytes.c, sizeof(bytes.c));
        length = sizeof(sockaddr_in6);
    } else {
        emit failed(Fault::BadAddress);
        return false;
    }
    m_fd = ::socket(to.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<sockaddr*>(&to), length) != 0) {
        closeSocket();
        emit failed(Fault::Absent);
        return false;
    }
    m_readable = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_readable, &QSocketNotifier::activated, this, &CwDaemonClient::datagrams);
    return true;
}

void CwDaemonClient::write(const QByteArray& datagram)
{
    if (m_fd >= 0 && ::send(m_fd, datagram.constData(), static_cast<size_t>(datagram.size()), 0) < 0 &&
        errno == ECONNREFUSED)
        refused();
}

void CwDaemonClient::send(const QString& text)
{
    const QByteArray keyed = keyedText(text);
    if (keyed.trimmed().isEmpty() || !ensureSocket())
        return;
    if (m_pending)
        write(QByteArray(1, kEscape) + '4');
    if (!m_speedSent) { // a daemon heard for the first time, or again after a fault
        write(QByteArray(1, kEscape) + '2' + QByteArray::number(m_wpm));
        write(QByteArray(1, kEscape) + 'd' + QByteArray::number(m_pttDelayMs));
        m_speedSent = true;
    }
    // Pending from here: a refusal of any of these ends the message as a fault, at once.
    m_pending = true;
    write(QByteArray(1, kEscape) + 'h' + QByteArray::number(++m_tag));
    if (m_pending)
        write(keyed);
    if (!m_pending)
        return;
    m_deadline.start(replyDeadlineMs(keyed, m_wpm));
}

void CwDaemonClient::abort()
{
    if (m_fd < 0)
        return;
    write(QByteArray(1, kEscape) + '4');
    if (m_pending) // the "break" reply is waited for a little only
        m_deadline.start(kReplyMarginMs);
}

void CwDaemonClient::datagrams()
{
    char buffer[512];
    while (m_fd >= 0) {
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got < 0) {
            if (errno == ECONNREFUSED)
                refused();
            return;
        }
        const QByteArray reply = QByteArray(buffer, got).trimmed();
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

void CwDaemonClient::refused()
{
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
