/*
 * Plays the server end of a cluster connection on the test's own event loop. Only the newest
 * connection counts: it becomes m_peer, and sending, closing and resetting act on it alone.
 */
#include "FakeClusterNode.h"

#include <QTest>

#include <sys/socket.h>

FakeClusterNode::FakeClusterNode()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &FakeClusterNode::onNewConnection);
}

void FakeClusterNode::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // A newer connection replaces the older one and starts with an empty buffer and reading
        // switched on, even after stopReading().
        if (m_peer)
            m_peer->deleteLater();
        m_peer = socket;
        m_received.clear();
        m_reading = true;
        ++m_connections;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // The comparison with m_peer keeps late bytes of a replaced socket out of the new
            // connection's buffer.
            if (m_reading && socket == m_peer)
                m_received += socket->readAll();
        });
    }
}

bool FakeClusterNode::waitForConnections(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_connections >= count; }, timeoutMs);
}

bool FakeClusterNode::waitForReceived(const QByteArray& text, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_received.contains(text); }, timeoutMs);
}

void FakeClusterNode::send(const QByteArray& bytes)
{
    if (!m_peer)
        return;
    m_peer->write(bytes);
    m_peer->flush();
}

void FakeClusterNode::close()
{
    if (m_peer)
        m_peer->disconnectFromHost();
}

void FakeClusterNode::reset()
{
    if (!m_peer)
        return;
    m_reading = false;
    // A zero linger time makes the close a reset.
    const linger noLinger{1, 0};
    ::setsockopt(static_cast<int>(m_peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
    // The linger option has to be set before this call, which closes the descriptor.
    m_peer->abort();
}
