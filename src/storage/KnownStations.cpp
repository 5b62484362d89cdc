#include "storage/KnownStations.h"

#include "log/ListCollation.h"
#include "storage/OperationError.h"

#include <algorithm>

namespace {

// The name is the text before the first '='; a line without '=' has no name and never matches.
bool splitEntry(const QString& line, QStringView* name, QStringView* value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *name = QStringView(line).left(eq);
    *value = QStringView(line).mid(eq + 1);
    return true;
}

QString fold(QStringView name)
{
    return name.toString().toCaseFolded();
}

} // namespace

KnownStationList::KnownStationList(QString path) : m_path(std::move(path)), m_collator(ListCollator()) {}

void KnownStationList::load()
{
    qint64 size = -1, mtime = -1;
    quint64 inode = 0;
    const bool present = TextFile::stamp(m_path, &size, &mtime, &inode);
    if (m_loaded && present && size == m_size && mtime == m_mtimeNs && inode == m_inode)
        return;
    m_loaded = false;
    m_content = TextFile::read(m_path); // a missing file is the file-open error
    m_size = size;
    m_mtimeNs = mtime;
    m_inode = inode;
    m_sortChecked = false;
    rebuildIndex();
    m_loaded = true;
}

// The hashes hold slot + 1, so a value-initialised entry (0) marks a key just added.
int KnownStationList::firstLine(const QHash<QString, int>& index, const QString& key) const
{
    const int slot = index.value(key, 0) - 1;
    return slot < 0 ? -1 : m_firstLine[slot];
}

void KnownStationList::setFirstLine(QHash<QString, int>& index, const QString& key, int line)
{
    int& stored = index[key];
    if (stored > 0) {
        m_firstLine[stored - 1] = line;
        return;
    }
    if (!m_freeSlots.empty()) {
        stored = m_freeSlots.back() + 1;
        m_freeSlots.pop_back();
        m_firstLine[stored - 1] = line;
    } else {
        m_firstLine.push_back(line);
        stored = int(m_firstLine.size());
    }
}

void KnownStationList::dropKey(QHash<QString, int>& index, const QString& key)
{
    const int slot = index.value(key, 0) - 1;
    if (slot < 0)
        return;
    m_firstLine[slot] = -1;
    m_freeSlots.push_back(slot);
    index.remove(key);
}

// Moves every line index at or after `from` by `delta`.
void KnownStationList::shiftLines(int from, int delta)
{
    for (int& line : m_firstLine) {
        if (line >= from)
            line += delta;
    }
}

void KnownStationList::rebuildIndex()
{
    m_exactFirst.clear();
    m_foldedFirst.clear();
    m_valueFirst.clear();
    m_firstLine.clear();
    m_freeSlots.clear();
    const QStringList& lines = m_content.lines;
    m_exactFirst.reserve(lines.size());
    m_foldedFirst.reserve(lines.size());
    m_valueFirst.reserve(lines.size());
    m_firstLine.reserve(3 * lines.size());
    auto noteFirst = [this](QHash<QString, int>& index, const QString& key, int line) {
        int& stored = index[key]; // one hash lookup per key; later lines with the key leave it alone
        if (stored == 0) {
            m_firstLine.push_back(line);
            stored = int(m_firstLine.size());
        }
    };
    for (int i = 0; i < lines.size(); ++i) {
        QStringView name, value;
        if (!splitEntry(lines[i], &name, &value))
            continue;
        noteFirst(m_exactFirst, name.toString(), i);
        noteFirst(m_foldedFirst, fold(name), i);
        noteFirst(m_valueFirst, value.toString(), i);
    }
}

std::optional<QString> KnownStationList::lookupCallsign(const QString& call)
{
    load();
    if (m_content.lines.isEmpty())
        return std::nullopt;
    // Found only on an exact name; the value given is that of the first name equal ignoring case.
    if (!m_exactFirst.contains(call))
        return QString();
    const int line = firstLine(m_foldedFirst, fold(call));
    QStringView name, value;
    if (line < 0 || !splitEntry(m_content.lines[line], &name, &value))
        return QString();
    return value.toString();
}

std::optional<QString> KnownStationList::lookupLocator(const QString& locator)
{
    load();
    if (m_content.lines.isEmpty())
        return std::nullopt;
    const int line = firstLine(m_valueFirst, locator);
    QStringView name, value;
    if (line < 0 || !splitEntry(m_content.lines[line], &name, &value))
        return QString();
    return name.toString();
}

void KnownStationList::ensureSortKnown()
{
    if (m_sortChecked)
        return;
    const QStringList& lines = m_content.lines;
    m_sorted = true;
    for (int i = 1; i < lines.size() && m_sorted; ++i)
        m_sorted = m_collator.compare(lines[i - 1], lines[i]) <= 0;
    m_sortChecked = true;
}

void KnownStationList::removeLine(int index)
{
    const QString line = m_content.lines[index];
    QStringView name, value;
    const bool entry = splitEntry(line, &name, &value);
    const QString exactKey = entry ? name.toString() : QString();
    const QString foldedKey = entry ? fold(name) : QString();
    const QString valueKey = entry ? value.toString() : QString();
    const bool wasExact = entry && firstLine(m_exactFirst, exactKey) == index;
    const bool wasFolded = entry && firstLine(m_foldedFirst, foldedKey) == index;
    const bool wasValue = entry && firstLine(m_valueFirst, valueKey) == index;

    m_content.lines.removeAt(index);
    if (wasExact)
        dropKey(m_exactFirst, exactKey);
    if (wasFolded)
        dropKey(m_foldedFirst, foldedKey);
    if (wasValue)
        dropKey(m_valueFirst, valueKey);
    shiftLines(index + 1, -1);
    if (!wasExact && !wasFolded && !wasValue)
        return;

    // The removed line was the first of a key: the next line with that key (if any) takes over.
    bool needExact = wasExact, needFolded = wasFolded, needValue = wasValue;
    const QStringList& lines = m_content.lines;
    for (int i = index; i < lines.size() && (needExact || needFolded || needValue); ++i) {
        QStringView n, v;
        if (!splitEntry(lines[i], &n, &v))
            continue;
        if (needExact && n == exactKey) {
            setFirstLine(m_exactFirst, exactKey, i);
            needExact = false;
        }
        if (needFolded && n.compare(exactKey, Qt::CaseInsensitive) == 0) {
            setFirstLine(m_foldedFirst, foldedKey, i);
            needFolded = false;
        }
        if (needValue && v == valueKey) {
            setFirstLine(m_valueFirst, valueKey, i);
            needValue = false;
        }
    }
}

void KnownStationList::insertLine(int index, const QString& line)
{
    m_content.lines.insert(index, line);
    shiftLines(index, 1);
    QStringView name, value;
    if (!splitEntry(line, &name, &value))
        return;
    // The new line becomes the first of a key when no earlier line has that key.
    const QString keys[3] = {name.toString(), fold(name), value.toString()};
    QHash<QString, int>* indexes[3] = {&m_exactFirst, &m_foldedFirst, &m_valueFirst};
    for (int k = 0; k < 3; ++k) {
        const int first = firstLine(*indexes[k], keys[k]);
        if (first < 0 || first > index)
            setFirstLine(*indexes[k], keys[k], index);
    }
}

// Where a stable sort of the sorted lines would put `line`, had it stood at `preferred` among them.
int KnownStationList::insertPosition(const QString& line, int preferred) const
{
    const QStringList& lines = m_content.lines;
    auto less = [this](const QString& a, const QString& b) { return m_collator.compare(a, b) < 0; };
    const int lo = int(std::lower_bound(lines.begin(), lines.end(), line, less) - lines.begin());
    const int hi = int(std::upper_bound(lines.begin() + lo, lines.end(), line, less) - lines.begin());
    return std::clamp(preferred, lo, hi);
}

void KnownStationList::recordStation(const QString& call, const QString& value)
{
    load();
    ensureSortKnown();
    const QString newLine = call + QLatin1Char('=') + value;
    const int first = firstLine(m_foldedFirst, fold(call));
    if (first < 0) {
        const int end = int(m_content.lines.size());
        insertLine(m_sorted ? insertPosition(newLine, end) : end, newLine);
    } else {
        QStringView name, oldValue;
        splitEntry(m_content.lines[first], &name, &oldValue);
        if (oldValue != value) {
            removeLine(first);
            if (!value.isEmpty())
                insertLine(m_sorted ? insertPosition(newLine, first) : first, newLine);
            }
    }
    if (!m_sorted) {
        std::stable_sort(m_content.lines.begin(), m_content.lines.end(),
                         [this](const QString& a, const QString& b) { return m_collator.compare(a, b) < 0; });
        rebuildIndex();
        m_sorted = true;
    }
    // Written back even when nothing changed: every logged contact leaves the list sorted on disk.
    try {
        TextFile::write(m_path, m_content.lines, m_content.encoding);
    } catch (const OperationError&) {
        m_loaded = false; // the file on disk is what counts; read it again next time
        throw;
    }
    TextFile::stamp(m_path, &m_size, &m_mtimeNs, &m_inode);
}
