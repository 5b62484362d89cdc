#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QSocketNotifier;

// A client of cwdaemon's UDP protocol: speed, abort, and text with a "tell me when sent" reply armed before
// each message. It never sends the reset request (on 0.10.2 a reset stops the keying for good). A daemon that
// is not there (the port refuses) or says nothing within the message's keying time and a margin is reported
// once, as a fault; nothing here blocks.
class CwDaemonClient : public QObject
{
    Q_OBJECT
public:
    enum class Fault
    {
        Absent,     // the port refuses: no daemon there, or it was killed
        Silent,     // no reply within the message's keying time and a margin: hung, or another host
        BadAddress, // the host is not an address
    };

    explicit CwDaemonClient(QObject* parent = nullptr);
    ~CwDaemonClient() override;

    // Where cwdaemon listens; the speed is sent with the next message.
    void setTarget(const QString& host, quint16 port);
    void setSpeed(int wpm);
    int speed() const { return m_wpm; }
    // How long cwdaemon keys PTT before the first mark, 0..50 ms; 0 leaves PTT alone (the radio's break-in).
    void setPttDelay(int ms);

    // Keys the text (upper case, Latin-1, at most 250 bytes; cwdaemon's escape byte and reply caret dropped).
    // A message still being keyed is replaced: it is aborted first.
    void send(const QString& text);
    // Aborts what is being keyed (cwdaemon's abort request).
    void abort();
    bool sending() const { return m_pending; }

    // The text as it goes to cwdaemon.
    static QByteArray keyedText(const QString& text);
    // The text's keying time in dot lengths (PARIS timing, a space as cwdaemon keys it).
    static int keyingUnits(const QByteArray& text);
    // How long cwdaemon may take to key a text at a speed before its silence is a fault.
    static int replyDeadlineMs(const QByteArray& text, int wpm);

signals:
    void sent();    // the reply came: the last mark has been keyed
    void aborted(); // cwdaemon's "break": the abort stopped the message
    // cwdaemon is absent (refused), or answered nothing in time (killed, hung, a wrong host).
    void failed(CwDaemonClient::Fault fault);

private:
    void datagrams();
    void refused();
    void timedOut();
    void write(const QByteArray& datagram);
    bool ensureSocket();

    void closeSocket();

    // A connected datagram socket of the system's own: the port's refusal (no daemon there) reaches its next
    // send or receive as an error, which Qt's sockets drop.
    int m_fd = -1;
    QSocketNotifier* m_readable = nullptr;
    QString m_host = QStringLiteral("127.0.0.1");
    quint16 m_port = 6789;
    int m_wpm = 25;
    int m_pttDelayMs = 0;
    bool m_speedSent = false;
    bool m_pending = false;
    quint32 m_tag = 0;
    QTimer m_deadline;
};
