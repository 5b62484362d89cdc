#pragma once

#include "stats/ContestStatistics.h"
#include "stats/StatisticsInputs.h"

#include <QString>
#include <QVector>

#include <optional>

// One line of the contest's summary: a band's claimed figures, or the contest's total.
struct BandSummaryLine
{
    QString band; // empty on the total
    int contacts = 0;
    qint64 points = 0;
    std::optional<OdxContact> odx;
};

// The contest's claimed figures band by band and in total, as each band's EDI claims them: contacts are its
// rows (dupes included), points the sum of their points cells, the ODX the first row with the greatest QRB.
// The total adds the bands' contacts and points; its ODX is the farthest of the bands' (the earlier band in
// the contest's order on a tie).
class BandSummary
{
public:
    explicit BandSummary(const QVector<BandLog>& logs);

    const QVector<BandSummaryLine>& bands() const { return m_bands; }
    const BandSummaryLine& total() const { return m_total; }

    // A band's figures (a log being the header and its rows; an empty log's one empty row is no contact).
    static BandSummaryLine ofBand(const BandLog& log);

private:
    QVector<BandSummaryLine> m_bands;
    BandSummaryLine m_total;
};
