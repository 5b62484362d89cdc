#pragma once

#include "i18n/LogCheckTexts.h"

#include <QString>
#include <QStringList>
#include <QVector>

class IniStore;
class LogRows;
struct LogFileContent;

// One thing a contest robot would reject or dispute in a log.
struct LogCheckFinding
{
    int row = 0; // the contact's row number (1 for the first contact); 0 for the log's settings copy
    LogCheckIssue issue = LogCheckIssue::OwnCallEmpty;
    QStringList values; // filled into the issue's text

    QString text(Language language = Language::English) const { return LogCheckIssueText(issue, values, language); }
};

// Checks a log as it would be submitted: stage windows, callsign and locator forms, dupe marks, points and
// claimed totals, the header values the EDI file needs, ';' inside values, and the sent serials. Settings
// findings come first, then the rows in order. Reads nothing but what it is given; changes nothing.
// The log as a file holds it (the rows as they lie, the settings copy at its head).
QVector<LogCheckFinding> CheckLog(const LogFileContent& log);
// The log as the program holds it: the grid as loaded and rescored, the settings as they stand (the
// settings are worked on in a copy held in memory).
QVector<LogCheckFinding> CheckLog(const LogRows& grid, const IniStore& settings);
// Reads the log file and checks it. Throws OperationError when the file cannot be read or is no log.
QVector<LogCheckFinding> CheckLogFile(const QString& path);
// "row 3: ..." for a contact, "settings: ..." for the settings copy; English unless told.
QString LogCheckLine(const LogCheckFinding& finding, Language language = Language::English);
QStringList LogCheckLines(const QVector<LogCheckFinding>& findings, Language language = Language::English);
