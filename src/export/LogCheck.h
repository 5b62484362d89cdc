#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

struct LogFileContent;

// One thing a contest robot would reject or dispute in a log.
struct LogCheckFinding
{
    int row = 0; // the contact's row number (1 for the first contact); 0 for the log's settings copy
    QString text;
};

// Checks a log as it would be submitted: stage windows, callsign and locator forms, dupe marks, points and
// claimed totals, the header values the EDI file needs, ';' inside values, and the sent serials. Settings
// findings come first, then the rows in order. Reads nothing but the content; changes nothing.
QVector<LogCheckFinding> CheckLog(const LogFileContent& log);
// Reads the log file and checks it. Throws OperationError when the file cannot be read or is no log.
QVector<LogCheckFinding> CheckLogFile(const QString& path);
// "row 3: ..." for a contact, "settings: ..." for the settings copy.
QString LogCheckLine(const LogCheckFinding& finding);
QStringList LogCheckLines(const QVector<LogCheckFinding>& findings);
