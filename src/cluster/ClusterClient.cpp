#include "cluster/ClusterClient.h"

#include <QTcpSocket>
#include <QTimer>

namespace {
// Bytes read from the socket per turn of the event loop, so a flood cannot block the window.
constexpr qint64 kReadChunk = 64 * 1024;
} // namespace

ClusterClient::ClusterClient(QObject* parent)
    : QObject(parent), m_socket(new QTcpSocket(this)), m_connectTimer(new QTimer(this)), m_writeTimer(new QTimer(this))
{
    m_connectTimer->setSingleShot(true);
    m_connectTimer->setInterval(kDefaultConnectTimeoutMs);
    m_writeTimer->setSingleShot(true);
    m_writeTimer->setInterval(kDefaultWriteTimeoutMs);
    connect(m_socket, &QTcpSocket::connected, this, &ClusterClient::onSocketConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &ClusterClient::readAvailable);
    connect(m_socket, &QTcpSocket::disconnected, this, &ClusterClient::onSocketClosed);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &ClusterClient::onSocketClosed);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &ClusterClient::onBytesWritten);
    connect(m_connectTimer, &QTimer::timeout, this, &ClusterClient::onConnectTimeout);
    connect(m_writeTimer, &QTimer::timeout, this, &ClusterClient::onWriteTimeout);
}

ClusterClient::~ClusterClient()
{
    m_state = State::Disconnected;
    m_socket->disconnect(this);
    m_socket->abort();
}

void ClusterClient::setConnectTimeout(int ms)
{
    m_connectTimer->setInterval(ms);
}

void ClusterClient::setWriteTimeout(int ms)
{
    m_writeTimer->setInterval(ms);
}

void ClusterClient::connectToNode(const QString& host, quint16 port)
{
    if (m_state != State::Disconnected)
        return;
    m_splitter.reset();
    m_spots.clear();
    m_socket->abort();
    m_state = State::Connecting;
    m_connectTimer->start();
    m_socket->connectToHost(host, port);
}

void ClusterClient::disconnectFromNode()
{
    const bool wasConnected = m_state == State::Connected;
    m_state = State::Disconnected;
    m_connectTimer->stop();
    m_writeTimer->stop();
    // What the node sent and we did not read yet is dropped with the connection.
    m_socket->abort();
    m_splitter.reset();
    if (wasConnected)
        emit disconnected();
}

bool ClusterClient::writeLine(const QString& line)
{
    if (m_state != State::Connected)
        return false;
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (m_socket->write(bytes) != bytes.size()) {
        lose();
        return false;
    }
    // Hand the bytes to the system now, so a connection the node has reset fails this write.
    m_socket->flush();
    if (m_state != State::Connected || m_socket->state() != QAbstractSocket::ConnectedState) {
        lose();
        return false;
    }
    if (m_socket->bytesToWrite() > 0 && !m_writeTimer->isActive())
        m_writeTimer->start();
    return true;
}

void ClusterClient::onSocketConnected()
{
    if (m_state != State::Connecting)
        return;
    m_connectTimer->stop();
    m_state = State::Connected;
    emit connected();
}

void ClusterClient::onSocketClosed()
{
    if (m_state == State::Connecting) {
        failAttempt(m_socket->errorString());
        return;
    }
    if (m_state == State::Connected) {
        // Spot lines that arrived before the close are still shown.
        while (m_socket->bytesAvailable() > 0)
            readAvailable();
        lose();
    }
}

void ClusterClient::onConnectTimeout()
{
    if (m_state != State::Connecting)
        return;
    failAttempt(QStringLiteral("Connection timed out"));
}

void ClusterClient::onWriteTimeout()
{
    if (m_state == State::Connected && m_socket->bytesToWrite() > 0)
        lose();
}

void ClusterClient::onBytesWritten()
{
    if (m_socket->bytesToWrite() == 0)
        m_writeTimer->stop();
    else
        m_writeTimer->start(); // the node is still taking data: the bound counts from its last progress
}

void ClusterClient::failAttempt(const QString& text)
{
    m_state = State::Disconnected;
    m_connectTimer->stop();
    m_socket->abort();
    emit connectFailed(QStringLiteral("CONNECTION ERROR! ") + text);
}

void ClusterClient::lose()
{
    if (m_state != State::Connected)
        return;
    m_state = State::Disconnected;
    m_writeTimer->stop();
    m_socket->abort();
    m_splitter.reset();
    // Reported from the event loop: the handler may show a modal box, which must not run inside
    // the socket's own signal or inside the write that failed.
    QTimer::singleShot(0, this, [this] { emit connectionLost(); });
}

void ClusterClient::readAvailable()
{
    m_readQueued = false;
    if (m_state != State::Connected)
        return;
    const QByteArray bytes = m_socket->read(kReadChunk);
    QList<QByteArray> lines;
    m_splitter.feed(bytes, lines);
    for (const QByteArray& raw : lines) {
        if (!raw.startsWith("DX de "))
            continue;
        const QString line = TrimLineEnd(DecodeReceivedLine(raw));
        if (IsSpotLine(line))
            m_spots.append(line);
    }
    flushSpots();
    if (m_socket->bytesAvailable() > 0 && !m_readQueued) {
        m_readQueued = true;
        QTimer::singleShot(0, this, &ClusterClient::readAvailable);
    }
}

void ClusterClient::flushSpots()
{
    m_flushQueued = false;
    if (m_spots.isEmpty())
        return;
    QStringList batch;
    if (m_spots.size() <= kMaxLinesPerBatch) {
        batch.swap(m_spots);
    } else {
        batch = m_spots.mid(0, kMaxLinesPerBatch);
        m_spots.remove(0, kMaxLinesPerBatch);
    }
    emit spotLinesReceived(batch);
    if (!m_spots.isEmpty() && !m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, &ClusterClient::flushSpots);
    }
}
