#include "storage/IniStore.h"

#include "storage/OperationError.h"

#include <QFileInfo>

#include <cctype>

namespace {

QString fold(QStringView name)
{
    return name.trimmed().toString().toCaseFolded();
}

// The name inside "[name]", or a null string when the line is not a section header.
QString sectionName(const QString& line)
{
    const QStringView t = QStringView(line).trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return {};
    // The last bracket closes the name, so "[a]b]" gives "a]b" and text after that bracket is
    // ignored.
    const int close = int(t.lastIndexOf(QLatin1Char(']')));
    if (close < 1)
        return {};
    QString name = t.mid(1, close - 1).trimmed().toString();
    // Null means "not a header" to reindex, so "[]" must come back empty but not null to start a
    // section.
    if (name.isNull())
        name = QLatin1String("");
    return name;
}

bool isBlank(const QString& line)
{
    return QStringView(line).trimmed().isEmpty();
}

} // namespace

IniStore::IniStore(QString path) : m_path(std::move(path)) {}

bool IniStore::exists() const
{
    return m_detached || QFileInfo::exists(m_path);
}

IniStore IniStore::detachedCopy() const
{
    // Must come before the flag is set: a detached store no longer looks at the file.
    refresh();
    IniStore copy(*this);
    copy.m_detached = true;
    return copy;
}

void IniStore::refresh() const
{
    if (m_detached)
        return;
    const FileStamp now = FileStamp::of(m_path);
    if (m_loaded && now.sameFile(m_stamp))
        return;
    m_content = TextFileContent();
    m_unreadable = false;
    if (now.exists) {
        try {
            m_content = TextFile::read(m_path);
        } catch (const OperationError&) {
            // An unreadable file reads like a missing one: every reader gets its default.
            m_content = TextFileContent();
            m_unreadable = true;
        }
    }
    m_stamp = now;
    m_loaded = true;
    reindex();
}

quint64 IniStore::revision() const
{
    refresh();
    return m_revision;
}

void IniStore::reindex() const
{
    ++m_revision; // every change of the lines comes through here
    m_sections.clear();
    Section* current = nullptr;
    const QStringList& lines = m_content.lines;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString name = sectionName(line);
        if (!name.isNull()) {
            const QString key = name.toCaseFolded();
            // A repeated section is ignored: the first one is read and written.
            if (m_sections.contains(key)) {
                // Without this the keys below a repeated header would be added to the section
                // before it.
                current = nullptr;
                continue;
            }
            current = &m_sections[key];
            current->lastNonBlank = i;
            continue;
        }
        if (!current)
            continue; // lines before the first section are never looked up
        if (isBlank(line))
            continue;
        current->lastNonBlank = i;
        const QStringView t = QStringView(line).trimmed();
        if (t.startsWith(QLatin1Char(';')))
            continue;
        const int eq = int(t.indexOf(QLatin1Char('=')));
        if (eq < 0)
            continue;
        const QString key = fold(t.left(eq));
        if (!key.isEmpty() && !current->keys.contains(key))
            current->keys.insert(key, i);
    }
}

const QString* IniStore::findValueLine(const QString& section, const QString& key) const
{
    refresh();
    const auto s = m_sections.constFind(fold(section));
    if (s == m_sections.cend())
        return nullptr;
    const auto k = s->keys.constFind(fold(key));
    if (k == s->keys.cend())
        return nullptr;
    // Points into the cached lines, so it must be used before the next refresh or write.
    return &m_content.lines[k.value()];
}

QString IniStore::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QString* line = findValueLine(section, key);
    if (!line)
        return defaultValue;
    // An indexed line has an "=", and the first one splits it: "a=b=c" reads as "b=c".
    const int eq = int(line->indexOf(QLatin1Char('=')));
    return QStringView(*line).mid(eq + 1).trimmed().left(kMaxValueLength).toString();
}

int IniStore::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const QString text = readString(section, key, QString());
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    int value = 0;
    // A bare "0x" fails the size test, then fails as decimal and gives the default.
    if (text.size() > 2 && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = text.mid(2);
        for (const QChar c : digits) {
            // Characters beyond ASCII are swapped for 'g', which is no hex digit, keeping isxdigit
            // within its valid range.
            if (!isxdigit(c.unicode() < 128 ? c.toLatin1() : 'g'))
                return defaultValue;
        }
        // Hexadecimal as a 32-bit pattern, so 0xFFFFFFFF reads as -1.
        const uint u = digits.toUInt(&ok, 16);
        value = static_cast<int>(u);
    } else {
        value = text.toInt(&ok, 10);
    }
    // Overflow clears ok as well: 0x100000000 needs 33 bits and gives the default.
    return ok ? value : defaultValue;
}

bool IniStore::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniStore::writeString(const QString& section, const QString& key, const QString& value)
{
    refresh();
    // Writing one key over a file we could not read would throw the rest of it away.
    if (m_unreadable)
        throw OperationError(QStringLiteral("Unable to write to %1").arg(m_path));
    // Edits go to a copy, so a failed save leaves the cached lines and their index in step.
    QStringList lines = m_content.lines;
    const auto s = m_sections.constFind(fold(section));
    if (s == m_sections.cend()) {
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(key + QLatin1Char('=') + value);
    } else {
        const auto k = s->keys.constFind(fold(key));
        if (k != s->keys.cend()) {
            // Keep the key as the file spells it; only the value changes.
            const QString& old = lines[k.value()];
            const QString name = QStringView(old).left(old.indexOf(QLatin1Char('='))).trimmed().toString();
            const QString line = name + QLatin1Char('=') + value;
            // The same line again would leave the same bytes on disk: spare the disk the rewrite.
            if (line == old)
                return;
            lines[k.value()] = line;
        } else {
            lines.insert(s->lastNonBlank + 1, key + QLatin1Char('=') + value);
        }
    }
    if (m_batchDepth > 0) {
        m_content.lines = lines;
        // An inserted line shifts those after it, and the next write of the batch looks up by line
        // number.
        reindex();
        m_batchDirty = true;
        return;
    }
    store(lines, m_content.encoding);
}

void IniStore::beginBatch()
{
    ++m_batchDepth;
}

void IniStore::commitBatch()
{
    // The order of the tests matters: an unmatched call stops before the decrement, and an inner
    // commit only lowers the depth, from 2 to 1 for example.
    if (m_batchDepth == 0 || --m_batchDepth > 0 || !m_batchDirty)
        return;
    m_batchDirty = false;
    store(m_content.lines, m_content.encoding);
}

void IniStore::abandonBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0 || !m_batchDirty)
        return;
    m_batchDirty = false;
    m_loaded = false; // the writes never reached the file: read it again
}

void IniStore::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniStore::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniStore::lines() const
{
    refresh();
    return m_content.lines;
}

void IniStore::replaceLines(const QStringList& lines)
{
    // Brings in the encoding of the file as it is now, which the replacement keeps.
    refresh();
    store(lines, m_content.encoding);
}

void IniStore::replaceLines(const QStringList& lines, TextEncoding encoding)
{
    store(lines, encoding);
}

void IniStore::replaceLinesStoredElsewhere(const QStringList& lines)
{
    refresh();
    store(lines, m_content.encoding, TextFile::Sync::Unsynced);
}

void IniStore::store(const QStringList& lines, TextEncoding encoding, TextFile::Sync sync)
{
    if (m_detached) {
        m_content.lines = lines;
        m_content.encoding = encoding;
        reindex();
        return;
    }
    try {
        TextFile::write(m_path, lines, encoding, sync, m_faults);
    } catch (const OperationError&) {
        m_loaded = false; // whatever is on disk is read again
        throw;
    }
    m_content.lines = lines;
    m_content.encoding = encoding;
    m_stamp = FileStamp::of(m_path);
    m_loaded = true;
    reindex();
}
