// The open contest without a window: every road of a contact (typed, edited, WSJT-X, ADIF, deleted) through
// the session's verbs, what its signals tell, and refused writes that change nothing.
#include "CoreFakes.h"
#include "session/ContestSession.h"

#include "app/WsjtxMessage.h"
#include "export/AdifReader.h"
#include "session/ContactRoad.h"
#include "storage/FileWriter.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"
#include "storage/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

const QString& kFull = kDiskFull;

// A program folder with settings, an empty 144 MHz log, the journal and both lists, opened in a session.
struct SessionFixture
{
    QTemporaryDir dir;
    FixedClock clock;
    WriteFaults disk;
    std::unique_ptr<ContestSession> session;

    SessionFixture()
    {
        const QStringList lines = {QStringLiteral("[EDI]"), QStringLiteral("TName=Test"),
                                   QStringLiteral("PCall=QX0ABC"), QStringLiteral("PWWLo=KN24EK"),
                                   QStringLiteral("PBand=144 MHz")};
        TextFile::write(path(QStringLiteral("setup.ini")), lines);
        TextFile::write(path(QStringLiteral("test.log")), LogFileLines(lines, {}));
        TextFile::write(path(QStringLiteral("call.txt")), {});
        TextFile::write(path(QStringLiteral("EXCHQTH.txt")), {});
        session = std::make_unique<ContestSession>(dir.path() + u'/', clock, &disk);
        session->openSettings();
        session->journal().FindBackup();
        LogFileContent content = session->document().read(path(QStringLiteral("test.log")));
        session->takeLogContent(content);
        session->setLogPath(path(QStringLiteral("test.log")));
    }
    ~SessionFixture()
    {
        if (session)
            session->fileWriter().waitForIdle();
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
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
    ContactEntry entry(const QString& call, const QString& minute = QStringLiteral("10")) const
    {
        ContactEntry e;
        e.year = QStringLiteral("2026");
        e.month = QStringLiteral("06");
        e.day = QStringLiteral("06");
        e.hour = QStringLiteral("14");
        e.minute = minute;
        e.call = call;
        e.mode = QStringLiteral("SSB");
        e.rstSent = e.rstReceived = QStringLiteral("59");
        e.nrSent = session->nextSerial();
        e.nrReceived = QStringLiteral("7");
        e.locator = QStringLiteral("KN34AA");
        return e;
    }
    LoggedContact log(const QString& call, bool dupe = false, const QString& minute = QStringLiteral("10"))
    {
        return session->logEntry(entry(call, minute), dupe);
    }
    QString cell(int row, int column) const { return session->rows().cell(row, column); }
    QVector<QStringList> allRows() const
    {
        QVector<QStringList> rows;
        for (int r = 0; r < session->rows().rowCount(); ++r)
            rows.append(session->rows().row(r));
        return rows;
    }
    int dataRows() const { return session->rows().isEmptyLog() ? 0 : session->rows().rowCount() - 1; }
};

// What the session told, road by road.
struct Heard
{
    QSignalSpy saved, rows, serial, logSaved;
    explicit Heard(ContestSession& s)
        : saved(&s, &ContestSession::contactsSaved),
          rows(&s, &ContestSession::rowsChanged),
          serial(&s, &ContestSession::nextSerialChanged),
          logSaved(&s, &ContestSession::logSaved)
    {
    }
    ContestSession::Road road(int i = -1) const
    {
        return saved.at(i < 0 ? saved.size() - 1 : i).at(0).value<ContestSession::Road>();
    }
    QVector<int> savedRows(int i = -1) const { return saved.at(i < 0 ? saved.size() - 1 : i).at(1).value<QVector<int>>(); }
    QString lastSerial() const { return serial.isEmpty() ? QString() : serial.last().at(0).toString(); }
};

// A WSJT-X "QSO Logged" at hh:mm of the fixture's day on 144.174 MHz.
Wsjtx::QsoLogged wsjtxQso(const QString& call, int minute)
{
    Wsjtx::QsoLogged q;
    q.dxCall = call;
    q.dxGrid = QStringLiteral("JO22NB");
    q.mode = QStringLiteral("FT8");
    q.txFrequencyHz = 144174000;
    q.reportSent = QStringLiteral("-10");
    q.reportReceived = QStringLiteral("-12");
    q.timeOn = QDateTime(QDate(2026, 6, 6), QTime(14, minute), Qt::UTC);
    q.timeOff = q.timeOn.addSecs(60);
    return q;
}

} // namespace

class TestContestSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<ContestSession::Road>(); }

    void firstContact()
    {
        SessionFixture f;
        Heard heard(*f.session);
        QCOMPARE(f.session->nextSerial(), QStringLiteral("001"));
        const LoggedContact logged = f.log(QStringLiteral("QX1AA"));
        QVERIFY2(logged.saved, qPrintable(logged.error));
        QCOMPARE(logged.row, 1);
        QCOMPARE(f.dataRows(), 1);
        QCOMPARE(f.cell(1, LogRows::ColNrSent), QStringLiteral("001"));
        QCOMPARE(f.cell(1, LogRows::ColNrRcvd), QStringLiteral("007"));
        QCOMPARE(heard.saved.size(), 1);
        QCOMPARE(heard.road(), ContestSession::Road::Typed);
        QCOMPARE(heard.savedRows(), QVector<int>{1});
        QCOMPARE(heard.lastSerial(), QStringLiteral("002"));
        QCOMPARE(heard.logSaved.size(), 1);
        QVERIFY(!f.session->spotAlreadySent()); // a new contact may be announced
        QVERIFY(ReadLogFile(f.path(QStringLiteral("test.log"))).rows.size() == 1);
        // the claimed totals went with the save into the settings
        QCOMPARE(f.session->settings()->readString(QStringLiteral("EDI"), QStringLiteral("CQSOs"), QString()),
                 QStringLiteral("1;1"));
    }

    void dupeIsLoggedWithoutPoints()
    {
        SessionFixture f;
        QVERIFY(f.log(QStringLiteral("QX1AA")).saved);
        QVERIFY(f.log(QStringLiteral("QX1AA"), true).saved);
        QCOMPARE(f.cell(2, LogRows::ColPoints), QStringLiteral("0"));
        QCOMPARE(f.cell(2, LogRows::ColDupe), QStringLiteral("D"));
        QCOMPARE(f.cell(2, LogRows::ColNrSent), QStringLiteral("002"));
    }

    void editKeepsItsNumberAndEnds()
    {
        SessionFixture f;
        QVERIFY(f.log(QStringLiteral("QX1AA")).saved);
        QVERIFY(f.log(QStringLiteral("QX2BB")).saved);
        Heard heard(*f.session);
        f.session->beginEdit(1);
        ContactEntry edited = ContactEntry::fromRow(f.session->rows().row(1));
        edited.call = QStringLiteral("QX1AB");
        const LoggedContact logged = f.session->logEntry(edited, false);
        QVERIFY(logged.saved);
        QVERIFY(!f.session->isEditing());
        QCOMPARE(f.dataRows(), 2);
        QCOMPARE(f.cell(1, LogRows::ColNr), QStringLiteral("1"));
        QCOMPARE(f.cell(1, LogRows::ColCall), QStringLiteral("QX1AB"));
        QCOMPARE(f.cell(1, LogRows::ColNrSent), QStringLiteral("001"));
        QCOMPARE(heard.road(), ContestSession::Road::Edited);
        QVERIFY(f.session->spotAlreadySent()); // an edited contact is not announced again
        QCOMPARE(heard.lastSerial(), QStringLiteral("003"));
    }

    void deleteRenumbersAndFreesTheDupe()
    {
        SessionFixture f;
        QVERIFY(f.log(QStringLiteral("QX1AA")).saved);
        QVERIFY(f.log(QStringLiteral("QX2BB")).saved);
        QVERIFY(f.log(QStringLiteral("QX1AA"), true).saved);
        Heard heard(*f.session);
        f.session->deleteContact(1);
        QCOMPARE(f.dataRows(), 2);
        QCOMPARE(f.cell(1, LogRows::ColNr), QStringLiteral("1"));
        QCOMPARE(f.cell(2, LogRows::ColNr), QStringLiteral("2"));
        QCOMPARE(f.cell(2, LogRows::ColCall), QStringLiteral("QX1AA"));
        QCOMPARE(f.cell(2, LogRows::ColDupe), QString()); // no longer a dupe of the deleted one
        QCOMPARE(heard.road(), ContestSession::Road::Deleted);
        QCOMPARE(heard.lastSerial(), QStringLiteral("004"));
        QCOMPARE(heard.logSaved.size(), 1);
        QCOMPARE(ReadLogFile(f.path(QStringLiteral("test.log"))).rows.size(), 2);
    }

    void refusedWriteChangesNothing_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("log file") << "test.log";
        QTest::newRow("journal") << "backupall.txt";
        QTest::newRow("whole disk") << "";
    }

    void refusedWriteChangesNothing()
    {
        QFETCH(QString, refused);
        SessionFixture f;
        QVERIFY(f.log(QStringLiteral("QX1AA")).saved);
        f.session->fileWriter().waitForIdle();
        const auto before = f.folderBytes();
        const QVector<QStringList> rowsBefore = f.allRows();
        const QStringList settingsBefore = f.session->settings()->lines();
        Heard heard(*f.session);
        {
            RefuseWrites refuse(f.disk, refused);
            const LoggedContact logged = f.log(QStringLiteral("QX2BB"));
            QVERIFY(!logged.saved);
            QVERIFY2(logged.error.contains(kFull), qPrintable(logged.error));
            IncomingContact c = Wsjtx::ContactFromQsoLogged(wsjtxQso(QStringLiteral("QX3CC"), 5));
            QVERIFY_THROWS_EXCEPTION(OperationError, f.session->takeIncoming({c}, MergeOptions{false, "WSJT-X"}));
        }
        f.session->fileWriter().waitForIdle();
        QCOMPARE(f.folderBytes(), before);
        QCOMPARE(f.allRows(), rowsBefore);
        QCOMPARE(f.session->settings()->lines(), settingsBefore);
        QCOMPARE(heard.saved.size(), 0);
        QCOMPARE(heard.serial.size(), 0);
        QCOMPARE(heard.logSaved.size(), 0);
    }

    // A WSJT-X contact that starts before the last typed one goes before it in time order, and still moves
    // the serial: the next typed contact never sends the same number again.
    void wsjtxContactMovesTheNextSerial()
    {
        SessionFixture f;
        QVERIFY(f.log(QStringLiteral("QX1AA")).saved);
        Heard heard(*f.session);
        const IncomingContact c = Wsjtx::ContactFromQsoLogged(wsjtxQso(QStringLiteral("QX9ZZ"), 5));
        const MergeResult result = f.session->takeIncoming({c}, MergeOptions{false, QStringLiteral("WSJT-X")});
        QCOMPARE(result.added, 1);
        QCOMPARE(f.cell(1, LogRows::ColCall), QStringLiteral("QX9ZZ"));
        QCOMPARE(f.cell(1, LogRows::ColNrSent), QStringLiteral("002"));
        QCOMPARE(heard.road(), ContestSession::Road::Incoming);
        QCOMPARE(heard.savedRows(), QVector<int>{1});
        QCOMPARE(heard.lastSerial(), QStringLiteral("003"));
        QCOMPARE(f.session->nextSerial(), QStringLiteral("003"));
        QCOMPARE(heard.logSaved.size(), 1);
        QVERIFY(f.log(QStringLiteral("QX2BB")).saved);
        QCOMPARE(f.cell(3, LogRows::ColNrSent), QStringLiteral("003"));
        // the station is known as a typed one is
        f.session->fileWriter().waitForIdle();
        QVERIFY(TextFile::read(f.path(QStringLiteral("call.txt"))).lines.contains(QStringLiteral("QX9ZZ=JO22NB")));
    }

    void adifContactMovesTheNextSerial()
    {
        SessionFixture f;
        QVERIFY(f.log(QStringLiteral("QX1AA")).saved);
        const QString adif = QStringLiteral(
            "<eoh>\n<call:5>QX8YY<gridsquare:6>JO22NB<mode:3>SSB<rst_sent:2>59<rst_rcvd:2>57<srx:2>12"
            "<qso_date:8>20260606<time_on:4>1402<band:2>2m<eor>\n");
        const QVector<IncomingContact> contacts = ContactsFromAdif(ParseAdifText(adif, "in.adi"), "in.adi");
        Heard heard(*f.session);
        const MergeResult result = f.session->takeIncoming(contacts, MergeOptions{true, QStringLiteral("in.adi")});
        QCOMPARE(result.added, 1);
        QCOMPARE(f.cell(1, LogRows::ColCall), QStringLiteral("QX8YY"));
        QCOMPARE(f.cell(1, LogRows::ColNrSent), QStringLiteral("002"));
        QCOMPARE(f.cell(1, LogRows::ColNrRcvd), QStringLiteral("012"));
        QCOMPARE(heard.road(), ContestSession::Road::Incoming);
        QCOMPARE(heard.lastSerial(), QStringLiteral("003"));
    }

    // The row under edit keeps its contact when a contact from elsewhere goes before it, and the entry keeps
    // the row's serial (no serial is told while editing).
    void incomingContactDuringAnEdit()
    {
        SessionFixture f;
        QVERIFY(f.log(QStringLiteral("QX1AA")).saved);
        f.session->beginEdit(1);
        Heard heard(*f.session);
        const IncomingContact c = Wsjtx::ContactFromQsoLogged(wsjtxQso(QStringLiteral("QX9ZZ"), 5));
        QCOMPARE(f.session->takeIncoming({c}, MergeOptions{false, QStringLiteral("WSJT-X")}).added, 1);
        QCOMPARE(f.session->editRow(), 2);
        QCOMPARE(f.cell(2, LogRows::ColCall), QStringLiteral("QX1AA"));
        QCOMPARE(heard.serial.size(), 0);
    }

    // Whatever the road, the station network (a listener of logSaved) hears each save once.
    void theStationHearsEachRoadOnce()
    {
        SessionFixture f;
        Heard heard(*f.session);
        QVERIFY(f.log(QStringLiteral("QX1AA")).saved);
        QCOMPARE(heard.logSaved.size(), 1);
        const IncomingContact c = Wsjtx::ContactFromQsoLogged(wsjtxQso(QStringLiteral("QX9ZZ"), 12));
        f.session->takeIncoming({c}, MergeOptions{false, QStringLiteral("WSJT-X")});
        QCOMPARE(heard.logSaved.size(), 2);
        f.session->beginEdit(1);
        ContactEntry edited = ContactEntry::fromRow(f.session->rows().row(1));
        edited.qth = QStringLiteral("HOME");
        QVERIFY(f.session->logEntry(edited, false).saved);
        QCOMPARE(heard.logSaved.size(), 3);
        f.session->deleteContact(2);
        QCOMPARE(heard.logSaved.size(), 4);
        // a contact already in the log is left out and nothing is saved or told
        f.session->takeIncoming({Wsjtx::ContactFromQsoLogged(wsjtxQso(QStringLiteral("QX1AA"), 10))},
                                MergeOptions{false, QStringLiteral("WSJT-X")});
        QCOMPARE(heard.logSaved.size(), 4);
        QCOMPARE(heard.saved.size(), 4);
    }

    void noLogOpenIsTheSameWordOnEveryRoad()
    {
        SessionFixture f;
        f.session->setLogPath(QString());
        const LoggedContact logged = f.log(QStringLiteral("QX1AA"));
        QVERIFY(!logged.saved);
        QCOMPARE(logged.error, kNoLogOpenText);
        try {
            f.session->takeIncoming({Wsjtx::ContactFromQsoLogged(wsjtxQso(QStringLiteral("QX9ZZ"), 5))},
                                    MergeOptions{false, QStringLiteral("WSJT-X")});
            QFAIL("taken without a log");
        } catch (const OperationError& e) {
            QCOMPARE(e.message(), kNoLogOpenText);
        }
        QCOMPARE(f.dataRows(), 0);
    }

    // Two programs whose settings name the same log that does not exist yet (or one in another letter case):
    // the first contact makes it under its lock, before its first byte; the other program's contact is refused
    // and nothing of it is written.
    void aLogBeingMadeIsLockedBeforeItsFirstByte_data()
    {
        QTest::addColumn<QString>("otherName");
        QTest::newRow("the same name") << "t.log";
        QTest::newRow("another letter case") << "T.LOG";
    }
    void aLogBeingMadeIsLockedBeforeItsFirstByte()
    {
        QFETCH(QString, otherName);
        SessionFixture a, b;
        QTemporaryDir shared;
        const QString log = QDir(shared.path()).filePath(QStringLiteral("t.log"));
        a.session->setLogPath(log);
        b.session->setLogPath(QDir(shared.path()).filePath(otherName));
        QVERIFY2(a.log(QStringLiteral("QX1AA")).saved, "the first program makes the log");
        const QMap<QString, QByteArray> made = [&] {
            QMap<QString, QByteArray> files;
            for (const QString& name : QDir(shared.path()).entryList(QDir::Files | QDir::Hidden)) {
                QFile f(QDir(shared.path()).filePath(name));
                if (f.open(QIODevice::ReadOnly))
                    files.insert(name, f.readAll());
            }
            return files;
        }();
        QVERIFY(made.contains(QStringLiteral("t.log")));
        const LoggedContact second = b.log(QStringLiteral("QX2BB"));
        QVERIFY(!second.saved);
        QVERIFY2(second.error.contains(QStringLiteral("t.log"), Qt::CaseInsensitive), qPrintable(second.error));
        QStringList now = QDir(shared.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(now, QStringList(made.keys()));
        QCOMPARE(b.dataRows(), 0);
    }

    void serialRule_data()
    {
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty log") << QStringList() << "001";
        QTest::newRow("after the last") << QStringList{"001", "002"} << "003";
        QTest::newRow("past a higher one before the last") << QStringList{"001", "005", "002"} << "006";
        QTest::newRow("999 to 1000") << QStringList{"999"} << "1000";
    }

    void serialRule()
    {
        QFETCH(QStringList, sent);
        QFETCH(QString, next);
        LogRows rows;
        QVector<QStringList> data;
        for (int i = 0; i < sent.size(); ++i) {
            QStringList cells(LogRows::ColumnCount);
            cells[LogRows::ColNr] = QString::number(i + 1);
            cells[LogRows::ColDate] = QStringLiteral("260606");
            cells[LogRows::ColNrSent] = sent[i];
            data.append(cells);
        }
        if (!data.isEmpty())
            rows.setDataRows(data);
        QCOMPARE(NextSerialOfLog(rows), next);
    }

    // The lists follow the log, which holds every station: a contact leaves them as they were, and they are
    // written when the operator pauses, before another log or band is opened, and when the program ends.
    void listsWaitForTheOperator_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("a pause") << "pause";
        QTest::newRow("changes that never pause") << "longest";
        QTest::newRow("another log opened") << "other log";
        QTest::newRow("another band made and shown") << "band";
        QTest::newRow("the session ends") << "end";
        QTest::newRow("the program quits") << "quit";
    }

    void listsWaitForTheOperator()
    {
        QFETCH(QString, when);
        SessionFixture f;
        const QString calls = f.path(QStringLiteral("call.txt"));
        const QString qths = f.path(QStringLiteral("EXCHQTH.txt"));
        ContactEntry e = f.entry(QStringLiteral("QX1AA"));
        e.qth = QStringLiteral("Brno");
        QVERIFY(f.session->logEntry(e, false).saved);
        QVERIFY(f.session->fileWriter().hasPending());
        QCOMPARE(TextFile::read(calls).lines, QStringList()); // the pause is half a minute
        const QStringList logged{QStringLiteral("QX1AA=KN34AA")};
        if (when == QLatin1String("pause")) {
            f.session->fileWriter().setQuietPeriod(std::chrono::milliseconds(50), std::chrono::hours(1));
            QTRY_COMPARE(TextFile::read(calls).lines, logged);
            QTRY_COMPARE(TextFile::read(qths).lines, QStringList{QStringLiteral("QX1AA=Brno")});
            return;
        }
        if (when == QLatin1String("longest")) {
            // A contact every 20 ms never leaves an hour's pause: the longest delay writes the lists anyway.
            f.session->fileWriter().setQuietPeriod(std::chrono::hours(1), std::chrono::milliseconds(300));
            int n = 0;
            QTimer contacts;
            connect(&contacts, &QTimer::timeout, this, [&] {
                ++n;
                QVERIFY(f.log(QStringLiteral("QX2%1").arg(n, 3, 10, QLatin1Char('0')), false,
                              QString::number(11 + n % 40)).saved);
            });
            contacts.start(20);
            QTRY_VERIFY(TextFile::read(calls).lines.contains(logged[0]));
            QVERIFY(contacts.isActive());
            return;
        }
        if (when == QLatin1String("other log")) {
            const QString other = f.path(QStringLiteral("other.log"));
            QVERIFY(QFile::copy(f.path(QStringLiteral("test.log")), other));
            f.session->setLogPath(other);
        } else if (when == QLatin1String("band")) {
            f.session->holdContestBands(Language::English);
            f.session->addBand(QStringLiteral("432 MHz"), f.path(QStringLiteral("b432.log")), Language::English);
            QCOMPARE(f.session->bands().count(), 2);
        } else if (when == QLatin1String("end")) {
            f.session.reset();
        } else {
            QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
        }
        QCOMPARE(TextFile::read(calls).lines, logged);
        QCOMPARE(TextFile::read(qths).lines, QStringList{QStringLiteral("QX1AA=Brno")});
    }

    // Another program adds stations to a list (the command line's stations-from-edi) while the session's
    // write waits: its lines are not written over, and the session's stations are added to them from the log.
    void listChangedMeanwhileKeepsBoth()
    {
        SessionFixture f;
        QVERIFY(f.log(QStringLiteral("QX1AA")).saved);
        const QString calls = f.path(QStringLiteral("call.txt"));
        const QStringList outside{QStringLiteral("QX7ZZ=JO00AA")};
        TextFile::write(calls, outside, TextEncoding::Ansi, TextFile::Sync::File);
        f.session->fileWriter().waitForIdle();
        QCOMPARE(TextFile::read(calls).lines, outside);
        f.session->writeLists();
        QCOMPARE(TextFile::read(calls).lines, (QStringList{QStringLiteral("QX1AA=KN34AA"), QStringLiteral("QX7ZZ=JO00AA")}));
        QCOMPARE(f.session->callList().lookupCallsign(QStringLiteral("QX7ZZ")), std::optional<QString>(QStringLiteral("JO00AA")));
    }
};

QTEST_GUILESS_MAIN(TestContestSession)
#include "tst_contestsession.moc"
