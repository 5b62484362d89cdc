#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real Mosquitto broker on 127.0.0.1 at a free port, with a configuration of its own in a temporary folder
// (persistence on, kept there): started, stopped and started again by a test. With a user, a password file
// is made and anonymous clients are refused. With a certificate, the listener speaks TLS only.
class Mosquitto
{
public:
    explicit Mosquitto(const QString& user = QString(), const QString& password = QString());
    ~Mosquitto();

    // Makes the listener TLS with this certificate and its key (PEM files); before start().
    bool useTls(const QString& certFile, const QString& keyFile);
    // Starts the broker (again on the same port and store after stop()) and waits until it accepts connections.
    bool start();
    // Stops it as a service stop does (its store written).
    void stop();

    quint16 port() const { return m_port; }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    bool writeConfig();
    QString m_user;
    QString m_password;
    QString m_certFile;
    QString m_keyFile;
    quint16 m_port = 0;
    QTemporaryDir m_folder;
    bool m_ready = false;
    QProcess m_process;
};
