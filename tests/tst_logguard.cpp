// One log in one program: a second program (here a second window on another program folder) refuses a log
// that is open, by whatever path it names it; a log changed behind the program's back is not written over;
// the known-station lists catch up with the log at start; a full disk is told with its cause; a start on a
// nearly full disk ends with one box.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "app/ui/TForm1.h"
#include "app/ui/TextMemo.h"
#include "log/LogRows.h"
#include "storage/FileWriter.h"
#include "storage/KnownStations.h"
#include "storage/LogFile.h"
#include "storage/LogFileLock.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"
#include "storage/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Compared as the whole of an OperationError's cause, and searched for as a part of the box text,
// so the wording and case must match exactly.
const QString kFull = QStringLiteral("No space left on device");
// A log line has 14 cells. The last two are empty here, so the line ends in two commas after 141.
const QString kFirstRow = QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,");

// Hidden files are listed too, so a lock or leftover whose name begins with a dot shows up as a
// difference. Subfolders are not entered, and a file that cannot be opened is left out of the map.
QMap<QString, QByteArray> folderBytes(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

// A file that cannot be opened gives the same empty array as an empty one.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The commas on both sides make the call match a whole cell: looking for QX2BB does not count a
// row of QX2BBB. Lines are counted, not hits within a line.
int rowLinesWith(const QStringList& log, const QString& call)
{
    return log.filter(QLatin1Char(',') + call + QLatin1Char(',')).size();
}

// The stand-in disk holds only `bytes` more while it lives.
struct DiskRoom
{
    DiskRoom(WriteFaults& disk, qint64 bytes) : m_disk(disk) { m_disk.setRoom(bytes); }
    ~DiskRoom() { m_disk.setRoom(-1); }
    WriteFaults& m_disk;
};

} // namespace

class TestLogGuard : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // --- one log, one program ----------------------------------------------------------------------------

    void secondProgramRefusesAnOpenLog_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("same path") << "same";
        QTest::newRow("another path to it") << "dots";
        QTest::newRow("a link") << "link";
    }
    void secondProgramRefusesAnOpenLog()
    {
        QFETCH(QString, how);
        MainWindowFixture a;
        a.writeLog({});
        TForm1& first = a.start();
        const QString log = a.path(QStringLiteral("test.log"));

        MainWindowFixture b;
        QString named = log;
        if (how == QLatin1String("dots"))
            named = a.folder() + QStringLiteral("../") + QDir(a.folder()).dirName() + QStringLiteral("/test.log");
        if (how == QLatin1String("link")) {
            named = b.path(QStringLiteral("link.log"));
            QVERIFY(QFile::link(log, named));
        }
        b.writeFile(QStringLiteral("setup.ini"), MainWindowFixture::contestSettings(named));
        logContact(first, QStringLiteral("QX1AAA"), QStringLiteral("1"), QStringLiteral("KN34AA"));
        const QByteArray logBefore = bytesOf(log);

        TForm1& second = b.start();
        // One box naming the file; nothing opened, so nothing of the log is written from here.
        QVERIFY(!second.startupAborted());
        QCOMPARE(b.platform.boxes.size(), 1);
        QVERIFY2(b.platform.boxes[0].text.contains(QStringLiteral("already open")), qPrintable(b.platform.boxes[0].text));
        QVERIFY(b.platform.boxes[0].text.contains(QDir::toNativeSeparators(named)));
        QVERIFY(b.platform.errors.isEmpty());
        QVERIFY(second.logFilePath().isEmpty());
        QVERIFY(second.logRows().cell(1, LogRows::ColCall).isEmpty());
        logContact(second, QStringLiteral("QX2BBB"), QStringLiteral("1"), QStringLiteral("KN34AA"));
        QCOMPARE(bytesOf(log), logBefore);

        // The first program goes on: every contact it logged is in the file.
        logContact(first, QStringLiteral("QX3AAA"), QStringLiteral("2"), QStringLiteral("KN34AA"));
        const QStringList lines = a.readLines(QStringLiteral("test.log"));
        QCOMPARE(rowLinesWith(lines, QStringLiteral("QX1AAA")), 1);
        QCOMPARE(rowLinesWith(lines, QStringLiteral("QX3AAA")), 1);
        QCOMPARE(rowLinesWith(lines, QStringLiteral("QX2BBB")), 0);
    }

    void openingALogOpenElsewhereChangesNothing()
    {
        MainWindowFixture a;
        a.writeLog({kFirstRow});
        a.start();
        MainWindowFixture b;
        b.writeLog({});
        TForm1& second = b.start();
        const QString ownLog = second.logFilePath();
        b.platform.openAnswers << a.path(QStringLiteral("test.log"));
        second.ui().IncarcaLOG1->trigger();
        QCOMPARE(b.platform.allTexts().size(), 1);
        QVERIFY(b.platform.allTexts()[0].contains(QDir::toNativeSeparators(a.path(QStringLiteral("test.log")))));
        QCOMPARE(second.logFilePath(), ownLog);
        // Its own log is still its own: another program is refused it.
        MainWindowFixture c;
        c.writeFile(QStringLiteral("setup.ini"), MainWindowFixture::contestSettings(ownLog));
        c.start();
        QCOMPARE(c.platform.boxes.size(), 1);
    }

    void theLogIsFreeAfterClose()
    {
        MainWindowFixture a;
        a.writeLog({kFirstRow});
        {
            FakePlatform one;
            TForm1 w(a.folder(), one);
            QVERIFY(!w.logFilePath().isEmpty());
        }
        QVERIFY(!QFile::exists(LogFileLock::lockPathFor(a.path(QStringLiteral("test.log")))));
        MainWindowFixture b;
        b.writeFile(QStringLiteral("setup.ini"), MainWindowFixture::contestSettings(a.path(QStringLiteral("test.log"))));
        TForm1& w = b.start();
        QVERIFY(b.platform.boxes.isEmpty());
        QCOMPARE(w.logRows().cell(1, LogRows::ColCall), QStringLiteral("QX1AA"));
    }

    void staleLogLockIsTakenOver_data()
    {
        // The lock text has three lines: process number, program name and machine name. Name and
        // machine are those of this test run, so only the process number can tell that the owner
        // is gone.
        QTest::addColumn<QByteArray>("lock");
        // the program that held it was killed: its process is gone
        QTest::newRow("owner gone") << QByteArray("99999999\n") + QCoreApplication::applicationName().toUtf8()
                                               + "\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        // killed while making the lock: the file names no owner
        QTest::newRow("empty") << QByteArray();
    }
    void staleLogLockIsTakenOver()
    {
        QFETCH(QByteArray, lock);
        MainWindowFixture a;
        a.writeLog({kFirstRow});
        // The lock is planted by hand at the path the program will ask for. This has to happen
        // before the window starts.
        QFile file(LogFileLock::lockPathFor(a.path(QStringLiteral("test.log"))));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lock);
        // Closing writes out the buffered bytes; until then the window could find a lock that is
        // still empty.
        file.close();
        TForm1& w = a.start();
        // The takeover is silent: the user is not asked about a lock that nobody holds.
        QVERIFY(a.platform.boxes.isEmpty());
        QCOMPARE(w.logRows().cell(1, LogRows::ColCall), QStringLiteral("QX1AA"));
    }

    void theLockIgnoresLetterCaseAndLinks()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("Contest.log"));
        QFile f(log);
        // The log is created first because the link made below needs a real file to lead to.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QFile::link(log, dir.filePath(QStringLiteral("other.log"))));
        const QString lock = LogFileLock::lockPathFor(log);
        // Where file names are case-sensitive no CONTEST.LOG exists, so the match cannot come from
        // the file system: the lock path itself must fold the case.
        QCOMPARE(LogFileLock::lockPathFor(dir.filePath(QStringLiteral("CONTEST.LOG"))), lock);
        QCOMPARE(LogFileLock::lockPathFor(dir.filePath(QStringLiteral("other.log"))), lock);
        // Contest.log becomes .contest.log.lock: a dot in front, lower case, and .lock after the
        // full name.
        QCOMPARE(QFileInfo(lock).fileName(), QStringLiteral(".contest.log.lock"));
    }

    // A start on a copy (or a hard link) of a log keeps the log it opened: setup.ini goes on naming it, the
    // contact goes into it, and the original is left as it was.
    void aCopiedLogStaysTheLogInUse_data()
    {
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("copy") << false;
        QTest::newRow("hard link") << true;
    }
    void aCopiedLogStaysTheLogInUse()
    {
        QFETCH(bool, hardLink);
        MainWindowFixture f;
        f.writeLog({kFirstRow});
        const QString original = f.path(QStringLiteral("test.log"));
        const QString other = f.path(QStringLiteral("other.log"));
        if (hardLink)
            QVERIFY(::link(QFile::encodeName(original).constData(), QFile::encodeName(other).constData()) == 0);
        else
            QVERIFY(QFile::copy(original, other));
        QStringList setup = f.readLines(QStringLiteral("setup.ini"));
        setup.replaceInStrings(QStringLiteral("Nume Log=") + original, QStringLiteral("Nume Log=") + other);
        f.writeFile(QStringLiteral("setup.ini"), setup);
        TForm1& w = f.start();
        QCOMPARE(QFileInfo(w.logFilePath()).absoluteFilePath(), QFileInfo(other).absoluteFilePath());
        QVERIFY(f.readLines(QStringLiteral("setup.ini")).contains(QStringLiteral("Nume Log=") + other));
        const QByteArray originalBefore = bytesOf(original);
        logContact(w, QStringLiteral("QX2BB"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        QCOMPARE(f.platform.errors, QStringList());
        QCOMPARE(rowLinesWith(f.readLines(QStringLiteral("other.log")), QStringLiteral("QX2BB")), 1);
        if (!hardLink)
            QCOMPARE(bytesOf(original), originalBefore);
        QVERIFY(f.readLines(QStringLiteral("setup.ini")).contains(QStringLiteral("Nume Log=") + other));
    }

    // --- a log changed behind the program's back ----------------------------------------------------------

    void changedLogIsNotOverwritten_data()
    {
        QTest::addColumn<bool>("sameContent");
        QTest::newRow("another program wrote it") << false;
        QTest::newRow("only touched") << true;
    }
    void changedLogIsNotOverwritten()
    {
        QFETCH(bool, sameContent);
        MainWindowFixture f;
        f.writeLog({kFirstRow});
        TForm1& w = f.start();
        logContact(w, QStringLiteral("QX2BB"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        const QString log = f.path(QStringLiteral("test.log"));
        QByteArray other = bytesOf(log);
        if (!sameContent)
            other.replace("EndLog", "3,260606,1420,QX9ZZ,SSB,59,003,59,001,KN34AA,141,141,,\r\nEndLog");
        QTest::qWait(20); // a new modification time
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(other);
        file.close();
        const int rows = w.logRows().rowCount();
        const QString ediBefore = w.ui().Memo1->text();
        QVERIFY(ediBefore.contains(QStringLiteral("QX2BB")));

        logContact(w, QStringLiteral("QX3CC"), QStringLiteral("8"), QStringLiteral("KN34AA"));
        if (sameContent) {
            QVERIFY(f.platform.errors.isEmpty());
            QCOMPARE(rowLinesWith(f.readLines(QStringLiteral("test.log")), QStringLiteral("QX3CC")), 1);
            return;
        }
        // One box; the contact is not in the grid, the entry keeps it, the file keeps the other program's bytes.
        QCOMPARE(f.platform.errors.size(), 1);
        QVERIFY2(f.platform.errors[0].contains(QStringLiteral("NOT saved")), qPrintable(f.platform.errors[0]));
        QVERIFY(f.platform.errors[0].contains(QDir::toNativeSeparators(log)));
        QCOMPARE(w.logRows().rowCount(), rows);
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX3CC"));
        QCOMPARE(bytesOf(log), other);
        QVERIFY(!w.ui().Memo1->isVisible());
        QCOMPARE(w.ui().Memo1->text(), ediBefore); // the EDI tab shows the contacts it holds

        // A settings change does not write over it either.
        w.ui().Offlinelog1->trigger();
        QCOMPARE(f.platform.errors.size(), 2);
        QCOMPARE(bytesOf(log), other);
    }

    // --- the lists catch up with the log ------------------------------------------------------------------

    void listMissingALoggedStationIsCompletedAtStart_data()
    {
        QTest::addColumn<bool>("windowFirst");
        QTest::newRow("contest read with the window") << false;
        // The program's own start: the lists catch up once read, after the contest is on screen.
        QTest::newRow("window first") << true;
    }

    // Stations that are in the log but not in a list are added at start with the value from the
    // log. Entries already in the list keep theirs.
    void listMissingALoggedStationIsCompletedAtStart()
    {
        QFETCH(bool, windowFirst);
        MainWindowFixture f;
        f.writeLog({kFirstRow, QStringLiteral("2,260606,1411,QX2BB,SSB,59,002,59,001,JN45FL,900,900,,"),
                    QStringLiteral("3,260606,1412,QX3CC,SSB,59,003,59,001,KN11AA,300,300,,")});
        // QX1AA is known elsewhere (kept as it is); QX2BB and QX3CC were cut off by a crash.
        f.writeFile(QStringLiteral("call.txt"), {QStringLiteral("QX1AA=KN00XX"), QStringLiteral("QX5EE=KN22AA")});
        // The logged rows have no QTH, so the stations missing here are expected with nothing
        // after the equals sign.
        f.writeFile(QStringLiteral("EXCHQTH.txt"), {QStringLiteral("QX2BB=")});
        // Built directly, because this test has to choose the start order itself.
        TForm1 w(f.folder(), f.platform,
                 windowFirst ? TForm1::StartOrder::WindowFirst : TForm1::StartOrder::ContestFirst);
        // With the window first, the constructor leaves the contest unread, and startContest must
        // be called once the window is shown.
        if (windowFirst) {
            w.show();
            w.startContest();
        }
        // QX1AA keeps KN00XX although the log says KN34AA, and QX5EE stays although it was never
        // logged. The two added stations stand in callsign order between them.
        const QStringList calls{"QX1AA=KN00XX", "QX2BB=JN45FL", "QX3CC=KN11AA", "QX5EE=KN22AA"};
        // The list may be written some time after the start returns, so the file is read again
        // until it matches or the time runs out.
        QTRY_COMPARE(f.readLines(QStringLiteral("call.txt")), calls);
        // The second list is compared only once, so the writer has to be finished first.
        w.fileWriter().waitForIdle();
        QCOMPARE(f.readLines(QStringLiteral("EXCHQTH.txt")), QStringList({"QX1AA=", "QX2BB=", "QX3CC="}));
        QVERIFY(f.platform.allTexts().isEmpty());
    }

    void listsThatHaveEveryStationAreNotWritten()
    {
        MainWindowFixture f;
        f.writeLog({kFirstRow});
        f.writeFile(QStringLiteral("call.txt"), {QStringLiteral("QX1AA=KN34AA")});
        f.writeFile(QStringLiteral("EXCHQTH.txt"), {QStringLiteral("QX1AA=")});
        // Taken before the window exists. Only the two lists are compared later, not the rest of
        // the folder.
        const QMap<QString, QByteArray> before = folderBytes(f.folder());
        TForm1& w = f.start();
        // Without the wait, a write still queued would land after the comparison and go unnoticed.
        w.fileWriter().waitForIdle();
        const QMap<QString, QByteArray> after = folderBytes(f.folder());
        QCOMPARE(after.value(QStringLiteral("call.txt")), before.value(QStringLiteral("call.txt")));
        QCOMPARE(after.value(QStringLiteral("EXCHQTH.txt")), before.value(QStringLiteral("EXCHQTH.txt")));
    }

    // The contacts of a data row are taken in log order, as if logged one after the other, and the
    // expected list is what remains at the end.
    void loggedStationsAreWhatLoggingLeaves_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one each") << QStringList{"QX1AA", "QX2BB"} << QStringList{"KN34AA", "JN45FL"}
                                  << QStringList{"QX1AA=KN34AA", "QX2BB=JN45FL"};
        QTest::newRow("the last value") << QStringList{"QX1AA", "QX1AA"} << QStringList{"KN34AA", "JN45FL"}
                                        << QStringList{"QX1AA=JN45FL"};
        // Both spellings are one station, and the later contact gives the spelling as well as the
        // value.
        QTest::newRow("letter case") << QStringList{"QX1AA", "qx1aa"} << QStringList{"A", "B"} << QStringList{"qx1aa=B"};
        QTest::newRow("new with nothing") << QStringList{"QX1AA"} << QStringList{""} << QStringList{"QX1AA="};
        // An empty value for a station that has SIBIU removes the entry, while an empty value for
        // an unknown station adds one with nothing.
        QTest::newRow("emptied later") << QStringList{"QX1AA", "QX1AA"} << QStringList{"SIBIU", ""} << QStringList{};
        // SIBIU adds the station, the first empty value removes it, and the second finds it
        // unknown and adds it again as QX1AA=.
        QTest::newRow("emptied, then again") << QStringList{"QX1AA", "QX1AA", "QX1AA"} << QStringList{"SIBIU", "", ""}
                                             << QStringList{"QX1AA="};
    }
    void loggedStationsAreWhatLoggingLeaves()
    {
        QFETCH(QStringList, calls);
        QFETCH(QStringList, values);
        QFETCH(QStringList, expected);
        LogRows grid;
        // Row 0 is not a contact, so two contacts need a row count of 3 and contact i goes to row
        // i + 1.
        grid.setRowCount(calls.size() + 1);
        for (int i = 0; i < calls.size(); ++i) {
            grid.setCell(i + 1, LogRows::ColNr, QString::number(i + 1));
            grid.setCell(i + 1, LogRows::ColCall, calls[i]);
            grid.setCell(i + 1, LogRows::ColQth, values[i]);
        }
        // Kept as a list, so the order of the stations is compared too.
        QStringList got;
        for (const auto& [call, value] : LoggedStations(grid, LogRows::ColQth))
            got << call + QLatin1Char('=') + value;
        QCOMPARE(got, expected);
    }

    void aFailedListWriteIsCaughtUpByTheNext()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("call.txt"));
        TextFile::write(path, {});
        LogRows grid;
        grid.setRowCount(3);
        grid.setRow(1, {"1", "260606", "1410", "QX1AA", "SSB", "59", "001", "59", "001", "KN34AA", "1", "1", "", ""});
        grid.setRow(2, {"2", "260606", "1411", "QX2BB", "SSB", "59", "002", "59", "001", "JN45FL", "1", "1", "", ""});
        KnownStationList list(path);
        WriteFaults disk;
        list.setWriteFaults(&disk);
        list.setLogStations([&grid] { return LoggedStations(grid, LogRows::ColLocator); });
        {
            DiskRoom full(disk, 0);
            QVERIFY_THROWS_EXCEPTION(OperationError, list.recordStation(QStringLiteral("QX1AA"), QStringLiteral("KN34AA")));
        }
        list.recordStation(QStringLiteral("QX2BB"), QStringLiteral("JN45FL"));
        QCOMPARE(TextFile::read(path).lines, QStringList({"QX1AA=KN34AA", "QX2BB=JN45FL"}));
    }

    // --- a full disk says so ------------------------------------------------------------------------------

    void appendToAFullDiskNamesTheCause()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("backupall.txt"));
        TextFile::append(path, {QStringLiteral("first")});
        const QByteArray before = bytesOf(path);
        WriteFaults disk;
        DiskRoom room(disk, 10); // part of the entry fits, as on a real disk
        try {
            TextFile::append(path, {QString(100, QLatin1Char('x'))}, &disk);
            QFAIL("the append went through");
        } catch (const OperationError& e) {
            QCOMPARE(e.cause(), kFull);
            QVERIFY(e.messageWithCause().contains(QStringLiteral("backupall.txt")));
        }
        QCOMPARE(bytesOf(path), before);
    }

    void journalRefusalNamesTheCause()
    {
        MainWindowFixture f;
        f.writeLog({kFirstRow});
        TForm1& w = f.start();
        w.fileWriter().waitForIdle();
        const QMap<QString, QByteArray> before = folderBytes(f.folder());
        {
            DiskRoom room(f.writeFaults, 300); // the journal's snapshot starts, then the disk is full
            logContact(w, QStringLiteral("QX2BB"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        }
        QCOMPARE(f.platform.errors.size(), 1);
        const QString text = f.platform.errors[0];
        QVERIFY2(text.contains(QStringLiteral("backupall.txt")) && text.contains(kFull), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Unknown error")));
        QCOMPARE(folderBytes(f.folder()), before);
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX2BB"));
    }

    // --- a start with too little room ---------------------------------------------------------------------

    void startOnANearlyFullDiskGivesOneBox()
    {
        MainWindowFixture f;
        f.writeLog({kFirstRow});
        const QMap<QString, QByteArray> before = folderBytes(f.folder());
        DiskRoom room(f.writeFaults, 4 * 1024); // enough for the folder probe, not for what the start writes
        TForm1& w = f.start();
        QVERIFY(w.startupAborted());
        QCOMPARE(f.platform.allTexts().size(), 1);
        const QString text = f.platform.boxes.value(0).text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(f.folder())), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("nearly full")));
        QCOMPARE(folderBytes(f.folder()), before);
    }

    void startWithRoomEnoughGoesOn()
    {
        MainWindowFixture f;
        f.writeLog({kFirstRow});
        DiskRoom room(f.writeFaults, 1024 * 1024);
        TForm1& w = f.start();
        QVERIFY(!w.startupAborted());
        QVERIFY(f.platform.allTexts().isEmpty());
    }
};

// The tests open real windows, so they need the full application object with its event loop
// support.
QTEST_MAIN(TestLogGuard)
#include "tst_logguard.moc"
