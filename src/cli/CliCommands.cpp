#include "cli/CliCommands.h"
#include "storage/ContestSettings.h"

#include "log/LogRows.h"
#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "export/AdifBuilder.h"
#include "export/AdifReader.h"
#include "export/CabrilloBuilder.h"
#include "export/EdiBuilder.h"
#include "export/ExportFile.h"
#include "export/HtmlLogBuilder.h"
#include "export/KnownStationsImport.h"
#include "storage/KnownStations.h"
#include "export/MapBuilder.h"
#include "export/print/GridPrint.h"
#include "i18n/Languages.h"
#include "log/LogColumns.h"
#include "export/LogCheck.h"
#include "session/ContactMerge.h"
#include "export/EdiImport.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// Accepts exactly six characters in either case and returns them in capitals, so "kn16ab" becomes
// "KN16AB", while "KN16" and "KN16ABC" are refused. Callers can therefore pass the result on
// without checking its form again.
QString checkedLocator(const QString& text)
{
    // Static, so the pattern is built once and reused for the second locator.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-R]{2}[0-9]{2}[A-X]{2}")),
        QRegularExpression::CaseInsensitiveOption);
    if (!pattern.match(text).hasMatch())
        throw CliError(
            QStringLiteral("malformed locator: \"%1\" (two letters A-R, two digits, two letters A-X)").arg(text));
    return text.toUpper();
}

// Both locators are checked before anything is computed, so a bad second one leaves `out`
// untouched. The order matters for the bearing, which is taken from the first to the second.
int runQrb(const QStringList& args, QByteArray& out)
{
    if (args.size() != 2)
        throw CliError(QStringLiteral("qrb takes two locators: qrb OWN OTHER"));
    const QString own = checkedLocator(args[0]);
    const QString other = checkedLocator(args[1]);
    out = QStringLiteral("%1 %2\n").arg(ContactQrb(own, other)).arg(ContactQtf(own, other)).toLatin1();
    return 0;
}

// An empty `output` means that no -o was given, since the parser refuses an empty name after it.
// `logFile` is the input file and is not always a log: import-edi puts its EDI file there.
struct ExportArgs
{
    QString logFile;
    QString output;
};

// The option and the file may come in either order: "a.log -o b.txt" and "-o b.txt a.log" give the
// same result. `command` is used only in the error message for a missing file.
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
            // Steps over the name as well, so it is never looked at as an argument of its own; a
            // name starting with "-" is accepted here.
            parsed.output = args[++i];
            haveOutput = true;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            // A lone "-" is not an option and is taken as a file name by the next branch.
            throw CliError(QStringLiteral("unknown option: %1").arg(arg));
        } else if (parsed.logFile.isEmpty() && !arg.isEmpty()) {
            parsed.logFile = arg;
        } else {
            // Reached by a second file name and by an empty argument.
            throw CliError(QStringLiteral("unexpected argument: \"%1\"").arg(arg));
        }
    }
    if (parsed.logFile.isEmpty())
        throw CliError(QStringLiteral("%1 needs a log file: %1 LOGFILE [-o OUT]").arg(command));
    return parsed;
}

// Runs `use` on the log as the program holds it right after opening it: its settings copy in force, the
// grid filled, points and claimed totals recomputed as loading does.
void withOpenedLog(const QString& logFile, const std::function<void(LogRows&, const IniStore&)>& use)
{
    const QFileInfo info(logFile);
    // Existence is tested first so that a missing path and a folder get different messages.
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
    // The header lines of the log become the settings, so the recomputing below follows what the
    // log was saved with and not the user's present setup.
    settings.replaceLines(log.header);

    LogRows grid;
    FillGridFromLog(grid, log);
    RecomputePoints(grid, settings);
    RecomputeClaimedTotals(grid, settings);
    // The grid, the settings and the temporary folder are gone once this function returns, so
    // `use` has to finish its work here and copy out what it wants to keep. An exception from it
    // passes through, and the folder is still removed.
    use(grid, settings);
}

// The text the program's tab shows right after opening the log.
QString exportText(const QString& command, const QString& logFile)
{
    // Filled by the lambda, which runs before withOpenedLog returns, so capturing it by reference
    // is enough. Any command other than "edi" and "cabrillo" gives ADIF; RunCliCommand lets only
    // the three names through.
    QString text;
    withOpenedLog(logFile, [&](LogRows& grid, const IniStore& settings) {
        if (command == QLatin1String("edi"))
            text = BuildEdiText(grid, settings);
        else if (command == QLatin1String("cabrillo"))
            text = BuildCabrilloText(grid, settings);
        else
            text = BuildAdifText(grid, settings);
    });
    return text;
}

// A slip of the hand must not replace the log with its own export.
void refuseOutputOverLog(const ExportArgs& parsed)
{
    // Canonical paths resolve links and relative parts, so "./a.log" and "a.log" count as one
    // file. The canonical path of a missing file is empty: an output that does not exist yet
    // differs from the log and passes. Two missing files would compare equal, which is why the log
    // must exist for the test to count; a missing log is reported later by withOpenedLog.
    const QFileInfo log(parsed.logFile);
    if (!parsed.output.isEmpty() && log.exists() &&
        QFileInfo(parsed.output).canonicalFilePath() == log.canonicalFilePath())
        throw CliError(QStringLiteral("the output file is the log file itself: %1").arg(parsed.output));
}

int runExport(const QString& command, const QStringList& args, QByteArray& out, QStringList* notes)
{
    const ExportArgs parsed = parseExportArgs(command, args);
    refuseOutputOverLog(parsed);
    const QString text = exportText(command, parsed.logFile);
    // An EDI file keeps every character of the log; the operator is told when that takes UTF-8.
    const ExportEncoding encoding = command == QLatin1String("edi") ? ExportEncoding::AnsiOrUtf8 : ExportEncoding::Ansi;
    if (encoding == ExportEncoding::AnsiOrUtf8 && !FitsExportCodePage(text) && notes)
        notes->append(QStringLiteral("written in UTF-8: the log holds text that Windows-1250 cannot write"));
    if (parsed.output.isEmpty())
        out = ExportTextBytes(text, encoding);
    else
        WriteExportFile(parsed.output, text, encoding);
    return 0;
}

// The web pages: the same bytes the program writes as "Log.Html" and "Map.html".
int runPage(const QString& command, const QStringList& args, QByteArray& out)
{
    // The two pages take different routes: "html" is written piece by piece while the log is open,
    // "map" is built whole in memory and handed over afterwards.
    const ExportArgs parsed = parseExportArgs(command, args);
    refuseOutputOverLog(parsed);
    if (command == QLatin1String("html")) {
        // Streamed: the page of a long log is many times the size of the log.
        withOpenedLog(parsed.logFile, [&](LogRows& grid, const IniStore& settings) {
            if (!parsed.output.isEmpty()) {
                // The `return` after this leaves only the lambda; the command itself still ends
                // with the `return 0` below.
                TextFile::writeStreamed(parsed.output, [&](QIODevice& file) { return WriteHtmlLog(file, grid, settings); });
                return;
            }
            // Here the page goes straight to standard output and `out` stays empty, so the caller
            // has nothing more to print. The explicit flush brings a failure of the last buffered
            // bytes, such as a full disk, into this test instead of losing it when the QFile is
            // destroyed.
            QFile standardOutput;
            if (!standardOutput.open(stdout, QIODevice::WriteOnly) || !WriteHtmlLog(standardOutput, grid, settings)
                || !standardOutput.flush())
                throw CliError(QStringLiteral("cannot write to standard output"));
        });
        return 0;
    }
    QByteArray bytes;
    withOpenedLog(parsed.logFile, [&](LogRows& grid, const IniStore& settings) { bytes = MapBytes(grid, settings); });
    if (parsed.output.isEmpty())
        out = bytes;
    else
        TextFile::writeBytes(parsed.output, bytes);
    return 0;
}

// The printed log as a PDF file: the pages the program prints right after opening the log.
int runPdf(const QStringList& args)
{
    QStringList rest = args;
    const bool letter = rest.removeAll(QStringLiteral("--letter")) > 0;
    const ExportArgs parsed = parseExportArgs(QStringLiteral("pdf"), rest);
    if (parsed.output.isEmpty())
        throw CliError(QStringLiteral("pdf needs an output file: pdf LOGFILE -o OUT.pdf [--letter]"));
    refuseOutputOverLog(parsed);
    // The program's substitution: "Courier New" prints in its metric twin.
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    withOpenedLog(parsed.logFile, [&](LogRows& grid, const IniStore& settings) {
        // Row 0 carries the header captions of the log's interface language, as in the window.
        const QStringList headers = LogHeaderTexts(
            LanguageFromSetting(languageSetting(settings)));
        for (int c = 0; c < headers.size() && c < LogRows::ColumnCount; ++c)
            grid.setCell(0, c, headers[c]);
        // The printed log's title: the contest name, "NoCall" when none is stored.
        const QString title = readSetting(settings, Setting::ContestName, kNoCall);
        const bool moon = isMoonContest(settings);
        QSaveFile file(parsed.output);
        if (!file.open(QIODevice::WriteOnly) ||
            !PrintGridToPdf(file, grid, LogColumnWidths(moon, grid.rowCount()), title, !letter) || !file.commit())
            throw CliError(QStringLiteral("cannot write %1: %2").arg(parsed.output, file.errorString()));
    });
    return 0;
}

// One line per finding; exit code 1 when there is any. The log is only read.
int runCheck(const QStringList& args, QByteArray& out)
{
    // Parses its own arguments because parseExportArgs would accept -o, which has no meaning for
    // this command.
    QString logFile;
    for (const QString& arg : args) {
        if (arg.startsWith(u'-') && arg.size() > 1)
            throw CliError(QStringLiteral("unknown option: %1").arg(arg));
        if (!logFile.isEmpty() || arg.isEmpty())
            throw CliError(QStringLiteral("unexpected argument: \"%1\"").arg(arg));
        logFile = arg;
    }
    if (logFile.isEmpty())
        throw CliError(QStringLiteral("check needs a log file: check LOGFILE"));
    const QFileInfo info(logFile);
    if (!info.exists())
        throw CliError(QStringLiteral("no such file: %1").arg(logFile));
    if (!info.isFile())
        throw CliError(QStringLiteral("not a file: %1").arg(logFile));
    // Goes to the file directly and not through withOpenedLog, whose recomputing would hide points
    // or totals that are wrong in the file itself.
    const QStringList lines = LogCheckLines(CheckLogFile(logFile));
    // These lines are UTF-8, unlike the exported texts, which go out through TextFile::toAnsi.
    for (const QString& line : lines)
        out += line.toUtf8() + '\n';
    return lines.isEmpty() ? 0 : 1;
}

// Used by the import commands before they read anything, so that a wrong path is reported by name.
void requireFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw CliError(QStringLiteral("no such file: %1").arg(path));
    if (!info.isFile())
        throw CliError(QStringLiteral("not a file: %1").arg(path));
}

// An EDI file of this or another logger becomes a new log file.
int runImportEdi(const QStringList& args, QByteArray& out, QStringList* notes)
{
    const ExportArgs parsed = parseExportArgs(QStringLiteral("import-edi"), args);
    if (parsed.output.isEmpty())
        throw CliError(QStringLiteral("import-edi needs the new log file: import-edi FILE.edi -o LOG.log"));
    requireFile(parsed.logFile);
    if (QFileInfo::exists(parsed.output))
        throw CliError(QStringLiteral("the log file already exists: %1").arg(parsed.output));
    const EdiImportResult result = ImportEdiFile(parsed.logFile, parsed.output);
    if (notes)
        notes->append(result.notes);
    out = QStringLiteral("%1: %2 contacts (%3 dupes) on %4")
              .arg(parsed.output)
              .arg(result.contacts)
              .arg(result.dupes)
              .arg(result.band)
              .toUtf8();
    if (result.skipped > 0)
        out += QStringLiteral(", %1 records skipped").arg(result.skipped).toUtf8();
    out += '\n';
    return 0;
}

QString skipText(const SkippedContact& s)
{
    switch (s.reason) {
    case SkipReason::OtherBand:
        return QStringLiteral("%1 skipped: on %2, not on the log's band").arg(s.call, s.detail.isEmpty() ? QStringLiteral("an unknown band") : s.detail);
    case SkipReason::NoGrid:
        return QStringLiteral("%1 skipped: no 6-character grid (\"%2\")").arg(s.call, s.detail);
    case SkipReason::AlreadyInLog:
        return QStringLiteral("%1 skipped: already in the log at %2").arg(s.call, s.detail);
    case SkipReason::BadValue:
        return QStringLiteral("%1 skipped: %2 is not a value of a contact").arg(s.call, s.detail);
    case SkipReason::OutsideContest:
        return QStringLiteral("%1 skipped: at %2").arg(s.call, s.detail);
    }
    return QString();
}

// ADIF records on the log's band are added to it as if typed, in one save.
int runImportAdif(const QStringList& args, QByteArray& out, QStringList* notes)
{
    QStringList files;
    for (const QString& arg : args) {
        if (arg.startsWith(u'-') && arg.size() > 1)
            throw CliError(QStringLiteral("unknown option: %1").arg(arg));
        if (arg.isEmpty() || files.size() == 2)
            throw CliError(QStringLiteral("unexpected argument: \"%1\"").arg(arg));
        files.append(arg);
    }
    if (files.size() != 2)
        throw CliError(QStringLiteral("import-adif needs an ADIF file and a log: import-adif FILE.adi LOG.log"));
    const QString& adif = files[0];
    const QString& logFile = files[1];
    requireFile(adif);
    requireFile(logFile);
    if (QFileInfo(adif).canonicalFilePath() == QFileInfo(logFile).canonicalFilePath())
        throw CliError(QStringLiteral("the ADIF file is the log file itself: %1").arg(adif));
    // Everything is read and checked before the log is touched.
    const LogFileContent log = ReadLogFile(logFile);
    QTemporaryDir folder;
    if (!folder.isValid())
        throw CliError(QStringLiteral("cannot create a temporary folder: %1").arg(folder.errorString()));
    IniStore settings(folder.filePath(QStringLiteral("setup.ini")));
    settings.replaceLines(log.header, log.encoding);
    // Read record by record: a logbook of years costs the contacts on the log's band, not the file.
    const QVector<IncomingContact> contacts = *ReadAdifContacts(adif, readSetting(settings, Setting::Band));
    LogRows grid;
    FillGridFromLog(grid, log);
    // The log as the program holds it once opened: points and totals recomputed.
    RecomputePoints(grid, settings);
    RecomputeClaimedTotals(grid, settings);
    MergeOptions options;
    options.source = adif;
    const MergeResult result = MergeAndSaveContacts(grid, settings, contacts, options, logFile, nullptr);
    for (const SkippedContact& s : result.skipped)
        if (notes)
            notes->append(QStringLiteral("%1, line %2: %3").arg(adif).arg(s.line).arg(skipText(s)));
    out = QStringLiteral("%1: %2 contacts added (%3 dupes), %4 skipped (%5 on other bands, %6 without a grid, "
                         "%7 already in the log%8)\n")
              .arg(logFile)
              .arg(result.added)
              .arg(result.dupes)
              .arg(result.skipped.size())
              .arg(result.skippedFor(SkipReason::OtherBand))
              .arg(result.skippedFor(SkipReason::NoGrid))
              .arg(result.skippedFor(SkipReason::AlreadyInLog))
              .arg(result.skippedFor(SkipReason::OutsideContest) > 0
                       ? QStringLiteral(", %1 outside the contest").arg(result.skippedFor(SkipReason::OutsideContest))
                       : QString())
              .toUtf8();
    return 0;
}

} // namespace

// The stations of past logs into the program folder's known-station lists.
int runStationsFromEdi(const QStringList& args, QByteArray& out)
{
    QString folder = QCoreApplication::applicationDirPath();
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--folder") && i + 1 < args.size())
            folder = args[++i];
        else if (args[i].startsWith(u'-') && args[i].size() > 1)
            throw CliError(QStringLiteral("unknown option: %1").arg(args[i]));
        else
            files.append(args[i]);
    }
    if (files.isEmpty())
        throw CliError(
            QStringLiteral("stations-from-edi needs one file or more: stations-from-edi [--folder DIR] FILE..."));
    const QDir dir(folder);
    KnownStationsImport import(dir.filePath(QLatin1String(kLocatorListFile)),
                               dir.filePath(QLatin1String(kQthListFile)));
    // Every file is read before a list is touched: a refused one leaves both lists as they were.
    for (const QString& file : std::as_const(files)) {
        requireFile(file);
        import.readFile(file);
    }
    out = (KnownStationsImport::summaryText(import.apply()) + u'\n').toUtf8();
    return 0;
}

QString CliUsage()
{
    return QStringLiteral("usage: vantrebisko-cli qrb OWN OTHER\n"
                          "       vantrebisko-cli edi LOGFILE [-o OUT]\n"
                          "       vantrebisko-cli adif LOGFILE [-o OUT]\n"
                          "       vantrebisko-cli html LOGFILE [-o OUT]\n"
                          "       vantrebisko-cli map LOGFILE [-o OUT]\n"
                          "       vantrebisko-cli pdf LOGFILE -o OUT.pdf [--letter]\n"
                          "       vantrebisko-cli check LOGFILE\n"
                          "       vantrebisko-cli cabrillo LOGFILE [-o OUT]\n"
                          "       vantrebisko-cli import-edi FILE.edi -o LOG.log\n"
                          "       vantrebisko-cli import-adif FILE.adi LOG.log\n"
                          "       vantrebisko-cli stations-from-edi [--folder DIR] FILE...\n"
                          "  qrb   distance (km) and bearing (degrees) from locator OWN to locator OTHER\n"
                          "  edi   the EDI (REG1TEST) text of a log, as the program exports it\n"
                          "  adif  the ADIF text of a log, as the program exports it\n"
                          "  html  the log as the HTML page the program writes as Log.Html\n"
                          "  map   the QSO map page the program writes as Map.html\n"
                          "  pdf   the printed log as a PDF file, landscape A4 (or Letter with --letter)\n"
                          "  check what a contest robot would reject or dispute in a log, one line each;\n"
                          "        the file as it lies (the program's Check log checks the log as loaded,\n"
                          "        points rescored, with the settings in force); exit code 0 when nothing\n"
                          "        is found, 1 when something is\n"
                          "  cabrillo the Cabrillo 3.0 text of a log (VHF QSO lines)\n"
                          "  import-edi  a new log LOG.log from an EDI (REG1TEST) file\n"
                          "  import-adif the ADIF records on the log's band added to LOG.log as typed contacts;\n"
                          "        each skipped record is one line on standard error\n"
                          "  stations-from-edi the stations and locators of EDI files (or N1MM+ call-history\n"
                          "        files) added to call.txt, the exchanges to EXCHQTH.txt, of the program folder\n"
                          "        (or DIR); a line that differs is kept and told\n"
                          "  -o    write the export file OUT (Windows-1250, CR LF) instead of standard output\n");
}

// Lets the caller know before running the command whether it works with fonts, as runPdf does; Qt
// needs a QGuiApplication for that, and it has to exist first. An empty list gives false, since
// value(0) then returns an empty string.
bool CliCommandDraws(const QStringList& args)
{
    return args.value(0) == QLatin1String("pdf");
}

int RunCliCommand(const QStringList& args, QByteArray& out, QStringList* notes)
{
    const QString command = args.value(0);
    const QStringList rest = args.mid(1);
    if (command == QLatin1String("qrb"))
        return runQrb(rest, out);
    if (command == QLatin1String("edi") || command == QLatin1String("adif") || command == QLatin1String("cabrillo"))
        return runExport(command, rest, out, notes);
    if (command == QLatin1String("html") || command == QLatin1String("map"))
        return runPage(command, rest, out);
    if (command == QLatin1String("pdf"))
        return runPdf(rest);
    if (command == QLatin1String("check"))
        return runCheck(rest, out);
    if (command == QLatin1String("import-edi"))
        return runImportEdi(rest, out, notes);
    if (command == QLatin1String("import-adif"))
        return runImportAdif(rest, out, notes);
    if (command == QLatin1String("stations-from-edi"))
        return runStationsFromEdi(rest, out);
    if (command == QLatin1String("-h") || command == QLatin1String("--help")) {
        out = CliUsage().toUtf8();
        return 0;
    }
    return -1;
}
