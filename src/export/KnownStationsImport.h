#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// What adding stations from other logs did to the known-station lists, for one summary.
struct KnownStationsSummary
{
    int added = 0, same = 0, differing = 0;          // call.txt: callsign=locator
    int qthAdded = 0, qthSame = 0, qthDiffering = 0; // EXCHQTH.txt: callsign=exchange (when the list is there)
    bool qthListPresent = false;
    int withoutLocator = 0;  // call-history lines with no 6-character locator (and no exchange)
    QStringList differences; // "<file>, line <n>: OK1ABC JN79AB, call.txt has JN79AA", the list's line kept
    QStringList notes;       // what the EDI reader skipped, "<file>, line <n>: …"
};

// Builds the known-station lists from the logs of past contests: the stations and locators of EDI files
// (this program's and other loggers') and of N1MM+ call-history files ("!!Order!!" header, comma lines).
// A station the list lacks is added; a line that differs is never replaced, only told.
class KnownStationsImport
{
public:
    // The two lists, usually "call.txt" and "EXCHQTH.txt" of the program folder; a missing exchange list is
    // left out.
    KnownStationsImport(QString locatorListPath, QString qthListPath);

    // Reads one file: a call-history file when a line starts with "!!Order!!", else an EDI file. Nothing of
    // it is kept when it is refused: OperationError "<file>, line <n>: …".
    void readFile(const QString& path);
    // Adds what was read to the lists, one write each. Throws OperationError when a list cannot be read or
    // written (nothing is half-written: each list is rewritten whole).
    KnownStationsSummary apply();
    // The summary in English, one line for each list and the differing lines after it.
    static QString summaryText(const KnownStationsSummary& summary);

private:
    struct Station
    {
        QString call, locator, exchange;
        QString file;
        int line = 0;
    };
    void readEdi(const QString& path);
    void readCallHistory(const QString& path, const QStringList& lines);

    QString m_locatorList, m_qthList;
    QVector<Station> m_stations;
    QStringList m_notes;
    int m_withoutLocator = 0;
};
