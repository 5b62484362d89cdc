#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <utility>
#include <vector>

class LogRows;

// The log's rows by a hash of their callsign, so a check made on every key (the dupe check) reads the few
// rows that may hold one callsign instead of scanning the whole log. Eight bytes a row; made again on the
// first question after the rows change.
class CallRowIndex : public QObject
{
public:
    explicit CallRowIndex(const LogRows& rows);

    // The data rows (from 1), ascending, whose callsign may be `call`: every row that is, and now and then
    // one that only shares its hash (the caller compares the cell).
    QList<int> candidates(const QString& call) const;

private:
    const LogRows& m_rows;
    mutable std::vector<std::pair<quint32, int>> m_byHash; // (hash, row), sorted
    mutable bool m_stale = true;
};
