#include "storage/LogPrefetch.h"

#include "storage/ContestSettings.h"
#include "storage/IniStore.h"
#include "storage/LogDocument.h"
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
            read.stamp = FileStamp::of(read.path);
            if (!read.stamp.exists)
                return read;
            read.content = ReadLogFile(read.path);
        } catch (const OperationError&) {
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

std::optional<LogFileContent> LogPrefetch::take(const QString& path, LogDocument& document)
{
    if (!m_reading.valid())
        return std::nullopt;
    Read read = m_reading.get();
    if (!read.content || read.path != QFileInfo(path).absoluteFilePath())
        return std::nullopt;
    const FileStamp now = FileStamp::of(read.path);
    if (!now.exists || !now.sameFile(read.stamp))
        return std::nullopt;
    document.noteRead(path, *read.content);
    return std::move(read.content);
}
