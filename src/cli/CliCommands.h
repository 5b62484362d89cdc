#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The commands of vantrebisko-cli. Each returns the exit code; what goes to standard output is put in
// `out` (the caller writes it only on success), a problem throws CliError or OperationError.
class CliError
{
public:
    explicit CliError(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

QString CliUsage();
// True for the commands that draw (pdf): they need a GUI application object, without a display.
bool CliCommandDraws(const QStringList& args);
// Runs the command line (without the program name). Output for standard output goes to `out`; notes for
// standard error (one line each, such as the records an import skipped) go to `notes`.
int RunCliCommand(const QStringList& args, QByteArray& out, QStringList* notes = nullptr);
