#include "session/ContactMerge.h"
#include "session/ContactRoad.h"

#include "contest/ContestSetup.h"
#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "contest/StageClock.h"
#include "export/EdiBuilder.h"
#include "export/ImportText.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/LogDocument.h"
#include "storage/OperationError.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>

namespace {

bool isLocator(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-R]{2}[0-9]{2}[A-X]{2}")));
    return pattern.match(text).hasMatch();
}

// Whether a contact starting at `t` (seconds since 1970) lies in a stage, as the log check sees it;
// true when no stage is configured, since then there is no contest to lie outside of.
bool insideStages(const StageTimes& stages, qint64 t)
{
    return !stages.anyInForceSet() || stages.stageOfMinute(t) != 0;
}

QString stageText(const StageTimes& stages)
{
    auto at = [](qint64 seconds) {
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    };
    QString text = QStringLiteral("%1 to %2").arg(at(stages.start[0]), at(stages.stop[0]));
    if (stages.twoStages)
        text += QStringLiteral(", %1 to %2").arg(at(stages.start[1]), at(stages.stop[1]));
    return text;
}

} // namespace

int MergeResult::skippedFor(SkipReason reason) const
{
    int n = 0;
    for (const SkippedContact& s : skipped)
        n += s.reason == reason ? 1 : 0;
    return n;
}

namespace {

// One merge: the rows as they stand, each contact checked, scored and put in time order among them. Each
// contact costs the rows of its own callsign, not the log: an import of thousands stays linear.
class ContactMerger
{
public:
    ContactMerger(const LogRows& grid, const IniStore& settings, const MergeOptions& options)
        : m_setup(ContestSetup::read(settings)),
          m_options(options),
          m_band(m_setup.band),
          m_own(m_setup.ownLocator),
          m_moon(m_setup.moonContest),
          m_multiplier(m_setup.multiplier),
          m_nextSerial(StrToInt64(NextSerialOfLog(grid)))
    {
        // The rows as they stand: one list, renumbered and given to the grid once at the end.
        if (!(grid.rowCount() == 2 && grid.cell(1, LogRows::ColNr).isEmpty())) // not the empty log
            for (int r = 1; r < grid.rowCount(); ++r)
                m_rows.append(grid.row(r));
        for (const QStringList& row : m_rows)
            remember(row);
    }

    void add(const IncomingContact& c)
    {
        if (skipped(c))
            return;
        const QString locator = c.locator.left(6).toUpper();
        const bool dupe = isDupe(c);
        const QStringList cells = rowCells(c, locator, dupe);
        m_added.append(cells);
        remember(cells);
        ++m_result.added;
        m_result.dupes += dupe ? 1 : 0;
        m_result.stations.append({c.call, locator, c.qth});
    }

    // The rows renumbered into the grid and the totals recomputed (nothing when nothing was added).
    MergeResult finish(LogRows& grid, IniStore& settings)
    {
        if (finishInto(grid).added > 0)
            RecomputeClaimedTotals(grid, settings);
        return m_result;
    }

    // The rows renumbered into `grid` (left alone when nothing was added).
    MergeResult finishInto(LogRows& grid)
    {
        if (m_result.added == 0)
            return m_result;
        QVector<QStringList> rows = inTimeOrder();
        for (int i = 0; i < rows.size(); ++i)
            rows[i][LogRows::ColNr] = QString::number(i + 1);
        grid.setDataRows(rows);
        return m_result;
    }

private:
    static QString timeKey(const QStringList& row) { return row[LogRows::ColDate] + row[LogRows::ColTime]; }
    static QString contactKey(const QString& call, const QString& date, const QString& time)
    {
        return call + QLatin1Char('\x1f') + date + time;
    }

    void remember(const QStringList& row)
    {
        m_contactKeys.insert(contactKey(row[LogRows::ColCall], row[LogRows::ColDate], row[LogRows::ColTime]));
        m_rowsOfCall[row[LogRows::ColCall]].append(row);
    }

    // Each new row goes after every row of the same minute or earlier, as if put in one by one, each time
    // after the last such row: after the last row of the log at or before its time, among the new rows that
    // go there in time order (yymmdd hhmm sorts as text within one century). Also gives the new rows' numbers.
    QVector<QStringList> inTimeOrder()
    {
        // The latest place among the log's rows at or before each time.
        QVector<QPair<QString, int>> byTime;
        byTime.reserve(m_rows.size());
        for (int i = 0; i < m_rows.size(); ++i)
            byTime.append({timeKey(m_rows[i]), i});
        std::sort(byTime.begin(), byTime.end());
        QVector<int> lastUpTo(byTime.size());
        for (int i = 0; i < byTime.size(); ++i)
            lastUpTo[i] = std::max(byTime[i].second, i > 0 ? lastUpTo[i - 1] : -1);
        // The new rows after each row of the log (-1: before them all), each group in time order.
        std::map<int, QVector<int>> after;
        for (int n = 0; n < m_added.size(); ++n) {
            const QString key = timeKey(m_added[n]);
            const auto up =
                std::upper_bound(byTime.begin(), byTime.end(), key,
                                 [](const QString& k, const QPair<QString, int>& e) { return k < e.first; });
            after[up == byTime.begin() ? -1 : lastUpTo[int(up - byTime.begin()) - 1]].append(n);
        }
        QVector<QStringList> rows;
        rows.reserve(m_rows.size() + m_added.size());
        auto putNew = [&](int place) {
            const auto group = after.find(place);
            if (group == after.end())
                return;
            QVector<int>& news = group->second;
            std::stable_sort(news.begin(), news.end(),
                             [this](int a, int b) { return timeKey(m_added[a]) < timeKey(m_added[b]); });
            for (int n : news) {
                rows.append(m_added[n]);
                m_result.addedRows.append(int(rows.size()));
            }
        };
        putNew(-1);
        for (int i = 0; i < m_rows.size(); ++i) {
            rows.append(m_rows[i]);
            putNew(i);
        }
        return rows;
    }

    // True when the contact is left out (and counted); throws for a contact that is bad input.
    bool skipped(const IncomingContact& c)
    {
        auto skip = [&](SkipReason reason, const QString& detail) {
            m_result.skipped.append(SkippedContact{c.line, ShownValue(c.call), reason, detail});
            return true;
        };
        if (c.band != m_band)
            return skip(SkipReason::OtherBand, ShownValue(c.bandText));
        if (const QString bad = IncomingContactProblem(c); !bad.isEmpty())
            return skip(SkipReason::BadValue, bad);
        if (c.locator.size() < 6)
            return skip(SkipReason::NoGrid, ShownValue(c.locator));
        if (!isLocator(c.locator.left(6).toUpper()))
            throw OperationError(ImportText::problemAt(m_options.source, c.line,
                                                       QStringLiteral("malformed locator \"%1\"").arg(ShownValue(c.locator))));
        const QString date = c.utc.toString(QStringLiteral("yyMMdd"));
        const QString time = c.utc.toString(QStringLiteral("HHmm"));
        if (m_contactKeys.contains(contactKey(c.call, date, time)))
            return skip(SkipReason::AlreadyInLog, date + u' ' + time);
        if (m_options.refuseOutsideContest && !insideStages(m_setup.stages, c.utc.toSecsSinceEpoch()))
            return skip(SkipReason::OutsideContest,
                        QStringLiteral("%1 UTC, outside the contest (%2)")
                            .arg(c.utc.toString(QStringLiteral("yyyy-MM-dd HH:mm")), stageText(m_setup.stages)));
        return false;
    }

    // The dupe rule of the contact's own stage, over the rows so far: only those of its callsign can be one.
    bool isDupe(const IncomingContact& c)
    {
        const auto rows = m_rowsOfCall.constFind(c.call);
        if (rows == m_rowsOfCall.constEnd())
            return false;
        DupeQuery query;
        query.call = c.call;
        query.mode = c.mode;
        query.moonContest = m_moon;
        query.online = false; // the contact's own time chooses its stage
        query.year = c.utc.toString(QStringLiteral("yyyy"));
        query.month = c.utc.toString(QStringLiteral("MM"));
        query.day = c.utc.toString(QStringLiteral("dd"));
        query.hour = c.utc.toString(QStringLiteral("HH"));
        query.minute = c.utc.toString(QStringLiteral("mm"));
        StageWindow window;
        m_scratch.setDataRows(*rows);
        return FindDupeRow(m_scratch, query, m_setup.stages, window) > 0;
    }

    QStringList rowCells(const IncomingContact& c, const QString& locator, bool dupe)
    {
        ContactEntry entry = EntryFromIncoming(c);
        entry.locator = locator;
        if (entry.nrSent.isEmpty())
            entry.nrSent = QString::number(m_nextSerial++);
        return ContactRowCells(entry, dupe, 0, QStringList(), m_own, m_multiplier);
    }

    const ContestSetup m_setup;
    const MergeOptions& m_options;
    const QString m_band;
    const QString m_own;
    const bool m_moon;
    const int m_multiplier;
    qint64 m_nextSerial;
    QVector<QStringList> m_rows;  // the log's rows as they were
    QVector<QStringList> m_added; // the new rows, in the order they came
    QSet<QString> m_contactKeys;  // callsign, date and time of every row so far
    QHash<QString, QVector<QStringList>> m_rowsOfCall;
    LogRows m_scratch; // the rows of one callsign, for the dupe rule
    MergeResult m_result;
};

} // namespace

MergeResult MergeContacts(LogRows& grid, IniStore& settings, const QVector<IncomingContact>& contacts,
                          const MergeOptions& options)
{
    ContactMerger merger(grid, settings, options);
    for (const IncomingContact& c : contacts)
        merger.add(c);
    return merger.finish(grid, settings);
}

MergeResult MergeAndSaveContacts(LogRows& grid, IniStore& settings, const QVector<IncomingContact>& contacts,
                                 const MergeOptions& options, const QString& logPath, Journal* journal,
                                 LogDocument* document, ContactSaveCaches* kept)
{
    LogDocument unguarded; // the command line's: it holds no log open
    LogDocument& log = document ? *document : unguarded;
    ContactMerger merger(grid, settings, options);
    for (const IncomingContact& c : contacts)
        merger.add(c);
    LogRows staged;
    staged.copyFrom(grid);
    MergeResult result = merger.finishInto(staged);
    if (result.added == 0)
        return result;
    // The same step as a typed contact: two EDI snapshots in the journal, then the log file; either both
    // or neither.
    const StagedSave save = SaveChangedRows(staged, settings, logPath, journal, log, kept);
    // The contacts are saved: what fails from here on no longer costs them, and is told as a problem.
    grid.copyFrom(staged);
    result.problems += save.problems;
    AdoptSavedSettings(settings, save, result.problems);
    return result;
}
