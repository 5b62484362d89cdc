#include "config/ui/TForm2.h"

#include "log/ProgramInfo.h"
#include "config/ConfigCaptions.h"
#include "config/ContestConfigChanges.h"
#include "contest/StageTimes.h"
#include "i18n/Languages.h"
#include "platform/Platform.h"
#include "storage/ContestSettings.h"
#include "storage/DateTimeUtil.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QColor kReadOnlyBackground(239, 239, 239); // the pages' own grey

// The plain text fields of the EDI section and their keys.
struct EdiField
{
    const char* edit;
    const SettingKey* key;
};
const EdiField kEdiFields[] = {
    {"Edit25", &Setting::ContestName},       {"Edit1", &Setting::OwnCall},
    {"Edit2", &Setting::OwnLocator},         {"Edit3", &Setting::Address1},
    {"Edit4", &Setting::Address2},           {"Edit30", &Setting::Section},
    {"Edit5", &Setting::Club},               {"Edit6", &Setting::ResponsibleName},
    {"Edit7", &Setting::ResponsibleCall},    {"Edit8", &Setting::ResponsibleAddress1},
    {"Edit9", &Setting::ResponsibleAddress2}, {"Edit10", &Setting::PostalCode},
    {"Edit11", &Setting::City},              {"Edit12", &Setting::Country},
    {"Edit13", &Setting::Phone},             {"Edit14", &Setting::EmailOrBbs},
    {"Edit15", &Setting::Operator1},         {"Edit16", &Setting::Operator2},
    {"Edit17", &Setting::TxEquipment},       {"Edit18", &Setting::TxPower},
    {"Edit19", &Setting::RxEquipment},       {"Edit20", &Setting::Antenna},
    {"Edit21", &Setting::AntennaHeightGround}, {"Edit29", &Setting::AntennaHeightSea},
};
// The station fields loaded in every case, and the equipment loaded with a configured contest.
const EdiField kStationFields[] = {
    {"Edit3", &Setting::Address1},           {"Edit4", &Setting::Address2},
    {"Edit5", &Setting::Club},               {"Edit6", &Setting::ResponsibleName},
    {"Edit7", &Setting::ResponsibleCall},    {"Edit8", &Setting::ResponsibleAddress1},
    {"Edit9", &Setting::ResponsibleAddress2}, {"Edit10", &Setting::PostalCode},
    {"Edit11", &Setting::City},              {"Edit12", &Setting::Country},
    {"Edit13", &Setting::Phone},             {"Edit14", &Setting::EmailOrBbs},
    {"Edit15", &Setting::Operator1},         {"Edit16", &Setting::Operator2},
};
const EdiField kEquipmentFields[] = {
    {"Edit17", &Setting::TxEquipment}, {"Edit18", &Setting::TxPower},
    {"Edit19", &Setting::RxEquipment}, {"Edit20", &Setting::Antenna},
    {"Edit21", &Setting::AntennaHeightGround}, {"Edit29", &Setting::AntennaHeightSea},
};

// Stage instants are stored as 32-bit seconds; the pickers keep to whole days inside that range.
const QDate kFirstPickerDate(1901, 12, 14);
// Signed 32-bit seconds reach from 1901-12-13 20:45:52 to 2038-01-19 03:14:07 UTC. The limits lie
// on the first and last complete days inside that range, so any time from 00:00 to 23:59 on them
// still fits.
const QDate kLastPickerDate(2038, 1, 18);

// Turns everything that enters the edit into upper case: typed, pasted or set by the program.
class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // The changed text goes back through the input reference and QLineEdit takes it over. No text
    // is refused, and the caret position is left as it was.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The character a key press types, as a key-press handler sees it: Backspace, Enter and Esc as
// control characters, shortcuts and keys that type nothing as the null character.
QChar typedCharacter(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    default:
        break;
    }
    // Ctrl+V and the like come out as null, so eventFilter lets them through. Pasted text
    // therefore does not pass the key filters.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return QChar();
    const QString text = event->text();
    // Tab, for instance, carries a control character as its text. Treating it as null keeps
    // movement between fields unblocked.
    if (text.isEmpty() || (text.at(0).category() == QChar::Other_Control))
        return QChar();
    return text.at(0);
}

// QChar::isLetter would also accept accented letters such as "Ě", which the locator filter has to
// refuse.
bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// QChar::isDigit would also accept the digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The precision pads with zeros and does not count the sign: 5 gives "05", 123 stays "123" and -1
// gives "-01".
QString twoDigits(int value)
{
    return QString::asprintf("%.2d", value);
}

// "12;3" → {"12", "3"}; an empty value has no items.
QStringList splitItems(const QString& value)
{
    // QString::split turns an empty string into one empty item, which would make a missing value
    // look like a stored one in loadStatistics.
    return value.isEmpty() ? QStringList() : value.split(QLatin1Char(';'));
}

// Covers values with fewer parts than expected, such as "12" without a second part. The index must
// not be negative, as only the upper end is tested.
QString itemAt(const QStringList& items, int index)
{
    return index < items.size() ? items.at(index) : QString();
}

} // namespace

TForm2::TForm2(IniStore& settings, Platform& platform, const MessageTable& messages, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_platform(platform), m_messages(messages)
{
    // Set before buildUi and FormCreate, which have to run in this order because the second fills
    // the widgets the first creates. FormCreate handles an OperationError itself, so the dialog
    // still comes up with whatever was loaded by then.
    setObjectName(QStringLiteral("TForm2"));
    buildUi();
    FormCreate();
}

// ---------------------------------------------------------------------------------------------------------------
// Building the window

QLabel* TForm2::addLabel(const QString& name)
{
    // The dialog is only the first parent; adding the label to a page's layout moves it to that
    // page.
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPixelSize(13);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    // setCaptions finds labels through this map. A label made without addLabel, such as the ":"
    // between hours and minutes, gets no caption.
    m_labels.insert(name, label);
    return label;
}

// Creates a text field and registers it under its name, which is how loading and saving reach it.
// With upper set, a validator owned by the field turns its text into upper case.
QLineEdit* TForm2::addEdit(const QString& name, bool upper)
{
    auto* line = new QLineEdit(this);
    line->setObjectName(name);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Base, QColor(221, 255, 238));
    line->setPalette(palette);
    if (upper)
        line->setValidator(new UpperCaseValidator(line));
    // Texts set by the program fire this signal as well and clear the saved flag; FormCreate sets
    // the flag again once loading is done.
    connect(line, &QLineEdit::textChanged, this, &TForm2::Edit17Change);
    m_edits.insert(name, line);
    return line;
}

QDateTimeEdit* TForm2::addPicker(const QString& name)
{
    auto* picker = new QDateTimeEdit(this);
    picker->setObjectName(name);
    // Entered times are UTC; local-time pickers would shift them across daylight-saving gaps.
    picker->setTimeSpec(Qt::UTC);
    picker->setDateRange(kFirstPickerDate, kLastPickerDate);
    picker->setCalendarPopup(true);
    // Only the date is shown. Hours and minutes have their own two fields beside the picker and
    // are joined with the date in stageInstants.
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    QPalette palette = picker->palette();
    palette.setColor(QPalette::Base, QColor(221, 255, 238));
    picker->setPalette(palette);
    connect(picker, &QDateTimeEdit::dateTimeChanged, this, &TForm2::DateTimePicker1Change);
    return picker;
}

// Makes an hour or minute field. Typed keys are limited to digits by eventFilter, not by a
// validator, so pasted text is first checked when saving.
QLineEdit* TForm2::addTimeEdit(const QString& name, const QString& designText)
{
    QLineEdit* line = addEdit(name, false);
    line->setMaxLength(2);
    line->setFixedWidth(32);
    line->setAlignment(Qt::AlignCenter);
    line->setText(designText);
    return line;
}

void TForm2::buildUi()
{
    // fitPageTabs measures the row of tabs against this fixed width.
    setFixedSize(702, 367);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    // The position in this list gives a page its name: the first becomes TabSheet1, the last
    // TabSheet7. Swapping two builders would put each page under the other's caption.
    const QList<QWidget*> pages = {buildContestPage(),   buildOperatorPage(),  buildResponsiblePage(),
                                   buildOperatorsPage(), buildEquipmentPage(), buildQsoPage(),
                                   buildSavePage()};
    for (int i = 0; i < pages.size(); ++i) {
        QWidget* page = pages.at(i);
        page->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, QColor(239, 239, 239));
        page->setPalette(palette);
        // Added without a caption; setCaptions finds the page by the name set above and fills in
        // the text. The event filter comes after that because findChildren reaches only widgets
        // that already exist.
        m_pages->addTab(page, QString());
    }

    // Designed texts are the Romanian ones.
    setCaptions(Language::Romanian);

    // The form sees every typed character first (Esc closes from any field).
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// The four stage entries run stage 1 start, stage 1 stop, stage 2 start, stage 2 stop. Loading,
// checking and writing all index them in this order.
QWidget* TForm2::buildContestPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(addLabel(QStringLiteral("Label1")), 0, 0);
    QLineEdit* name = addEdit(QStringLiteral("Edit25"));
    grid->addWidget(name, 0, 1, 1, 3);
    CheckBox1 = new QCheckBox(QStringLiteral("MOON log"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm2::CheckBox1Click);
    grid->addWidget(CheckBox1, 0, 4);

    QLabel* stage1 = addLabel(QStringLiteral("Label41"));
    stage1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(stage1, 1, 0, 1, 5);

    const char* pickerNames[4] = {"DateTimePicker1", "DateTimePicker2", "DateTimePicker3", "DateTimePicker4"};
    const char* hourNames[4] = {"ora_et1_start", "ora_et1_stop", "ora_et2_start", "ora_et2_stop"};
    const char* minuteNames[4] = {"min_et1_start", "min_et1_stop", "min_et2_start", "min_et2_stop"};
    // These hours stay on show when no contest name is stored, since FormCreate then sets only the
    // pickers. Stage 1 starts and stops at 14:00, which passes the order check on one day because
    // equal instants are allowed.
    const char* hourTexts[4] = {"14", "14", "15", "18"};
    const char* labelNames[4] = {"Label2", "Label3", "Label34", "Label35"};
    // Row 4 is left free for the stage 2 check box, which is added after the loop.
    const int rows[4] = {2, 3, 5, 6};
    for (int i = 0; i < 4; ++i) {
        QLabel* label = addLabel(QLatin1String(labelNames[i]));
        m_stage[i].picker = addPicker(QLatin1String(pickerNames[i]));
        m_stage[i].hour = addTimeEdit(QLatin1String(hourNames[i]), QLatin1String(hourTexts[i]));
        m_stage[i].minute = addTimeEdit(QLatin1String(minuteNames[i]), QStringLiteral("00"));
        grid->addWidget(label, rows[i], 0);
        grid->addWidget(m_stage[i].picker, rows[i], 1);
        auto* time = new QHBoxLayout;
        time->addWidget(m_stage[i].hour);
        time->addWidget(new QLabel(QStringLiteral(":"), this));
        time->addWidget(m_stage[i].minute);
        time->addStretch();
        grid->addLayout(time, rows[i], 2);
    }
    Label34 = m_labels.value(QStringLiteral("Label34"));
    Label35 = m_labels.value(QStringLiteral("Label35"));
    // The order in which the save tests the fields.
    const StageFields* s = m_stage;
    // Even positions are start fields, odd ones stop fields; 0 to 3 belong to stage 1 and 4 to 7
    // to stage 2. readTimeFields picks its messages and its hour and minute groups by these
    // positions, so the two must change together.
    QLineEdit* order[8] = {s[0].hour, s[1].hour, s[0].minute, s[1].minute,
                           s[2].hour, s[3].hour, s[2].minute, s[3].minute};
    std::copy(std::begin(order), std::end(order), m_timeEdits);

    CheckBox2 = new QCheckBox(this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm2::CheckBox2Click);
    grid->addWidget(CheckBox2, 4, 0, 1, 5);

    grid->addWidget(addLabel(QStringLiteral("Label9")), 7, 0);
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setEditable(true);
    // A band typed by hand stays in the box as text but does not join the list.
    ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    ComboBox3->addItems(BandLabels());
    ComboBox3->setCurrentText(QStringLiteral("144 MHz"));
    QPalette palette = ComboBox3->palette();
    palette.setColor(QPalette::Base, QColor(221, 255, 238));
    ComboBox3->setPalette(palette);
    connect(ComboBox3, &QComboBox::currentTextChanged, this, &TForm2::Edit25Change);
    grid->addWidget(ComboBox3, 7, 1);

    grid->addWidget(addLabel(QStringLiteral("Label8")), 8, 0);
    grid->addWidget(addEdit(QStringLiteral("Edit30")), 8, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget* TForm2::buildOperatorPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const char* rows[][2] = {{"Label11", "Edit6"}, {"Label4", "Edit1"}, {"Label5", "Edit2"}, {"Label43", "Edit31"},
                             {"Label6", "Edit3"},  {"Label7", "Edit4"}, {"Label10", "Edit5"}};
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(addLabel(QLatin1String(rows[i][0])), i, 0);
        grid->addWidget(addEdit(QLatin1String(rows[i][1])), i, 1);
    }
    // Kept as a member, like Edit31, because eventFilter compares the target of a key press with
    // these pointers.
    Edit2 = edit("Edit2");
    Edit2->setMaxLength(6);
    Edit31 = edit("Edit31");
    Edit31->setMaxLength(32);
    grid->setRowStretch(7, 1);
    return page;
}

QWidget* TForm2::buildResponsiblePage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Labels 12 to 19 pair with edits 7 to 14: i = 0 gives Label12 and Edit7, i = 7 gives Label19
    // and Edit14, the e-mail field.
    for (int i = 0; i < 8; ++i) {
        grid->addWidget(addLabel(QStringLiteral("Label%1").arg(12 + i)), i, 0);
        // The e-mail address keeps its letter case.
        grid->addWidget(addEdit(QStringLiteral("Edit%1").arg(7 + i), i != 7), i, 1);
    }
    grid->setRowStretch(8, 1);
    return page;
}

QWidget* TForm2::buildOperatorsPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(addLabel(QStringLiteral("Label20")), 0, 0);
    grid->addWidget(addEdit(QStringLiteral("Edit15")), 0, 1);
    grid->addWidget(addLabel(QStringLiteral("Label21")), 1, 0);
    grid->addWidget(addEdit(QStringLiteral("Edit16")), 1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* TForm2::buildEquipmentPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Loading and saving address these edits by name, so the rows can be reordered here without
    // touching either.
    const char* rows[][2] = {{"Label22", "Edit17"}, {"Label24", "Edit18"}, {"Label23", "Edit19"},
                             {"Label25", "Edit20"}, {"Label26", "Edit21"}, {"Label40", "Edit29"}};
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(addLabel(QLatin1String(rows[i][0])), i, 0);
        grid->addWidget(addEdit(QLatin1String(rows[i][1]), i != 5), i, 1);
    }
    grid->setRowStretch(6, 1);
    return page;
}

QWidget* TForm2::buildQsoPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const char* rows[][2] = {{"Label27", "Edit22"}, {"Label37", "Edit26"}, {"Label28", "Edit23"}, {"Label29", "Edit24"},
                             {"Label38", "Edit27"}, {"Label39", "Edit28"}, {"Label42", "Edit33"}};
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(addLabel(QLatin1String(rows[i][0])), i, 0);
        QLineEdit* line = addEdit(QLatin1String(rows[i][1]), false);
        // Every field starts locked; Edit26 is opened again below as the one value the user types
        // on this page.
        line->setReadOnly(true);
        grid->addWidget(line, i, 1);
    }
    // Disabled as well as read-only, so it cannot take the focus.
    edit("Edit22")->setEnabled(false);
    Edit26 = edit("Edit26");
    Edit26->setReadOnly(false);
    // The figures the program works out are shown, not typed: the page's grey instead of the inputs' green.
    for (int i = 0; i < 7; ++i) {
        QLineEdit* line = edit(rows[i][1]);
        // The read-only state decides the colour, so this loop has to run after Edit26 was made
        // writable.
        if (!line->isReadOnly())
            continue;
        QPalette palette = line->palette();
        palette.setColor(QPalette::Base, kReadOnlyBackground);
        line->setPalette(palette);
    }
    // The pattern also matches an empty text. FormCloseQuery turns that into "1" before it offers
    // to save.
    Edit26->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit26));
    grid->setRowStretch(7, 1);
    return page;
}

QWidget* TForm2::buildSavePage()
{
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);
    QLabel* question = addLabel(QStringLiteral("Label36"));
    question->setAlignment(Qt::AlignCenter);
    box->addStretch();
    box->addWidget(question);
    auto* buttons = new QHBoxLayout;
    Salvez = new QPushButton(this);
    Salvez->setObjectName(QStringLiteral("Salvez"));
    Renunt = new QPushButton(this);
    Renunt->setObjectName(QStringLiteral("Renunt"));
    // Enter in a field must not press a button.
    for (QPushButton* button : {Salvez, Renunt}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setMinimumWidth(120);
    }
    connect(Salvez, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Renunt, &QPushButton::clicked, this, &TForm2::Button2Click);
    buttons->addStretch();
    buttons->addWidget(Salvez);
    buttons->addWidget(Renunt);
    buttons->addStretch();
    box->addLayout(buttons);
    box->addStretch();
    return page;
}

void TForm2::setCaptions(Language language)
{
    // Runs once for the Romanian texts in buildUi and again for the stored language in FormCreate.
    // A name without a matching widget is passed over, and with an empty list the earlier texts
    // stay.
    for (const auto& [name, caption] : ConfigDialogCaptions(language)) {
        if (name == QLatin1String("TForm2")) {
            setWindowTitle(caption);
        } else if (name.startsWith(QLatin1String("TabSheet"))) {
            // QTabWidget keeps its pages in an inner stack, not as direct children, so this relies
            // on findChild searching the whole depth.
            if (auto* page = m_pages->findChild<QWidget*>(name))
                m_pages->setTabText(m_pages->indexOf(page), caption);
        } else if (QLabel* label = m_labels.value(name)) {
            label->setText(caption);
        } else if (auto* button = findChild<QAbstractButton*>(name)) {
            // Reaches CheckBox2, Salvez and Renunt. CheckBox1 has no row in the caption table and
            // keeps "MOON log".
            button->setText(caption);
        }
    }
    // Caption lengths differ between languages, so the font is fitted again after the texts
    // change.
    fitPageTabs();
}

void TForm2::fitPageTabs()
{
    // All seven tabs in one row, whole, in every language: no scroll arrows, no cut captions. The
    // captions take the labels' face, a pixel smaller at a time while the row is wider than the dialog.
    QTabBar* bar = m_pages->tabBar();
    m_pages->setUsesScrollButtons(false);
    m_pages->setElideMode(Qt::ElideNone);
    bar->setExpanding(false);
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    // The first size that fits is kept. If the row is too wide even at 8 pixels, it stays at 8.
    for (int pixels = 13; pixels >= 8; --pixels) {
        font.setPixelSize(pixels);
        bar->setFont(font);
        if (bar->sizeHint().width() <= width())
            break;
    }
}

void TForm2::showEvent(QShowEvent* event)
{
    // On a free area of 1920 x 1040 at the origin the two centres are (959, 519) and (350, 183),
    // so the window moves to (609, 336).
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The contest name is what is typed first, on the first start above all: the dialog opens there, its
    // text selected, not on the tab bar.
    if (QLineEdit* first = edit("Edit25"); first && m_pages->currentIndex() == 0) {
        // Reached only while the first page is showing, because the field lies on that page.
        first->setFocus(Qt::OtherFocusReason);
        first->selectAll();
    }
    QDialog::showEvent(event);
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

void TForm2::setPickerFromStore(QDateTimeEdit* picker, qint64 seconds)
{
    if (seconds == 0)
        setPickerToNow(picker);
    else
        picker->setDateTime(DateTimeToQt(UnixTimeToDateTime(seconds)));
}

void TForm2::setPickerToNow(QDateTimeEdit* picker)
{
    const QDateTime now = m_platform.nowLocal();
    picker->setDateTime(QDateTime(now.date(), now.time(), Qt::UTC));
}

void TForm2::FormCreate()
{
    try {
        const QString contestName = readSetting(m_settings, Setting::ContestName);
        edit("Edit25")->setText(contestName);
        if (!contestName.isEmpty()) {
            loadContestFields();
        } else {
            CheckBox2->setChecked(false);
            CheckBox2Click();
            for (const StageFields& stage : m_stage)
                setPickerToNow(stage.picker);
        }

        edit("Edit1")->setText(readSetting(m_settings, Setting::OwnCall, QStringLiteral("QX0ABC")));
        edit("Edit2")->setText(readSetting(m_settings, Setting::OwnLocator, QStringLiteral("KN24DJ")));
        for (const EdiField& field : kStationFields)
            edit(field.edit)->setText(readSetting(m_settings, *field.key, QString()));
        CheckBox1->setChecked(isMoonContest(m_settings));
        Edit31->setText(readSetting(m_settings, Setting::MoonLocator));

        // Filling the fields fired their change events.
        m_configSaved = true;
        setCaptions(LanguageFromSetting(languageSetting(m_settings)));
    } catch (const OperationError& error) {
        m_platform.showError(this, error.messageWithCause());
    }
}

void TForm2::loadContestFields()
{
    const StageTimes stages = StageTimes::read(m_settings);
    CheckBox2->setChecked(stages.twoStages);
    CheckBox2Click();
    const qint64 seconds[4] = {stages.start[0], stages.stop[0], stages.start[1], stages.stop[1]};
    for (int i = 0; i < 4; ++i) {
        setPickerFromStore(m_stage[i].picker, seconds[i]);
        const QTime time = m_stage[i].picker->dateTime().time();
        m_stage[i].hour->setText(twoDigits(time.hour()));
        m_stage[i].minute->setText(twoDigits(time.minute()));
    }

    edit("Edit30")->setText(readSetting(m_settings, Setting::Section));
    const QString band = bandLabel(m_settings);
    const int bandIndex = ComboBox3->findText(band, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ComboBox3->setCurrentIndex(bandIndex);
    // No item is selected for a label outside the list, but the box keeps showing it, so a save
    // does not silently wipe a band such as "47 GHz".
    if (bandIndex < 0)
        ComboBox3->setEditText(band);
    for (const EdiField& field : kEquipmentFields)
        edit(field.edit)->setText(readSetting(m_settings, *field.key, QString()));
    loadStatistics();
}

void TForm2::loadStatistics()
{
    const QStringList qsos = splitItems(readSetting(m_settings, Setting::ClaimedQsos, QString()));
    if (!qsos.isEmpty()) {
        Edit26->setText(itemAt(qsos, 1));
        edit("Edit22")->setText(qsos.at(0));
        const QString points = readSetting(m_settings, Setting::ClaimedPoints, QString());
        edit("Edit23")->setText(points);
        // The average is a display only: a count or sum that is not a number leaves it empty
        // instead of abandoning the loading of the fields that follow.
        bool countOk = false;
        bool pointsOk = false;
        const int count = qsos.at(0).toInt(&countOk);
        const qint64 sum = points.toLongLong(&pointsOk);
        if (countOk && pointsOk && count != 0)
            edit("Edit33")->setText(QString::number(static_cast<qint64>(std::nearbyint(static_cast<double>(sum) / count))));
    }
    const QStringList best = splitItems(readSetting(m_settings, Setting::BestDx, QString()));
    if (!best.isEmpty()) {
        edit("Edit24")->setText(itemAt(best, 0));
        edit("Edit27")->setText(itemAt(best, 1));
        edit("Edit28")->setText(itemAt(best, 2));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Key filters and change events

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The null character has two meanings in this method. Here it marks a key that types nothing
    // and is let through; after the handlers below it marks a key that was refused or used up.
    QChar key = typedCharacter(static_cast<QKeyEvent*>(event));
    if (key.isNull())
        return QDialog::eventFilter(watched, event);
    FormKeyPress(key);
    // FormKeyPress may already have used up the key, so the field filters test for null again.
    if (!key.isNull() && std::find(std::begin(m_timeEdits), std::end(m_timeEdits), watched) != std::end(m_timeEdits))
        ora_et1_startKeyPress(watched, key);
    else if (!key.isNull() && (watched == Edit2 || watched == Edit31))
        Edit2KeyPress(watched, key);
    // Returning true stops the event, so the field does not receive the key.
    if (key.isNull())
        return true;
    return QDialog::eventFilter(watched, event);
}

void TForm2::FormKeyPress(QChar& key)
{
    if (key == QChar(27)) {
        // Cleared so that eventFilter stops the event; otherwise QDialog would react to the same
        // Esc with a reject of its own.
        key = QChar();
        closeDialog(Rejected);
    }
}

void TForm2::ora_et1_startKeyPress(QObject*, QChar& key)
{
    // Serves all eight hour and minute fields. The flag drops before the key is judged, so a
    // refused key counts as an edit too.
    m_configSaved = false;
    if (!isAsciiDigit(key) && key != QChar(8) && key != QChar(13))
        key = QChar();
}

void TForm2::Edit2KeyPress(QObject* sender, QChar& key)
{
    // Edit31 takes any key and only marks the dialog as changed; the pattern below applies to
    // Edit2 alone.
    if (sender == Edit31) {
        m_configSaved = false;
        return;
    }
    if (key == QChar(8) || key == QChar(13))
        return;
    // Decided by the length only, not by the caret: letters, two digits, letters ("KN24DJ").
    const qsizetype length = Edit2->text().size();
    // With "KN" in the field (length 2) only digits pass, with "KN24" (length 4) only letters.
    // Typing over a selected "KN24DJ" (length 6) asks for a letter, which suits the start of a new
    // locator.
    const bool accepted = (length < 2 || length >= 4) ? isAsciiLetter(key) : isAsciiDigit(key);
    if (!accepted)
        key = QChar();
}

void TForm2::CheckBox2Click()
{
    const bool on = CheckBox2->isChecked();
    // Entries 2 and 3 are the start and stop of stage 2. Their contents stay when disabled, and
    // saving still reads them.
    for (int i = 2; i < 4; ++i) {
        m_stage[i].picker->setEnabled(on);
        m_stage[i].hour->setEnabled(on);
        m_stage[i].minute->setEnabled(on);
    }
    Label34->setEnabled(on);
    Label35->setEnabled(on);
    m_configSaved = false;
}

void TForm2::CheckBox1Click()
{
    m_configSaved = false;
}

void TForm2::DateTimePicker1Change()
{
    // Serves all four pickers and also runs when stageInstants writes a changed time back into
    // them.
    m_configSaved = false;
}

void TForm2::Edit17Change()
{
    // Serves every field made through addEdit, not only Edit17.
    m_configSaved = false;
}

void TForm2::Edit25Change()
{
    // Connected to the band box; changes of Edit25 itself arrive in Edit17Change.
    m_configSaved = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Saving

void TForm2::showInformation(const QString& text)
{
    m_platform.messageBox(this, kProgramBanner, text, Platform::Icon::Information, Platform::Ok);
}

ConfigurationFields TForm2::fieldValues() const
{
    ConfigurationFields fields;
    fields.secondStage = CheckBox2->isChecked();
    for (int i = 0; i < 8; ++i)
        fields.timeTexts[i] = m_timeEdits[i]->text();
    for (int i = 0; i < 4; ++i)
        fields.stageDates[i] = m_stage[i].picker->date();
    for (const EdiField& field : kEdiFields)
        fields.ediTexts.insert(field.key, edit(field.edit)->text());
    fields.band = ComboBox3->currentText();
    fields.multiplier = Edit26->text();
    fields.moonContest = CheckBox1->isChecked();
    fields.ownQth = Edit31->text();
    return fields;
}

void TForm2::showAnswer(const ConfigurationAnswer& answer)
{
    if (answer.timeTexts) {
        for (int i = 0; i < 8; ++i)
            m_timeEdits[i]->setText((*answer.timeTexts)[i]);
    }
    if (answer.clearedTimeField >= 0) {
        QLineEdit* field = m_timeEdits[answer.clearedTimeField];
        field->clear();
        m_pages->setCurrentIndex(0);
        field->setFocus();
    }
    if (answer.stageInstants) {
        for (int i = 0; i < 4; ++i)
            m_stage[i].picker->setDateTime((*answer.stageInstants)[i]);
    }
    if (answer.message)
        showInformation(m_messages[*answer.message]);
    if (!answer.error.isEmpty())
        m_platform.showError(this, answer.error);
}

bool TForm2::saveSettings()
{
    const ConfigurationAnswer answer = ContestConfigChanges::check(fieldValues());
    showAnswer(answer);
    if (!answer.accepted)
        return false;
    ContestConfigChanges::write(m_settings, answer.writes);
    return true;
}

void TForm2::Button1Click()
{
    // Caught inside the slot because Qt does not support exceptions passing through its signal
    // delivery. After an error or a refused entry the saved flag stays down and this method does
    // not start closing.
    try {
        if (!saveSettings())
            return;
    } catch (const OperationError& error) {
        m_platform.showError(this, error.messageWithCause());
        return;
    }
    // 9.
    m_configSaved = true;
    // The flag set just above keeps FormCloseQuery from asking about changes that are already
    // stored.
    closeDialog(Accepted);
}

void TForm2::Button2Click()
{
    // Unsaved edits are not dropped right away: closeDialog first offers to save them.
    closeDialog(Rejected);
}

// ---------------------------------------------------------------------------------------------------------------
// Closing

void TForm2::FormCloseQuery(bool& canClose)
{
    // The dialog closes in every case; unsaved edits are offered for saving first.
    canClose = true;
    if (m_configSaved)
        return;
    // Filled in before the question, so answering OK stores a multiplier of 1 and not an empty
    // text.
    if (Edit26->text().isEmpty())
        Edit26->setText(QStringLiteral("1"));
    const int answer = m_platform.messageBox(this, kProgramBanner, m_messages[MsgSaveChanges], Platform::Icon::Question,
                                             Platform::Ok | Platform::Cancel);
    // Both handlers end in closeDialog, which returns at once while m_closing is set. The save
    // runs here, but the closing itself is left to the outer call.
    if (answer == Platform::Ok)
        Button1Click();
    else
        Button2Click();
}

void TForm2::closeDialog(int result)
{
    // A save or cancel run from inside the close protocol ends in a close of its own: the outer one
    // finishes the job.
    if (m_closing)
        return;
    // With unsaved edits, Esc comes here, the question is answered with OK, Button1Click saves and
    // calls this method again, and that inner call stops at the test above. The result passed on
    // is the one given to the outer call.
    m_closing = true;
    bool canClose = true;
    FormCloseQuery(canClose);
    m_closing = false;
    // The qualified call is needed: a plain done would come back to this method and not reach the
    // base class.
    if (canClose)
        QDialog::done(result);
}

void TForm2::done(int result)
{
    // QDialog's accept and reject end in this virtual function, so they lead to the question about
    // unsaved edits as well.
    closeDialog(result);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // The title bar's close button arrives here. The event is accepted whatever the answer was, in
    // line with FormCloseQuery, which does not refuse to close.
    closeDialog(Rejected);
    event->accept();
}
