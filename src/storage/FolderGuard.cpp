#include "storage/FolderGuard.h"

#include "storage/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

QString ProgramFolderWriteProblem(const QString& folder)
{
    const QString dir = QDir(folder).absolutePath();
    if (const QString refused = TextFile::writeProblem(QDir(dir).filePath(QStringLiteral(".vantrebisko-probe")));
        !refused.isEmpty())
        return refused;
    if (!QFileInfo(dir).isDir())
        return QStringLiteral("No such directory");
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".vantrebisko-probe-XXXXXX")));
    if (!probe.open())
        return probe.errorString();
    // One byte pushed to the disk: a full disk refuses it, where creating an empty file may still work.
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
    // Held for the whole run, which may last days: only a dead owner makes the lock stale, never its age.
    m_lock.setStaleLockTime(0);
}

ProgramFolderLock::Result ProgramFolderLock::tryLock()
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_lock.tryLock(0))
            return Result::Locked;
        if (m_lock.error() != QLockFile::LockFailedError) {
            m_error = m_lock.error() == QLockFile::PermissionError ? QStringLiteral("Permission denied")
                                                                     : QStringLiteral("The lock file cannot be made");
            return Result::Failed;
        }
        // A lock file cut short by a crash while it was being made names no owner: it cannot be held.
        qint64 pid = 0;
        QString host, app;
        if (m_lock.getLockInfo(&pid, &host, &app) || !m_lock.removeStaleLockFile())
            return Result::HeldByOther;
    }
    return Result::HeldByOther;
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
