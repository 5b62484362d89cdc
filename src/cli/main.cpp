// vantrebisko-cli: QRB/QTF of two locators and the EDI or ADIF text of a log file, without the window.
// It writes no journal and no settings: the log's settings copy lives in a temporary folder.
#include "cli/CliCommands.h"
#include "storage/OperationError.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void printError(const QString& message)
{
    // One line whatever the message holds.
    QString line = message;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(u'\n', u' ').replace(u'\r', u' ');
    std::fputs(qPrintable(QStringLiteral("vantrebisko-cli: ") + line.trimmed() + u'\n'), stderr);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QByteArray out;
    int code = 0;
    try {
        code = RunCliCommand(args, out);
    } catch (const CliError& e) {
        printError(e.message());
        return 2;
    } catch (const OperationError& e) {
        printError(e.message());
        return 2;
    }
    if (code < 0) {
        // A bad command is one line like every other problem; the usage is one --help away.
        printError(
            args.isEmpty()
                ? QStringLiteral("no command given (qrb, edi or adif; --help shows the usage)")
                : QStringLiteral("unknown command: %1 (qrb, edi or adif; --help shows the usage)").arg(args.first()));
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
