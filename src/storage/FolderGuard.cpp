#include "storage/FolderGuard.h"
#include "storage/ContestSettings.h"

#include "storage/IniStore.h"
#include "storage/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

QString ProgramFolderWriteProblem(const QString& folder, const WriteFaults* faults)
{
    const QString dir = QDir(folder).absolutePath();
    if (const QString refused = TextFile::writeProblem(QDir(dir).filePath(QStringLiteral(".vantrebisko-probe")), faults);
        !refused.isEmpty())
        return refused;
    if (!QFileInfo(dir).isDir())
        return QStringLiteral("No such directory");
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".vantrebisko-probe-XXXXXX")));
    if (!probe.open())
        return probe.errorString();
#ifdef Q_OS_LINUX
    // One byte of room taken on the disk: a full disk refuses it, where creating an empty file may still
    // work. Reserving it asks the file system at once, without waiting for the disk as a sync would.
    if (::fallocate(probe.handle(), 0, 0, 1) == 0)
        return {};
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return QString::fromLocal8Bit(::strerror(errno));
#endif
    // A file system that cannot reserve room: one byte pushed to the disk tells the same.
    if (probe.write("\n", 1) != 1 || !probe.flush())
        return probe.errorString();
#ifdef Q_OS_UNIX
    if (::fsync(probe.handle()) != 0)
        return QString::fromLocal8Bit(::strerror(errno));
#endif
    return {};
}

ProgramFolderLock::ProgramFolderLock(const QString& folder)
    : m_path(QDir(folder).filePath(fileName())), m_lock(m_path)
{
}

StartUpRoom StartUpRoomIn(const QString& folder, const WriteFaults* faults)
{
    const QDir dir(folder);
    const QString settings = dir.filePath(QStringLiteral("setup.ini"));
    const QFileInfo log(readSetting(IniStore(settings), Setting::LogName));
    const qint64 logSize = log.isFile() ? log.size() : 0;
    StartUpRoom room;
    room.free = TextFile::roomFor(dir.absolutePath(), faults);
    // The snapshot is about as long as the log; the log's rewrite needs room only on the disk it is on.
    room.needed = QFileInfo(settings).size() + logSize + 64 * 1024;
    if (logSize > 0 && QStorageInfo(log.absolutePath()).rootPath() == QStorageInfo(dir.absolutePath()).rootPath())
        room.needed += logSize;
    return room;
}

LockResult TakeRunLock(QLockFile& lock, QString* error)
{
    // Held for the whole run, which may last days: only a dead owner makes the lock stale, never its age.
    lock.setStaleLockTime(0);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (lock.tryLock(0))
            return LockResult::Locked;
        if (lock.error() != QLockFile::LockFailedError) {
            *error = lock.error() == QLockFile::PermissionError ? QStringLiteral("Permission denied")
                                                                 : QStringLiteral("The lock file cannot be made");
            return LockResult::Failed;
        }
        // A lock file cut short by a crash while it was being made names no owner: it cannot be held.
        qint64 pid = 0;
        QString host, app;
        if (lock.getLockInfo(&pid, &host, &app) || !lock.removeStaleLockFile())
            return LockResult::HeldByOther;
    }
    return LockResult::HeldByOther;
}

ProgramFolderLock::Result ProgramFolderLock::tryLock()
{
    return TakeRunLock(m_lock, &m_error);
}

QStringList RemoveTemporaryLeftovers(const QString& folder)
{
    // The temporary name of a safe rewrite is the file's own name and six random letters or digits.
    static const QRegularExpression leftover(QStringLiteral(
        "\\A(?:setup\\.ini|call\\.txt|Call\\.txt|EXCHQTH\\.txt|backupall\\.txt|Log\\.Html|Map\\.html|[^/]+\\.log)"
        "\\.([A-Za-z0-9]{6})\\z"));
    // A suffix of only small letters or only digits is more likely a person's ("x.log.backup", "x.log.202606").
    static const QRegularExpression personal(QStringLiteral("\\A(?:[a-z]{6}|[0-9]{6})\\z"));
    QStringList removed;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = leftover.match(name);
        if (!m.hasMatch() || personal.match(m.captured(1)).hasMatch())
            continue;
        if (QFile::remove(dir.filePath(name)))
            removed.append(name);
    }
    return removed;
}
