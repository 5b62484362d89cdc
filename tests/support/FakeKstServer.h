#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// A chat server of the "pipe" dialect played on 127.0.0.1 (an ephemeral port) inside the test process: greets,
// takes LOGINC, answers LOGSTAT, sends the room's snapshot after SDONE (UA0 lines, CR history, UE), turns MSG
// frames into CH lines for everyone (our own echo included), keeps every line the client sent.
class FakeKstServer : public QObject
{
    Q_OBJECT
public:
    struct User
    {
        QString call;
        QString name;
        QString locator;
        int state = 0;
    };

    FakeKstServer();

    quint16 port() const { return m_server.serverPort(); }
    QString password = QStringLiteral("secret");
    QList<User> users;
    QStringList history; // CR frames sent after the users (whole frames)
    // The greeting: "login" in it asks the client to log in; empty: nothing said (the client's fallback).
    QByteArray greeting = "KST test server: please send LOGIN or LOGINC\r\n";
    bool answering = true; // false: takes the connection and never says a word

    int connectionCount() const { return m_connections; }
    int loginCount() const { return m_logins; }
    bool peerConnected() const { return m_peer && m_peer->state() == QAbstractSocket::ConnectedState; }
    // Every line received, in order, across connections ("" for an empty line).
    const QStringList& received() const { return m_received; }
    bool receivedLine(const QString& line) const { return m_received.contains(line); }
    int countReceived(const QString& line) const { return int(m_received.count(line)); }
    void clearReceived() { m_received.clear(); }
    // The room the last login asked for.
    int room() const { return m_room; }

    void send(const QByteArray& bytes);
    void sendLine(const QString& line) { send(line.toUtf8() + "\r\n"); }
    // A live chat line from another user (addressee "0" for a public one).
    void sendChat(const QString& call, const QString& name, const QString& text,
                  const QString& to = QStringLiteral("0"), qint64 time = 1767225720);
    // Closes the connection (FIN) as a server going down would.
    void drop();
    void stopListening() { m_server.close(); }

private:
    void onNewConnection();
    void onLine(const QString& line);
    void sendSnapshot();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_peer;
    QByteArray m_buffer;
    QStringList m_received;
    QString m_call;
    int m_room = 0;
    int m_connections = 0;
    int m_logins = 0;
    qint64 m_clock = 1767226000;
};
