#pragma once

#include "i18n/Languages.h"

#include <QList>
#include <QString>

class QWidget;
class Platform;
class LogRows;

// Prints the log on the system's default printer, without a dialog. When no printer is installed or the
// printer refuses the job, says so in the interface language and offers to save the same pages as a PDF
// file instead; nothing else happens.
class LogPrinter
{
public:
    LogPrinter(Platform& platform, QWidget* parent);

    // `columnWidths`: the grid's on-screen widths (-1 for a hidden column). `programFolder` becomes the
    // current directory again after the save dialog.
    void print(const LogRows& grid, const QList<int>& columnWidths, const QString& title, bool a4Paper,
               Language language, const QString& programFolder);

    // The offer shown when printing is not possible, and the save dialog's title, per language.
    static QString noPrinterText(Language language);
    static QString saveTitle(Language language);
    // A file name made of the title: characters a file name cannot hold become "_".
    static QString pdfFileName(const QString& title);

private:
    bool printOnPrinter(const LogRows& grid, const QList<int>& columnWidths, const QString& title, bool a4Paper);
    void offerPdf(const LogRows& grid, const QList<int>& columnWidths, const QString& title, bool a4Paper,
                  Language language, const QString& programFolder);

    Platform& m_platform;
    QWidget* m_parent;
};
