#include "export/ui/ExportActions.h"

#include "export/AdifBuilder.h"
#include "export/CabrilloBuilder.h"
#include "export/EdiBuilder.h"
#include "export/ExportFile.h"
#include "export/HtmlLogBuilder.h"
#include "export/MapBuilder.h"
#include "i18n/Languages.h"
#include "platform/Platform.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QDir>

namespace {

// The file dialog may leave another folder current; the relative names of the program need its own.
class RestoreProgramFolder
{
public:
    explicit RestoreProgramFolder(const QString& folder) : m_folder(folder) {}
    // Runs on each way out of the scope, early returns and exceptions included, and so after the
    // error box of the handlers has been closed.
    ~RestoreProgramFolder() { QDir::setCurrent(m_folder); }
    // A copied guard would set the folder a second time when it is destroyed, so copying is ruled
    // out.
    RestoreProgramFolder(const RestoreProgramFolder&) = delete;
    RestoreProgramFolder& operator=(const RestoreProgramFolder&) = delete;

private:
    QString m_folder;
};

// `dialog` comes by value: the directory is filled in here without touching the caller's object.
// The caller sets title, proposed name, filter and suffix beforehand.
void saveExport(QWidget* parent, Platform& platform, const MessageTable& messages, const QString& text,
                Platform::FileDialog dialog)
{
    dialog.directory = QDir::currentPath();
    const QString path = platform.getSaveFileName(parent, dialog);
    // A cancelled dialog ends quietly: nothing is written and nothing is confirmed.
    if (path.isEmpty())
        return;
    // Must stay ahead of the message: if the write throws, the confirmation is skipped and the
    // exception goes up to the handler's catch.
    WriteExportFile(path, text);
    platform.messageBox(parent, QStringLiteral("Information"), messages[MsgFileSaved], Platform::Icon::Information,
                        Platform::Ok);
}

} // namespace

void ExportEDI1Click(QWidget* parent, Platform& platform, const LogRows& grid, const IniStore& settings,
                     const MessageTable& messages, Journal& journal, const QString& programFolder,
                     const QString& logFilePath)
{
    RestoreProgramFolder restore(programFolder);
    try {
        // Built before the dialog, so a build that throws shows its error without first asking for
        // a file name.
        const QString text = BuildEdiTextWithSnapshot(grid, settings, journal, logFilePath);
        Platform::FileDialog dialog;
        dialog.title = QStringLiteral("Save your Log in EDI Format");
        dialog.fileName = EdiFileNameProposal(settings, platform.nowLocal().date());
        dialog.filter = QStringLiteral("EDI file|*.edi");
        dialog.defaultSuffix = QStringLiteral("edi");
        saveExport(parent, platform, messages, text, dialog);
    } catch (const OperationError& e) {
        platform.showError(parent, e.messageWithCause());
    }
}

void ExportADIF1Click(QWidget* parent, Platform& platform, const LogRows& grid, const IniStore& settings,
                      const MessageTable& messages, const QString& programFolder)
{
    RestoreProgramFolder restore(programFolder);
    try {
        const QString text = BuildAdifText(grid, settings);
        Platform::FileDialog dialog;
        dialog.title = QStringLiteral("Save your Log in ADIF Format");
        dialog.fileName = AdifFileNameProposal(settings, platform.nowLocal().date());
        dialog.filter = QStringLiteral("ADIF file|*.adi");
        dialog.defaultSuffix = QStringLiteral("adi");
        saveExport(parent, platform, messages, text, dialog);
    } catch (const OperationError& e) {
        platform.showError(parent, e.messageWithCause());
    }
}

void ExportCabrillo1Click(QWidget* parent, Platform& platform, const LogRows& grid, const IniStore& settings,
                          const MessageTable& messages, const QString& programFolder)
{
    RestoreProgramFolder restore(programFolder);
    try {
        const QString text = BuildCabrilloText(grid, settings);
        Platform::FileDialog dialog;
        dialog.title = QStringLiteral("Save your Log in Cabrillo Format");
        QString name = EdiFileNameProposal(settings, platform.nowLocal().date());
        // Takes off the four characters of the extension the EDI proposal ends in: PCall_band.edi
        // becomes PCall_band, then PCall_band.cbr. If that extension changes length, this count
        // has to follow.
        name.chop(4); // ".edi"
        dialog.fileName = name + QStringLiteral(".cbr");
        dialog.filter = QStringLiteral("Cabrillo file|*.cbr");
        dialog.defaultSuffix = QStringLiteral("cbr");
        saveExport(parent, platform, messages, text, dialog);
    } catch (const OperationError& e) {
        platform.showError(parent, e.messageWithCause());
    }
}

namespace {

// Writes a page into the program folder and hands it to the browser; the program does not wait.
void writeAndOpenPage(QWidget* parent, Platform& platform, const QString& programFolder, const QString& fileName,
                      const QByteArray& bytes)
{
    RestoreProgramFolder restore(programFolder);
    const QString path = QDir(programFolder).filePath(fileName);
    try {
        TextFile::writeBytes(path, bytes);
    } catch (const OperationError& e) {
        platform.showError(parent, e.messageWithCause());
        // Without this return the browser would be sent to a page that was not written, or to an
        // earlier one of the same name.
        return;
    }
    platform.openDocument(path);
}

} // namespace

void ExportHTML1Click(QWidget* parent, Platform& platform, const LogRows& grid, const IniStore& settings,
                      const QString& programFolder, const QStringList& appendix)
{
    writeAndOpenPage(parent, platform, programFolder, kHtmlLogFileName, HtmlLogBytes(grid, settings, appendix));
}

void Hartalegaturilor1Click(QWidget* parent, Platform& platform, const LogRows& grid, const IniStore& settings,
                            const MessageTable& messages, const QString& programFolder)
{
    // Asked before MapBytes runs, so without a connection no page is built and an earlier map file
    // stays as it was.
    if (!platform.isInternetConnected()) {
        platform.messageBox(parent, QString(), messages[MsgNoInternet], Platform::Icon::None, Platform::Ok);
        return;
    }
    writeAndOpenPage(parent, platform, programFolder, kMapFileName, MapBytes(grid, settings));
}
