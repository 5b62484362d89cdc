// Logging without a window: the entry's refusals, the one-step save of a contact with its rollback, editing
// and deleting rows, and what follows a save (totals, next serial, the known-station lists).
#include "CoreFakes.h"
#include "session/ContactLogger.h"
#include "contest/Scoring.h"
#include "export/EdiBuilder.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/KnownStations.h"
#include "storage/LogDocument.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"
#include "storage/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString& kFull = kDiskFull;

// A program folder with settings, an empty log, the journal and both lists, and a logger over them.
struct LoggerFixture
{
    QTemporaryDir dir;
    FixedClock clock;
    WriteFaults disk; // what the logger's files are written to
    LogDocument document{&disk};
    LogRows rows;
    std::unique_ptr<IniStore> settings;
    std::unique_ptr<Journal> journal;
    std::unique_ptr<KnownStationList> callList, qthList;
    std::unique_ptr<ContactLogger> logger;

    explicit LoggerFixture(const QStringList& extraSettings = {})
    {
        QStringList lines = {QStringLiteral("[EDI]"), QStringLiteral("TName=Test"), QStringLiteral("PCall=QX0ABC"),
                             QStringLiteral("PWWLo=KN24EK"), QStringLiteral("PBand=144 MHz")};
        lines += extraSettings;
        TextFile::write(path(QStringLiteral("setup.ini")), lines);
        TextFile::write(path(QStringLiteral("test.log")), LogFileLines(lines, {}));
        TextFile::write(path(QStringLiteral("call.txt")), {});
        TextFile::write(path(QStringLiteral("EXCHQTH.txt")), {});
        settings = std::make_unique<IniStore>(path(QStringLiteral("setup.ini")));
        settings->setWriteFaults(&disk);
        journal = std::make_unique<Journal>(dir.path(), clock, &disk);
        journal->FindBackup();
        callList = std::make_unique<KnownStationList>(path(QStringLiteral("call.txt")));
        qthList = std::make_unique<KnownStationList>(path(QStringLiteral("EXCHQTH.txt")), false);
        callList->setWriteFaults(&disk);
        qthList->setWriteFaults(&disk);
        logger = std::make_unique<ContactLogger>(rows, *settings, *journal, *callList, *qthList, document);
        logger->setLogPath(path(QStringLiteral("test.log")));
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QStringList readLines(const QString& name) const { return TextFile::read(path(name)).lines; }
    QMap<QString, QByteArray> folderBytes() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
            QFile file(path(name));
            if (file.open(QIODevice::ReadOnly))
                files.insert(name, file.readAll());
        }
        return files;
    }
    LoggedContact log(const QString& call, const QString& nrReceived, const QString& locator, bool dupe = false,
                      int editRow = 0)
    {
        ContactEntry e = entry(call, nrReceived, locator);
        return logger->logContact(e, dupe, editRow);
    }
    ContactEntry entry(const QString& call, const QString& nrReceived, const QString& locator) const
    {
        ContactEntry e;
        e.year = QStringLiteral("2026");
        e.month = QStringLiteral("06");
        e.day = QStringLiteral("06");
        e.hour = QStringLiteral("14");
        e.minute = QStringLiteral("10");
        e.call = call;
        e.mode = QStringLiteral("SSB");
        e.rstSent = e.rstReceived = QStringLiteral("59");
        e.nrSent = rows.isEmptyLog() ? QStringLiteral("001") : NextSerial(rows);
        e.nrReceived = nrReceived;
        e.locator = locator;
        return e;
    }
    static QString NextSerial(const LogRows& rows)
    {
        return QString::asprintf("%.3d", rows.cell(rows.rowCount() - 1, LogRows::ColNrSent).toInt() + 1);
    }
    QStringList rowLines() const
    {
        const QStringList log = readLines(QStringLiteral("test.log"));
        const int start = log.indexOf(QStringLiteral("StartLog"));
        const int end = log.indexOf(QStringLiteral("EndLog"));
        return log.mid(start + 1, end - start - 1);
    }
};

// The file system's stand-in: writes to the chosen files are refused as a full disk would.
} // namespace

class TestContactLogger : public QObject
{
    Q_OBJECT
private slots:

    void entryRefusalsComeInTheirOrder_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("nrReceived");
        QTest::addColumn<QString>("locator");
        QTest::addColumn<QString>("rst");
        QTest::addColumn<bool>("moon");
        QTest::addColumn<int>("refusal");
        QTest::newRow("no callsign, before all else") << "" << "" << "KN3" << "" << false << int(EntryRefusal::MissingCall);
        QTest::newRow("no serial received") << "QX1AA" << "" << "KN34AA" << "59" << false
                                            << int(EntryRefusal::MissingNrReceived);
        QTest::newRow("no locator") << "QX1AA" << "7" << "" << "59" << false << int(EntryRefusal::MissingLocator);
        QTest::newRow("short locator before short call") << "QX" << "7" << "KN34" << "59" << false
                                                         << int(EntryRefusal::ShortLocator);
        QTest::newRow("short callsign") << "QX" << "7" << "KN34AA" << "59" << false << int(EntryRefusal::ShortCall);
        QTest::newRow("no report") << "QX1AA" << "7" << "KN34AA" << "" << false << int(EntryRefusal::MissingRstReceived);
        QTest::newRow("moon contest wants the QTH") << "QX1AA" << "7" << "KN34AA" << "59" << true
                                                    << int(EntryRefusal::MissingQth);
        QTest::newRow("complete") << "QX1AA" << "7" << "KN34AA" << "59" << false << int(EntryRefusal::None);
    }
    void entryRefusalsComeInTheirOrder()
    {
        QFETCH(QString, call);
        QFETCH(QString, nrReceived);
        QFETCH(QString, locator);
        QFETCH(QString, rst);
        QFETCH(bool, moon);
        QFETCH(int, refusal);
        LoggerFixture f(moon ? QStringList{QStringLiteral("[Setari]"), QStringLiteral("MoonContest=1")} : QStringList{});
        ContactEntry e = f.entry(call, nrReceived, locator);
        e.rstReceived = rst;
        QCOMPARE(int(CheckEntry(e, *f.settings)), refusal);
    }

    void noOwnCallOpensTheConfiguration()
    {
        LoggerFixture f;
        f.settings->writeString(QStringLiteral("EDI"), QStringLiteral("PCall"), QString());
        QCOMPARE(CheckEntry(f.entry(QStringLiteral("QX1AA"), QStringLiteral("7"), QStringLiteral("KN34AA")), *f.settings),
                 EntryRefusal::MissingOwnCall);
    }

    void firstContactIsSavedWithEverythingThatFollows()
    {
        LoggerFixture f;
        const LoggedContact logged = f.log(QStringLiteral("QX1AA"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        QVERIFY2(logged.saved, qPrintable(logged.error));
        QVERIFY(logged.problems.isEmpty());
        QCOMPARE(logged.row, 1);
        QVERIFY(!logged.newRow); // the empty log's one row is filled, not a row added
        QCOMPARE(logged.nextSerial, QStringLiteral("002"));
        const QString line = QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,007,KN34AA,141,141,,");
        QCOMPARE(f.rowLines(), QStringList{line});
        QCOMPARE(f.rows.rowCount(), 2);
        // The totals reach the settings and the log's copy; the EDI text is the one just saved.
        QCOMPARE(f.settings->readString(QStringLiteral("EDI"), QStringLiteral("CQSOP"), QString()), QStringLiteral("141"));
        QVERIFY(f.readLines(QStringLiteral("test.log")).contains(QStringLiteral("CQSOP=141")));
        QVERIFY(logged.ediTextCurrent);
        QVERIFY(logged.ediText.contains(QStringLiteral("260606;1410;QX1AA;")));
        // Two snapshots in the journal, and both lists know the station.
        const QStringList journal = f.readLines(QStringLiteral("backupall.txt"));
        QCOMPARE(journal.filter(QStringLiteral("[REG1TEST;1]")).size(), 2);
        QCOMPARE(f.readLines(QStringLiteral("call.txt")), QStringList{QStringLiteral("QX1AA=KN34AA")});
    }

    void dupeIsLoggedWithoutPoints()
    {
        LoggerFixture f;
        f.log(QStringLiteral("QX1AA"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        const LoggedContact dupe = f.log(QStringLiteral("QX1AA"), QStringLiteral("8"), QStringLiteral("KN34AA"), true);
        QVERIFY(dupe.saved);
        QCOMPARE(dupe.row, 2);
        QVERIFY(dupe.newRow);
        QCOMPARE(f.rows.cell(2, LogRows::ColPoints), QStringLiteral("0"));
        QCOMPARE(f.rows.cell(2, LogRows::ColDupe), QStringLiteral("D"));
        QCOMPARE(f.rowLines().size(), 2);
    }

    void editKeepsTheRowAndItsNumber()
    {
        LoggerFixture f;
        f.log(QStringLiteral("QX1AA"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        f.log(QStringLiteral("QX2BB"), QStringLiteral("8"), QStringLiteral("KN34AA"));
        ContactEntry edit = ContactEntry::fromRow(f.rows.row(1));
        edit.call = QStringLiteral("QX9ZZ");
        const LoggedContact logged = f.logger->logContact(edit, false, 1);
        QVERIFY(logged.saved);
        QCOMPARE(logged.row, 1);
        QVERIFY(!logged.newRow);
        QCOMPARE(f.rows.rowCount(), 3);
        QCOMPARE(f.rows.cell(1, LogRows::ColNr), QStringLiteral("1"));
        QCOMPARE(f.rows.cell(1, LogRows::ColCall), QStringLiteral("QX9ZZ"));
        QCOMPARE(f.rows.cell(1, LogRows::ColNrSent), QStringLiteral("001"));
        QCOMPARE(logged.nextSerial, QStringLiteral("003"));
        QCOMPARE(f.rowLines().size(), 2);
    }

    void deleteRenumbersAndUndupesTheNextContactOfTheStation()
    {
        LoggerFixture f;
        f.log(QStringLiteral("QX1AA"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        f.log(QStringLiteral("QX2BB"), QStringLiteral("8"), QStringLiteral("KN34AA"));
        f.log(QStringLiteral("QX1AA"), QStringLiteral("9"), QStringLiteral("KN34AA"), true);
        QStringList shown;
        bool rescored = false;
        ContactLogger::DeleteSteps steps;
        steps.serialKnown = [&](const QString& serial) { shown << serial; };
        steps.rescored = [&] { rescored = true; };
        f.logger->deleteContact(1, steps);
        QCOMPARE(shown, QStringList{QStringLiteral("004")});
        QVERIFY(rescored);
        QCOMPARE(f.rows.rowCount(), 3);
        QCOMPARE(f.rows.cell(1, LogRows::ColNr), QStringLiteral("1"));
        QCOMPARE(f.rows.cell(2, LogRows::ColNr), QStringLiteral("2"));
        QCOMPARE(f.rows.cell(2, LogRows::ColCall), QStringLiteral("QX1AA"));
        QCOMPARE(f.rows.cell(2, LogRows::ColDupe), QString());
        // Every row is scored again as the loading scores it: (QRB + 1) points.
        QCOMPARE(f.rows.cell(2, LogRows::ColPoints), QStringLiteral("142"));
        QCOMPARE(f.rowLines().size(), 2);
        QVERIFY(f.readLines(QStringLiteral("test.log")).contains(QStringLiteral("CQSOP=284")));

        // The last contact gone: the empty log sends 001 again.
        f.logger->deleteContact(1, steps);
        f.logger->deleteContact(1, steps);
        QCOMPARE(shown.last(), QStringLiteral("001"));
        QVERIFY(f.rows.isEmptyLog());
        QVERIFY(f.rowLines().isEmpty());
    }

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
        LoggerFixture f;
        f.log(QStringLiteral("QX1AA"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        const QMap<QString, QByteArray> before = f.folderBytes();
        const QStringList settingsBefore = f.settings->lines();
        const QStringList firstRow = f.rows.row(1);
        f.rows.selectRow(1);
        for (int editRow : {0, 1}) {
            LoggedContact logged;
            {
                RefuseWrites full(f.disk, refused);
                ContactEntry e = f.entry(QStringLiteral("QX2BB"), QStringLiteral("8"), QStringLiteral("KN34AA"));
                logged = f.logger->logContact(e, false, editRow);
            }
            QVERIFY(!logged.saved);
            QVERIFY(logged.error.contains(kFull));
            QCOMPARE(f.rows.rowCount(), 2);
            QCOMPARE(f.rows.row(1), firstRow);
            QCOMPARE(f.rows.selectedRow(), 1);
            QCOMPARE(f.settings->lines(), settingsBefore);
            QCOMPARE(f.folderBytes(), before);
        }
    }

    // What a save keeps for the next one (the EDI record lines, the totals' figures, the serials) gives the
    // text, totals and serial a whole recomputation gives, whatever happened to the rows in between.
    void keptWorkGivesTheWholeResult_data()
    {
        QTest::addColumn<QString>("between");
        QTest::newRow("nothing") << "";
        QTest::newRow("edit of an early contact") << "edit";
        QTest::newRow("dupe") << "dupe";
        QTest::newRow("hand-edited points") << "points";
        QTest::newRow("hand-edited serial") << "serial";
        QTest::newRow("deletion") << "delete";
        QTest::newRow("refused save") << "refused";
    }
    void keptWorkGivesTheWholeResult()
    {
        QFETCH(QString, between);
        LoggerFixture f;
        auto check = [&f](const LoggedContact& logged) {
            QVERIFY(logged.saved);
            QCOMPARE(logged.ediText, BuildEdiText(f.rows, *f.settings));
            IniStore whole = f.settings->detachedCopy();
            QString problem;
            try {
                RecomputeClaimedTotals(f.rows, whole);
            } catch (const OperationError& e) {
                problem = e.messageWithCause();
            }
            QCOMPARE(f.settings->lines(), whole.lines());
            QCOMPARE(logged.problems.join(u'\n'), problem);
            QString serial;
            try {
                serial = NextSerialOfLog(f.rows);
            } catch (const OperationError&) {
            }
            QCOMPARE(logged.nextSerial, serial);
        };
        for (int i = 0; i < 5; ++i)
            check(f.log(QStringLiteral("QX%1AA").arg(i), QString::number(i + 7), QStringLiteral("KN34AA")));
        ContactLogger::DeleteSteps steps{[](const QString&) {}, [] {}};
        if (between == "edit") {
            ContactEntry edit = ContactEntry::fromRow(f.rows.row(2));
            edit.locator = QStringLiteral("JN45AA");
            check(f.logger->logContact(edit, false, 2));
        } else if (between == "dupe") {
            check(f.log(QStringLiteral("QX1AA"), QStringLiteral("20"), QStringLiteral("KN34AA"), true));
        } else if (between == "points") {
            f.rows.setCell(3, LogRows::ColPoints, QStringLiteral("abc"));
        } else if (between == "serial") {
            f.rows.setCell(2, LogRows::ColNrSent, QStringLiteral("0900"));
        } else if (between == "delete") {
            f.logger->deleteContact(2, steps);
        } else if (between == "refused") {
            RefuseWrites full(f.disk, QStringLiteral("test.log"));
            QVERIFY(!f.log(QStringLiteral("QX8ZZ"), QStringLiteral("9"), QStringLiteral("JO20AA")).saved);
        }
        for (int i = 0; i < 2; ++i)
            check(f.log(QStringLiteral("QX%1BB").arg(i), QString::number(i + 30), QStringLiteral("KN44AA")));
    }

    // The hook hears of every save that reached the log file, after it, and of none that was refused.
    void savedHookFollowsOnlyDoneSaves()
    {
        LoggerFixture f;
        QStringList heard; // the log file's row lines when the hook is told
        f.logger->setSavedHook([&] { heard.append(QString::number(f.rowLines().size())); });
        f.log(QStringLiteral("QX1AA"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        QCOMPARE(heard, QStringList{QStringLiteral("1")});
        {
            RefuseWrites full(f.disk, QStringLiteral("test.log"));
            QVERIFY(!f.log(QStringLiteral("QX2BB"), QStringLiteral("8"), QStringLiteral("KN34AA")).saved);
        }
        QCOMPARE(heard.size(), 1);
        ContactLogger::DeleteSteps steps;
        steps.serialKnown = [](const QString&) {};
        steps.rescored = [] {};
        f.logger->deleteContact(1, steps);
        QCOMPARE(heard, (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
        f.logger->storeSetting(QStringLiteral("EDI"), QStringLiteral("PSect"), QStringLiteral("SO"));
        QCOMPARE(heard.size(), 3);
    }

    void noOpenLogIsRefused()
    {
        LoggerFixture f;
        f.logger->setLogPath(QString());
        const LoggedContact logged = f.log(QStringLiteral("QX1AA"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        QVERIFY(!logged.saved);
        QCOMPARE(logged.error, kNoLogOpenText);
        QVERIFY(f.rows.isEmptyLog());
    }

    // Once the log holds the contact, a list that cannot be written costs nothing but a message.
    void refusedListWriteAfterTheSaveKeepsTheContact()
    {
        LoggerFixture f;
        LoggedContact logged;
        {
            RefuseWrites lists(f.disk, QStringLiteral("call.txt"));
            logged = f.log(QStringLiteral("QX1AA"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        }
        QVERIFY(logged.saved);
        QCOMPARE(logged.problems.size(), 1);
        QVERIFY(logged.problems[0].contains(QStringLiteral("call.txt")));
        QVERIFY(logged.problems[0].contains(kFull));
        QCOMPARE(f.rowLines().size(), 1);
        QCOMPARE(logged.nextSerial, QStringLiteral("002"));
        QVERIFY(f.readLines(QStringLiteral("call.txt")).isEmpty());
    }

    void settingIsStoredInBothFilesOrNeither()
    {
        LoggerFixture f;
        f.logger->storeSetting(QStringLiteral("Setari"), QStringLiteral("Log"), QStringLiteral("OFFLINE Log"));
        QVERIFY(f.readLines(QStringLiteral("setup.ini")).contains(QStringLiteral("Log=OFFLINE Log")));
        QVERIFY(f.readLines(QStringLiteral("test.log")).contains(QStringLiteral("Log=OFFLINE Log")));
        const QMap<QString, QByteArray> before = f.folderBytes();
        {
            RefuseWrites full(f.disk, QStringLiteral("test.log"));
            QVERIFY_THROWS_EXCEPTION(OperationError, f.logger->storeSetting(QStringLiteral("Setari"), QStringLiteral("Log"),
                                                                            QStringLiteral("ONLINE Log")));
        }
        QCOMPARE(f.folderBytes(), before);
        QCOMPARE(f.settings->readString(QStringLiteral("Setari"), QStringLiteral("Log"), QString()),
                 QStringLiteral("OFFLINE Log"));
    }
};

QTEST_GUILESS_MAIN(TestContactLogger)
#include "tst_contactlogger.moc"
