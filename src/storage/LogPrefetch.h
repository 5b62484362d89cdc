#pragma once

#include "storage/FileStamp.h"
#include "storage/LogFile.h"

#include <QString>
#include <future>
#include <optional>

class LogDocument;

// The log the settings name, read and parsed on another thread while the window is being built: the
// start's longest read runs beside the window's making instead of after it. Only reads; the log is
// locked and loaded by its usual flow, which takes this content when it is of the same, unchanged file.
class LogPrefetch
{
public:
    LogPrefetch() = default;
    // settingsPath: setup.ini; a relative log name is taken from folder. Starts at once.
    LogPrefetch(const QString& settingsPath, const QString& folder);
    ~LogPrefetch();
    LogPrefetch(const LogPrefetch&) = delete;
    LogPrefetch& operator=(const LogPrefetch&) = delete;

    // The content read, once, when `path` is the file read and it has not changed since (size, time and
    // identity), noted in the document as read there; otherwise nullopt, and the caller reads it itself (a
    // read that failed here is told there). Waits for the read.
    std::optional<LogFileContent> take(const QString& path, LogDocument& document);
    // Waits for the read to end (tests; the program takes or drops it).
    void wait() const;

private:
    struct Read
    {
        QString path; // absolute
        FileStamp stamp;
        std::optional<LogFileContent> content;
    };
    std::future<Read> m_reading;
};
