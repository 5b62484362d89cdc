#pragma once

#include "cluster/ClusterNodes.h"

#include <QObject>

class ClusterClient;
class IniStore;
class Platform;
class QTimer;

// A session with the DX-cluster node: the node chosen from the presets, the connection checks, the login
// with the own callsign, the band filter, the keep-alive every three minutes (Timer3Timer) and the state the
// window shows. The window keeps the menus, the lamp, the boxes and the spot list.
class ClusterSession : public QObject
{
    Q_OBJECT
public:
    enum class ConnectCheck { Busy, NoInternet, Ready };

    ClusterSession(Platform& platform, QObject* parent);

    // The settings the login and the band filter read (set once they are open).
    void setSettings(const IniStore* settings) { m_settings = settings; }
    // The preset nodes as read from nodes.ini, index 0 being Nod1.
    void setNodes(QList<ClusterNode> nodes) { m_nodes = std::move(nodes); }
    const QList<ClusterNode>& nodes() const { return m_nodes; }
    // Node 1-6 becomes the one to connect to.
    void chooseNode(int node);

    // Whether a connection may start now: not while one is under way, and only with the internet unless the
    // node is on this machine.
    ConnectCheck checkConnect() const;
    void connectToNode();
    // Ends the connection (or the attempt under way); the state shown follows.
    void disconnectFromNode();
    // Closes without telling anything: the program ends.
    void shutdown();

    // The connection as the window shows it (the menus, the lamp, the keep-alive).
    bool shownConnected() const { return m_shownConnected; }
    bool isConnected() const;
    // The band filter lines of the settings' band, sent while connected.
    void SendBandFilter();

    ClusterClient* client() const { return m_client; }
    QTimer* keepAliveTimer() const { return m_keepAlive; }

signals:
    // The state shown changed: connected, or not.
    void stateShown(bool connected);
    // The node closed or reset a connection we did not end.
    void connectionLost();
    void connectFailed(const QString& text);
    void spotLinesReceived(const QStringList& lines);

private:
    // The keep-alive line.
    void Timer3Timer();
    void ClientConnected();
    void ClientDisconnected();
    void ClientConnectionLost();
    void showState(bool connected);

    Platform& m_platform;
    const IniStore* m_settings = nullptr;
    ClusterClient* m_client;
    QTimer* m_keepAlive;
    QList<ClusterNode> m_nodes;
    QString m_nodeHost; // the chosen node; empty until one is chosen
    quint16 m_nodePort = 0;
    bool m_shownConnected = false;
};
