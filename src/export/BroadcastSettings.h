#pragma once

#include <QHostAddress>
#include <QString>
#include <QVector>

// Where the N1MM-style broadcasts go, from "broadcast.ini" in the program folder:
//   [Broadcast]
//   Enabled=0            off unless set to 1
//   Address=127.0.0.1    one or more addresses, blank-separated, each optionally with its own ":port"
//   Port=12060           the port of an address without one
struct BroadcastSettings
{
    struct Target
    {
        QHostAddress address;
        quint16 port = 0;
    };
    bool enabled = false;
    QString address = QStringLiteral("127.0.0.1");
    quint16 port = 12060;

    // The addresses that read ("192.168.1.255", "10.0.0.7:12061"); the others are left out.
    QVector<Target> targets() const;
};

inline const QString kBroadcastSettingsFile = QStringLiteral("broadcast.ini");
// A missing file or key gives the default; a port that does not read gives the default too.
BroadcastSettings LoadBroadcastSettings(const QString& path);
// Throws OperationError when the file cannot be written.
void SaveBroadcastSettings(const QString& path, const BroadcastSettings& settings);
