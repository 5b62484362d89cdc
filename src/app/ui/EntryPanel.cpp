#include "app/ui/EntryPanel.h"

#include "app/ui/OpaqueBackdrop.h"
#include "app/ui/WindowLook.h"
#include "contest/Locator.h"
#include "contest/StageClock.h"
#include "i18n/Languages.h"
#include "platform/Platform.h"
#include "storage/ContestSettings.h"
#include "storage/OperationError.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

using namespace WindowLook;

namespace {

// What an entry field lets in from the keyboard or a paste: upper case where asked, only digits where
// asked, no refused character and no more than the field's length. The length is a limit on typing
// only: a text the program sets (the next serial past 9999, an edited row's cells) is never cut, which a
// maximum length on the field would do.
class EntryValidator : public QValidator
{
public:
    // The parent owns the validator, so passing the field itself makes the validator go when the
    // field goes.
    EntryValidator(int typedLimit, bool upper, bool digitsOnly, QString refused, QObject* parent)
        : QValidator(parent), m_typedLimit(typedLimit), m_upper(upper), m_digitsOnly(digitsOnly),
          m_refused(std::move(refused))
    {
    }
    // Read by exceedsTypedLimit, which has to judge a key before the field has taken it.
    int typedLimit() const { return m_typedLimit; }
    // Changes the text in place and answers Acceptable or Invalid, with no Intermediate, so a
    // half-typed value counts as acceptable here. Whether a locator or callsign is complete is
    // judged elsewhere.
    State validate(QString& input, int&) const override
    {
        if (m_upper)
            input = input.toUpper();
        // Measured after the upper-casing, which can lengthen a text: "ß" becomes "SS" and counts
        // as two.
        if (input.size() > m_typedLimit)
            return Invalid;
        for (QChar c : input) {
            // isDigit() also accepts the digits of other scripts; the bound of 127 leaves 0 to 9.
            if (m_digitsOnly && (!c.isDigit() || c.unicode() > 127))
                return Invalid;
            if (m_refused.contains(c))
                return Invalid;
        }
        return Acceptable;
    }

private:
    int m_typedLimit;
    bool m_upper;
    bool m_digitsOnly;
    QString m_refused;
};

// ";" separates the fields of an EDI record: no value that goes into one may hold it.
const QString kRefusedInEdiValues = QStringLiteral(";");

// A typed character that would make the text longer than the field's length is refused; a selection
// it replaces makes room.
bool exceedsTypedLimit(const QLineEdit* field, const QKeyEvent* event)
{
    // EntryValidator has no Q_OBJECT, so qobject_cast cannot find it. A field with another
    // validator, or none, has no typing limit here.
    const auto* validator = dynamic_cast<const EntryValidator*>(field->validator());
    // These two shorten the text, so they must work even in a field whose set text is already over
    // the limit.
    if (!validator || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return false;
    const QString text = event->text();
    // Arrows, control codes and Ctrl or Alt shortcuts add no character, so they are not counted.
    if (text.isEmpty() || text[0].unicode() < 32 || text[0].unicode() == 127
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // With a limit of 4 and "1234" in the field, typing "5" gives 4 - 0 + 1 = 5 and is refused;
    // with "34" selected it gives 4 - 2 + 1 = 3 and goes in.
    return field->text().size() - field->selectedText().size() + text.size() > validator->typedLimit();
}

// Backspace counts as a character here, although its text is a control code, because callKeyPress
// and LOCKeyPress have clearing to do on it.
bool isCharacterKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace)
        return true;
    const QString text = event->text();
    return !text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() != 127
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter.
bool isEnterKey(QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Shift is left out of the test on purpose of its callers: Shift+Space still counts as a space,
// and they read Shift to move backwards.
bool isPlainSpace(QKeyEvent* event)
{
    return event->key() == Qt::Key_Space && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The text goes through a number, so zeros already there do not add up: "007" at width 2 gives
// "07". A longer number is not cut: "1234" at width 3 stays "1234".
QString pad(const QString& text, int width)
{
    return QString::number(StrToInt(text)).rightJustified(width, QLatin1Char('0'));
}

} // namespace

// QWidget's destructor deletes the fields after this class's own part has gone. A focus change
// sent in between would run Timer2Timer on pointers to deleted fields.
EntryPanel::~EntryPanel()
{
    // The fields go before this object does, and the focus moves as they go.
    disconnect(m_focusFollower);
}

EntryPanel::EntryPanel(Platform& platform, const MessageTable& messages, QWidget* parent)
    : QWidget(parent), m_platform(platform), m_messages(messages)
{
    setObjectName(QStringLiteral("EntryPanel"));
    // Under the two panels, above the tabs; the window's buttons are laid over its right end.
    setGeometry(0, 68, 830, 104);
    // The builders run before the range rules are connected, so starting texts such as "599" do
    // not set off a rule while other fields are still missing.
    buildDateAndTime();
    buildBandAndMode();
    buildContactFields();
    setTabOrder();
    // The field the operator moves to is marked at once; the 100 ms tick catches what typing changes.
    m_focusFollower = connect(qApp, &QApplication::focusChanged, this, &EntryPanel::Timer2Timer);
    // The range rules run on every change of their field, typed or set.
    const std::pair<QLineEdit*, void (EntryPanel::*)()> rules[] = {
        {rstReceivedEdit, &EntryPanel::rstrcvdChange}, {dayEdit, &EntryPanel::ZiuaUTCChange},
        {monthEdit, &EntryPanel::LunaUTCChange},       {hourEdit, &EntryPanel::orautcChange},
        {minuteEdit, &EntryPanel::minutulutcChange}};
    // Each rule runs inside guarded, so an OperationError is shown and does not escape through
    // Qt's signal delivery. A rule that sets its own field's text is entered again from here, so
    // its replacement must itself pass the rule.
    for (const auto& [field, rule] : rules)
        connect(field, &QLineEdit::textChanged, this, [this, rule] { guarded([this, rule] { (this->*rule)(); }); });
}

// --- building ---------------------------------------------------------------------------------------

QLineEdit* EntryPanel::makeEdit(QWidget* parent, const QString& name, int maxLength, bool centred, bool upper)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (centred)
        e->setAlignment(Qt::AlignCenter);
    e->setValidator(new EntryValidator(maxLength, upper, false, kRefusedInEdiValues, e));
    e->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 15));
    QPalette p = e->palette();
    p.setColor(QPalette::Base, kEditBackground);
    p.setColor(QPalette::Text, kBlue);
    e->setPalette(p);
    e->setFrame(true);
    e->installEventFilter(this);
    OpaqueBackdrop::install(e);
    return e;
}

QGroupBox* EntryPanel::makeGroup(const QString& name, const QString& caption, const QRect& geometry)
{
    auto* g = new QGroupBox(caption, this);
    g->setObjectName(name);
    g->setGeometry(geometry);
    g->setFont(pixelFont(QStringLiteral("Candara"), 16));
    setTextColor(g, kNavy);
    return g;
}

QLabel* EntryPanel::makeHint(QWidget* parent, const QString& name, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 13));
    setTextColor(l, kGrey);
    OpaqueBackdrop::install(l);
    return l;
}

// The field rectangles are in the group box's own coordinates, so moving a group carries its
// fields along.
void EntryPanel::buildDateAndTime()
{
    dateGroup = makeGroup(QStringLiteral("GroupBox7"), QStringLiteral("Data"), QRect(8, 0, 128, 71));
    dayEdit = makeEdit(dateGroup, QStringLiteral("ZiuaUTC"), 2, true, false);
    dayEdit->setGeometry(6, 22, 30, 24);
    monthEdit = makeEdit(dateGroup, QStringLiteral("lunautc"), 2, true, false);
    monthEdit->setGeometry(40, 22, 30, 24);
    yearEdit = makeEdit(dateGroup, QStringLiteral("anulutc"), 4, true, false);
    yearEdit->setGeometry(74, 22, 48, 24);
    dateHint = makeHint(dateGroup, QStringLiteral("Label3"), QStringLiteral("ZZ     LL   AAAA"), QRect(8, 49, 116, 16));

    timeGroup = makeGroup(QStringLiteral("Time"), QStringLiteral("Ora"), QRect(140, 0, 76, 71));
    hourEdit = makeEdit(timeGroup, QStringLiteral("orautc"), 2, true, false);
    hourEdit->setGeometry(6, 22, 30, 24);
    minuteEdit = makeEdit(timeGroup, QStringLiteral("minutulutc"), 2, true, false);
    minuteEdit->setGeometry(40, 22, 30, 24);
    timeHint = makeHint(timeGroup, QStringLiteral("Label4"), QStringLiteral("  HH  MM"), QRect(6, 49, 66, 16));
}

void EntryPanel::buildBandAndMode()
{
    bandGroup = makeGroup(QStringLiteral("GroupBox6"), QStringLiteral("Banda"), QRect(220, 0, 96, 71));
    // The operator cannot change the band here; selectBand sets it.
    bandGroup->setEnabled(false);
    bandBox = new QComboBox(bandGroup);
    bandBox->setObjectName(QStringLiteral("band"));
    bandBox->setGeometry(6, 24, 84, 26);
    bandBox->addItems(BandLabels());
    bandBox->setFocusPolicy(Qt::NoFocus);
    bandBox->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 15));
    // A simple combo box: a text field without a drop-down button, so the whole label shows and, in its
    // disabled group, it looks as disabled as it is.
    bandBox->setEditable(true);
    // An editable combo box would otherwise take typed text that is not one of the labels.
    bandBox->lineEdit()->setReadOnly(true);
    bandBox->setStyleSheet(QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }"
                                          "QComboBox::down-arrow { image: none; }"));
    bandBox->installEventFilter(this);

    modeGroup = makeGroup(QStringLiteral("GroupBox4"), QStringLiteral("Modul"), QRect(320, 0, 80, 71));
    modeBox = new QComboBox(modeGroup);
    modeBox->setObjectName(QStringLiteral("modes"));
    modeBox->setGeometry(6, 24, 68, 26);
    // Filled straight from ModeTexts(), so a box index is also an index into that table.
    // applyModeReports, selectMode and takeModeFromBox rely on the two staying in the same order.
    modeBox->addItems(ModeTexts());
    modeBox->setCurrentIndex(1);
    modeBox->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 15));
    modeBox->installEventFilter(this);
}

void EntryPanel::buildContactFields()
{
    callsignGroup = makeGroup(QStringLiteral("GroupBox1"), QStringLiteral("Indicativ"), QRect(404, 0, 140, 71));
    callsignEdit = makeEdit(callsignGroup, QStringLiteral("call"), 13, false, true);
    callsignEdit->setGeometry(6, 22, 128, 26);

    exchangeGroup = makeGroup(QStringLiteral("GroupBox3"), QStringLiteral("RST Rx Loc QTH"), QRect(548, 0, 192, 71));
    rstReceivedEdit = makeEdit(exchangeGroup, QStringLiteral("rstrcvd"), 3, true, false);
    // Replaces the validator from makeEdit with a digits-only one. No refused character is needed,
    // since nothing but a digit gets in. setValidator does not delete the earlier one; it stays a
    // child of the field until the field goes.
    rstReceivedEdit->setValidator(new EntryValidator(3, false, true, QString(), rstReceivedEdit));
    rstReceivedEdit->setGeometry(6, 22, 38, 24);
    rstReceivedEdit->setText(QStringLiteral("599"));
    nrReceivedEdit = makeEdit(exchangeGroup, QStringLiteral("nrrcvd"), 4, true, false);
    nrReceivedEdit->setGeometry(48, 22, 46, 24);
    locatorEdit = makeEdit(exchangeGroup, QStringLiteral("LOC"), 6, false, true);
    locatorEdit->setGeometry(98, 22, 88, 24);
    qrbLabel = makeHint(exchangeGroup, QStringLiteral("Label1"), QStringLiteral("QRB ="), QRect(8, 50, 90, 16));
    qtfLabel = makeHint(exchangeGroup, QStringLiteral("Label2"), QStringLiteral("QTF ="), QRect(100, 50, 88, 16));
    setTextColor(qrbLabel, kNavy);
    setTextColor(qtfLabel, kNavy);
    qthEdit = makeEdit(exchangeGroup, QStringLiteral("QTH"), 32, false, true);
    // Starts at y = 70 in a group 71 high, so there is room for it only when applyMoonLayout
    // raises the group to 99 (70 + 24 = 94).
    qthEdit->setGeometry(6, 70, 180, 24);

    sentGroup = makeGroup(QStringLiteral("GroupBox2"), QStringLiteral("RST Tx"), QRect(744, 0, 82, 71));
    rstSentEdit = makeEdit(sentGroup, QStringLiteral("rstsend"), 3, true, false);
    rstSentEdit->setGeometry(4, 22, 34, 24);
    rstSentEdit->setText(QStringLiteral("599"));
    // Not open to typing: applyModeReports writes the sent report, and setTypedFieldsEnabled
    // leaves this field out.
    rstSentEdit->setEnabled(false);
    nrSentEdit = makeEdit(sentGroup, QStringLiteral("nrsend"), 4, true, false);
    nrSentEdit->setGeometry(40, 22, 38, 24);
    nrSentEdit->setText(QStringLiteral("001"));
    nrSentEdit->setEnabled(false);
}

// Links neighbours in pairs, so all the fields must exist by now. moveFocus holds the same list
// for the Space key; a field added to one belongs in the other as well.
void EntryPanel::setTabOrder()
{
    // Tab order of the entry; the Space key follows the same cycle.
    const QList<QWidget*> order = {dayEdit,  monthEdit,       yearEdit,       hourEdit,    minuteEdit, modeBox,
                                   callsignEdit, rstReceivedEdit, nrReceivedEdit, locatorEdit, qthEdit};
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    rstSentEdit->setFocusPolicy(Qt::NoFocus);
    // Reached by a click or by the program, but not by Tab.
    nrSentEdit->setFocusPolicy(Qt::ClickFocus);
    // Date and time start closed to typing until setTypedFieldsEnabled opens them; meanwhile Tab
    // and Space pass over them.
    for (QLineEdit* e : {dayEdit, monthEdit, yearEdit, hourEdit, minuteEdit})
        e->setEnabled(false);
}

// --- the entry as a contact ------------------------------------------------------------------------

ContactEntry EntryPanel::entry() const
{
    ContactEntry e;
    e.year = yearEdit->text();
    e.month = monthEdit->text();
    e.day = dayEdit->text();
    e.hour = hourEdit->text();
    e.minute = minuteEdit->text();
    e.call = callsignEdit->text();
    e.mode = modeBox->currentText();
    e.rstSent = rstSentEdit->text();
    e.nrSent = nrSentEdit->text();
    e.rstReceived = rstReceivedEdit->text();
    e.nrReceived = nrReceivedEdit->text();
    e.locator = locatorEdit->text();
    e.qth = qthEdit->text();
    return e;
}

// Leaves date, time, mode and reports alone; showDateAndTime and selectMode are there for the
// first three.
void EntryPanel::showRow(const ContactEntry& entry)
{
    callsignEdit->setText(entry.call);
    nrSentEdit->setText(entry.nrSent);
    nrReceivedEdit->setText(entry.nrReceived);
    locatorEdit->setText(entry.locator);
    qthEdit->setText(entry.qth);
}

// Setting these texts runs the range rules, as typing does: a day of "32" would end up as "01".
void EntryPanel::showDateAndTime(const QString& year, const QString& month, const QString& day, const QString& hour,
                                 const QString& minute)
{
    dayEdit->setText(day);
    monthEdit->setText(month);
    yearEdit->setText(year);
    hourEdit->setText(hour);
    minuteEdit->setText(minute);
}

void EntryPanel::showClock(const ClockTick& tick)
{
    // The hour first, as the clock has always set them.
    const std::pair<QLineEdit*, QString> fields[] = {{hourEdit, tick.hour},
                                                     {minuteEdit, tick.minute},
                                                     {dayEdit, tick.day},
                                                     {monthEdit, tick.month},
                                                     {yearEdit, tick.year}};
    for (const auto& [field, text] : fields)
        if (field->text() != text)
            field->setText(text);
}

// Read while the operator may still be typing, so the texts can be empty or incomplete.
DupeQuery EntryPanel::dupeQuery() const
{
    DupeQuery query;
    query.call = callsignEdit->text();
    query.mode = modeBox->currentText();
    query.year = yearEdit->text();
    query.month = monthEdit->text();
    query.day = dayEdit->text();
    query.hour = hourEdit->text();
    query.minute = minuteEdit->text();
    return query;
}

// Moves the operator to the field at fault and returns the message to show, with MsgSlotCount
// standing for no message. A missing value just gets the focus; a locator or callsign that is too
// short is also cleared and has a message.
int EntryPanel::showRefusal(EntryRefusal refusal)
{
    QLineEdit* focus = nullptr;
    int box = MsgSlotCount;
    switch (refusal) {
    // These have no field here to go to, so they return before focus is used. The other cases each
    // set focus, which focusField needs to be non-null; a new refusal needs its own case.
    case EntryRefusal::None:
    case EntryRefusal::MissingOwnCall:
        return MsgSlotCount;
    case EntryRefusal::MissingCall: focus = callsignEdit; break;
    case EntryRefusal::MissingNrReceived: focus = nrReceivedEdit; break;
    case EntryRefusal::MissingLocator: focus = locatorEdit; break;
    case EntryRefusal::MissingNrSent: focus = nrSentEdit; break;
    case EntryRefusal::MissingRstReceived: focus = rstReceivedEdit; break;
    case EntryRefusal::MissingQth: focus = qthEdit; break;
    case EntryRefusal::ShortLocator:
        LocatorFirst = false;
        locatorEdit->clear();
        focus = locatorEdit;
        box = MsgWrongLocator;
        break;
    case EntryRefusal::ShortCall:
        callsignEdit->clear();
        // The locator already entered is to outlive the retyping of the callsign: with this set, a
        // clearing Backspace in the callsign leaves the locator alone.
        LocatorFirst = true;
        focus = callsignEdit;
        box = MsgWrongCallsign;
        break;
    }
    focusField(focus);
    return box;
}

// Date, time, mode, reports and the sent number stay for the next contact.
void EntryPanel::clearContact()
{
    callsignEdit->clear();
    nrReceivedEdit->clear();
    locatorEdit->clear();
    qthEdit->clear();
}

void EntryPanel::applyModeReports()
{
    const int index = modeBox->currentIndex();
    // The index is -1 when nothing is selected; mode and reports then stay as they were.
    if (index < 0 || index >= ModeTexts().size())
        return;
    // Must come before the reports are set: rstrcvdChange checks the new text against CurrentMode.
    // With "SSB" still in force, a "599" meant for CW would be cut to "59".
    CurrentMode = ModeTexts()[index];
    // Positions 1 and 2 of ModeTexts() get the two-digit report, so a change of order in that
    // table has to be followed here.
    const QString report = (index == 1 || index == 2) ? QStringLiteral("59") : QStringLiteral("599");
    rstSentEdit->setText(report);
    rstReceivedEdit->setText(report);
}

// An unknown mode returns false and leaves the box alone. The method itself sets neither
// CurrentMode nor the reports; takeModeFromBox and applyModeReports do that.
bool EntryPanel::selectMode(const QString& mode)
{
    const int index = ModeTexts().indexOf(mode);
    if (index < 0)
        return false;
    modeBox->setCurrentIndex(index);
    return true;
}

// Brings CurrentMode in line with the box without touching the reports, unlike applyModeReports,
// so reports already entered are kept.
void EntryPanel::takeModeFromBox()
{
    const int index = modeBox->currentIndex();
    if (index >= 0 && index < ModeTexts().size())
        CurrentMode = ModeTexts()[index];
}

void EntryPanel::selectBand(const QString& label)
{
    // An unknown label gives index -1, which leaves the box with no band selected.
    bandBox->setCurrentIndex(BandLabels().indexOf(label));
}

// --- completion and range rules ---------------------------------------------------------------------

void EntryPanel::NormalizeEntryFields(Skip skip)
{
    const QString one = QStringLiteral("01");
    if (skip != Skip::Day && dayEdit->text().isEmpty())
        dayEdit->setText(one);
    if (skip != Skip::Month && monthEdit->text().isEmpty())
        monthEdit->setText(one);
    // The year comes from the local clock, and a year already typed is not padded.
    if (skip != Skip::Year && yearEdit->text().isEmpty())
        yearEdit->setText(QString::number(m_platform.nowLocal().date().year()).rightJustified(4, QLatin1Char('0')));
    if (skip != Skip::Hour && hourEdit->text().isEmpty())
        hourEdit->setText(one);
    if (skip != Skip::Minute && minuteEdit->text().isEmpty())
        minuteEdit->setText(one);
    const std::pair<QLineEdit*, Skip> twoDigits[] = {
        {dayEdit, Skip::Day}, {monthEdit, Skip::Month}, {hourEdit, Skip::Hour}, {minuteEdit, Skip::Minute}};
    // Runs after the filling, so the fields are padded in their final state: "7" becomes "07".
    for (const auto& [field, own] : twoDigits)
        if (skip != own && !field->text().isEmpty())
            field->setText(pad(field->text(), 2));
    // Serial numbers are padded to three digits, and longer ones keep their length: "12" becomes
    // "012", "1000" stays.
    if (skip != Skip::NrRcvd && !nrReceivedEdit->text().isEmpty())
        nrReceivedEdit->setText(pad(nrReceivedEdit->text(), 3));
    // An empty serial stays empty, so that it can still be reported as missing.
    if (skip != Skip::NrSend && !nrSentEdit->text().isEmpty())
        nrSentEdit->setText(pad(nrSentEdit->text(), 3));
}

// "32" becomes "01" and the focus goes on to the month. Setting the text runs this rule once more,
// which ends there as 1 is in range. There is no lower bound, since "0" may be the start of "05".
void EntryPanel::ZiuaUTCChange()
{
    if (!dayEdit->text().isEmpty() && StrToInt(dayEdit->text()) > 31) {
        dayEdit->setText(QStringLiteral("01"));
        monthEdit->setFocus();
    }
}

// The same rule for the month: "13" becomes "01" and the focus goes on to the year.
void EntryPanel::LunaUTCChange()
{
    if (!monthEdit->text().isEmpty() && StrToInt(monthEdit->text()) > 12) {
        monthEdit->setText(QStringLiteral("01"));
        yearEdit->setFocus();
    }
}

void EntryPanel::orautcChange()
{
    // Hour 0 is valid, so the reset is to "00" and not "01" as for the day.
    if (!hourEdit->text().isEmpty() && StrToInt(hourEdit->text()) > 23) {
        hourEdit->setText(QStringLiteral("00"));
        // Going to the minute and back makes the hour gain the focus anew, so selectOnEntry
        // selects the "00" and the next digit replaces it.
        minuteEdit->setFocus();
        hourEdit->setFocus();
    }
}

void EntryPanel::minutulutcChange()
{
    if (!minuteEdit->text().isEmpty() && StrToInt(minuteEdit->text()) > 59) {
        minuteEdit->setText(QStringLiteral("00"));
        // The same round trip as in orautcChange, to have the new "00" selected.
        hourEdit->setFocus();
        minuteEdit->setFocus();
    }
}

void EntryPanel::rstrcvdChange()
{
    // Readability 1-5, then strength 1-9, then (CW and DIGI only) tone 1-9; the whole text must match.
    static const QRegularExpression phone(QRegularExpression::anchoredPattern(QStringLiteral("[1-5][1-9]{0,1}")));
    static const QRegularExpression telegraphy(QRegularExpression::anchoredPattern(QStringLiteral("[1-5][1-9]{0,2}")));
    // Stays null for a mode not named below, and the report is then not checked.
    const QRegularExpression* re = nullptr;
    if (CurrentMode == QLatin1String("SSB") || CurrentMode == QLatin1String("FM"))
        re = &phone;
    else if (CurrentMode == QLatin1String("CW") || CurrentMode == QLatin1String("DIGI"))
        re = &telegraphy;
    const QString text = rstReceivedEdit->text();
    if (!re || text.isEmpty())
        return;
    if (!re->match(text).hasMatch()) {
        // One character goes per pass until the rest matches or is empty: in SSB "599" becomes
        // "59"; in CW "600" goes to "60", "6" and then nothing.
        rstReceivedEdit->setText(text.left(text.size() - 1)); // runs the check again on the shorter text
        rstReceivedEdit->setCursorPosition(rstReceivedEdit->text().size());
    }
}

// --- look --------------------------------------------------------------------------------------------

void EntryPanel::setDupeState(bool dupe)
{
    // Runs on every keystroke: only what changed is set again and repainted.
    const bool changed = dupe != m_dupeShown;
    m_dupeShown = dupe;
    const QString& title = dupe ? m_messages[MsgDupe] : m_messages[MsgCallsignCaption];
    // Compared with the title on show and not with changed, so a title in other words is replaced
    // even when the state is the same.
    if (callsignGroup->title() != title)
        callsignGroup->setTitle(title);
    const QColor titleColor = dupe ? kRed : kNavy;
    if (callsignGroup->palette().color(QPalette::WindowText) != titleColor)
        setTextColor(callsignGroup, titleColor);
    // the call field keeps its own colours
    if (callsignEdit->palette().color(QPalette::Text) != kBlue) {
        QPalette p = callsignEdit->palette();
        p.setColor(QPalette::Text, kBlue);
        callsignEdit->setPalette(p);
    }
    // Sent last, when m_dupeShown and the look already agree with the new state.
    if (changed)
        emit dupeStateChanged();
}

// The received report and the QTH are open only in this layout. In the other one moveFocus passes
// over both, as one is disabled and the other also hidden.
void EntryPanel::applyMoonLayout(bool moon)
{
    QRect g = exchangeGroup->geometry();
    g.setHeight(moon ? 99 : 71);
    exchangeGroup->setGeometry(g);
    qthEdit->setVisible(moon);
    qthEdit->setEnabled(moon);
    rstReceivedEdit->setEnabled(moon);
}

void EntryPanel::showDistance(const QString& ownLocator)
{
    const QString locator = locatorEdit->text();
    // A locator still being typed has no distance, so the labels are blanked and do not keep the
    // previous station's figures.
    if (locator.size() < 6) {
        qrbLabel->setText(QString());
        qtfLabel->setText(QString());
    } else if (locator != ownLocator) {
        qrbLabel->setText(QStringLiteral("QRB = ") + QString::number(ContactQrb(ownLocator, locator)));
        qtfLabel->setText(QStringLiteral("QTF = ") + QString::number(ContactQtf(ownLocator, locator)) + QChar(0x00B0));
    }
}

// The one list behind both the background colours and clearFocusedField. The reports and the QTH
// are not in it, so they are neither recoloured nor cleared that way.
QList<QLineEdit*> EntryPanel::highlightedFields() const
{
    return {dayEdit, monthEdit, yearEdit, hourEdit, minuteEdit, callsignEdit, nrReceivedEdit, locatorEdit, nrSentEdit};
}

void EntryPanel::clearFocusedField()
{
    for (QLineEdit* e : highlightedFields())
        if (e->hasFocus())
            e->clear();
}

// Runs on each focus change as well as on the tick, so a palette or font is set only where it
// differs; setting them all each time would repaint the panel for nothing.
void EntryPanel::Timer2Timer()
{
    for (QLineEdit* e : highlightedFields()) {
        // The focus colour wins over the empty one, so an empty field being typed in shows as
        // focused.
        const QColor color = e->hasFocus() ? kFocusBackground : (e->text().isEmpty() ? kEmptyBackground : kEditBackground);
        if (e->palette().color(QPalette::Base) != color) {
            QPalette p = e->palette();
            p.setColor(QPalette::Base, color);
            e->setPalette(p);
        }
    }
    auto bold = [](QGroupBox* g, bool on) {
        if (g->font().bold() != on) {
            QFont f = g->font();
            f.setBold(on);
            g->setFont(f);
        }
    };
    bold(dateGroup, dayEdit->hasFocus() || monthEdit->hasFocus() || yearEdit->hasFocus());
    bold(timeGroup, hourEdit->hasFocus() || minuteEdit->hasFocus());
    bold(modeGroup, modeBox->hasFocus());
    bold(callsignGroup, callsignEdit->hasFocus());
    bold(exchangeGroup, nrReceivedEdit->hasFocus() || locatorEdit->hasFocus() || qthEdit->hasFocus());
    bold(sentGroup, nrSentEdit->hasFocus());
}

// Opens or closes the fields that are otherwise filled in for the operator. moveFocus skips
// disabled fields, so this also changes the way the Space key goes.
void EntryPanel::setTypedFieldsEnabled(bool enabled)
{
    for (QLineEdit* e : {dayEdit, monthEdit, yearEdit, hourEdit, minuteEdit, nrSentEdit})
        e->setEnabled(enabled);
}

// --- keys and focus ----------------------------------------------------------------------------------

void EntryPanel::guarded(const std::function<void()>& step)
{
    try {
        step();
    } catch (const OperationError& e) {
        m_platform.showError(window(), e.messageWithCause());
    }
}

// Returning true swallows the event, false lets the widget have it. FocusIn is only observed: the
// field still handles it after the completion and selection here.
bool EntryPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        fieldEntered(watched);
        selectOnEntry(watched, static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (auto* box = qobject_cast<QComboBox*>(watched))
        return comboKeyPress(box, key);
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return false;
    // Starts as true, so if the handler fails and guarded shows the error, the key still goes on
    // to the length check.
    bool pass = true;
    guarded([&] {
        pass = (field == locatorEdit || field == qthEdit) ? LOCKeyPress(field, key) : callKeyPress(field, key);
    });
    // The key reaches the field only if its handler allows it and the text would stay within the
    // limit.
    return !pass || exceedsTypedLimit(field, key);
}

bool EntryPanel::comboKeyPress(QComboBox* box, QKeyEvent* key)
{
    // F4 would open the list of a combo box.
    if (key->key() == Qt::Key_F4)
        return true;
    // The band box takes no keys: whichever one arrives moves the focus on.
    if (box == bandBox) {
        moveFocus(bandBox, false);
        return true;
    }
    // Space would open the list, so it is used to move on instead. Other keys, such as the arrows,
    // still reach the box to change the mode.
    if (key->key() == Qt::Key_Space) {
        moveFocus(modeBox, key->modifiers() & Qt::ShiftModifier);
        return true;
    }
    return false;
}

void EntryPanel::moveFocus(QWidget* from, bool backwards)
{
    const QList<QWidget*> order = {dayEdit,  monthEdit,       yearEdit,       hourEdit,    minuteEdit, modeBox,
                                   callsignEdit, rstReceivedEdit, nrReceivedEdit, locatorEdit, qthEdit};
    int i = order.indexOf(from);
    // A widget outside the cycle, such as nrSentEdit, starts just before the first stop: forwards
    // from index 10 the next is 0, backwards from 0 it is 10.
    if (i < 0)
        i = backwards ? 0 : order.size() - 1;
    for (int step = 1; step <= order.size(); ++step) {
        // Adding twice the size keeps the value from going negative on the way back. From the
        // locator (9) with the QTH hidden and date and time disabled, step 7 gives (9 + 7 + 22) %
        // 11 = 5, the mode box.
        const int j = (i + (backwards ? -step : step) + order.size() * 2) % order.size();
        QWidget* w = order[j];
        // isVisibleTo leaves out whether the window itself is on the screen, so the cycle also
        // works before it is shown.
        if (w->isEnabled() && w->isVisibleTo(window())) {
            // The Tab reasons are ones selectOnEntry acts on, so the field reached has its text
            // selected.
            w->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

// Returns whether the field may have the key. Fields not named here, such as the received report,
// are left to their validators.
bool EntryPanel::callKeyPress(QLineEdit* field, QKeyEvent* event)
{
    if (isPlainSpace(event)) {
        moveFocus(field, event->modifiers() & Qt::ShiftModifier);
        return false;
    }
    // Enter, arrows, function keys and shortcuts are not text and pass through.
    if (!isCharacterKey(event) || isEnterKey(event))
        return true;
    const QChar ch = event->key() == Qt::Key_Backspace ? QChar(8) : event->text()[0];
    const bool backspace = ch == QChar(8);
    const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (field == dayEdit || field == monthEdit || field == yearEdit || field == hourEdit || field == minuteEdit
        || field == nrReceivedEdit || field == nrSentEdit)
        return backspace || digit;
    if (field == callsignEdit) {
        // With no locator there is nothing to keep, so a leftover LocatorFirst is dropped before
        // it is read below.
        if (locatorEdit->text().isEmpty())
            LocatorFirst = false;
        // One Backspace clears the whole call, and the locator with it unless LocatorFirst is set.
        // The key still passes afterwards, but finds an empty field. The duplicate mark goes too,
        // as it belonged to the cleared call.
        if (backspace && m_backspaceClearsAll) {
            callsignEdit->clear();
            if (!LocatorFirst)
                locatorEdit->clear();
            setDupeState(false);
        }
        // Small letters may pass because the validator turns them into capitals.
        return backspace || ch == QLatin1Char('/') || digit || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
               || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'));
    }
    return true;
}

bool EntryPanel::LOCKeyPress(QLineEdit* field, QKeyEvent* event)
{
    if (isPlainSpace(event)) {
        moveFocus(field, event->modifiers() & Qt::ShiftModifier);
        return false;
    }
    // The test for empty text is needed: a string contains the empty string, so without it keys
    // that carry no text, such as the arrows, would be swallowed in the QTH field.
    if (field == qthEdit && !event->text().isEmpty() && kRefusedInEdiValues.contains(event->text()))
        return false;
    if (field != locatorEdit || !locatorEdit->hasFocus() || !isCharacterKey(event) || isEnterKey(event))
        return true;
    const bool backspace = event->key() == Qt::Key_Backspace;
    if (backspace && m_backspaceClearsAll) {
        locatorEdit->clear();
        LocatorFirst = false;
    } else if (locatorEdit->text().isEmpty()) {
        LocatorFirst = false;
    }
    if (backspace)
        return true;
    // Two letters A-R, two digits, two letters A-X.
    const QChar ch = event->text()[0];
    // The place where the character will land: typing over a selection starts at its beginning.
    // With all of a six-character locator selected this is 0, so a letter A-R is expected.
    const int p = locatorEdit->hasSelectedText() ? locatorEdit->selectionStart() : locatorEdit->cursorPosition();
    const QChar up = ch.toUpper();
    // The test on ch itself is needed because some characters outside ASCII have an ASCII capital:
    // the dotless "ı" becomes "I" and would pass as a letter.
    if (p <= 1)
        return up >= QLatin1Char('A') && up <= QLatin1Char('R') && ch.unicode() < 128;
    if (p <= 3)
        return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (p <= 5)
        return up >= QLatin1Char('A') && up <= QLatin1Char('X') && ch.unicode() < 128;
    // Past the sixth place the pattern has nothing to say; the length check in eventFilter refuses
    // the extra character.
    return true;
}

void EntryPanel::focusField(QWidget* target)
{
    // A field that already has the focus gains nothing, so its text is selected here.
    if (target->hasFocus()) {
        if (auto* field = qobject_cast<QLineEdit*>(target))
            field->selectAll();
        return;
    }
    // Sets the focus with the reason OtherFocusReason, which selectOnEntry does not leave out, so
    // the text is selected on this path too.
    target->setFocus();
}

void EntryPanel::selectOnEntry(QObject* watched, Qt::FocusReason reason)
{
    // An entry field that gains the focus has its whole text selected, so what is typed next replaces
    // it: when the program moves the focus, on Space and Tab. A mouse click places the caret instead;
    // a window or menu coming back leaves the selection as it was.
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason
        || reason == Qt::PopupFocusReason)
        return;
    field->selectAll();
}

void EntryPanel::fieldEntered(QObject* field)
{
    // Skip::None is kept for the mode, band, locator and QTH, where all the fields can be
    // completed. The callsign shares the year's value, so an empty year is not filled on entering
    // the call. A report field returns without completing anything.
    Skip skip = Skip::None;
    if (field == dayEdit)
        skip = Skip::Day;
    else if (field == monthEdit)
        skip = Skip::Month;
    else if (field == yearEdit || field == callsignEdit)
        skip = Skip::Year;
    else if (field == hourEdit)
        skip = Skip::Hour;
    else if (field == minuteEdit)
        skip = Skip::Minute;
    else if (field == nrReceivedEdit)
        skip = Skip::NrRcvd;
    else if (field == nrSentEdit)
        skip = Skip::NrSend;
    else if (field != modeBox && field != bandBox && field != locatorEdit && field != qthEdit)
        return;
    guarded([this, skip] { NormalizeEntryFields(skip); });
}
