#pragma once

#include "i18n/Languages.h"

#include <QDialog>
#include <QStringList>

class IniStore;
class LogRows;

// The lines of the log check in a read-only list, with a summary above and a close button.
class LogCheckDialog : public QDialog
{
public:
    LogCheckDialog(const QStringList& lines, Language language, QWidget* parent = nullptr);
};

// "Check log": checks what the program would submit (the grid as loaded and rescored, the settings as they
// stand) and shows the lines, in the interface language, modally. Throws OperationError when no log is
// open; changes nothing.
void ShowLogCheck(QWidget* parent, const LogRows& grid, const IniStore& settings, bool logOpen, Language language);
