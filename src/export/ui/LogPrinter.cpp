/*
 * Prints the log, with a PDF file as the fallback. print tries printOnPrinter first and calls
 * offerPdf when that returns false, which covers a missing printer, a refused start and a job that
 * ended in error. Both ways draw through the GridPrint functions with the same grid, widths, title
 * and paper, so the pages match. The static functions supply the wording and the proposed file
 * name.
 */
#include "export/ui/LogPrinter.h"

#include "export/print/GridPrint.h"
#include "i18n/LogCheckTexts.h"
#include "log/LogRows.h"
#include "platform/Platform.h"

#include <QDir>
#include <QPrinter>
#include <QSaveFile>

LogPrinter::LogPrinter(Platform& platform, QWidget* parent) : m_platform(platform), m_parent(parent) {}

QString LogPrinter::noPrinterText(Language language)
{
    switch (language) {
    case Language::Romanian:
        return QStringLiteral("Nu este instalata nicio imprimanta sau imprimanta a refuzat lucrarea.\n"
                              "Salvati logul tiparit ca fisier PDF?");
    case Language::Czech:
        return QStringLiteral("Není nainstalována žádná tiskárna nebo tiskárna úlohu odmítla.\n"
                              "Uložit tištěný deník jako soubor PDF?");
    // English and None both end here.
    default:
        return QStringLiteral("No printer is installed, or the printer refused the job.\n"
                              "Save the printed log as a PDF file instead?");
    }
}

QString LogPrinter::saveTitle(Language language)
{
    switch (language) {
    case Language::Romanian:
        return QStringLiteral("Salveaza logul tiparit ca PDF");
    case Language::Czech:
        return QStringLiteral("Uložit tištěný deník jako PDF");
    default:
        return QStringLiteral("Save the printed log as PDF");
    }
}

// Trimming comes before replacing, so blanks at the ends vanish and do not turn into "_". "Cupa
// 1/2: VHF" gives "Cupa 1_2_ VHF.pdf"; a title of blanks alone gives "NoCall.pdf".
QString LogPrinter::pdfFileName(const QString& title)
{
    QString name = title.trimmed();
    for (QChar& c : name) {
        // Control characters are replaced as well as the characters Windows reserves in file
        // names; "/" and "\" would otherwise be taken as folders.
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    // "." and ".." are not names of a file.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("NoCall");
    return name + QStringLiteral(".pdf");
}

void LogPrinter::print(const LogRows& grid, const QList<int>& columnWidths, const QString& title, bool a4Paper,
                       Language language, const QString& programFolder)
{
    if (printOnPrinter(grid, columnWidths, title, a4Paper))
        return;
    offerPdf(grid, columnWidths, title, a4Paper, language, programFolder);
}

bool LogPrinter::printOnPrinter(const LogRows& grid, const QList<int>& columnWidths, const QString& title, bool a4Paper)
{
    QPrinter* printer = m_platform.printer(m_parent, a4Paper ? QStringLiteral("A4") : QStringLiteral("Letter"));
    if (!printer)
        return false;
    // Set ahead of PrintGrid, which begins the document.
    printer->setDocName(title);
    if (!PrintGrid(*printer, grid, columnWidths, title, a4Paper))
        return false;
    // A job can still fail after it has begun, so a true result from PrintGrid is not enough; an
    // error or abort here leads to the PDF offer.
    return printer->printerState() != QPrinter::Error && printer->printerState() != QPrinter::Aborted;
}

void LogPrinter::offerPdf(const LogRows& grid, const QList<int>& columnWidths, const QString& title, bool a4Paper,
                          Language language, const QString& programFolder)
{
    const int answer = m_platform.messageBox(m_parent, QString(), noPrinterText(language), Platform::Icon::Question,
                                             Platform::Yes | Platform::No);
    if (answer != Platform::Yes)
        return;
    Platform::FileDialog dialog;
    dialog.title = saveTitle(language);
    dialog.directory = programFolder;
    dialog.fileName = pdfFileName(title);
    dialog.filter = QStringLiteral("PDF file|*.pdf");
    dialog.defaultSuffix = QStringLiteral("pdf");
    const QString path = m_platform.getSaveFileName(m_parent, dialog);
    // Done before the path is looked at, so a cancelled dialog restores the folder too.
    QDir::setCurrent(programFolder);
    if (path.isEmpty())
        return;
    // Written whole or not at all: an earlier file of that name stays until the new one is complete.
    QSaveFile file(path);
    // The steps run left to right and stop at the first failure. Only commit puts the file under
    // its final name; if drawing fails, commit is not reached and QSaveFile discards what was
    // written.
    if (!file.open(QIODevice::WriteOnly) || !PrintGridToPdf(file, grid, columnWidths, title, a4Paper) ||
        !file.commit()) {
        // In the operator's language, with the system's reason when it gives one.
        const QString cause = file.errorString();
        m_platform.showError(m_parent, cause.isEmpty() ? PdfWriteFailedText(language, path)
                                                       : PdfWriteFailedText(language, path) + QStringLiteral(": ") + cause);
        return;
    }
    // Reached only after a successful commit, so the viewer gets a complete file.
    m_platform.openDocument(path);
}
