#pragma once

#include "app/WsjtxListener.h"
#include "app/WsjtxMessage.h"

#include <QObject>
#include <QString>

class QUdpSocket;

// The WSJT-X socket on a thread of its own (WsjtxListener's): the datagrams are taken from the kernel as they
// come, whatever the window is doing, so a burst while a save or an import runs never overflows the socket's
// buffer (which the system may keep far below what is asked for). Each "QSO Logged" message and each dropped
// datagram is told as a signal.
class WsjtxReceiver : public QObject
{
    Q_OBJECT
public:
    struct Bound
    {
        bool ok = false;
        QString error;
        quint16 port = 0;
    };
    // On the receiver's thread: binds the port (joining the group for a multicast address).
    Bound bind(const WsjtxSettings& settings);
    // On the receiver's thread: closes the socket.
    void close();

signals:
    void qsoLogged(const Wsjtx::QsoLogged& qso);
    void datagramDropped(const QString& reason);

private:
    void readPending();
    bool fromAllowedSender(const QHostAddress& sender) const;

    QUdpSocket* m_socket = nullptr;
    WsjtxSettings m_settings;
};
