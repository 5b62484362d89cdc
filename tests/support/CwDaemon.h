#pragma once

#include <QProcess>
#include <QStringList>

// A real cwdaemon (0.10.2) on a free UDP port, keying the null device with libcw's null sound system, started
// and stopped by a test. Its information lines tell what it received and keyed; tests wait on them.
class CwDaemon
{
public:
    CwDaemon();
    ~CwDaemon();

    // Starts it and waits until it answers a speed request.
    bool start();
    // Kills it at once (SIGKILL), as when it crashes; its port then refuses.
    void kill();
    // Freezes and thaws it: its port stays bound but nothing answers.
    void pause();
    void resume();

    quint16 port() const { return m_port; }
    // Every line it has printed so far.
    QStringList lines();
    bool hasLine(const QString& part);
    // The texts it received as requests to key ('request: "<text>"').
    QStringList requests();
    // How many marks it has keyed so far.
    int keyedMarks();
    void clearLines() { m_lines.clear(); }

private:
    quint16 m_port = 0;
    QProcess m_process;
    QStringList m_lines;
    QByteArray m_partial;
};
