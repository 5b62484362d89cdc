#pragma once

#include "cluster/ClusterProtocol.h"

#include <QObject>
#include <QStringList>

class QTcpSocket;
class QTimer;

// The one text connection to a DX-cluster node. It runs on the event loop of the thread that owns
// it: nothing here waits on the network. Lines go out with CR LF; received lines are cut at LF,
// bounded in length, trimmed at the end, and only spot lines ("DX de ...") are passed on, in one
// batch per read so the spot list repaints once per batch.
//
// Events: connected(); connectFailed(text) when the connect attempt fails (refused, unknown host,
// our own time bound); disconnected() when we closed the connection ourselves; connectionLost()
// once when the node closed or reset it or a write failed while connected.
class ClusterClient : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Disconnected,
        Connecting,
        Connected
    };

    static constexpr int kDefaultConnectTimeoutMs = 10000;
    static constexpr int kMaxLineBytes = 4096;
    // Output still not taken by the node after this long means the node stopped reading.
    static constexpr int kDefaultWriteTimeoutMs = 60000;
    // Spot lines handed over per batch; the rest of a large burst follows on the next turn of the loop.
    static constexpr int kMaxLinesPerBatch = 500;

    explicit ClusterClient(QObject* parent = nullptr);
    ~ClusterClient() override;

    // Starts a connect attempt; ignored unless disconnected. The outcome comes as connected() or
    // connectFailed().
    void connectToNode(const QString& host, quint16 port);
    // Closes the connection (or abandons an attempt) without connectionLost(); emits disconnected()
    // when a connection was open.
    void disconnectFromNode();

    State state() const { return m_state; }
    bool isConnected() const { return m_state == State::Connected; }

    // Sends the line and CR LF. False when the connection is not open or the write failed; a failed
    // write also ends the connection and connectionLost() follows from the event loop.
    bool writeLine(const QString& line);

    void setConnectTimeout(int ms);
    void setWriteTimeout(int ms);
    // Bytes held for a received line not yet ended (bounded by kMaxLineBytes).
    qsizetype pendingLineBytes() const { return m_splitter.pendingBytes(); }

signals:
    void connected();
    void connectFailed(const QString& errorText);
    void disconnected();
    void connectionLost();
    void spotLinesReceived(const QStringList& lines);

private:
    void onSocketConnected();
    void onSocketClosed();
    void onConnectTimeout();
    void onWriteTimeout();
    void onBytesWritten();
    void readAvailable();
    void flushSpots();
    void lose();
    void failAttempt(const QString& text);

    QTcpSocket* m_socket;
    QTimer* m_connectTimer;
    QTimer* m_writeTimer;
    State m_state = State::Disconnected;
    LineSplitter m_splitter{kMaxLineBytes};
    QStringList m_spots;
    bool m_flushQueued = false;
    bool m_readQueued = false;
};
