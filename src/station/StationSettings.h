#pragma once

#include <QString>

// How this position reaches the station's broker: `station.ini` beside the program, section [Station].
// No file, or Enabled=0, leaves the station network off.
struct StationSettings
{
    bool enabled = false;
    QString host;
    int port = 1883;
    bool tls = false;
    QString caFile;
    QString user;
    QString password; // a secret: never logged nor shown
    QString position; // empty: the log's band label
    QString contest;  // empty: built from the contest name and start date

    bool operator==(const StationSettings&) const = default;
};

// A host given as digits alone ("18861") is a number the resolver takes as an address, almost always a
// port typed in the wrong field: it is not taken as a broker's host.
bool IsDigitsOnlyHost(const QString& host);

// "station.ini" in the program folder.
QString StationSettingsPath(const QString& programFolder);
// The settings in the file; defaults for a missing file, section or key.
StationSettings ReadStationSettings(const QString& path);
// Writes the whole file, readable and writable by its owner only (0600) from its first byte, replacing it
// atomically. Throws OperationError when the file system refuses.
void WriteStationSettings(const QString& path, const StationSettings& settings);
