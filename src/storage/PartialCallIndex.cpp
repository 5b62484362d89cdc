#include "storage/PartialCallIndex.h"

#include "storage/TextFile.h"

#include <algorithm>
#include <numeric>

namespace {

// The `limit` smallest distinct keys seen, kept sorted; most keys of a long range fail the first test.
class SmallestKeys
{
public:
    explicit SmallestKeys(int limit) : m_limit(size_t(qMax(0, limit))) {}
    void offer(quint32 key)
    {
        if (m_limit == 0 || (m_keys.size() == m_limit && key >= m_keys.back()))
            return;
        auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key);
        if (at != m_keys.end() && *at == key)
            return;
        m_keys.insert(at, key);
        if (m_keys.size() > m_limit)
            m_keys.pop_back();
    }
    const std::vector<quint32>& keys() const { return m_keys; }

private:
    size_t m_limit;
    std::vector<quint32> m_keys;
};

// The text from `s` up to its null against `key`: <0, 0 (equal) or >0, as strings compare. A character is
// its code (the 8-bit text holds Latin-1, whose codes are those of Unicode).
template <typename Char>
int compareSuffix(const Char* s, QStringView key)
{
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t a = s[i];
        const char16_t b = key[i].unicode();
        if (a != b)
            return a == 0 || a < b ? -1 : 1;
    }
    return s[key.size()] == 0 ? 0 : 1;
}

template <typename Char>
bool startsWith(const Char* s, QStringView key)
{
    for (qsizetype i = 0; i < key.size(); ++i)
        if (s[i] != key[i].unicode() || s[i] == 0)
            return false;
    return true;
}

// The places of the text's characters, by the text from each to its null, then by place.
template <typename Char>
void sortSuffixes(const Char* base, quint32* first, quint32* last)
{
    std::sort(first, last, [base](quint32 p, quint32 q) {
        const Char* a = base + p;
        const Char* b = base + q;
        while (*a == *b && *a != 0)
            ++a, ++b;
        return *a != *b ? *a < *b : p < q;
    });
}

} // namespace

PartialCallIndex::PartialCallIndex(const QStringList& calls)
    : PartialCallIndex(calls.size(), [&calls](qsizetype i) { return QAnyStringView(calls[i]); })
{
}

namespace {

// The callsigns' text, kept in 8 bits or 16.
void appendUnit(QByteArray& text, char16_t unit)
{
    text += char(unit);
}

void appendUnit(QString& text, char16_t unit)
{
    text += QChar(unit);
}

QAnyStringView viewOf(const QByteArray& text, qsizetype start, qsizetype size)
{
    return QLatin1StringView(text.constData() + start, size);
}

QAnyStringView viewOf(const QString& text, qsizetype start, qsizetype size)
{
    return QStringView(text).mid(start, size);
}

} // namespace

namespace {

// A null ends a callsign in the text, so one inside a callsign stands as the replacement character.
char16_t upperUnit(char16_t unit)
{
    return unit == 0 ? char16_t(QChar::ReplacementCharacter) : QChar(unit).toUpper().unicode();
}

} // namespace

PartialCallIndex::CallsShape PartialCallIndex::measureCalls(qsizetype count,
                                                            const std::function<QAnyStringView(qsizetype)>& callAt)
{
    CallsShape shape;
    for (qsizetype i = 0; i < count; ++i) {
        const QAnyStringView call = TextFile::trimmedOf(callAt(i));
        shape.characters += size_t(call.size()) + 1;
        shape.names += call.isEmpty() ? 0 : 1;
        for (qsizetype k = 0; k < call.size(); ++k) {
            const char16_t unit = TextFile::unitAt(call, k);
            const char16_t upper = upperUnit(unit);
            shape.allUpper = shape.allUpper && upper == unit;
            shape.narrow = shape.narrow && upper <= 0xFF;
        }
    }
    return shape;
}

PartialCallIndex::PartialCallIndex(qsizetype count, const std::function<QAnyStringView(qsizetype)>& callAt,
                                   std::vector<int>* kept, int shortestKey)
    : m_shortestKey(qMax(1, shortestKey))
{
    const CallsShape shape = measureCalls(count, callAt);
    m_narrow = shape.narrow;
    std::vector<int> from;
    from.reserve(shape.names);
    m_starts.reserve(shape.names + 1);
    if (m_narrow)
        buildTexts(m_upper8, count, callAt, shape, from);
    else
        buildTexts(m_upper, count, callAt, shape, from);
    if (kept)
        *kept = std::move(from);
    std::vector<int>().swap(from); // not needed for the suffixes: let go before their table is made
    buildSuffixTable();
}

template <typename Text>
void PartialCallIndex::buildTexts(Text& upperText, qsizetype count,
                                  const std::function<QAnyStringView(qsizetype)>& callAt, const CallsShape& shape,
                                  std::vector<int>& from)
{
    QString given;
    appendCalls(upperText, given, count, callAt, shape, from);
    const std::vector<bool> dropped = laterDuplicates(upperText);
    if (!dropped.empty())
        dropCalls(upperText, given, dropped, !shape.allUpper, from);
    upperText.squeeze();
    given.squeeze();
    m_given = std::move(given);
}

template <typename Text>
void PartialCallIndex::appendCalls(Text& upperText, QString& given, qsizetype count,
                                   const std::function<QAnyStringView(qsizetype)>& callAt, const CallsShape& shape,
                                   std::vector<int>& from)
{
    // The usual list is all upper case: then the callsigns as given are not kept apart.
    const bool keepGiven = !shape.allUpper;
    upperText.reserve(qsizetype(shape.characters));
    if (keepGiven)
        given.reserve(qsizetype(shape.characters));
    for (qsizetype i = 0; i < count; ++i) {
        const QAnyStringView call = TextFile::trimmedOf(callAt(i));
        if (call.isEmpty())
            continue;
        m_starts.push_back(quint32(upperText.size()));
        from.push_back(int(i));
        for (qsizetype k = 0; k < call.size(); ++k) {
            const char16_t unit = TextFile::unitAt(call, k);
            appendUnit(upperText, upperUnit(unit));
            if (keepGiven)
                given += QChar(unit == 0 ? upperUnit(0) : unit);
        }
        appendUnit(upperText, 0);
        if (keepGiven)
            given += QChar(0);
    }
    m_starts.push_back(quint32(upperText.size()));
}

template <typename Text>
std::vector<bool> PartialCallIndex::laterDuplicates(const Text& upperText) const
{
    // By name, the first of equal callsigns first: the later ones are dropped.
    const auto upper = [&](quint32 id) {
        const qsizetype start = m_starts[id];
        return viewOf(upperText, start, qsizetype(m_starts[id + 1]) - start - 1);
    };
    std::vector<quint32> byName(static_cast<size_t>(size())); // for the build only: a name is found by its suffix
    std::iota(byName.begin(), byName.end(), 0u);
    std::stable_sort(byName.begin(), byName.end(),
                     [&upper](quint32 a, quint32 b) { return QAnyStringView::compare(upper(a), upper(b)) < 0; });
    std::vector<bool> dropped(size_t(size()), false);
    bool anyDropped = false;
    for (size_t k = 1; k < byName.size(); ++k) {
        if (QAnyStringView::equal(upper(byName[k]), upper(byName[k - 1]))) {
            dropped[byName[k]] = true;
            anyDropped = true;
        }
    }
    return anyDropped ? dropped : std::vector<bool>();
}

template <typename Text>
void PartialCallIndex::dropCalls(Text& upperText, QString& given, const std::vector<bool>& dropped, bool keepGiven,
                                 std::vector<int>& from)
{
    Text keptUpper;
    QString keptGiven;
    std::vector<quint32> keptStarts;
    std::vector<int> keptFrom;
    keptUpper.reserve(upperText.size());
    keptStarts.reserve(m_starts.size());
    keptFrom.reserve(from.size());
    for (int id = 0; id < size(); ++id) {
        if (dropped[size_t(id)])
            continue;
        keptStarts.push_back(quint32(keptUpper.size()));
        keptFrom.push_back(from[size_t(id)]);
        const qsizetype start = m_starts[size_t(id)], length = m_starts[size_t(id) + 1] - start;
        keptUpper.append(upperText.constData() + start, length);
        if (keepGiven)
            keptGiven += QStringView(given).mid(start, length);
    }
    keptStarts.push_back(quint32(keptUpper.size()));
    upperText = std::move(keptUpper);
    given = std::move(keptGiven);
    m_starts = std::move(keptStarts);
    from = std::move(keptFrom);
}

void PartialCallIndex::buildSuffixTable()
{
    // Every suffix a looked-up text can start: those shorter than the shortest key are left out.
    const qsizetype length = m_narrow ? m_upper8.size() : m_upper.size();
    const auto shortest = quint32(m_shortestKey);
    const auto eachSuffix = [this, shortest](auto&& visit) {
        for (int id = 0; id < size(); ++id)
            for (quint32 p = m_starts[size_t(id)], end = m_starts[size_t(id) + 1] - 1; p + shortest <= end; ++p)
                visit(p);
    };
    // Sorted a bucket at a time (the first two characters in 8 bits, the first one in 16), in place in
    // the packed table: only the largest bucket is ever held unpacked, never the whole table.
    std::vector<quint32> bucketEnds(size_t(1) << 16, 0);
    size_t suffixCount = 0;
    eachSuffix([&](quint32 p) {
        ++bucketEnds[bucketOf(p)];
        ++suffixCount;
    });
    size_t largest = 0;
    quint32 total = 0;
    for (quint32& end : bucketEnds) {
        largest = std::max<size_t>(largest, end);
        total += end;
        end = total - end; // the bucket's start for now; its end once filled
    }
    m_suffixes.allocate(suffixCount, size_t(length));
    eachSuffix([&](quint32 p) { m_suffixes.set(bucketEnds[bucketOf(p)]++, p); }); // by place in each bucket
    sortBuckets(bucketEnds, largest);
}

quint32 PartialCallIndex::bucketOf(quint32 position) const
{
    if (m_narrow)
        return quint32(narrowText()[position]) << 8 | narrowText()[position + 1]; // a null ends every callsign
    return wideText()[position];
}

void PartialCallIndex::sortBuckets(const std::vector<quint32>& bucketEnds, size_t largest)
{
    std::vector<quint32> bucket;
    bucket.reserve(largest);
    for (size_t b = 0, start = 0; b < bucketEnds.size(); start = bucketEnds[b++]) {
        const size_t end = bucketEnds[b];
        if (end - start < 2)
            continue;
        bucket.clear();
        for (size_t i = start; i < end; ++i)
            bucket.push_back(m_suffixes[i]);
        if (m_narrow)
            sortSuffixes(narrowText(), bucket.data(), bucket.data() + bucket.size());
        else
            sortSuffixes(wideText(), bucket.data(), bucket.data() + bucket.size());
        for (size_t i = start; i < end; ++i)
            m_suffixes.set(i, bucket[i - start]);
    }
}

void PartialCallIndex::Places::allocate(size_t count, size_t textLength)
{
    m_size = count;
    m_width = textLength < (size_t(1) << 24) ? 3 : 4;
    m_bytes = std::make_unique_for_overwrite<uchar[]>(qMax<size_t>(1, count * m_width));
}

void PartialCallIndex::Places::set(size_t i, quint32 place)
{
    uchar* p = m_bytes.get() + i * m_width;
    p[0] = uchar(place);
    p[1] = uchar(place >> 8);
    p[2] = uchar(place >> 16);
    if (m_width == 4)
        p[3] = uchar(place >> 24);
}

const uchar* PartialCallIndex::narrowText() const
{
    return reinterpret_cast<const uchar*>(m_upper8.constData());
}

const char16_t* PartialCallIndex::wideText() const
{
    return reinterpret_cast<const char16_t*>(m_upper.constData());
}

char16_t PartialCallIndex::unitAt(quint32 position) const
{
    return m_narrow ? narrowText()[position] : wideText()[position];
}

int PartialCallIndex::compareUpper(int id, QStringView key) const
{
    const qsizetype start = m_starts[size_t(id)];
    const qsizetype size = qsizetype(m_starts[size_t(id) + 1]) - start - 1;
    if (m_narrow)
        return QLatin1StringView(m_upper8.constData() + start, size).compare(key);
    return QStringView(m_upper).mid(start, size).compare(key);
}

QString PartialCallIndex::call(int id) const
{
    const qsizetype start = m_starts[size_t(id)];
    const qsizetype size = qsizetype(m_starts[size_t(id) + 1]) - start - 1;
    if (!m_given.isEmpty())
        return QStringView(m_given).mid(start, size).toString();
    if (m_narrow)
        return QString::fromLatin1(m_upper8.constData() + start, size);
    return QStringView(m_upper).mid(start, size).toString();
}

template <typename Char>
size_t PartialCallIndex::firstSuffixFrom(const Char* base, QStringView key) const
{
    size_t lo = 0, hi = m_suffixes.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (compareSuffix(base + m_suffixes[mid], key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int PartialCallIndex::find(QAnyStringView call) const
{
    const QString wanted = call.toString().trimmed().toUpper();
    if (wanted.isEmpty())
        return -1;
    if (wanted.size() < m_shortestKey) { // no suffix this short is indexed: a rare callsign, read through
        for (int id = 0; id < size(); ++id)
            if (compareUpper(id, wanted) == 0)
                return id;
        return -1;
    }
    // The suffixes equal to the name come first among those starting with it; the one that starts a
    // callsign is the callsign (there is one at most: repeated callsigns were dropped).
    auto lookUp = [&](const auto* base) {
        for (size_t i = firstSuffixFrom(base, wanted); i < m_suffixes.size(); ++i) {
            const quint32 place = m_suffixes[i];
            if (compareSuffix(base + place, wanted) != 0)
                break;
            if (place == 0 || base[place - 1] == 0)
                return idAt(place);
        }
        return -1;
    };
    return m_narrow ? lookUp(narrowText()) : lookUp(wideText());
}

int PartialCallIndex::idAt(quint32 position) const
{
    return int(std::upper_bound(m_starts.begin(), m_starts.end(), position) - m_starts.begin()) - 1;
}

std::vector<int> PartialCallIndex::find(const QString& text, int limit, int* total) const
{
    if (total)
        *total = 0;
    const QString wanted = text.trimmed().toUpper();
    if (wanted.size() < m_shortestKey || limit <= 0)
        return {};
    const QStringView key(wanted);
    // A callsign's place in the text stands for it: places grow with the ids.
    SmallestKeys starting(limit), inside(limit);
    auto scan = [&](const auto* base) {
        // The suffixes starting with the text form one range of the sorted suffixes.
        for (size_t i = firstSuffixFrom(base, key); i < m_suffixes.size(); ++i) {
            const quint32 place = m_suffixes[i];
            if (!startsWith(base + place, key))
                break;
            quint32 start = place;
            while (start > 0 && base[start - 1] != 0)
                --start;
            if (start == place)
                starting.offer(start);
            // A callsign that starts with the text and holds it again further on is listed once, with the first.
            else if (!startsWith(base + start, key))
                inside.offer(start);
            // Counted once, at the first place it holds the text.
            if (total) {
                quint32 earlier = start;
                while (earlier < place && !startsWith(base + earlier, key))
                    ++earlier;
                *total += earlier == place ? 1 : 0;
            }
        }
    };
    if (m_narrow)
        scan(narrowText());
    else
        scan(wideText());
    std::vector<int> out;
    for (quint32 start : starting.keys())
        out.push_back(idAt(start));
    for (quint32 start : inside.keys()) {
        if (int(out.size()) >= limit)
            break;
        out.push_back(idAt(start));
    }
    return out;
}
