#pragma once

#include <QString>

#include <functional>
#include <mutex>

// A stand-in for the disk under this program's writes, for tests: the code that writes is given one, and
// every write it makes (a whole file, an append, a probe of the folder) asks it first. It can refuse the
// writes to chosen files with the system's cause, hold only so many bytes more (a write that does not fit
// writes what fits and then fails with "No space left on device", as a real disk does), and be told of
// every file synced to disk. Code given none (a null pointer, as the program runs) writes to the real
// disk. Used from any thread.
class WriteFaults
{
public:
    using Refusal = std::function<QString(const QString& path)>;
    using SyncObserver = std::function<void(const QString& path)>;

    WriteFaults() = default;
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;

    // Given a path about to be written, the cause to refuse with ("No space left on device"), or an empty
    // string to let the write go ahead. An empty function refuses nothing.
    void setRefusal(Refusal refusal);
    // Only `bytes` free from now on; a replaced file gives its old size back. -1 lifts it.
    void setRoom(qint64 bytes);
    // Told the absolute path of every file whose data has just been synced to disk, from whichever thread
    // wrote it. An empty function stops it.
    void setSyncObserver(SyncObserver observer);

    // For the writing code: the cause to refuse a write to path with, empty when it may go ahead.
    QString refusal(const QString& path) const;
    // How many of `bytes` fit (all of them when no room is set); *full tells that some did not.
    qint64 admit(qint64 bytes, bool* full) const;
    void used(qint64 bytes);
    void freed(qint64 bytes);
    // The room set, or -1 when none is.
    qint64 room() const;
    void synced(const QString& absolutePath) const;

private:
    mutable std::mutex m_mutex;
    Refusal m_refusal;
    qint64 m_room = -1;
    // Its own lock: the observer may take a while, and must not hold up the writes' accounting.
    mutable std::mutex m_observerMutex;
    SyncObserver m_observer;
};
