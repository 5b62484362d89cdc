#include "storage/PartialCallIndex.h"

#include <QSet>
#include <algorithm>

namespace {

// The `limit` smallest distinct ids seen, kept sorted; most ids of a long range fail the first test.
class SmallestIds
{
public:
    explicit SmallestIds(int limit) : m_limit(size_t(qMax(0, limit))) {}
    void offer(int id)
    {
        if (m_limit == 0 || (m_ids.size() == m_limit && id >= m_ids.back()))
            return;
        auto at = std::lower_bound(m_ids.begin(), m_ids.end(), id);
        if (at != m_ids.end() && *at == id)
            return;
        m_ids.insert(at, id);
        if (m_ids.size() > m_limit)
            m_ids.pop_back();
    }
    const std::vector<int>& ids() const { return m_ids; }

private:
    size_t m_limit;
    std::vector<int> m_ids;
};

} // namespace

PartialCallIndex::PartialCallIndex(const QStringList& calls)
{
    QSet<QString> seen;
    m_calls.reserve(size_t(calls.size()));
    m_upper.reserve(size_t(calls.size()));
    size_t characters = 0;
    for (const QString& call : calls) {
        QString upper = call.trimmed().toUpper();
        if (upper.isEmpty() || seen.contains(upper))
            continue;
        seen.insert(upper);
        characters += size_t(upper.size());
        m_calls.push_back(call.trimmed());
        m_upper.push_back(std::move(upper));
    }
    m_suffixes.reserve(characters);
    for (size_t id = 0; id < m_upper.size(); ++id) {
        for (qsizetype offset = 0; offset < m_upper[id].size(); ++offset)
            m_suffixes.push_back({quint32(id), quint32(offset)});
    }
    std::sort(m_suffixes.begin(), m_suffixes.end(), [this](const Suffix& a, const Suffix& b) {
        const int order = suffix(a).compare(suffix(b));
        return order != 0 ? order < 0 : a.call < b.call;
    });
}

QStringView PartialCallIndex::suffix(const Suffix& s) const
{
    return QStringView(m_upper[s.call]).mid(s.offset);
}

std::vector<int> PartialCallIndex::find(const QString& text, int limit) const
{
    const QString wanted = text.trimmed().toUpper();
    if (wanted.isEmpty() || limit <= 0)
        return {};
    const QStringView key(wanted);
    // The suffixes starting with the text form one range of the sorted suffixes.
    auto first = std::lower_bound(m_suffixes.begin(), m_suffixes.end(), key,
                                  [this](const Suffix& s, QStringView k) { return suffix(s).compare(k) < 0; });
    SmallestIds starting(limit), inside(limit);
    for (auto it = first; it != m_suffixes.end() && suffix(*it).startsWith(key); ++it) {
        if (it->offset == 0)
            starting.offer(int(it->call));
        // A callsign that starts with the text and holds it again further on is listed once, with the first.
        else if (!m_upper[it->call].startsWith(key))
            inside.offer(int(it->call));
    }
    std::vector<int> out = starting.ids();
    for (int id : inside.ids()) {
        if (int(out.size()) >= limit)
            break;
        out.push_back(id);
    }
    return out;
}
