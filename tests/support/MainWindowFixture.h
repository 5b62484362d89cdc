#pragma once

#include "FakePlatform.h"

#include "storage/WriteFaults.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TForm1;

// A program folder in a temporary directory with a configured contest, a log, both known-station
// lists and cluster presets on the loopback, and the main window started on it with the fake platform.
class MainWindowFixture
{
public:
    MainWindowFixture();
    ~MainWindowFixture();

    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString path(const QString& name) const { return folder() + name; }

    // Settings lines of a configured contest (own call QX0ABC, locator KN24EK, 144 MHz, one stage
    // 2026-06-06 14:00 to 2026-06-07 14:00 UTC, English, online logging).
    static QStringList contestSettings(const QString& logPath, const QStringList& extra = {});
    // Writes setup.ini and the log file "test.log" (settings copy, rows, markers), and the lists.
    void writeLog(const QStringList& rowLines, const QStringList& extraSettings = {});
    // Replaces a settings line in both setup.ini and the log's settings copy.
    void replaceSetting(const QString& line, const QString& replacement);
    void writeFile(const QString& name, const QStringList& lines);
    QStringList readLines(const QString& name) const;

    // Starts the main window (shown and active, offscreen).
    TForm1& start();
    TForm1& window() { return *m_window; }
    FakePlatform platform;
    // The disk under the window's writes: a test refuses writes or takes room away through it.
    WriteFaults writeFaults;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldTemp;
    std::unique_ptr<TForm1> m_window;
};
