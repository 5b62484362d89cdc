#include "storage/LogFile.h"
#include "storage/ContestSettings.h"

#include "log/LogRows.h"
#include "platform/Clock.h"
#include "storage/OperationError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

const QString kStartLog = QStringLiteral("StartLog");
const QString kEndLog = QStringLiteral("EndLog");

int indexOfMarker(const QStringList& lines, const QString& marker, int from = 0)
{
    for (int i = from; i < lines.size(); ++i) {
        if (lines[i].compare(marker, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString separator(QChar c)
{
    return QString(81, c);
}

// The log last read or written by this program, as it stands on disk: a settings change compares with it
// instead of reading the whole log again. Used from one thread.
struct LastLog
{
    QString path;
    qint64 size = -1, mtimeNs = -1;
    quint64 inode = 0;
    QStringList header;
    QStringList rowLines;
    TextEncoding encoding = TextEncoding::Ansi;
};

LastLog& lastLog()
{
    static LastLog last;
    return last;
}

// What this program last read or wrote at each log path: enough to tell whether anything else changed the
// file since. The status change time is in it because no program can set it back.
struct Written
{
    qint64 size = -1, mtimeNs = -1, ctimeNs = -1;
    quint64 inode = 0;
    QByteArray hash;
    bool operator==(const Written& o) const
    {
        return size == o.size && mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs && inode == o.inode;
    }
};

bool statOf(const QString& path, Written* w)
{
#ifdef Q_OS_UNIX
    struct stat st;
    // Something other than a file in its place is no log: its write tells what stands in the way.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    w->size = st.st_size;
    w->mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    w->ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    w->inode = st.st_ino;
    return true;
#else
    return TextFile::stamp(path, &w->size, &w->mtimeNs, &w->inode);
#endif
}

QByteArray hashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// The file's content hash; empty when it cannot be read.
QByteArray hashOfFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&f))
        return {};
    return hash.result();
}

QString pathKey(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// The logs open in this process (a window holds their lock), with what was last read or written there.
struct GuardedLog
{
    int holders = 0;
    bool known = false;
    Written written;
};

QHash<QString, GuardedLog>& guardedLogs()
{
    static QHash<QString, GuardedLog> logs;
    return logs;
}

// Notes an open log as it now stands on disk, its content being `bytes` (read again when not given).
// hash: that of the bytes just written, when known (else the file is read for it).
void noteWritten(const QString& path, const QByteArray* hash)
{
    const auto it = guardedLogs().find(pathKey(path));
    if (it == guardedLogs().end())
        return;
    Written w;
    it->known = statOf(path, &w);
    if (it->known)
        w.hash = hash ? *hash : hashOfFile(path);
    it->written = w;
}

void remember(const QString& path, const QStringList& header, const QStringList& rowLines, TextEncoding encoding,
              const QByteArray* writtenHash = nullptr)
{
    LastLog& last = lastLog();
    last.path = path;
    last.header = header;
    last.rowLines = rowLines;
    last.encoding = encoding;
    if (!TextFile::stamp(path, &last.size, &last.mtimeNs, &last.inode))
        last.path.clear();
    noteWritten(path, writtenHash);
}

// The remembered log when it is `path` and unchanged on disk since.
const LastLog* remembered(const QString& path)
{
    const LastLog& last = lastLog();
    if (last.path.isEmpty() || last.path != path)
        return nullptr;
    qint64 size = -1, mtime = -1;
    quint64 inode = 0;
    if (!TextFile::stamp(path, &size, &mtime, &inode) || size != last.size || mtime != last.mtimeNs
        || inode != last.inode)
        return nullptr;
    return &last;
}

} // namespace

namespace {

// The text split at its markers, without reading the contact lines' fields.
LogFileContent splitLogLines(const TextFileContent& file, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const int start = indexOfMarker(file.lines, kStartLog);
    if (start < 0)
        throw OperationError(QStringLiteral("\"%1\" is not a log file: it has no StartLog line.").arg(shown));
    // Rows without a closing marker would be dropped by the next write, so a cut-off file is refused as well.
    const int end = indexOfMarker(file.lines, kEndLog, start + 1);
    if (end < 0)
        throw OperationError(QStringLiteral("\"%1\" is damaged: it has no EndLog line after StartLog.").arg(shown));
    LogFileContent log;
    log.encoding = file.encoding;
    log.header = file.lines.mid(0, start);
    log.rowLines = file.lines.mid(start + 1, end - start - 1);
    return log;
}

// The file split at its markers, without reading the contact lines' fields.
LogFileContent readLogLines(const QString& path)
{
    LogFileContent log = splitLogLines(TextFile::read(path), path);
    remember(path, log.header, log.rowLines, log.encoding);
    return log;
}

// The fields of each contact line.
void parseRows(LogFileContent& log, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const int start = log.header.size();
    log.rows.reserve(log.rowLines.size());
    log.lineForms.reserve(log.rowLines.size());
    for (int i = 0; i < log.rowLines.size(); ++i) {
        QStringList fields = CommaTextToFields(log.rowLines[i]);
        if (fields.size() < LogRows::ColumnCount) {
            throw OperationError(QStringLiteral("\"%1\", line %2: a contact line has %3 fields instead of 14.")
                                     .arg(shown)
                                     .arg(start + 2 + i)
                                     .arg(fields.size()));
        }
        // A line already in the form a save writes is kept for that save: the row needs no line of its own.
        const bool ownForm = fields.size() == LogRows::ColumnCount && RowToCommaText(fields) == log.rowLines[i];
        log.lineForms.append(ownForm ? log.rowLines[i] : QString());
        // A cell equal to the one above (the date, the mode, the reports of most contacts) shares its
        // text: a long log is held in memory all contest long.
        if (i > 0) {
            const QStringList& above = log.rows.constLast();
            for (qsizetype c = 0; c < LogRows::ColumnCount; ++c)
                if (!fields[c].isEmpty() && fields[c] == above[c])
                    fields[c] = above[c];
        }
        log.rows.append(std::move(fields));
    }
}

} // namespace

LogFileContent ReadLogFile(const QString& path)
{
    TextFileContent file = TextFile::read(path);
    return ParseLogFile(file, path);
}

LogFileContent ParseLogFile(const TextFileContent& file, const QString& path)
{
    LogFileContent log = splitLogLines(file, path);
    remember(path, log.header, log.rowLines, log.encoding);
    parseRows(log, path);
    return log;
}

LogFileContent ReadLogFileUnnoted(const QString& path)
{
    LogFileContent log = splitLogLines(TextFile::read(path), path);
    parseRows(log, path);
    return log;
}

void NoteLogFileRead(const QString& path, const LogFileContent& log)
{
    remember(path, log.header, log.rowLines, log.encoding);
}

namespace {

// True when text is exactly how QString::number writes n (n > 0): no sign, blank or leading zero.
bool isNumberedAs(QStringView text, int n)
{
    int digits = 1;
    for (int rest = n; rest >= 10; rest /= 10)
        ++digits;
    bool ok = false;
    return text.size() == digits && text.toInt(&ok) == n && ok;
}

} // namespace

void FillGridFromLog(LogRows& grid, const LogFileContent& log)
{
    QVector<QStringList> rows;
    rows.reserve(log.rows.size());
    QStringList lineForms = log.lineForms;
    for (int i = 0; i < log.rows.size(); ++i) {
        // The stored number is ignored: rows are numbered as they come. A number already right is kept, so the
        // row stays shared with the file's fields instead of being copied.
        QStringList cells = log.rows[i].mid(0, LogRows::ColumnCount);
        if (!isNumberedAs(cells.at(LogRows::ColNr), i + 1)) {
            cells[LogRows::ColNr] = QString::number(i + 1);
            if (i < lineForms.size())
                lineForms[i] = QString(); // no longer the row's line
        }
        rows.append(std::move(cells));
    }
    grid.setDataRows(rows, lineForms);
}

namespace {

bool readsAsInteger(const QString& text)
{
    try {
        StrToInt(text);
        return true;
    } catch (const OperationError&) {
        return false;
    }
}

// The 1-based line of a key in the settings lines (section and key ignoring case), 0 when absent.
int settingLine(const QStringList& header, const QString& section, const QString& key, QString* value)
{
    bool inSection = false;
    for (int i = 0; i < header.size(); ++i) {
        const QString t = header[i].trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            inSection = t.mid(1, t.lastIndexOf(QLatin1Char(']')) - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = int(t.indexOf(QLatin1Char('=')));
        if (inSection && eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            *value = t.mid(eq + 1).trimmed();
            return i + 1;
        }
    }
    return 0;
}

} // namespace

QString LocateBadInteger(const QString& path, const LogFileContent& log, const LogRows& grid)
{
    const QString shown = QDir::toNativeSeparators(path);
    const int firstRowLine = int(log.header.size()) + 2; // the line after "StartLog", counted from 1
    auto field = [&](int row, int column, const QString& name) {
        return QStringLiteral("\"%1\", line %2, field %3 (%4): '%5' is not a valid integer value")
            .arg(shown)
            .arg(firstRowLine + row - 1)
            .arg(column + 1)
            .arg(name, grid.cell(row, column));
    };
    const int last = grid.rowCount() - 1;
    if (last < 1 || grid.isEmptyLog(LogRows::ColDate))
        return {};
    if (!readsAsInteger(grid.cell(last, LogRows::ColNrSent)))
        return field(last, LogRows::ColNrSent, QStringLiteral("serial sent"));
    for (int r = 1; r <= last; ++r) {
        if (!readsAsInteger(grid.cell(r, LogRows::ColPoints))) {
            QString multiplier;
            const int line = settingLine(log.header, Setting::Multiplier.section, Setting::Multiplier.key, &multiplier);
            // Points are worked out from the distance and the multiplier: a number too large comes from the latter.
            const QString points = grid.cell(r, LogRows::ColPoints);
            const bool tooLarge = !points.isEmpty() && std::all_of(points.cbegin(), points.cend(), [](QChar c) { return c.isDigit(); });
            if (tooLarge && line > 0) {
                return QStringLiteral("\"%1\", line %2, key Multiplicator: the multiplier %3 makes the points of line %4 "
                                      "too large ('%5' is not a valid integer value)")
                    .arg(shown)
                    .arg(line)
                    .arg(multiplier)
                    .arg(firstRowLine + r - 1)
                    .arg(points);
            }
            return field(r, LogRows::ColPoints, QStringLiteral("points"));
        }
        if (!readsAsInteger(grid.cell(r, LogRows::ColQrb)))
            return field(r, LogRows::ColQrb, QStringLiteral("QRB"));
    }
    return {};
}

void GuardLogFile(const QString& path, bool guarded)
{
    const QString key = pathKey(path);
    GuardedLog& log = guardedLogs()[key];
    log.holders += guarded ? 1 : -1;
    if (log.holders <= 0)
        guardedLogs().remove(key);
}

void CheckLogUnchanged(const QString& path)
{
    const auto known = guardedLogs().find(pathKey(path));
    if (known == guardedLogs().end() || !known->known)
        return;
    Written now;
    if (!statOf(path, &now))
        return; // gone: the rewrite puts back everything this program holds
    if (now == known->written)
        return;
    // Touched, or copied back as it was: the same content is no change.
    now.hash = hashOfFile(path);
    if (!now.hash.isEmpty() && now.hash == known->written.hash) {
        known->written = now;
        return;
    }
    throw LogChangedError(QStringLiteral("\"%1\" was changed by another program since this program last wrote it; "
                                         "it was not overwritten.")
                              .arg(QDir::toNativeSeparators(path)),
                          path);
}

void CreateLogFile(const QString& logPath, const QStringList& settingsLines)
{
    const QByteArray bytes = TextFile::encode(TextFile::joinLines(LogFileLines(settingsLines, {})), TextEncoding::Ansi);
    TextFile::writeBytes(logPath, bytes);
    const QByteArray hash = hashOf(bytes);
    remember(logPath, settingsLines, {}, TextEncoding::Ansi, &hash);
}

namespace {

// Writes the log's lines the safe way, encoded and written a piece at a time (a long log is never held
// whole as one text, nor as bytes); returns the hash of the bytes written.
QByteArray writeLogLines(const QString& logPath, const QStringList& lines, TextEncoding encoding)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    TextFile::writePieces(logPath, [&](const TextFile::PieceSink& put) {
        TextFile::encodeLinesInPieces(
            lines.size(), [&lines](qsizetype i) { return QStringView(lines[i]); }, encoding,
            [&](const QByteArray& piece) {
                hash.addData(piece);
                return put(piece);
            });
    });
    return hash.result();
}

} // namespace

QStringList LogFileLines(const QStringList& settingsLines, const QStringList& rowLines)
{
    QStringList lines;
    lines.reserve(settingsLines.size() + rowLines.size() + 2);
    lines += settingsLines;
    lines.append(kStartLog);
    lines += rowLines;
    lines.append(kEndLog);
    return lines;
}

void WriteLogFile(const QString& logPath, const QStringList& settingsLines, const LogRows& grid)
{
    QStringList rowLines;
    // The empty log has one row of empty cells, which is not a contact.
    if (!grid.isEmptyLog(LogRows::ColNr))
        GridToLines(grid, rowLines);
    CheckLogUnchanged(logPath);
    const TextEncoding encoding = TextFile::detectEncoding(logPath);
    const QByteArray hash = writeLogLines(logPath, LogFileLines(settingsLines, rowLines), encoding);
    remember(logPath, settingsLines, rowLines, encoding, &hash);
}

void SaveLogStep(const QString& logPath, const QStringList& settingsLines, const LogRows& grid, Journal& journal,
                 const QString& ediText, int snapshots)
{
    const qint64 mark = journal.mark();
    try {
        if (snapshots > 0)
            journal.ediSnapshots(logPath, ediText, snapshots);
        WriteLogFile(logPath, settingsLines, grid);
    } catch (const OperationError&) {
        try {
            journal.rollBack(mark);
        } catch (const OperationError&) {
            // The first failure is the one to report; a snapshot too many is all that can remain.
        }
        throw;
    }
}

void SaveChanges(const QString& logPath, const QStringList& settingsLines)
{
    if (!QFileInfo::exists(logPath))
        return;
    CheckLogUnchanged(logPath);
    // The stored row lines are kept as they are: no need to read their fields, nor the file at all when
    // this program wrote or read it last.
    if (const LastLog* last = remembered(logPath)) {
        // Settings that did not change leave the same bytes: the disk is spared a rewrite of the whole log.
        if (last->header == settingsLines)
            return;
        const QStringList rowLines = last->rowLines;
        const TextEncoding encoding = last->encoding;
        const QByteArray hash = writeLogLines(logPath, LogFileLines(settingsLines, rowLines), encoding);
        remember(logPath, settingsLines, rowLines, encoding, &hash);
        return;
    }
    const LogFileContent log = readLogLines(logPath);
    const QByteArray bytes = TextFile::encode(TextFile::joinLines(LogFileLines(settingsLines, log.rowLines)), log.encoding);
    QFile current(logPath);
    if (current.open(QIODevice::ReadOnly) && current.size() == bytes.size() && current.readAll() == bytes)
        return;
    current.close();
    TextFile::writeBytes(logPath, bytes);
    const QByteArray hash = hashOf(bytes);
    remember(logPath, settingsLines, log.rowLines, log.encoding, &hash);
}

Journal::Journal(QString programFolder, const Clock& clock)
    : m_folder(QDir(programFolder).absolutePath()), m_clock(clock)
{
}

QString Journal::path() const
{
    return QDir(m_folder).filePath(QStringLiteral("backupall.txt"));
}

QString Journal::dateText() const
{
    return m_clock.nowLocal().toString(QStringLiteral("dd.MM.yyyy"));
}

QString Journal::timeText() const
{
    return m_clock.nowLocal().toString(QStringLiteral("hh.mm.ss"));
}

QString Journal::when() const
{
    const QDateTime now = m_clock.nowLocal();
    return QStringLiteral(" in data %1 ora %2")
        .arg(now.toString(QStringLiteral("dd.MM.yyyy")), now.toString(QStringLiteral("hh.mm.ss")));
}

void Journal::FindBackup()
{
    if (QFileInfo::exists(path()))
        return;
    TextFile::append(path(), {separator(QLatin1Char('+')), QStringLiteral("*** Backup Log creat") + when(),
                              separator(QLatin1Char('+'))});
}

void Journal::appendLines(const QStringList& lines, bool onlyIfExists)
{
    if (onlyIfExists) {
        // These entries are skipped when the journal cannot be had, without an error of their own.
        try {
            FindBackup();
        } catch (const OperationError&) {
            return;
        }
        if (!QFileInfo::exists(path()))
            return;
    } else {
        FindBackup();
    }
    TextFile::append(path(), lines);
}

void Journal::programStarted()
{
    appendLines({QStringLiteral("Start program") + when()}, false);
}

void Journal::programStopped()
{
    appendLines({QString(), QStringLiteral("Stop program") + when(),
                 separator(QLatin1Char('+'))},
                true);
}

void Journal::logCreated(const QString& name)
{
    appendLines({QString(), separator(QLatin1Char('+')),
                 QStringLiteral("Creat un log nou cu numele ") + name + when(),
                 separator(QLatin1Char('+'))},
                false);
}

void Journal::logOpened(const QString& path)
{
    appendLines({QString(), separator(QLatin1Char('+')),
                 QStringLiteral("Incarcat un log cu numele ") + path + when(),
                 separator(QLatin1Char('+'))},
                false);
}

namespace {

// True when every line break of the text is CR LF: the text with a CR LF after it is then its own line
// list joined.
bool breaksAreCrLf(QStringView text)
{
    const qsizetype n = text.size();
    const QChar* s = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == QLatin1Char('\r')) {
            if (i + 1 >= n || s[i + 1] != QLatin1Char('\n'))
                return false;
            ++i;
        } else if (s[i] == QLatin1Char('\n')) {
            return false;
        }
    }
    return true;
}

} // namespace

void Journal::ediSnapshot(const QString& logPath, const QString& ediText)
{
    ediSnapshots(logPath, ediText, 1);
}

void Journal::ediSnapshots(const QString& logPath, const QString& ediText, int count)
{
    QStringList one{QString(), separator(QLatin1Char('-')), QString(),
                    QStringLiteral("Backup creat ") + logPath + when()};
    // The text goes in as one item, so its own final CR LF leaves one empty line behind it.
    if (breaksAreCrLf(ediText)) {
        // Already in its line form: appended as it is, without splitting and joining thousands of lines.
        try {
            FindBackup();
        } catch (const OperationError&) {
            return;
        }
        if (!QFileInfo::exists(path()))
            return;
        const QString head = TextFile::joinLines(one);
        const QString tail = QStringLiteral("\r\n") + separator(QLatin1Char('-')) + QLatin1String("\r\n");
        QList<QStringView> parts;
        for (int i = 0; i < count; ++i)
            parts << head << ediText << tail;
        TextFile::appendText(path(), parts);
        return;
    }
    one += TextFile::splitLines(ediText + QLatin1String("\r\n"));
    one.append(separator(QLatin1Char('-')));
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines += one;
    appendLines(lines, true);
}

qint64 Journal::mark() const
{
    const QFileInfo fi(path());
    return fi.exists() ? fi.size() : -1;
}

void Journal::rollBack(qint64 mark)
{
    TextFile::truncate(path(), mark);
}
