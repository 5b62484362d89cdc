#include "storage/ui/TLogDialog.h"
#include "platform/ui/ScreenPlace.h"
#include "storage/ContestSettings.h"

#include "log/ProgramInfo.h"
#include "i18n/Languages.h"
#include "storage/IniStore.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <algorithm>

namespace {

// Strips refused characters from whatever reaches the edit (paste, drop, insert); typed ones are
// already stopped by the key filter.
class LogNameValidator : public QValidator
{
public:
    using QValidator::QValidator;

    // Edits the text in place and always answers Acceptable, so a paste is cleaned rather than
    // rejected as a whole. The cursor moves back by one for each character removed before it:
    // "a/b:c" with the cursor at 5 becomes "abc" with the cursor at 3.
    State validate(QString& input, int& pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int newPos = pos;
        for (int i = 0; i < input.size(); ++i) {
            if (TLogDialog::IsRefusedCharacter(input.at(i))) {
                if (i < pos)
                    --newPos;
            } else {
                kept.append(input.at(i));
            }
        }
        input = kept;
        pos = newPos;
        return Acceptable;
    }
};

struct DialogTexts
{
    const char* label2;
    const char* label1;
    const char* ok;
    const char* cancel;
};

// The designed texts are the Romanian ones.
constexpr DialogTexts kRomanian = {"Se creaza un LOG nou", "Introduceti numele fisierului fara extensie:", "OK",
                                   "Cancel"};
constexpr DialogTexts kEnglish = {"A new Log is created", "Enter the file name without extension:", "OK", "Cancel"};
constexpr DialogTexts kCzech = {"Nový deník vytvořen", "Vložte název souboru bez rozšíření:", "OK", "Zrušit"};

} // namespace

TLogDialog::TLogDialog(const QString& settingsPath, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TLogDialog"));
    setWindowTitle(QStringLiteral("LogDialog"));
    setFixedSize(337, 159);

    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(16, 12, 305, 20);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(16, 44, 305, 20);

    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(16, 68, 305, 24);
    m_edit1->setValidator(new LogNameValidator(m_edit1));
    m_edit1->installEventFilter(this);

    m_btnOK = new QPushButton(this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setGeometry(160, 116, 75, 28);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);

    m_btnCancel = new QPushButton(this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setGeometry(246, 116, 75, 28);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(m_edit1, m_btnOK);
    setTabOrder(m_btnOK, m_btnCancel);

    CentreOnPrimaryScreen(*this);

    FormCreate(settingsPath);
}

void TLogDialog::FormCreate(const QString& settingsPath)
{
    Language language = Language::None;
    {
        // A store of its own, released at once: the main window's store stays untouched.
        const IniStore store(settingsPath);
        language = LanguageFromSetting(
            languageSetting(store));
    }

    // Romanian also serves when no language is stored, and for a language other than English or
    // Czech. The window title tells the first case apart: without a stored language it stays
    // "LogDialog", otherwise it becomes the program banner.
    const DialogTexts* texts = &kRomanian;
    if (language == Language::English)
        texts = &kEnglish;
    else if (language == Language::Czech)
        texts = &kCzech;
    if (language != Language::None)
        setWindowTitle(kProgramBanner);

    // The Czech texts hold accented letters, hence the decoding from UTF-8.
    m_label2->setText(QString::fromUtf8(texts->label2));
    m_label1->setText(QString::fromUtf8(texts->label1));
    m_btnOK->setText(QString::fromUtf8(texts->ok));
    m_btnCancel->setText(QString::fromUtf8(texts->cancel));
}

bool TLogDialog::Execute()
{
    m_edit1->setFocus();
    if (exec() == QDialog::Accepted) {
        LogName = m_edit1->text();
        return true;
    }
    LogName.clear();
    return false;
}

bool TLogDialog::IsRefusedCharacter(QChar c)
{
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    return refused.contains(c);
}

bool TLogDialog::IsAcceptableLogName(const QString& name)
{
    // The two dot names hold no refused character, so the loop below would let them through.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (IsRefusedCharacter(c))
            return false;
    }
    return true;
}

bool TLogDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true consumes the key, so the dialog's own default-button handling does not
        // see it a second time.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_btnOK->click();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        const QString text = key->text();
        // Arrow keys and the like carry no text and pass on to the edit. Ctrl+V carries at most a
        // control character, so it passes too, and the validator then cleans what was pasted.
        if (!text.isEmpty() && std::any_of(text.begin(), text.end(), &TLogDialog::IsRefusedCharacter))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
