#pragma once

#include "contest/ClaimedTotalsCache.h"
#include "export/EdiRecordCache.h"
#include "log/RowValueCache.h"

// What a contact's save works out from every row, kept between saves of one log's rows so that a new
// contact costs its own row: the EDI record lines, each row's points and QRB for the claimed totals, each
// row's serial sent for the next serial. Every value is checked against the row's cells before it is used.
struct ContactSaveCaches
{
    EdiRecordCache ediRecords;
    ClaimedTotalsCache totals;
    // The digits of each row's serial sent (leading zeros dropped) as offset and length in the cell;
    // length 0 when the cell is not a number.
    struct SerialDigits
    {
        qsizetype offset = 0;
        qsizetype length = 0;
    };
    RowValueCache<SerialDigits> serials;
};
