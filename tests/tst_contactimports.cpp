// Contacts from and to other programs through the real main window: EDI import as a new log, ADIF import
// into the open log, Cabrillo export, and WSJT-X's logged contacts over loopback UDP.
#include "EntryKeys.h"
#include "MainWindowFixture.h"
#include "app/WsjtxListener.h"
#include "app/ui/AdifFileReading.h"
#include "app/ui/ContactImports.h"
#include "app/ui/LogGrid.h"
#include "app/ui/TForm1.h"
#include "contest/Scoring.h"
#include "i18n/ImportMessages.h"
#include "log/LogRows.h"
#include "platform/ui/PassingNote.h"
#include "storage/FileWriter.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"

#include <QAction>
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QDeadlineTimer>
#include <QThread>
#include <QUdpSocket>
#include <QtTest>

namespace {

// The single contact that each test's log starts with, made at 14:10 on 6 June 2026. The imported
// contacts are timed around it, 14:05 before and 14:15 after, so their place in the log shows
// whether the time order is kept.
const QString kRow = QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,");

// A file that cannot be opened reads as empty, so a later check for text in it fails instead of
// stopping the program.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds one ADIF field with the length that tells a reader where the value ends: band and 2m give
// "<band:2>2m ". The space after the value is outside the count. The length is in characters,
// which equals bytes for the plain ASCII used here.
QString field(const char* name, const QString& value)
{
    return QStringLiteral("<%1:%2>%3 ").arg(QLatin1String(name)).arg(value.size()).arg(value);
}

// One ADIF record as WSJT-X writes them.
QString adifRecord(const QString& call, const QString& band, const QString& grid, const QString& time)
{
    // Date, mode and reports are the same in each record, so records differ only by call, band,
    // locator and time. The time is given as hours and minutes, such as 1405.
    return field("call", call) + field("gridsquare", grid) + field("mode", QStringLiteral("FT8")) +
           field("rst_sent", QStringLiteral("-10")) + field("rst_rcvd", QStringLiteral("-12")) +
           field("qso_date", QStringLiteral("20260606")) + field("time_on", time) + field("band", band) +
           QStringLiteral("<eor>\n");
}

// A QSO Logged message written the way WSJT-X's NetworkMessage builder writes it (big-endian QDataStream,
// Qt 5.4 form, strings as UTF-8 byte arrays), independently of the program's own encoder.
QByteArray qsoLogged(const QByteArray& call, const QByteArray& grid, quint64 frequencyHz)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes how QDateTime and the other Qt types are laid out, whichever Qt version the test is
    // built with.
    out.setVersion(QDataStream::Qt_5_4);
    // The start of the contact, in UTC. The end is sent first in the message and is 75 seconds
    // later, 14:16:45; the start follows after the name. The fields carry no tags, so a reader
    // knows them by their order alone.
    const QDateTime on(QDate(2026, 6, 6), QTime(14, 15, 30), Qt::UTC);
    out << quint32(0xadbccbda) << quint32(2) << quint32(5) << QByteArray("WSJT-X");
    out << on.addSecs(75) << call << grid << frequencyHz << QByteArray("FT8") << QByteArray("-10")
        << QByteArray("-12") << QByteArray("50") << QByteArray("tnx") << QByteArray("Ion") << on;
    // A default-constructed QByteArray is null and is written as length 0xffffffff, while an empty
    // but non-null one is written as length 0. The message therefore exercises the null form here,
    // and the empty form when a caller passes "" as grid.
    out << QByteArray("QX0ABC") << QByteArray("QX0ABC") << QByteArray("KN24EK") << QByteArray() << QByteArray()
        << QByteArray();
    return bytes;
}

// The same with other texts, for values no entry could hold.
QByteArray qsoLoggedWith(const QByteArray& call, const QByteArray& grid, const QByteArray& reportSent)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_4);
    const QDateTime on(QDate(2026, 6, 6), QTime(14, 15, 30), Qt::UTC);
    out << quint32(0xadbccbda) << quint32(2) << quint32(5) << QByteArray("WSJT-X");
    out << on.addSecs(75) << call << grid << quint64(144174000) << QByteArray("FT8") << reportSent
        << QByteArray("-12") << QByteArray("50") << QByteArray("tnx") << QByteArray("Ion") << on;
    out << QByteArray("QX0ABC") << QByteArray("QX0ABC") << QByteArray("KN24EK") << QByteArray() << QByteArray()
        << QByteArray();
    return bytes;
}

// A UDP port free at the moment (bound and let go).
quint16 freePort()
{
    // Binding to port 0 lets the system choose the number. The socket closes when the function
    // returns, which frees the port for the listener under test.
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// Sends and returns without waiting for any receipt. The window handles the datagram only when the
// event loop runs, so callers must poll or wait before they look at the log.
void send(quint16 port, const QByteArray& bytes)
{
    QUdpSocket socket;
    socket.writeDatagram(bytes, QHostAddress::LocalHost, port);
}

// The bytes waiting in the kernel for the UDP socket bound to `port` on this machine (Linux's /proc/net/udp),
// -1 when no such socket is found.
qint64 udpBytesWaiting(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray wanted = ":" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() > 4 && parts[1].endsWith(wanted))
            return parts[4].split(':').value(1).toLongLong(nullptr, 16);
    }
    return -1;
}

// WSJT-X listened for on a free port of this machine from the start: the settings written.
WsjtxSettings listenForWsjtx(MainWindowFixture& f)
{
    WsjtxSettings settings;
    settings.port = freePort();
    settings.enabled = true;
    SaveWsjtxSettings(f.path(QStringLiteral("wsjtx.ini")), settings);
    return settings;
}

// Counts contacts without the heading in row 0: a log holding only the starting contact has
// rowCount 2 and gives 1. An empty log is asked for separately, since its row count alone does not
// tell it apart.
int dataRows(TForm1& w)
{
    return w.logRows().isEmptyLog(LogRows::ColDate) ? 0 : w.logRows().rowCount() - 1;
}

} // namespace

class TestContactImports : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so all start from the same working directory
    // whatever the previous one did.
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void itemsInTheMenus()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        const QList<QAction*> log = w.ui().Log1->actions();
        QVERIFY(log.indexOf(w.findChild<QAction*>("ImportEDI1")) == log.indexOf(w.ui().IncarcaLOG1) + 1);
        QVERIFY(log.indexOf(w.findChild<QAction*>("ImportADIF1")) == log.indexOf(w.ui().IncarcaLOG1) + 2);
        QVERIFY(log.indexOf(w.findChild<QAction*>("WSJTX1")) == log.indexOf(w.ui().IncarcaLOG1) + 3);
        QVERIFY(w.findChild<QAction*>("WSJTX1")->isCheckable());
        const QList<QAction*> exports = w.ui().Export2->actions();
        QVERIFY(exports.indexOf(w.findChild<QAction*>("ExportCabrillo1")) == exports.indexOf(w.ui().ExportADIF1) + 1);
    }

    void captionsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("item"); // the language item clicked
        // The enum travels as an int and is cast back in the test.
        QTest::addColumn<int>("language");
        QTest::newRow("Romanian") << "Romana1" << int(Language::Romanian);
        QTest::newRow("English") << "Engleza1" << int(Language::English);
        QTest::newRow("Czech") << "Ceha1" << int(Language::Czech);
    }
    void captionsFollowTheLanguage()
    {
        QFETCH(QString, item);
        QFETCH(int, language);
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        // The window is already built here, so this checks that existing items are renamed. The
        // expected texts come from the same table as the program's, so the wiring is tested and
        // not the wording.
        w.findChild<QAction*>(item)->trigger();
        const auto lang = Language(language);
        QCOMPARE(w.findChild<QAction*>("ImportEDI1")->text(), ImportCaption(lang, ImportMessage::MenuImportEdi));
        QCOMPARE(w.findChild<QAction*>("ImportADIF1")->text(), ImportCaption(lang, ImportMessage::MenuImportAdif));
        QCOMPARE(w.findChild<QAction*>("WSJTX1")->text(), ImportCaption(lang, ImportMessage::MenuWsjtx));
        QCOMPARE(w.findChild<QAction*>("ExportCabrillo1")->text(),
                 ImportCaption(lang, ImportMessage::MenuExportCabrillo));
    }

    // --- EDI --------------------------------------------------------------------------------------------

    void ediImportOpensTheNewLog()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        const QString imported = f.path(QStringLiteral("imported.log"));
        f.platform.openAnswers << QStringLiteral(TEST_DATA_DIR "/edi/contest.edi");
        f.platform.saveAnswers << imported;
        f.platform.boxes.clear();
        w.findChild<QAction*>("ImportEDI1")->trigger();
        QCOMPARE(f.platform.errors, QStringList());
        QCOMPARE(w.logFilePath(), imported);
        QVERIFY(dataRows(w) > 0);
        QVERIFY(f.platform.boxes.size() >= 1);
        QVERIFY(f.platform.boxes[0].text.contains(imported));
        QVERIFY(f.readLines(QStringLiteral("setup.ini")).contains(QStringLiteral("Nume Log=") + imported));
        // the log opened before is left as it was
        QVERIFY(f.readLines(QStringLiteral("test.log")).contains(kRow));
    }

    void ediImportTellsTheRecordsLeftOut()
    {
        // One typo'd locator costs its own record, named in the box, not the file.
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        const QString ediPath = f.path(QStringLiteral("typo.edi"));
        QFile file(ediPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(readFile(QStringLiteral(TEST_DATA_DIR "/edi/contest.edi")).replace("JN45FL;2522", "J780CH;0"));
        file.close();
        const QString imported = f.path(QStringLiteral("typo.log"));
        f.platform.openAnswers << ediPath;
        f.platform.saveAnswers << imported;
        f.platform.boxes.clear();
        w.findChild<QAction*>("ImportEDI1")->trigger();
        QCOMPARE(f.platform.errors, QStringList());
        QCOMPARE(w.logFilePath(), imported);
        QCOMPARE(dataRows(w), 4);
        QVERIFY(f.platform.boxes.size() >= 1);
        QVERIFY2(f.platform.boxes[0].text.contains(ediPath + QStringLiteral(", line 43: OK1ABC skipped: malformed "
                                                                            "locator \"J780CH\"")),
                 qPrintable(f.platform.boxes[0].text));
    }

    void ediImportChangesNothingOnBadInput_data()
    {
        QTest::addColumn<QByteArray>("edi");
        QTest::addColumn<bool>("existingLog"); // the log name chosen is the open log
        QTest::newRow("no PCall") << QByteArray("[REG1TEST;1]\r\nPWWLo=KN24EK\r\nPBand=144 MHz\r\n[QSORecords;0]\r\n")
                                  << false;
        QTest::newRow("log exists") << readFile(QStringLiteral(TEST_DATA_DIR "/edi/contest.edi")) << true;
    }
    void ediImportChangesNothingOnBadInput()
    {
        QFETCH(QByteArray, edi);
        QFETCH(bool, existingLog);
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        const QByteArray logBefore = readFile(f.path(QStringLiteral("test.log")));
        const QString ediPath = f.path(QStringLiteral("in.edi"));
        QFile file(ediPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(edi);
        file.close();
        const QString target = existingLog ? f.path(QStringLiteral("test.log")) : f.path(QStringLiteral("new.log"));
        f.platform.openAnswers << ediPath;
        f.platform.saveAnswers << target;
        w.findChild<QAction*>("ImportEDI1")->trigger();
        QCOMPARE(f.platform.errors.size() + f.platform.boxes.size() > 0, true);
        QCOMPARE(w.logFilePath(), f.path(QStringLiteral("test.log")));
        QCOMPARE(dataRows(w), 1);
        QCOMPARE(readFile(f.path(QStringLiteral("test.log"))), logBefore);
        QVERIFY(!QFile::exists(f.path(QStringLiteral("new.log"))));
    }

    // --- ADIF -------------------------------------------------------------------------------------------

    void adifImportMergesIntoTheOpenLog()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        f.writeFile(QStringLiteral("in.adi"),
                    {QStringLiteral("<eoh>"), adifRecord(QStringLiteral("YO5AAA"), QStringLiteral("2m"),
                                                         QStringLiteral("KN16SS"), QStringLiteral("1405")),
                     adifRecord(QStringLiteral("YO5BBB"), QStringLiteral("70cm"), QStringLiteral("KN16SS"),
                                QStringLiteral("1406")),
                     adifRecord(QStringLiteral("YO5CCC"), QStringLiteral("2m"), QStringLiteral("KN16"),
                                QStringLiteral("1407"))});
        // an edit in progress ends first
        w.logRows().selectRow(1);
        w.LogDblClick();
        QVERIFY(w.editMode());
        f.platform.openAnswers << f.path(QStringLiteral("in.adi"));
        f.platform.boxes.clear();
        w.findChild<QAction*>("ImportADIF1")->trigger();
        QCOMPARE(f.platform.errors, QStringList());
        QVERIFY(!w.editMode());
        QCOMPARE(dataRows(w), 2);
        // in time order: 14:05 before the 14:10 row
        QCOMPARE(w.logRows().cell(1, LogRows::ColCall), QStringLiteral("YO5AAA"));
        QCOMPARE(w.logRows().cell(2, LogRows::ColCall), QStringLiteral("QX1AA"));
        QCOMPARE(f.platform.boxes.size(), 1);
        QCOMPARE(f.platform.boxes[0].text, ImportCaption(Language::English, ImportMessage::AdifImported)
                                               .arg(1)
                                               .arg(f.path(QStringLiteral("in.adi")))
                                               .arg(0)
                                               .arg(1)
                                               .arg(1)
                                               .arg(0));
        QVERIFY(readFile(f.path(QStringLiteral("test.log"))).contains("YO5AAA"));
        // YO5AAA took the next serial (002) though it sits before the last row: the entry sends past it
        QCOMPARE(w.logRows().cell(1, LogRows::ColNrSent), QStringLiteral("002"));
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("003"));
        // the station is known to the lists as after a typed contact
        w.fileWriter().waitForIdle();
        QVERIFY(readFile(f.path(QStringLiteral("call.txt"))).contains("YO5AAA"));
    }

    void adifImportSkipsOtherContests()
    {
        // A WSJT-X log of years: the records of other contests are skipped and counted in the summary.
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        QString old = adifRecord(QStringLiteral("DL6BF"), QStringLiteral("2m"), QStringLiteral("JO62QM"),
                                 QStringLiteral("1844"));
        old.replace(QStringLiteral("20260606"), QStringLiteral("20240201"));
        f.writeFile(QStringLiteral("years.adi"),
                    {QStringLiteral("<eoh>"), old,
                     adifRecord(QStringLiteral("YO5AAA"), QStringLiteral("2m"), QStringLiteral("KN16SS"),
                                QStringLiteral("1405"))});
        f.platform.openAnswers << f.path(QStringLiteral("years.adi"));
        f.platform.boxes.clear();
        w.findChild<QAction*>("ImportADIF1")->trigger();
        QCOMPARE(f.platform.errors, QStringList());
        QCOMPARE(dataRows(w), 2);
        QCOMPARE(f.platform.boxes.size(), 1);
        QCOMPARE(f.platform.boxes[0].text,
                 ImportCaption(Language::English, ImportMessage::AdifImported)
                         .arg(1)
                         .arg(f.path(QStringLiteral("years.adi")))
                         .arg(0)
                         .arg(0)
                         .arg(0)
                         .arg(0) +
                     ImportCaption(Language::English, ImportMessage::AdifOutsideContest).arg(1));
    }

    // A malformed record refuses the whole file, unlike the records in the test above, which are
    // merely left out and counted. ZZ99ZZ is no valid locator, since its first pair of letters may
    // only run from A to R. The good YO5AAA record before it must not be logged either.
    void adifImportIsAllOrNothing()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        const QByteArray logBefore = readFile(f.path(QStringLiteral("test.log")));
        f.writeFile(QStringLiteral("in.adi"),
                    {QStringLiteral("<eoh>"), adifRecord(QStringLiteral("YO5AAA"), QStringLiteral("2m"),
                                                         QStringLiteral("KN16SS"), QStringLiteral("1405")),
                     adifRecord(QStringLiteral("YO5BBB"), QStringLiteral("2m"), QStringLiteral("ZZ99ZZ"),
                                QStringLiteral("1406"))});
        f.platform.openAnswers << f.path(QStringLiteral("in.adi"));
        w.findChild<QAction*>("ImportADIF1")->trigger();
        QCOMPARE(f.platform.errors.size(), 1);
        // The message has to point to the place in the file.
        QVERIFY(f.platform.errors[0].contains(QStringLiteral("line")));
        QCOMPARE(dataRows(w), 1);
        QCOMPARE(readFile(f.path(QStringLiteral("test.log"))), logBefore);
    }


    // A large file is read behind a progress dialog while the window goes on answering; stopped, or refused
    // at its end, it leaves the log as it was; read to the end, its contacts go in with one summary.
    void adifImportShowsProgressAndCanStop_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("last");
        QTest::newRow("read to the end") << false << QString();
        QTest::newRow("stopped") << true << QString();
        QTest::newRow("refused at the end") << false << QStringLiteral("<call:x>QX1");
    }
    void adifImportShowsProgressAndCanStop()
    {
        QFETCH(bool, stop);
        QFETCH(QString, last);
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        const QByteArray logBefore = readFile(f.path(QStringLiteral("test.log")));
        QStringList lines{QStringLiteral("<eoh>")};
        constexpr int kRecords = 12000;
        for (int i = 0; i < kRecords; ++i) {
            const bool here = i % 240 == 0; // 50 on the log's band, the rest on 20 m
            const int minute = i / 240;
            lines << adifRecord(QStringLiteral("QX%1AB").arg(i), here ? QStringLiteral("2m") : QStringLiteral("20m"),
                                QStringLiteral("KN16SS"),
                                QStringLiteral("%1%2").arg(14 + minute / 60).arg(minute % 60, 2, 10, QLatin1Char('0')));
        }
        lines << last;
        f.writeFile(QStringLiteral("big.adi"), lines);
        QVERIFY(QFileInfo(f.path(QStringLiteral("big.adi"))).size() > 1024 * 1024);

        // The reading is held after its first piece until the dialog was seen and the window answered.
        QSemaphore held;
        QSemaphore goOn;
        std::atomic<int> pieces{0};
        AdifFileReading::setPieceHook([&] {
            if (pieces++ == 1) {
                held.release();
                goOn.acquire();
            }
        });
        int ticks = 0;
        bool seen = false;
        int value = -1;
        QString label;
        QTimer heartbeat;
        connect(&heartbeat, &QTimer::timeout, this, [&] {
            if (held.available() == 0)
                return;
            ++ticks; // the window's own loop runs while the file is read
            auto* dialog = w.findChild<QProgressDialog*>(QStringLiteral("AdifImportProgress"));
            const bool ready = dialog && dialog->isVisible() && dialog->value() > 0 && ticks >= 3;
            if (!ready && ticks < 1000)
                return;
            if (ready) {
                seen = true;
                value = dialog->value();
                label = dialog->labelText();
                if (stop)
                    QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            }
            held.acquire();
            goOn.release();
        });
        heartbeat.start(10);
        f.platform.openAnswers << f.path(QStringLiteral("big.adi"));
        f.platform.boxes.clear();
        w.findChild<QAction*>("ImportADIF1")->trigger();
        heartbeat.stop();
        AdifFileReading::setPieceHook({});
        QVERIFY(seen);
        QVERIFY2(value > 0 && value < 1000, qPrintable(QString::number(value)));
        QCOMPARE(label, ImportCaption(Language::English, ImportMessage::AdifReading).arg(QStringLiteral("big.adi")));
        QVERIFY(!w.findChild<QProgressDialog*>(QStringLiteral("AdifImportProgress")));
        if (stop || !last.isEmpty()) {
            QCOMPARE(f.platform.boxes.size(), 0);
            QCOMPARE(f.platform.errors.size(), stop ? 0 : 1);
            // Two lines a record: its own LF, then the file's CR LF.
            if (!stop)
                QVERIFY2(f.platform.errors[0].contains(QStringLiteral("line %1").arg(2 * kRecords + 2)),
                         qPrintable(f.platform.errors[0]));
            QCOMPARE(dataRows(w), 1);
            QCOMPARE(readFile(f.path(QStringLiteral("test.log"))), logBefore);
            return;
        }
        QCOMPARE(f.platform.errors, QStringList());
        QCOMPARE(dataRows(w), 51);
        QCOMPARE(f.platform.boxes.size(), 1);
        QCOMPARE(f.platform.boxes[0].text, ImportCaption(Language::English, ImportMessage::AdifImported)
                                               .arg(50)
                                               .arg(f.path(QStringLiteral("big.adi")))
                                               .arg(0)
                                               .arg(kRecords - 50)
                                               .arg(0)
                                               .arg(0));
        QVERIFY(readFile(f.path(QStringLiteral("test.log"))).contains("QX11760AB"));
    }

    // --- Cabrillo ------------------------------------------------------------------------------------------

    void cabrilloExportIsSaved()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        const QString target = f.path(QStringLiteral("out.cbr"));
        f.platform.saveAnswers << target;
        w.findChild<QAction*>("ExportCabrillo1")->trigger();
        QCOMPARE(f.platform.errors, QStringList());
        const QByteArray text = readFile(target);
        // The version tag must be the very first line, with CR LF at its end.
        QVERIFY(text.startsWith("START-OF-LOG: 3.0\r\n"));
        QVERIFY(text.contains("QX1AA"));
        QVERIFY(text.contains("CALLSIGN: QX0ABC"));
    }

    // --- WSJT-X ----------------------------------------------------------------------------------------------

    void wsjtxContactsAreLoggedLive()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        const quint16 port = freePort();
        WsjtxSettings settings;
        settings.port = port;
        SaveWsjtxSettings(f.path(QStringLiteral("wsjtx.ini")), settings);
        TForm1& w = f.start();
        QAction* item = w.findChild<QAction*>("WSJTX1");
        QVERIFY(!item->isChecked());
        item->trigger(); // on
        QVERIFY(item->isChecked());
        QVERIFY(LoadWsjtxSettings(f.path(QStringLiteral("wsjtx.ini"))).enabled);
        QCOMPARE(w.contactImports().wsjtxPort(), port);

        send(port, qsoLogged("YO5AAA", "KN16SS", 144174000));
        QTRY_COMPARE(dataRows(w), 2);
        QCOMPARE(w.logRows().cell(2, LogRows::ColCall), QStringLiteral("YO5AAA")); // 14:15, after the 14:10 row
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("003"));
        QVERIFY(readFile(f.path(QStringLiteral("test.log"))).contains("YO5AAA"));
        QCOMPARE(w.ui().StripNote->text(), ImportCaption(Language::English, ImportMessage::WsjtxLogged).arg("YO5AAA"));

        f.platform.boxes.clear();
        send(port, qsoLogged("YO5BBB", "KN16SS", 432174000));
        QTRY_VERIFY(w.ui().StripNote->text().contains(QStringLiteral("YO5BBB")));
        QVERIFY(w.ui().StripNote->text().contains(QStringLiteral("144 MHz")));
        send(port, qsoLogged("YO5CCC", "", 144174000));
        QTRY_COMPARE(w.ui().StripNote->text(), ImportCaption(Language::English, ImportMessage::WsjtxNoGrid).arg("YO5CCC"));
        send(port, QByteArray("not a datagram of WSJT-X"));
        QTest::qWait(100);
        QCOMPARE(dataRows(w), 2);
        QCOMPARE(f.platform.boxes.size(), 0); // told in the strip, never in a box
        QCOMPARE(f.platform.errors, QStringList());

        item->trigger(); // off
        QVERIFY(!LoadWsjtxSettings(f.path(QStringLiteral("wsjtx.ini"))).enabled);
        send(port, qsoLogged("YO5DDD", "KN16SS", 144174000));
        QTest::qWait(200);
        QCOMPARE(dataRows(w), 2);
    }

    // Values no entry could hold never reach a log line: each such contact is left out with one strip line,
    // never a box, and the contacts after it are taken; the log reads back whole.
    void wsjtxOutsideValuesAreLeftOut_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<QByteArray>("grid");
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<QString>("told");
        QTest::newRow("CR LF in the callsign") << QByteArray("QX8\r\nNL") << QByteArray("KN16SS") << QByteArray("-10")
                                               << "callsign";
        QTest::newRow("comma") << QByteArray("QX5,COM") << QByteArray("KN16SS") << QByteArray("-10") << "callsign";
        QTest::newRow("quote") << QByteArray("QX5\"QT") << QByteArray("KN16SS") << QByteArray("-10") << "callsign";
        QTest::newRow("semicolon") << QByteArray("QX5;SEM") << QByteArray("KN16SS") << QByteArray("-10") << "callsign";
        QTest::newRow("markup") << QByteArray("<SCRIPT>") << QByteArray("KN16SS") << QByteArray("-10") << "callsign";
        QTest::newRow("NUL") << QByteArray("QX5\0AB", 7) << QByteArray("KN16SS") << QByteArray("-10") << "callsign";
        QTest::newRow("10,000 letters") << QByteArray(10000, 'Q') << QByteArray("KN16SS") << QByteArray("-10")
                                        << "callsign";
        QTest::newRow("CR LF in the report") << QByteArray("QX5AB") << QByteArray("KN16SS") << QByteArray("-1\r\n0")
                                             << "report sent";
        QTest::newRow("malformed locator") << QByteArray("QX5AB") << QByteArray("KN24B;") << QByteArray("-10")
                                           << "NOT LOGGED";
    }

    void wsjtxOutsideValuesAreLeftOut()
    {
        QFETCH(QByteArray, call);
        QFETCH(QByteArray, grid);
        QFETCH(QByteArray, report);
        QFETCH(QString, told);
        MainWindowFixture f;
        f.writeLog({kRow});
        const WsjtxSettings settings = listenForWsjtx(f);
        TForm1& w = f.start();
        f.platform.boxes.clear();
        send(settings.port, qsoLoggedWith(call, grid, report));
        QTRY_VERIFY(w.ui().StripNote->text().contains(told));
        QVERIFY(!w.ui().StripNote->text().contains(QChar(u'\n')));
        QVERIFY(w.ui().StripNote->text().size() < 200);
        QCOMPARE(dataRows(w), 1);
        // what follows is still taken
        send(settings.port, qsoLogged("YO5AAA", "KN16SS", 144174000));
        QTRY_COMPARE(dataRows(w), 2);
        QCOMPARE(f.platform.boxes.size(), 0);
        QCOMPARE(f.platform.errors, QStringList());
        const LogFileContent log = ReadLogFile(f.path(QStringLiteral("test.log")));
        QCOMPARE(log.rows.size(), 2);
        QCOMPARE(log.rows[1][LogRows::ColCall], QStringLiteral("YO5AAA"));
    }

    // The same through the menu's ADIF import: a QTH is cleaned, a callsign or report is left out and said.
    void adifOutsideValuesAreCleanedOrLeftOut()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        const QString qth = QStringLiteral("HOME\r\nTOWN;X");
        const QString clean = field("call", QStringLiteral("YO5AAA")) + field("gridsquare", QStringLiteral("KN16SS"))
                              + field("mode", QStringLiteral("SSB")) + field("qso_date", QStringLiteral("20260606"))
                              + field("time_on", QStringLiteral("1405")) + field("band", QStringLiteral("2m"))
                              + field("qth", qth) + QStringLiteral("<eor>\n");
        f.writeFile(QStringLiteral("in.adi"),
                    {QStringLiteral("<eoh>"), clean,
                     adifRecord(QStringLiteral("QX8\r\nNL"), QStringLiteral("2m"), QStringLiteral("KN16SS"),
                                QStringLiteral("1406")),
                     adifRecord(QString(3000, u'Q'), QStringLiteral("2m"), QStringLiteral("KN16SS"),
                                QStringLiteral("1407"))});
        f.platform.openAnswers << f.path(QStringLiteral("in.adi"));
        f.platform.boxes.clear();
        w.findChild<QAction*>("ImportADIF1")->trigger();
        QCOMPARE(f.platform.errors, QStringList());
        QCOMPARE(dataRows(w), 2);
        QCOMPARE(w.logRows().cell(1, LogRows::ColQth), QStringLiteral("HOMETOWNX"));
        QCOMPARE(f.platform.boxes.size(), 1);
        const QString summary = f.platform.boxes[0].text;
        QVERIFY2(summary.contains(QStringLiteral("QX8??NL left out: callsign \"QX8??NL\"")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("QQQQQQQQQQQQQQQQQQQQ... left out")), qPrintable(summary));
        QVERIFY(summary.size() < 1000);
        const LogFileContent log = ReadLogFile(f.path(QStringLiteral("test.log")));
        QCOMPARE(log.rows.size(), 2);
    }

    // A WSJT-X contact put before the last row by its time never moves the operator's view or selection while
    // he types; the strip says where it went.
    void wsjtxContactKeepsTheViewWhileTyping()
    {
        MainWindowFixture f;
        QStringList rows;
        for (int i = 1; i <= 60; ++i)
            rows << QStringLiteral("%1,260606,%2,QX%3AA,SSB,59,%4,59,001,KN34AA,141,141,,")
                        .arg(i)
                        .arg(1400 + (i - 1) / 2)
                        .arg(i)
                        .arg(i, 3, 10, QLatin1Char('0'));
        f.writeLog(rows);
        const WsjtxSettings settings = listenForWsjtx(f);
        TForm1& w = f.start();
        typeInto(w.ui().call, QStringLiteral("QX7")); // no dupe: the last row is selected, as always
        w.ui().Log->setTopRow(35);                     // the operator looks at earlier rows
        const QString selectedCall = w.logRows().cell(w.logRows().selectedRow(), LogRows::ColCall);
        const QString topCall = w.logRows().cell(35, LogRows::ColCall);
        send(settings.port, qsoLogged("YO5AAA", "KN16SS", 144174000)); // 14:15, before row 32
        QTRY_COMPARE(dataRows(w), 61);
        QCOMPARE(w.logRows().cell(w.logRows().selectedRow(), LogRows::ColCall), selectedCall);
        QCOMPARE(w.logRows().cell(w.ui().Log->topRow(), LogRows::ColCall), topCall);
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX7"));
        int at = 0;
        for (int r = 1; r < w.logRows().rowCount(); ++r)
            if (w.logRows().cell(r, LogRows::ColCall) == QLatin1String("YO5AAA"))
                at = r;
        QVERIFY(at > 0 && at < 61);
        QCOMPARE(w.ui().StripNote->toolTip(),
                 ImportCaption(Language::English, ImportMessage::WsjtxLoggedInRow).arg("YO5AAA").arg(at));
    }

    // A burst of datagrams faster than saves: none is dropped, and they are all in the log file.
    void wsjtxBurstLosesNoContact()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        const WsjtxSettings settings = listenForWsjtx(f);
        TForm1& w = f.start();
        QUdpSocket socket;
        for (int i = 0; i < 1000; ++i)
            socket.writeDatagram(qsoLogged("QX" + QByteArray::number(1000 + i) + "B", "KN16SS", 144174000),
                                 QHostAddress::LocalHost, settings.port);
        QTRY_COMPARE_WITH_TIMEOUT(dataRows(w), 1001, 20000);
        QCOMPARE(ReadLogFile(f.path(QStringLiteral("test.log"))).rows.size(), 1001);
        QCOMPARE(f.platform.boxes.size(), 0);
        QCOMPARE(f.platform.errors, QStringList());
    }

    // The datagrams are taken from the kernel while the window's thread is busy (here: sending them, never
    // turning its event loop), so no buffer of the system's size stands between a burst and the log.
    void wsjtxDatagramsTakenWhileTheWindowIsBusy()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        const WsjtxSettings settings = listenForWsjtx(f);
        TForm1& w = f.start();
        QCOMPARE(udpBytesWaiting(settings.port), 0);
        QUdpSocket socket;
        for (int i = 0; i < 300; ++i)
            socket.writeDatagram(qsoLogged("QX" + QByteArray::number(1000 + i) + "C", "KN16SS", 144174000),
                                 QHostAddress::LocalHost, settings.port);
        // Still busy: waiting here without the event loop, as long as a QTRY would wait.
        QDeadlineTimer deadline(5000);
        while (udpBytesWaiting(settings.port) != 0 && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        QCOMPARE(udpBytesWaiting(settings.port), 0);
        QTRY_COMPARE_WITH_TIMEOUT(dataRows(w), 301, 20000);
        QCOMPARE(f.platform.errors, QStringList());
    }

    void wsjtxListenerStartsWithTheProgramWhenLeftOn()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        const WsjtxSettings settings = listenForWsjtx(f);
        TForm1& w = f.start();
        QVERIFY(w.findChild<QAction*>("WSJTX1")->isChecked());
        send(settings.port, qsoLogged("YO5AAA", "KN16SS", 144174000));
        QTRY_COMPARE(dataRows(w), 2);
    }
};

// Creates the application object that the windows and the event loop need. The moc output is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestContactImports)
#include "tst_contactimports.moc"
