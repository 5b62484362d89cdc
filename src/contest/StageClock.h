#pragma once

#include "contest/StageWindow.h"

#include <QDateTime>
#include <QString>

class IniStore;
class CallRowIndex;
class LogRows;
struct StageTimes;

// One tick of the contest clock.
struct ClockTick
{
    QString day, month, year, hour, minute; // the texts for the date and time fields
    QString panelText;                      // Panel2
    StageWindow window;
};

// The clock tick at the UTC instant `utcNow`: fields, stage panel text and window. Both window ends are
// exclusive and stage 1 wins an overlap.
ClockTick ContestClockTick(const QDateTime& utcNow, const StageTimes& stages, const QString& msgOutOfContest);
// The same with the stages read from `settings`.
ClockTick ContestClockTick(const QDateTime& utcNow, const IniStore& settings, const QString& msgOutOfContest);
// Whether a row's date (yymmdd) and time (hhmm) lie in `window`, as the duplicate check compares them.
// A date or time that cannot be converted throws OperationError.
bool RowInStageWindow(const QString& date, const QString& time, const StageWindow& window);

// Texts for the offline switch: from the last row when the log holds a contact, else from the stage-1 start.
struct OfflinePrefill
{
    QString day, month, year, hour, minute;
    QString mode;              // the row's mode text; empty when prefilled from the stage start
    bool fromLastRow = false;
    double stage1Start = 0;    // set when prefilled from the stage start
};
OfflinePrefill OfflineLogPrefill(const LogRows& grid, const StageTimes& stages);
OfflinePrefill OfflineLogPrefill(const LogRows& grid, const IniStore& settings);

// The duplicate search of the callsign check (rows whose callsign equals `call` exactly).
struct DupeQuery
{
    QString call;
    QString mode;       // text of the mode box
    bool moonContest = false;
    bool online = true;
    // offline: the entry's date and time fields (converted only when a row with the callsign is met)
    QString year, month, day, hour, minute;
};
// Returns the first dupe row or -1. Online uses `window`; offline chooses it from the stages and the row's
// time and stores it back into `window`. A date or time that cannot be converted throws OperationError.
int FindDupeRow(const LogRows& grid, const DupeQuery& query, const StageTimes& stages, StageWindow& window);
// The same over the rows `rows` alone (ascending; rows of other callsigns are passed over): the search of a
// log whose rows of each callsign are known beforehand.
int FindDupeRowAmong(const LogRows& grid, const QList<int>& rows, const DupeQuery& query, const StageTimes& stages,
                     StageWindow& window);
// The same with the stages read from `settings` (only offline, where they are needed).
int FindDupeRow(const LogRows& grid, const DupeQuery& query, const IniStore& settings, StageWindow& window);
// The same, reading only the rows the index gives for the callsign: the same answer without a scan of the log.
int FindDupeRow(const LogRows& grid, const CallRowIndex& calls, const DupeQuery& query, const IniStore& settings,
                StageWindow& window);
int FindDupeRow(const LogRows& grid, const CallRowIndex& calls, const DupeQuery& query, const StageTimes& stages,
                StageWindow& window);
