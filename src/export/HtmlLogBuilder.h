#pragma once

#include <QString>
#include <QStringList>

class LogRows;
class IniStore;
class QIODevice;

// The lines of "Log.Html": the log as a printable Romanian web page (title block, header row, one row per
// grid row including dupes and the empty row of a fresh log, closing block). Values from the log and the
// settings are HTML-escaped; ordinary values come out unchanged.
// `appendix`: lines put after the log's table (the statistics, when asked for); none gives the page as it always was.
QStringList BuildHtmlLogLines(const LogRows& grid, const IniStore& settings, const QStringList& appendix = {});
// Writes the page's bytes to out a piece at a time (the whole page is never held). False when out refused.
bool WriteHtmlLog(QIODevice& out, const LogRows& grid, const IniStore& settings, const QStringList& appendix = {});
// The bytes of the page as written: every line followed by CR LF, Windows-1250 without a mark.
QByteArray HtmlLogBytes(const LogRows& grid, const IniStore& settings, const QStringList& appendix = {});

// The page's file name in the program folder.
inline const QString kHtmlLogFileName = QStringLiteral("Log.Html");
