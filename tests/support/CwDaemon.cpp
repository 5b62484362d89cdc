#include "CwDaemon.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QThread>
#include <QUdpSocket>

#include <csignal>

CwDaemon::CwDaemon()
{
    QUdpSocket probe;
    if (probe.bind(QHostAddress::LocalHost, 0))
        m_port = probe.localPort();
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

CwDaemon::~CwDaemon()
{
    resume();
    kill();
}

bool CwDaemon::start()
{
    if (m_port <= 1024)
        return false;
    m_lines.clear();
    m_process.start(QStringLiteral("cwdaemon"),
                    {QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("null"), QStringLiteral("-x"),
                     QStringLiteral("n"), QStringLiteral("-i"), QStringLiteral("-p"), QString::number(m_port)});
    if (!m_process.waitForStarted(5000))
        return false;
    // Ready once it answers: a speed request comes back as an information line.
    QUdpSocket socket;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        socket.writeDatagram(QByteArray("\x1b"
                                        "225"),
                             QHostAddress::LocalHost, m_port);
        m_process.waitForReadyRead(100);
        if (hasLine(QStringLiteral("requested morse speed"))) {
            m_lines.clear();
            return true;
        }
    }
    return false;
}

void CwDaemon::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

void CwDaemon::pause()
{
    if (m_process.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(m_process.processId()), SIGSTOP);
}

void CwDaemon::resume()
{
    if (m_process.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(m_process.processId()), SIGCONT);
}

QStringList CwDaemon::lines()
{
    m_partial += m_process.readAll();
    qsizetype end;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        m_lines << QString::fromLatin1(m_partial.left(end)).trimmed();
        m_partial.remove(0, end + 1);
    }
    return m_lines;
}

bool CwDaemon::hasLine(const QString& part)
{
    for (const QString& line : lines())
        if (line.contains(part))
            return true;
    return false;
}

QStringList CwDaemon::requests()
{
    QStringList texts;
    const QString tag = QStringLiteral("cwdaemon:II: request: \"");
    for (const QString& line : lines())
        if (line.startsWith(tag) && line.endsWith(QLatin1Char('"')))
            texts << line.mid(tag.size(), line.size() - tag.size() - 1);
    return texts;
}

int CwDaemon::keyedMarks()
{
    return static_cast<int>(lines().count(QStringLiteral("cwdaemon:II: keying event \"1\"")));
}
