#include "storage/KnownStations.h"

#include "log/ListCollation.h"
#include "log/LogRows.h"
#include "storage/FileWriter.h"
#include "storage/OperationError.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <mutex>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#include <numeric>

struct KnownStationList::WriteState
{
    std::mutex mutex;
    int queued = 0;
    int finished = 0;
    bool stampKnown = false;
    bool failed = false; // a write failed since the list last looked
    bool writing = false; // a write of ours has begun and is not finished
    bool skipped = false; // a write found the file changed by another program, and left it
    // The file as this list last knew it: after its last read or finished write (a failed one leaves the old
    // file). stampKnown: a write set it since the list last looked.
    FileStamp stamp;
};

namespace {

using Content = KnownStationList::Content;
using Line = KnownStationList::Line;

using TextFile::leftOf;
using TextFile::midOf;
using TextFile::unitAt;

// A line as the collator takes it: in 16 bits, widened into `buffer` when it is held in 8.
QStringView wideOf(QAnyStringView text, QVarLengthArray<char16_t, 128>& buffer)
{
    if (!TextFile::isLatin1View(text))
        return QStringView(static_cast<const QChar*>(text.data()), text.size());
    buffer.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        buffer[i] = unitAt(text, i);
    return QStringView(buffer.constData(), buffer.size());
}

// The list order: the whole line, ignoring letter case, in the one fixed order of the lists.
int compareLines(QAnyStringView a, QAnyStringView b)
{
    QVarLengthArray<char16_t, 128> wideA, wideB;
    return CompareListText(wideOf(a, wideA), wideOf(b, wideB));
}

constexpr quint32 kAdded = KnownStationList::kAddedText;

// A line: its text, and where its first '=' is (-1: none; such a line has no name and never matches).
struct LineParts
{
    QAnyStringView text;
    qsizetype eq = -1;
};

// The line from `start` to the next line break or the end; a line is short, so finding its end and its
// '=' costs less than keeping them for each of hundreds of thousands of lines.
template <typename Char>
LineParts partsFrom(const Char* begin, const Char* end)
{
    qsizetype eq = -1;
    const Char* p = begin;
    for (; p != end && *p != Char('\n') && *p != Char('\r'); ++p)
        if (eq < 0 && *p == Char('='))
            eq = p - begin;
    if constexpr (sizeof(Char) == 1)
        return {QLatin1StringView(reinterpret_cast<const char*>(begin), p - begin), eq};
    else
        return {QStringView(begin, p - begin), eq};
}

LineParts partsOf(const TextFile::CompactText& text, const QString& added, Line l)
{
    if (l.start & kAdded) {
        const auto* base = reinterpret_cast<const char16_t*>(added.constData());
        return partsFrom(base + (l.start & ~kAdded), base + added.size());
    }
    if (text.narrow) {
        const auto* base = reinterpret_cast<const quint8*>(text.latin1.constData());
        return partsFrom(base + l.start, base + text.latin1.size());
    }
    const auto* base = reinterpret_cast<const char16_t*>(text.wide.constData());
    return partsFrom(base + l.start, base + text.wide.size());
}

QAnyStringView textOf(const TextFile::CompactText& text, const QString& added, Line l)
{
    return partsOf(text, added, l).text;
}

// The line from `begin` to its line break or the end, found without looking for its '=': what a write of the
// whole list needs, hundreds of thousands of times over (in 8 bits with memchr, which runs through the
// text many characters at a time).
template <typename Char>
QAnyStringView lineFrom(const Char* begin, const Char* end)
{
    if constexpr (sizeof(Char) == 1) {
        // A stretch at a time: a file whose lines end in CR alone has no LF to find for a long way.
        constexpr qsizetype kStretch = 256;
        for (const Char* p = begin;;) {
            const size_t n = size_t(std::min<qsizetype>(end - p, kStretch));
            const auto* lf = static_cast<const Char*>(std::memchr(p, '\n', n));
            const Char* stop = lf ? lf : p + n;
            const auto* cr = static_cast<const Char*>(std::memchr(p, '\r', size_t(stop - p)));
            if (cr || lf || p + n == end)
                return QLatin1StringView(reinterpret_cast<const char*>(begin), (cr ? cr : stop) - begin);
            p += n;
        }
    } else {
        const Char* p = begin;
        while (p != end && *p != Char('\n') && *p != Char('\r'))
            ++p;
        return QStringView(begin, p - begin);
    }
}

QAnyStringView lineToWrite(const TextFile::CompactText& text, const QString& added, Line l)
{
    if (l.start & KnownStationList::kAddedText) {
        const auto* base = reinterpret_cast<const char16_t*>(added.constData());
        return lineFrom(base + (l.start & ~KnownStationList::kAddedText), base + added.size());
    }
    if (text.narrow) {
        const auto* base = reinterpret_cast<const quint8*>(text.latin1.constData());
        return lineFrom(base + l.start, base + text.latin1.size());
    }
    const auto* base = reinterpret_cast<const char16_t*>(text.wide.constData());
    return lineFrom(base + l.start, base + text.wide.size());
}

QAnyStringView lineAt(const Content& c, quint32 i)
{
    return textOf(c.text, c.added, c.lines[i]);
}

bool hasName(const Content& c, quint32 i)
{
    return partsOf(c.text, c.added, c.lines[i]).eq >= 0;
}

QAnyStringView nameAt(const Content& c, quint32 i)
{
    const LineParts l = partsOf(c.text, c.added, c.lines[i]);
    return leftOf(l.text, l.eq);
}

QAnyStringView valueAt(const Content& c, quint32 i)
{
    const LineParts l = partsOf(c.text, c.added, c.lines[i]);
    return midOf(l.text, l.eq + 1);
}

// Index orders: the key, then the line's place in the file, so the first of equal keys is the first in the file.
struct ByName
{
    const Content& c;
    bool operator()(quint32 a, quint32 b) const
    {
        const int r = QAnyStringView::compare(nameAt(c, a), nameAt(c, b), Qt::CaseInsensitive);
        return r < 0 || (r == 0 && a < b);
    }
};

struct ByValue
{
    const Content& c;
    bool operator()(quint32 a, quint32 b) const
    {
        const int r = QAnyStringView::compare(valueAt(c, a), valueAt(c, b));
        return r < 0 || (r == 0 && a < b);
    }
};

// Room for the stations a contest records, so their inserts never move a table of a long list (the old
// table would be freed into the heap of the thread that read the list, and stay there).
qsizetype withRoomToGrow(qsizetype size)
{
    return size + std::max<qsizetype>(1024, size / 32);
}

template <typename Order>
void buildIndex(const Content& c, std::vector<quint32>& index)
{
    index.clear();
    index.reserve(size_t(withRoomToGrow(c.lines.size())));
    for (quint32 i = 0; i < c.lines.size(); ++i)
        if (hasName(c, i))
            index.push_back(i);
    // A list kept sorted is nearly in name order already.
    if (!std::is_sorted(index.begin(), index.end(), Order{c}))
        std::sort(index.begin(), index.end(), Order{c});
}

// The index in ByValue order, made fast for the long locator list: the first eight UTF-16 units of each
// value and its length (up to 9, "longer") are packed into integers that compare as the texts do, so
// most comparisons are of integers; only two longer values with the same eight units compare as texts.
void buildValueIndex(const Content& c, std::vector<quint32>& index)
{
    struct Key
    {
        quint64 head; // units 0-3
        quint64 tail; // units 4-7
        quint32 length;
        quint32 line;
    };
    constexpr qsizetype kPacked = 8;
    std::vector<Key> keys;
    keys.reserve(c.lines.size());
    for (quint32 i = 0; i < c.lines.size(); ++i) {
        const LineParts line = partsOf(c.text, c.added, c.lines[i]);
        if (line.eq < 0)
            continue;
        const QAnyStringView v = midOf(line.text, line.eq + 1);
        quint64 packed[2] = {0, 0};
        for (qsizetype j = 0, n = std::min(v.size(), kPacked); j < n; ++j)
            packed[j / 4] |= quint64(unitAt(v, j)) << (48 - 16 * (j % 4));
        keys.push_back(Key{packed[0], packed[1], quint32(std::min(v.size(), kPacked + 1)), i});
    }
    const ByValue byValue{c};
    std::sort(keys.begin(), keys.end(), [&byValue](const Key& a, const Key& b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.tail != b.tail)
            return a.tail < b.tail;
        if (a.length != b.length)
            return a.length < b.length; // the shorter text is the start of the longer one
        if (a.length > kPacked)
            return byValue(a.line, b.line);
        return a.line < b.line; // the same text
    });
    index.clear();
    index.reserve(size_t(withRoomToGrow(qsizetype(keys.size()))));
    for (const Key& k : keys)
        index.push_back(k.line);
}

void buildIndexes(Content& c, bool values)
{
    buildIndex<ByName>(c, c.byName);
    c.valuesIndexed = values;
    if (values)
        buildValueIndex(c, c.byValue);
    else
        c.byValue = {};
}

// Splits the text at CR LF, LF or CR; a final line break makes no extra line.
template <typename Char>
void splitText(const Char* s, qsizetype n, QList<Line>& lines)
{
    // Sized once: a list has one line per line feed (a file of bare CRs grows as it goes).
    lines.clear();
    lines.reserve(withRoomToGrow(std::count(s, s + n, Char('\n')) + 1));
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = s[i];
        if (ch == u'\r' || ch == u'\n') {
            lines.push_back(Line{quint32(start)});
            if (ch == u'\r' && i + 1 < n && s[i + 1] == Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.push_back(Line{quint32(start)});
}

void splitText(Content& c)
{
    if (c.text.narrow)
        splitText(reinterpret_cast<const quint8*>(c.text.latin1.constData()), c.text.latin1.size(), c.lines);
    else
        splitText(reinterpret_cast<const char16_t*>(c.text.wide.constData()), c.text.wide.size(), c.lines);
}

bool inListOrder(const Content& c)
{
    for (quint32 i = 1; i < c.lines.size(); ++i)
        if (compareLines(lineAt(c, i - 1), lineAt(c, i)) > 0)
            return false;
    return true;
}

// What a callsign lookup needs: the lines and the name index.
std::shared_ptr<Content> readNames(const QString& path)
{
    auto c = std::make_shared<Content>();
    c->stamp = FileStamp::of(path); // before reading: a change made meanwhile is seen by the next use
    c->text = TextFile::readCompactText(path, &c->encoding); // a missing file is the file-open error
    splitText(*c);
    buildIndex<ByName>(*c, c->byName);
    return c;
}

std::shared_ptr<Content> readContent(const QString& path, bool indexValues)
{
    auto c = std::make_shared<Content>();
    c->stamp = FileStamp::of(path); // before reading: a change made meanwhile is seen by the next use
    c->text = TextFile::readCompactText(path, &c->encoding); // a missing file is the file-open error
    splitText(*c);
    c->sorted = inListOrder(*c);
    buildIndexes(*c, indexValues);
    return c;
}

// The file's bytes: every line followed by CR LF, in the encoding the file was read in.
QByteArray encodeLines(const TextFile::CompactText& text, const QString& added, const QList<Line>& lines,
                       TextEncoding encoding)
{
    return TextFile::encodeLines(
        lines.size(), [&](qsizetype i) { return lineToWrite(text, added, lines[i]); }, encoding);
}

// The first line (in file order) whose name equals `name` ignoring case, or end.
std::vector<quint32>::const_iterator firstByName(const Content& c, QStringView name)
{
    const auto it = std::lower_bound(c.byName.begin(), c.byName.end(), name, [&c](quint32 i, QStringView key) {
        return QAnyStringView::compare(nameAt(c, i), key, Qt::CaseInsensitive) < 0;
    });
    if (it != c.byName.end() && QAnyStringView::compare(nameAt(c, *it), name, Qt::CaseInsensitive) == 0)
        return it;
    return c.byName.end();
}

// Inserts into a table of a long list. A full table grows by a little, not by doubling: a station
// recorded now and then must not cost a second copy of a table of hundreds of thousands of lines.
template <typename Table, typename Value>
void insertInto(Table& table, qsizetype at, const Value& value)
{
    if (qsizetype(table.size()) == qsizetype(table.capacity()))
        table.reserve(withRoomToGrow(qsizetype(table.size())));
    table.insert(table.begin() + at, value);
}

void eraseEntry(std::vector<quint32>& index, quint32 line, const auto& order)
{
    const auto it = std::lower_bound(index.begin(), index.end(), line, order);
    if (it != index.end() && *it == line)
        index.erase(it);
}

} // namespace

KnownStationList::KnownStationList(QString path, bool indexValues)
    : m_path(std::move(path)), m_indexValues(indexValues), m_writes(std::make_shared<WriteState>())
{
}

KnownStationList::~KnownStationList()
{
    if (m_reading.valid())
        m_reading.wait();
    if (m_readingRest.valid())
        m_readingRest.wait();
}

void KnownStationList::setWriter(FileWriter* writer)
{
    m_writer = writer;
}

// The lists are read while the window starts and loads its contest: on a machine of few cores that
// start comes first, and the read takes whatever the window leaves.
static void yieldToTheWindow()
{
#ifdef Q_OS_LINUX
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10); // on Linux a thread's own niceness
#endif
}

void KnownStationList::startLoading()
{
    if (m_loaded || m_reading.valid())
        return;
    dropRest();
    std::promise<std::shared_ptr<Content>> names;
    m_reading = names.get_future();
    m_readingRest = std::async(std::launch::async, [names = std::move(names), path = m_path,
                                                    values = m_indexValues]() mutable {
        yieldToTheWindow();
        std::shared_ptr<Content> c;
        try {
            c = readNames(path);
        } catch (...) {
            names.set_exception(std::current_exception());
            return ReadRest{};
        }
        // The rest reads its own share of the text and the lines (a change in memory copies them first),
        // so the content can be handed over whole.
        Content own;
        own.text = c->text;
        own.lines = c->lines;
        names.set_value(std::move(c));
        ReadRest rest;
        rest.sorted = inListOrder(own);
        rest.valuesIndexed = values;
        if (values)
            buildValueIndex(own, rest.byValue);
        rest.done = true;
        own = Content();
#ifdef __GLIBC__
        // The read's working copies were freed in this thread's own heap, which nothing else reuses:
        // hand that memory back rather than keep it for the life of the program.
        malloc_trim(0);
#endif
        return rest;
    });
}

void KnownStationList::adoptRest()
{
    if (!m_readingRest.valid())
        return;
    ReadRest rest = m_readingRest.get();
    if (!rest.done || !m_loaded)
        return;
    m_content.sorted = rest.sorted;
    m_content.valuesIndexed = rest.valuesIndexed;
    m_content.byValue = std::move(rest.byValue);
}

void KnownStationList::dropRest()
{
    if (m_readingRest.valid())
        m_readingRest.get();
}

void KnownStationList::adoptRead()
{
    auto reading = std::move(m_reading);
    try {
        m_content = std::move(*reading.get());
        m_loaded = true;
        m_diskHoldsMemory = false;
        rememberStamp();
    } catch (const OperationError&) {
        m_loaded = false; // read again here, so the error is told where the list is needed
        dropRest();
    }
}

void KnownStationList::load()
{
    if (m_reading.valid())
        adoptRead();
    if (m_loaded) {
        bool unwritten = false; // memory holds stations the file lacks
        {
            std::lock_guard lock(m_writes->mutex);
            if (m_writes->stampKnown) {
                m_content.stamp = m_writes->stamp;
                m_writes->stampKnown = false;
            }
            // Our own write on its way to the disk: what is in memory is newer than the file.
            if (m_writes->writing)
                return;
            // Looked at under the lock, so no write of ours begins meanwhile.
            const FileStamp now = FileStamp::of(m_path);
            if (now.sameFile(m_content.stamp) && now.exists)
                return;
            const bool pending = m_writes->queued != m_writes->finished;
            if (pending && !m_logStations)
                return; // nothing to take the stations from again: what is in memory wins
            unwritten = pending || m_writes->skipped;
            m_writes->skipped = false;
        }
        // Another program changed the file while our write waited: its lines are kept, and ours come back
        // from the log.
        if (unwritten && m_logStations) {
            withdrawPendingWrite();
            const auto requeue = qScopeGuard([this] { requeueWithdrawnWrite(); });
            readAgain();
            addMissing(m_logStations());
            finishChange();
            writeOut();
            return;
        }
    }
    readAgain();
}

void KnownStationList::readAgain()
{
    m_loaded = false;
    dropRest();
    m_content = std::move(*readContent(m_path, m_indexValues));
    m_loaded = true;
    m_diskHoldsMemory = false;
    rememberStamp();
}

void KnownStationList::rememberStamp()
{
    std::lock_guard lock(m_writes->mutex);
    m_writes->stamp = m_content.stamp;
    m_writes->stampKnown = false;
}

void KnownStationList::keepOutsideChanges()
{
    if (!m_loaded || m_reading.valid())
        return;
    try {
        load();
    } catch (const OperationError&) {
        // the file cannot be read now; the log holds the stations for the next start
    }
}

void KnownStationList::check()
{
    const bool readDone =
        m_reading.valid() && m_reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (m_loaded || readDone) {
        load();
        return;
    }
    TextFile::checkReadable(m_path);
    startLoading();
}

QStringList KnownStationList::lines() const
{
    QStringList out;
    out.reserve(qsizetype(m_content.lines.size()));
    for (quint32 i = 0; i < m_content.lines.size(); ++i)
        out.append(lineAt(m_content, i).toString());
    return out;
}

KnownStationList::SharedLines KnownStationList::sharedLines() const
{
    SharedLines out;
    out.m_text = m_content.text;
    out.m_added = m_content.added;
    out.m_lines = m_content.lines;
    return out;
}

KnownStationList::SharedLines KnownStationList::SharedLines::fromText(QString text)
{
    Content c;
    c.text.wide = std::move(text);
    splitText(c);
    SharedLines out;
    out.m_text = std::move(c.text);
    out.m_lines = std::move(c.lines);
    return out;
}

KnownStationList::SharedLines KnownStationList::SharedLines::fromStations(const StationValues& stations)
{
    SharedLines out;
    qsizetype size = 0;
    for (const auto& [call, value] : stations)
        size += call.size() + 1 + value.size();
    QString& text = out.m_text.wide;
    text.reserve(size + stations.size());
    out.m_lines.reserve(stations.size());
    out.m_stationSizes.reserve(size_t(stations.size()));
    for (const auto& [call, value] : stations) {
        // The name ends where the callsign does, whatever it holds.
        out.m_lines.push_back(Line{quint32(text.size())});
        out.m_stationSizes.push_back({quint32(call.size()), quint32(value.size())});
        text += call;
        text += QLatin1Char('=');
        text += value;
        text += QLatin1Char('\n');
    }
    return out;
}

QAnyStringView KnownStationList::SharedLines::name(qsizetype i) const
{
    if (!m_stationSizes.empty())
        return QStringView(m_text.wide).mid(m_lines[i].start, m_stationSizes[size_t(i)].call);
    const LineParts l = partsOf(m_text, m_added, m_lines[i]);
    return l.eq < 0 ? QAnyStringView() : leftOf(l.text, l.eq);
}

QAnyStringView KnownStationList::SharedLines::value(qsizetype i) const
{
    if (!m_stationSizes.empty()) {
        const StationSizes& sizes = m_stationSizes[size_t(i)];
        return QStringView(m_text.wide).mid(m_lines[i].start + sizes.call + 1, sizes.value);
    }
    const LineParts l = partsOf(m_text, m_added, m_lines[i]);
    return l.eq < 0 ? QAnyStringView() : midOf(l.text, l.eq + 1);
}

bool KnownStationList::readDone() const
{
    return !m_reading.valid() || m_reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

int KnownStationList::lineCount() const
{
    return int(m_content.lines.size());
}

std::optional<QString> KnownStationList::lookupCallsign(const QString& call)
{
    load();
    if (m_content.lines.empty())
        return std::nullopt;
    // Found only on an exact name; the value given is that of the first name equal ignoring case.
    const auto first = firstByName(m_content, call);
    if (first == m_content.byName.end())
        return QString();
    for (auto it = first; it != m_content.byName.end(); ++it) {
        const QAnyStringView name = nameAt(m_content, *it);
        if (QAnyStringView::compare(name, call, Qt::CaseInsensitive) != 0)
            break;
        if (name == call)
            return valueAt(m_content, *first).toString();
    }
    return QString();
}

std::optional<QString> KnownStationList::lookupLocator(const QString& locator)
{
    load();
    adoptRest();
    if (m_content.lines.empty())
        return std::nullopt;
    if (!m_content.valuesIndexed)
        buildIndexes(m_content, true);
    const Content& c = m_content;
    const auto it = std::lower_bound(c.byValue.begin(), c.byValue.end(), QStringView(locator), [&c](quint32 i, QStringView key) {
        return QAnyStringView::compare(valueAt(c, i), key) < 0;
    });
    if (it == c.byValue.end() || valueAt(c, *it) != locator)
        return QString();
    return nameAt(c, *it).toString();
}

void KnownStationList::removeLine(int index)
{
    Content& c = m_content;
    const auto line = quint32(index);
    const LineParts parts = partsOf(c.text, c.added, c.lines[line]);
    if (parts.eq >= 0) {
        eraseEntry(c.byName, line, ByName{c});
        if (c.valuesIndexed)
            eraseEntry(c.byValue, line, ByValue{c});
    }
    c.unused += parts.text.size() + 1; // and its line break
    c.lines.erase(c.lines.begin() + index);
    for (quint32& i : c.byName)
        if (i > line)
            --i;
    for (quint32& i : c.byValue)
        if (i > line)
            --i;
}

void KnownStationList::insertLine(int index, const QString& text)
{
    Content& c = m_content;
    const auto line = quint32(index);
    const Line l{quint32(c.added.size()) | kAdded};
    const bool named = text.contains(QLatin1Char('='));
    c.added += text;
    c.added += QLatin1Char('\n'); // where the line ends
    insertInto(c.lines, index, l);
    for (quint32& i : c.byName)
        if (i >= line)
            ++i;
    for (quint32& i : c.byValue)
        if (i >= line)
            ++i;
    if (named) {
        insertInto(c.byName, std::lower_bound(c.byName.begin(), c.byName.end(), line, ByName{c}) - c.byName.begin(), line);
        if (c.valuesIndexed)
            insertInto(c.byValue, std::lower_bound(c.byValue.begin(), c.byValue.end(), line, ByValue{c}) - c.byValue.begin(), line);
    }
}

// Where a stable sort of the sorted lines would put `line`, had it stood at `preferred` among them.
int KnownStationList::insertPosition(const QString& line, int preferred) const
{
    const Content& c = m_content;
    int lo = 0, hi = int(c.lines.size());
    while (lo < hi) { // first line not before `line`
        const int mid = (lo + hi) / 2;
        if (compareLines(lineAt(c, mid), line) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    const int first = lo;
    hi = int(c.lines.size());
    while (lo < hi) { // first line after `line`
        const int mid = (lo + hi) / 2;
        if (compareLines(line, lineAt(c, mid)) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return std::clamp(preferred, first, lo);
}

void KnownStationList::prepareToRecord()
{
    load();
    adoptRest();
    {
        std::lock_guard lock(m_writes->mutex);
        m_writeFailed = m_writeFailed || m_writes->failed;
        m_writes->failed = false;
    }
    if (m_writeFailed)
        m_diskHoldsMemory = false;
}

void KnownStationList::addLogStationsAfterFailedWrite()
{
    // A station whose write was refused may be missing from the file read again since: the log has it.
    if (m_writeFailed && m_logStations) {
        addMissing(m_logStations());
        m_writeFailed = false;
    }
}

void KnownStationList::recordStation(const QString& call, const QString& value)
{
    prepareToRecord();
    withdrawPendingWrite();
    const auto requeue = qScopeGuard([this] { requeueWithdrawnWrite(); });
    addLogStationsAfterFailedWrite();
    const bool changed = recordInMemory(call, value);
    const bool wasSorted = m_content.sorted;
    finishChange();
    // Every logged contact leaves the list sorted on disk; a file that already holds exactly these lines,
    // because this list wrote them since it last read the file, is not written again.
    if (!changed && wasSorted && m_diskHoldsMemory)
        return;
    writeOut();
}

void KnownStationList::recordStations(const StationValues& stations)
{
    prepareToRecord();
    withdrawPendingWrite();
    const auto requeue = qScopeGuard([this] { requeueWithdrawnWrite(); });
    addLogStationsAfterFailedWrite();
    // A station named once in the batch and absent from the list is simply added, as recording it would;
    // the rest (a station named again, one already there) is recorded in order.
    QHash<QString, int> named;
    for (const auto& [call, value] : stations)
        ++named[call.toCaseFolded()];
    StationValues absent;
    StationValues inOrder;
    for (const auto& station : stations) {
        const bool once = named.value(station.first.toCaseFolded()) == 1;
        (once && firstByName(m_content, station.first) == m_content.byName.end() ? absent : inOrder).append(station);
    }
    bool changed = addMissing(absent) > 0;
    for (const auto& [call, value] : std::as_const(inOrder))
        changed = recordInMemory(call, value) || changed;
    const bool wasSorted = m_content.sorted;
    finishChange();
    if (!changed && wasSorted && m_diskHoldsMemory)
        return;
    writeOut();
}

// Records one station in the lines held; whether they changed.
bool KnownStationList::recordInMemory(const QString& call, const QString& value)
{
    Content& c = m_content;
    const QString newLine = call + QLatin1Char('=') + value;
    const auto found = firstByName(c, call);
    bool changed = true;
    if (found == c.byName.end()) {
        const int end = int(c.lines.size());
        insertLine(c.sorted ? insertPosition(newLine, end) : end, newLine);
    } else {
        const int first = int(*found);
        if (valueAt(c, first) != value) {
            removeLine(first);
            if (!value.isEmpty())
                insertLine(c.sorted ? insertPosition(newLine, first) : first, newLine);
        } else {
            changed = false;
        }
    }
    return changed;
}

void KnownStationList::finishChange()
{
    Content& c = m_content;
    if (!c.sorted) {
        std::vector<quint32> order(c.lines.size());
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(),
                         [&c](quint32 a, quint32 b) { return compareLines(lineAt(c, a), lineAt(c, b)) < 0; });
        QList<Line> sorted;
        sorted.reserve(qsizetype(order.size()));
        for (quint32 i : order)
            sorted.push_back(c.lines[i]);
        c.lines = std::move(sorted);
        buildIndexes(c, c.valuesIndexed);
        c.sorted = true;
    }
    // Replaced lines leave their text behind; start afresh once most of the text is unused.
    const qsizetype held = c.text.size() + c.added.size();
    if (c.unused > 4096 && c.unused > held / 2) {
        TextFile::CompactText text;
        text.narrow = std::all_of(c.lines.cbegin(), c.lines.cend(), [&c](const Line& l) {
            const QAnyStringView line = textOf(c.text, c.added, l);
            for (qsizetype i = 0; i < line.size(); ++i)
                if (unitAt(line, i) > 0xFF)
                    return false;
            return true;
        });
        (text.narrow ? text.latin1.reserve(held - c.unused) : text.wide.reserve(held - c.unused));
        for (Line& l : c.lines) {
            const QAnyStringView line = textOf(c.text, c.added, l);
            l.start = quint32(text.size());
            if (!text.narrow)
                TextFile::appendTo(text.wide, line);
            else if (TextFile::isLatin1View(line))
                text.latin1.append(static_cast<const char*>(line.data()), line.size());
            else
                text.latin1 += QStringView(static_cast<const QChar*>(line.data()), line.size()).toLatin1();
            (text.narrow ? text.latin1.append('\n') : text.wide.append(QLatin1Char('\n')));
        }
        c.text = std::move(text);
        c.added = QString();
        c.unused = 0;
    }
}

int KnownStationList::addMissing(const StationValues& stations)
{
    Content& c = m_content;
    QStringList missing; // each station the list lacks, once, as "call=value"
    QSet<QString> taken;
    for (const auto& [call, value] : stations) {
        if (call.isEmpty() || firstByName(c, call) != c.byName.end())
            continue;
        const QString key = call.toCaseFolded();
        if (taken.contains(key))
            continue;
        taken.insert(key);
        missing.append(call + QLatin1Char('=') + value);
    }
    // A few are inserted one by one. Many (a log opened beside a list that lacks its stations) would each
    // move the tables behind them, thousands of times over a long list: they are sorted among themselves
    // and merged into the lines in one pass instead, into the same places (each after every line equal to
    // it, in the order given), and the indexes made once.
    constexpr qsizetype kOneByOne = 512;
    if (missing.size() < kOneByOne || !c.sorted) {
        for (const QString& line : std::as_const(missing)) {
            const int end = int(c.lines.size());
            insertLine(c.sorted ? insertPosition(line, end) : end, line);
        }
        return int(missing.size());
    }
    std::stable_sort(missing.begin(), missing.end(),
                     [](const QString& a, const QString& b) { return compareLines(a, b) < 0; });
    QList<Line> merged;
    merged.reserve(withRoomToGrow(c.lines.size() + missing.size()));
    qsizetype next = 0;
    for (const QString& line : std::as_const(missing)) {
        while (next < c.lines.size() && compareLines(lineAt(c, quint32(next)), line) <= 0)
            merged.push_back(c.lines[next++]);
        merged.push_back(Line{quint32(c.added.size()) | kAdded});
        c.added += line;
        c.added += QLatin1Char('\n'); // where the line ends
    }
    while (next < c.lines.size())
        merged.push_back(c.lines[next++]);
    c.lines = std::move(merged);
    buildIndexes(c, c.valuesIndexed);
    return int(missing.size());
}

void KnownStationList::setLogStations(std::function<StationValues()> source)
{
    m_logStations = std::move(source);
}

int KnownStationList::catchUp()
{
    if (!m_logStations)
        return 0;
    const StationValues stations = m_logStations();
    if (stations.isEmpty())
        return 0;
    try {
        load();
    } catch (const OperationError&) {
        return 0;
    }
    // Most starts find every station there: the name index alone tells, without the rest of the read.
    const bool anyMissing = std::any_of(stations.cbegin(), stations.cend(), [this](const auto& s) {
        return !s.first.isEmpty() && firstByName(m_content, s.first) == m_content.byName.end();
    });
    if (!anyMissing)
        return 0;
    adoptRest();
    withdrawPendingWrite();
    const auto requeue = qScopeGuard([this] { requeueWithdrawnWrite(); });
    const int added = addMissing(stations);
    finishChange();
    writeOut();
    return added;
}

StationValues LoggedStations(const LogRows& grid, int column)
{
    // Each contact as recording it does to a list that lacked the station: the first adds it (an empty value
    // too), a later one with another value replaces it, and a later empty value removes it again.
    struct Station
    {
        QString call;
        QString value;
        bool listed = false;
    };
    QList<Station> stations;
    QHash<QString, qsizetype> seen;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString call = grid.cell(r, LogRows::ColCall);
        if (call.isEmpty())
            continue;
        const QString value = grid.cell(r, column);
        const QString key = call.toCaseFolded();
        const auto it = seen.constFind(key);
        if (it == seen.cend()) {
            seen.insert(key, stations.size());
            stations.append({call, value, true});
            continue;
        }
        Station& s = stations[*it];
        if (!s.listed) {
            s = {call, value, true};
        } else if (s.value != value) {
            // the line is written anew under the callsign as typed this time
            s = {call, value, !value.isEmpty()};
        }
    }
    StationValues out;
    out.reserve(stations.size());
    for (const Station& s : stations)
        if (s.listed)
            out.append({s.call, s.value});
    return out;
}

void KnownStationList::withdrawPendingWrite()
{
    if (m_writer && !m_writeWithdrawn)
        m_writeWithdrawn = m_writer->withdraw(m_path);
}

void KnownStationList::requeueWithdrawnWrite()
{
    if (m_writeWithdrawn)
        writeOut(); // the lines it held, unchanged: nothing was recorded after all
}

void KnownStationList::writeOut()
{
    m_writeWithdrawn = false;
    m_diskHoldsMemory = true; // a failed write clears it again (m_loaded or m_writeFailed)
    if (!m_writer) {
        try {
            TextFile::writeBytes(m_path, encodeLines(m_content.text, m_content.added, m_content.lines, m_content.encoding),
                                 TextFile::Sync::File, m_faults);
        } catch (const OperationError&) {
            m_loaded = false; // the file on disk is what counts; read it again next time
            m_writeFailed = true;
            m_diskHoldsMemory = false;
            throw;
        }
        m_content.stamp = FileStamp::of(m_path);
        rememberStamp();
        return;
    }
    // The writer shares the line table and the texts; they are copied only when this list changes
    // before the write is done (then only the short text of the lines added since the read).
    auto text = std::make_shared<const TextFile::CompactText>(m_content.text);
    auto added = std::make_shared<const QString>(m_content.added);
    auto lines = std::make_shared<const QList<Line>>(m_content.lines);
    const TextEncoding encoding = m_content.encoding;
    {
        std::lock_guard lock(m_writes->mutex);
        ++m_writes->queued;
    }
    m_writer->replaceFile(
        m_path,
        FileWriter::PieceProducer([text, added, lines, encoding](const TextFile::PieceSink& put) {
            TextFile::encodeLinesInPieces(
                lines->size(), [&](qsizetype i) { return lineToWrite(*text, *added, (*lines)[i]); }, encoding, put);
        }),
        [state = m_writes, path = m_path](const QString& error) {
            // Whether it was written or not, the list in memory stays what was last recorded: a failed
            // write is told by the writer, and the next recorded station writes the whole list again.
            std::lock_guard lock(state->mutex);
            ++state->finished;
            if (!state->writing)
                return; // left to another program's file, or told already (one write, several callers)
            state->writing = false;
            state->failed = state->failed || !error.isEmpty();
            state->stamp = FileStamp::of(path);
            state->stampKnown = true;
        },
        [state = m_writes, path = m_path] {
            // The file as we last knew it, or another program wrote it meanwhile (stations added from the
            // command line): then it is not written over, and the next use of the list merges.
            std::lock_guard lock(state->mutex);
            const FileStamp now = FileStamp::of(path);
            if (!now.exists || !now.sameFile(state->stamp)) {
                state->skipped = true;
                return false;
            }
            state->writing = true;
            return true;
        });
}
