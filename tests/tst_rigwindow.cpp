// Rig control in the main window: the state place, the mode box following the radio, the settings dialog,
// against Hamlib's dummy rig in this process and a real rigctld through Hamlib's network rig.
#include "EntryKeys.h"
#include "HamlibRelay.h"
#include "MainWindowFixture.h"
#include "Rigctld.h"

#include "app/ui/LogGrid.h"
#include "app/ui/TForm1.h"
#include "rig/ui/RigControl.h"
#include "rig/ui/RigDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

QStringList rigIni(int model, const QString& device = {}, bool follow = true)
{
    return {QStringLiteral("[Rig]"), QStringLiteral("Model=%1").arg(model), QStringLiteral("Device=") + device,
            QStringLiteral("Speed=0"), QStringLiteral("FollowMode=%1").arg(follow ? 1 : 0)};
}

QColor stateColor(TForm1& w)
{
    return w.ui().RigState->palette().color(QPalette::WindowText);
}

RigDialog* openRigDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<RigDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

} // namespace

class TestRigWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void noRigConfigured()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        QTest::qWait(300);
        QVERIFY(!w.ui().RigState->isVisible());
        QVERIFY(!QFile::exists(f.path(QStringLiteral("rig.ini"))));
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("SSB"));
        QVERIFY(!w.rigControl().client().running());
        QCOMPARE(w.rigControl().frequencyKhz(), qint64(-1));
        // one item at the end of the Log menu, in the window's language
        QCOMPARE(w.ui().Log1->actions().last(), w.ui().Radio1);
        QCOMPARE(w.ui().Radio1->text(), QStringLiteral("Radio (Hamlib)"));
        w.Romana1Click();
        QCOMPARE(w.ui().Radio1->text(), QStringLiteral("Statie radio (Hamlib)"));
        w.Ceha1Click();
        QCOMPARE(w.ui().Radio1->text(), QStringLiteral("Transceiver (Hamlib)"));
        QVERIFY(f.platform.allTexts().isEmpty());
    }

    // Hamlib's dummy rig in this process: its state, the mode box following it, the band colour.
    void dummyRigFollowed()
    {
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("rig.ini"), rigIni(1));
        TForm1& w = f.start();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM"), 10000);
        QVERIFY(w.ui().RigState->isVisible());
        QCOMPARE(w.rigControl().frequencyKhz(), qint64(145000));
        QCOMPARE(stateColor(w), QColor(0, 0, 128));
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("FM"));
        QCOMPARE(w.entryPanel().CurrentMode, QStringLiteral("FM"));

        RigClient& rig = w.rigControl().client();
        rig.setRigMode(QStringLiteral("CW"));
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().modes->currentText(), QStringLiteral("CW"), 10000);
        QCOMPARE(w.entryPanel().CurrentMode, QStringLiteral("CW"));
        QCOMPARE(w.ui().rstsend->text(), QStringLiteral("599"));
        QCOMPARE(w.ui().rstrcvd->text(), QStringLiteral("599"));

        rig.setRigMode(QStringLiteral("PKTUSB"));
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().modes->currentText(), QStringLiteral("DIGI"), 10000);
        rig.setRigMode(QStringLiteral("LSB"));
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().modes->currentText(), QStringLiteral("SSB"), 10000);
        QCOMPARE(w.ui().rstsend->text(), QStringLiteral("59"));
        QCOMPARE(w.ui().rstrcvd->text(), QStringLiteral("59"));

        // The operator's own choice holds until the radio changes mode again; AM changes nothing.
        w.ui().modes->setCurrentIndex(0);
        w.modesChange();
        rig.setRigMode(QStringLiteral("AM"));
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz AM"), 10000);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("CW"));

        // Outside the contest band (144 MHz here) the frequency turns red.
        rig.setRigFrequency(150500000);
        QTRY_COMPARE_WITH_TIMEOUT(w.rigControl().frequencyKhz(), qint64(150500), 10000);
        QCOMPARE(stateColor(w), QColor(255, 0, 0));
        rig.setRigFrequency(144300700);
        QTRY_COMPARE_WITH_TIMEOUT(w.rigControl().frequencyKhz(), qint64(144300), 10000);
        QCOMPARE(stateColor(w), QColor(0, 0, 128));
        QVERIFY(f.platform.allTexts().isEmpty());
    }

    void followSwitchedOffAndRowEditing()
    {
        MainWindowFixture f;
        f.writeLog({"1,260606,1430,YO2ABC,SSB,59,001,59,001,KN05PS,300,300,,"});
        f.writeFile(QStringLiteral("rig.ini"), rigIni(1, {}, false));
        TForm1& w = f.start();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM"), 10000);
        w.rigControl().client().setRigMode(QStringLiteral("CW"));
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz CW"), 10000);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("SSB"));

        // With following on, a row under edit keeps its own mode.
        f.writeFile(QStringLiteral("rig.ini"), rigIni(1));
        w.rigControl().start();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().modes->currentText(), QStringLiteral("FM"), 10000);
        w.ui().Log->setFocus();
        w.logRows().selectRow(1);
        w.Editrow1Click();
        QVERIFY(w.editMode());
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("SSB"));
        w.rigControl().client().setRigMode(QStringLiteral("CW"));
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz CW"), 10000);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("SSB"));
    }

    // After a row edit ends, logged or cancelled, the mode box is the radio's again, and so are the next
    // contacts; an operator's own choice lasts until the entry is cleared.
    void modeFollowsTheRadioAfterARowEdit_data()
    {
        QTest::addColumn<bool>("logged");
        QTest::newRow("edit cancelled with ALT+Y") << false;
        QTest::newRow("edit logged with Enter") << true;
    }
    void modeFollowsTheRadioAfterARowEdit()
    {
        QFETCH(bool, logged);
        MainWindowFixture f;
        f.writeLog({"1,260606,1410,YO2ABC,CW,599,001,599,001,KN05PS,300,300,,"});
        f.writeFile(QStringLiteral("rig.ini"), rigIni(1));
        TForm1& w = f.start();
        w.rigControl().client().setRigFrequency(432174000);
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 432174.0 kHz FM"), 10000);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("FM"));

        // ALT+Up, Up, ALT+E on the CW row
        QTest::keyClick(w.ui().call, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(w.ui().Log, Qt::Key_Up);
        QTest::keyClick(w.ui().Log, Qt::Key_E, Qt::AltModifier);
        QVERIFY(w.editMode());
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("CW"));
        if (logged)
            QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        else
            QTest::keyClick(w.ui().call, Qt::Key_Y, Qt::AltModifier);
        QVERIFY(!w.editMode());
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("FM"));
        QCOMPARE(w.ui().rstsend->text(), QStringLiteral("59"));
        QCOMPARE(w.logRows().row(1)[LogRows::ColMode], QStringLiteral("CW")); // the edited row kept its own

        logContact(w, QStringLiteral("yo3zz"), QStringLiteral("7"), QStringLiteral("kn34aa"));
        QCOMPARE(w.logRows().rowCount(), 3);
        QCOMPARE(w.logRows().row(2)[LogRows::ColMode], QStringLiteral("FM"));
        QCOMPARE(w.logRows().row(2)[LogRows::ColRstSent], QStringLiteral("59"));

        // The operator's own choice (ALT+M) holds for one contact; the clear gives the radio's mode back.
        QTest::keyClick(w.ui().call, Qt::Key_M, Qt::AltModifier);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("SSB"));
        QTest::keyClick(w.ui().call, Qt::Key_Y, Qt::AltModifier);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("FM"));
        QVERIFY(f.platform.allTexts().isEmpty());
    }

    // A contact typed from paper has the paper's mode: the radio turning to another mode changes nothing
    // in the entry, while its frequency is still shown.
    void offlineEntryKeepsItsMode()
    {
        Rigctld daemon;
        QVERIFY(daemon.start());
        MainWindowFixture f;
        f.writeLog({"1,260606,1410,YO2ABC,CW,599,001,599,001,KN05PS,300,300,,"});
        f.writeFile(QStringLiteral("rig.ini"), rigIni(2, daemon.address()));
        TForm1& w = f.start();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM"), 10000);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("FM"));

        w.ui().Offlinelog1->trigger();
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("CW")); // the last row's mode
        // The operator picks CW in the box, as the paper says.
        w.ui().modes->setCurrentIndex(0);
        w.modesChange();
        QCOMPARE(w.ui().rstsend->text(), QStringLiteral("599"));
        typeInto(w.ui().orautc, QStringLiteral("15"));
        typeInto(w.ui().minutulutc, QStringLiteral("20"));
        typeInto(w.ui().call, QStringLiteral("yo3zz"));
        QVERIFY(daemon.rigctl({"M", "USB", "0"}));
        QVERIFY(daemon.rigctl({"F", "144300000"}));
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 144300.0 kHz USB"), 10000);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("CW"));
        QCOMPARE(w.ui().rstsend->text(), QStringLiteral("599"));
        QCOMPARE(w.ui().rstrcvd->text(), QStringLiteral("599"));
        typeInto(w.ui().nrrcvd, QStringLiteral("9"));
        typeInto(w.ui().LOC, QStringLiteral("kn34aa"));
        pressEnter(w.ui().LOC);
        QCOMPARE(w.logRows().rowCount(), 3);
        QCOMPARE(w.logRows().row(2)[LogRows::ColTime], QStringLiteral("1520"));
        QCOMPARE(w.logRows().row(2)[LogRows::ColMode], QStringLiteral("CW"));
        QCOMPARE(w.logRows().row(2)[LogRows::ColRstSent], QStringLiteral("599"));
        // still offline after the clear: the radio's mode stays out of the entry
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("CW"));

        // Back online, the mode box follows the radio again.
        w.ui().Onlinelog1->trigger();
        w.ui().clear->click();
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("SSB"));
        QVERIFY(f.platform.allTexts().isEmpty());
    }

    // rigctld frozen (SIGSTOP) as a hung server or a radio switched off on its serial line: the reading is
    // marked within about two seconds and never offered to the announcement; thawed, it is shown again
    // within about two seconds. The deadlines below are loose bounds of those two seconds.
    void frozenRigctldToldAndBack()
    {
        Rigctld daemon;
        QVERIFY(daemon.start());
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("rig.ini"), rigIni(2, daemon.address()));
        TForm1& w = f.start();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM"), 10000);
        QCOMPARE(w.rigControl().frequencyKhz(), qint64(145000));

        QStringList states;
        QObject listener; // gone before the window: no state is noted while the window closes
        connect(&w.rigControl().client(), &RigClient::readingChanged, &listener,
                [&] { states << w.ui().RigState->text(); });
        daemon.pause();
        QElapsedTimer timer;
        timer.start();
        QTRY_COMPARE_WITH_TIMEOUT(w.rigControl().frequencyKhz(), qint64(-1), 3500);
        const qint64 marked = timer.elapsed();
        QVERIFY(w.ui().RigState->text() != QStringLiteral("Rig: 145000.0 kHz FM"));
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("No rig: no answer, retrying"), 5000);
        const qint64 lost = timer.elapsed();
        // Late before lost: the last reading was greyed, then removed.
        QVERIFY2(states.contains(QStringLiteral("Rig: 145000.0 kHz FM, slow")), qPrintable(states.join(u'|')));
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("FM"));

        daemon.resume();
        timer.restart();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM"), 4000);
        const qint64 back = timer.elapsed();
        QCOMPARE(w.rigControl().frequencyKhz(), qint64(145000));
        QCOMPARE(stateColor(w), QColor(0, 0, 128));
        qInfo("frozen: marked after %lld ms, lost after %lld ms; thawed: shown after %lld ms", marked, lost, back);
        QVERIFY(f.platform.allTexts().isEmpty());
    }

    // A poll that is only late (the radio answers again before the silence limit) is no lost rig.
    void latePollIsNoLostRig()
    {
        Rigctld daemon;
        QVERIFY(daemon.start());
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("rig.ini"), rigIni(2, daemon.address()));
        TForm1& w = f.start();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM"), 10000);
        QStringList states;
        QObject listener; // gone before the window: no state is noted while the window closes
        connect(&w.rigControl().client(), &RigClient::readingChanged, &listener,
                [&] { states << w.ui().RigState->text(); });
        daemon.pause();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM, slow"), 5000);
        QCOMPARE(stateColor(w), QColor(128, 128, 128));
        QCOMPARE(w.rigControl().frequencyKhz(), qint64(-1));
        daemon.resume();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM"), 5000);
        QCOMPARE(states, (QStringList{QStringLiteral("Rig: 145000.0 kHz FM, slow"), QStringLiteral("Rig: 145000.0 kHz FM")}));
    }

    // A real rigctld through Hamlib's network rig: turned by rigctl, killed, started again.
    void rigctldKilledAndBack()
    {
        Rigctld daemon;
        QVERIFY(daemon.start());
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("rig.ini"), rigIni(2, daemon.address()));
        TForm1& w = f.start();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM"), 10000);

        QVERIFY(daemon.rigctl({"F", "144174000"}));
        QVERIFY(daemon.rigctl({"M", "CW", "0"}));
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 144174.0 kHz CW"), 10000);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("CW"));
        QCOMPARE(w.ui().rstrcvd->text(), QStringLiteral("599"));

        daemon.kill();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("No rig: no connection, retrying"), 10000);
        QCOMPARE(w.rigControl().frequencyKhz(), qint64(-1));
        // the window goes on: a contact is typed and logged
        w.ui().call->setFocus();
        QTest::keyClicks(w.ui().call, QStringLiteral("yo2abc"));
        QCOMPARE(w.ui().call->text(), QStringLiteral("YO2ABC"));
        w.ui().nrrcvd->setFocus();
        QTest::keyClicks(w.ui().nrrcvd, QStringLiteral("1"));
        w.ui().LOC->setFocus();
        QTest::keyClicks(w.ui().LOC, QStringLiteral("kn05ps"));
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        QCOMPARE(w.logRows().rowCount(), 2);
        QCOMPARE(w.logRows().row(1)[4], QStringLiteral("CW"));
        QVERIFY(f.platform.boxes.isEmpty());

        QVERIFY(daemon.start());
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM"), 15000);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("FM"));
        QVERIFY(f.platform.boxes.isEmpty());

        // The operator's own choice survives a look at the rig settings: the radio is the same.
        w.ui().modes->setCurrentIndex(0);
        w.modesChange();
        QTimer::singleShot(0, this, [&] {
            if (RigDialog* d = nullptr; QTest::qWaitFor([&] { return (d = openRigDialog()) != nullptr; }, 5000))
                d->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        });
        w.ui().Radio1->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(w.rigControl().client().reading().connected(), 10000);
        QTest::qWait(1200);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("CW"));
    }

    // A daemon answering the frequency with what no radio reads: the strip says the reading is invalid (in
    // the window's language), nothing takes it for the radio's frequency or mode, the window goes on, and the
    // radio's own reading is back as soon as the daemon gives one. (A zero Hamlib itself takes for no answer.)
    void impossibleFrequencyIsNoReading_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("8 MB of digits") << QByteArray(8 * 1024 * 1024, '9') + "\n";
        QTest::newRow("1e309") << QByteArray("1e309\n");
        QTest::newRow("NaN") << QByteArray("nan\n");
        QTest::newRow("-5") << QByteArray("-5\n");
        QTest::newRow("400 GHz") << QByteArray("400000000000\n");
    }
    void impossibleFrequencyIsNoReading()
    {
        QFETCH(QByteArray, answer);
        Rigctld daemon;
        QVERIFY(daemon.start());
        HamlibRelay relay(daemon.port());
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("rig.ini"), rigIni(2, relay.address()));
        TForm1& w = f.start();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM"), 10000);
        relay.answer("f", answer);
        QVERIFY(daemon.rigctl({"M", "CW", "0"})); // a mode change the invalid readings must not carry
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: invalid reading, retrying"), 10000);
        QCOMPARE(w.rigControl().frequencyKhz(), qint64(-1));
        QVERIFY(!w.rigControl().client().reading().connected());
        QVERIFY2(w.ui().RigState->toolTip().startsWith(QStringLiteral("Frequency read: ")),
                 qPrintable(w.ui().RigState->toolTip()));
        QVERIFY(w.ui().RigState->toolTip().size() < 60);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("FM"));
        w.Romana1Click();
        QCOMPARE(w.ui().RigState->text(), QStringLiteral("Radio: citire invalida, reincerc"));
        w.Ceha1Click();
        QCOMPARE(w.ui().RigState->text(), QStringLiteral("TRX: neplatný údaj, zkouším znovu"));
        w.Engleza1Click();

        logContact(w, QStringLiteral("yo2abc"), QStringLiteral("1"), QStringLiteral("kn05ps"));
        QCOMPARE(w.logRows().rowCount(), 2);
        QCOMPARE(w.logRows().row(1)[4], QStringLiteral("FM"));
        QVERIFY(f.platform.boxes.isEmpty());

        relay.answer("f", {});
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz CW"), 15000);
        QCOMPARE(w.rigControl().frequencyKhz(), qint64(145000));
    }

    // A mode answer of 8 MB of letters: the frequency is still the radio's, no text of it reaches the strip.
    void garbledModeShowsNoMode()
    {
        Rigctld daemon;
        QVERIFY(daemon.start());
        HamlibRelay relay(daemon.port());
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("rig.ini"), rigIni(2, relay.address()));
        TForm1& w = f.start();
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM"), 10000);
        relay.answer("m", QByteArray(8 * 1024 * 1024, 'X') + "\n15000\n");
        QVERIFY(daemon.rigctl({"F", "144174000"}));
        QTRY_VERIFY_WITH_TIMEOUT(w.ui().RigState->text().startsWith(QStringLiteral("Rig: 144174.0 kHz")), 10000);
        QTest::qWait(1500); // some polls more, each with its 8 MB
        QVERIFY2(w.ui().RigState->text().size() < 40, qPrintable(w.ui().RigState->text().left(80)));
        QVERIFY(!w.ui().RigState->text().contains(QStringLiteral("XX")));
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("FM"));
        relay.answer("m", {});
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 144174.0 kHz FM"), 10000);
    }

    // The dialog: Hamlib's list searched, the test shows what the rig says, OK writes rig.ini and connects.
    void settingsDialog()
    {
        Rigctld daemon;
        QVERIFY(daemon.start());
        const Rigctld nobody; // a free port nobody listens on
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();

        QStringList results;
        bool done = false;
        QTimer::singleShot(0, this, [&] {
            RigDialog* d = nullptr;
            if (!QTest::qWaitFor([&] { return (d = openRigDialog()) != nullptr; }, 5000))
                return;
            if (!QTest::qWaitFor([&] { return d->modelsLoaded(); }, 10000))
                return;
            auto* search = d->findChild<QLineEdit*>(QStringLiteral("search"));
            auto* device = d->findChild<QComboBox*>(QStringLiteral("device"));
            auto* test = d->findChild<QPushButton*>(QStringLiteral("test"));
            auto* result = d->findChild<QLabel*>(QStringLiteral("testResult"));
            QTest::keyClicks(search, QStringLiteral("net rigctl"));
            device->setCurrentText(nobody.address());
            test->click();
            if (!QTest::qWaitFor([&] { return test->isEnabled(); }, 10000))
                return;
            results << result->text();
            device->setCurrentText(daemon.address());
            test->click();
            if (!QTest::qWaitFor([&] { return test->isEnabled(); }, 10000))
                return;
            results << result->text();
            d->findChild<QCheckBox*>(QStringLiteral("followMode"))->setChecked(false);
            d->findChild<QPushButton*>(QStringLiteral("ok"))->click();
            done = true;
        });
        w.ui().Radio1->trigger();
        QVERIFY(done);
        QCOMPARE(results.size(), 2);
        QVERIFY2(results[0].startsWith(QStringLiteral("IO error")), qPrintable(results[0]));
        QVERIFY2(results[0].contains(QStringLiteral("Connection refused")), qPrintable(results[0]));
        QCOMPARE(results[1], QStringLiteral("145000.0 kHz FM"));
        QCOMPARE(f.readLines(QStringLiteral("rig.ini")), rigIni(2, daemon.address(), false));
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 145000.0 kHz FM"), 10000);
        QCOMPARE(w.ui().modes->currentText(), QStringLiteral("SSB")); // following is off

        // Cancel keeps the file; "(no rig)" switches the rig off and hides its state.
        QTimer::singleShot(0, this, [&] {
            if (RigDialog* d = nullptr; QTest::qWaitFor([&] { return (d = openRigDialog()) != nullptr; }, 5000))
                d->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        });
        w.ui().Radio1->trigger();
        QCOMPARE(f.readLines(QStringLiteral("rig.ini")), rigIni(2, daemon.address(), false));
        QTRY_VERIFY_WITH_TIMEOUT(w.rigControl().client().reading().connected(), 10000);

        QTimer::singleShot(0, this, [&] {
            RigDialog* d = nullptr;
            if (!QTest::qWaitFor([&] { return (d = openRigDialog()) != nullptr; }, 5000))
                return;
            if (!QTest::qWaitFor([&] { return d->modelsLoaded(); }, 10000))
                return;
            auto* models = d->findChild<QTableView*>(QStringLiteral("models"));
            models->selectRow(0);
            d->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        w.ui().Radio1->trigger();
        QCOMPARE(f.readLines(QStringLiteral("rig.ini")).value(1), QStringLiteral("Model=0"));
        QVERIFY(!w.rigControl().client().running());
        QVERIFY(!w.ui().RigState->isVisible());
        QVERIFY(f.platform.allTexts().isEmpty());
    }
};

QTEST_MAIN(TestRigWindow)
#include "tst_rigwindow.moc"
