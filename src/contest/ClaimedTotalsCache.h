#pragma once

#include "log/RowValueCache.h"

// Each row's points and QRB as the claimed totals read them, kept between recomputations: after one new
// contact only its row is read again; an edited or deleted row is read again because its cells changed.
class ClaimedTotalsCache
{
public:
    struct RowFigures
    {
        qint64 points = 0;
        int qrb = 0;
        bool readable = false; // false: a cell is not a number (the full read throws for it)
    };
    const RowFigures& figures(const LogRows& rows, int row);
    void trim(int count) { m_rows.trim(count); }

private:
    RowValueCache<RowFigures> m_rows;
};
