/*
 * Finds the next contact holding a typed text by going once round the data rows, so a caller that
 * passes back the last hit steps through the matches.
 */
#include "log/LogSearch.h"

#include "log/LogRows.h"

namespace {

bool RowHolds(const LogRows& rows, int row, const QString& text)
{
    for (int col : {LogRows::ColCall, LogRows::ColLocator, LogRows::ColQth}) {
        if (rows.cell(row, col).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

int FindLogRow(const LogRows& rows, const QString& text, int afterRow)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty() || rows.isEmptyLog())
        return -1;
    const int contacts = rows.rowCount() - 1;
    // A start outside the contacts (header, nothing selected) searches from the first row.
    const int start = afterRow >= 1 && afterRow <= contacts ? afterRow : contacts;
    for (int step = 1; step <= contacts; ++step) {
        // Rows count from 1, the remainder from 0: with 5 contacts and start 4 the steps visit
        // rows 5, 1, 2, 3, 4.
        const int row = (start - 1 + step) % contacts + 1;
        if (RowHolds(rows, row, wanted))
            return row;
    }
    return -1;
}
