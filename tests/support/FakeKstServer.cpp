#include "FakeKstServer.h"

#include <QHostAddress>

FakeKstServer::FakeKstServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &FakeKstServer::onNewConnection);
}

void FakeKstServer::onNewConnection()
{
    while (QTcpSocket* s = m_server.nextPendingConnection()) {
        ++m_connections;
        if (m_peer)
            m_peer->abort();
        m_peer = s;
        m_buffer.clear();
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            if (s != m_peer)
                return;
            m_buffer += s->readAll();
            qsizetype nl;
            while ((nl = m_buffer.indexOf('\n')) >= 0) {
                QByteArray line = m_buffer.left(nl);
                m_buffer.remove(0, nl + 1);
                if (line.endsWith('\r'))
                    line.chop(1);
                onLine(QString::fromUtf8(line));
            }
        });
        if (answering && !greeting.isEmpty())
            s->write(greeting);
    }
}

void FakeKstServer::onLine(const QString& line)
{
    m_received.append(line);
    if (!answering)
        return;
    const QStringList f = line.split(QLatin1Char('|'));
    const QString op = f.value(0);
    if (op == QLatin1String("LOGINC") || op == QLatin1String("LOGIN")) {
        ++m_logins;
        m_call = f.value(1);
        m_room = f.value(3).toInt();
        if (f.value(2) != password) {
            sendLine(QStringLiteral("LOGSTAT|114|Wrong password!|"));
            m_peer->disconnectFromHost();
            return;
        }
        sendLine(QStringLiteral("LOGSTAT|100|%1|testserver|TESTKEY|0|3|").arg(m_room));
    } else if (op == QLatin1String("SDONE")) {
        sendSnapshot();
    } else if (op == QLatin1String("MSG")) {
        const QString text = f.value(3);
        if (text.startsWith(QLatin1String("/CQ "), Qt::CaseInsensitive)) {
            const QString rest = text.mid(4);
            const qsizetype space = rest.indexOf(QLatin1Char(' '));
            sendChat(m_call, QStringLiteral("Me"), rest.mid(space + 1), rest.left(space), ++m_clock);
        } else if (!text.startsWith(QLatin1Char('/'))) {
            sendChat(m_call, QStringLiteral("Me"), text, QStringLiteral("0"), ++m_clock);
        }
    }
}

void FakeKstServer::sendSnapshot()
{
    QByteArray out;
    // Our own entry comes too, as on the real server.
    out += QStringLiteral("UA0|%1|%2|Me|JO50AA|0|\r\n").arg(m_room).arg(m_call).toUtf8();
    for (const User& u : users)
        out +=
            QStringLiteral("UA0|%1|%2|%3|%4|%5|\r\n").arg(m_room).arg(u.call, u.name, u.locator).arg(u.state).toUtf8();
    for (const QString& h : history)
        out += h.toUtf8() + "\r\n";
    out += QStringLiteral("UE|%1|%2|\r\n").arg(m_room).arg(users.size() + 1).toUtf8();
    send(out);
}

void FakeKstServer::send(const QByteArray& bytes)
{
    if (m_peer)
        m_peer->write(bytes);
}

void FakeKstServer::sendChat(const QString& call, const QString& name, const QString& text, const QString& to,
                             qint64 time)
{
    sendLine(QStringLiteral("CH|%1|%2|%3|%4|0|%5|%6|").arg(m_room).arg(time).arg(call, name, text, to));
}

void FakeKstServer::drop()
{
    if (m_peer)
        m_peer->disconnectFromHost();
}
