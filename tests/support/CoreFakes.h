#pragma once

// Stand-ins of the tests that run without a window: a clock at a fixed moment of the contest, and a disk
// that refuses the writes of chosen files as a full disk does.

#include "platform/Clock.h"
#include "storage/WriteFaults.h"

#include <QDateTime>
#include <QString>

// 2026-06-06 14:10 UTC (17:10 local).
class FixedClock : public Clock
{
public:
    QDateTime nowUtc() const override { return QDateTime(QDate(2026, 6, 6), QTime(14, 10), Qt::UTC); }
    QDateTime nowLocal() const override { return QDateTime(QDate(2026, 6, 6), QTime(17, 10)); }
};

inline const QString kDiskFull = QStringLiteral("No space left on device");

// While it lives, writes to the files whose path ends with `which` (every file when empty) are refused.
struct RefuseWrites
{
    RefuseWrites(WriteFaults& disk, const QString& which) : m_disk(disk)
    {
        m_disk.setRefusal([which](const QString& path) {
            return which.isEmpty() || path.endsWith(which) ? kDiskFull : QString();
        });
    }
    ~RefuseWrites() { m_disk.setRefusal({}); }
    RefuseWrites(const RefuseWrites&) = delete;
    RefuseWrites& operator=(const RefuseWrites&) = delete;

private:
    WriteFaults& m_disk;
};
