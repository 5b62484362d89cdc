// One contest, several band logs, through the real main window: a band added from the open log, the band
// logs of the folder held at start, a switch by key that keeps the entry, dupes and serials per band, the
// line of the other bands, and each band's contacts in its own file.
#include "EntryKeys.h"
#include "MainWindowFixture.h"
#include "Rigctld.h"
#include "Mosquitto.h"
#include "station/StationSettings.h"
#include "station/StationClient.h"
#include "station/ui/StationControl.h"
#include "app/ui/TForm1.h"
#include "i18n/BandTexts.h"
#include "log/LogRows.h"
#include "storage/LogFile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include "app/ui/LogGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

namespace {

const QString kRow = QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,");

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The band log `name` of the fixture's contest on `band`, with these rows.
void writeBandLog(MainWindowFixture& f, const QString& name, const QString& band, const QStringList& rows)
{
    QStringList lines = MainWindowFixture::contestSettings(f.path(name));
    lines.replaceInStrings(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=") + band);
    f.writeFile(name, lines + QStringList{QStringLiteral("StartLog")} + rows + QStringList{QStringLiteral("EndLog")});
}

QStringList bandItems(TForm1& w)
{
    QStringList items;
    for (int i = 1; QAction* item = w.findChild<QAction*>(QStringLiteral("BandItem%1").arg(i)); ++i)
        items.append(item->text());
    return items;
}

int dataRows(TForm1& w)
{
    return w.logRows().isEmptyLog(LogRows::ColDate) ? 0 : w.logRows().rowCount() - 1;
}

QAction* addBandItem(TForm1& w, const QString& band)
{
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("AdaugaBanda1"))->actions())
        if (a->text() == band)
            return a;
    return nullptr;
}

QString otherBandsLine(TForm1& w)
{
    return w.findChild<QLabel*>(QStringLiteral("OtherBands"))->toolTip();
}

} // namespace

class TestBands : public QObject
{
    Q_OBJECT
private slots:
    void addBandMakesTheLogForAnotherBand()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        const QByteArray log144 = readFile(f.path(QStringLiteral("test.log")));
        QCOMPARE(bandItems(w), QStringList{QStringLiteral("144 MHz")});
        QAction* add = addBandItem(w, QStringLiteral("432 MHz"));
        QVERIFY(add && add->isEnabled());
        QVERIFY(!addBandItem(w, QStringLiteral("144 MHz"))->isEnabled()); // the contest has it
        f.platform.saveAnswers << f.path(QStringLiteral("test_432MHz.log"));
        add->trigger();
        QCOMPARE(f.platform.errors, QStringList());
        // the name proposed from the log's name and the band
        QCOMPARE(f.platform.saveDialogs.last().fileName, QStringLiteral("test_432MHz.log"));
        QCOMPARE(bandItems(w), (QStringList{QStringLiteral("144 MHz"), QStringLiteral("432 MHz")}));
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("432 MHz"));
        QCOMPARE(dataRows(w), 0);
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("001"));
        const LogFileContent made = ReadLogFile(f.path(QStringLiteral("test_432MHz.log")));
        QVERIFY(made.rows.isEmpty());
        QVERIFY(made.header.contains(QStringLiteral("PBand=432 MHz")));
        QVERIFY(made.header.contains(QStringLiteral("TName=TEST CONTEST")));
        QVERIFY(made.header.contains(QStringLiteral("PCall=QX0ABC")));
        // setup.ini follows the band shown; the 144 MHz log is as it was
        const QStringList setup = f.readLines(QStringLiteral("setup.ini"));
        QVERIFY(setup.contains(QStringLiteral("PBand=432 MHz")));
        QVERIFY(setup.contains(QStringLiteral("Nume Log=") + f.path(QStringLiteral("test_432MHz.log"))));
        QCOMPARE(readFile(f.path(QStringLiteral("test.log"))), log144);
        // a log is never replaced
        f.platform.saveAnswers << f.path(QStringLiteral("test.log"));
        addBandItem(w, QStringLiteral("1,3 GHz"))->trigger();
        QCOMPARE(bandItems(w).size(), 2);
        QCOMPARE(readFile(f.path(QStringLiteral("test.log"))), log144);
    }

    // The contest's band logs of the folder are held from the start; a switch by key keeps what is typed,
    // and the dupe rule, the serial and the file are the band's own.
    void switchByKeyKeepsTheEntry()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"), {});
        writeBandLog(f, QStringLiteral("other.log"), QStringLiteral("1,3 GHz"), {}); // another contest below
        {
            QStringList other = f.readLines(QStringLiteral("other.log"));
            other.replaceInStrings(QStringLiteral("TName=TEST CONTEST"), QStringLiteral("TName=OTHER"));
            f.writeFile(QStringLiteral("other.log"), other);
        }
        TForm1& w = f.start();
        QCOMPARE(bandItems(w), (QStringList{QStringLiteral("144 MHz"), QStringLiteral("432 MHz")}));
        typeInto(w.ui().call, QStringLiteral("QX1AA"));
        QVERIFY(w.dupeShown()); // worked on 144 MHz
        QTest::keyClick(w.ui().call, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("432 MHz"));
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX1AA"));
        QVERIFY(!w.dupeShown()); // no dupe on 432 MHz
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("001"));
        QVERIFY(otherBandsLine(w).contains(QStringLiteral("144 MHz 14:10")));
        typeInto(w.ui().nrrcvd, QStringLiteral("5"));
        typeInto(w.ui().LOC, QStringLiteral("KN34AA"));
        pressEnter(w.ui().LOC);
        QCOMPARE(f.platform.errors, QStringList());
        QCOMPARE(dataRows(w), 1);
        const LogFileContent b432 = ReadLogFile(f.path(QStringLiteral("b432.log")));
        QCOMPARE(b432.rows.size(), 1);
        QCOMPARE(b432.rows[0][LogRows::ColCall], QStringLiteral("QX1AA"));
        QCOMPARE(b432.rows[0][LogRows::ColNrSent], QStringLiteral("001"));
        // back by the previous-band key: 144 MHz's serial, its one row, its file untouched by the 432 contact
        QTest::keyClick(w.ui().call, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("144 MHz"));
        QCOMPARE(dataRows(w), 1);
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("002"));
        QCOMPARE(ReadLogFile(f.path(QStringLiteral("test.log"))).rows.size(), 1);
        typeInto(w.ui().call, QStringLiteral("QX1AA"));
        QVERIFY(otherBandsLine(w).contains(QStringLiteral("432 MHz ")));
    }

    // A switch shows the band's newest rows, as opening its log does, not its first ones.
    void switchShowsTheNewestRows()
    {
        QStringList rows;
        for (int i = 1; i <= 60; ++i)
            rows << QStringLiteral("%1,260606,1410,QX%2AA,SSB,59,%3,59,001,KN34AA,141,141,,")
                        .arg(i)
                        .arg(i)
                        .arg(i, 3, 10, QLatin1Char('0'));
        MainWindowFixture f;
        f.writeLog(rows);
        writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"), rows);
        TForm1& w = f.start();
        QTest::keyClick(w.ui().call, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("432 MHz"));
        QTRY_VERIFY(w.ui().Log->topRow() > 60 - w.ui().Log->fullyVisibleRows() - 1);
        QTest::keyClick(w.ui().call, Qt::Key_1, Qt::ControlModifier);
        QTRY_VERIFY(w.ui().Log->topRow() > 60 - w.ui().Log->fullyVisibleRows() - 1);
    }

    void otherBandsLineSaysWhereNotYet()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"),
                     {QStringLiteral("1,260606,1412,QX2BB,SSB,59,001,59,004,KN34AA,141,141,,")});
        writeBandLog(f, QStringLiteral("b1296.log"), QStringLiteral("1,3 GHz"), {});
        TForm1& w = f.start();
        typeInto(w.ui().call, QStringLiteral("QX2BB"));
        const QString notYet = BandCaption(Language::English, BandText::NotYet);
        QCOMPARE(otherBandsLine(w), QStringLiteral("432 MHz 14:12 \u00b7 1,3 GHz ") + notYet);
        w.ui().call->clear();
        QCOMPARE(otherBandsLine(w), QString());
    }

    // The line follows contacts logged on a band after it was asked about: a band left, added to and shown
    // again answers with its rows as they are now, at every switch.
    void otherBandsLineFollowsEverySwitch()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"), {});
        TForm1& w = f.start();
        const QString notYet = BandCaption(Language::English, BandText::NotYet);
        typeInto(w.ui().call, QStringLiteral("QX7GG"));
        QCOMPARE(otherBandsLine(w), QStringLiteral("432 MHz ") + notYet);
        w.ui().call->clear();
        QTest::keyClick(w.ui().call, Qt::Key_2, Qt::ControlModifier); // 432 MHz
        typeInto(w.ui().call, QStringLiteral("QX1AA"));
        QCOMPARE(otherBandsLine(w), QStringLiteral("144 MHz 14:10"));
        w.ui().call->clear();
        logContact(w, QStringLiteral("QX7GG"), QStringLiteral("7"), QStringLiteral("KN34AA"));
        const QString logged = w.logRows().cell(1, LogRows::ColTime);
        QTest::keyClick(w.ui().call, Qt::Key_1, Qt::ControlModifier); // 144 MHz
        typeInto(w.ui().call, QStringLiteral("QX7GG"));
        QCOMPARE(otherBandsLine(w), QStringLiteral("432 MHz ") + logged.left(2) + u':' + logged.right(2));
        // and 144 MHz, left and logged on, answers on 432 MHz
        w.ui().call->clear();
        logContact(w, QStringLiteral("QX8HH"), QStringLiteral("8"), QStringLiteral("KN34AA"));
        QTest::keyClick(w.ui().call, Qt::Key_2, Qt::ControlModifier);
        typeInto(w.ui().call, QStringLiteral("QX8HH"));
        QVERIFY(otherBandsLine(w).startsWith(QStringLiteral("144 MHz ")));
        QVERIFY(!otherBandsLine(w).endsWith(notYet));
        QCOMPARE(f.platform.errors, QStringList());
    }

    void oneSerialAcrossBands()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"), {});
        TForm1& w = f.start();
        QAction* one = w.findChild<QAction*>(QStringLiteral("OneSerial1"));
        QVERIFY(!one->isChecked()); // band by band unless asked
        QTest::keyClick(w.ui().call, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("001"));
        one->trigger();
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("002"));
        QVERIFY(f.readLines(QStringLiteral("bands.ini")).contains(QStringLiteral("OneSerial=1"))
                || f.readLines(QStringLiteral("bands.ini")).contains(QStringLiteral("OneSerial=True")));
        logContact(w, QStringLiteral("QX3CC"), QStringLiteral("4"), QStringLiteral("KN34AA"));
        QCOMPARE(w.logRows().cell(1, LogRows::ColNrSent), QStringLiteral("002"));
        QTest::keyClick(w.ui().call, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("144 MHz"));
        QCOMPARE(w.ui().nrsend->text(), QStringLiteral("003"));
    }

    // The radio's frequency in another band of the contest shows that band's log (Hamlib's dummy through
    // rigctld); switched off, the band stays.
    void theRadioPicksTheBand()
    {
        Rigctld daemon;
        QVERIFY(daemon.start());
        MainWindowFixture f;
        f.writeLog({kRow});
        writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"), {});
        f.writeFile(QStringLiteral("rig.ini"), {QStringLiteral("[Rig]"), QStringLiteral("Model=2"),
                                               QStringLiteral("Device=") + daemon.address(), QStringLiteral("Speed=0"),
                                               QStringLiteral("FollowMode=1")});
        TForm1& w = f.start();
        QTRY_VERIFY_WITH_TIMEOUT(w.ui().RigState->text().startsWith(QStringLiteral("Rig: ")), 10000);
        typeInto(w.ui().call, QStringLiteral("QX9ZZ"));
        QVERIFY(daemon.rigctl({"F", "432200000"}));
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().band->currentText(), QStringLiteral("432 MHz"), 10000);
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX9ZZ"));
        w.findChild<QAction*>(QStringLiteral("RadioPicksBand1"))->trigger(); // off
        QVERIFY(daemon.rigctl({"F", "144300000"}));
        QTRY_VERIFY_WITH_TIMEOUT(w.ui().RigState->text().contains(QStringLiteral("144300")), 10000);
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("432 MHz"));
        QCOMPARE(f.platform.errors, QStringList());
    }

    // Export → EDI of every band: each file as that band exported alone gives it.
    void ediOfEveryBandEqualsEachBandAlone()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"),
                     {QStringLiteral("1,260606,1412,QX2BB,SSB,59,001,59,004,KN34AA,141,141,,")});
        TForm1& w = f.start();
        QDir().mkpath(f.path(QStringLiteral("all")));
        f.platform.saveAnswers << f.path(QStringLiteral("all/first.edi"));
        w.findChild<QAction*>(QStringLiteral("ExportEdiAllBands1"))->trigger();
        QCOMPARE(f.platform.errors, QStringList());
        const QStringList written = QDir(f.path(QStringLiteral("all"))).entryList(QDir::Files, QDir::Name);
        QCOMPARE(written.size(), 2);
        // each band alone, through the band's own Export EDI
        f.platform.saveAnswers << f.path(QStringLiteral("alone144.edi"));
        w.ui().ExportEDI1->trigger();
        QCOMPARE(readFile(f.path(QStringLiteral("all/first.edi"))), readFile(f.path(QStringLiteral("alone144.edi"))));
        QTest::keyClick(w.ui().call, Qt::Key_2, Qt::ControlModifier);
        f.platform.saveAnswers << f.path(QStringLiteral("alone432.edi"));
        w.ui().ExportEDI1->trigger();
        const QString other = written.value(written.indexOf(QStringLiteral("first.edi")) == 0 ? 1 : 0);
        QCOMPARE(readFile(f.path(QStringLiteral("all/") + other)), readFile(f.path(QStringLiteral("alone432.edi"))));
        QVERIFY(readFile(f.path(QStringLiteral("alone432.edi"))).contains("QX2BB"));
        QVERIFY(!readFile(f.path(QStringLiteral("alone432.edi"))).contains("QX1AA"));
    }

    void cabrilloHoldsEveryBand()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"),
                     {QStringLiteral("1,260606,1412,QX2BB,SSB,59,001,59,004,KN34AA,141,141,,")});
        TForm1& w = f.start();
        f.platform.saveAnswers << f.path(QStringLiteral("all.cbr"));
        w.findChild<QAction*>(QStringLiteral("ExportCabrilloAllBands1"))->trigger();
        QCOMPARE(f.platform.errors, QStringList());
        const QString text = QString::fromLatin1(readFile(f.path(QStringLiteral("all.cbr"))));
        QVERIFY(text.contains(QStringLiteral("CATEGORY-BAND: ALL\r\n")));
        QVERIFY(text.contains(QStringLiteral("QSO: 144   PH 2026-06-06 1410 QX0ABC")));
        QVERIFY(text.contains(QStringLiteral("QSO: 432   PH 2026-06-06 1412 QX0ABC")));
        QCOMPARE(text.count(QStringLiteral("START-OF-LOG:")), 1);
        QVERIFY(text.trimmed().endsWith(QStringLiteral("END-OF-LOG:")));
        // the claimed scores of both bands (141 points each) added up
        QVERIFY2(text.contains(QStringLiteral("CLAIMED-SCORE: 284")),
                 qPrintable(text));
    }

    // With the station network on, a switch shares the band shown under its own band's position, and the
    // position stays in the station (no name taken from another log).
    void aSwitchWithTheStationOn()
    {
        Mosquitto broker;
        QVERIFY(broker.start());
        MainWindowFixture f;
        f.writeLog({kRow});
        writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"), {});
        StationSettings station;
        station.enabled = true;
        station.host = QStringLiteral("127.0.0.1");
        station.port = broker.port();
        WriteStationSettings(StationSettingsPath(f.folder()), station);
        MainWindowFixture o; // another position, watching
        o.writeLog({});
        o.replaceSetting(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=1,3 GHz"));
        station.position = QStringLiteral("WATCH");
        WriteStationSettings(StationSettingsPath(o.folder()), station);
        TForm1& w = f.start();
        TForm1& watch = o.start();
        auto& mine = *w.findChild<StationControl*>(QStringLiteral("StationControl"));
        auto& theirs = *watch.findChild<StationControl*>(QStringLiteral("StationControl"));
        QTRY_VERIFY_WITH_TIMEOUT(mine.client().state() == StationClient::State::Connected, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(theirs.client().state() == StationClient::State::Connected, 10000);
        auto heard = [&](const QString& call, const QString& band) {
            for (const QString& p : theirs.client().contacts().positions())
                for (const auto& contact : theirs.client().contacts().contactsOf(p))
                    if (contact.cells.contains(call) && contact.band == band)
                        return true;
            return false;
        };
        // the position has taken its place in the station: its 144 MHz contact is heard
        QTRY_VERIFY_WITH_TIMEOUT(heard(QStringLiteral("QX1AA"), QStringLiteral("144 MHz")), 10000);
        w.findChild<QAction*>(QStringLiteral("BandItem2"))->trigger(); // two windows: the menu, not a key
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("432 MHz"));
        logContact(w, QStringLiteral("QX5AA"), QStringLiteral("3"), QStringLiteral("KN15AA"));
        QCOMPARE(f.platform.errors, QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(mine.client().state() == StationClient::State::Connected, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(heard(QStringLiteral("QX5AA"), QStringLiteral("432 MHz")), 10000);
    }

    // Opening a held band's log through the menu opens it as a log of its own, as before.
    void openingAHeldBandsLog()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"), {});
        TForm1& w = f.start();
        f.platform.openAnswers << f.path(QStringLiteral("b432.log"));
        w.ui().IncarcaLOG1->trigger();
        QCOMPARE(f.platform.errors, QStringList());
        QCOMPARE(f.platform.boxes.size(), 0);
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("432 MHz"));
        QCOMPARE(bandItems(w), (QStringList{QStringLiteral("144 MHz"), QStringLiteral("432 MHz")}));
        QVERIFY(w.findChild<QAction*>(QStringLiteral("BandItem2"))->isChecked());
    }
};

QTEST_MAIN(TestBands)
#include "tst_bands.moc"
