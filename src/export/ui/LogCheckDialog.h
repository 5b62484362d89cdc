#pragma once

#include "i18n/Languages.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class IniStore;
class LogRows;

// The lines of the log check in a read-only list, with a summary above and a close button. A line of a
// contact double-clicked (or Enter on it) goes to that row: showRow is called with it and the check closes.
class LogCheckDialog : public QDialog
{
public:
    LogCheckDialog(const QStringList& lines, Language language, QWidget* parent = nullptr,
                   QList<int> rows = {}, std::function<void(int row)> showRow = {});
};

// "Check log": checks what the program would submit (the grid as loaded and rescored, the settings as they
// stand) and shows the lines, in the interface language, modally. Throws OperationError when no log is
// open; changes nothing. showRow: selects and shows a contact's row in the grid (a line double-clicked).
void ShowLogCheck(QWidget* parent, const LogRows& grid, const IniStore& settings, bool logOpen, Language language,
                  std::function<void(int row)> showRow = {});
