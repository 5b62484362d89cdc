#include "app/ui/LogFinder.h"

#include "app/ui/LogGrid.h"
#include "i18n/FindTexts.h"
#include "log/LogRows.h"
#include "log/LogSearch.h"
#include "platform/Platform.h"
#include "platform/ui/PassingNote.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kNoteMilliseconds = 5000; // long enough to read, gone before the next contact

// The small box asking for the text; `text` proposes the last one. False when cancelled.
bool AskFindText(QWidget* parent, const FindTexts& texts, QString& text)
{
    QDialog box(parent);
    box.setObjectName(QStringLiteral("FindBox"));
    box.setWindowTitle(texts.title);
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(texts.prompt, &box);
    auto* edit = new QLineEdit(text, &box);
    edit->setObjectName(QStringLiteral("findText"));
    edit->selectAll();
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(&box);
    buttons->addButton(texts.ok, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(texts.cancel, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    if (box.exec() != QDialog::Accepted)
        return false;
    // Trimmed here, so a text of blanks alone reaches the caller as empty and counts as no search.
    text = edit->text().trimmed();
    return true;
}

} // namespace

LogFinder::LogFinder(QWidget& window, LogRows& rows, LogGrid& grid, Platform& platform,
                     std::function<Language()> language, QAction& findItem, QAction& findNextItem)
    : QObject(&window), m_window(window), m_rows(rows), m_grid(grid), m_platform(platform),
      m_language(std::move(language))
{
    findItem.setVisible(true);
    findNextItem.setVisible(true);
    connect(&findItem, &QAction::triggered, this, &LogFinder::askAndFind);
    connect(&findNextItem, &QAction::triggered, this, &LogFinder::findNext);
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &window);
    find->setObjectName(QStringLiteral("FindShortcut"));
    connect(find, &QShortcut::activated, this, &LogFinder::askAndFind);
    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), &window);
    next->setObjectName(QStringLiteral("FindNextShortcut"));
    connect(next, &QShortcut::activated, this, &LogFinder::findNext);
}

void LogFinder::askAndFind()
{
    // Works on a copy, so a cancelled or empty box leaves the last text in place for findNext.
    QString text = m_text;
    if (!AskFindText(&m_window, FindDialogTexts(m_language()), text) || text.isEmpty())
        return;
    m_text = text;
    findFromSelected();
}

void LogFinder::findNext()
{
    if (m_text.isEmpty())
        askAndFind();
    else
        findFromSelected();
}

void LogFinder::findFromSelected()
{
    const int from = m_rows.selectedRow();
    const int row = FindLogRow(m_rows, m_text, from);
    // The search starts after a selected contact; a row found at or before it lies past the last row.
    const bool fromAContact = !m_rows.isEmptyLog() && from >= 1 && from < m_rows.rowCount();
    showNote(row > 0 && fromAContact && row <= from ? FindDialogTexts(m_language()).wrapped : QString());
    if (row < 0) {
        m_platform.messageBox(&m_window, m_window.windowTitle(), FindDialogTexts(m_language()).notFound.arg(m_text),
                              Platform::Icon::Information, Platform::Ok);
        return;
    }
    m_rows.selectRow(row);
    m_grid.scrollToSelected();
}

void LogFinder::showNote(const QString& text)
{
    if (!m_note)
        return;
    // The place is shared: a search that does not wrap takes back only its own note, never another message.
    if (text.isEmpty()) {
        m_note->withdraw(m_shownNote);
    } else {
        m_note->say(text, kNoteMilliseconds);
    }
    m_shownNote = text;
}
