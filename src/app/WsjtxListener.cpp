#include "app/WsjtxListener.h"
#include "app/WsjtxReceiver.h"

#include "storage/IniStore.h"
#include "storage/OperationError.h"

#include <QThread>

namespace {
const QString kSection = QStringLiteral("WSJTX");
}

// An unreadable address or a port outside 1 to 65535, such as 70000, leaves the struct's own
// default in place instead of failing.
WsjtxSettings LoadWsjtxSettings(const QString& path)
{
    const IniStore ini(path);
    WsjtxSettings s;
    const QHostAddress address(ini.readString(kSection, QStringLiteral("Address"), QStringLiteral("127.0.0.1")));
    if (!address.isNull())
        s.address = address;
    const int port = ini.readInteger(kSection, QStringLiteral("Port"), 2237);
    if (port > 0 && port <= 65535)
        s.port = quint16(port);
    s.sender = QHostAddress(ini.readString(kSection, QStringLiteral("Sender"), QString()));
    s.enabled = ini.readBool(kSection, QStringLiteral("Enabled"), false);
    return s;
}

void SaveWsjtxSettings(const QString& path, const WsjtxSettings& settings)
{
    IniStore ini(path);
    IniStore::Batch batch(ini);
    ini.writeString(kSection, QStringLiteral("Address"), settings.address.toString());
    ini.writeInteger(kSection, QStringLiteral("Port"), settings.port);
    ini.writeString(kSection, QStringLiteral("Sender"), settings.sender.isNull() ? QString() : settings.sender.toString());
    ini.writeBool(kSection, QStringLiteral("Enabled"), settings.enabled);
    batch.commit();
}

WsjtxListener::WsjtxListener(QObject* parent) : QObject(parent) {}

WsjtxListener::~WsjtxListener()
{
    stop();
}

bool WsjtxListener::start(const WsjtxSettings& settings, QString* error)
{
    stop();
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("WSJT-X receiver"));
    m_receiver = new WsjtxReceiver;
    m_receiver->moveToThread(m_thread);
    // Handed to this object's thread in the order they came.
    connect(m_receiver, &WsjtxReceiver::qsoLogged, this, &WsjtxListener::qsoLogged);
    connect(m_receiver, &WsjtxReceiver::datagramDropped, this, &WsjtxListener::datagramDropped);
    m_thread->start();
    WsjtxReceiver::Bound bound;
    QMetaObject::invokeMethod(
        m_receiver, [this, &bound, settings] { bound = m_receiver->bind(settings); }, Qt::BlockingQueuedConnection);
    if (!bound.ok) {
        if (error)
            *error = bound.error;
        stop();
        return false;
    }
    m_port = bound.port;
    return true;
}

void WsjtxListener::stop()
{
    if (!m_thread)
        return;
    // The socket goes on the thread it lives on; the receiver, once that thread has ended.
    QMetaObject::invokeMethod(m_receiver, [receiver = m_receiver] { receiver->close(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_receiver;
    delete m_thread;
    m_receiver = nullptr;
    m_thread = nullptr;
    m_port = 0;
}

bool WsjtxListener::isListening() const
{
    return m_thread && m_port != 0;
}

quint16 WsjtxListener::boundPort() const
{
    return m_port;
}
