// vantrebisko-cli: QRB/QTF of two locators; the EDI, ADIF, Cabrillo, HTML and map texts and the printed log
// (PDF) of a log file; a log from an EDI file; ADIF records added to a log; without the window.
// It writes no journal and no settings: the log's settings copy lives in a temporary folder.
#include "cli/CliCommands.h"
#include "storage/OperationError.h"
#include "storage/SecretFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

void printError(const QString& message)
{
    // One line whatever the message holds.
    QString line = message;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(u'\n', u' ').replace(u'\r', u' ');
    std::fputs(qPrintable(QStringLiteral("vantrebisko-cli: ") + line.trimmed() + u'\n'), stderr);
}

// Qt's own notes (a missing runtime folder, font fallbacks) are not the command's output: stderr keeps
// to one line per problem.
void quietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        printError(message);
}

} // namespace

int main(int argc, char* argv[])
{
    KeepFileModesSensible();
#ifdef __GLIBC__
    // A command runs once and ends: memory it frees is kept for its next use, not handed back to the system
    // and faulted in again (the PDF writer grows and drops a page buffer for each of thousands of pages).
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
    QStringList rawArgs;
    for (int i = 1; i < argc; ++i)
        rawArgs.append(QString::fromLocal8Bit(argv[i]));
    // Drawing needs fonts, so a GUI application object; it never shows a window, so no display either.
    // Without a session the GUI layer makes a runtime folder of its own; a private one goes away at exit.
    std::unique_ptr<QTemporaryDir> runtimeFolder;
    std::unique_ptr<QCoreApplication> app;
    if (CliCommandDraws(rawArgs)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtimeFolder = std::make_unique<QTemporaryDir>();
            if (runtimeFolder->isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder->path()));
        }
        qInstallMessageHandler(quietQtNotes);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QStringList args = app->arguments().mid(1);
    QByteArray out;
    QStringList notes;
    int code = 0;
    try {
        code = RunCliCommand(args, out, &notes);
    } catch (const CliError& e) {
        printError(e.message());
        return 2;
    } catch (const OperationError& e) {
        printError(e.message());
        return 2;
    }
    for (const QString& note : notes)
        printError(note);
    if (code < 0) {
        // A bad command is one line like every other problem; the usage is one --help away.
        printError(
            args.isEmpty()
                ? QStringLiteral("no command given (qrb, edi, adif, html, map, pdf, check, cabrillo, import-edi or import-adif; --help shows the usage)")
                : QStringLiteral("unknown command: %1 (qrb, edi, adif, html, map, pdf, check, cabrillo, import-edi or import-adif; --help shows the usage)").arg(args.first()));
        return 2;
    }
    if (!out.isEmpty() && std::fwrite(out.constData(), 1, size_t(out.size()), stdout) != size_t(out.size())) {
        printError(QStringLiteral("cannot write to standard output"));
        return 2;
    }
    if (std::fflush(stdout) != 0) {
        printError(QStringLiteral("cannot write to standard output"));
        return 2;
    }
    return code;
}
