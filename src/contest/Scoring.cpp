#include "contest/Scoring.h"

#include "contest/ClaimedTotalsCache.h"
#include "contest/ContestSetup.h"
#include "contest/Locator.h"
#include "log/LogRows.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"

int Multiplier(const IniStore& settings)
{
    // The integer read already gives the default for an empty or non-numeric value.
    return readSettingInteger(settings, Setting::Multiplier, 1);
}

void RecomputePoints(LogRows& grid, const IniStore& settings)
{
    RecomputePoints(grid, ContestSetup::read(settings));
}

void RecomputePoints(LogRows& grid, const ContestSetup& setup)
{
    const int m = setup.multiplier;
    if (grid.isEmptyLog(LogRows::ColQrb))
        return;
    const QString& own = setup.ownLocator;
    const QString dupeMark = QStringLiteral("D");
    for (int r = 1; r < grid.rowCount(); ++r) {
        const qint64 qrb = ContactQrb(own, grid.cell(r, LogRows::ColLocator));
        grid.setCell(r, LogRows::ColQrb, QString::number(qrb));
        // The recomputation adds one to the distance, unlike the points written when a contact is logged.
        const QString points =
            grid.cell(r, LogRows::ColDupe) == dupeMark ? QStringLiteral("0") : QString::number((qrb + 1) * m);
        grid.setCell(r, LogRows::ColPoints, points);
    }
}

void RecomputeClaimedTotals(const LogRows& grid, IniStore& settings, ClaimedTotalsCache* kept)
{
    const QVector<const SettingKey*>& keys = ClaimedTotalSettings();
    // The four totals go to the file in one rewrite. A cell that is not a number ends the routine with
    // its error, and what was written before it still goes to the file.
    settings.beginBatch();
    struct Commit
    {
        IniStore& settings;
        bool done = false;
        ~Commit()
        {
            if (done)
                return;
            try {
                settings.commitBatch();
            } catch (const OperationError&) {
                // the error already on its way is the one told
            }
        }
    } commit{settings};
    if (grid.isEmptyLog(LogRows::ColNr)) {
        for (const SettingKey* key : keys)
            writeSetting(settings, *key, QString());
        commit.done = true;
        settings.commitBatch();
        return;
    }

    const int m = Multiplier(settings);
    writeSetting(settings, *keys[0], QStringLiteral("%1;%2").arg(grid.rowCount() - 1).arg(m));

    // A wide sum: a large multiplier on a long log must not wrap around.
    qint64 sum = 0;
    int best = 0;
    int bestRow = -1;
    if (kept)
        kept->trim(grid.rowCount());
    for (int r = 1; r < grid.rowCount(); ++r) {
        qint64 points = 0;
        int qrb = 0;
        const ClaimedTotalsCache::RowFigures* f = kept ? &kept->figures(grid, r) : nullptr;
        if (f && f->readable) {
            points = f->points;
            qrb = f->qrb;
        } else {
            // Read here, so a cell that is not a number throws as it always did.
            points = StrToInt64(grid.cell(r, LogRows::ColPoints));
            qrb = StrToInt(grid.cell(r, LogRows::ColQrb));
        }
        sum += points;
        if (qrb > best) {
            best = qrb;
            bestRow = r;
        }
    }

    writeSetting(settings, *keys[1], QString::number(sum));
    writeSetting(settings, *keys[2], QString::number(sum));
    const QString call = bestRow > 0 ? grid.cell(bestRow, LogRows::ColCall) : QString();
    const QString locator = bestRow > 0 ? grid.cell(bestRow, LogRows::ColLocator) : QString();
    writeSetting(settings, *keys[3], call + QLatin1Char(';') + locator + QLatin1Char(';') + QString::number(best));
    commit.done = true;
    settings.commitBatch();
}

QString NextSerialToSend(const LogRows& grid)
{
    if (grid.isEmptyLog(LogRows::ColDate))
        return QStringLiteral("001");
    const qint64 next = static_cast<qint64>(StrToInt(grid.cell(grid.rowCount() - 1, LogRows::ColNrSent))) + 1;
    return QString::asprintf("%.3lld", static_cast<long long>(next));
}

QString StationSummary(const IniStore& settings, const QString& rstSend, const QString& nrSend)
{
    return StationSummary(ContestSetup::read(settings), rstSend, nrSend);
}

QString StationSummary(const ContestSetup& setup, const QString& rstSend, const QString& nrSend)
{
    QString text = setup.ownCall;
    text += QStringLiteral(" - ") + rstSend + QLatin1Char(' ') + nrSend + QStringLiteral(" - ");
    text += setup.ownLocator;
    if (setup.moonContest)
        text += QStringLiteral(" - ") + setup.ownQth;
    return text;
}
