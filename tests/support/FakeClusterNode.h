#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A DX-cluster node played on 127.0.0.1 (an ephemeral port) inside the test process: it accepts
// connections, keeps every byte the program sends and sends what the test tells it.
class FakeClusterNode : public QObject
{
    Q_OBJECT
public:
    FakeClusterNode();

    quint16 port() const { return m_server.serverPort(); }
    // Waits (running the event loop) until `count` connections in all have come in.
    bool waitForConnections(int count, int timeoutMs = 5000);
    // Waits until the bytes received since the last take() contain `text`.
    bool waitForReceived(const QByteArray& text, int timeoutMs = 5000);
    // Everything received on the current connection so far.
    QByteArray received() const { return m_received; }
    void clearReceived() { m_received.clear(); }
    int connectionCount() const { return m_connections; }
    bool peerConnected() const { return m_peer && m_peer->state() == QAbstractSocket::ConnectedState; }

    void send(const QByteArray& bytes);
    // Closes the connection in order (FIN).
    void close();
    // Resets the connection (RST instead of FIN).
    void reset();
    // Stops reading what the program sends.
    void stopReading() { m_reading = false; }
    // Stops taking new connections: later connects are refused.
    void stopListening() { m_server.close(); }

    QTcpSocket* peer() const { return m_peer; }

private:
    void onNewConnection();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_peer;
    QByteArray m_received;
    int m_connections = 0;
    bool m_reading = true;
};
