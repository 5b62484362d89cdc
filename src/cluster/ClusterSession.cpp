/*
 * Runs the dialogue with a node on top of ClusterClient and keeps the connection state that is
 * shown apart from the client's own. A node is chosen, checkConnect() is asked, and
 * connectToNode() starts the attempt; the client's signals then drive the login, the band filter
 * and the keep-alive. Settings must be set before a connection opens, because the login reads
 * them. showState() is the one place that changes the shown state, so the timer runs exactly while
 * that state is connected.
 */
#include "cluster/ClusterSession.h"

#include "cluster/ClusterClient.h"
#include "cluster/ClusterProtocol.h"
#include "platform/Platform.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"

#include <QTimer>

ClusterSession::ClusterSession(Platform& platform, QObject* parent)
    : QObject(parent), m_platform(platform), m_client(new ClusterClient(this)), m_keepAlive(new QTimer(this))
{
    m_client->setObjectName(QStringLiteral("Client"));
    m_keepAlive->setObjectName(QStringLiteral("Timer3"));
    m_keepAlive->setInterval(180000);
    connect(m_keepAlive, &QTimer::timeout, this, &ClusterSession::Timer3Timer);
    connect(m_client, &ClusterClient::connected, this, &ClusterSession::ClientConnected);
    connect(m_client, &ClusterClient::disconnected, this, &ClusterSession::ClientDisconnected);
    connect(m_client, &ClusterClient::connectionLost, this, &ClusterSession::ClientConnectionLost);
    connect(m_client, &ClusterClient::connectFailed, this, &ClusterSession::connectFailed);
    connect(m_client, &ClusterClient::spotLinesReceived, this, &ClusterSession::spotLinesReceived);
}

void ClusterSession::chooseNode(int node)
{
    // Node numbers count from 1. A number beyond the list leaves the earlier choice in place.
    if (node - 1 < m_nodes.size()) {
        m_nodeHost = m_nodes[node - 1].host;
        m_nodePort = m_nodes[node - 1].port;
    }
}

ClusterSession::ConnectCheck ClusterSession::checkConnect() const
{
    if (m_client->state() != ClusterClient::State::Disconnected)
        return ConnectCheck::Busy;
    // A node on this machine needs no internet.
    if (!IsLoopbackHost(m_nodeHost) && !m_platform.isInternetConnected())
        return ConnectCheck::NoInternet;
    return ConnectCheck::Ready;
}

void ClusterSession::connectToNode()
{
    m_client->connectToNode(m_nodeHost, m_nodePort);
}

bool ClusterSession::isConnected() const
{
    return m_client->isConnected();
}

void ClusterSession::showState(bool connected)
{
    m_shownConnected = connected;
    if (connected)
        m_keepAlive->start();
    else
        m_keepAlive->stop();
    emit stateShown(connected);
}

void ClusterSession::Timer3Timer()
{
    // The result can be ignored: without a connection nothing is sent, and a failed write is
    // reported by the client through connectionLost().
    m_client->writeLine(QStringLiteral(" "));
}

void ClusterSession::ClientConnected()
{
    if (!m_client->isConnected())
        return;
    // Shown before the login is written: if that write fails, ClientConnectionLost() reports the
    // loss only when the connected state was already shown.
    showState(true);
    // The login is the own callsign, then the band filter.
    if (!m_client->writeLine(readSetting(*m_settings, Setting::OwnCall, QStringLiteral("QX0ABC"))))
        return;
    SendBandFilter();
}

void ClusterSession::SendBandFilter()
{
    for (const QString& line : BandFilterLines(bandLabel(*m_settings)))
        if (!m_client->writeLine(line))
            return;
}

void ClusterSession::disconnectFromNode()
{
    // For an open connection the client emits disconnected() inside this call, which already
    // clears the shown state. The check below acts when the client had lost the connection but its
    // queued connectionLost() has not arrived yet; that signal then finds nothing shown and is
    // dropped.
    m_client->disconnectFromNode();
    // A connection already gone reports no disconnect of its own.
    if (m_shownConnected)
        ClientDisconnected();
}

void ClusterSession::shutdown()
{
    if (m_client->isConnected())
        disconnectFromNode();
    // An attempt still under way is abandoned too.
    m_client->disconnectFromNode();
}

void ClusterSession::ClientDisconnected()
{
    if (!m_client->isConnected())
        showState(false);
}

void ClusterSession::ClientConnectionLost()
{
    if (!m_shownConnected)
        return;
    m_client->disconnectFromNode();
    // The state changes before the signal goes out, so a handler that opens a box finds the
    // keep-alive stopped and shownConnected() false.
    showState(false);
    emit connectionLost();
}
