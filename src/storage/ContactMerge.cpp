#include "storage/ContactMerge.h"
#include "storage/ContestSettings.h"

#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "contest/StageClock.h"
#include "export/EdiBuilder.h"
#include "export/ImportText.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"

#include <QRegularExpression>

namespace {

const QString& kSetari = SettingSection::Contest;

bool isLocator(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-R]{2}[0-9]{2}[A-X]{2}")));
    return pattern.match(text).hasMatch();
}

QString padded(const QString& number)
{
    return number.rightJustified(3, u'0');
}

// Whether a contact starting at `t` (seconds since 1970) lies in a stage, as the log check sees it;
// true when no stage is configured, since then there is no contest to lie outside of.
bool insideStages(const IniStore& settings, qint64 t)
{
    const qint64 start1 = settings.readInteger(kSetari, QStringLiteral("Etapa 1-a start"), 0);
    const qint64 stop1 = settings.readInteger(kSetari, QStringLiteral("Etapa 1-a stop"), 0);
    const qint64 start2 = settings.readInteger(kSetari, QStringLiteral("Etapa 2-a start"), 0);
    const qint64 stop2 = settings.readInteger(kSetari, QStringLiteral("Etapa 2-a stop"), 0);
    const bool two = settings.readString(kSetari, QStringLiteral("Etapa doua"), QStringLiteral("False")) != QLatin1String("False");
    if (start1 == 0 && stop1 == 0 && (!two || (start2 == 0 && stop2 == 0)))
        return true;
    if (t < stop1 && t + 60 > start1)
        return true;
    return two && t < stop2 && t + 60 > start2;
}

QString stageText(const IniStore& settings)
{
    auto at = [&](const char* key) {
        return QDateTime::fromSecsSinceEpoch(settings.readInteger(kSetari, QLatin1String(key), 0), Qt::UTC)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    };
    QString text = QStringLiteral("%1 to %2").arg(at("Etapa 1-a start"), at("Etapa 1-a stop"));
    if (settings.readString(kSetari, QStringLiteral("Etapa doua"), QStringLiteral("False")) != QLatin1String("False"))
        text += QStringLiteral(", %1 to %2").arg(at("Etapa 2-a start"), at("Etapa 2-a stop"));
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

MergeResult MergeContacts(LogRows& grid, IniStore& settings, const QVector<IncomingContact>& contacts,
                          const MergeOptions& options)
{
    MergeResult result;
    const QString band = settings.readString(SettingSection::Edi, QStringLiteral("PBand"), QStringLiteral("144 MHz"));
    const QString own = settings.readString(SettingSection::Edi, QStringLiteral("PWWLo"), Setting::OwnLocator.fallback);
    const bool moon = settings.readBool(kSetari, QStringLiteral("MoonContest"), false);
    const int multiplier = Multiplier(settings);
    qint64 nextSerial = StrToInt64(NextSerialToSend(grid));
    // The rows as they stand: one list, renumbered and given to the grid once at the end.
    QVector<QStringList> rows;
    if (!(grid.rowCount() == 2 && grid.cell(1, LogRows::ColNr).isEmpty())) // not the empty log
        for (int r = 1; r < grid.rowCount(); ++r)
            rows.append(grid.row(r));
    QVector<bool> isNew(rows.size(), false);
    LogRows scratch; // the rows so far, for the dupe rule
    scratch.setDataRows(rows);

    for (const IncomingContact& c : contacts) {
        auto skip = [&](SkipReason reason, const QString& detail) {
            result.skipped.append(SkippedContact{c.line, c.call, reason, detail});
        };
        if (c.band != band) {
            skip(SkipReason::OtherBand, c.bandText);
            continue;
        }
        if (c.locator.size() < 6) {
            skip(SkipReason::NoGrid, c.locator);
            continue;
        }
        const QString locator = c.locator.left(6).toUpper();
        if (!isLocator(locator))
            throw OperationError(
                ImportText::problemAt(options.source, c.line, QStringLiteral("malformed locator \"%1\"").arg(c.locator)));
        const QString date = c.utc.toString(QStringLiteral("yyMMdd"));
        const QString time = c.utc.toString(QStringLiteral("HHmm"));
        bool known = false;
        for (const QStringList& row : rows)
            known = known || (row[LogRows::ColCall] == c.call && row[LogRows::ColDate] == date && row[LogRows::ColTime] == time);
        if (known) {
            skip(SkipReason::AlreadyInLog, date + u' ' + time);
            continue;
        }
        if (options.refuseOutsideContest && !insideStages(settings, c.utc.toSecsSinceEpoch()))
            throw OperationError(ImportText::problemAt(
                options.source, c.line,
                QStringLiteral("%1 at %2 UTC lies outside the contest (%3)")
                    .arg(c.call, c.utc.toString(QStringLiteral("yyyy-MM-dd HH:mm")), stageText(settings))));

        DupeQuery query;
        query.call = c.call;
        query.mode = c.mode;
        query.moonContest = moon;
        query.online = false; // the contact's own time chooses its stage
        query.year = c.utc.toString(QStringLiteral("yyyy"));
        query.month = c.utc.toString(QStringLiteral("MM"));
        query.day = c.utc.toString(QStringLiteral("dd"));
        query.hour = c.utc.toString(QStringLiteral("HH"));
        query.minute = c.utc.toString(QStringLiteral("mm"));
        StageWindow window;
        const bool dupe = FindDupeRow(scratch, query, settings, window) > 0;

        const int qrb = ContactQrb(own, locator);
        QStringList cells(LogRows::ColumnCount);
        cells[LogRows::ColDate] = date;
        cells[LogRows::ColTime] = time;
        cells[LogRows::ColCall] = c.call;
        cells[LogRows::ColMode] = c.mode;
        cells[LogRows::ColRstSent] = c.rstSent;
        cells[LogRows::ColNrSent] = c.nrSent.isEmpty() ? padded(QString::number(nextSerial++)) : padded(c.nrSent);
        cells[LogRows::ColRstRcvd] = c.rstRcvd;
        cells[LogRows::ColNrRcvd] = c.nrRcvd.isEmpty() ? QString() : padded(c.nrRcvd);
        cells[LogRows::ColLocator] = locator;
        cells[LogRows::ColQrb] = QString::number(qrb);
        cells[LogRows::ColPoints] = dupe ? QStringLiteral("0") : QString::number(LoggedPoints(qrb, multiplier));
        cells[LogRows::ColDupe] = dupe ? QStringLiteral("D") : QString();
        cells[LogRows::ColQth] = c.qth;

        // After every row of the same minute or earlier: yymmdd hhmm sorts as text within one century.
        const QString key = date + time;
        int at = rows.size();
        while (at > 0 && rows[at - 1][LogRows::ColDate] + rows[at - 1][LogRows::ColTime] > key)
            --at;
        rows.insert(at, cells);
        isNew.insert(at, true);
        scratch.setDataRows(rows);
        ++result.added;
        result.dupes += dupe ? 1 : 0;
        result.stations.append({c.call, locator, c.qth});
    }
    if (result.added == 0)
        return result;
    for (int i = 0; i < rows.size(); ++i) {
        rows[i][LogRows::ColNr] = QString::number(i + 1);
        if (isNew[i])
            result.addedRows.append(i + 1);
    }
    grid.setDataRows(rows);
    RecomputeClaimedTotals(grid, settings);
    return result;
}

MergeResult MergeAndSaveContacts(LogRows& grid, IniStore& settings, const QVector<IncomingContact>& contacts,
                                 const MergeOptions& options, const QString& logPath, Journal* journal)
{
    LogRows staged;
    staged.copyFrom(grid);
    IniStore stagedSettings = settings.detachedCopy();
    MergeResult result = MergeContacts(staged, stagedSettings, contacts, options);
    if (result.added == 0)
        return result;
    if (logPath.isEmpty())
        throw OperationError(QStringLiteral("No log is open."));
    // The same step as a typed contact: two EDI snapshots in the journal, then the log file; either both
    // or neither.
    if (journal)
        SaveLogStep(logPath, stagedSettings.lines(), staged, *journal, BuildEdiText(staged, stagedSettings), 2);
    else
        WriteLogFile(logPath, stagedSettings.lines(), staged);
    // The contacts are saved: what fails from here on no longer costs them, and is told as a problem.
    grid.copyFrom(staged);
    try {
        if (stagedSettings.lines() != settings.lines())
            settings.replaceLines(stagedSettings.lines());
    } catch (const OperationError& e) {
        result.problems.append(e.messageWithCause());
    }
    return result;
}
