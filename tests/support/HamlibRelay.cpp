#include "HamlibRelay.h"

#include <QTcpSocket>

HamlibRelay::HamlibRelay(quint16 upstreamPort, QObject* parent) : QObject(parent), m_upstreamPort(upstreamPort)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &HamlibRelay::accept);
}

QString HamlibRelay::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void HamlibRelay::answer(const QByteArray& command, const QByteArray& reply)
{
    if (reply.isEmpty())
        m_answers.remove(command);
    else
        m_answers.insert(command, reply);
}

void HamlibRelay::accept()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        auto* upstream = new QTcpSocket(client);
        upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
        connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
        connect(client, &QTcpSocket::readyRead, client, [this, client, upstream] { relay(client, upstream); });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

void HamlibRelay::relay(QTcpSocket* client, QTcpSocket* upstream)
{
    // Hamlib asks one command at a time and waits for its answer, so answering out of turn cannot happen.
    while (client->canReadLine()) {
        const QByteArray line = client->readLine();
        const QByteArray command = line.trimmed().split(' ').value(0);
        if (const auto it = m_answers.constFind(command); it != m_answers.constEnd()) {
            ++m_asked[command];
            client->write(*it);
        } else {
            upstream->write(line); // written once it is connected
        }
    }
}
