#include "storage/FileWriter.h"

#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

FileWriter::FileWriter(std::chrono::milliseconds minimumInterval, WriteFaults* faults)
    : m_interval(minimumInterval), m_faults(faults), m_thread([this] { run(); })
{
}

FileWriter::~FileWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_held = false;
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void FileWriter::replaceFile(const QString& path, Producer produce, Finished finished)
{
    replaceFile(
        path, PieceProducer([produce = std::move(produce)](const TextFile::PieceSink& put) { put(produce()); }),
        std::move(finished));
}

void FileWriter::replaceFile(const QString& path, PieceProducer produce, Finished finished, Guard mayWrite)
{
    {
        std::lock_guard lock(m_mutex);
        // A write of the same file that has not started yet is overtaken by this newer content.
        const auto now = std::chrono::steady_clock::now();
        for (Job& job : m_queue) {
            if (job.path == path) {
                job.produce = std::move(produce);
                job.mayWrite = std::move(mayWrite);
                job.finished.push_back(std::move(finished));
                job.lastQueued = now;
                m_wake.notify_one(); // it may have been withdrawn, and waited for this
                return;
            }
        }
        Job job{path, std::move(produce), std::move(mayWrite), {}, now, now};
        job.finished.push_back(std::move(finished));
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
}

bool FileWriter::withdraw(const QString& path)
{
    PieceProducer dropped; // let go of outside the lock
    std::lock_guard lock(m_mutex);
    for (Job& job : m_queue) {
        if (job.path == path && job.produce) {
            dropped = std::move(job.produce);
            job.produce = nullptr;
            return true;
        }
    }
    return false;
}

void FileWriter::waitForIdle()
{
    std::unique_lock lock(m_mutex);
    m_held = false;
    ++m_flushing;
    m_wake.notify_all();
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    --m_flushing;
}

void FileWriter::setMinimumInterval(std::chrono::milliseconds interval)
{
    {
        std::lock_guard lock(m_mutex);
        m_interval = interval;
    }
    m_wake.notify_all();
}

void FileWriter::setQuietPeriod(std::chrono::milliseconds pause, std::chrono::milliseconds longest)
{
    {
        std::lock_guard lock(m_mutex);
        m_pause = pause;
        m_longest = longest;
    }
    m_wake.notify_all();
}

bool FileWriter::hasPending()
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_queue.cbegin(), m_queue.cend(), [](const Job& job) { return bool(job.produce); });
}

void FileWriter::startQueued()
{
    {
        std::lock_guard lock(m_mutex);
        for (Job& job : m_queue)
            job.soon = true;
    }
    m_wake.notify_all();
}

void FileWriter::setErrorHandler(std::function<void(const QString& error)> handler)
{
    std::lock_guard lock(m_mutex);
    m_onError = std::move(handler);
}

void FileWriter::hold(bool held)
{
    {
        std::lock_guard lock(m_mutex);
        m_held = held;
    }
    m_wake.notify_all();
}

std::deque<FileWriter::Job>::iterator FileWriter::dueJob(std::chrono::steady_clock::time_point* next)
{
    const auto now = std::chrono::steady_clock::now();
    *next = std::chrono::steady_clock::time_point::max();
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (!it->produce) {
            if (m_stop)
                return it; // withdrawn and never queued again: dropped below
            continue;      // withdrawn: its new content is on its way
        }
        if (m_stop || m_flushing > 0)
            return it;
        auto due = std::chrono::steady_clock::time_point::min();
        const auto last = m_lastWrite.find(it->path);
        if (m_interval.count() > 0 && last != m_lastWrite.end())
            due = last->second + m_interval;
        if (!it->soon && (m_pause.count() > 0 || m_longest.count() > 0)) {
            auto quiet = it->lastQueued + m_pause;
            if (m_longest.count() > 0)
                quiet = std::min(quiet, it->firstQueued + m_longest);
            due = std::max(due, quiet);
        }
        if (due <= now)
            return it;
        *next = std::min(*next, due);
    }
    return m_queue.end();
}

void FileWriter::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || (!m_held && !m_queue.empty()); });
        if (m_queue.empty()) {
            if (m_stop)
                return;
            continue;
        }
        std::chrono::steady_clock::time_point next;
        const auto due = dueJob(&next);
        if (due == m_queue.end()) {
            m_wake.wait_until(lock, next); // a newer write, a flush or the end may come first
            continue;
        }
        Job job = std::move(*due);
        m_queue.erase(due);
        if (!job.produce) {
            if (m_queue.empty())
                m_idle.notify_all();
            continue;
        }
        m_busy = true;
        lock.unlock();

        QString error;
        try {
            // What the producer holds (a list's line table) is shared with the caller until dropped: it is
            // let go before the slow sync, so the caller changing it meanwhile copies nothing.
            if (!job.mayWrite || job.mayWrite())
                TextFile::writePieces(job.path, std::move(job.produce), TextFile::Sync::File, m_faults);
            job.produce = nullptr;
        } catch (const OperationError& e) {
            error = e.message();
        }
        for (const Finished& finished : job.finished)
            if (finished)
                finished(error);
#ifdef __GLIBC__
        // The bytes of a long list were made and freed in this thread's own heap, which nothing else
        // reuses: hand that memory back rather than keep it until the next write.
        malloc_trim(0);
#endif

        lock.lock();
        m_lastWrite[job.path] = std::chrono::steady_clock::now();
        if (!error.isEmpty() && m_onError)
            m_onError(error);
        m_busy = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}
