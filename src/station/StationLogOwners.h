#pragma once

#include <QHash>
#include <QString>

// Which token each log publishes its station copies under: `stationlogs.txt` beside the program, one line a
// log ("<token> <absolute path>"). A log gets its token the first time it is networked and keeps it, so a
// restart knows its own copies on the broker from another log's under the same position name.
class StationLogOwners
{
public:
    explicit StationLogOwners(const QString& programFolder);

    // The token of the log at `logPath`, made and written down when it has none (empty path: none). A file
    // that cannot be written gives a token for this run only.
    QString tokenFor(const QString& logPath);

private:
    void load();
    void save() const;
    QString m_path;
    bool m_loaded = false;
    QHash<QString, QString> m_tokens; // absolute log path -> token
};
