#include "storage/LogDocument.h"

#include "log/LogRows.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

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

// The stamp of a log file; false when there is none, or something other than a file stands in its place
// (its write tells what stands in the way).
bool logStamp(const QString& path, FileStamp* stamp)
{
    *stamp = FileStamp::of(path);
    return stamp->exists && stamp->regular;
}

} // namespace

LogDocument::LogDocument(WriteFaults* faults) : m_faults(faults) {}

LogFileContent LogDocument::read(const QString& path)
{
    LogFileContent log = ReadLogFile(path);
    noteRead(path, log);
    return log;
}

void LogDocument::noteRead(const QString& path, const LogFileContent& log)
{
    remember(path, log.header, log.rowLines, log.encoding);
}

void LogDocument::noteWritten(const QString& path, const QByteArray* hash)
{
    const auto it = m_open.find(pathKey(path));
    if (it == m_open.end())
        return;
    FileStamp stamp;
    it->known = logStamp(path, &stamp);
    it->stamp = stamp;
    it->hash = it->known ? (hash ? *hash : hashOfFile(path)) : QByteArray();
}

void LogDocument::remember(const QString& path, const QStringList& header, const QStringList& rowLines,
                           TextEncoding encoding, const QByteArray* writtenHash)
{
    m_last.path = path;
    m_last.header = header;
    m_last.rowLines = rowLines;
    m_last.encoding = encoding;
    m_last.stamp = FileStamp::of(path);
    if (!m_last.stamp.exists)
        m_last.path.clear();
    noteWritten(path, writtenHash);
}

const LogDocument::LastLog* LogDocument::remembered(const QString& path) const
{
    if (m_last.path.isEmpty() || m_last.path != path)
        return nullptr;
    const FileStamp now = FileStamp::of(path);
    if (!now.exists || !now.sameFile(m_last.stamp))
        return nullptr;
    return &m_last;
}

void LogDocument::guard(const QString& path, bool guarded)
{
    const QString key = pathKey(path);
    GuardedLog& log = m_open[key];
    log.holders += guarded ? 1 : -1;
    if (log.holders <= 0)
        m_open.remove(key);
}

void LogDocument::checkUnchanged(const QString& path)
{
    const auto known = m_open.find(pathKey(path));
    if (known == m_open.end() || !known->known)
        return;
    FileStamp now;
    if (!logStamp(path, &now))
        return; // gone: the rewrite puts back everything this program holds
    if (now.untouchedSince(known->stamp))
        return;
    // Touched, or copied back as it was: the same content is no change.
    const QByteArray hash = hashOfFile(path);
    if (!hash.isEmpty() && hash == known->hash) {
        known->stamp = now;
        return;
    }
    throw LogChangedError(QStringLiteral("\"%1\" was changed by another program since this program last wrote it; "
                                         "it was not overwritten.")
                              .arg(QDir::toNativeSeparators(path)),
                          path);
}

void LogDocument::create(const QString& logPath, const QStringList& settingsLines)
{
    const QByteArray bytes = TextFile::encode(TextFile::joinLines(LogFileLines(settingsLines, {})), TextEncoding::Ansi);
    TextFile::writeBytes(logPath, bytes, TextFile::Sync::FileAndFolder, m_faults);
    const QByteArray hash = hashOf(bytes);
    remember(logPath, settingsLines, {}, TextEncoding::Ansi, &hash);
}

// Writes the log's lines the safe way, encoded and written a piece at a time (a long log is never held
// whole as one text, nor as bytes); returns the hash of the bytes written.
QByteArray LogDocument::writeLogLines(const QString& logPath, const QStringList& lines, TextEncoding encoding)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    TextFile::writePieces(
        logPath,
        [&](const TextFile::PieceSink& put) {
            TextFile::encodeLinesInPieces(
                lines.size(), [&lines](qsizetype i) { return QStringView(lines[i]); }, encoding,
                [&](const QByteArray& piece) {
                    hash.addData(piece);
                    return put(piece);
                });
        },
        TextFile::Sync::FileAndFolder, m_faults);
    return hash.result();
}

void LogDocument::write(const QString& logPath, const QStringList& settingsLines, const LogRows& grid)
{
    QStringList rowLines;
    // The empty log has one row of empty cells, which is not a contact.
    if (!grid.isEmptyLog(LogRows::ColNr))
        GridToLines(grid, rowLines);
    checkUnchanged(logPath);
    const TextEncoding encoding = TextFile::detectEncoding(logPath);
    const QByteArray hash = writeLogLines(logPath, LogFileLines(settingsLines, rowLines), encoding);
    remember(logPath, settingsLines, rowLines, encoding, &hash);
}

void LogDocument::saveStep(const QString& logPath, const QStringList& settingsLines, const LogRows& grid,
                           Journal& journal, const QString& ediText, int snapshots)
{
    const qint64 mark = journal.mark();
    try {
        if (snapshots > 0)
            journal.ediSnapshots(logPath, ediText, snapshots);
        write(logPath, settingsLines, grid);
    } catch (const OperationError&) {
        try {
            journal.rollBack(mark);
        } catch (const OperationError&) {
            // The first failure is the one to report; a snapshot too many is all that can remain.
        }
        throw;
    }
}

void LogDocument::saveChanges(const QString& logPath, const QStringList& settingsLines)
{
    if (!QFileInfo::exists(logPath))
        return;
    checkUnchanged(logPath);
    // The stored row lines are kept as they are: no need to read their fields, nor the file at all when
    // this document wrote or read it last.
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
    const LogFileContent log = ReadLogLines(logPath);
    remember(logPath, log.header, log.rowLines, log.encoding);
    const QByteArray bytes =
        TextFile::encode(TextFile::joinLines(LogFileLines(settingsLines, log.rowLines)), log.encoding);
    QFile current(logPath);
    if (current.open(QIODevice::ReadOnly) && current.size() == bytes.size() && current.readAll() == bytes)
        return;
    current.close();
    TextFile::writeBytes(logPath, bytes, TextFile::Sync::FileAndFolder, m_faults);
    const QByteArray hash = hashOf(bytes);
    remember(logPath, settingsLines, log.rowLines, log.encoding, &hash);
}
