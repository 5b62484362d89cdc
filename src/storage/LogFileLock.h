#pragma once

#include "i18n/Languages.h"
#include "storage/FolderGuard.h"
#include "storage/OperationError.h"

#include <QLockFile>
#include <QString>

#include <memory>

class LogDocument;

// Keeps a log file to one program at a time: a lock file beside the log, taken when the log is opened or
// created and held while it is open. The lock is named after the log's real path with the file name in
// small letters, so the same file reached by another path, through a link or in another letter case
// meets the same lock. A lock left by a program that crashed is taken over, as the folder lock is. While
// it lives, the document guards the log: every rewrite through it first checks that nothing else changed it.
class LogFileLock
{
public:
    LogFileLock(const QString& logPath, LogDocument& document);
    ~LogFileLock();
    LogFileLock(const LogFileLock&) = delete;
    LogFileLock& operator=(const LogFileLock&) = delete;
    LockResult tryLock();
    // Whether the lock is held (a log on a folder where no lock can be made is opened without one).
    bool isLocked() const { return m_lock.isLocked(); }
    QString errorText() const { return m_error; }
    // True when logPath is the log this lock is for.
    bool guards(const QString& logPath) const;
    // The lock file of a log: ".<name in small letters>.lock" in the log's real folder.
    static QString lockPathFor(const QString& logPath);

private:
    QString m_logPath;
    LogDocument& m_document;
    QString m_lockPath;
    QLockFile m_lock;
    QString m_error;
};

// A log that another program has open: it is not opened here.
class LogInUseError : public OperationError
{
public:
    using OperationError::OperationError;
};

// The lock of the log at path for a window that holds `held` (null when it holds none), guarding the log in
// the window's document. Returns null when
// `held` already is that log's lock; otherwise the new lock, taken. Throws LogInUseError, with the box
// text in the given language naming the file, when another program has the log open. A lock that cannot
// be made at all (a folder that cannot be written) does not keep the log from being opened; its writes
// tell their own errors.
std::unique_ptr<LogFileLock> LockLogForOpening(const QString& path, const LogFileLock* held, Language language,
                                               LogDocument& document);
