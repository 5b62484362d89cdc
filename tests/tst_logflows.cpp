// The main window's log flows through the real dialogs: a new log (name dialog and configuration dialog),
// opening a log, and the main window following the configuration dialog.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "log/LogRows.h"
#include "app/ui/LogGrid.h"
#include "app/ui/TForm1.h"
#include "app/ui/TextMemo.h"
#include "i18n/Languages.h"
#include "storage/FolderGuard.h"
#include "storage/IniStore.h"
#include "storage/TextFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// Rule line of 81 plus signs that frames entries in backupall.txt. The tests compare it as a whole
// line, so the count has to match the journal exactly: 80 or 82 signs would fail.
const QString kPlus = QString(81, QLatin1Char('+'));
const QString kLogCreatedEn = QStringLiteral("The log file was created successfully");
const QString kConfirmCancelEn = QStringLiteral("Do you want to cancel the creation of a new log file?");
const QString kLogExistsEn = QStringLiteral("Warning: A log file with this name already exists!\r\n") +
                             QString(13, QLatin1Char(' ')) + QStringLiteral("Please choose a different name.");

// Answers the program's real modal dialogs in turn. Every showing of a modal window is noted; the
// next step whose class matches acts on it (and must close it). A window no step expects is closed
// and recorded, so a test fails instead of hanging.
class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget*)>;

    // Watches the whole application from construction to destruction, so a script has to exist
    // before the call that opens the first dialog. While a modal dialog blocks that call, its
    // nested event loop still delivers timer events. That is how poll() gets to act although the
    // test function itself is stuck.
    ModalScript()
    {
        qApp->installEventFilter(this);
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
        m_timer.start();
    }
    ~ModalScript() override { qApp->removeEventFilter(this); }

    // Steps are used up in the order they were added, one per window. The class name is kept as a
    // bare pointer, not copied, so it must outlive the script, as string literals do. More steps
    // may be added after earlier ones have run, which lets one script serve several dialogs in
    // turn within a test.
    void expect(const char* className, Step step) { m_steps.append({className, std::move(step)}); }
    // True only when no step is left over and no window came uninvited. A mismatch fails it in two
    // ways: the window is listed in unexpected, and the step it did not match stays in the queue.
    // A step counts as used from the moment it starts.
    bool finished() const { return m_steps.isEmpty() && unexpected.isEmpty(); }

    // Takes the name given to expect(), while unexpected takes the window's real class name. The
    // two can differ when a step names a base class.
    QStringList seen;       // class names of the windows answered, in order
    QStringList unexpected; // class names of windows closed because no step expected them

protected:
    // Only notes the window and leaves the answer to poll(). A dialog run by exec() starts its
    // event loop after it has been shown, so a step that closed it during the Show event would act
    // before there is a loop to end.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow() && w->isModal())
                m_shown.append(w);
        }
        // False lets the event go on to its window; returning true would swallow it.
        return false;
    }

private:
    struct Entry
    {
        const char* className;
        Step step;
    };

    // Handles at most one live window per timer tick. It returns after a step or a refusal, so the
    // event loop can close that window and open the next one before the queue is looked at again.
    void poll()
    {
        while (!m_shown.isEmpty()) {
            const QPointer<QWidget> w = m_shown.takeFirst();
            // The window may have been destroyed since its Show event, which makes the QPointer
            // null, or closed again already. A window shown twice is queued twice, and the
            // leftover entry is dropped here too if the window is hidden by then.
            if (!w || !w->isVisible())
                continue;
            // inherits() goes by the class names in the Qt meta-object, so a subclass of the
            // expected class matches as well. With no steps left, a further modal window counts as
            // unexpected.
            if (m_steps.isEmpty() || !w->inherits(m_steps.first().className)) {
                unexpected.append(QString::fromLatin1(w->metaObject()->className()));
                // Rejecting ends the dialog's exec(), so the blocked test call goes on. The
                // waiting step is not consumed and can still serve a later window, but finished()
                // stays false because of the entry just added.
                if (auto* dialog = qobject_cast<QDialog*>(w.data()))
                    dialog->reject();
                return;
            }
            // Taken off the queue and held in a local copy before it runs, so the step does not
            // depend on the list while it acts on the window.
            const Entry entry = m_steps.takeFirst();
            seen.append(QString::fromLatin1(entry.className));
            entry.step(w);
            return;
        }
    }

    QTimer m_timer;
    QList<QPointer<QWidget>> m_shown;
    QList<Entry> m_steps;
};

// Finds a control by type and object name at any depth below the parent. The callers use the
// result directly, without a null test, so the names in the steps have to follow the object names
// in the dialogs; the warning tells which one does not.
template <typename T> T* child(QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QLatin1String(name));
    if (!w)
        qWarning("no child %s", name);
    return w;
}

// Name dialog steps.
ModalScript::Step typeNameAndOk(const QString& name, QString* textBefore = nullptr)
{
    // The step runs later, inside the dialog's event loop, so the name is captured by value.
    // textBefore is captured as a pointer and must still be alive then. The old text is read
    // before clear(), because a name dialog that comes back after a refusal still holds the
    // refused name.
    return [name, textBefore](QWidget* d) {
        auto* edit = child<QLineEdit>(d, "Edit1");
        if (textBefore)
            *textBefore = edit->text();
        edit->clear();
        typeInto(edit, name);
        child<QPushButton>(d, "btnOK")->click();
    };
}

// Leaves the name dialog with Escape after reading the text it opened with. It is the usual last
// step after a refused name, because the flow shows the dialog again until it gets a usable name
// or is given up.
ModalScript::Step escapeName(QString* textShown = nullptr)
{
    return [textShown](QWidget* d) {
        auto* edit = child<QLineEdit>(d, "Edit1");
        if (textShown)
            *textShown = edit->text();
        QTest::keyClick(edit, Qt::Key_Escape);
    };
}

// Configuration dialog steps: optionally edit the fields, then SALVEZ.
ModalScript::Step configureAndSave(const std::function<void(QWidget*)>& edit = {})
{
    // The callback is copied into the step, so a temporary lambda at the call site is fine. An
    // empty std::function is allowed and means saving the dialog as it opened; calling it without
    // the test would throw.
    return [edit](QWidget* d) {
        if (edit)
            edit(d);
        child<QPushButton>(d, "Salvez")->click();
    };
}

// Clears the field first, because the dialog may open with the name of the contest in use and the
// typed text would otherwise join it.
ModalScript::Step setContestName(const QString& name)
{
    return configureAndSave([name](QWidget* d) {
        auto* field = child<QLineEdit>(d, "Edit25");
        field->clear();
        typeInto(field, name);
    });
}

// Leaves the configuration dialog by its Renunt button instead of Salvez, after optionally copying
// the contest name it showed. No field is edited on this way out.
ModalScript::Step renunt(QString* contestNameShown = nullptr)
{
    return [contestNameShown](QWidget* d) {
        if (contestNameShown)
            *contestNameShown = child<QLineEdit>(d, "Edit25")->text();
        child<QPushButton>(d, "Renunt")->click();
    };
}

// Hidden files count, subfolders do not. The result is sorted with QStringList's own order because
// the tests append the names they expect to an earlier list and sort that the same way, so both
// sides of the comparison agree.
QStringList filesIn(const MainWindowFixture& f)
{
    QStringList names = QDir(f.folder()).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// The marker keeps a missing file apart from an empty one. A folder standing in the file's place
// also gives the marker, since it cannot be opened for reading. Two markers compare equal, so
// comparing before and after also proves that a missing file was not created.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Covers the message boxes only, in the order shown. Errors are collected in a separate list of
// the fake platform, so an error never makes one of these comparisons fail.
QStringList boxTexts(const FakePlatform& p)
{
    QStringList texts;
    for (const FakePlatform::Shown& s : p.boxes)
        texts.append(s.text);
    return texts;
}

// Starts at row 0, while contacts start at row 1. A log of two contacts has three rows, and an
// empty log still has two: row 0 and a blank row 1. The tests' row counts of 2 for a fresh log
// come from this.
QStringList gridLines(TForm1& w)
{
    QStringList lines;
    for (int r = 0; r < w.logRows().rowCount(); ++r)
        lines.append(RowToCommaText(w.logRows().row(r)));
    return lines;
}

// The lines of the journal after the last line that starts with the given text.
QStringList journalAfter(const MainWindowFixture& f, const QString& start)
{
    // Searches from the end, so earlier entries with the same beginning are passed over. The
    // matching line is itself the first element of the result, which is why callers read the
    // entry's text with value(0). Without a match the list is empty and value(0) gives an empty
    // string.
    const QStringList journal = f.readLines(QStringLiteral("backupall.txt"));
    for (int i = journal.size() - 1; i >= 0; --i) {
        if (journal[i].startsWith(start))
            return journal.mid(i);
    }
    return {};
}

// Settings lines without the claimed totals, which the main window rewrites after every recomputation.
QStringList withoutTotals(QStringList lines)
{
    // The list was passed by value, so the lines are removed from a copy and the caller's list
    // stays whole. The equals sign is part of each prefix, so a longer key that merely begins the
    // same way is kept.
    lines.removeIf([](const QString& line) {
        return line.startsWith(QLatin1String("CQSOs=")) || line.startsWith(QLatin1String("CQSOP=")) ||
               line.startsWith(QLatin1String("CToSc=")) || line.startsWith(QLatin1String("CODXC="));
    });
    return lines;
}

// The lines before "StartLog".
QStringList headerOf(const QStringList& log)
{
    // The marker has to match as a whole line. The result is empty both when it is absent and when
    // it is the very first line, so a test that compares two headers should also have one side
    // known to hold something.
    const int start = log.indexOf(QStringLiteral("StartLog"));
    return start < 0 ? QStringList() : log.mid(0, start);
}

QStringList rowsOf(const QStringList& log)
{
    const int start = log.indexOf(QStringLiteral("StartLog"));
    const int end = log.indexOf(QStringLiteral("EndLog"));
    return start < 0 || end < start ? QStringList() : log.mid(start + 1, end - start - 1);
}

// Settings of a log written elsewhere: another language, node and contest.
QStringList otherSettings(const QString& logPath, const QString& language, const QString& node, bool moon)
{
    // Starts from the fixture's own settings and swaps single values in place, so the order of the
    // lines stays that of a normal file. The replacements work on text as written there: if the
    // fixture's Limba, TName or MoonContest line changed, they would silently do nothing.
    QStringList lines = MainWindowFixture::contestSettings(logPath);
    lines.replaceInStrings(QStringLiteral("Limba=Engleza"), QStringLiteral("Limba=") + language);
    lines.replaceInStrings(QStringLiteral("TName=TEST CONTEST"), QStringLiteral("TName=OTHER CONTEST"));
    lines.replaceInStrings(QStringLiteral("MoonContest=0"),
                           moon ? QStringLiteral("MoonContest=1") : QStringLiteral("MoonContest=0"));
    // Loading a log writes Server and DXC when they are absent. Having both present from the start
    // lets a test compare setup.ini with this header line by line after the log is opened, with no
    // lines added by the load.
    lines.insert(lines.indexOf(QStringLiteral("[Setari]")) + 1, QStringLiteral("Server=") + node);
    lines.insert(lines.indexOf(QStringLiteral("[Setari]")) + 2, QStringLiteral("DXC=False"));
    return lines;
}

// Rows have 14 comma-separated fields, the last two empty here, hence the two closing commas.
// Several tests rely on the details: the sent numbers 001 and 002 make the next one 003, and
// test.log must still hold exactly these two lines when another log has been opened.
const QStringList kTwoContacts = {
    QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
    QStringLiteral("2,260606,1420,QX2BB,SSB,59,002,59,007,KN25AA,80,80,,"),
};

// Everything an open that fails must leave as it was.
struct Snapshot
{
    // take() fills these by position, so the order of the declarations is part of the code. The
    // first three share a type, and so do the next four; swapping two of them would compile and
    // only mix up the comparisons.
    QByteArray setup, log, journal;
    QString logPath, nameSetting, groupTitle, memo1;
    QStringList grid;

    static Snapshot take(MainWindowFixture& f)
    {
        TForm1& w = f.window();
        return {bytesOf(f.path(QStringLiteral("setup.ini"))),
                bytesOf(f.path(QStringLiteral("test.log"))),
                bytesOf(f.path(QStringLiteral("backupall.txt"))),
                w.logFilePath(),
                w.settings()->readString(QStringLiteral("Setari"), QStringLiteral("Nume Log"), QString()),
                w.ui().GroupBox5->title(),
                w.ui().Memo1->text(),
                gridLines(w)};
    }
};

} // namespace

class TestLogFlows : public QObject
{
    Q_OBJECT
private slots:
    // The program makes its own folder the current directory, which is state of the whole process.
    // Going back to the temp folder before each test keeps one test from starting inside the
    // folder of the one before.
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // --- first start ------------------------------------------------------------------------------

    void firstRunGivingUpEndsProgram_data()
    {
        // Three ways to leave the name dialog without a name. OK on an empty field has to end the
        // same way as Escape and Cancel, so all three rows go through the same checks.
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("Cancel button") << "cancel";
        QTest::newRow("OK with nothing typed") << "ok";
    }
    void firstRunGivingUpEndsProgram()
    {
        // The fixture gets no settings and no log, which makes this a first start. That is what
        // separates it from startupWithoutUsableLog(), where settings exist and giving up leaves
        // the program running.
        QFETCH(QString, how);
        MainWindowFixture f;
        const QStringList before = filesIn(f);
        QString title, label2, label1, ok, cancel;
        ModalScript script;
        // Captures by reference, which is sound because the step runs while f.start() below is
        // still on the stack. The captions are read before the dialog is answered, since the
        // dialog is gone by the time the checks run.
        script.expect("TLogDialog", [&](QWidget* d) {
            title = d->windowTitle();
            label2 = child<QLabel>(d, "Label2")->text();
            label1 = child<QLabel>(d, "Label1")->text();
            ok = child<QPushButton>(d, "btnOK")->text();
            cancel = child<QPushButton>(d, "btnCancel")->text();
            if (how == QLatin1String("esc"))
                QTest::keyClick(child<QLineEdit>(d, "Edit1"), Qt::Key_Escape);
            else if (how == QLatin1String("cancel"))
                child<QPushButton>(d, "btnCancel")->click();
            else
                child<QPushButton>(d, "btnOK")->click();
        });
        TForm1& w = f.start();
        QVERIFY(script.finished());
        QVERIFY(w.startupAborted());
        QVERIFY(!w.isVisible());
        // No settings yet: the dialog speaks the default language, English.
        QCOMPARE(title, QStringLiteral("Vantrebisko   vers.09.04.2026 RO-ENG-CZ"));
        QCOMPARE(label2, QStringLiteral("A new Log is created"));
        QCOMPARE(label1, QStringLiteral("Enter the file name without extension:"));
        QCOMPARE(ok, QStringLiteral("OK"));
        QCOMPARE(cancel, QStringLiteral("Cancel"));
        // Only the journal may be new in the folder. Neither setup.ini nor the lock file that a
        // running program keeps there is in the expected list, so a leftover of either would fail
        // the comparison.
        QStringList expected = before;
        expected << QStringLiteral("backupall.txt");
        expected.sort();
        QCOMPARE(filesIn(f), expected);
        QVERIFY(f.platform.boxes.isEmpty());
    }

    // On the first start the contest name is what the operator types first, without a click: the dialog
    // opens with the focus in that field, its text selected, and the keys land there.
    void firstRunTypesTheContestNameFirst_data()
    {
        // The first start goes through the name dialog before the configuration dialog; the second
        // row opens the configuration dialog on a log that already has a contest name. The typed
        // name has to win in both.
        QTest::addColumn<bool>("firstStart");
        QTest::newRow("first start, new log") << true;
        QTest::newRow("Contest data of an open log") << false;
    }
    void firstRunTypesTheContestNameFirst()
    {
        QFETCH(bool, firstStart);
        MainWindowFixture f;
        if (!firstStart)
            f.writeLog({});
        ModalScript script;
        if (firstStart)
            script.expect("TLogDialog", typeNameAndOk(QStringLiteral("abc")));
        QString focused, selected, shown;
        script.expect("TForm2", configureAndSave([&](QWidget* d) {
                          // QWidget::focusWidget() tells which child of the dialog holds the focus
                          // even when the dialog is not the active window.
                          // QApplication::focusWidget() would give null in that state, and the
                          // test would depend on the window manager.
                          QWidget* focus = d->focusWidget(); // where the keys go once the dialog is active
                          focused = focus ? focus->objectName() : QString();
                          auto* name = child<QLineEdit>(d, "Edit25");
                          // Read before the keys are sent, because typing replaces the selection.
                          // The field is deliberately not cleared: with "TEST CONTEST" in it, the
                          // result is "CUPA DE VARA" alone only if the old text was selected as a
                          // whole.
                          selected = name->selectedText();
                          shown = name->text();
                          if (focus)
                              QTest::keyClicks(focus, QStringLiteral("cupa de vara"));
                      }));
        TForm1& w = f.start();
        // An open log does not bring up the configuration dialog at start, so this case asks for
        // it here, after the window is running. The step was queued earlier and simply waits for
        // it.
        if (!firstStart)
            w.Personaldata1Click();
        QVERIFY(script.finished());
        QCOMPARE(focused, QStringLiteral("Edit25"));
        QCOMPARE(selected, shown);
        QCOMPARE(w.settings()->readString(QStringLiteral("EDI"), QStringLiteral("TName"), QString()),
                 QStringLiteral("CUPA DE VARA"));
    }

    void firstRunCreatesLog()
    {
        MainWindowFixture f;
        f.platform.localOffsetSecs = 3 * 3600; // the journal takes local time
        ModalScript script;
        script.expect("TLogDialog", typeNameAndOk(QStringLiteral("abc")));
        QString callsignOffered;
        script.expect("TForm2", configureAndSave([&](QWidget* d) {
                          callsignOffered = child<QLineEdit>(d, "Edit1")->text();
                          typeInto(child<QLineEdit>(d, "Edit25"), QStringLiteral("my contest"));
                      }));
        TForm1& w = f.start();
        QVERIFY(script.finished());
        QCOMPARE(script.seen, QStringList({QStringLiteral("TLogDialog"), QStringLiteral("TForm2")}));
        QVERIFY(!w.startupAborted());
        QVERIFY(w.isVisible());
        QVERIFY(!w.newLogInProgress());
        QCOMPARE(callsignOffered, QStringLiteral("QX0ABC"));

        const QString logPath = f.path(QStringLiteral("abc.log"));
        QCOMPARE(w.logFilePath(), logPath);
        QCOMPARE(w.settings()->readString(QStringLiteral("Setari"), QStringLiteral("Nume Log"), QString()), logPath);
        QCOMPARE(w.settings()->readString(QStringLiteral("EDI"), QStringLiteral("TName"), QString()),
                 QStringLiteral("MY CONTEST"));
        const QStringList setup = f.readLines(QStringLiteral("setup.ini"));
        QVERIFY(!setup.isEmpty());
        QCOMPARE(f.readLines(QStringLiteral("abc.log")),
                 setup + QStringList({QStringLiteral("StartLog"), QStringLiteral("EndLog")}));

        QCOMPARE(
            journalAfter(f, QStringLiteral("Start program")),
            QStringList({QStringLiteral("Start program in data 06.06.2026 ora 17.30.00"), QString(), kPlus,
                         QStringLiteral("Creat un log nou cu numele abc in data 06.06.2026 ora 17.30.00"), kPlus}));
        QCOMPARE(boxTexts(f.platform), QStringList{kLogCreatedEn});
        QCOMPARE(w.ui().GroupBox5->title(), QStringLiteral("MY CONTEST - ONLINE Log"));
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("144 MHz"));
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("001"));
        QCOMPARE(w.logRows().rowCount(), 2);
    }

    void startupWithoutUsableLog_data()
    {
        QTest::addColumn<QString>("nameLine"); // the Nume Log line of setup.ini; empty: no such line
        QTest::addColumn<bool>("create");
        QTest::newRow("log file missing, Esc") << "Nume Log=%1missing.log" << false;
        QTest::newRow("no log name, Esc") << "" << false;
        QTest::newRow("log file missing, new log") << "Nume Log=%1missing.log" << true;
        QTest::newRow("no log name, new log") << "" << true;
    }
    void startupWithoutUsableLog()
    {
        QFETCH(QString, nameLine);
        QFETCH(bool, create);
        MainWindowFixture f;
        QStringList settings = MainWindowFixture::contestSettings(QString());
        const int at = settings.indexOf(QStringLiteral("Nume Log="));
        if (nameLine.isEmpty())
            settings.removeAt(at);
        else
            settings[at] = nameLine.arg(f.folder());
        f.writeFile(QStringLiteral("setup.ini"), settings);
        const QByteArray setupBefore = bytesOf(f.path(QStringLiteral("setup.ini")));
        const QStringList filesBefore = filesIn(f);

        ModalScript script;
        if (create) {
            script.expect("TLogDialog", typeNameAndOk(QStringLiteral("abc")));
            script.expect("TForm2", setContestName(QStringLiteral("STARTED AGAIN")));
        } else {
            script.expect("TLogDialog", escapeName());
        }
        TForm1& w = f.start();
        QVERIFY(script.finished());
        QVERIFY(!w.startupAborted());
        QVERIFY(w.isVisible());
        if (create) {
            QCOMPARE(w.logFilePath(), f.path(QStringLiteral("abc.log")));
            QCOMPARE(w.ui().GroupBox5->title(), QStringLiteral("STARTED AGAIN - ONLINE Log"));
            QCOMPARE(withoutTotals(headerOf(f.readLines(QStringLiteral("abc.log")))),
                     withoutTotals(f.readLines(QStringLiteral("setup.ini"))));
            return;
        }
        // Giving up keeps the settings; no log file appears, also not after a settings change.
        QCOMPARE(w.logFilePath(), nameLine.isEmpty() ? QString() : f.path(QStringLiteral("missing.log")));
        QCOMPARE(bytesOf(f.path(QStringLiteral("setup.ini"))), setupBefore);
        QCOMPARE(w.logRows().rowCount(), 2);
        w.ui().Stergetot1->trigger();
        QStringList expected = filesBefore;
        expected << QStringLiteral("backupall.txt") << ProgramFolderLock::fileName(); // the lock while it runs
        expected.sort();
        QCOMPARE(filesIn(f), expected);
        QVERIFY(f.readLines(QStringLiteral("setup.ini")).contains(QStringLiteral("BackSpace=all")));
    }

    // After start-up without a usable log (damaged, or its name dialog given up), the entry runs on the
    // clock as after any start: the first contact carries the clock's date and time and the mode's report.
    void entryRunsAfterStartWithoutUsableLog_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("create");
        QTest::newRow("damaged log, new log made") << true << true;
        QTest::newRow("damaged log, name dialog given up") << true << false;
        QTest::newRow("missing log, name dialog given up") << false << false;
    }
    void entryRunsAfterStartWithoutUsableLog()
    {
        QFETCH(bool, damaged);
        QFETCH(bool, create);
        MainWindowFixture f;
        if (damaged) {
            f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                        QStringLiteral("2,260606,1415,QX2BB,SSB")});
        } else {
            f.writeFile(QStringLiteral("setup.ini"),
                        MainWindowFixture::contestSettings(f.path(QStringLiteral("missing.log"))));
        }
        ModalScript script;
        if (create) {
            script.expect("TLogDialog", typeNameAndOk(QStringLiteral("fresh")));
            script.expect("TForm2", setContestName(QStringLiteral("FRESH CONTEST")));
        } else {
            script.expect("TLogDialog", escapeName());
        }
        TForm1& w = f.start();
        QVERIFY(script.finished());
        QVERIFY(w.ui().Timer1->isActive());
        QCOMPARE(w.ui().ZiuaUTC->text(), QStringLiteral("06"));
        QCOMPARE(w.ui().lunautc->text(), QStringLiteral("06"));
        QCOMPARE(w.ui().anulutc->text(), QStringLiteral("2026"));
        QCOMPARE(w.ui().orautc->text(), QStringLiteral("14"));
        QCOMPARE(w.ui().minutulutc->text(), QStringLiteral("30"));
        QCOMPARE(w.ui().rstrcvd->text(), QStringLiteral("59"));
        typeInto(w.ui().call, QStringLiteral("QX3CC"));
        typeInto(w.ui().nrrcvd, QStringLiteral("5"));
        typeInto(w.ui().LOC, QStringLiteral("KN34AA"));
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        if (damaged && !create) {
            // With no log to hold it the contact is not logged: one box says so and the entry keeps it.
            QVERIFY(w.logRows().cell(1, LogRows::ColCall).isEmpty());
            QCOMPARE(w.ui().call->text(), QStringLiteral("QX3CC"));
            QVERIFY(f.platform.errors.last().contains(QStringLiteral("No log file is open")));
            return;
        }
        QCOMPARE(RowToCommaText(w.logRows().row(1)),
                 QStringLiteral("1,260606,1430,QX3CC,SSB,59,001,59,005,KN34AA,141,141,,"));
        if (create) {
            QCOMPARE(w.logFilePath(), f.path(QStringLiteral("fresh.log")));
            QCOMPARE(rowsOf(f.readLines(QStringLiteral("fresh.log"))),
                     QStringList{RowToCommaText(w.logRows().row(1))});
        }
    }

    void restartOpensTheLogLastOpened()
    {
        QDir::setCurrent(QDir::tempPath());
        QString otherPath;
        {
            MainWindowFixture f;
            f.writeLog(kTwoContacts);
            TForm1& w = f.start();
            // A log copied from another computer still names its old place.
            otherPath = f.path(QStringLiteral("copied.log"));
            f.writeFile(QStringLiteral("copied.log"),
                        otherSettings(QStringLiteral("C:\\Contest\\copied.log"), QStringLiteral("Ceha"),
                                      QStringLiteral("Nod2"), false) +
                            QStringList{QStringLiteral("StartLog"), kTwoContacts[1], QStringLiteral("EndLog")});
            f.platform.openAnswers = {otherPath};
            w.ui().IncarcaLOG1->trigger();
            QCOMPARE(w.settings()->readString(QStringLiteral("Setari"), QStringLiteral("Nume Log"), QString()),
                     otherPath);
            w.close();

            // The next start finds the opened log by its new place, in its language, with no new-log flow.
            ModalScript script;
            FakePlatform platform;
            TForm1 again(f.folder(), platform);
            QVERIFY(script.finished());
            QVERIFY(script.seen.isEmpty());
            QVERIFY(!again.startupAborted());
            QCOMPARE(again.logFilePath(), otherPath);
            QCOMPARE(again.ui().GroupBox1->title(), QStringLiteral("Volací znak"));
            QVERIFY(again.ui().Nod[1]->isChecked());
            QCOMPARE(again.logRows().rowCount(), 2);
            QCOMPARE(again.logRows().cell(1, LogRows::ColCall), QStringLiteral("QX2BB"));
            QCOMPARE(again.logRows().cell(1, LogRows::ColNr), QStringLiteral("1"));
        }
    }

    void nameDialogFollowsLanguage_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("label2");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("exists");
        QTest::newRow("Romanian") << "Romana1" << QStringLiteral("Se creaza un LOG nou") << QStringLiteral("Cancel")
                                  << (QStringLiteral("Atentie: Exista un fisier Log cu numele acesta!\r\n") +
                                      QString(21, QLatin1Char(' ')) + QStringLiteral("Alegeti un alt nume."));
        QTest::newRow("Czech") << "Ceha1" << QStringLiteral("Nový deník vytvořen") << QStringLiteral("Zrušit")
                               << (QStringLiteral("Upozornění: Soubor protokolu s tímto názvem již existuje!\r\n") +
                                   QString(29, QLatin1Char(' ')) + QStringLiteral("Zvolte prosím jiný název."));
        QTest::newRow("English") << "Engleza1" << QStringLiteral("A new Log is created") << QStringLiteral("Cancel")
                                 << kLogExistsEn;
    }
    void nameDialogFollowsLanguage()
    {
        QFETCH(QString, item);
        QFETCH(QString, label2);
        QFETCH(QString, cancel);
        QFETCH(QString, exists);
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        w.findChild<QAction*>(item)->trigger();
        ModalScript script;
        QString shownLabel, shownCancel;
        script.expect("TLogDialog", [&](QWidget* d) {
            shownLabel = child<QLabel>(d, "Label2")->text();
            shownCancel = child<QPushButton>(d, "btnCancel")->text();
            typeNameAndOk(QStringLiteral("test"))(d);
        });
        script.expect("TLogDialog", escapeName());
        w.ui().Newlog1->trigger();
        QVERIFY(script.finished());
        QCOMPARE(shownLabel, label2);
        QCOMPARE(shownCancel, cancel);
        QCOMPARE(boxTexts(f.platform), QStringList{exists});
    }

    // --- new log while a log is open --------------------------------------------------------------

    void newLogLeavesAnImportedLogsRemarksBehind()
    {
        // The remarks of an imported EDI file belong to its contest: a new log begun after it has none.
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        f.replaceSetting(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=144 MHz\nRemarks1=Dekuji za spojeni."));
        TForm1& w = f.start();
        QVERIFY(w.ui().Memo1->text().contains(QStringLiteral("Dekuji za spojeni.")));
        ModalScript script;
        script.expect("TLogDialog", typeNameAndOk(QStringLiteral("next")));
        script.expect("TForm2", configureAndSave([](QWidget* d) {
                          typeInto(child<QLineEdit>(d, "Edit25"), QStringLiteral("next contest"));
                      }));
        w.ui().Newlog1->trigger();
        QVERIFY(script.finished());
        QCOMPARE(w.logFilePath(), f.path(QStringLiteral("next.log")));
        QVERIFY(!f.readLines(QStringLiteral("next.log")).join(u'\n').contains(QStringLiteral("Dekuji")));
        QVERIFY(!w.ui().Memo1->text().contains(QStringLiteral("Dekuji")));
        // The imported log keeps them.
        QVERIFY(f.readLines(QStringLiteral("test.log")).contains(QStringLiteral("Remarks1=Dekuji za spojeni.")));
    }

    void newLogFromMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("enter"); // confirm the name with Enter instead of the OK button
        QTest::newRow("Log menu") << "Newlog1" << false;
        QTest::newRow("Help menu") << "Dorescsaincepunlognou1" << false;
        QTest::newRow("Log menu, Enter") << "Newlog1" << true;
    }
    void newLogFromMenu()
    {
        QFETCH(QString, item);
        QFETCH(bool, enter);
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1& w = f.start();
        QCOMPARE(w.logRows().rowCount(), 3);
        const QByteArray oldLog = bytesOf(f.path(QStringLiteral("test.log")));
        f.platform.localOffsetSecs = 3600;

        ModalScript script;
        QString nameShown = QStringLiteral("<not shown>");
        QString label2;
        script.expect("TLogDialog", [&](QWidget* d) {
            label2 = child<QLabel>(d, "Label2")->text();
            if (!enter) {
                typeNameAndOk(QStringLiteral("abc"), &nameShown)(d);
                return;
            }
            auto* edit = child<QLineEdit>(d, "Edit1");
            nameShown = edit->text();
            typeInto(edit, QStringLiteral("abc"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QString contestShown = QStringLiteral("<not shown>"), callShown;
        script.expect("TForm2", configureAndSave([&](QWidget* d) {
                          contestShown = child<QLineEdit>(d, "Edit25")->text();
                          callShown = child<QLineEdit>(d, "Edit1")->text();
                          typeInto(child<QLineEdit>(d, "Edit25"), QStringLiteral("second contest"));
                          child<QComboBox>(d, "ComboBox3")->setCurrentText(QStringLiteral("432 MHz"));
                      }));
        auto* action = w.findChild<QAction*>(item);
        QVERIFY(action);
        action->trigger();
        QVERIFY(script.finished());
        QCOMPARE(label2, QStringLiteral("A new Log is created"));
        QCOMPARE(nameShown, QString());
        QCOMPARE(contestShown, QString()); // opens as for an unconfigured contest
        QCOMPARE(callShown, QStringLiteral("QX0ABC"));

        const QString logPath = f.path(QStringLiteral("abc.log"));
        QCOMPARE(w.logFilePath(), logPath);
        QCOMPARE(w.settings()->readString(QStringLiteral("Setari"), QStringLiteral("Nume Log"), QString()), logPath);
        QCOMPARE(f.readLines(QStringLiteral("abc.log")),
                 f.readLines(QStringLiteral("setup.ini")) +
                     QStringList({QStringLiteral("StartLog"), QStringLiteral("EndLog")}));
        QCOMPARE(bytesOf(f.path(QStringLiteral("test.log"))), oldLog);
        QCOMPARE(
            journalAfter(f, QStringLiteral("Creat un log nou")),
            QStringList({QStringLiteral("Creat un log nou cu numele abc in data 06.06.2026 ora 15.30.00"), kPlus}));
        QCOMPARE(boxTexts(f.platform), QStringList{kLogCreatedEn});

        QCOMPARE(w.logRows().rowCount(), 2);
        QCOMPARE(w.logRows().cell(1, LogRows::ColCall), QString());
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("001"));
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("432 MHz"));
        QCOMPARE(w.ui().GroupBox5->title(), QStringLiteral("SECOND CONTEST - ONLINE Log"));
        QCOMPARE(w.ui().Panel1->text(), QStringLiteral("QX0ABC - 59 001 - KN24EK"));
        QVERIFY(w.ui().Memo1->text().contains(QStringLiteral("PBand=432 MHz")));
        QVERIFY(w.ui().Memo1->text().contains(QStringLiteral("TName=SECOND CONTEST")));
        QVERIFY(!w.ui().Memo2->text().contains(QStringLiteral("QX1AA")));
        QVERIFY(!w.newLogInProgress());
    }

    void existingNameAsksAgainKeepingTheText()
    {
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1& w = f.start();
        const Snapshot before = Snapshot::take(f);
        ModalScript script;
        QString secondText;
        script.expect("TLogDialog", typeNameAndOk(QStringLiteral("test")));
        script.expect("TLogDialog", escapeName(&secondText));
        w.ui().Newlog1->trigger();
        QVERIFY(script.finished());
        QCOMPARE(secondText, QStringLiteral("test"));
        QCOMPARE(boxTexts(f.platform), QStringList{kLogExistsEn});
        QCOMPARE(f.platform.boxes[0].icon, Platform::Icon::Warning);
        const Snapshot after = Snapshot::take(f);
        QCOMPARE(after.setup, before.setup);
        QCOMPARE(after.log, before.log);
        QCOMPARE(after.logPath, before.logPath);
        QCOMPARE(after.grid, before.grid);
    }

    void existingNameThenNewNameCreatesLog()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        ModalScript script;
        script.expect("TLogDialog", typeNameAndOk(QStringLiteral("test")));
        script.expect("TLogDialog", typeNameAndOk(QStringLiteral("fresh")));
        script.expect("TForm2", setContestName(QStringLiteral("FRESH")));
        w.ui().Newlog1->trigger();
        QVERIFY(script.finished());
        QCOMPARE(boxTexts(f.platform), QStringList({kLogExistsEn, kLogCreatedEn}));
        QCOMPARE(w.logFilePath(), f.path(QStringLiteral("fresh.log")));
        QVERIFY(QFile::exists(f.path(QStringLiteral("fresh.log"))));
    }

    // --- contest name left empty --------------------------------------------------------------------

    void emptyContestNameCancelShowsConfigurationAgain()
    {
        MainWindowFixture f;
        f.platform.answers = {Platform::Cancel};
        ModalScript script;
        QString secondName = QStringLiteral("<not shown>");
        script.expect("TLogDialog", typeNameAndOk(QStringLiteral("abc")));
        script.expect("TForm2", configureAndSave());
        script.expect("TForm2", [&](QWidget* d) {
            secondName = child<QLineEdit>(d, "Edit25")->text();
            setContestName(QStringLiteral("NAMED AT LAST"))(d);
        });
        TForm1& w = f.start();
        QVERIFY(script.finished());
        QCOMPARE(script.seen,
                 QStringList({QStringLiteral("TLogDialog"), QStringLiteral("TForm2"), QStringLiteral("TForm2")}));
        QCOMPARE(secondName, QString());
        QCOMPARE(boxTexts(f.platform), QStringList({kConfirmCancelEn, kLogCreatedEn}));
        QCOMPARE(f.platform.boxes[0].icon, Platform::Icon::Warning);
        QCOMPARE(f.platform.boxes[0].buttons, Platform::Ok | Platform::Cancel);
        QVERIFY(!w.startupAborted());
        QCOMPARE(w.ui().GroupBox5->title(), QStringLiteral("NAMED AT LAST - ONLINE Log"));
        QVERIFY(QFile::exists(f.path(QStringLiteral("abc.log"))));
    }

    // The program's own start: the window first, the contest read into it a moment later; a first start
    // whose new log is abandoned there still ends the program.
    void windowFirstReadsTheContestAfterTheWindow()
    {
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1 w(f.folder(), f.platform, TForm1::StartOrder::WindowFirst);
        QVERIFY(!w.startupAborted());
        QVERIFY(w.logFilePath().isEmpty());
        QVERIFY(w.logRows().isEmptyLog(LogRows::ColCall));
        QCOMPARE(w.ui().GroupBox1->title(), QStringLiteral("Callsign")); // the language comes with the window
        w.show();
        w.startContest();
        QVERIFY(!w.startupAborted());
        QCOMPARE(w.logFilePath(), f.path(QStringLiteral("test.log")));
        QCOMPARE(w.logRows().cell(2, LogRows::ColCall), QStringLiteral("QX2BB"));
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("003"));
    }

    void windowFirstAbandonedNewLogEndsProgram()
    {
        MainWindowFixture f;
        ModalScript script;
        script.expect("TLogDialog", [](QWidget* d) { child<QPushButton>(d, "btnCancel")->click(); });
        TForm1 w(f.folder(), f.platform, TForm1::StartOrder::WindowFirst);
        // With this start order the name dialog appears in startContest(), not in the constructor.
        // The flag can therefore turn true only after that call, and the caller has to look at it
        // then.
        QVERIFY(!w.startupAborted());
        w.startContest();
        QVERIFY(script.finished());
        QVERIFY(w.startupAborted());
    }

    void emptyContestNameOkOnFirstRunEndsProgram()
    {
        MainWindowFixture f;
        const QStringList before = filesIn(f);
        // Ok confirms that the new log is to be given up. On a first start there is no earlier
        // contest to go back to, so the program ends, as it does when the name dialog is given up.
        f.platform.answers = {Platform::Ok};
        ModalScript script;
        script.expect("TLogDialog", typeNameAndOk(QStringLiteral("abc")));
        script.expect("TForm2", configureAndSave());
        TForm1& w = f.start();
        QVERIFY(script.finished());
        QCOMPARE(boxTexts(f.platform), QStringList{kConfirmCancelEn});
        QVERIFY(w.startupAborted());
        QVERIFY(!w.isVisible());
        QStringList expected = before;
        expected << QStringLiteral("backupall.txt");
        expected.sort();
        QCOMPARE(filesIn(f), expected); // setup.ini deleted, no abc.log
    }

    void emptyContestNameOkKeepsOpenLog_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("RENUNT") << false;
        QTest::newRow("SALVEZ with other fields changed") << true;
    }
    void emptyContestNameOkKeepsOpenLog()
    {
        QFETCH(bool, save);
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1& w = f.start();
        const Snapshot before = Snapshot::take(f);
        const QString bandBefore = w.ui().band->currentText();
        f.platform.answers = {Platform::Ok};
        ModalScript script;
        script.expect("TLogDialog", typeNameAndOk(QStringLiteral("abc")));
        if (save) {
            script.expect("TForm2", configureAndSave([](QWidget* d) {
                              child<QComboBox>(d, "ComboBox3")->setCurrentText(QStringLiteral("10 GHz"));
                              auto* call = child<QLineEdit>(d, "Edit1");
                              call->clear();
                              typeInto(call, QStringLiteral("QX9ZZ"));
                          }));
        } else {
            script.expect("TForm2", renunt());
        }
        w.ui().Newlog1->trigger();
        QVERIFY(script.finished());
        QCOMPARE(boxTexts(f.platform), QStringList{kConfirmCancelEn});
        QVERIFY(!w.newLogInProgress());
        QVERIFY(!QFile::exists(f.path(QStringLiteral("abc.log"))));
        QCOMPARE(w.settings()->readString(QStringLiteral("EDI"), QStringLiteral("TName"), QString()),
                 QStringLiteral("TEST CONTEST"));
        // Giving up a new log leaves the open contest as it was.
        const Snapshot after = Snapshot::take(f);
        QCOMPARE(after.setup, before.setup);
        QCOMPARE(after.log, before.log);
        QCOMPARE(after.logPath, before.logPath);
        QCOMPARE(after.grid, before.grid);
        QCOMPARE(after.groupTitle, before.groupTitle);
        QCOMPARE(w.ui().band->currentText(), bandBefore);
    }

    void settingsErrorInConfigurationStepEndsTheFlowCleanly()
    {
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1& w = f.start();
        const QByteArray setup = bytesOf(f.path(QStringLiteral("setup.ini")));
        ModalScript script;
        script.expect("TLogDialog", [&](QWidget* d) {
            // A settings file that can no longer be written: a folder in its place.
            QFile::remove(f.path(QStringLiteral("setup.ini")));
            QDir(f.folder()).mkdir(QStringLiteral("setup.ini"));
            typeNameAndOk(QStringLiteral("abc"))(d);
        });
        w.ui().Newlog1->trigger();
        QVERIFY(script.finished());
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY(!w.newLogInProgress());
        QVERIFY(!QFile::exists(f.path(QStringLiteral("abc.log"))));

        // With the file back, the configuration dialog refreshes the main window again.
        QDir(f.folder()).rmdir(QStringLiteral("setup.ini"));
        QFile file(f.path(QStringLiteral("setup.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(setup);
        file.close();
        script.expect("TForm2", setContestName(QStringLiteral("AFTER ERROR")));
        w.ui().Configure1->trigger();
        QVERIFY(script.finished());
        QCOMPARE(w.ui().GroupBox5->title(), QStringLiteral("AFTER ERROR - ONLINE Log"));
    }

    // --- the name dialog's refusals ----------------------------------------------------------------

    void nameDialogRefusesCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("colon and question mark") << "ab:c?d"
                                                 << "abcd";
        QTest::newRow("all refused") << "a\\b/c:d*e?f\"g<h>i|j"
                                     << "abcdefghij";
        QTest::newRow("dots and blanks pass") << "my log.v2"
                                              << "my log.v2";
    }
    void nameDialogRefusesCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        ModalScript script;
        QString shown;
        script.expect("TLogDialog", [&](QWidget* d) {
            typeInto(child<QLineEdit>(d, "Edit1"), typed);
            shown = child<QLineEdit>(d, "Edit1")->text();
            child<QPushButton>(d, "btnOK")->click();
        });
        script.expect("TForm2", setContestName(QStringLiteral("REFUSALS")));
        w.ui().Newlog1->trigger();
        QVERIFY(script.finished());
        QCOMPARE(shown, kept);
        QCOMPARE(w.logFilePath(), f.path(kept + QStringLiteral(".log")));
        QVERIFY(QFile::exists(w.logFilePath()));
        QCOMPARE(journalAfter(f, QStringLiteral("Creat un log nou")).value(0),
                 QStringLiteral("Creat un log nou cu numele %1 in data 06.06.2026 ora 14.30.00").arg(kept));
    }

    void dotNamesRefusedWithMessage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow(".") << ".";
        QTest::newRow("..") << "..";
    }
    void dotNamesRefusedWithMessage()
    {
        QFETCH(QString, name);
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        const Snapshot before = Snapshot::take(f);
        const QStringList filesBefore = filesIn(f);
        ModalScript script;
        QString again;
        script.expect("TLogDialog", typeNameAndOk(name));
        script.expect("TLogDialog", escapeName(&again));
        w.ui().Newlog1->trigger();
        QVERIFY(script.finished());
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY2(f.platform.errors[0].contains(QLatin1Char('"') + name + QLatin1Char('"')),
                 qPrintable(f.platform.errors[0]));
        QCOMPARE(again, name); // the dialog comes back with the text
        QCOMPARE(filesIn(f), filesBefore);
        QCOMPARE(Snapshot::take(f).setup, before.setup);
        QCOMPARE(w.logFilePath(), before.logPath);
    }

    // --- opening a log ------------------------------------------------------------------------------

    void openLogTakesItsSettings_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("moon");
        QTest::addColumn<QString>("callsignCaption");
        QTest::addColumn<QString>("newLogCaption");
        QTest::newRow("Czech, node 3") << "Ceha"
                                       << "Nod3" << false << QStringLiteral("Volací znak")
                                       << QStringLiteral("Nový deník");
        QTest::newRow("Romanian, node 5, moon")
            << "Romana"
            << "Nod5" << true << QStringLiteral("Indicativ") << QStringLiteral("Log nou");
    }
    void openLogTakesItsSettings()
    {
        QFETCH(QString, language);
        QFETCH(QString, node);
        QFETCH(bool, moon);
        QFETCH(QString, callsignCaption);
        QFETCH(QString, newLogCaption);
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1& w = f.start();
        QVERIFY(w.ui().Nod[0]->isChecked());
        QCOMPARE(w.ui().GroupBox3->height(), 71);
        f.platform.localOffsetSecs = 2 * 3600;

        QDir(f.folder()).mkdir(QStringLiteral("elsewhere"));
        const QString otherPath = f.path(QStringLiteral("elsewhere/other.log"));
        const QStringList header = otherSettings(otherPath, language, node, moon);
        f.writeFile(QStringLiteral("elsewhere/other.log"),
                    header + QStringList{QStringLiteral("StartLog"),
                                         QStringLiteral("5,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                                         QStringLiteral("9,260606,1420,QX2BB,CW,599,002,599,007,KN25AA,80,80,,"),
                                         QStringLiteral("12,260606,1430,QX3CC,SSB,59,003,59,011,KN44AA,300,300,,"),
                                         QStringLiteral("EndLog")});
        f.platform.openAnswers = {otherPath};
        w.ui().IncarcaLOG1->trigger();

        QCOMPARE(f.platform.openDialogs.size(), 1);
        const Platform::FileDialog& dialog = f.platform.openDialogs[0];
        QCOMPARE(dialog.title, QStringLiteral("Open your Log in .LOG Format"));
        QCOMPARE(dialog.filter, QStringLiteral("LOG files (.log)|*.log|All files |*.*"));
        QCOMPARE(dialog.defaultSuffix, QStringLiteral("log"));
        QCOMPARE(QDir(dialog.directory), QDir(f.folder()));
        QCOMPARE(QDir(QDir::currentPath()), QDir(f.folder()));
        QVERIFY2(f.platform.errors.isEmpty(), qPrintable(f.platform.errors.join(QLatin1Char('\n'))));

        QCOMPARE(w.logFilePath(), otherPath);
        QCOMPARE(w.settings()->readString(QStringLiteral("Setari"), QStringLiteral("Nume Log"), QString()), otherPath);
        QCOMPARE(withoutTotals(f.readLines(QStringLiteral("setup.ini"))), header);
        QCOMPARE(w.ui().GroupBox1->title(), callsignCaption);
        QCOMPARE(w.ui().Newlog1->text(), newLogCaption);
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(w.ui().Nod[i - 1]->isChecked(), node == QStringLiteral("Nod%1").arg(i));
        QCOMPARE(w.ui().GroupBox3->height(), moon ? 99 : 71);
        QCOMPARE(w.ui().QTH->isEnabled(), moon);
        QCOMPARE(w.ui().Log->isColumnHidden(LogRows::ColQth), !moon);

        QCOMPARE(w.logRows().rowCount(), 4);
        const QStringList calls = {QStringLiteral("QX1AA"), QStringLiteral("QX2BB"), QStringLiteral("QX3CC")};
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(w.logRows().cell(r, LogRows::ColNr), QString::number(r));
            QCOMPARE(w.logRows().cell(r, LogRows::ColCall), calls[r - 1]);
        }
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("004"));
        QCOMPARE(w.ui().GroupBox5->title(), QStringLiteral("OTHER CONTEST - ONLINE Log"));
        QVERIFY(w.ui().Memo1->text().contains(QStringLiteral("QX3CC")));

        const QStringList entry = journalAfter(f, QStringLiteral("Incarcat un log"));
        QCOMPARE(entry.value(0),
                 QStringLiteral("Incarcat un log cu numele %1 in data 06.06.2026 ora 16.30.00").arg(otherPath));
        QCOMPARE(entry.value(1), kPlus);
        const QStringList journal = f.readLines(QStringLiteral("backupall.txt"));
        const int at = journal.lastIndexOf(entry.value(0));
        QCOMPARE(journal.mid(at - 2, 2), QStringList({QString(), kPlus}));
        // The EDI text built after the entry leaves its snapshot.
        QVERIFY(entry.contains(QStringLiteral("Backup creat %1 in data 06.06.2026 ora 16.30.00").arg(otherPath)));

        // The rows of the opened file stay as stored; the old log is untouched.
        QCOMPARE(rowsOf(f.readLines(QStringLiteral("elsewhere/other.log"))).size(), 3);
        QCOMPARE(rowsOf(f.readLines(QStringLiteral("test.log"))), kTwoContacts);
    }

    void openedLogKeepsItsEncoding()
    {
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1& w = f.start();
        // A UTF-8 log from another system whose address is outside the Windows-1250 code page.
        const QString otherPath = f.path(QStringLiteral("utf8.log"));
        QStringList header = otherSettings(otherPath, QStringLiteral("Engleza"), QStringLiteral("Nod1"), false);
        header.insert(header.indexOf(QStringLiteral("[EDI]")) + 1, QStringLiteral("PAdr1=Αθήνα 10431"));
        TextFile::write(otherPath,
                        header + QStringList{QStringLiteral("StartLog"), kTwoContacts[0], QStringLiteral("EndLog")},
                        TextEncoding::Utf8Bom);
        f.platform.openAnswers = {otherPath};
        w.ui().IncarcaLOG1->trigger();
        QVERIFY2(f.platform.errors.isEmpty(), qPrintable(f.platform.errors.join(QLatin1Char('\n'))));
        QCOMPARE(w.settings()->readString(QStringLiteral("EDI"), QStringLiteral("PAdr1"), QString()),
                 QStringLiteral("Αθήνα 10431"));
        QVERIFY(w.ui().Memo1->text().contains(QStringLiteral("PAdr1=Αθήνα 10431")));
        // setup.ini on disk holds the text whole, so the next start reads it back.
        QVERIFY(
            TextFile::read(f.path(QStringLiteral("setup.ini"))).lines.contains(QStringLiteral("PAdr1=Αθήνα 10431")));
        // A settings change copies the settings back into the log without losing a character.
        w.ui().Stergetot1->trigger();
        const TextFileContent log = TextFile::read(otherPath);
        QCOMPARE(log.encoding, TextEncoding::Utf8Bom);
        QVERIFY(log.lines.contains(QStringLiteral("PAdr1=Αθήνα 10431")));
        QVERIFY(log.lines.contains(QStringLiteral("BackSpace=all")));
        QCOMPARE(rowsOf(log.lines), QStringList{kTwoContacts[0]});
    }

    void refusedFileChangesNothing_data()
    {
        QTest::addColumn<QStringList>("content"); // empty: no file at all
        QTest::addColumn<QString>("mention");     // a further text the message must carry
        const QStringList settings = MainWindowFixture::contestSettings(QStringLiteral("x.log"));
        QTest::newRow("no StartLog") << (settings + kTwoContacts + QStringList{QStringLiteral("EndLog")})
                                     << QStringLiteral("StartLog");
        QTest::newRow("no EndLog") << (settings + QStringList{QStringLiteral("StartLog")} + kTwoContacts)
                                   << QStringLiteral("EndLog");
        const QStringList shortRow =
            settings + QStringList{QStringLiteral("StartLog"), kTwoContacts[0],
                                   QStringLiteral("2,260606,1420,QX2BB,SSB,59,002,59,007,KN25AA,80,80"),
                                   QStringLiteral("EndLog")};
        QTest::newRow("row of 13 fields") << shortRow << QStringLiteral("line %1").arg(settings.size() + 3);
        QTest::newRow("plain text") << QStringList{QStringLiteral("hello"), QStringLiteral("world")}
                                    << QStringLiteral("StartLog");
        QTest::newRow("missing file") << QStringList() << QString();
    }
    void refusedFileChangesNothing()
    {
        QFETCH(QStringList, content);
        QFETCH(QString, mention);
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1& w = f.start();
        const QString bad = f.path(QStringLiteral("bad.log"));
        if (!content.isEmpty())
            f.writeFile(QStringLiteral("bad.log"), content);
        const QByteArray badBytes = bytesOf(bad);
        const Snapshot before = Snapshot::take(f);
        const QString captionBefore = w.ui().GroupBox1->title();

        f.platform.openAnswers = {bad};
        w.ui().IncarcaLOG1->trigger();

        QCOMPARE(f.platform.errors.size(), 1);
        const QString error = f.platform.errors[0];
        QVERIFY2(error.contains(QDir::toNativeSeparators(bad)), qPrintable(error));
        if (!mention.isEmpty())
            QVERIFY2(error.contains(mention), qPrintable(error));
        const Snapshot after = Snapshot::take(f);
        QCOMPARE(after.setup, before.setup);
        QCOMPARE(after.log, before.log);
        QCOMPARE(after.journal, before.journal);
        QCOMPARE(after.logPath, before.logPath);
        QCOMPARE(after.nameSetting, before.nameSetting);
        QCOMPARE(after.grid, before.grid);
        QCOMPARE(after.groupTitle, before.groupTitle);
        QCOMPARE(after.memo1, before.memo1);
        QCOMPARE(bytesOf(bad), badBytes);
        QCOMPARE(w.ui().GroupBox1->title(), captionBefore);
        QCOMPARE(QDir(QDir::currentPath()), QDir(f.folder()));

        // The open log still takes its changes.
        w.ui().Stergetot1->trigger();
        QCOMPARE(headerOf(f.readLines(QStringLiteral("test.log"))), f.readLines(QStringLiteral("setup.ini")));
        QCOMPARE(bytesOf(bad), badBytes);
    }

    void settingsWriteFailureOnOpenKeepsTheOpenLog()
    {
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1& w = f.start();
        const QString otherPath = f.path(QStringLiteral("other.log"));
        f.writeFile(QStringLiteral("other.log"),
                    otherSettings(otherPath, QStringLiteral("Ceha"), QStringLiteral("Nod3"), false) +
                        QStringList{QStringLiteral("StartLog"), kTwoContacts[1], QStringLiteral("EndLog")});
        const QByteArray otherBytes = bytesOf(otherPath);
        const Snapshot before = Snapshot::take(f);
        const QByteArray setup = before.setup;
        // setup.ini cannot be replaced: a folder stands in its place.
        QFile::remove(f.path(QStringLiteral("setup.ini")));
        QDir(f.folder()).mkdir(QStringLiteral("setup.ini"));
        f.platform.openAnswers = {otherPath};
        w.ui().IncarcaLOG1->trigger();
        QCOMPARE(f.platform.errors.size(), 1);
        QCOMPARE(w.logFilePath(), before.logPath);
        QCOMPARE(gridLines(w), before.grid);
        QCOMPARE(bytesOf(otherPath), otherBytes);

        // With the settings file back, the next contact goes to the log that stayed open.
        QDir(f.folder()).rmdir(QStringLiteral("setup.ini"));
        QFile file(f.path(QStringLiteral("setup.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(setup);
        file.close();
        typeInto(w.ui().call, QStringLiteral("QX7GG"));
        typeInto(w.ui().nrrcvd, QStringLiteral("3"));
        typeInto(w.ui().LOC, QStringLiteral("KN34AA"));
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        QCOMPARE(rowsOf(f.readLines(QStringLiteral("test.log"))).size(), 3);
        QCOMPARE(bytesOf(otherPath), otherBytes);
    }

    void cancelInFileDialogChangesNothing()
    {
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1& w = f.start();
        const Snapshot before = Snapshot::take(f);
        w.ui().IncarcaLOG1->trigger();
        QCOMPARE(f.platform.openDialogs.size(), 1);
        QVERIFY(f.platform.errors.isEmpty());
        QVERIFY(f.platform.boxes.isEmpty());
        const Snapshot after = Snapshot::take(f);
        QCOMPARE(after.setup, before.setup);
        QCOMPARE(after.log, before.log);
        QCOMPARE(after.journal, before.journal);
        QCOMPARE(after.logPath, before.logPath);
        QCOMPARE(after.grid, before.grid);
        QCOMPARE(after.memo1, before.memo1);
        QCOMPARE(QDir(QDir::currentPath()), QDir(f.folder()));
    }

    // --- settings changes without a log file ---------------------------------------------------------

    void settingsChangeWithoutLogFileLeavesNoFile_data()
    {
        // The items are object names of menu actions, looked up with findChild(). Each one changes
        // a setting that would normally be copied into the log file as well.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("settingLine"); // what setup.ini holds afterwards
        QTest::newRow("BackSpace all") << "Stergetot1"
                                       << "BackSpace=all";
        QTest::newRow("BackSpace char") << "Stergecaracter1"
                                        << "BackSpace=chr";
        QTest::newRow("offline") << "Offlinelog1"
                                 << "Log=OFFLINE Log";
        QTest::newRow("online") << "Onlinelog1"
                                << "Log=ONLINE Log";
        QTest::newRow("Czech") << "Ceha1"
                               << "Limba=Ceha";
        QTest::newRow("Romanian") << "Romana1"
                                  << "Limba=Romana";
        QTest::newRow("node 4") << "Nod4"
                                << "Server=Nod4";
        QTest::newRow("configuration") << "Configure1"
                                       << "TName=TEST CONTEST";
    }
    void settingsChangeWithoutLogFileLeavesNoFile()
    {
        QFETCH(QString, item);
        QFETCH(QString, settingLine);
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1& w = f.start();
        // The log disappears while the window has it open. The removal is verified, because with
        // the file still there the check for its absence would be about something else.
        QVERIFY(QFile::remove(f.path(QStringLiteral("test.log"))));
        ModalScript script;
        // This action alone opens a dialog. A step queued for the other rows would never be used
        // and finished() would fail.
        if (item == QLatin1String("Configure1"))
            script.expect("TForm2", configureAndSave());
        auto* action = w.findChild<QAction*>(item);
        QVERIFY(action);
        action->trigger();
        QVERIFY(script.finished());
        // The copy into the log has to be skipped quietly when the file is gone. Creating it would
        // leave a log with settings and without the contacts, and reporting an error would stop
        // the operator at every menu click.
        QVERIFY(!QFile::exists(f.path(QStringLiteral("test.log"))));
        QVERIFY2(f.platform.errors.isEmpty(), qPrintable(f.platform.errors.join(QLatin1Char('\n'))));
        QVERIFY2(f.readLines(QStringLiteral("setup.ini")).contains(settingLine),
                 qPrintable(f.readLines(QStringLiteral("setup.ini")).join(QLatin1Char('\n'))));
    }

    // --- the main window follows the configuration dialog --------------------------------------------

    void configurationDialogRefreshesMainWindow()
    {
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1& w = f.start();
        QCOMPARE(w.ui().GroupBox3->height(), 71);
        QVERIFY(!w.ui().QTH->isEnabled());
        QVERIFY(!w.ui().rstrcvd->isEnabled());
        QVERIFY(w.ui().Log->isColumnHidden(LogRows::ColQth));

        ModalScript script;
        script.expect("TForm2", configureAndSave([](QWidget* d) {
                          child<QCheckBox>(d, "CheckBox1")->setChecked(true);
                          typeInto(child<QLineEdit>(d, "Edit31"), QStringLiteral("Bucuresti"));
                          auto* multiplier = child<QLineEdit>(d, "Edit26");
                          multiplier->clear();
                          typeInto(multiplier, QStringLiteral("2"));
                          child<QComboBox>(d, "ComboBox3")->setCurrentText(QStringLiteral("432 MHz"));
                          auto* name = child<QLineEdit>(d, "Edit25");
                          name->clear();
                          typeInto(name, QStringLiteral("moon night"));
                      }));
        w.ui().Configure1->trigger();
        QVERIFY(script.finished());
        QVERIFY2(f.platform.errors.isEmpty(), qPrintable(f.platform.errors.join(QLatin1Char('\n'))));

        QCOMPARE(w.ui().GroupBox3->height(), 99);
        QVERIFY(w.ui().QTH->isEnabled());
        QVERIFY(w.ui().rstrcvd->isEnabled());
        QVERIFY(!w.ui().Log->isColumnHidden(LogRows::ColQth));
        QCOMPARE(w.ui().Panel1->text(), QStringLiteral("QX0ABC - 59 003 - KN24EK - BUCURESTI"));
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("432 MHz"));
        QCOMPARE(w.ui().GroupBox5->title(), QStringLiteral("MOON NIGHT - ONLINE Log"));
        for (int r = 1; r <= 2; ++r) {
            const int qrb = w.logRows().cell(r, LogRows::ColQrb).toInt();
            QVERIFY(qrb > 0);
            QCOMPARE(w.logRows().cell(r, LogRows::ColPoints), QString::number((qrb + 1) * 2));
        }
        // The log's settings copy follows at once (the claimed totals are recomputed after the copy and
        // reach it with the next write); its rows stay as stored until the next full write.
        const QStringList log = f.readLines(QStringLiteral("test.log"));
        QCOMPARE(withoutTotals(headerOf(log)), withoutTotals(f.readLines(QStringLiteral("setup.ini"))));
        QCOMPARE(rowsOf(log), kTwoContacts);
        QVERIFY(w.ui().Memo1->text().contains(QStringLiteral("PBand=432 MHz")));
        QVERIFY(w.ui().Memo1->text().contains(QStringLiteral("TName=MOON NIGHT")));
        QVERIFY(w.ui().Memo2->text().contains(QStringLiteral("70cm")));
        QVERIFY(!w.ui().Memo2->text().contains(QStringLiteral("2m")));

        // And back out of moon mode.
        script.expect("TForm2",
                      configureAndSave([](QWidget* d) { child<QCheckBox>(d, "CheckBox1")->setChecked(false); }));
        w.ui().Configure1->trigger();
        QVERIFY(script.finished());
        QCOMPARE(w.ui().GroupBox3->height(), 71);
        QVERIFY(!w.ui().QTH->isEnabled());
        QVERIFY(!w.ui().rstrcvd->isEnabled());
        QVERIFY(w.ui().Log->isColumnHidden(LogRows::ColQth));
        QCOMPARE(w.ui().Panel1->text(), QStringLiteral("QX0ABC - 59 003 - KN24EK"));
        QCOMPARE(withoutTotals(headerOf(f.readLines(QStringLiteral("test.log")))),
                 withoutTotals(f.readLines(QStringLiteral("setup.ini"))));
    }

    void configurationDialogInOfflineModeKeepsOfflineCaption()
    {
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        f.replaceSetting(QStringLiteral("Log=ONLINE Log"), QStringLiteral("Log=OFFLINE Log"));
        TForm1& w = f.start();
        QVERIFY(w.ui().Offlinelog1->isChecked());
        ModalScript script;
        script.expect("TForm2", setContestName(QStringLiteral("PAPER LOG")));
        w.ui().Configure1->trigger();
        QVERIFY(script.finished());
        QCOMPARE(w.ui().GroupBox5->title(), QStringLiteral("PAPER LOG - OFFLINE Log"));
    }

    void logQsoWithoutOwnCallsignOpensConfiguration()
    {
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        f.replaceSetting(QStringLiteral("PCall=QX0ABC"), QStringLiteral("PCall="));
        TForm1& w = f.start();
        const QByteArray logBefore = bytesOf(f.path(QStringLiteral("test.log")));
        ModalScript script;
        QString offered = QStringLiteral("<not shown>");
        script.expect("TForm2", [&](QWidget* d) {
            offered = child<QLineEdit>(d, "Edit1")->text();
            child<QPushButton>(d, "Renunt")->click();
        });
        typeInto(w.ui().call, QStringLiteral("QX5EE"));
        typeInto(w.ui().nrrcvd, QStringLiteral("5"));
        typeInto(w.ui().LOC, QStringLiteral("KN34AA"));
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        QTRY_COMPARE(script.seen, QStringList{QStringLiteral("TForm2")});
        QVERIFY2(script.unexpected.isEmpty(), qPrintable(script.unexpected.join(QLatin1Char(','))));
        QCOMPARE(offered, QString());
        QVERIFY(f.platform.sounds.isEmpty());
        QCOMPARE(w.logRows().rowCount(), 3);
        QCOMPARE(bytesOf(f.path(QStringLiteral("test.log"))), logBefore);
        QVERIFY(!w.ui().Memo1->text().contains(QStringLiteral("QX5EE")));
    }

    // --- the name dialog, the node and the buttons at load, an edit left open --------------------------

    void nameDialogIsNewForEveryFlow()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        ModalScript script;
        script.expect("TLogDialog", [](QWidget* d) {
            auto* edit = child<QLineEdit>(d, "Edit1");
            typeInto(edit, QStringLiteral("draft"));
            QTest::keyClick(edit, Qt::Key_Escape);
        });
        w.ui().Newlog1->trigger();
        QVERIFY(script.finished());
        // the next flow, in another language, starts from an empty name with that language's captions
        w.ui().Ceha1->trigger();
        QString shownText = QStringLiteral("<not shown>"), shownLabel;
        script.expect("TLogDialog", [&](QWidget* d) {
            shownLabel = child<QLabel>(d, "Label2")->text();
            escapeName(&shownText)(d);
        });
        w.findChild<QAction*>(QStringLiteral("Dorescsaincepunlognou1"))->trigger();
        QVERIFY(script.finished());
        QCOMPARE(shownText, QString());
        QCOMPARE(shownLabel, QStringLiteral("Nový deník vytvořen"));
    }

    void loadRunsNodeAndButtonHandlers_data()
    {
        QTest::addColumn<QStringList>("stored"); // [Setari] lines of the log
        QTest::addColumn<int>("node");           // checked node item, 0 for none
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<QStringList>("written"); // lines the handlers leave in setup.ini and the log
        QTest::newRow("keys absent") << QStringList() << 1 << false
                                     << QStringList{QStringLiteral("Server=Nod1"), QStringLiteral("DXC=False")};
        QTest::newRow("node 4, buttons shown")
            << QStringList{QStringLiteral("Server=Nod4"), QStringLiteral("DXC=True")} << 4 << true
            << QStringList{QStringLiteral("Server=Nod4"), QStringLiteral("DXC=True")};
        QTest::newRow("unknown node, other letter case")
            << QStringList{QStringLiteral("Server=Nod9"), QStringLiteral("DXC=true")} << 0 << false
            << QStringList{QStringLiteral("Server=Nod9"), QStringLiteral("DXC=False")};
    }
    void loadRunsNodeAndButtonHandlers()
    {
        QFETCH(QStringList, stored);
        QFETCH(int, node);
        QFETCH(bool, buttons);
        QFETCH(QStringList, written);
        MainWindowFixture f;
        QStringList settings = MainWindowFixture::contestSettings(f.path(QStringLiteral("test.log")));
        for (int i = 0; i < stored.size(); ++i)
            settings.insert(settings.indexOf(QStringLiteral("[Setari]")) + 1 + i, stored[i]);
        f.writeFile(QStringLiteral("setup.ini"), settings);
        f.writeFile(QStringLiteral("test.log"), settings + QStringList{QStringLiteral("StartLog"), QStringLiteral("EndLog")});
        TForm1& w = f.start();
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(w.ui().Nod[i - 1]->isChecked(), i == node);
        QCOMPARE(w.ui().AfiseazaButoane1->isChecked(), buttons);
        QCOMPARE(w.ui().DXC->isVisible(), buttons);
        QCOMPARE(w.ui().SendSpot->isVisible(), buttons);
        const QStringList setup = f.readLines(QStringLiteral("setup.ini"));
        const QStringList header = headerOf(f.readLines(QStringLiteral("test.log")));
        for (const QString& line : written) {
            QVERIFY2(setup.contains(line), qPrintable(line));
            QVERIFY2(header.contains(line), qPrintable(line));
        }
    }

    void editEndsWhenAnotherLogTakesTheGrid_data()
    {
        QTest::addColumn<bool>("newLog"); // a new log; otherwise an opened one with one contact
        QTest::newRow("open another log") << false;
        QTest::newRow("start a new log") << true;
    }
    void editEndsWhenAnotherLogTakesTheGrid()
    {
        QFETCH(bool, newLog);
        MainWindowFixture f;
        f.writeLog(kTwoContacts);
        TForm1& w = f.start();
        w.logRows().selectRow(2);
        QTest::keyClick(w.ui().call, Qt::Key_E, Qt::AltModifier);
        QVERIFY(w.editMode());
        QVERIFY(!w.ui().Log1->menuAction()->isEnabled());

        const QString otherRow = QStringLiteral("1,260606,1405,QX7GG,SSB,59,001,59,004,KN34AA,141,141,,");
        ModalScript script;
        if (newLog) {
            script.expect("TLogDialog", typeNameAndOk(QStringLiteral("fresh")));
            script.expect("TForm2", setContestName(QStringLiteral("FRESH")));
            w.findChild<QAction*>(QStringLiteral("Dorescsaincepunlognou1"))->trigger();
        } else {
            const QString otherPath = f.path(QStringLiteral("other.log"));
            f.writeFile(QStringLiteral("other.log"),
                        MainWindowFixture::contestSettings(otherPath) +
                            QStringList{QStringLiteral("StartLog"), otherRow, QStringLiteral("EndLog")});
            f.platform.openAnswers = {otherPath};
            w.findChild<QAction*>(QStringLiteral("Dorescsaincarcunaltlog1"))->trigger();
        }
        QVERIFY(script.finished());
        QVERIFY(!w.editMode());
        QVERIFY(w.ui().Log1->menuAction()->isEnabled());
        QCOMPARE(w.ui().call->text(), QString());
        QVERIFY(!w.ui().orautc->isEnabled()); // online logging again: the clock owns the date and time
        QVERIFY(w.ui().Timer1->isActive());

        // the next contact is a new row of the log now open, whose rows stay as they were
        w.Timer1Timer();
        typeInto(w.ui().call, QStringLiteral("QX8HH"));
        typeInto(w.ui().nrrcvd, QStringLiteral("9"));
        typeInto(w.ui().LOC, QStringLiteral("KN34AA"));
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        QStringList calls;
        for (const QString& row : rowsOf(f.readLines(w.logFilePath().mid(f.folder().size()))))
            calls.append(row.section(QLatin1Char(','), 0, 6));
        if (newLog)
            QCOMPARE(calls, QStringList{QStringLiteral("1,260606,1430,QX8HH,SSB,59,001")});
        else
            QCOMPARE(calls, (QStringList{otherRow.section(QLatin1Char(','), 0, 6),
                                         QStringLiteral("2,260606,1430,QX8HH,SSB,59,002")}));
        QCOMPARE(rowsOf(f.readLines(QStringLiteral("test.log"))), kTwoContacts);
    }

    // setup.ini naming a log in a folder this computer does not have (settings brought from another one),
    // no new log made at the start: the contact says that no log is open, not that the disk is full.
    void contactWithTheLogsFolderGoneSaysNoLogIsOpen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("said");
        QTest::newRow("English") << "Engleza" << "No log file is open: create or open a log first (Log menu).";
        QTest::newRow("Romanian") << "Romana" << "Nu este deschis niciun fisier log";
        QTest::newRow("Czech") << "Ceha" << "Není otevřen žádný deník";
    }
    void contactWithTheLogsFolderGoneSaysNoLogIsOpen()
    {
        QFETCH(QString, language);
        QFETCH(QString, said);
        MainWindowFixture f;
        QStringList settings = MainWindowFixture::contestSettings(f.path(QStringLiteral("gone/vhf144.log")));
        settings.replaceInStrings(QStringLiteral("Limba=Engleza"), QStringLiteral("Limba=") + language);
        f.writeFile(QStringLiteral("setup.ini"), settings);
        ModalScript script;
        script.expect("TLogDialog", escapeName());
        TForm1& w = f.start();
        QVERIFY(script.finished());
        typeInto(w.ui().call, QStringLiteral("QX3CC"));
        typeInto(w.ui().nrrcvd, QStringLiteral("5"));
        typeInto(w.ui().LOC, QStringLiteral("KN34AA"));
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        QVERIFY(w.logRows().cell(1, LogRows::ColCall).isEmpty());
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX3CC"));
        QVERIFY(!f.platform.errors.isEmpty());
        const QString box = f.platform.errors.last();
        QVERIFY2(box.contains(said), qPrintable(box));
        QVERIFY2(!box.contains(QLatin1String("disk")) && !box.contains(QLatin1String("disc")) && !box.contains(QLatin1String("vhf144")),
                 qPrintable(box));
    }
};

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this .cpp, so its generated moc code has to be included below, after the class.
QTEST_MAIN(TestLogFlows)
#include "tst_logflows.moc"
