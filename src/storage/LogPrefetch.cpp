/*
 * Reads the log named in the settings on a second thread and hands its parsed content over at most
 * once. The constructor starts the read and records the file's stamp; take() waits for it, then
 * compares path and stamp before giving the content up. The future is the only state the two
 * threads share.
 */
#include "storage/LogPrefetch.h"

#include "storage/ContestSettings.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QDir>
#include <QFileInfo>

LogPrefetch::LogPrefetch(const QString& settingsPath, const QString& folder)
{
    m_reading = std::async(std::launch::async, [settingsPath, folder] {
        Read read;
        try {
            const IniStore settings(settingsPath);
            if (!settings.exists())
                return read;
            const QString name = readSetting(settings, Setting::LogName);
            if (name.isEmpty())
                return read;
            read.path = QFileInfo(QDir(folder), name).absoluteFilePath();
            // The stamp before the read: a change made meanwhile makes the content unused.
            if (!TextFile::stamp(read.path, &read.size, &read.mtimeNs, &read.inode))
                return read;
            read.content = ReadLogFileUnnoted(read.path);
        } catch (const OperationError&) {
            // An OperationError ends here as empty content, so get() does not rethrow it in
            // take().
            read.content.reset();
        }
        return read;
    });
}

LogPrefetch::~LogPrefetch()
{
    if (m_reading.valid())
        m_reading.wait();
}

void LogPrefetch::wait() const
{
    if (m_reading.valid())
        m_reading.wait();
}

std::optional<LogFileContent> LogPrefetch::take(const QString& path)
{
    if (!m_reading.valid())
        return std::nullopt;
    // get() leaves the future invalid, so a later take() returns nullopt even when this one
    // refuses the content.
    Read read = m_reading.get();
    if (!read.content || read.path != QFileInfo(path).absoluteFilePath())
        return std::nullopt;
    qint64 size = -1, mtimeNs = -1;
    quint64 inode = 0;
    if (!TextFile::stamp(read.path, &size, &mtimeNs, &inode) || size != read.size || mtimeNs != read.mtimeNs ||
        inode != read.inode)
        return std::nullopt;
    NoteLogFileRead(path, *read.content);
    return std::move(read.content);
}
