#pragma once

#include "storage/FileStamp.h"
#include "storage/LogFile.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class Journal;
class LogRows;
class WriteFaults;

// The log a window has open, as this program holds it on disk. It remembers the log last read or written
// through it, so a settings change compares with that instead of reading the whole log again; and, for the
// logs open (guarded, while a window holds their lock), what was last read or written there, so a rewrite
// of a log that another program changed since is refused. Two documents share nothing: each window (each
// contest) has its own. Used from one thread.
class LogDocument
{
public:
    // faults: a test's stand-in for the disk (null: the real disk).
    explicit LogDocument(WriteFaults* faults = nullptr);
    LogDocument(const LogDocument&) = delete;
    LogDocument& operator=(const LogDocument&) = delete;

    // Reads and checks a log file as ReadLogFile does, and notes the content read: the next save relies on it.
    LogFileContent read(const QString& path);
    // Notes a log read elsewhere (on another thread, with ReadLogFile) as if read here.
    void noteRead(const QString& path, const LogFileContent& log);

    // Marks a log as open in this document (guarded true) or no longer (false); calls pair up. Only open
    // logs are checked and remembered, so a log merely read (a check) costs no hashing.
    void guard(const QString& path, bool guarded);
    // Throws LogChangedError when the open log at path is no longer what was last read or written there
    // (its size, times and identity are compared first; when they differ, its content hash decides). A log
    // that is not open here, not yet read or written, or gone, passes. Every rewrite of a log checks first.
    void checkUnchanged(const QString& path);

    // Creates a new log: the settings lines, "StartLog", "EndLog". Throws OperationError.
    void create(const QString& logPath, const QStringList& settingsLines);
    // Writes settings lines + grid rows to the log (atomically). Throws OperationError.
    void write(const QString& logPath, const QStringList& settingsLines, const LogRows& grid);
    // Saves a changed log as one step: the journal's EDI snapshots (snapshots copies of ediText; none when
    // 0), then the log file. When either write fails the journal is cut back to where it was, the log file
    // keeps its old content, and the error is thrown: nothing of the step is left on disk.
    void saveStep(const QString& logPath, const QStringList& settingsLines, const LogRows& grid, Journal& journal,
                  const QString& ediText, int snapshots);
    // Rewrites the header of an existing log from the settings lines, keeping its rows as stored.
    // Does nothing when the log does not exist. Throws OperationError.
    void saveChanges(const QString& logPath, const QStringList& settingsLines);

private:
    // The log last read or written, as it stands on disk.
    struct LastLog
    {
        QString path;
        FileStamp stamp;
        QStringList header;
        QStringList rowLines;
        TextEncoding encoding = TextEncoding::Ansi;
    };
    // What was last read or written at an open log: enough to tell whether anything else changed the file
    // since. The status change time is in the stamp because no program can set it back.
    struct GuardedLog
    {
        int holders = 0;
        bool known = false;
        FileStamp stamp;
        QByteArray hash;
    };

    // Notes the log as it now stands on disk. writtenHash: that of the bytes just written, when known
    // (else an open log's file is read for it).
    void remember(const QString& path, const QStringList& header, const QStringList& rowLines, TextEncoding encoding,
                  const QByteArray* writtenHash = nullptr);
    void noteWritten(const QString& path, const QByteArray* hash);
    // The remembered log when it is `path` and unchanged on disk since.
    const LastLog* remembered(const QString& path) const;
    QByteArray writeLogLines(const QString& logPath, const QStringList& lines, TextEncoding encoding);

    WriteFaults* m_faults = nullptr;
    LastLog m_last;
    QHash<QString, GuardedLog> m_open; // by absolute path
};
