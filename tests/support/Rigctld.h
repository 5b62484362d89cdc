#pragma once

#include <QProcess>
#include <QStringList>

// A real rigctld serving Hamlib's dummy rig on 127.0.0.1 at a free port, started and stopped by a test,
// and rigctl to turn the dummy's knobs through it.
class Rigctld
{
public:
    Rigctld();
    ~Rigctld();

    // Starts rigctld (again on the same port after stop()) and waits until it accepts connections.
    bool start();
    // Kills rigctld at once, as when it crashes or its machine goes away.
    void kill();
    // Freezes and thaws it: it keeps its port but answers nothing, as a radio that has gone silent.
    void pause();
    void resume();

    quint16 port() const { return m_port; }
    QString address() const; // "127.0.0.1:<port>"
    // Runs "rigctl -m 2 -r <address> <args>"; true when it succeeds.
    bool rigctl(const QStringList& args);
    // What rigctl prints for its args (empty when it fails).
    QString rigctlOutput(const QStringList& args);
    // Before start(): rigctld traces every call it gets (-vvvv), for trace() to read.
    void setTraced(bool traced) { m_traced = traced; }
    QString trace();

private:
    quint16 m_port = 0;
    QProcess m_process;
    bool m_traced = false;
    QByteArray m_trace;
};
