#include "contest/ClaimedTotalsCache.h"

#include "storage/OperationError.h"

const ClaimedTotalsCache::RowFigures& ClaimedTotalsCache::figures(const LogRows& rows, int row)
{
    return m_rows.value(rows, row, [](const QStringList& cells) {
        RowFigures f;
        try {
            f.points = StrToInt64(cells[LogRows::ColPoints]);
            f.qrb = StrToInt(cells[LogRows::ColQrb]);
            f.readable = true;
        } catch (const OperationError&) {
            f = RowFigures();
        }
        return f;
    });
}
