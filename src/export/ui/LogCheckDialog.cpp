/*
 * Shows the result of a log check as a list in a modal window. ShowLogCheck refuses when no log is
 * open, then runs CheckLog, turns its result into lines and hands them to LogCheckDialog. The
 * dialog only displays those lines: the summary text depends on whether there are any.
 */
#include "export/ui/LogCheckDialog.h"

#include "export/LogCheck.h"
#include "storage/OperationError.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

LogCheckDialog::LogCheckDialog(const QStringList& lines, Language language, QWidget* parent) : QDialog(parent)
{
    const LogCheckTexts texts = LogCheckDialogTexts(language);
    setObjectName(QStringLiteral("LogCheckDialog"));
    setWindowTitle(texts.title);

    // The %1 of the found text takes the number of lines, so three lines give "Problems found: 3"
    // in English.
    auto* summary = new QLabel(lines.isEmpty() ? texts.nothingFound : texts.found.arg(lines.size()), this);
    summary->setObjectName(QStringLiteral("Summary"));

    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("Lines"));
    list->addItems(lines);
    // Read-only, but the lines can still be selected and copied.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setMinimumSize(760, 320);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Qt would caption the standard button by its own translation, which need not be the language
    // chosen here.
    buttons->button(QDialogButtonBox::Close)->setText(texts.close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
}

void ShowLogCheck(QWidget* parent, const LogRows& grid, const IniStore& settings, bool logOpen, Language language)
{
    if (!logOpen)
        throw OperationError(NoLogOpenText(language));
    const QStringList lines = LogCheckLines(CheckLog(grid, settings), language);
    // Owned here although it has a parent; otherwise each check would leave a closed dialog behind
    // as a child of `parent`.
    const auto dialog = std::make_unique<LogCheckDialog>(lines, language, parent);
    dialog->exec();
}
