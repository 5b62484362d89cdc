#include "storage/WriteFaults.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

void WriteFaults::setRefusal(Refusal refusal)
{
    std::lock_guard lock(m_mutex);
    m_refusal = std::move(refusal);
}

void WriteFaults::setRoom(qint64 bytes)
{
    std::lock_guard lock(m_mutex);
    m_room = bytes;
}

void WriteFaults::setSyncObserver(SyncObserver observer)
{
    std::lock_guard lock(m_observerMutex);
    m_observer = std::move(observer);
}

QString WriteFaults::refusal(const QString& path) const
{
    Refusal refusal;
    {
        std::lock_guard lock(m_mutex);
        refusal = m_refusal; // called unlocked: it may be slow, and may ask this object again
    }
    if (QString cause = refusal ? refusal(path) : QString(); !cause.isEmpty())
        return cause;
    std::lock_guard lock(m_mutex);
    return m_room == 0 ? QString::fromLocal8Bit(::strerror(ENOSPC)) : QString();
}

qint64 WriteFaults::admit(qint64 bytes, bool* full) const
{
    std::lock_guard lock(m_mutex);
    *full = m_room >= 0 && bytes > m_room;
    return *full ? m_room : bytes;
}

void WriteFaults::used(qint64 bytes)
{
    std::lock_guard lock(m_mutex);
    if (m_room >= 0)
        m_room = std::max<qint64>(0, m_room - bytes);
}

void WriteFaults::freed(qint64 bytes)
{
    std::lock_guard lock(m_mutex);
    if (m_room >= 0 && bytes > 0)
        m_room += bytes;
}

qint64 WriteFaults::room() const
{
    std::lock_guard lock(m_mutex);
    return m_room;
}

void WriteFaults::synced(const QString& absolutePath) const
{
    std::lock_guard lock(m_observerMutex);
    if (m_observer)
        m_observer(absolutePath);
}
