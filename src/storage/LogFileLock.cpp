#include "storage/LogFileLock.h"

#include "i18n/SafetyTexts.h"
#include "storage/LogDocument.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The log's folder with links resolved, and its file name.
QString realFolder(const QFileInfo& info)
{
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absolutePath() : folder;
}

} // namespace

LogFileLock::LogFileLock(const QString& logPath, LogDocument& document)
    : m_logPath(logPath), m_document(document), m_lockPath(lockPathFor(logPath)), m_lock(m_lockPath)
{
    m_document.guard(m_logPath, true);
}

LogFileLock::~LogFileLock()
{
    m_document.guard(m_logPath, false);
}

LockResult LogFileLock::tryLock()
{
    return TakeRunLock(m_lock, &m_error);
}

bool LogFileLock::guards(const QString& logPath) const
{
    return lockPathFor(logPath) == m_lockPath;
}

QString LogFileLock::lockPathFor(const QString& logPath)
{
    QFileInfo info(logPath);
    // A link leads to the file it names: the lock goes beside that file.
    const QString target = info.exists() ? info.canonicalFilePath() : QString();
    if (!target.isEmpty())
        info = QFileInfo(target);
    return QDir(realFolder(info)).filePath(QLatin1Char('.') + info.fileName().toLower() + QStringLiteral(".lock"));
}

std::unique_ptr<LogFileLock> LockLogForOpening(const QString& path, const LogFileLock* held, Language language,
                                               LogDocument& document)
{
    if (held && held->guards(path))
        return nullptr;
    auto lock = std::make_unique<LogFileLock>(path, document);
    if (lock->tryLock() == LockResult::HeldByOther)
        throw LogInUseError(SafetyMessage(language, SafetyText::LogInUse).arg(QDir::toNativeSeparators(path)));
    return lock;
}
