#include "app/WsjtxReceiver.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

WsjtxReceiver::Bound WsjtxReceiver::bind(const WsjtxSettings& settings)
{
    m_settings = settings;
    m_socket = new QUdpSocket(this);
    const bool multicast = settings.address.isMulticast();
    bool ok = false;
    if (multicast) {
        // Other listeners (a logging program beside us) share the group's port.
        const QHostAddress any = settings.address.protocol() == QAbstractSocket::IPv6Protocol
                                     ? QHostAddress(QHostAddress::AnyIPv6)
                                     : QHostAddress(QHostAddress::AnyIPv4);
        ok = m_socket->bind(any, settings.port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint) &&
             m_socket->joinMulticastGroup(settings.address);
    } else {
        ok = m_socket->bind(settings.address, settings.port);
    }
    Bound bound;
    if (!ok) {
        bound.error = QStringLiteral("UDP %1 port %2: %3")
                          .arg(settings.address.toString())
                          .arg(settings.port)
                          .arg(m_socket->errorString());
        close();
        return bound;
    }
    // Room for a burst in the kernel too (the system may grant less), while this thread takes them.
    m_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
    connect(m_socket, &QUdpSocket::readyRead, this, &WsjtxReceiver::readPending);
    bound.ok = true;
    bound.port = m_socket->localPort();
    return bound;
}

void WsjtxReceiver::close()
{
    delete m_socket;
    m_socket = nullptr;
}

bool WsjtxReceiver::fromAllowedSender(const QHostAddress& sender) const
{
    // A datagram on a bound address could still come from anywhere that reaches it.
    if (!m_settings.sender.isNull())
        return sender.isEqual(m_settings.sender, QHostAddress::TolerantConversion);
    if (!m_settings.address.isMulticast())
        return sender.isEqual(m_settings.address, QHostAddress::TolerantConversion);
    if (sender.isLoopback())
        return true;
    for (const QHostAddress& own : QNetworkInterface::allAddresses())
        if (sender.isEqual(own, QHostAddress::TolerantConversion))
            return true;
    return false;
}

void WsjtxReceiver::readPending()
{
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!fromAllowedSender(datagram.senderAddress())) {
            emit datagramDropped(QStringLiteral("from %1, not from %2")
                                     .arg(datagram.senderAddress().toString(),
                                          (m_settings.sender.isNull() ? m_settings.address : m_settings.sender).toString()));
            continue;
        }
        const Wsjtx::Datagram d = Wsjtx::DecodeDatagram(datagram.data());
        if (d.kind == Wsjtx::DatagramKind::Malformed)
            emit datagramDropped(d.problem);
        else if (d.kind == Wsjtx::DatagramKind::QsoLogged)
            emit qsoLogged(d.qso);
    }
}
