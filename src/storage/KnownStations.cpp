#include "storage/KnownStations.h"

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

// Moves every index at or after `from` by `delta`.
void shiftIndexes(QHash<QString, int>& hash, int from, int delta)
{
    for (auto it = hash.begin(); it != hash.end(); ++it) {
        if (it.value() >= from)
            it.value() += delta;
    }
}

// A new line at `index` becomes the first of its key when no earlier line has that key.
void noteFirst(QHash<QString, int>& hash, const QString& key, int index)
{
    auto it = hash.find(key);
    if (it == hash.end())
        hash.insert(key, index);
    else if (it.value() > index)
        it.value() = index;
}

} // namespace

KnownStationList::KnownStationList(QString path) : m_path(std::move(path))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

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

void KnownStationList::rebuildIndex()
{
    m_exactFirst.clear();
    m_foldedFirst.clear();
    m_valueFirst.clear();
    const QStringList& lines = m_content.lines;
    m_exactFirst.reserve(lines.size());
    m_foldedFirst.reserve(lines.size());
    m_valueFirst.reserve(lines.size());
    // Backwards, so the first line of each key is the one that stays.
    for (int i = int(lines.size()) - 1; i >= 0; --i) {
        QStringView name, value;
        if (!splitEntry(lines[i], &name, &value))
            continue;
        m_exactFirst.insert(name.toString(), i);
        m_foldedFirst.insert(fold(name), i);
        m_valueFirst.insert(value.toString(), i);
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
    const int line = m_foldedFirst.value(fold(call), -1);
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
    const int line = m_valueFirst.value(locator, -1);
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
    const bool wasExact = entry && m_exactFirst.value(exactKey, -1) == index;
    const bool wasFolded = entry && m_foldedFirst.value(foldedKey, -1) == index;
    const bool wasValue = entry && m_valueFirst.value(valueKey, -1) == index;

    m_content.lines.removeAt(index);
    shiftIndexes(m_exactFirst, index + 1, -1);
    shiftIndexes(m_foldedFirst, index + 1, -1);
    shiftIndexes(m_valueFirst, index + 1, -1);
    if (!wasExact && !wasFolded && !wasValue)
        return;

    // The removed line was the first of a key: the next line with that key (if any) takes over.
    if (wasExact)
        m_exactFirst.remove(exactKey);
    if (wasFolded)
        m_foldedFirst.remove(foldedKey);
    if (wasValue)
        m_valueFirst.remove(valueKey);
    bool needExact = wasExact, needFolded = wasFolded, needValue = wasValue;
    const QStringList& lines = m_content.lines;
    for (int i = index; i < lines.size() && (needExact || needFolded || needValue); ++i) {
        QStringView n, v;
        if (!splitEntry(lines[i], &n, &v))
            continue;
        if (needExact && n == exactKey) {
            m_exactFirst.insert(exactKey, i);
            needExact = false;
        }
        if (needFolded && n.compare(exactKey, Qt::CaseInsensitive) == 0) {
            m_foldedFirst.insert(foldedKey, i);
            needFolded = false;
        }
        if (needValue && v == valueKey) {
            m_valueFirst.insert(valueKey, i);
            needValue = false;
        }
    }
}

void KnownStationList::insertLine(int index, const QString& line)
{
    m_content.lines.insert(index, line);
    shiftIndexes(m_exactFirst, index, 1);
    shiftIndexes(m_foldedFirst, index, 1);
    shiftIndexes(m_valueFirst, index, 1);
    QStringView name, value;
    if (!splitEntry(line, &name, &value))
        return;
    noteFirst(m_exactFirst, name.toString(), index);
    noteFirst(m_foldedFirst, fold(name), index);
    noteFirst(m_valueFirst, value.toString(), index);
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
    const int first = m_foldedFirst.value(fold(call), -1);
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
