#include "cli/CliCommands.h"

#include "log/LogRows.h"
#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "export/AdifBuilder.h"
#include "export/EdiBuilder.h"
#include "export/ExportFile.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/TextFile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString checkedLocator(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-R]{2}[0-9]{2}[A-X]{2}")),
        QRegularExpression::CaseInsensitiveOption);
    if (!pattern.match(text).hasMatch())
        throw CliError(
            QStringLiteral("malformed locator: \"%1\" (two letters A-R, two digits, two letters A-X)").arg(text));
    return text.toUpper();
}

int runQrb(const QStringList& args, QByteArray& out)
{
    if (args.size() != 2)
        throw CliError(QStringLiteral("qrb takes two locators: qrb OWN OTHER"));
    const QString own = checkedLocator(args[0]);
    const QString other = checkedLocator(args[1]);
    out = QStringLiteral("%1 %2\n").arg(ContactQrb(own, other)).arg(ContactQtf(own, other)).toLatin1();
    return 0;
}

struct ExportArgs
{
    QString logFile;
    QString output;
};

ExportArgs parseExportArgs(const QString& command, const QStringList& args)
{
    ExportArgs parsed;
    bool haveOutput = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("-o")) {
            if (haveOutput)
                throw CliError(QStringLiteral("-o given twice"));
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                throw CliError(QStringLiteral("-o needs an output file name"));
            parsed.output = args[++i];
            haveOutput = true;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            throw CliError(QStringLiteral("unknown option: %1").arg(arg));
        } else if (parsed.logFile.isEmpty() && !arg.isEmpty()) {
            parsed.logFile = arg;
        } else {
            throw CliError(QStringLiteral("unexpected argument: \"%1\"").arg(arg));
        }
    }
    if (parsed.logFile.isEmpty())
        throw CliError(QStringLiteral("%1 needs a log file: %1 LOGFILE [-o OUT]").arg(command));
    return parsed;
}

// The text the program's tab shows right after opening the log: its settings copy in force, the grid
// filled, points and claimed totals recomputed as loading does.
QString exportText(const QString& command, const QString& logFile)
{
    const QFileInfo info(logFile);
    if (!info.exists())
        throw CliError(QStringLiteral("no such file: %1").arg(logFile));
    if (!info.isFile())
        throw CliError(QStringLiteral("not a file: %1").arg(logFile));
    const LogFileContent log = ReadLogFile(logFile);

    // The settings store needs a file; a private temporary folder keeps the program's own untouched.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw CliError(QStringLiteral("cannot create a temporary folder: %1").arg(folder.errorString()));
    IniStore settings(folder.filePath(QStringLiteral("setup.ini")));
    settings.replaceLines(log.header);

    LogRows grid;
    FillGridFromLog(grid, log);
    CalculeazaPunctele(grid, settings);
    CalculeazaSumar(grid, settings);
    return command == QLatin1String("edi") ? BuildEdiText(grid, settings) : BuildAdifText(grid, settings);
}

int runExport(const QString& command, const QStringList& args, QByteArray& out)
{
    const ExportArgs parsed = parseExportArgs(command, args);
    // A slip of the hand must not replace the log with its own export.
    const QFileInfo log(parsed.logFile);
    if (!parsed.output.isEmpty() && log.exists() &&
        QFileInfo(parsed.output).canonicalFilePath() == log.canonicalFilePath())
        throw CliError(QStringLiteral("the output file is the log file itself: %1").arg(parsed.output));
    const QString text = exportText(command, parsed.logFile);
    if (parsed.output.isEmpty())
        out = TextFile::toAnsi(text);
    else
        WriteExportFile(parsed.output, text);
    return 0;
}

} // namespace

QString CliUsage()
{
    return QStringLiteral("usage: vantrebisko-cli qrb OWN OTHER\n"
                          "       vantrebisko-cli edi LOGFILE [-o OUT]\n"
                          "       vantrebisko-cli adif LOGFILE [-o OUT]\n"
                          "  qrb   distance (km) and bearing (degrees) from locator OWN to locator OTHER\n"
                          "  edi   the EDI (REG1TEST) text of a log, as the program exports it\n"
                          "  adif  the ADIF text of a log, as the program exports it\n"
                          "  -o    write the export file OUT (Windows-1250, CR LF) instead of standard output\n");
}

int RunCliCommand(const QStringList& args, QByteArray& out)
{
    const QString command = args.value(0);
    const QStringList rest = args.mid(1);
    if (command == QLatin1String("qrb"))
        return runQrb(rest, out);
    if (command == QLatin1String("edi") || command == QLatin1String("adif"))
        return runExport(command, rest, out);
    if (command == QLatin1String("-h") || command == QLatin1String("--help")) {
        out = CliUsage().toUtf8();
        return 0;
    }
    return -1;
}
