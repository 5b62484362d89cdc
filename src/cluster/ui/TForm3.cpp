#include "cluster/ui/TForm3.h"
#include "platform/ui/ScreenPlace.h"
#include "storage/ContestSettings.h"

#include "cluster/AnnouncementCaptions.h"
#include "cluster/ClusterClient.h"
#include "cluster/ClusterProtocol.h"
#include "i18n/Languages.h"
#include "log/ProgramInfo.h"
#include "platform/Platform.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kEditBackground(221, 255, 238);

// Upper-cases whatever reaches the field.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    // The text is rewritten through the reference and accepted in every case, so this validator
    // changes input but rejects none.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

QFont dialogFont(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Microsoft Sans Serif"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

TForm3::TForm3(IniStore& settings, Platform& platform, const MessageTable& messages, ClusterClient& client,
               std::function<bool()> spotAlreadySent, const QString& dxCall, const QString& dxLocator, QWidget* parent,
               const QString& frequency)
    : QDialog(parent), m_settings(settings), m_platform(platform), m_msg(messages), m_client(client),
      m_spotAlreadySent(std::move(spotAlreadySent))
{
    buildUi();
    FormCreate(dxCall, dxLocator);
    setFrequencyText(frequency);
}

TForm3::~TForm3() = default;

void TForm3::buildUi()
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(kProgramBanner);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(453, 281);

    GroupBox1 = new QGroupBox(QStringLiteral("Trimite anunt pe DxCluster"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 6, 437, 218);
    GroupBox1->setFont(dialogFont(13, true));

    const QStringList designed = {QStringLiteral("Indicativul meu"),
                                  QStringLiteral("Locatorul meu"),
                                  QStringLiteral("Frecventa de lucru in KHz"),
                                  QStringLiteral("Indicativul corespondentului"),
                                  QStringLiteral("Locatorul corespondentului"),
                                  QStringLiteral("Scurt comentariu")};
    // Pointers to the member pointers let one loop create each label and edit pair and store it in
    // its named member.
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
    for (int i = 0; i < 6; ++i) {
        // Rows are 31 px apart: the first starts at 26 and the last at 26 + 5 * 31 = 181, ending
        // at 205 inside the 218 px group box.
        const int top = 26 + i * 31;
        auto* label = new QLabel(designed[i], GroupBox1);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setGeometry(6, top, 200, 24);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(dialogFont(13));
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, kNavy);
        label->setPalette(lp);
        *labels[i] = label;

        auto* edit = new QLineEdit(GroupBox1);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setGeometry(214, top, 212, 24);
        edit->setFont(dialogFont(14));
        edit->setValidator(new UpperCase(edit));
        QPalette ep = edit->palette();
        ep.setColor(QPalette::Base, kEditBackground);
        ep.setColor(QPalette::Text, kBlue);
        edit->setPalette(ep);
        // Only the frequency is typed; the others show what the log and the settings hold.
        edit->setReadOnly(i != 2);
        edit->setFocusPolicy(i == 2 ? Qt::ClickFocus : Qt::NoFocus);
        *edits[i] = edit;
    }
    // Key presses for the frequency field now pass through eventFilter() before the field sees
    // them.
    Edit3->installEventFilter(this);

    BitBtn1 = new QPushButton(QStringLiteral("TRIMITE"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(110, 236, 110, 34);
    BitBtn1->setFont(dialogFont(13, true));
    // As the default button it is pressed by Enter from the frequency field, while the cancel
    // button gives up autoDefault so that it does not take over that role when focused.
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("RENUNT"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(234, 236, 110, 34);
    BitBtn2->setFont(dialogFont(13, true));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // Qt does not support exceptions that leave a slot and pass through its event loop, so the
        // error is turned into a box here and the user can try again.
        try {
            BitBtn1Click();
        } catch (const OperationError& e) {
            m_platform.showError(this, e.messageWithCause());
        }
    });
    connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
}

void TForm3::FormCreate(const QString& dxCall, const QString& dxLocator)
{
    Edit1->setText(readSetting(m_settings, Setting::OwnCall, QStringLiteral("QX0ABC")));
    Edit2->setText(readSetting(m_settings, Setting::OwnLocator, QStringLiteral("KN24DJ")));
    Edit4->setText(dxCall);
    Edit5->setText(dxLocator);
    // Built from the two fields filled above, so it has to follow them: "KN24DJ" and "KN35AB" give
    // "KN24DJ<TR>KN35AB".
    Edit6->setText(Edit2->text() + QStringLiteral("<TR>") + Edit5->text());
    const Language language = LanguageFromSetting(
        readSetting(m_settings, Setting::Language, QStringLiteral("Romana")));
    // Each name is tried as a group box, a label and a button in turn; a name that matches none of
    // them is skipped.
    for (const auto& [name, text] : AnnouncementCaptions(language)) {
        if (auto* group = findChild<QGroupBox*>(name))
            group->setTitle(text);
        else if (auto* label = findChild<QLabel*>(name))
            label->setText(text);
        else if (auto* button = findChild<QPushButton*>(name))
            button->setText(text);
    }
}

void TForm3::setFrequencyText(const QString& kHz)
{
    Edit3->setText(kHz);
}

void TForm3::refuse(const QString& text)
{
    m_platform.messageBox(this, windowTitle(), text, Platform::Icon::Warning, Platform::Ok);
}

void TForm3::BitBtn1Click()
{
    if (!m_client.isConnected())
        return refuse(m_msg[MsgAnnounceNotConnected]);
    // An empty callback skips this check, and a set one is asked again on every press of the
    // button.
    if (m_spotAlreadySent && m_spotAlreadySent())
        return refuse(m_msg[MsgAnnounceAlreadySent]);
    if (Edit3->text().isEmpty())
        return refuse(m_msg[MsgAnnounceNoFrequency]);
    const qint64 f = StrToInt(Edit3->text());
    const QString band =
        bandLabel(m_settings);
    const auto range = AnnouncementBandRange(band);
    // The lower limit is allowed and the upper one is not: with limits 14000 and 14350, 14349
    // passes and 14350 is refused. A band without a range is refused in the same way, before the
    // limits are read.
    if (!range || f < range->lower || f >= range->upper)
        return refuse(m_msg[MsgAnnounceOutOfBand] + band);
    // A failed write is a lost connection, which the main window reports; nothing was sent.
    if (!m_client.writeLine(AnnouncementLine(Edit4->text(), Edit3->text(), Edit6->text())))
        return;
    // The box is modal, so m_sent is set and the dialog closed only after the user has dismissed
    // it.
    m_platform.messageBox(this, windowTitle(), m_msg[MsgAnnounceSent], Platform::Icon::Information, Platform::Ok);
    m_sent = true;
    accept();
}

void TForm3::BitBtn2Click()
{
    reject();
}

bool TForm3::Edit3KeyPress(QKeyEvent* event)
{
    // Enter has to get past the field so that the dialog can press its default button.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return true;
    // Editing and movement keys and shortcuts carry no character of their own.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return true;
    const QString text = event->text();
    // Keys such as Delete may deliver a control character as their text; it is not printable, so
    // the key is let through.
    if (text.isEmpty() || !text.at(0).isPrint())
        return true;
    // The explicit range admits only the ASCII digits 0 to 9, whereas QChar::isDigit() would also
    // take digits of other scripts.
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    // The result is inverted because a filter returns true to swallow an event, while
    // Edit3KeyPress() returns true to keep the key.
    if (watched == Edit3 && event->type() == QEvent::KeyPress)
        return !Edit3KeyPress(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void TForm3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnPrimaryScreen(*this);
    Edit3->setFocus();
}
