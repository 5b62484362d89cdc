#include "log/CallRowIndex.h"

#include "log/LogRows.h"

#include <QHashFunctions>

#include <algorithm>

CallRowIndex::CallRowIndex(const LogRows& rows) : m_rows(rows)
{
    connect(&rows, &LogRows::layoutReset, this, [this] { m_stale = true; });
    connect(&rows, &LogRows::cellChanged, this, [this](int, int col) {
        if (col == LogRows::ColCall)
            m_stale = true;
    });
}

QList<int> CallRowIndex::candidates(const QString& call) const
{
    if (m_stale) {
        m_byHash.clear();
        m_byHash.reserve(std::max(0, m_rows.rowCount() - 1));
        for (int r = 1; r < m_rows.rowCount(); ++r)
            m_byHash.emplace_back(quint32(qHash(m_rows.cell(r, LogRows::ColCall))), r);
        std::sort(m_byHash.begin(), m_byHash.end());
        m_byHash.shrink_to_fit();
        m_stale = false;
    }
    const quint32 h = quint32(qHash(call));
    auto it = std::lower_bound(m_byHash.begin(), m_byHash.end(), std::make_pair(h, 0));
    QList<int> rows;
    for (; it != m_byHash.end() && it->first == h; ++it)
        rows.append(it->second);
    return rows;
}
