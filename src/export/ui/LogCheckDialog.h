#pragma once

#include "i18n/Languages.h"

#include <QDialog>
#include <QStringList>

// The lines of the log check in a read-only list, with a summary above and a close button.
class LogCheckDialog : public QDialog
{
public:
    LogCheckDialog(const QStringList& lines, Language language, QWidget* parent = nullptr);
};

// "Check log": checks the log file as it lies on disk (what would be submitted) and shows the lines
// modally. Throws OperationError when the log cannot be read; changes nothing.
void ShowLogCheck(QWidget* parent, const QString& logFilePath, Language language);
