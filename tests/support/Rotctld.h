#pragma once

#include <QProcess>
#include <QStringList>
#include <optional>

// A real rotctld serving Hamlib's dummy rotator on 127.0.0.1 at a free port, started and stopped by a test,
// and rotctl to read and turn the dummy through it.
class Rotctld
{
public:
    Rotctld();
    ~Rotctld();

    // Starts rotctld (again on the same port after kill()) and waits until it accepts connections.
    bool start();
    // Kills rotctld at once, as when it crashes or its machine goes away.
    void kill();

    quint16 port() const { return m_port; }
    QString address() const; // "127.0.0.1:<port>"
    // Runs "rotctl -m 2 -r <address> <args>"; its standard output, or nothing when it fails.
    std::optional<QString> rotctl(const QStringList& args);
    // The azimuth rotctl reads back, or nothing when it cannot.
    std::optional<double> azimuth();

private:
    quint16 m_port = 0;
    QProcess m_process;
};
