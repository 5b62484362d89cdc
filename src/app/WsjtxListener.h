#pragma once

#include "app/WsjtxMessage.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

class QThread;
class WsjtxReceiver;

// Where WSJT-X sends its messages, kept in "wsjtx.ini" in the program folder (section [WSJTX]: Address, Port,
// Sender, Enabled). The address is WSJT-X's "UDP Server": 127.0.0.1 (the default), an address of this machine,
// or a multicast group. Sender is the address WSJT-X sends from; when empty, the Address itself for a
// unicast address, this machine for a group.
struct WsjtxSettings
{
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    quint16 port = 2237;
    QHostAddress sender;
    bool enabled = false;
};
inline const QString kWsjtxSettingsFile = QStringLiteral("wsjtx.ini");
// A missing file or key gives the default; an address or port that does not read gives the default too.
WsjtxSettings LoadWsjtxSettings(const QString& path);
// Throws OperationError when the file cannot be written.
void SaveWsjtxSettings(const QString& path, const WsjtxSettings& settings);

// Listens for WSJT-X's datagrams and tells each "QSO Logged" message. Only datagrams from the configured
// address are heard (for a multicast group: from this machine); a malformed one is dropped and told. The
// socket is read on a thread of its own (WsjtxReceiver); the signals come on this object's thread.
class WsjtxListener : public QObject
{
    Q_OBJECT
public:
    explicit WsjtxListener(QObject* parent = nullptr);
    ~WsjtxListener() override;

    // Binds the port (joining the group for a multicast address). False with `error` set when it cannot.
    bool start(const WsjtxSettings& settings, QString* error = nullptr);
    void stop();
    bool isListening() const;
    quint16 boundPort() const; // the port bound (tests bind port 0 and read it here)

signals:
    void qsoLogged(const Wsjtx::QsoLogged& qso);
    void datagramDropped(const QString& reason);

private:
    QThread* m_thread = nullptr;
    WsjtxReceiver* m_receiver = nullptr;
    quint16 m_port = 0;
};
