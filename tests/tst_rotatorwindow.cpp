// The antenna rotator in the main window: its items and keys, turning to the entry's or the selected row's
// bearing, its azimuth in the state strip, against Hamlib's dummy rotator in this process and a real rotctld.
#include "EntryKeys.h"
#include "HamlibRelay.h"
#include "MainWindowFixture.h"
#include "Rotctld.h"

#include "app/ui/DirectionTools.h"
#include "app/ui/TForm1.h"
#include "contest/Locator.h"
#include "log/LogRows.h"
#include "rig/ui/RotatorControl.h"
#include "rig/ui/RotatorDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

#include <cmath>

namespace {

// Keeps the key order in which the program writes the file, because settingsDialog() compares a
// saved rot.ini with this list line by line. The speed is fixed at 0.
QStringList rotIni(int model, const QString& device = {}, int beamWidth = 30)
{
    return {QStringLiteral("[Rotator]"), QStringLiteral("Model=%1").arg(model), QStringLiteral("Device=") + device,
            QStringLiteral("Speed=0"), QStringLiteral("BeamWidth=%1").arg(beamWidth)};
}

// Found by object name, so renaming the label gives a null pointer, which the callers use without
// a check. The same holds for item().
QLabel* rotatorState(TForm1& w)
{
    return w.findChild<QLabel*>(QStringLiteral("RotatorState"));
}

QAction* item(TForm1& w, const char* name)
{
    return w.findChild<QAction*>(QString::fromLatin1(name));
}

void turnKey(TForm1& w)
{
    QTest::keyClick(w.ui().call, Qt::Key_R, Qt::ControlModifier);
}

void stopKey(TForm1& w)
{
    QTest::keyClick(w.ui().call, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
}

// The shorter way round the circle: 358 and 1 are 3 degrees apart, not 357.
bool near(double a, double b, double within = 1.0)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d) <= within;
}

// Gives null until the dialog is on screen, so callers poll it. The visibility test skips a dialog
// that was closed but still exists.
RotatorDialog* openRotatorDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<RotatorDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// A station north-north-east of the fixture's own locator KN24EK, a few seconds of turning away.
const QString kNearby = QStringLiteral("KN25IA");
// A log line in file form. Its locator KN05PS is the one the selected row's bearing is worked out
// from.
const QString kRow = QStringLiteral("1,260606,1405,YO2ABC,SSB,59,001,59,001,KN05PS,330,330,,");

} // namespace

class TestRotatorWindow : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts from the temporary directory, whatever directory the one before it left
    // current.
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // With no rot.ini nothing changes: no state, no keys, only the item to set one up.
    void noRotatorConfigured()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        QTest::qWait(300);
        QVERIFY(!rotatorState(w)->isVisible());
        QVERIFY(!w.directionTools().rotator().client().running());
        QVERIFY(!QFile::exists(f.path(QStringLiteral("rot.ini"))));
        QVERIFY(item(w, "Rotator1")->isVisible());
        QVERIFY(!item(w, "TurnAntenna1")->isVisible());
        QVERIFY(!item(w, "StopAntenna1")->isVisible());
        QCOMPARE(w.ui().Log1->actions().last(), w.ui().Radio1);
        typeInto(w.ui().LOC, kNearby);
        turnKey(w);
        stopKey(w);
        QCOMPARE(w.directionTools().rotator().reading().status, RotatorReading::Status::Off);
        QCOMPARE(w.ui().LOC->text(), kNearby);
        QVERIFY(f.platform.allTexts().isEmpty());
    }

    void captionsFollowTheLanguage()
    {
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("rot.ini"), rotIni(1));
        TForm1& w = f.start();
        auto captions = [&] {
            return QStringList{item(w, "Rotator1")->text(), item(w, "TurnAntenna1")->text(),
                               item(w, "StopAntenna1")->text()};
        };
        QCOMPARE(captions(), (QStringList{"Rotator (Hamlib)", "Turn antenna", "Stop antenna"}));
        w.Romana1Click();
        QCOMPARE(captions(), (QStringList{"Rotor (Hamlib)", "Roteste antena", "Opreste antena"}));
        w.Ceha1Click();
        QCOMPARE(captions(), (QStringList{"Rotátor (Hamlib)", "Natočit anténu", "Zastavit anténu"}));
        QCOMPARE(item(w, "TurnAntenna1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(item(w, "StopAntenna1")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
        QCOMPARE(w.ui().Log1->actions().last(), w.ui().Radio1);
    }

    // Which bearing the keys turn to.
    void targetBearing_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("locator");
        QTest::addColumn<int>("expected");
        QTest::newRow("typed locator") << QString() << "KN34AA" << 109;
        QTest::newRow("callsign and locator") << "YO3XYZ"
                                              << "JN45FL" << 281;
        QTest::newRow("locator not complete") << QString() << "KN34A" << -1;
        QTest::newRow("own locator") << QString() << "KN24EK" << -1;
        QTest::newRow("callsign without locator: not the row's") << "YO3XYZ" << QString() << -1;
        QTest::newRow("empty entry: the selected row") << QString() << QString() << ContactQtf("KN24EK", "KN05PS");
    }
    void targetBearing()
    {
        QFETCH(QString, call);
        QFETCH(QString, locator);
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1& w = f.start();
        w.logRows().selectRow(1);
        if (!call.isEmpty())
            typeInto(w.ui().call, call);
        if (!locator.isEmpty())
            typeInto(w.ui().LOC, locator);
        QTEST(w.directionTools().targetBearing(), "expected");
    }

    void emptyLogHasNoRowToTurnTo()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        QCOMPARE(w.directionTools().targetBearing(), -1);
    }

    // Hamlib's dummy rotator in this process: the strip, turning by the keys, stopping.
    void dummyRotatorTurnedByTheKeys()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        f.writeFile(QStringLiteral("rot.ini"), rotIni(1));
        TForm1& w = f.start();
        QLabel* state = rotatorState(w);
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Az 0°"), 10000);
        QVERIFY(state->isVisible());
        QVERIFY(item(w, "TurnAntenna1")->isVisible());
        const int qtf = ContactQtf(QStringLiteral("KN24EK"), kNearby);
        QVERIFY(qtf > 5 && qtf < 45);

        typeInto(w.ui().LOC, kNearby);
        turnKey(w);
        const RotatorReading& r = w.directionTools().rotator().reading();
        QCOMPARE(r.requested, double(qtf));
        QTRY_VERIFY_WITH_TIMEOUT(state->text().endsWith(QStringLiteral(" → %1°").arg(qtf)), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Az %1°").arg(qtf), 20000);
        QVERIFY(near(r.azimuth, qtf, 2));
        QCOMPARE(w.ui().LOC->text(), kNearby); // the entry is left as it was

        // The entry cleared: the selected row's bearing; stopped on the way.
        w.clearClick();
        w.logRows().selectRow(1);
        turnKey(w);
        QCOMPARE(r.requested, double(ContactQtf(QStringLiteral("KN24EK"), QStringLiteral("KN05PS"))));
        QTRY_VERIFY_WITH_TIMEOUT(!near(r.azimuth, qtf, 3), 10000);
        stopKey(w);
        QVERIFY(!r.turning());
        QTest::qWait(500);
        const double stopped = r.azimuth;
        QTest::qWait(800);
        QVERIFY(near(r.azimuth, stopped, 0.5));
        QCOMPARE(state->text(), QStringLiteral("Az %1°").arg(std::lround(stopped) % 360));
        QVERIFY(f.platform.allTexts().isEmpty());
    }

    // A real rotctld through Hamlib's network rotator: turned (read back by rotctl), stopped, killed, back.
    void rotctldTurnedKilledAndBack()
    {
        Rotctld daemon;
        QVERIFY(daemon.start());
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("rot.ini"), rotIni(2, daemon.address()));
        TForm1& w = f.start();
        QLabel* state = rotatorState(w);
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Az 0°"), 10000);

        const int qtf = ContactQtf(QStringLiteral("KN24EK"), kNearby);
        typeInto(w.ui().LOC, kNearby);
        turnKey(w);
        QTRY_VERIFY_WITH_TIMEOUT(near(daemon.azimuth().value_or(-100), qtf), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Az %1°").arg(qtf), 5000);

        // Turned towards the south and stopped: rotctl reads the antenna standing still short of it.
        w.clearClick();
        typeInto(w.ui().LOC, QStringLiteral("KN24EJ")); // due south
        turnKey(w);
        QTRY_VERIFY_WITH_TIMEOUT(daemon.azimuth().value_or(0) > qtf + 5, 10000);
        stopKey(w);
        QTest::qWait(500);
        const double stopped = daemon.azimuth().value_or(-100);
        QTest::qWait(800);
        QVERIFY(near(daemon.azimuth().value_or(-200), stopped, 0.5));
        QVERIFY(stopped < 170);

        daemon.kill();
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Az: no connection"), 10000);
        QVERIFY(state->toolTip().startsWith(QStringLiteral("No rotator, retrying:")));
        QCOMPARE(state->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // The keys still answer at once and the window goes on: a contact is typed and logged.
        w.clearClick();
        QElapsedTimer keys;
        keys.start();
        typeInto(w.ui().LOC, kNearby);
        turnKey(w);
        stopKey(w);
        QVERIFY(keys.elapsed() < 1000);
        w.clearClick();
        logContact(w, QStringLiteral("yo2abc"), QStringLiteral("1"), QStringLiteral("kn05ps"));
        QCOMPARE(w.logRows().cell(1, LogRows::ColCall), QStringLiteral("YO2ABC"));
        QVERIFY(f.platform.boxes.isEmpty());

        QVERIFY(daemon.start());
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Az 0°"), 15000);
        QCOMPARE(state->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QVERIFY(f.platform.boxes.isEmpty());
    }

    // A daemon answering the position with an azimuth no rotator stands at: the strip says the reading is
    // invalid, and the antenna's own azimuth is back as soon as the daemon gives one.
    void impossibleAzimuthIsNoReading_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("8 MB of digits") << QByteArray(8 * 1024 * 1024, '9') + "\n0\n";
        QTest::newRow("1e309") << QByteArray("1e309\n0\n");
        QTest::newRow("NaN") << QByteArray("nan\n0\n");
        QTest::newRow("below the south stop") << QByteArray("-500\n0\n");
        QTest::newRow("past the overlap") << QByteArray("451\n0\n");
    }
    void impossibleAzimuthIsNoReading()
    {
        QFETCH(QByteArray, answer);
        Rotctld daemon;
        QVERIFY(daemon.start());
        HamlibRelay relay(daemon.port());
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("rot.ini"), rotIni(2, relay.address()));
        TForm1& w = f.start();
        QLabel* state = rotatorState(w);
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Az 0°"), 10000);
        relay.answer("p", answer);
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Az: invalid reading"), 10000);
        QVERIFY2(state->toolTip().contains(QStringLiteral("Azimuth read: ")), qPrintable(state->toolTip()));
        QVERIFY(!w.directionTools().rotator().client().reading().connected());
        w.Ceha1Click();
        QCOMPARE(state->text(), QStringLiteral("Az: neplatný údaj"));
        w.Engleza1Click();
        relay.answer("p", {});
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Az 0°"), 15000);
    }

    // The dialog: Hamlib's list searched, the test shows the azimuth or the error, OK writes rot.ini.
    void settingsDialog()
    {
        Rotctld daemon;
        QVERIFY(daemon.start());
        // Never started, so connecting to its address fails and the dialog has an error to show.
        const Rotctld nobody; // a free port nobody listens on
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();

        QStringList results;
        bool done = false;
        // Triggering the item below does not return until the dialog closes, so the steps are
        // queued first and run inside the dialog's event loop. Capturing locals by reference works
        // because they outlive that call.
        QTimer::singleShot(0, this, [&] {
            RotatorDialog* d = nullptr;
            if (!QTest::qWaitFor([&] { return (d = openRotatorDialog()) != nullptr; }, 5000))
                return;
            // The list is filled after the dialog opens; a row picked before that would not be
            // there.
            if (!QTest::qWaitFor([&] { return d->modelsLoaded(); }, 10000))
                return;
            auto* search = d->findChild<QLineEdit*>(QStringLiteral("search"));
            auto* models = d->findChild<QTableView*>(QStringLiteral("models"));
            auto* device = d->findChild<QComboBox*>(QStringLiteral("device"));
            auto* test = d->findChild<QPushButton*>(QStringLiteral("test"));
            auto* result = d->findChild<QLabel*>(QStringLiteral("testResult"));
            // The search narrows the list so that row 0 is the network rotator. The saved file
            // confirms it below with Model=2.
            QTest::keyClicks(search, QStringLiteral("net rotctl"));
            models->selectRow(0);
            device->setCurrentText(nobody.address());
            test->click();
            // The button is disabled during a test, so finding it enabled means that the result is
            // in. This relies on click() disabling it before it returns.
            if (!QTest::qWaitFor([&] { return test->isEnabled(); }, 10000))
                return;
            results << result->text();
            device->setCurrentText(daemon.address());
            test->click();
            if (!QTest::qWaitFor([&] { return test->isEnabled(); }, 10000))
                return;
            results << result->text();
            d->findChild<QSpinBox*>(QStringLiteral("beamWidth"))->setValue(40);
            d->findChild<QPushButton*>(QStringLiteral("ok"))->click();
            // Reached only after OK was pressed; each early return above leaves it false.
            done = true;
        });
        item(w, "Rotator1")->trigger();
        QVERIFY(done);
        QCOMPARE(results.size(), 2);
        QVERIFY2(results[0].startsWith(QStringLiteral("IO error")), qPrintable(results[0]));
        QCOMPARE(results[1], QStringLiteral("Az 0°"));
        // The whole file is compared, including the speed that was never touched in the dialog.
        QCOMPARE(f.readLines(QStringLiteral("rot.ini")), rotIni(2, daemon.address(), 40));
        // The new settings take effect in the running window, with no restart.
        QTRY_COMPARE_WITH_TIMEOUT(rotatorState(w)->text(), QStringLiteral("Az 0°"), 10000);
        QCOMPARE(w.directionTools().rotator().beamWidth(), 40);
        QVERIFY(item(w, "TurnAntenna1")->isVisible());

        // "(no rotator)" switches it off and hides its state and keys.
        QTimer::singleShot(0, this, [&] {
            RotatorDialog* d = nullptr;
            if (!QTest::qWaitFor([&] { return (d = openRotatorDialog()) != nullptr; }, 5000))
                return;
            if (!QTest::qWaitFor([&] { return d->modelsLoaded(); }, 10000))
                return;
            // With no search typed, row 0 is the entry for no rotator.
            d->findChild<QTableView*>(QStringLiteral("models"))->selectRow(0);
            d->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        item(w, "Rotator1")->trigger();
        // Index 1 is the line after the section header. value() gives an empty string if the file
        // is shorter, so the comparison fails instead of the list access.
        QCOMPARE(f.readLines(QStringLiteral("rot.ini")).value(1), QStringLiteral("Model=0"));
        QVERIFY(!w.directionTools().rotator().client().running());
        QVERIFY(!rotatorState(w)->isVisible());
        QVERIFY(!item(w, "TurnAntenna1")->isVisible());
        QVERIFY(f.platform.allTexts().isEmpty());
    }
};

QTEST_MAIN(TestRotatorWindow)
#include "tst_rotatorwindow.moc"
