/*
 * Runs a real MQTT broker as a child process, bound to the loopback, for the tests to connect to.
 * The constructor picks a port and writes the configuration, useTls rewrites it with a
 * certificate, and start() launches the broker only if the last writing succeeded. Call useTls
 * before start(), since the configuration file is given to the broker at launch.
 */
#include "Mosquitto.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

namespace {
QString program(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    // The broker is often installed in a system folder that an ordinary user's PATH leaves out. An
    // empty result makes the launch fail.
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
}
}

Mosquitto::Mosquitto(const QString& user, const QString& password) : m_user(user), m_password(password)
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port. The probe stops listening when the constructor
    // returns, which leaves the number for the broker.
    if (probe.listen(QHostAddress::LocalHost, 0))
        m_port = probe.serverPort();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_ready = m_port != 0 && m_folder.isValid() && writeConfig();
}

Mosquitto::~Mosquitto()
{
    stop();
}

bool Mosquitto::useTls(const QString& certFile, const QString& keyFile)
{
    m_certFile = certFile;
    m_keyFile = keyFile;
    m_ready = m_port != 0 && m_folder.isValid() && writeConfig();
    return m_ready;
}

bool Mosquitto::writeConfig()
{
    QString config = QStringLiteral("listener %1 127.0.0.1\n").arg(m_port);
    if (!m_certFile.isEmpty())
        config += QStringLiteral("certfile %1\nkeyfile %2\n").arg(m_certFile, m_keyFile);
    // Persistent data stays in this object's folder, so retained messages can outlast a stop()
    // followed by a start().
    config += QStringLiteral("persistence true\npersistence_location %1/\nlog_dest none\n").arg(m_folder.path());
    // Started as root, the broker would turn into the user "mosquitto", who cannot use this folder.
    if (::geteuid() == 0)
        config += QStringLiteral("user root\n");
    if (m_user.isEmpty()) {
        config += QStringLiteral("allow_anonymous true\n");
    } else {
        const QString passwords = m_folder.filePath(QStringLiteral("passwords"));
        QProcess tool;
        // With -c the password file is created afresh, so a second pass through useTls replaces it
        // instead of adding to it.
        tool.start(program(QStringLiteral("mosquitto_passwd")), {QStringLiteral("-b"), QStringLiteral("-c"), passwords, m_user, m_password});
        if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
            return false;
        config += QStringLiteral("allow_anonymous false\npassword_file %1\n").arg(passwords);
    }
    QFile file(m_folder.filePath(QStringLiteral("mosquitto.conf")));
    return file.open(QIODevice::WriteOnly) && file.write(config.toUtf8()) == config.toUtf8().size();
}

bool Mosquitto::start()
{
    if (!m_ready)
        return false;
    m_process.start(program(QStringLiteral("mosquitto")), {QStringLiteral("-c"), m_folder.filePath(QStringLiteral("mosquitto.conf"))});
    if (!m_process.waitForStarted(5000))
        return false;
    const QDeadlineTimer deadline(10000);
    // A started process may not be listening yet, so connections are tried until one succeeds or
    // ten seconds pass. A plain TCP connection is enough, with TLS too. A broker that has exited,
    // for example over a bad configuration, ends the wait early.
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

void Mosquitto::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A polite request comes first, which lets the broker save its persistent data; it is killed
    // only if it has not ended after five seconds.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}
