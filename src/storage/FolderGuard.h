#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

class WriteFaults;

// Start-up checks of the program folder, where settings, journal, lists and new logs are written.

// What stops the program from writing its folder, in the system's words; empty when it can write.
// A small probe file is created, given room on the disk and removed again. faults: a test's stand-in for
// the disk (null: the real disk).
QString ProgramFolderWriteProblem(const QString& folder, const WriteFaults* faults = nullptr);

enum class LockResult { Locked, HeldByOther, Failed };
// What the start writes in the program folder against the room there: the settings (replaced whole from
// the log), the journal (its start line and a snapshot of the log's EDI text) and the log itself (its
// settings copy rewritten), with a margin for the small files. free is -1 when the room cannot be told.
struct StartUpRoom
{
    qint64 free = -1;
    qint64 needed = 0;
    bool fits() const { return free < 0 || free >= needed; }
};
StartUpRoom StartUpRoomIn(const QString& folder, const WriteFaults* faults = nullptr);

// Takes a lock file held for a whole run. One left behind by a program that crashed (its process is gone,
// or the file names no owner) is taken over; on Failed, *error gets the cause.
LockResult TakeRunLock(QLockFile& lock, QString* error);

// The lock that keeps a second copy of the program off one folder. A lock left behind by a copy that
// crashed (its process is gone, or the lock file is unreadable) is taken over.
class ProgramFolderLock
{
public:
    using Result = LockResult;

    explicit ProgramFolderLock(const QString& folder);
    Result tryLock();
    // The system's cause when tryLock failed for another reason than a running copy.
    QString errorText() const { return m_error; }
    static QString fileName() { return QStringLiteral(".vantrebisko.lock"); }

private:
    QString m_path;
    QLockFile m_lock;
    QString m_error;
};

// Removes the temporary files that a crash during a safe rewrite leaves beside the files the program
// writes in its folder ("setup.ini.AbCdEf", "contest.log.XyZabc"). Returns the names removed.
QStringList RemoveTemporaryLeftovers(const QString& folder);
