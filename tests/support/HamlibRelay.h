#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// A daemon of our own on 127.0.0.1 speaking Hamlib's network protocol (rigctld's and rotctld's): every
// command line goes on to a real daemon behind it, except the commands given an answer of the test's own,
// which it answers itself, as a daemon gone wrong would (a line of 8 MB, "nan", "-5").
class HamlibRelay : public QObject
{
    Q_OBJECT
public:
    // upstreamPort: the real daemon's port on 127.0.0.1.
    explicit HamlibRelay(quint16 upstreamPort, QObject* parent = nullptr);

    quint16 port() const { return m_server.serverPort(); }
    QString address() const; // "127.0.0.1:<port>"
    // The answer (its lines, each ended with "\n") to a command ("f" for the frequency, "m" for the mode,
    // "p" for the rotator's position), with or without arguments; an empty answer relays it again.
    void answer(const QByteArray& command, const QByteArray& reply);
    // How many times a command given an answer was asked.
    int asked(const QByteArray& command) const { return m_asked.value(command); }

private:
    void accept();
    void relay(QTcpSocket* client, QTcpSocket* upstream);

    quint16 m_upstreamPort;
    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_answers;
    QHash<QByteArray, int> m_asked;
};
