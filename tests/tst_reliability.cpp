// Nothing the operator saw as logged is lost: a refused write (full disk, read-only file) leaves every file
// and the window as they were, the program folder is checked and locked at start, and leftovers of a crash
// are cleared away.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "app/ui/TForm1.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/FileWriter.h"
#include "storage/FolderGuard.h"
#include "storage/TextFile.h"
#include "storage/WriteFaults.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QSysInfo>
#include <QTimer>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

namespace {

// The refusal passes this text on as its cause, and the tests look for it in the message, so the
// cause has to reach the operator unchanged.
const QString kFull = QStringLiteral("No space left on device");

// The file system's stand-in: writes to the chosen files are refused with a cause, as a full disk would.
class RefuseWrites
{
public:
    RefuseWrites(WriteFaults& disk, std::function<bool(const QString& path)> which, QString cause = kFull)
        : m_disk(disk)
    {
        m_disk.setRefusal([which = std::move(which), cause = std::move(cause)](const QString& path) {
            return which(path) ? cause : QString();
        });
    }
    ~RefuseWrites() { m_disk.setRefusal({}); }
    RefuseWrites(const RefuseWrites&) = delete;
    RefuseWrites& operator=(const RefuseWrites&) = delete;

private:
    WriteFaults& m_disk;
};

// Every file of the folder with its bytes.
QMap<QString, QByteArray> folderBytes(const MainWindowFixture& f)
{
    QMap<QString, QByteArray> files;
    const QDir dir(f.folder());
    // Hidden files are included, so that a leftover with a leading dot counts as a change.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        // A file that cannot be opened is left out, and so looks like a missing one in a
        // comparison.
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

// The files whose bytes differ, were added or went away: names what a failed comparison is about.
QStringList changedFiles(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QStringList changed;
    // This pass finds changed and vanished files, the second one only new names, so no file is
    // listed twice. With a=1, b=2 before and a=1, b=3, c=4 after, the result is b, c.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()) || after.value(it.key()) != it.value())
            changed << it.key();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            changed << it.key();
    return changed;
}

// A contact as it stands in the log. Counted from 1, field 4 is the call, 7 the serial sent, 11
// the QRB and 12 the points; the messages about bad numbers use this count.
const QString kFirstRow = QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,");

// The commas on both sides make the whole field match, so QX2BB is not found inside a longer call.
// This works because the call is neither the first nor the last field of a row.
int rowLinesWith(const QStringList& log, const QString& call)
{
    return log.filter(QLatin1Char(',') + call + QLatin1Char(',')).size();
}

} // namespace

class TestReliability : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // --- LOG QSO is one step -------------------------------------------------------------------------

    void refusedSaveChangesNothing_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("log file") << "test.log";
        QTest::newRow("journal") << "backupall.txt";
        QTest::newRow("whole disk full") << "";
    }
    void refusedSaveChangesNothing()
    {
        QFETCH(QString, refused);
        MainWindowFixture f;
        f.writeLog({kFirstRow});
        TForm1& w = f.start();
        w.fileWriter().waitForIdle(); // the start's catch-up of the lists is on disk
        const QMap<QString, QByteArray> before = folderBytes(f);
        const int rows = w.logRows().rowCount();
        const QStringList firstRow = w.logRows().row(1);
        const QString serial = w.ui().nrsend->text();
        {
            RefuseWrites full(f.writeFaults,
                              [&](const QString& path) { return refused.isEmpty() || path.endsWith(refused); });
            logContact(w, QStringLiteral("QX2BB"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        }
        // Nothing happened: grid, files, serial and entry as before the Enter, and one box that says why.
        QCOMPARE(w.logRows().rowCount(), rows);
        QCOMPARE(w.logRows().row(1), firstRow);
        QCOMPARE(folderBytes(f), before);
        QCOMPARE(w.ui().nrsend->text(), serial);
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX2BB"));
        QCOMPARE(w.ui().LOC->text(), QStringLiteral("KN34AA"));
        QVERIFY(!w.ui().nrrcvd->text().isEmpty());
        QVERIFY(f.platform.boxes.isEmpty());
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY(f.platform.errors[0].contains(QStringLiteral("NOT saved")));
        QVERIFY(f.platform.errors[0].contains(kFull));

        // There is room again: Enter logs the contact once, not as a dupe, with the next serial.
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        QCOMPARE(f.platform.errors.size(), 1);
        QCOMPARE(w.logRows().rowCount(), rows + 1);
        const QStringList added = w.logRows().row(rows);
        QCOMPARE(added[LogRows::ColCall], QStringLiteral("QX2BB"));
        QCOMPARE(added[LogRows::ColNrSent], QStringLiteral("002"));
        QCOMPARE(added[LogRows::ColDupe], QString());
        QCOMPARE(added[LogRows::ColPoints], QStringLiteral("141"));
        const QStringList log = f.readLines(QStringLiteral("test.log"));
        QCOMPARE(rowLinesWith(log, QStringLiteral("QX2BB")), 1);
        QVERIFY(log.contains(QStringLiteral("CQSOP=283"))); // 142 recomputed at load + 141 logged
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("003"));
        QVERIFY(w.ui().call->text().isEmpty());
        // QX1AA of the log was recorded at start, which found it missing.
        QCOMPARE(f.readLines(QStringLiteral("call.txt")), QStringList({"QX1AA=KN34AA", "QX2BB=KN34AA"}));
    }

    void refusedSaveIsToldInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Romanian") << "Romana" << "NU a fost salvata";
        QTest::newRow("English") << "Engleza" << "NOT saved";
        QTest::newRow("Czech") << "Ceha" << "NEBYLO uloženo";
    }
    void refusedSaveIsToldInTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        MainWindowFixture f;
        f.writeLog({});
        f.replaceSetting(QStringLiteral("Limba=Engleza"), QStringLiteral("Limba=") + language);
        TForm1& w = f.start();
        RefuseWrites full(f.writeFaults, [](const QString&) { return true; });
        logContact(w, QStringLiteral("QX2BB"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY2(f.platform.errors[0].contains(expected), qPrintable(f.platform.errors[0]));
        QVERIFY(f.platform.errors[0].contains(kFull));
    }

    void refusedSaveOfAnEditKeepsTheEdit()
    {
        MainWindowFixture f;
        f.writeLog({kFirstRow});
        TForm1& w = f.start();
        const QByteArray logBefore = folderBytes(f).value(QStringLiteral("test.log"));
        w.logRows().selectRow(1);
        w.Editrow1Click();
        QVERIFY(w.editMode());
        w.ui().call->setText(QStringLiteral("QX9ZZ"));
        {
            RefuseWrites full(f.writeFaults,
                              [](const QString& path) { return path.endsWith(QLatin1String("test.log")); });
            QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        }
        QVERIFY(w.editMode());
        QCOMPARE(w.logRows().cell(1, LogRows::ColCall), QStringLiteral("QX1AA"));
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX9ZZ"));
        QCOMPARE(folderBytes(f).value(QStringLiteral("test.log")), logBefore);
        QCOMPARE(f.platform.errors.size(), 1);

        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        QVERIFY(!w.editMode());
        QCOMPARE(w.logRows().rowCount(), 2);
        QCOMPARE(w.logRows().cell(1, LogRows::ColCall), QStringLiteral("QX9ZZ"));
        QCOMPARE(rowLinesWith(f.readLines(QStringLiteral("test.log")), QStringLiteral("QX9ZZ")), 1);
    }

    // Once the log holds the contact, a list that cannot be written costs nothing: the entry is emptied
    // (Enter again would log it twice) and one box tells what was not written.
    void refusedListAfterTheLogKeepsTheContact()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        {
            RefuseWrites lists(f.writeFaults,
                               [](const QString& path) { return path.endsWith(QLatin1String("call.txt")); });
            logContact(w, QStringLiteral("QX2BB"), QStringLiteral("7"), QStringLiteral("KN34AA"));
            w.fileWriter().waitForIdle(); // the lists are written behind the handler, still refused here
        }
        QTRY_COMPARE(f.platform.errors.size(), 1); // told once the writer reports back
        QCOMPARE(rowLinesWith(f.readLines(QStringLiteral("test.log")), QStringLiteral("QX2BB")), 1);
        QCOMPARE(w.logRows().cell(1, LogRows::ColCall), QStringLiteral("QX2BB"));
        QVERIFY(w.ui().call->text().isEmpty());
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("002"));
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY(f.platform.errors[0].contains(QStringLiteral("call.txt")));
        QVERIFY(f.readLines(QStringLiteral("call.txt")).isEmpty());
    }

    // --- settings that could not be saved are not shown as changed ----------------------------------

    void refusedSettingShowsWhatIsStored_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("settings") << "setup.ini";
        QTest::newRow("the log's copy") << "test.log";
    }
    void refusedSettingShowsWhatIsStored()
    {
        QFETCH(QString, refused);
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        const QMap<QString, QByteArray> before = folderBytes(f);
        const QString callCaption = w.ui().GroupBox1->title();
        {
            RefuseWrites full(f.writeFaults, [&](const QString& path) { return path.endsWith(refused); });
            w.ui().Romana1->trigger();
            w.ui().Offlinelog1->trigger();
            w.ui().Stergetot1->trigger();
        }
        QCOMPARE(w.ui().GroupBox1->title(), callCaption);
        QVERIFY(w.ui().Onlinelog1->isChecked());
        QVERIFY(!w.ui().Offlinelog1->isChecked());
        QVERIFY(w.ui().Timer1->isActive());
        QVERIFY(w.ui().Stergecaracter1->isChecked());
        QCOMPARE(folderBytes(f), before);
        QCOMPARE(f.platform.errors.size(), 3);
        QVERIFY(f.platform.errors[0].contains(QStringLiteral("NOT saved")));

        w.ui().Offlinelog1->trigger();
        QVERIFY(w.ui().Offlinelog1->isChecked());
        QCOMPARE(IniStore(f.path(QStringLiteral("setup.ini"))).readString("Setari", "Log", ""), QStringLiteral("OFFLINE Log"));
    }

    // --- the program folder at start ------------------------------------------------------------------

    void unwritableFolderEndsWithOneMessage()
    {
        MainWindowFixture f;
        f.writeLog({kFirstRow});
        const QMap<QString, QByteArray> before = folderBytes(f);
        RefuseWrites readOnly(f.writeFaults, [](const QString&) { return true; },
                              QStringLiteral("Read-only file system"));
        TForm1& w = f.start();
        QVERIFY(w.startupAborted());
        QCOMPARE(f.platform.boxes.size(), 1);
        QVERIFY(f.platform.errors.isEmpty());
        const QString text = f.platform.boxes[0].text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(f.folder())), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Read-only file system")));
        QCOMPARE(folderBytes(f), before);
    }

    // A real file system that is full, not the stand-in: the folder's probe must find no room, and find it
    // again once there is. Needs the right to mount (root), else skipped.
    void probeFindsAFullDisk()
    {
#ifdef Q_OS_LINUX
        QTemporaryDir mountPoint;
        QVERIFY(mountPoint.isValid());
        const QByteArray at = QFile::encodeName(mountPoint.path());
        if (::mount("tmpfs", at.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("mounting a small file system needs root");
        const auto unmount = qScopeGuard([&at] { ::umount2(at.constData(), MNT_DETACH); });
        QCOMPARE(ProgramFolderWriteProblem(mountPoint.path()), QString());

        QFile filler(mountPoint.filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        const QString full = ProgramFolderWriteProblem(mountPoint.path());
        QVERIFY2(full.contains(kFull), qPrintable(full));
        QCOMPARE(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});

        QVERIFY(filler.remove());
        QCOMPARE(ProgramFolderWriteProblem(mountPoint.path()), QString());
#else
        QSKIP("Linux only");
#endif
    }

    void secondCopyOnTheFolderIsRefused()
    {
        MainWindowFixture f;
        f.writeLog({kFirstRow});
        TForm1& first = f.start();
        QVERIFY(!first.startupAborted());
        first.fileWriter().waitForIdle(); // the lists caught up with the log are written on another thread
        const QMap<QString, QByteArray> before = folderBytes(f);
        {
            // The second window gets a platform of its own, so its messages are not mixed with
            // those of the first.
            FakePlatform other;
            TForm1 second(f.folder(), other);
            QVERIFY(second.startupAborted());
            QCOMPARE(other.boxes.size(), 1);
            QVERIFY(other.boxes[0].text.contains(QStringLiteral("already running")));
            QVERIFY(other.boxes[0].text.contains(QDir::toNativeSeparators(f.folder())));
        }
        // Compared after the second window is destroyed. A refused copy may not change a file or
        // remove the first one's lock while closing either.
        const QStringList changed = changedFiles(before, folderBytes(f));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char(' '))));
        // the first copy goes on logging
        logContact(first, QStringLiteral("QX2BB"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        QCOMPARE(rowLinesWith(f.readLines(QStringLiteral("test.log")), QStringLiteral("QX2BB")), 1);
    }

    void folderIsFreeAgainAfterClose()
    {
        MainWindowFixture f;
        f.writeLog({});
        {
            FakePlatform one;
            TForm1 w(f.folder(), one);
            QVERIFY(!w.startupAborted());
        }
        // The block above has destroyed the window, which must remove the lock file itself and not
        // merely let go of it.
        QVERIFY(!QFile::exists(f.path(ProgramFolderLock::fileName())));
        QVERIFY(!f.start().startupAborted());
    }

    void staleLockIsTakenOver_data()
    {
        // The content is a process number, the program's name and the host's name, one per line.
        // 99999999 is above the highest process number Linux gives out, so no running process can
        // own this lock. A process number means something only on its own machine, so the row
        // names this host.
        QTest::addColumn<QByteArray>("lock");
        // the copy that held it was killed: its process is gone
        QTest::newRow("owner gone") << QByteArray("99999999\n") + QCoreApplication::applicationName().toUtf8()
                                               + "\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        // killed while making the lock: the file names no owner
        QTest::newRow("empty") << QByteArray();
    }
    void staleLockIsTakenOver()
    {
        QFETCH(QByteArray, lock);
        MainWindowFixture f;
        f.writeLog({kFirstRow});
        QFile file(f.path(ProgramFolderLock::fileName()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lock);
        // Closing puts the buffered bytes on disk before the start-up reads the lock.
        file.close();
        TForm1& w = f.start();
        QVERIFY(!w.startupAborted());
        QVERIFY(f.platform.boxes.isEmpty());
        QCOMPARE(w.logRows().cell(1, LogRows::ColCall), QStringLiteral("QX1AA"));
        // and it is ours now
        FakePlatform other;
        // The first window is still open here, so the refusal proves that it made the old lock its
        // own and did not just ignore it.
        TForm1 second(f.folder(), other);
        QVERIFY(second.startupAborted());
    }

    void leftoversOfACrashedRewriteAreRemoved()
    {
        MainWindowFixture f;
        f.writeLog({kFirstRow});
        // A leftover is the name of one of the program's files, a dot and six letters or digits.
        // All four endings here contain a capital letter.
        const QStringList leftovers = {"setup.ini.AbCdEf", "test.log.QwErTz", "call.txt.x1Y2z3", "EXCHQTH.txt.ZZZZZZ"};
        // Near misses that must survive: "notes.txt" and "other" are not files of the program,
        // "AbC" is too short, and "backup" and "202606" have six characters but no capital letter.
        // Widening the pattern would delete files the operator made himself.
        const QStringList kept = {"notes.txt.AbCdEf", "test.log.backup", "test.log.202606", "setup.ini.AbC", "other.AbCdEf"};
        for (const QString& name : leftovers + kept)
            f.writeFile(name, {QStringLiteral("partial")});
        TForm1& w = f.start();
        QVERIFY(!w.startupAborted());
        for (const QString& name : leftovers)
            QVERIFY2(!QFile::exists(f.path(name)), qPrintable(name));
        for (const QString& name : kept)
            QVERIFY2(QFile::exists(f.path(name)), qPrintable(name));
    }

    // --- a number in a hand-edited log that does not read -----------------------------------------------

    void badNumberNamesFileLineAndField_data()
    {
        // The contacts as they stand in the file, the multiplier of its settings, and the whole
        // message expected. The text is compared exactly, so a change of wording has to be made
        // here too.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("expected");
        // Its serial 002 differs from the first contact's, and ",141,," matches only the points
        // because the QRB is followed by another number. Each replacement below therefore changes
        // exactly one field.
        const QString second = QStringLiteral("2,260606,1411,QX2BB,SSB,59,002,59,001,KN34AA,141,141,,");
        QTest::newRow("serial of the last contact")
            << QStringList{kFirstRow, QString(second).replace(QStringLiteral(",002,"), QStringLiteral(",abc,"))}
            << "1" << "\"/x/t.log\", line 6, field 7 (serial sent): 'abc' is not a valid integer value";
        QTest::newRow("points") << QStringList{kFirstRow, QString(second).replace(QStringLiteral(",141,,"), QStringLiteral(",1x1,,"))}
                                << "1" << "\"/x/t.log\", line 6, field 12 (points): '1x1' is not a valid integer value";
        QTest::newRow("QRB") << QStringList{QString(kFirstRow).replace(QStringLiteral(",141,141,"), QStringLiteral(",far,141,")), second}
                             << "1" << "\"/x/t.log\", line 5, field 11 (QRB): 'far' is not a valid integer value";
        QTest::newRow("points too large for the multiplier")
            << QStringList{QString(kFirstRow).replace(QStringLiteral(",141,141,"), QStringLiteral(",141,14200000000,")), second}
            << "100000000"
            << "\"/x/t.log\", line 3, key Multiplicator: the multiplier 100000000 makes the points of line 5 too large "
               "('14200000000' is not a valid integer value)";
        // An empty result means that every number could be read.
        QTest::newRow("all read") << QStringList{kFirstRow, second} << "1" << "";
    }
    void badNumberNamesFileLineAndField()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, multiplier);
        QFETCH(QString, expected);
        TextFileContent file;
        file.lines = QStringList{QStringLiteral("[Statistica]"), QStringLiteral("x=1"), QStringLiteral("Multiplicator=") + multiplier,
                                 QStringLiteral("StartLog")}
                     + rows + QStringList{QStringLiteral("EndLog")};
        // The content is given in memory and the path is used only in the message, so no such file
        // needs to exist.
        const LogFileContent log = ParseLogFile(file, QStringLiteral("/x/t.log"));
        LogRows grid;
        FillGridFromLog(grid, log);
        // The parsed log and the filled grid are both handed over: the message names a line and a
        // field of the file, for a value that the grid may hold in a changed form.
        QCOMPARE(LocateBadInteger(QStringLiteral("/x/t.log"), log, grid), expected);
    }

    void loadingTellsWhereTheBadSerialIs()
    {
        MainWindowFixture f;
        // ",001,59," matches only the serial sent. The serial received is followed by the locator,
        // so it stays as it is.
        f.writeLog({QString(kFirstRow).replace(QStringLiteral(",001,59,"), QStringLiteral(",abc,59,"))});
        TForm1& w = f.start();
        QVERIFY(!w.startupAborted());
        QCOMPARE(f.platform.errors.size(), 1);
        // 20 settings lines, "StartLog", then the contact
        QCOMPARE(f.platform.errors[0], QStringLiteral("\"%1\", line 22, field 7 (serial sent): 'abc' is not a valid integer value")
                                           .arg(QDir::toNativeSeparators(f.path(QStringLiteral("test.log")))));
        // The bad serial costs a message but not the contact, which is still loaded and shown.
        QCOMPARE(w.logRows().cell(1, LogRows::ColCall), QStringLiteral("QX1AA"));
    }
};

// These tests open real windows, so they need the full application object and not the one without
// a GUI.
QTEST_MAIN(TestReliability)
#include "tst_reliability.moc"
