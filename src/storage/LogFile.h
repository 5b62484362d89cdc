#pragma once

#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QString>
#include <QStringList>
#include <QVector>

class Clock;
class LogRows;
class WriteFaults;

// A log file: the settings copy, "StartLog", one comma-text line per contact, "EndLog".
struct LogFileContent
{
    QStringList header;          // lines before "StartLog"
    QVector<QStringList> rows;   // the fields of each row line (at least 14 each)
    QStringList rowLines;        // the row lines as stored
    TextEncoding encoding = TextEncoding::Ansi;
    QStringList lineForms;       // per row, its stored line when that is exactly the row's line form, else null
};

// Reads and checks a log file. Throws OperationError naming the file when it cannot be read, has no
// "StartLog" line, no "EndLog" line after it, or a row line with fewer than 14 fields (naming the line number).
// Touches nothing shared: runs on any thread, and notes nothing (a log a window opens is read through its
// LogDocument, which notes what it read).
LogFileContent ReadLogFile(const QString& path);
// The same checks on a text already read (path only names the file in messages).
LogFileContent ParseLogFile(const TextFileContent& file, const QString& path);
// The file split at its markers (checked as ReadLogFile does), without reading the contact lines' fields:
// rows stays empty.
LogFileContent ReadLogLines(const QString& path);
// Fills the grid from the rows, numbering them 1, 2, 3, ...
void FillGridFromLog(LogRows& grid, const LogFileContent& log);
// Where a loaded log holds a number that the loading cannot read as an integer, told as the file, the line
// and the field or key ("…", line 23, field 7 (serial sent): 'abc' is not a valid integer value). Looks
// where the loading reads numbers, in its order: the last contact's serial sent, then each contact's points
// and QRB; points too large for the multiplier name the multiplier's line. Empty when all read.
QString LocateBadInteger(const QString& path, const LogFileContent& log, const LogRows& grid);
// The file's lines: header, "StartLog", row lines, "EndLog".
QStringList LogFileLines(const QStringList& settingsLines, const QStringList& rowLines);
// A log that another program changed since this program last read or wrote it: it is not overwritten.
class LogChangedError : public OperationError
{
public:
    LogChangedError(QString message, QString path) : OperationError(std::move(message)), m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// The journal "backupall.txt" in the program folder: only ever appended to.
class Journal
{
public:
    // faults: a test's stand-in for the disk (null: the real disk).
    Journal(QString programFolder, const Clock& clock, WriteFaults* faults = nullptr);
    QString path() const;
    // Creates the journal with its three opening lines when missing.
    void FindBackup();
    void programStarted();
    void programStopped();              // only when the journal exists
    void logCreated(const QString& name);
    void logOpened(const QString& path);
    void ediSnapshot(const QString& logPath, const QString& ediText); // only when the journal exists
    // Several snapshots of the same text in one append (only when the journal exists).
    void ediSnapshots(const QString& logPath, const QString& ediText, int count);

    // Where the journal ends now (-1 when it does not exist), and the journal cut back to such a mark:
    // entries of a step that did not happen are taken back.
    qint64 mark() const;
    void rollBack(qint64 mark);

    // "dd.mm.yyyy" and "hh.nn.ss" of the local time now.
    QString dateText() const;
    QString timeText() const;

private:
    void appendLines(const QStringList& lines, bool onlyIfExists);
    QString when() const; // " in data <date> ora <time>" from one reading of the clock
    QString m_folder;
    const Clock& m_clock;
    WriteFaults* m_faults = nullptr;
};
