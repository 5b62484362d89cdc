/*
 * Drives the TForm2 dialog with simulated keys, clicks and pastes, then checks what it shows,
 * which boxes it raises and what it writes to the settings file. A test builds a fresh Env, puts
 * keys in the store, opens the dialog, acts on controls found by object name, and reads back the
 * store, the file bytes and the boxes and errors kept by FakePlatform. Keys have to be in the
 * store before the dialog opens, because its fields are filled from there. Functions ending in
 * _data supply rows to the test of the same name. Env fixes the clock, so default dates can be
 * compared exactly.
 */
#include "config/ui/TForm2.h"

#include "FakePlatform.h"
#include "i18n/Languages.h"
#include "storage/DateTimeUtil.h"
#include "storage/IniStore.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Gives the expected values of the period keys. The date and time are taken as they stand, with no
// shift by the platform's two-hour offset: a start stored from 14:00 is shown as 14 in the hour
// field.
qint64 unixTime(int year, int month, int day, int hour, int minute)
{
    return DateTimeToUnixTime(EncodeDateTime(year, month, day, hour, minute));
}

// One program folder with its settings store, the platform double and the English messages.
struct Env
{
    // Declared first because the store's initialiser asks it for a path. It is destroyed last, and
    // QTemporaryDir then deletes the folder, so no settings pass from one Env to the next.
    QTemporaryDir dir;
    IniStore store{dir.filePath(QStringLiteral("setup.ini"))};
    FakePlatform platform;
    MessageTable messages;
    // Declared last so that it is destroyed before the store, platform and messages handed to its
    // constructor. It stays null until open() runs.
    std::unique_ptr<TForm2> dialog;

    Env()
    {
        // The dialog gets this same table, and missingTime() looks up its expected text in it.
        // That test therefore checks which slot is chosen, not the wording.
        messages.fill(Language::English);
        // 2026-06-06 23:30 UTC is already 7 June on the local clock.
        platform.utc = QDateTime(QDate(2026, 6, 6), QTime(23, 30, 0), Qt::UTC);
        // Two hours added to 23:30 give 01:30 on the next day. A default date taken from UTC
        // instead of local time would come out as 6 June and fail the tests that expect 7 June.
        platform.localOffsetSecs = 2 * 3600;
    }

    // A configured one-period contest with statistics, in English (one whole-file write keeps tests quick).
    void seedContest()
    {
        // The stage 2 times are stored although the stage 2 flag is False. They follow stage 1
        // correctly (it ends on 7 June at 13:59, stage 2 runs from 15:00 to 18:05), so a test can
        // switch stage 2 on and get a valid order without setting more fields. A test that needs
        // another value overwrites a single key after this call.
        store.replaceLines({
            "[Interfata]",
            "Limba=Engleza",
            "[EDI]",
            "TName=YO VHF CONTEST",
            "PBand=432 MHz",
            "PSect=SINGLE",
            "STXEq=IC-9700",
            "SPowe=100",
            "SRXEq=IC-9700",
            "SAnte=2X17EL",
            "SAntH1=12",
            "SAntH2=310 asl",
            "CQSOs=12;3",
            "CQSOP=2500",
            "CODXC=OK1KHL;JN79US;612",
            "PCall=YO3XYZ",
            "PWWLo=KN34AA",
            "RHBBS=yo3xyz@example.org",
            "[Setari]",
            "Etapa doua=False",
            QStringLiteral("Etapa 1-a start=%1").arg(unixTime(2026, 6, 6, 14, 0)),
            QStringLiteral("Etapa 1-a stop=%1").arg(unixTime(2026, 6, 7, 13, 59)),
            QStringLiteral("Etapa 2-a start=%1").arg(unixTime(2026, 6, 7, 15, 0)),
            QStringLiteral("Etapa 2-a stop=%1").arg(unixTime(2026, 6, 7, 18, 5)),
            "MoonContest=1",
            "Locator=BUCURESTI",
        });
    }

    TForm2& open()
    {
        // The dialog belongs to Env, and the returned reference is valid as long as Env is, unless
        // open() is called again, which destroys the earlier dialog. Saving or closing just hides
        // it, so tests can still read its fields afterwards.
        dialog = std::make_unique<TForm2>(store, platform, messages);
        dialog->show();
        // Makes the dialog the active window without waiting for a window manager, so that focus
        // works in it under test.
        QApplication::setActiveWindow(dialog.get());
        return *dialog;
    }

    // Finds a control by object name, as a QLineEdit unless another type is named. The type has to
    // match as well as the name. Call open() first, since the search starts at the dialog.
    template <typename T = QLineEdit> T* field(const char* name) const
    {
        T* widget = dialog->findChild<T*>(QLatin1String(name));
        // Stops the whole run with the missing name in the message. Returning null would crash the
        // caller with no hint of which control was asked for.
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    // Reads the file from disk and not through the store, so comparing two results shows whether
    // anything was written. A file that can't be opened gives an empty array.
    QByteArray fileBytes() const
    {
        QFile file(store.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The default text tells a missing key from a key stored with an empty value: the first reads
    // as "<absent>", the second as an empty string.
    QString read(const char* section, const char* key) const
    {
        return store.readString(QLatin1String(section), QLatin1String(key), QStringLiteral("<absent>"));
    }

    // Replaces the text of an edit by typing, as the operator does.
    void retype(const char* name, const QString& text)
    {
        // The field is emptied first because typed keys are added to the text already there.
        // Typing goes through the key filters and the length limit, and setText() does not pass
        // through key handling. Use this for enabled fields: a disabled widget ignores keys and
        // would be left empty.
        QLineEdit* edit = field(name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Presses the save button as the operator would. On success the dialog hides; after a refused
    // save it stays visible, so tests check isVisible() to tell the two apart.
    void clickSave() { QTest::mouseClick(field<QPushButton>("Salvez"), Qt::LeftButton); }
};

// The order is start hour, stop hour, start minute, stop minute, first for stage 1 and then for
// stage 2. Lists of expected times in the tests must follow it: 14:00 to 13:59 is written "14",
// "13", "00", "59".
const char* const kTimeFields[8] = {"ora_et1_start", "ora_et1_stop", "min_et1_start", "min_et1_stop",
                                    "ora_et2_start", "ora_et2_stop", "min_et2_start", "min_et2_stop"};

} // namespace

// Qt Test calls the private slots one after another in the order of declaration. A slot ending in
// _data is not run as a test; it fills the table, and its partner then runs once for each row.
// Every test makes its own Env, so the order carries no state between them.
class TestConfigDialog : public QObject
{
    Q_OBJECT

private slots:
    // Loading
    void loadsConfiguredContest();
    void legaturiTab_data();
    void legaturiTab();
    void newLogDefaults();
    void storedZeroInstantOpensAtNow();
    void stageTwoFlagLoading_data();
    void stageTwoFlagLoading();
    void bandNotInListSelectsNothing();

    // Key filters and change events
    void hourAndMinuteFilter_data();
    void hourAndMinuteFilter();
    void locatorMask_data();
    void locatorMask();
    void upperCaseEdits();
    void multiplierDigitsOnly();
    void changeEventsClearConfigSaved_data();
    void changeEventsClearConfigSaved();

    // Saving
    void savesEveryKey();
    void equalStartAndEndAccepted();
    void stageTwoEqualBoundariesAccepted();
    void missingTime_data();
    void missingTime();
    void outOfRangeField_data();
    void outOfRangeField();
    void badOrder_data();
    void badOrder();
    void stageTwoOffStillWritesStageTwo();
    void stageTwoOnStopDateIsStageTwoEnd();
    void notANumberInTimeField_data();
    void notANumberInTimeField();
    void newLogSaveEmptiesEquipment();

    // Closing
    void closeWithoutChangesAsksNothing_data();
    void closeWithoutChangesAsksNothing();
    void renuntAfterEditAsks_data();
    void renuntAfterEditAsks();
    void emptyMultiplierStoredAsOne();
    void failedSaveOnCloseStillCloses();
    void enterPressesNoButton();
    void modalRunEndsWithTheSave();

    // Captions
    void captions_data();
    void captions();
};

// ---------------------------------------------------------------------------------------------------------------

void TestConfigDialog::loadsConfiguredContest()
{
    Env env;
    env.seedContest();
    TForm2& dialog = env.open();

    // Filling the fields during loading must not count as an edit. If the flag were cleared here,
    // closing an untouched dialog would ask whether to save.
    QVERIFY(dialog.ConfigSaved());
    QCOMPARE(env.field("Edit25")->text(), QStringLiteral("YO VHF CONTEST"));
    QVERIFY(!env.field<QCheckBox>("CheckBox2")->isChecked());
    // The seeded flag is False, so stage 2 controls must be disabled. An edit, a date picker and a
    // label are probed, one of each kind.
    QVERIFY(!env.field("ora_et2_start")->isEnabled());
    QVERIFY(!env.field<QDateTimeEdit>("DateTimePicker4")->isEnabled());
    QVERIFY(!env.field<QLabel>("Label35")->isEnabled());
    QCOMPARE(env.field<QDateTimeEdit>("DateTimePicker1")->date(), QDate(2026, 6, 6));
    QCOMPARE(env.field<QDateTimeEdit>("DateTimePicker2")->date(), QDate(2026, 6, 7));
    QCOMPARE(env.field<QDateTimeEdit>("DateTimePicker1")->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    // In the order of kTimeFields: stage 1 runs from 14:00 to 13:59 and stage 2 from 15:00 to
    // 18:05. Stage 2 times are loaded even though the stage is off, and minutes keep their leading
    // zero.
    const QStringList times = {"14", "13", "00", "59", "15", "18", "00", "05"};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(env.field(kTimeFields[i])->text(), times.at(i));
    QCOMPARE(env.field<QComboBox>("ComboBox3")->currentText(), QStringLiteral("432 MHz"));
    QCOMPARE(env.field<QComboBox>("ComboBox3")->count(), 10);
    QCOMPARE(env.field("Edit30")->text(), QStringLiteral("SINGLE"));
    QCOMPARE(env.field("Edit17")->text(), QStringLiteral("IC-9700"));
    QCOMPARE(env.field("Edit29")->text(), QStringLiteral("310 asl"));
    QCOMPARE(env.field("Edit1")->text(), QStringLiteral("YO3XYZ"));
    QCOMPARE(env.field("Edit2")->text(), QStringLiteral("KN34AA"));
    QCOMPARE(env.field("Edit14")->text(), QStringLiteral("yo3xyz@example.org"));
    QCOMPARE(env.field("Edit31")->text(), QStringLiteral("BUCURESTI"));
    QVERIFY(env.field<QCheckBox>("CheckBox1")->isChecked());
    // The single key CODXC holds "OK1KHL;JN79US;612", and its three items land in these three
    // fields.
    QCOMPARE(env.field("Edit24")->text(), QStringLiteral("OK1KHL"));
    QCOMPARE(env.field("Edit27")->text(), QStringLiteral("JN79US"));
    QCOMPARE(env.field("Edit28")->text(), QStringLiteral("612"));

    const auto* pages = env.field<QTabWidget>("PageControl1");
    QCOMPARE(pages->count(), 7);
    QCOMPARE(pages->tabText(0), QStringLiteral("Contest Data"));
    QCOMPARE(pages->tabText(6), QStringLiteral("Save Changes"));
    QCOMPARE(dialog.size(), QSize(702, 367));
    // A normal load is silent. An error caught on the way would leave an entry here even if the
    // fields looked right.
    QVERIFY(env.platform.boxes.isEmpty());
    QVERIFY(env.platform.errors.isEmpty());
}

void TestConfigDialog::legaturiTab_data()
{
    // The first two columns are the raw values of CQSOs and CQSOP; the other four are the texts
    // expected in the fields. CQSOs holds the number of QSOs and the multiplier, divided by a
    // semicolon.
    QTest::addColumn<QString>("cqsos");
    QTest::addColumn<QString>("cqsop");
    QTest::addColumn<QString>("qsos");
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("average");

    // The average is points divided by QSOs, rounded to a whole number: 2500 / 12 = 208.33, shown
    // as 208.
    QTest::newRow("12 QSOs, 2500 points") << "12;3"
                                          << "2500"
                                          << "12"
                                          << "3"
                                          << "2500"
                                          << "208";
    // 10 / 4 = 2.5 lies halfway and goes to the even neighbour 2. Rounding halves up would show 3.
    QTest::newRow("half rounds to even, down") << "4;1"
                                               << "10"
                                               << "4"
                                               << "1"
                                               << "10"
                                               << "2";
    // 14 / 4 = 3.5 also goes to the even neighbour, here 4. Together with the row above this tells
    // rounding to even from both cutting off, which gives 3 here, and rounding halves up, which
    // gives 3 there.
    QTest::newRow("half rounds to even, up") << "4;1"
                                             << "14"
                                             << "4"
                                             << "1"
                                             << "14"
                                             << "4";
    QTest::newRow("empty log") << ""
                               << ""
                               << ""
                               << ""
                               << ""
                               << "";
    // A hand-edited file must not stop the loading of the fields that follow.
    QTest::newRow("zero QSOs") << "0;1"
                               << "5"
                               << "0"
                               << "1"
                               << "5"
                               << "";
    // The points text is shown unchanged although it can't be converted; the average alone is left
    // blank.
    QTest::newRow("points not a number") << "12;3"
                                         << "many"
                                         << "12"
                                         << "3"
                                         << "many"
                                         << "";
    // With no semicolon the multiplier is blank, but the average is still worked out: 70 / 7 = 10.
    QTest::newRow("no multiplier item") << "7"
                                        << "70"
                                        << "7"
                                        << ""
                                        << "70"
                                        << "10";
}

void TestConfigDialog::legaturiTab()
{
    QFETCH(QString, cqsos);
    QFETCH(QString, cqsop);
    Env env;
    env.seedContest();
    // Written after seeding, so these two keys differ from the configured contest and the rest
    // stays the same.
    env.store.writeString("EDI", "CQSOs", cqsos);
    env.store.writeString("EDI", "CQSOP", cqsop);
    env.open();

    QTEST(env.field("Edit22")->text(), "qsos");
    QTEST(env.field("Edit26")->text(), "multiplier");
    QTEST(env.field("Edit23")->text(), "points");
    QTEST(env.field("Edit33")->text(), "average");
    // Of these four fields the multiplier alone accepts input. The QSO count is disabled, and the
    // points and the average are read-only.
    QVERIFY(!env.field("Edit22")->isEnabled());
    QVERIFY(env.field("Edit23")->isReadOnly());
    QVERIFY(env.field("Edit33")->isReadOnly());
    QVERIFY(!env.field("Edit26")->isReadOnly());
    // Fields loaded after the statistics are still there.
    QCOMPARE(env.field("Edit1")->text(), QStringLiteral("YO3XYZ"));
    QVERIFY(env.platform.errors.isEmpty());
}

void TestConfigDialog::newLogDefaults()
{
    Env env;
    env.seedContest();
    // An empty contest name is what makes the dialog treat the log as new. The remaining seeded
    // keys stay in the file, so the test can show which of them are ignored.
    env.store.writeString("EDI", "TName", "");
    // Set to True on purpose: for a new log the stored flag must not be used, and the check box is
    // expected to be off further down.
    env.store.writeString("Setari", "Etapa doua", "True");
    TForm2& dialog = env.open();

    QVERIFY(dialog.ConfigSaved());
    // The defaults are 14:00 to 14:00 for stage 1 and 15:00 to 18:00 for stage 2, unlike the
    // seeded 13:59 and 18:05, so values taken from the file would be noticed.
    const QStringList times = {"14", "14", "00", "00", "15", "18", "00", "00"};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(env.field(kTimeFields[i])->text(), times.at(i));
    // Today on the local clock, for both periods.
    for (const char* picker : {"DateTimePicker1", "DateTimePicker2", "DateTimePicker3", "DateTimePicker4"})
        QCOMPARE(env.field<QDateTimeEdit>(picker)->date(), QDate(2026, 6, 7));
    QVERIFY(!env.field<QCheckBox>("CheckBox2")->isChecked());
    QVERIFY(!env.field("min_et2_stop")->isEnabled());
    QCOMPARE(env.field<QComboBox>("ComboBox3")->currentText(), QStringLiteral("144 MHz"));
    // The equipment, section and statistics keys have seeded values, yet the fields must be blank.
    // QVERIFY2 prints the field name, because a plain failure inside the loop would not say which
    // one was wrong.
    for (const char* name : {"Edit17", "Edit18", "Edit19", "Edit20", "Edit21", "Edit29", "Edit30", "Edit22", "Edit26",
                             "Edit23", "Edit24", "Edit33"})
        QVERIFY2(env.field(name)->text().isEmpty(), name);
    // The station data is loaded in every case.
    QCOMPARE(env.field("Edit1")->text(), QStringLiteral("YO3XYZ"));
    QCOMPARE(env.field("Edit31")->text(), QStringLiteral("BUCURESTI"));
}

void TestConfigDialog::storedZeroInstantOpensAtNow()
{
    Env env;
    env.seedContest();
    // A stored zero and an empty text are both treated as no time at all. Taken literally, zero
    // would open the dialog in 1970.
    env.store.writeInteger("Setari", "Etapa 1-a start", 0);
    env.store.writeString("Setari", "Etapa 1-a stop", "");
    env.store.writeString("EDI", "PCall", "");
    env.open();

    // Local now is 7 June 01:30.
    QCOMPARE(env.field<QDateTimeEdit>("DateTimePicker1")->date(), QDate(2026, 6, 7));
    QCOMPARE(env.field("ora_et1_start")->text(), QStringLiteral("01"));
    QCOMPARE(env.field("min_et1_start")->text(), QStringLiteral("30"));
    QCOMPARE(env.field("ora_et1_stop")->text(), QStringLiteral("01"));
    // Just the two stage 1 keys were changed, so the stage 2 start still shows its stored hour.
    // The fallback to the current time works key by key.
    QCOMPARE(env.field("ora_et2_start")->text(), QStringLiteral("15"));
    // A present but empty callsign stays empty; only an absent key gives the placeholder.
    QCOMPARE(env.field("Edit1")->text(), QString());
}

void TestConfigDialog::stageTwoFlagLoading_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("checked");
    QTest::newRow("False") << "False" << false;
    QTest::newRow("True") << "True" << true;
    // The stored word is compared with its exact case: "false" is not "False", so stage 2 is
    // switched on.
    QTest::newRow("lower-case false counts as true") << "false" << true;
    // A null QString marks the row in which the key is taken out of the file. An empty string
    // would be a different case, a key that is present without a value.
    QTest::newRow("absent") << QString() << false;
}

void TestConfigDialog::stageTwoFlagLoading()
{
    QFETCH(QString, stored);
    QFETCH(bool, checked);
    Env env;
    env.seedContest();
    if (stored.isNull()) {
        QStringList lines = env.store.lines();
        // Removing the line is what makes the key absent; writing an empty value would keep it in
        // the file.
        lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("Etapa doua")); });
        env.store.replaceLines(lines);
    } else {
        env.store.writeString("Setari", "Etapa doua", stored);
    }
    TForm2& dialog = env.open();
    QCOMPARE(env.field<QCheckBox>("CheckBox2")->isChecked(), checked);
    for (const char* name : {"ora_et2_start", "ora_et2_stop", "min_et2_start", "min_et2_stop"})
        QCOMPARE(env.field(name)->isEnabled(), checked);
    QCOMPARE(env.field<QDateTimeEdit>("DateTimePicker3")->isEnabled(), checked);
    QCOMPARE(env.field<QLabel>("Label34")->isEnabled(), checked);
    // Setting the check box while loading also enables or disables the stage 2 controls, and
    // neither may be taken for an edit by the operator.
    QVERIFY(dialog.ConfigSaved());
}

void TestConfigDialog::bandNotInListSelectsNothing()
{
    Env env;
    env.seedContest();
    env.store.writeString("EDI", "PBand", "47 GHz");
    TForm2& dialog = env.open();
    // The combo box is editable, so a band outside its list can be shown as text with no item
    // selected. The save below must write that text back; going by the index would lose "47 GHz".
    QCOMPARE(env.field<QComboBox>("ComboBox3")->currentIndex(), -1);
    QCOMPARE(env.field<QComboBox>("ComboBox3")->currentText(), QStringLiteral("47 GHz"));
    QVERIFY(dialog.ConfigSaved());
    env.clickSave();
    QCOMPARE(env.read("EDI", "PBand"), QStringLiteral("47 GHz"));
}

// ---------------------------------------------------------------------------------------------------------------

void TestConfigDialog::hourAndMinuteFilter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits") << "ora_et1_start"
                            << "09"
                            << "09";
    QTest::newRow("letters dropped") << "min_et1_start"
                                     << "1a2"
                                     << "12";
    QTest::newRow("signs and blanks dropped") << "ora_et1_stop"
                                              << "-+ 7"
                                              << "7";
    QTest::newRow("two characters at most") << "min_et1_stop"
                                            << "123"
                                            << "12";
    // The first character is an Arabic-Indic three, which QChar::isDigit() accepts. The row
    // therefore fails if the filter uses that function instead of the range 0 to 9.
    QTest::newRow("non-ASCII digit dropped") << "ora_et1_start" << QString::fromUtf8("٣5") << "5";
}

void TestConfigDialog::hourAndMinuteFilter()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    Env env;
    env.seedContest();
    TForm2& dialog = env.open();
    QLineEdit* edit = env.field(field.toLatin1().constData());
    edit->clear();
    // keyClicks knows ASCII only.
    for (QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, edit,
                            c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    QTEST(edit->text(), "expected");
    QFETCH(QString, expected);
    // Backspace has to pass the filter although it is not a digit. It removes the last accepted
    // character: "09" becomes "0", and "7" becomes an empty field.
    expected.chop(1);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), expected);
    QVERIFY(!dialog.ConfigSaved());
}

void TestConfigDialog::locatorMask_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digit first refused") << "2"
                                         << "";
    QTest::newRow("KN24DJ in order") << "KN24DJ"
                                     << "KN24DJ";
    QTest::newRow("lower case turned upper") << "kn24dj"
                                             << "KN24DJ";
    // The mask goes by the length of the accepted text. After K and N a digit is due, so X is
    // dropped; the length is still two, and the 2 that follows is taken, giving KN2.
    QTest::newRow("letter where a digit belongs") << "KNX2"
                                                  << "KN2";
    // After KN24 letters are due, so 3 and 5 are dropped, and D and J then fill places five and
    // six.
    QTest::newRow("only letters after four") << "KN2435DJ"
                                             << "KN24DJ";
    QTest::newRow("six at most") << "KN24DJAB"
                                 << "KN24DJ";
    QTest::newRow("no punctuation") << "K-N.2 4"
                                    << "KN24";
}

void TestConfigDialog::locatorMask()
{
    QFETCH(QString, typed);
    Env env;
    env.open();
    QLineEdit* locator = env.field("Edit2");
    // Nothing was seeded, so this is the locator given when the key is absent. It has to be
    // cleared, as its six characters already fill the field.
    QCOMPARE(locator->text(), QStringLiteral("KN24DJ"));
    locator->clear();
    QTest::keyClicks(locator, typed);
    QTEST(locator->text(), "expected");
}

void TestConfigDialog::upperCaseEdits()
{
    Env env;
    env.open();
    // These fields turn their text to upper case. The two in the second loop, Edit14 and Edit29,
    // must keep it as typed, so that a mail address or a height with its unit isn't changed.
    const char* upper[] = {"Edit25", "Edit30", "Edit1",  "Edit31", "Edit3",  "Edit4",  "Edit5",  "Edit6",
                           "Edit7",  "Edit8",  "Edit9",  "Edit10", "Edit11", "Edit12", "Edit13", "Edit15",
                           "Edit16", "Edit17", "Edit18", "Edit19", "Edit20", "Edit21"};
    for (const char* name : upper) {
        env.retype(name, QStringLiteral("yo3 abc"));
        QVERIFY2(env.field(name)->text() == QStringLiteral("YO3 ABC"), name);
    }
    for (const char* name : {"Edit14", "Edit29"}) {
        env.retype(name, QStringLiteral("yo3 abc"));
        QVERIFY2(env.field(name)->text() == QStringLiteral("yo3 abc"), name);
    }
    // Pasted and loaded texts are turned upper as well.
    env.field("Edit3")->setText(QStringLiteral("str. lunga 5"));
    QCOMPARE(env.field("Edit3")->text(), QStringLiteral("STR. LUNGA 5"));
    // Forty characters are typed and thirty-two are kept, which checks the length limit of this
    // field along with the upper case.
    env.retype("Edit31", QString(40, QLatin1Char('q')));
    QCOMPARE(env.field("Edit31")->text(), QString(32, QLatin1Char('Q')));
}

void TestConfigDialog::multiplierDigitsOnly()
{
    Env env;
    env.open();
    // The letter and the blank are dropped and the digits close up to 123.
    env.retype("Edit26", QStringLiteral("1x2 3"));
    QCOMPARE(env.field("Edit26")->text(), QStringLiteral("123"));
}

void TestConfigDialog::changeEventsClearConfigSaved_data()
{
    QTest::addColumn<QString>("event");
    // The names are matched one by one in the if chain of the test. A name added here needs a
    // branch there, otherwise no event is sent and the final check fails.
    for (const char* e : {"CheckBox1", "CheckBox2", "picker", "edit", "band typed", "band chosen", "hour key dropped",
                          "hour Enter", "Edit31 key", "read-only display"})
        QTest::newRow(e) << e;
}

// Any one of these events must clear the flag, since closing asks about saving by what was
// changed. Some leave the text as it was: a refused letter or Enter in a time field counts as a
// change all the same.
void TestConfigDialog::changeEventsClearConfigSaved()
{
    QFETCH(QString, event);
    Env env;
    env.seedContest();
    TForm2& dialog = env.open();
    QVERIFY(dialog.ConfigSaved());

    if (event == "CheckBox1")
        QTest::mouseClick(env.field<QCheckBox>("CheckBox1"), Qt::LeftButton);
    else if (event == "CheckBox2")
        env.field<QCheckBox>("CheckBox2")->click();
    else if (event == "picker")
        env.field<QDateTimeEdit>("DateTimePicker2")->setDate(QDate(2026, 6, 8));
    else if (event == "edit")
        QTest::keyClicks(env.field("Edit16"), "x");
    else if (event == "band typed")
        QTest::keyClicks(env.field<QComboBox>("ComboBox3")->lineEdit(), "0");
    else if (event == "band chosen")
        env.field<QComboBox>("ComboBox3")->setCurrentIndex(0);
    else if (event == "hour key dropped")
        QTest::keyClicks(env.field("ora_et1_start"), "x");
    else if (event == "hour Enter")
        QTest::keyClick(env.field("min_et1_stop"), Qt::Key_Return);
    else if (event == "Edit31 key")
        QTest::keyClick(env.field("Edit31"), Qt::Key_Return);
    else if (event == "read-only display")
        env.field("Edit28")->setText("700");

    QVERIFY(!dialog.ConfigSaved());
    // The letter was refused and the hour is still 14, so the flag was cleared by the key press
    // and not by a change of text.
    if (event == "hour key dropped")
        QCOMPARE(env.field("ora_et1_start")->text(), QStringLiteral("14"));
}

// ---------------------------------------------------------------------------------------------------------------

void TestConfigDialog::savesEveryKey()
{
    Env env;
    // Apart from the language the store starts empty, so the saved file holds what this dialog
    // writes and no left-over keys.
    env.store.writeString("Interfata", "Limba", "Engleza");
    TForm2& dialog = env.open();
    env.field<QDateTimeEdit>("DateTimePicker1")->setDate(QDate(2026, 9, 5));
    env.field<QDateTimeEdit>("DateTimePicker2")->setDate(QDate(2026, 9, 6));
    env.field<QDateTimeEdit>("DateTimePicker3")->setDate(QDate(2026, 9, 6));
    env.field<QDateTimeEdit>("DateTimePicker4")->setDate(QDate(2026, 9, 6));
    // With the dates set above and the default start of 14:00, stage 1 runs from 5 September 14:00
    // to 6 September 13:59. The default end of 14:00 is changed so that start and end differ in
    // hour and minute too.
    env.retype("ora_et1_stop", "13");
    env.retype("min_et1_stop", "59");
    // Nearly all fields get a different text, so two keys written from each other's field would
    // show up in the file. Most are typed in lower case, which makes the file show the change to
    // upper case as well.
    const char* values[][2] = {
        {"Edit25", "yo vhf"},  {"Edit1", "yo3xyz"},  {"Edit2", "kn34aa"},     {"Edit3", "a1"},       {"Edit4", "a2"},
        {"Edit30", "so"},      {"Edit5", "club"},    {"Edit6", "ion"},        {"Edit7", "yo3r"},     {"Edit8", "r1"},
        {"Edit9", "r2"},       {"Edit10", "012345"}, {"Edit11", "bucuresti"}, {"Edit12", "romania"}, {"Edit13", "0212"},
        {"Edit14", "Mail@X"},  {"Edit15", "op1"},    {"Edit16", "op2"},       {"Edit17", "tx"},      {"Edit18", "50"},
        {"Edit19", "rx"},      {"Edit20", "yagi"},   {"Edit21", "10"},        {"Edit29", "85 m"},    {"Edit26", "2"},
        {"Edit31", "cernica"},
    };
    for (const auto& [name, text] : values)
        env.retype(name, QLatin1String(text));
    QTest::mouseClick(env.field<QCheckBox>("CheckBox1"), Qt::LeftButton);
    env.field<QComboBox>("ComboBox3")->setCurrentText(QStringLiteral("1,3 GHz"));

    env.clickSave();

    QVERIFY(env.platform.boxes.isEmpty());
    QVERIFY(env.platform.errors.isEmpty());
    QVERIFY(dialog.ConfigSaved());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The whole file shows the values and the order of the writes.
    QFile golden(QStringLiteral(TEST_DATA_DIR "/config/saved_setup.ini"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // Bytes become characters one to one in Latin-1, so no difference is lost, and QCOMPARE can
    // print the text. The comparison covers section order, key order and line ends; a change to
    // any of them needs a new reference file.
    QCOMPARE(QString::fromLatin1(env.fileBytes()), QString::fromLatin1(golden.readAll()));
}

void TestConfigDialog::equalStartAndEndAccepted()
{
    Env env;
    env.seedContest();
    TForm2& dialog = env.open();
    // Moves the end to 6 June 14:00, the very minute of the start. A period of zero length is
    // allowed; an end one minute earlier is refused, as badOrder() shows.
    env.field<QDateTimeEdit>("DateTimePicker2")->setDate(QDate(2026, 6, 6));
    env.retype("ora_et1_stop", "14");
    env.retype("min_et1_stop", "0");
    env.clickSave();

    QVERIFY(env.platform.boxes.isEmpty());
    QVERIFY(!dialog.isVisible());
    const QString start = env.read("Setari", "Etapa 1-a start");
    QCOMPARE(start, QString::number(unixTime(2026, 6, 6, 14, 0)));
    QCOMPARE(env.read("Setari", "Etapa 1-a stop"), start);
    QCOMPARE(env.read("EDI", "TDateStart"), QStringLiteral("20260606"));
    QCOMPARE(env.read("EDI", "TDateStop"), QStringLiteral("20260606"));
    // The minute was rewritten with two digits.
    QCOMPARE(env.field("min_et1_stop")->text(), QStringLiteral("00"));
}

void TestConfigDialog::stageTwoEqualBoundariesAccepted()
{
    Env env;
    env.seedContest();
    TForm2& dialog = env.open();
    env.field<QCheckBox>("CheckBox2")->click();
    // Stage 1 ends at 7 June 15:00 exactly when stage 2 starts.
    env.retype("ora_et1_stop", "15");
    env.retype("min_et1_stop", "00");
    env.clickSave();
    QVERIFY(env.platform.boxes.isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(env.read("Setari", "Etapa 1-a stop"), env.read("Setari", "Etapa 2-a start"));
}

void TestConfigDialog::missingTime_data()
{
    // The slot is carried as an int because a plain enum would need registering as a metatype
    // before it could be a column.
    QTest::addColumn<bool>("stage2");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("slot");
    // One blank field, hour or minute, is enough for the message. The wording depends on the
    // number of periods: with stage 2 off the start of the contest is named, with stage 2 on the
    // start of stage 1.
    QTest::newRow("one period, start hour") << false << "ora_et1_start" << int(MsgNoContestStart);
    QTest::newRow("one period, end minute") << false << "min_et1_stop" << int(MsgNoContestEnd);
    QTest::newRow("two periods, stage 1 start") << true << "min_et1_start" << int(MsgNoStage1Start);
    QTest::newRow("two periods, stage 1 end") << true << "ora_et1_stop" << int(MsgNoStage1End);
    QTest::newRow("two periods, stage 2 start") << true << "ora_et2_start" << int(MsgNoStage2Start);
    QTest::newRow("two periods, stage 2 end") << true << "min_et2_stop" << int(MsgNoStage2End);
}

void TestConfigDialog::missingTime()
{
    QFETCH(bool, stage2);
    QFETCH(QString, field);
    QFETCH(int, slot);
    Env env;
    env.seedContest();
    TForm2& dialog = env.open();
    env.field<QCheckBox>("CheckBox2")->setChecked(stage2);
    env.field(field.toLatin1().constData())->clear();
    // Taken after the field is cleared and just before the save. Equal bytes afterwards prove that
    // the check comes before the first write and that no half of the settings was stored.
    const QByteArray before = env.fileBytes();
    env.clickSave();

    QCOMPARE(env.platform.boxes.size(), 1);
    QCOMPARE(env.platform.boxes.at(0).text, env.messages[MsgSlot(slot)]);
    QCOMPARE(env.platform.boxes.at(0).icon, Platform::Icon::Information);
    QCOMPARE(env.platform.boxes.at(0).buttons, int(Platform::Ok));
    QCOMPARE(env.fileBytes(), before);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.ConfigSaved());
}

void TestConfigDialog::outOfRangeField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("hour 24") << "ora_et1_start"
                             << "24";
    QTest::newRow("end hour 99") << "ora_et1_stop"
                                 << "99";
    QTest::newRow("minute 60") << "min_et1_start"
                               << "60";
    // Stage 2 is off in the seeded contest, yet its times are still saved, so their range is
    // checked too.
    QTest::newRow("stage 2 hour checked while stage 2 is off") << "ora_et2_stop"
                                                               << "24";
    QTest::newRow("stage 2 minute checked while stage 2 is off") << "min_et2_start"
                                                                 << "75";
}

void TestConfigDialog::outOfRangeField()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    Env env;
    env.seedContest();
    TForm2& dialog = env.open();
    QLineEdit* edit = env.field(field.toLatin1().constData());
    // The stage-2 fields are disabled with stage 2 off: their text comes from the program.
    if (edit->isEnabled()) {
        edit->clear();
        QTest::keyClicks(edit, text);
    } else {
        // Key events are ignored by a disabled widget, so typing would leave the field as it was
        // and the row would test nothing.
        edit->setText(text);
    }
    auto* pages = env.field<QTabWidget>("PageControl1");
    // Moves away from the first page, so that the return to page 0 checked below must come from
    // the failed save.
    pages->setCurrentIndex(4);
    const QByteArray before = env.fileBytes();
    env.clickSave();

    QVERIFY(edit->text().isEmpty());
    // A disabled stage-2 field cannot take the focus; it is still emptied.
    if (edit->isEnabled())
        QCOMPARE(dialog.focusWidget(), edit);
    QCOMPARE(pages->currentIndex(), 0);
    // Unlike a missing time, an hour or minute out of range raises no box. The signs are the
    // emptied field, the focus in it and the switch to its page.
    QVERIFY(env.platform.boxes.isEmpty());
    QVERIFY(env.platform.errors.isEmpty());
    QCOMPARE(env.fileBytes(), before);
    QVERIFY(dialog.isVisible());
}

void TestConfigDialog::badOrder_data()
{
    QTest::addColumn<bool>("stage2");
    QTest::addColumn<QDate>("stop1");
    QTest::addColumn<QString>("stage2Start");
    QTest::newRow("one period, end a minute before start") << false << QDate(2026, 6, 6) << QString();
    // Stage 1 ends on 7 June at 13:59, and stage 2 would start at 12:00 the same day.
    QTest::newRow("stage 2 starts before stage 1 ends") << true << QDate(2026, 6, 7) << "12";
    // Stage 2 would start at 19:00 and end at the seeded 18:05. Its start does come after stage 1,
    // so this row reaches the check within stage 2.
    QTest::newRow("stage 2 ends before it starts") << true << QDate(2026, 6, 7) << "19";
}

void TestConfigDialog::badOrder()
{
    QFETCH(bool, stage2);
    QFETCH(QDate, stop1);
    QFETCH(QString, stage2Start);
    Env env;
    env.seedContest();
    TForm2& dialog = env.open();
    env.field<QCheckBox>("CheckBox2")->setChecked(stage2);
    env.field<QDateTimeEdit>("DateTimePicker2")->setDate(stop1);
    if (stage2)
        env.retype("ora_et2_start", stage2Start);
    else
        env.retype("min_et1_stop", "59"); // 6 June 13:59, start 14:00
    const QByteArray before = env.fileBytes();
    env.clickSave();

    // Compared as a list and before the boxes, so that an unexpected error is printed with its
    // text instead of showing up as a missing box.
    QCOMPARE(env.platform.errors, QStringList());
    QCOMPARE(env.platform.boxes.size(), 1);
    QCOMPARE(env.platform.boxes.at(0).text, QStringLiteral("Warning! The contest end date or time is incorrect!"));
    QCOMPARE(env.fileBytes(), before);
    QVERIFY(dialog.isVisible());
}

void TestConfigDialog::stageTwoOffStillWritesStageTwo()
{
    Env env;
    env.seedContest();
    TForm2& dialog = env.open();
    env.field<QDateTimeEdit>("DateTimePicker3")->setDate(QDate(2026, 7, 1));
    env.field<QDateTimeEdit>("DateTimePicker4")->setDate(QDate(2026, 7, 2));
    // The field is disabled while stage 2 is off, hence setText(). The single digit also checks
    // that saving rewrites it as 07, and with the seeded minute 05 the end becomes 07:05.
    env.field("ora_et2_stop")->setText("7");
    env.clickSave();

    QVERIFY(!dialog.isVisible());
    QCOMPARE(env.read("Setari", "Etapa doua"), QStringLiteral("False"));
    QCOMPARE(env.read("Setari", "Etapa 2-a start"), QString::number(unixTime(2026, 7, 1, 15, 0)));
    QCOMPARE(env.read("Setari", "Etapa 2-a stop"), QString::number(unixTime(2026, 7, 2, 7, 5)));
    QCOMPARE(env.field("ora_et2_stop")->text(), QStringLiteral("07"));
    // The contest dates come from stage 1 alone here. The stage 2 dates in July are stored under
    // their own keys but must not move the end date past 7 June.
    QCOMPARE(env.read("EDI", "TDateStart"), QStringLiteral("20260606"));
    QCOMPARE(env.read("EDI", "TDateStop"), QStringLiteral("20260607"));
}

void TestConfigDialog::stageTwoOnStopDateIsStageTwoEnd()
{
    Env env;
    env.seedContest();
    TForm2& dialog = env.open();
    env.field<QCheckBox>("CheckBox2")->click();
    QVERIFY(env.field("ora_et2_start")->isEnabled());
    QVERIFY(env.field<QLabel>("Label34")->isEnabled());
    // Puts the end of stage 2 one day after the end of stage 1. The two dates differ, so the saved
    // end date shows which period it was taken from: 8 June, not 7 June.
    env.field<QDateTimeEdit>("DateTimePicker4")->setDate(QDate(2026, 6, 8));
    env.clickSave();

    QVERIFY(!dialog.isVisible());
    QCOMPARE(env.read("Setari", "Etapa doua"), QStringLiteral("True"));
    QCOMPARE(env.read("EDI", "TDateStop"), QStringLiteral("20260608"));
    QCOMPARE(env.read("Setari", "Etapa 2-a stop"), QString::number(unixTime(2026, 6, 8, 18, 5)));
}

void TestConfigDialog::notANumberInTimeField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("pasted 1a") << "ora_et1_start"
                               << "1a"
                               << "'1a' is not a valid integer value";
    // A leading blank is refused as well. The text is two characters long so that it fits the
    // field and reaches the conversion unchanged.
    QTest::newRow("pasted blank") << "min_et1_stop"
                                  << " 5"
                                  << "' 5' is not a valid integer value";
    // Emptied while stage 2 was on, then stage 2 switched off: still converted.
    QTest::newRow("empty stage 2 field") << "min_et2_start"
                                         << ""
                                         << "'' is not a valid integer value";
    // "-1" is a valid integer, so it passes the conversion and fails one step later, when the time
    // is put together. That is why its message differs from the others.
    QTest::newRow("negative hour") << "ora_et1_stop"
                                   << "-1"
                                   << "Invalid argument to time encode";
}

void TestConfigDialog::notANumberInTimeField()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    Env env;
    env.seedContest();
    TForm2& dialog = env.open();
    QLineEdit* edit = env.field(field.toLatin1().constData());
    if (edit->isEnabled()) {
        // Pasting goes past the key filter.
        QGuiApplication::clipboard()->setText(text);
        edit->selectAll();
        edit->paste();
    } else {
        edit->setText(text);
    }
    // Makes sure that the text arrived whole. A length limit or filter that changed it would let
    // the save fail for another reason, or not at all.
    QCOMPARE(edit->text(), text);
    const QByteArray before = env.fileBytes();
    env.clickSave();

    // value(0) gives an empty string if no error was recorded, so the comparison fails cleanly
    // where at(0) would assert on the empty list.
    QTEST(env.platform.errors.value(0), "error");
    QCOMPARE(env.platform.errors.size(), 1);
    QVERIFY(env.platform.boxes.isEmpty());
    QCOMPARE(env.fileBytes(), before);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.ConfigSaved());
}

void TestConfigDialog::newLogSaveEmptiesEquipment()
{
    Env env;
    env.seedContest();
    // With an empty name the dialog opens as a new log and leaves the equipment fields blank,
    // although the file still has values for them. Saving writes those blanks over the old values.
    env.store.writeString("EDI", "TName", "");
    TForm2& dialog = env.open();
    env.retype("Edit25", "new contest");
    env.clickSave();

    QVERIFY(!dialog.isVisible());
    QCOMPARE(env.read("EDI", "TName"), QStringLiteral("NEW CONTEST"));
    // An empty result means that the key is there without a value, since a missing key would read
    // as "<absent>".
    QCOMPARE(env.read("EDI", "STXEq"), QString());
    QCOMPARE(env.read("EDI", "SAntH2"), QString());
    QCOMPARE(env.read("EDI", "PSect"), QString());
    QCOMPARE(env.read("EDI", "PBand"), QStringLiteral("144 MHz"));
    // Saving with the button stores a blank multiplier as it is. On the way through closing it
    // becomes 1, as emptyMultiplierStoredAsOne() shows.
    QCOMPARE(env.read("Statistica", "Multiplicator"), QString());
    QCOMPARE(env.read("EDI", "PCall"), QStringLiteral("YO3XYZ"));
    // The default times of a new log, 14:00 and 18:00, are combined with today on the local clock,
    // 7 June.
    QCOMPARE(env.read("Setari", "Etapa 1-a start"), QString::number(unixTime(2026, 6, 7, 14, 0)));
    QCOMPARE(env.read("Setari", "Etapa 2-a stop"), QString::number(unixTime(2026, 6, 7, 18, 0)));
}

// ---------------------------------------------------------------------------------------------------------------

void TestConfigDialog::closeWithoutChangesAsksNothing_data()
{
    QTest::addColumn<QString>("how");
    for (const char* how : {"RENUNT", "Esc", "close button", "reject"})
        QTest::newRow(how) << how;
}

// Closes the dialog in one of four ways for the two tests below. A text that matches none of the
// first three ends in reject(), so a misspelt row would quietly test that instead.
static void closeBy(Env& env, const QString& how)
{
    if (how == "RENUNT")
        QTest::mouseClick(env.field<QPushButton>("Renunt"), Qt::LeftButton);
    else if (how == "Esc")
        QTest::keyClick(env.field("Edit6"), Qt::Key_Escape);
    else if (how == "close button")
        env.dialog->close();
    else
        env.dialog->reject();
}

void TestConfigDialog::closeWithoutChangesAsksNothing()
{
    QFETCH(QString, how);
    Env env;
    env.seedContest();
    const QByteArray before = env.fileBytes();
    TForm2& dialog = env.open();
    closeBy(env, how);
    QVERIFY(!dialog.isVisible());
    QVERIFY(env.platform.boxes.isEmpty());
    QCOMPARE(env.fileBytes(), before);
}

void TestConfigDialog::renuntAfterEditAsks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    for (const char* how : {"RENUNT", "Esc", "close button"}) {
        // The row name is a temporary, which is fine because newRow() copies it before the
        // statement ends.
        QTest::newRow(qPrintable(QStringLiteral("%1, OK").arg(how))) << how << int(Platform::Ok) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, Cancel").arg(how))) << how << int(Platform::Cancel) << false;
    }
}

void TestConfigDialog::renuntAfterEditAsks()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    Env env;
    env.seedContest();
    const QByteArray before = env.fileBytes();
    TForm2& dialog = env.open();
    env.retype("Edit17", "ft-991");
    // The answer has to be in place before closing, because the question is asked and answered
    // inside that call.
    env.platform.answers = {answer};
    closeBy(env, how);

    // The dialog closes with either answer. Cancel here means closing without saving; it does not
    // lead back to the fields.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(env.platform.boxes.size(), 1);
    QCOMPARE(env.platform.boxes.at(0).text, QStringLiteral("Save changes?"));
    QCOMPARE(env.platform.boxes.at(0).buttons, int(Platform::Ok | Platform::Cancel));
    if (saved) {
        QCOMPARE(env.read("EDI", "STXEq"), QStringLiteral("FT-991"));
        QVERIFY(dialog.ConfigSaved());
    } else {
        QCOMPARE(env.fileBytes(), before);
    }
}

void TestConfigDialog::emptyMultiplierStoredAsOne()
{
    Env env;
    env.seedContest();
    // Leaves the multiplier field blank. The edit of another field below is needed as well, or
    // closing would not ask and nothing would be saved.
    env.store.writeString("EDI", "CQSOs", "");
    TForm2& dialog = env.open();
    QVERIFY(env.field("Edit26")->text().isEmpty());
    env.retype("Edit6", "maria");
    env.platform.answers = {Platform::Ok};
    dialog.close();

    QVERIFY(!dialog.isVisible());
    QCOMPARE(env.read("Statistica", "Multiplicator"), QStringLiteral("1"));
    QCOMPARE(env.read("EDI", "RName"), QStringLiteral("MARIA"));
}

void TestConfigDialog::failedSaveOnCloseStillCloses()
{
    Env env;
    env.seedContest();
    const QByteArray before = env.fileBytes();
    TForm2& dialog = env.open();
    // Clearing the field does two things: it counts as a change, so the question is asked, and it
    // makes the save that follows fail.
    env.field("ora_et1_start")->clear();
    env.platform.answers = {Platform::Ok};
    QTest::mouseClick(env.field<QPushButton>("Renunt"), Qt::LeftButton);

    QVERIFY(!dialog.isVisible());
    // First the question, answered with OK, then the warning from the refused save. The dialog
    // closes even so, and the edits are dropped, unlike after the save button, where it stays
    // open.
    QCOMPARE(env.platform.boxes.size(), 2);
    QCOMPARE(env.platform.boxes.at(0).text, QStringLiteral("Save changes?"));
    QCOMPARE(env.platform.boxes.at(1).text, QStringLiteral("Warning! You have not entered the contest start time"));
    QCOMPARE(env.fileBytes(), before);
}

void TestConfigDialog::enterPressesNoButton()
{
    Env env;
    env.seedContest();
    TForm2& dialog = env.open();
    // In a QDialog, Enter normally presses the default button or an auto-default one. Here it
    // would save or cancel while the operator is still typing, so it must do nothing in a plain
    // field, a time field, the locator or the multiplier.
    for (const char* name : {"Edit6", "ora_et1_start", "Edit2", "Edit26"})
        QTest::keyClick(env.field(name), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QVERIFY(env.platform.boxes.isEmpty());
}

void TestConfigDialog::modalRunEndsWithTheSave()
{
    Env env;
    env.seedContest();
    // Built here and not by open(), which shows the dialog without running it modally. Env::dialog
    // stays null, so field() and clickSave() can't be used in this test.
    TForm2 dialog(env.store, env.platform, env.messages);
    // exec() does not return until the dialog is finished, so the input is queued first. The zero
    // timer fires once the dialog's own event loop is running, and the click on save then ends it.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.findChild<QLineEdit*>("Edit15")->setText("yo3aaa");
        dialog.findChild<QPushButton*>("Salvez")->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(env.read("EDI", "MOpe1"), QStringLiteral("YO3AAA"));
    QVERIFY(env.platform.boxes.isEmpty());
}

// ---------------------------------------------------------------------------------------------------------------

void TestConfigDialog::captions_data()
{
    QTest::addColumn<QString>("language"); // "<absent>" leaves the key out
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");

    QTest::newRow("absent key is English") << "<absent>"
                                           << "TForm2"
                                           << "Configure - Station Data";
    QTest::newRow("English title") << "Engleza"
                                   << "TForm2"
                                   << "Configure - Station Data";
    // Blanks at the start or end of a caption are part of the text, and the comparison is exact,
    // so an editor that trims them would break such rows.
    QTest::newRow("English postal code ends in a blank") << "Engleza"
                                                         << "Label15"
                                                         << "Postal code ";
    QTest::newRow("English save button") << "Engleza"
                                         << "Salvez"
                                         << "SAVE";
    QTest::newRow("English cancel button") << "Engleza"
                                           << "Renunt"
                                           << "CANCEL";
    QTest::newRow("English stage 2") << "Engleza"
                                     << "CheckBox2"
                                     << "2-nd Period ( Optional )";
    QTest::newRow("English tab 6") << "Engleza"
                                   << "TabSheet6"
                                   << "QSOs";
    QTest::newRow("English stage 2 start label") << "Engleza"
                                                 << "Label34"
                                                 << "Beginning Date and Time, UTC";
    QTest::newRow("Czech TX ends in a blank") << "Ceha"
                                              << "Label22"
                                              << "TX ";
    QTest::newRow("Czech RX ends in a blank") << "Ceha"
                                              << "Label23"
                                              << "RX ";
    QTest::newRow("Czech question begins with six blanks") << "Ceha"
                                                           << "Label36" << QString::fromUtf8("      Uložit změny ?");
    QTest::newRow("Czech title") << "Ceha"
                                 << "TForm2" << QString::fromUtf8("Nastavení - Data stanice");
    QTest::newRow("Czech tab 1") << "Ceha"
                                 << "TabSheet1" << QString::fromUtf8("Data závodu");
    QTest::newRow("Czech moon box unchanged") << "Ceha"
                                              << "CheckBox1"
                                              << "MOON log";
    QTest::newRow("Romanian save button") << "Romana"
                                          << "Salvez"
                                          << "SALVEZ";
    QTest::newRow("Romanian label 41") << "Romana"
                                       << "Label41"
                                       << "Etapa 1-a ( cind concursul are o singura etapa )";
    QTest::newRow("Romanian tab 3") << "Romana"
                                    << "TabSheet3"
                                    << "Date responsabil statie";
    // The language name is matched with its case, so "engleza" is an unknown value. Captions then
    // stay as designed, in Romanian; a missing key gives English instead.
    QTest::newRow("other value keeps design title") << "engleza"
                                                    << "TForm2"
                                                    << "Configurare - Date personale";
    QTest::newRow("other value keeps design label") << "engleza"
                                                    << "Label15"
                                                    << "Codul Postal";
    QTest::newRow("other value keeps design button") << "engleza"
                                                     << "Renunt"
                                                     << "RENUNT";
}

void TestConfigDialog::captions()
{
    QFETCH(QString, language);
    QFETCH(QString, control);
    Env env;
    env.seedContest();
    // The marker is never written to the file. For this row the language line is taken out, so
    // that the dialog finds no key at all.
    if (language == "<absent>") {
        QStringList lines = env.store.lines();
        lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("Limba")); });
        env.store.replaceLines(lines);
    } else {
        env.store.writeString("Interfata", "Limba", language);
    }
    TForm2& dialog = env.open();

    QString shown;
    // The name decides where the caption is read: the window title for the dialog itself, the tab
    // text for a page, and otherwise the text of a label or button.
    if (control == "TForm2") {
        shown = dialog.windowTitle();
    } else if (control.startsWith("TabSheet")) {
        auto* pages = env.field<QTabWidget>("PageControl1");
        // A page widget does not hold its own caption. The tab widget does, by index, so the page
        // is looked up by name and its index is asked for first.
        shown = pages->tabText(pages->indexOf(dialog.findChild<QWidget*>(control)));
    } else if (auto* label = dialog.findChild<QLabel*>(control)) {
        shown = label->text();
    } else {
        // QAbstractButton is the common base of push buttons and check boxes, so one search serves
        // both.
        shown = dialog.findChild<QAbstractButton*>(control)->text();
    }
    QTEST(shown, "caption");
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because a Q_OBJECT class defined in a .cpp file has no header for moc to work from.
QTEST_MAIN(TestConfigDialog)
#include "tst_configdialog.moc"
