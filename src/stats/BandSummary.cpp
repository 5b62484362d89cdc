#include "stats/BandSummary.h"

#include "log/LogRows.h"

BandSummary::BandSummary(const QVector<BandLog>& logs)
{
    for (const BandLog& log : logs) {
        BandSummaryLine line = ofBand(log);
        m_total.contacts += line.contacts;
        m_total.points += line.points;
        if (line.odx && (!m_total.odx || line.odx->km > m_total.odx->km))
            m_total.odx = line.odx;
        m_bands.append(std::move(line));
    }
}

BandSummaryLine BandSummary::ofBand(const BandLog& log)
{
    BandSummaryLine line;
    line.band = log.band;
    if (!log.rows || log.rows->isEmptyLog(LogRows::ColNr))
        return line;
    const LogRows& rows = *log.rows;
    line.contacts = rows.rowCount() - 1;
    for (int r = 1; r < rows.rowCount(); ++r) {
        // A cell that is not a number counts nothing here; the log check tells it.
        line.points += rows.cell(r, LogRows::ColPoints).trimmed().toLongLong();
        const int qrb = rows.cell(r, LogRows::ColQrb).trimmed().toInt();
        if (qrb > 0 && (!line.odx || qrb > line.odx->km))
            line.odx = OdxContact{rows.cell(r, LogRows::ColCall), rows.cell(r, LogRows::ColLocator), qrb};
    }
    return line;
}
