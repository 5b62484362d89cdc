/*
 * Runs a rotctld child process on a loopback port picked once in the constructor, so that it can
 * be killed and started again at the same address. start() waits for a successful TCP connection,
 * after which rotctl() runs the command-line client and azimuth() reads a number out of that
 * client's output.
 */
#include "Rotctld.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

Rotctld::Rotctld()
{
    // A port nobody uses right now: the kernel's choice for a listener on port 0.
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost, 0))
        m_port = probe.serverPort();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
}

Rotctld::~Rotctld()
{
    kill();
}

QString Rotctld::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

bool Rotctld::start()
{
    if (m_port == 0)
        return false;
    m_process.start(QStringLiteral("rotctld"),
                    {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("-t"), QString::number(m_port)});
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
        // When rotctld has exited, waiting out the rest of the ten seconds would gain nothing.
        if (m_process.state() != QProcess::Running)
            return false;
        QThread::msleep(50);
    }
    return false;
}

void Rotctld::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

std::optional<QString> Rotctld::rotctl(const QStringList& args)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("rotctl"),
                  QStringList{QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"), address()} + args);
    // A timeout, a crash and a nonzero exit code all give nothing, so a caller never sees the
    // partial output of a failed command.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::optional<double> Rotctld::azimuth()
{
    const std::optional<QString> out = rotctl({QStringLiteral("p")});
    if (!out)
        return std::nullopt;
    bool ok = false;
    // Only the first line is the azimuth; the elevation follows on the next. Output of "90.00" and
    // "0.00" on two lines gives 90, and text that is no number gives nothing rather than 0.
    const double value = out->section(QLatin1Char('\n'), 0, 0).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}
