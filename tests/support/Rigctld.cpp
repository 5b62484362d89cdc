#include "Rigctld.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>

Rigctld::Rigctld()
{
    // A port nobody uses right now: the kernel's choice for a listener on port 0.
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost, 0))
        m_port = probe.serverPort();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
}

Rigctld::~Rigctld()
{
    resume();
    kill();
}

QString Rigctld::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

bool Rigctld::start()
{
    if (m_port == 0)
        return false;
    QStringList args = {QStringLiteral("-m"),        QStringLiteral("1"),  QStringLiteral("-T"),
                        QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(m_port)};
    if (m_traced) {
        args << QStringLiteral("-vvvv");
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
    }
    m_process.start(QStringLiteral("rigctld"), args);
    if (!m_process.waitForStarted(5000))
        return false;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(500)) {
            socket.disconnectFromHost();
            return true;
        }
        if (m_process.state() != QProcess::Running)
            return false;
        QThread::msleep(50);
    }
    return false;
}

void Rigctld::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

void Rigctld::pause()
{
    // Without a running process processId() is 0, and signal 0's target would be the test's own
    // process group, which SIGSTOP would freeze.
    if (m_process.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(m_process.processId()), SIGSTOP);
}

void Rigctld::resume()
{
    if (m_process.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(m_process.processId()), SIGCONT);
}

bool Rigctld::rigctl(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral("rigctl"),
                  QStringList{QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"), address()} + args);
    // A client still busy after ten seconds counts as failed.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString Rigctld::rigctlOutput(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral("rigctl"),
                  QStringList{QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"), address()} + args);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

QString Rigctld::trace()
{
    m_trace += m_process.readAllStandardError();
    return QString::fromLatin1(m_trace);
}
