#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class Platform;
class LogRows;
class IniStore;
class MessageTable;
class Journal;

// "Export EDI": builds the text (with its journal snapshot), proposes PCall_band.edi, asks for the file
// and saves it. A write failure is shown as an error and never reported as saved. The program folder is
// the current directory again afterwards, whatever happened.
void ExportEDI1Click(QWidget* parent, Platform& platform, const LogRows& grid, const IniStore& settings,
                     const MessageTable& messages, Journal& journal, const QString& programFolder,
                     const QString& logFilePath);
// "Export ADIF": the same for the ADIF text, proposing dd.MM.yyyy.adi.
void ExportADIF1Click(QWidget* parent, Platform& platform, const LogRows& grid, const IniStore& settings,
                      const MessageTable& messages, const QString& programFolder);
// "Export HTML": writes "Log.Html" in the program folder (replacing any earlier one) and opens it in the
// browser. No dialog and no confirmation; a write failure is shown as an error and nothing is opened.
// `appendix`: lines put after the log's table (the statistics, when the operator asked for them).
void ExportHTML1Click(QWidget* parent, Platform& platform, const LogRows& grid, const IniStore& settings,
                      const QString& programFolder, const QStringList& appendix = {});
// "QSOs Map": without an internet connection shows MsgNoInternet and writes nothing; otherwise writes
// "Map.html" in the program folder and opens it in the browser.
void Hartalegaturilor1Click(QWidget* parent, Platform& platform, const LogRows& grid, const IniStore& settings,
                            const MessageTable& messages, const QString& programFolder);
// "Export Cabrillo": the Cabrillo 3.0 text, proposing PCall_band.cbr (never .log, the
// program's own logs), saved through
// the same dialog and writer.
void ExportCabrillo1Click(QWidget* parent, Platform& platform, const LogRows& grid, const IniStore& settings,
                          const MessageTable& messages, const QString& programFolder);
