#include "contest/StageClock.h"

#include "contest/StageTimes.h"
#include "log/CallRowIndex.h"
#include "log/LogRows.h"
#include "storage/DateTimeUtil.h"
#include "storage/OperationError.h"

#include <optional>

namespace {

QString twoDigits(int value)
{
    // The precision pads but never cuts: 7 gives "07", 123 stays "123".
    return QString::asprintf("%.2d", value);
}

// A validated date and time as a date-time built the same way as the stage keys, so that an instant equal to a
// stage boundary compares equal to it bit for bit (two different formulas could differ in the last place).
double ContactDateTime(int year, int month, int day, int hour, int minute)
{
    // Called only for its exception. QDate and QTime merely become invalid on bad parts, so
    // without this call a wrong date would yield a meaningless instant instead of an error.
    EncodeDateTime(year, month, day, hour, minute); // throws for a day 0, 31 April, hour 24 ...
    const QDateTime instant(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
    return UnixTimeToDateTime(instant.toSecsSinceEpoch());
}

// The row date-time: date yymmdd (year 2000 + yy), time hhmm, seconds 0.
double RowDateTime(const QString& date, const QString& time)
{
    // "240706" with "1430" becomes 6 July 2024, 14:30.
    return ContactDateTime(2000 + StrToInt(date.mid(0, 2)), StrToInt(date.mid(2, 2)), StrToInt(date.mid(4, 2)),
                           StrToInt(time.left(2)), StrToInt(time.right(2)));
}

bool inWindow(double t, const StageWindow& window)
{
    // Half-open: for a stage from 14:00 to 20:00 a contact at 14:00 is inside and one at 20:00 is
    // not. The default window, 0 to 0, holds nothing.
    return window.start <= t && t < window.end;
}

bool modesAgree(const QString& a, const QString& b)
{
    // SSB and FM count as one mode, in either order; any other pair must match exactly, so CW
    // against SSB disagrees.
    if (a == b)
        return true;
    const QLatin1String ssb("SSB"), fm("FM");
    return (a == ssb && b == fm) || (a == fm && b == ssb);
}

} // namespace

ClockTick ContestClockTick(const QDateTime& utcNow, const IniStore& settings, const QString& msgOutOfContest)
{
    return ContestClockTick(utcNow, StageTimes::read(settings), msgOutOfContest);
}

ClockTick ContestClockTick(const QDateTime& utcNow, const StageTimes& stages, const QString& msgOutOfContest)
{
    const QDateTime now = utcNow.toUTC();
    const QDate date = now.date();
    const QTime time = now.time();

    ClockTick tick;
    tick.hour = twoDigits(time.hour());
    tick.minute = twoDigits(time.minute());
    tick.day = twoDigits(date.day());
    tick.month = twoDigits(date.month());
    tick.year = QString::number(date.year());

    // Compared in whole milliseconds since 1970: exact at the boundaries, where both ends are exclusive.
    const qint64 nowMs = now.toMSecsSinceEpoch();
    auto running = [nowMs](qint64 start, qint64 stop) { return start * 1000 < nowMs && nowMs < stop * 1000; };
    const QString clock = tick.hour + QLatin1Char(':') + tick.minute + QLatin1Char(':') + twoDigits(time.second()) +
                          QStringLiteral("  UTC");

    if (running(stages.start[0], stages.stop[0])) {
        tick.panelText = stages.twoStages ? QStringLiteral("Etapa 1-a  ") + clock : clock;
        tick.window = stages.window(1);
    } else if (stages.twoStages && running(stages.start[1], stages.stop[1])) {
        tick.panelText = QStringLiteral("Etapa 2-a  ") + clock;
        tick.window = stages.window(2);
    } else {
        tick.panelText = msgOutOfContest;
        tick.window = {};
    }
    return tick;
}

bool RowInStageWindow(const QString& date, const QString& time, const StageWindow& window)
{
    return inWindow(RowDateTime(date, time), window);
}

OfflinePrefill OfflineLogPrefill(const LogRows& grid, const IniStore& settings)
{
    return OfflineLogPrefill(grid, StageTimes::read(settings));
}

OfflinePrefill OfflineLogPrefill(const LogRows& grid, const StageTimes& stages)
{
    OfflinePrefill prefill;
    if (grid.rowCount() > 1 && !grid.isEmptyLog(LogRows::ColNr)) {
        const int last = grid.rowCount() - 1;
        const QString& date = grid.cell(last, LogRows::ColDate);
        const QString& time = grid.cell(last, LogRows::ColTime);
        prefill.day = date.right(2);
        prefill.month = date.mid(2, 2);
        prefill.year = QStringLiteral("20") + date.left(2);
        prefill.hour = time.left(2);
        prefill.minute = time.right(2);
        prefill.mode = grid.cell(last, LogRows::ColMode);
        prefill.fromLastRow = true;
        return prefill;
    }

    const qint64 start = stages.start[0];
    prefill.stage1Start = UnixTimeToDateTime(start);
    const QDateTime instant = QDateTime::fromSecsSinceEpoch(start, Qt::UTC);
    prefill.day = twoDigits(instant.date().day());
    prefill.month = twoDigits(instant.date().month());
    prefill.year = QString::number(instant.date().year());
    prefill.hour = twoDigits(instant.time().hour());
    prefill.minute = twoDigits(instant.time().minute());
    return prefill;
}

namespace {

// Whether row `r` (its callsign already equal to the query's) is a dupe of the entry; offline it picks the
// stage of the row's time into `window`. `entry` is the entry's time, converted at the first such row.
bool isDupeRow(const LogRows& grid, int r, const DupeQuery& query, const StageTimes& stages, StageWindow& window,
               std::optional<double>& entry)
{
    const double t = RowDateTime(grid.cell(r, LogRows::ColDate), grid.cell(r, LogRows::ColTime));
    bool candidate = false;
    if (query.online) {
        candidate = inWindow(t, window);
    } else {
        // Offline the contact's own time picks the stage; the choice stays in force for the caller.
        const StageWindow stage1 = stages.window(1);
        const StageWindow stage2 = stages.window(2);
        if (!stages.twoStages) {
            window = stage1;
        } else {
            if (inWindow(t, stage1))
                window = stage1;
            if (inWindow(t, stage2))
                window = stage2;
        }
        if (!entry) {
            entry = ContactDateTime(StrToInt(query.year), StrToInt(query.month), StrToInt(query.day),
                                    StrToInt(query.hour), StrToInt(query.minute));
        }
        candidate = inWindow(t, window) && inWindow(*entry, window);
    }
    return candidate && (!query.moonContest || modesAgree(query.mode, grid.cell(r, LogRows::ColMode)));
}

} // namespace

int FindDupeRow(const LogRows& grid, const DupeQuery& query, const IniStore& settings, StageWindow& window)
{
    // Online the window in force decides: the stage keys are not read on every keystroke.
    return FindDupeRow(grid, query, query.online ? StageTimes() : StageTimes::read(settings), window);
}

int FindDupeRow(const LogRows& grid, const DupeQuery& query, const StageTimes& stages, StageWindow& window)
{
    // An empty callsign would match the empty row of an empty log.
    if (query.call.isEmpty())
        return -1;
    // Converted only once a row with the callsign turns up.
    std::optional<double> entry;
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (grid.cell(r, LogRows::ColCall) == query.call && isDupeRow(grid, r, query, stages, window, entry))
            return r;
    }
    return -1;
}

int FindDupeRowAmong(const LogRows& grid, const QList<int>& rows, const DupeQuery& query, const StageTimes& stages,
                     StageWindow& window)
{
    if (query.call.isEmpty())
        return -1;
    std::optional<double> entry;
    for (int r : rows) {
        if (r >= 1 && r < grid.rowCount() && grid.cell(r, LogRows::ColCall) == query.call
            && isDupeRow(grid, r, query, stages, window, entry))
            return r;
    }
    return -1;
}

int FindDupeRow(const LogRows& grid, const CallRowIndex& calls, const DupeQuery& query, const IniStore& settings,
                StageWindow& window)
{
    return FindDupeRow(grid, calls, query, query.online ? StageTimes() : StageTimes::read(settings), window);
}

int FindDupeRow(const LogRows& grid, const CallRowIndex& calls, const DupeQuery& query, const StageTimes& stages,
                StageWindow& window)
{
    return query.call.isEmpty() ? -1 : FindDupeRowAmong(grid, calls.candidates(query.call), query, stages, window);
}
