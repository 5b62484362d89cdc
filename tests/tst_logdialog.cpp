/*
 * Drives the modal dialog that asks for a log name with synthetic keys, clicks and pastes, then
 * checks what it reports. Every test gets a new temporary folder, and the dialog is given the path
 * of a setup.ini there that exists only if the test writes it. Tests that need an answer run the
 * dialog's own modal loop, act on it from a timer and then look at both the returned bool and
 * LogName. Child widgets are found by object name, so renaming one in the dialog breaks these
 * tests.
 */
#include "log/ProgramInfo.h"
#include "storage/IniStore.h"
#include "storage/ui/TLogDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs Execute() and acts on the shown dialog from inside its modal loop.
bool ExecuteAnswering(TLogDialog& dialog, const std::function<void(TLogDialog&)>& act, bool* wasShown = nullptr)
{
    bool shown = false;
    // Must be armed before Execute(), which blocks: the timer fires inside that loop, while the
    // locals captured by reference are still alive. act has to close the dialog, otherwise
    // Execute() does not return.
    QTimer::singleShot(0, &dialog, [&] {
        // Sampled before act runs, because act closes the dialog and it would then read as hidden.
        shown = dialog.isVisible() && dialog.isModal();
        act(dialog);
    });
    const bool result = dialog.Execute();
    if (wasShown)
        *wasShown = shown;
    return result;
}

// Types key by key; QTest::keyClicks knows ASCII only.
void Type(QWidget* widget, const QString& text)
{
    // Goes by UTF-16 unit, so a character outside the basic plane would be sent as two halves.
    for (const QChar c : text) {
        // 'a' has a key code of its own; 'á' (U+00E1) goes out as Key_unknown, and the line edit
        // inserts the text carried by the event.
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Gives null if there is no such child; windowLook() checks that it exists, the other tests use it
// directly.
QLineEdit* Edit1(TLogDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(u"Edit1"_s);
}

} // namespace

class TestLogDialog : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before each test function and again for each data row, so no settings carry
    // over from one row to the next.
    void init();
    void windowLook();
    void captions_data();
    void captions();
    void settingsFileUntouched();
    void typedRefusedCharactersAreDropped_data();
    void typedRefusedCharactersAreDropped();
    void pastedRefusedCharactersAreStripped();
    void escCancels_data();
    void escCancels();
    void cancelButtonCancels();
    void enterInEditPressesOk();
    void okWithNothingTypedGivesEmptyName();
    void repeatedExecuteKeepsText();
    void acceptableLogName_data();
    void acceptableLogName();

private:
    // Replacing the pointer deletes the previous folder together with its contents.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Only builds the path; the file is there only after a test has written it.
    QString settingsPath() const { return m_folder->filePath(u"setup.ini"_s); }
};

void TestLogDialog::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // A failure here makes QTest skip the test that was about to run.
    QVERIFY(m_folder->isValid());
}

void TestLogDialog::windowLook()
{
    TLogDialog dialog(settingsPath());
    QCOMPARE(dialog.objectName(), u"TLogDialog"_s);
    // Window types share bits (Tool includes those of Dialog), so the type is masked out and
    // compared as a whole; the hint flags do not matter.
    QVERIFY((dialog.windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
    QCOMPARE(dialog.size(), QSize(337, 159));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    for (const QString& name : {u"Label2"_s, u"Label1"_s})
        QVERIFY2(dialog.findChild<QLabel*>(name), qPrintable(name));
    QVERIFY(Edit1(dialog));
    QVERIFY(dialog.findChild<QPushButton*>(u"btnOK"_s));
    QVERIFY(dialog.findChild<QPushButton*>(u"btnCancel"_s));
    QVERIFY(dialog.LogName.isEmpty());
}

void TestLogDialog::captions_data()
{
    QTest::addColumn<QString>("limba"); // null: no key written
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("cancel");

    const QString romanian2 = u"Se creaza un LOG nou"_s;
    const QString romanian1 = u"Introduceti numele fisierului fara extensie:"_s;
    const QString english2 = u"A new Log is created"_s;
    const QString english1 = u"Enter the file name without extension:"_s;
    QTest::newRow("Romana") << u"Romana"_s << kProgramBanner << romanian2 << romanian1 << u"OK"_s << u"Cancel"_s;
    QTest::newRow("Engleza") << u"Engleza"_s << kProgramBanner << english2 << english1 << u"OK"_s << u"Cancel"_s;
    QTest::newRow("Ceha") << u"Ceha"_s << kProgramBanner << u"Nový deník vytvořen"_s
                          << u"Vložte název souboru bez rozšíření:"_s << u"OK"_s << u"Zrušit"_s;
    // A missing key and an unknown value differ: without the key the captions are English under
    // the banner title, with an unknown value they stay as designed.
    QTest::newRow("no key: English") << QString() << kProgramBanner << english2 << english1 << u"OK"_s << u"Cancel"_s;
    // The language name is matched with its letter case: "engleza" is not "Engleza", so the
    // designed title and the Romanian labels remain.
    QTest::newRow("lower case: designed")
        << u"engleza"_s << u"LogDialog"_s << romanian2 << romanian1 << u"OK"_s << u"Cancel"_s;
    QTest::newRow("unknown: designed") << u"Germana"_s << u"LogDialog"_s << romanian2 << romanian1 << u"OK"_s
                                       << u"Cancel"_s;
}

void TestLogDialog::captions()
{
    QFETCH(QString, limba);
    QFETCH(QString, title);
    QFETCH(QString, label2);
    QFETCH(QString, label1);
    QFETCH(QString, ok);
    QFETCH(QString, cancel);
    // Tests for null, not for empty: only the row holding QString() skips the write and so runs
    // without a setup.ini.
    if (!limba.isNull()) {
        IniStore store(settingsPath());
        store.writeString(u"Interfata"_s, u"Limba"_s, limba);
    }
    TLogDialog dialog(settingsPath());
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.findChild<QLabel*>(u"Label2"_s)->text(), label2);
    QCOMPARE(dialog.findChild<QLabel*>(u"Label1"_s)->text(), label1);
    QCOMPARE(dialog.findChild<QPushButton*>(u"btnOK"_s)->text(), ok);
    QCOMPARE(dialog.findChild<QPushButton*>(u"btnCancel"_s)->text(), cancel);
}

void TestLogDialog::settingsFileUntouched()
{
    // The dialog only reads the language; a missing file stays missing.
    {
        TLogDialog dialog(settingsPath());
    }
    QVERIFY(!QFile::exists(settingsPath()));

    {
        IniStore store(settingsPath());
        store.writeString(u"Interfata"_s, u"Limba"_s, u"Ceha"_s);
    }
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Whole bytes are compared, so a rewrite that changed only line ends or key order would fail
    // too.
    const QByteArray before = file.readAll();
    // Closed so that the same QFile can be opened again below and read from the start.
    file.close();
    {
        TLogDialog dialog(settingsPath());
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestLogDialog::typedRefusedCharactersAreDropped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("colon and question mark") << u"ab:c?d"_s << u"abcd"_s;
    // Each of the nine refused characters is typed once; the edit must end up empty.
    QTest::newRow("all refused") << u"\\/:*?\"<>|"_s << QString();
    // Only the two slashes go, the dots stay: "../up/x" becomes "..upx".
    QTest::newRow("slashes") << u"../up/x"_s << u"..upx"_s;
    QTest::newRow("blanks, dots and dashes kept") << u"YO 2 log-1.v2"_s << u"YO 2 log-1.v2"_s;
    // Takes the non-ASCII branch of Type().
    QTest::newRow("diacritics kept") << u"Závod"_s << u"Závod"_s;
}

void TestLogDialog::typedRefusedCharactersAreDropped()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    TLogDialog dialog(settingsPath());
    // The dialog is not executed here; the key events are sent straight to the edit.
    Type(Edit1(dialog), typed);
    QCOMPARE(Edit1(dialog)->text(), kept);
}

void TestLogDialog::pastedRefusedCharactersAreStripped()
{
    TLogDialog dialog(settingsPath());
    QLineEdit* edit = Edit1(dialog);
    // insert() puts in the whole string at once without key events, so filtering key presses alone
    // would not pass.
    edit->insert(u"x<y>z|w"_s);
    QCOMPARE(edit->text(), u"xyzw"_s);

    // A paste in the middle keeps the cursor right after what was pasted.
    edit->setCursorPosition(2);
    QGuiApplication::clipboard()->setText(u"1:2\\3"_s);
    edit->paste();
    QCOMPARE(edit->text(), u"xy123zw"_s);
    // The cursor was at 2 and three of the five pasted characters were kept: 2 + 3 = 5, not 7.
    QCOMPARE(edit->cursorPosition(), 5);
}

void TestLogDialog::escCancels_data()
{
    QTest::addColumn<QString>("focus");
    // Esc has to work wherever the focus is, so the key goes to a different widget in each row.
    QTest::newRow("in Edit1") << u"Edit1"_s;
    QTest::newRow("on btnOK") << u"btnOK"_s;
    QTest::newRow("on btnCancel") << u"btnCancel"_s;
}

void TestLogDialog::escCancels()
{
    QFETCH(QString, focus);
    TLogDialog dialog(settingsPath());
    // A leftover name, so that the empty LogName below shows that cancelling clears it and does
    // not merely leave it alone.
    dialog.LogName = u"old"_s;
    bool shown = false;
    const bool result = ExecuteAnswering(
        dialog,
        [&](TLogDialog& d) {
            QTest::keyClicks(Edit1(d), u"contest"_s);
            auto* target = d.findChild<QWidget*>(focus);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        },
        &shown);
    QVERIFY(shown);
    QVERIFY(!result);
    QVERIFY(dialog.LogName.isEmpty());
    QVERIFY(!dialog.isVisible());
}

void TestLogDialog::cancelButtonCancels()
{
    TLogDialog dialog(settingsPath());
    const bool result = ExecuteAnswering(dialog, [](TLogDialog& d) {
        QTest::keyClicks(Edit1(d), u"contest"_s);
        // LogName was empty from the start, so this checks that the typed text is not handed over
        // on Cancel.
        QTest::mouseClick(d.findChild<QPushButton*>(u"btnCancel"_s), Qt::LeftButton);
    });
    QVERIFY(!result);
    QVERIFY(dialog.LogName.isEmpty());
}

void TestLogDialog::enterInEditPressesOk()
{
    TLogDialog dialog(settingsPath());
    // Counts the clicks to show that Enter goes through the OK button, and exactly once.
    QSignalSpy okClicks(dialog.findChild<QPushButton*>(u"btnOK"_s), &QPushButton::clicked);
    const bool result = ExecuteAnswering(dialog, [](TLogDialog& d) {
        QTest::keyClicks(Edit1(d), u"Field Day 2026"_s);
        QTest::keyClick(Edit1(d), Qt::Key_Return);
    });
    QVERIFY(result);
    QCOMPARE(dialog.LogName, u"Field Day 2026"_s);
    QCOMPARE(okClicks.count(), 1);
}

void TestLogDialog::okWithNothingTypedGivesEmptyName()
{
    TLogDialog dialog(settingsPath());
    const bool result = ExecuteAnswering(
        dialog, [](TLogDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>(u"btnOK"_s), Qt::LeftButton); });
    // OK on an empty edit still returns true. Only the bool tells this from Cancel, so a caller
    // has to check the name as well.
    QVERIFY(result);
    QVERIFY(dialog.LogName.isEmpty());
}

void TestLogDialog::repeatedExecuteKeepsText()
{
    TLogDialog dialog(settingsPath());
    QVERIFY(ExecuteAnswering(dialog, [](TLogDialog& d) {
        QTest::keyClicks(Edit1(d), u"vhf"_s);
        // Key_Enter is the keypad key and Key_Return the main one; both have to accept.
        QTest::keyClick(Edit1(d), Qt::Key_Enter);
    }));
    QCOMPARE(dialog.LogName, u"vhf"_s);

    // The same object shown again: the name typed before is still there.
    QString seen;
    QVERIFY(!ExecuteAnswering(dialog, [&](TLogDialog& d) {
        seen = Edit1(d)->text();
        QTest::keyClick(Edit1(d), Qt::Key_Escape);
    }));
    QCOMPARE(seen, u"vhf"_s);
    // Esc empties LogName but not the edit, which is why the next run can continue from "vhf".
    QVERIFY(dialog.LogName.isEmpty());

    // The "2" is added to the kept text instead of replacing it, giving "vhf2".
    QVERIFY(ExecuteAnswering(dialog, [](TLogDialog& d) {
        QTest::keyClicks(Edit1(d), u"2"_s);
        QTest::keyClick(Edit1(d), Qt::Key_Return);
    }));
    QCOMPARE(dialog.LogName, u"vhf2"_s);
}

void TestLogDialog::acceptableLogName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("plain") << u"contest"_s << true;
    QTest::newRow("blanks and dots inside") << u"YO vhf.2026"_s << true;
    QTest::newRow("three dots") << u"..."_s << true;
    QTest::newRow("empty") << QString() << false;
    // The edit lets dots through, so "." and ".." can be typed and have to be refused by this
    // check; "..." is an ordinary name.
    QTest::newRow("dot") << u"."_s << false;
    QTest::newRow("dot dot") << u".."_s << false;
    QTest::newRow("parent path") << u"../x"_s << false;
    QTest::newRow("absolute path") << u"/tmp/x"_s << false;
    QTest::newRow("backslash") << u"a\\b"_s << false;
    QTest::newRow("colon") << u"c:x"_s << false;
    QTest::newRow("asterisk") << u"a*"_s << false;
    QTest::newRow("question mark") << u"a?"_s << false;
    QTest::newRow("double quote") << u"a\""_s << false;
    QTest::newRow("less than") << u"a<"_s << false;
    QTest::newRow("greater than") << u"a>"_s << false;
    QTest::newRow("vertical bar") << u"a|"_s << false;
}

void TestLogDialog::acceptableLogName()
{
    QFETCH(QString, name);
    QFETCH(bool, acceptable);
    // The check is static and needs no dialog, so it also covers names that could not be typed
    // into the edit.
    QCOMPARE(TLogDialog::IsAcceptableLogName(name), acceptable);
}

// Widgets need a full application object, which this macro creates before it runs the tests.
QTEST_MAIN(TestLogDialog)
#include "tst_logdialog.moc"
