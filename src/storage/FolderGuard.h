#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

// Start-up checks of the program folder, where settings, journal, lists and new logs are written.

// What stops the program from writing its folder, in the system's words; empty when it can write.
// A small probe file is created, written, pushed to the disk and removed again.
QString ProgramFolderWriteProblem(const QString& folder);

// The lock that keeps a second copy of the program off one folder. A lock left behind by a copy that
// crashed (its process is gone, or the lock file is unreadable) is taken over.
class ProgramFolderLock
{
public:
    enum class Result { Locked, HeldByOther, Failed };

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
