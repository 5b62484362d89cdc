#pragma once

#include <QString>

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
