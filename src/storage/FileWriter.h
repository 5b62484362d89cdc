#pragma once

#include "storage/TextFile.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class WriteFaults;

// One thread that replaces whole files after the caller has moved on. Each write goes through a
// temporary file that is synced and renamed over the old one, so a crash leaves the old or the new
// file whole. Writes of one file keep their order; a write queued while an older one of the same file
// still waits takes its place, so only the newest content is written (the caller keeps the newest
// content in memory meanwhile). With a minimum interval, a file written less than that long ago waits
// for the rest of it, so a burst of changes costs one write per interval. With a quiet period, a write waits
// until no newer one of its file has come for a pause, and at the latest until a longest delay after the
// oldest change it carries. waitForIdle and destroying the writer write everything queued at once.
class FileWriter
{
public:
    // Makes the bytes to write; runs on the writer thread.
    using Producer = std::function<QByteArray()>;
    // The same, handing them to the sink a piece at a time (a long file is never held whole).
    using PieceProducer = std::function<void(const TextFile::PieceSink& put)>;
    // Told once a queued write is over (error empty on success); runs on the writer thread.
    using Finished = std::function<void(const QString& error)>;
    // Asked on the writer thread right before the write: false leaves the file as it is (Finished is
    // still told, with no error).
    using Guard = std::function<bool()>;

    // minimumInterval: the least time between two writes of one file (see setMinimumInterval). faults: a
    // test's stand-in for the disk (null: the real disk).
    explicit FileWriter(std::chrono::milliseconds minimumInterval = std::chrono::milliseconds(0),
                        WriteFaults* faults = nullptr);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Queues the replacement of `path` by the bytes `produce` returns.
    void replaceFile(const QString& path, Producer produce, Finished finished);
    // The same with the bytes made a piece at a time.
    void replaceFile(const QString& path, PieceProducer produce, Finished finished, Guard mayWrite = {});
    // Lets go of the producer of a write of `path` that waits and has not started (what it holds, a long
    // list's line table, is then no longer shared with its owner, who can change it in place). Returns
    // whether there was one; the write then waits for the caller's next replaceFile of that file, which
    // the caller must make.
    bool withdraw(const QString& path);
    // Blocks until every write queued so far is on disk (or has failed).
    void waitForIdle();
    // Told of every failed write, on the writer thread (the caller hands it on to its own thread).
    void setErrorHandler(std::function<void(const QString& error)> handler);
    // Keeps queued writes waiting until released (lets a test look at a write still pending).
    // waitForIdle and the destructor release it.
    void hold(bool held);
    // The least time between two writes of one file (none by default).
    void setMinimumInterval(std::chrono::milliseconds interval);
    // A queued write of a file is made once `pause` has gone by without a newer one of that file, or
    // `longest` after the first write it carries was queued, whichever comes first (zero: at once).
    void setQuietPeriod(std::chrono::milliseconds pause, std::chrono::milliseconds longest);
    // Whether a write is queued and not yet started.
    bool hasPending();
    // What is queued now is written without waiting for its quiet period; returns at once.
    void startQueued();

private:
    struct Job
    {
        QString path;
        PieceProducer produce;
        Guard mayWrite;
        std::vector<Finished> finished; // every caller whose write this one carries
        std::chrono::steady_clock::time_point firstQueued;
        std::chrono::steady_clock::time_point lastQueued;
        bool soon = false; // written without waiting for the quiet period
    };
    void run();
    // The queued job that may be written now, or the time the first one may (under the lock).
    std::deque<Job>::iterator dueJob(std::chrono::steady_clock::time_point* next);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_queue;
    std::function<void(const QString&)> m_onError;
    bool m_busy = false;
    bool m_held = false;
    bool m_stop = false;
    int m_flushing = 0; // callers of waitForIdle waiting: intervals are not kept
    std::chrono::milliseconds m_interval{0};
    std::chrono::milliseconds m_pause{0};
    std::chrono::milliseconds m_longest{0};
    WriteFaults* const m_faults;
    std::map<QString, std::chrono::steady_clock::time_point> m_lastWrite;
    std::thread m_thread;
};
