#include "export/EdiRecordCache.h"

#include "export/EdiBuilder.h"
#include "log/LogRows.h"
#include "log/RowValueCache.h"

#include <algorithm>

void EdiRecordCache::appendRecord(QString& out, const QStringList& cells, const QString& modeCode, bool moon)
{
    auto field = [&out](const QString& value, bool first = false) {
        if (!first)
            out += u';';
        const qsizetype start = out.size();
        out += value;
        if (value.contains(u';')) // as EdiRecordValue
            std::replace(out.begin() + start, out.end(), QChar(u';'), QChar(u','));
    };
    field(cells[LogRows::ColDate], true);
    field(cells[LogRows::ColTime]);
    field(cells[LogRows::ColCall]);
    field(modeCode);
    field(cells[LogRows::ColRstSent]);
    field(cells[LogRows::ColNrSent]);
    field(cells[LogRows::ColRstRcvd]);
    field(cells[LogRows::ColNrRcvd]);
    field(moon ? cells[LogRows::ColQth] : QString());
    field(cells[LogRows::ColLocator]);
    field(cells[LogRows::ColPoints]);
    out += QLatin1String(";;;");
    field(cells[LogRows::ColDupe]);
    out += QLatin1String("\r\n");
}

const QString& EdiRecordCache::records(const LogRows& grid, int count, bool moon)
{
    // The kept lines hold up to the first row that changed since they were made.
    int kept = moon == m_moon ? int(qMin<qsizetype>(m_cells.size(), count)) : 0;
    for (int i = 0; i < kept; ++i) {
        if (!SameRowCells(m_cells[i], grid.row(i + 1))) {
            kept = i;
            break;
        }
    }
    m_moon = moon;
    m_cells.resize(kept);
    m_ends.resize(kept);
    m_modeCodes.resize(kept);
    m_text.truncate(kept > 0 ? m_ends[kept - 1] : 0);
    if (count - kept > 64) // a whole build; one contact more grows the text as appends do
        m_text.reserve(m_text.size() + qsizetype(count - kept) * 96);
    // A mode without a code keeps the code of the record before it.
    QString modeCode = kept > 0 ? m_modeCodes[kept - 1] : QString();
    for (int r = kept + 1; r <= count; ++r) {
        const QStringList& cells = grid.row(r);
        const QString code = EdiModeCode(cells[LogRows::ColMode]);
        if (!code.isEmpty())
            modeCode = code;
        appendRecord(m_text, cells, modeCode, moon);
        m_cells.append(cells);
        m_ends.append(m_text.size());
        m_modeCodes.append(modeCode);
    }
    return m_text;
}
