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

LogCheckDialog::LogCheckDialog(const QStringList& lines, Language language, QWidget* parent, QList<int> rows,
                               std::function<void(int row)> showRow)
    : QDialog(parent)
{
    const LogCheckTexts texts = LogCheckDialogTexts(language);
    setObjectName(QStringLiteral("LogCheckDialog"));
    setWindowTitle(texts.title);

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
    // The grid lies under this box: the row is shown once the box is gone.
    connect(list, &QListWidget::itemActivated, this, [this, list, rows = std::move(rows), showRow = std::move(showRow)] {
        const int line = list->currentRow();
        if (!showRow || line < 0 || line >= rows.size() || rows[line] < 1)
            return; // the settings copy's lines have no row
        accept();
        showRow(rows[line]);
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(texts.close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
}

void ShowLogCheck(QWidget* parent, const LogRows& grid, const IniStore& settings, bool logOpen, Language language,
                  std::function<void(int row)> showRow)
{
    if (!logOpen)
        throw OperationError(NoLogOpenText(language));
    const QVector<LogCheckFinding> findings = CheckLog(grid, settings);
    QList<int> rows;
    for (const LogCheckFinding& f : findings)
        rows.append(f.row);
    const QStringList lines = LogCheckLines(findings, language);
    const auto dialog = std::make_unique<LogCheckDialog>(lines, language, parent, rows, std::move(showRow));
    dialog->exec();
}
