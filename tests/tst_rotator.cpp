// The rotator core: its settings file, its state texts, and the client against Hamlib's dummy rotator in this
// process and against a real rotctld through Hamlib's network rotator.
#include "Rotctld.h"

#include "rig/RotatorClient.h"
#include "rig/RotatorSettings.h"
#include "rig/RotatorTexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Every line ends in CR LF, the last one too, and the text is stored as Latin-1, so a character
// outside it would not survive. A failed QVERIFY returns from this helper only; the calling test
// then goes on and fails again where it reads the file.
void writeLines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

// Fields other than model and device keep the defaults of RotatorSettings.
RotatorSettings model(int number, const QString& device = {})
{
    RotatorSettings s;
    s.model = number;
    s.device = device;
    return s;
}

// Compares bearings around the circle, so 359.5 and 0.5 count as 1 degree apart: the difference
// 359 gives min(359, 1). The fmod comes first so that a reading beyond one full turn is folded
// back before the shorter way round is picked.
bool near(double a, double b, double within = 1.0)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d) <= within;
}

} // namespace

class TestRotator : public QObject
{
    Q_OBJECT
private slots:
    // A speed of 0 and a beam width of 30 are the values expected when a key is absent or
    // unusable. Both 0 and 400 fall back to 30 rather than being clamped to the nearest limit, and
    // a negative model becomes 0.
    void settingsRead_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("beamWidth");
        QTest::newRow("no file") << QStringList() << 0 << QString() << 0 << 30;
        QTest::newRow("all keys") << QStringList{"[Rotator]", "Model=2", "Device=localhost:4533", "Speed=9600",
                                                 "BeamWidth=40"}
                                  << 2 << "localhost:4533" << 9600 << 40;
        QTest::newRow("beam width left out") << QStringList{"[Rotator]", "Model=1"} << 1 << QString() << 0 << 30;
        QTest::newRow("beam width zero") << QStringList{"[Rotator]", "Model=1", "BeamWidth=0"} << 1 << QString() << 0
                                         << 30;
        QTest::newRow("beam width too wide")
            << QStringList{"[Rotator]", "Model=1", "BeamWidth=400"} << 1 << QString() << 0 << 30;
        QTest::newRow("negative model and speed")
            << QStringList{"[Rotator]", "Model=-3", "Speed=-1"} << 0 << QString() << 0 << 30;
        QTest::newRow("the rig's section is not ours") << QStringList{"[Rig]", "Model=2"} << 0 << QString() << 0 << 30;
    }
    void settingsRead()
    {
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rot.ini"));
        // An empty list means that no file is made at all, so load() is given a path that does not
        // exist.
        if (!lines.isEmpty())
            writeLines(path, lines);
        const RotatorSettings s = RotatorSettings::load(path);
        QTEST(s.model, "model");
        QTEST(s.device, "device");
        QTEST(s.speed, "speed");
        QTEST(s.beamWidth, "beamWidth");
        // Ties configured() to the model as loaded, not as written: Model=-3 is read as 0 and
        // counts as no rotator.
        QCOMPARE(s.configured(), s.model > 0);
    }

    void settingsWrittenAndReadBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rot.ini"));
        RotatorSettings s = model(2, QStringLiteral("127.0.0.1:4533"));
        s.speed = 4800;
        s.beamWidth = 22;
        s.save(path);
        // The values differ from the defaults (speed 4800, beam width 22), so a key lost on the
        // way out or back would show here.
        QCOMPARE(RotatorSettings::load(path), s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Reads the raw bytes without text mode, which keeps the CR characters: key order, line
        // ends and the absence of blank lines are all part of what is checked.
        QCOMPARE(f.readAll(),
                 QByteArray("[Rotator]\r\nModel=2\r\nDevice=127.0.0.1:4533\r\nSpeed=4800\r\nBeamWidth=22\r\n"));
    }

    void stateTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<double>("requested");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("romanian");
        using S = RotatorReading::Status;
        QTest::newRow("off") << int(S::Off) << 0.0 << -1.0 << int(RigFault::None) << QString() << QString();
        QTest::newRow("connecting") << int(S::Connecting) << 0.0 << -1.0 << int(RigFault::None) << "Az: connecting…"
                                    << "Az: conectare…";
        QTest::newRow("north") << int(S::Connected) << 0.0 << -1.0 << int(RigFault::None) << "Az 0°"
                               << "Az 0°";
        QTest::newRow("rounded") << int(S::Connected) << 273.6 << -1.0 << int(RigFault::None) << "Az 274°"
                                 << "Az 274°";
        QTest::newRow("just below north") << int(S::Connected) << 359.7 << -1.0 << int(RigFault::None) << "Az 0°"
                                          << "Az 0°";
        QTest::newRow("beyond north (overlap)") << int(S::Connected) << 365.0 << -1.0 << int(RigFault::None) << "Az 5°"
                                                << "Az 5°";
        QTest::newRow("negative (south stop)") << int(S::Connected) << -90.0 << -1.0 << int(RigFault::None) << "Az 270°"
                                               << "Az 270°";
        QTest::newRow("turning") << int(S::Connected) << 12.0 << 90.0 << int(RigFault::None) << "Az 12° → 90°"
                                 << "Az 12° → 90°";
        QTest::newRow("lost") << int(S::Lost) << 0.0 << -1.0 << int(RigFault::NoConnection) << "Az: no connection"
                              << "Az: fara legatura";
        QTest::newRow("silent") << int(S::Lost) << 0.0 << -1.0 << int(RigFault::NoAnswer) << "Az: no answer"
                                << "Az: nu raspunde";
        QTest::newRow("a value no rotator reads") << int(S::Lost) << 0.0 << -1.0 << int(RigFault::BadReading)
                                                  << "Az: invalid reading" << "Az: citire invalida";
    }
    void stateTexts()
    {
        QFETCH(int, status);
        QFETCH(double, azimuth);
        QFETCH(double, requested);
        QFETCH(int, fault);
        RotatorReading r;
        r.status = RotatorReading::Status(status);
        r.azimuth = azimuth;
        r.requested = requested;
        r.fault = RigFault(fault);
        QTEST(RotatorStateText(r, RotatorTextsFor(Language::English)), "english");
        QTEST(RotatorStateText(r, RotatorTextsFor(Language::Romanian)), "romanian");
        QCOMPARE(RotatorStateText(r, RotatorTextsFor(Language::None)),
                 RotatorStateText(r, RotatorTextsFor(Language::Romanian)));
    }

    // The tool tip is built from three lines: the translated caption, the error and the detail.
    // Only the caption changes with the language.
    void lostToolTip()
    {
        RotatorReading r;
        r.status = RotatorReading::Status::Lost;
        r.fault = RigFault::NoConnection;
        r.error = QStringLiteral("IO error");
        r.detail = QStringLiteral("Connection refused");
        QCOMPARE(RotatorStateToolTip(r, RotatorTextsFor(Language::English)),
                 QStringLiteral("No rotator, retrying:\nIO error\nConnection refused"));
        QCOMPARE(RotatorStateToolTip(r, RotatorTextsFor(Language::Czech)),
                 QStringLiteral("Bez rotátoru, zkouším znovu:\nIO error\nConnection refused"));
        // Error and detail are still filled in, so the empty result shows that the status alone
        // decides whether there is a tool tip.
        r.status = RotatorReading::Status::Connected;
        QCOMPARE(RotatorStateToolTip(r, RotatorTextsFor(Language::English)), QString());
    }

    void menuCaptions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("English") << int(Language::English)
                                 << QStringList{"Rotator (Hamlib)", "Turn antenna", "Stop antenna"};
        QTest::newRow("Romanian") << int(Language::Romanian)
                                  << QStringList{"Rotor (Hamlib)", "Roteste antena", "Opreste antena"};
        QTest::newRow("Czech") << int(Language::Czech)
                               << QStringList{"Rotátor (Hamlib)", "Natočit anténu", "Zastavit anténu"};
        QTest::newRow("not set") << int(Language::None)
                                 << QStringList{"Rotor (Hamlib)", "Roteste antena", "Opreste antena"};
    }
    void menuCaptions()
    {
        QFETCH(int, language);
        const RotatorTexts t = RotatorTextsFor(Language(language));
        // The extra parentheses keep the commas of the braced list from being taken as separators
        // between macro arguments.
        QTEST((QStringList{t.menuItem, t.turn, t.stop}), "captions");
    }

    // Default settings name no model, so start() leaves the client off and both commands report
    // false instead of queueing anything.
    void offClientAsksNothing()
    {
        RotatorClient client;
        client.start(RotatorSettings());
        QVERIFY(!client.running());
        QVERIFY(!client.turnTo(90));
        QVERIFY(!client.stopTurning());
        QCOMPARE(client.reading().status, RotatorReading::Status::Off);
    }

    void unknownModel()
    {
        RotatorClient client;
        client.setIntervals(100, 300);
        client.start(model(987654));
        // Start() does not hand back the failure; it arrives later through the reading, hence the
        // wait. The fault tells bad settings from a lost line, and the error text must carry the
        // model number.
        QTRY_COMPARE_WITH_TIMEOUT(client.reading().status, RotatorReading::Status::Lost, 10000);
        QCOMPARE(client.reading().fault, RigFault::BadSettings);
        QVERIFY(client.reading().error.contains(QStringLiteral("987654")));
    }

    // The dummy rotator in this process turns at a few degrees a second, as a real one does.
    void dummyRotatorTurnsAndStops()
    {
        RotatorClient client;
        client.setIntervals(100, 300);
        // The spy is attached before start(), so the changes made while connecting are counted as
        // well.
        QSignalSpy changes(&client, &RotatorClient::readingChanged);
        client.start(model(1));
        QTRY_VERIFY_WITH_TIMEOUT(client.reading().connected(), 10000);
        QVERIFY(near(client.reading().azimuth, 0));
        QVERIFY(!client.reading().turning());

        QVERIFY(client.turnTo(20));
        // There is no wait before this check, so turnTo() has to set the target itself and not
        // leave it to the next answer.
        QCOMPARE(client.reading().requested, 20.0); // shown at once, before the rotator answers
        // Waits for real movement first. With 20 still well ahead, turning() must be true at this
        // point.
        QTRY_VERIFY_WITH_TIMEOUT(client.reading().azimuth > 1, 10000);
        QVERIFY(client.reading().turning());
        // Arrival and the end of turning are awaited one after the other, because the target may
        // be cleared only at a reading later than the one that came within the tolerance.
        QTRY_VERIFY_WITH_TIMEOUT(near(client.reading().azimuth, 20, RotatorClient::arrivedWithin()), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!client.reading().turning(), 5000);

        // 360 is north; a stop holds the antenna where it is.
        QVERIFY(client.turnTo(380)); // taken as 20: nothing to do
        // The request is accepted, yet no target is left: 380 wraps to 20 and the antenna already
        // stands there within the arrival tolerance.
        QCOMPARE(client.reading().requested, -1.0);
        QVERIFY(client.turnTo(120));
        // Passing 25 proves that the antenna has left 20 before the stop is sent; a stop sent
        // earlier would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(client.reading().azimuth > 25, 10000);
        QVERIFY(client.stopTurning());
        // The target is dropped as soon as the stop is accepted, without waiting for the rotator.
        QVERIFY(!client.reading().turning());
        // The first wait lets readings from before the stop run out. The second is long enough to
        // reveal movement: at 3 degrees a second the antenna would gain 2.4 degrees in 800 ms,
        // well over the 0.5 allowed.
        QTest::qWait(400);
        const double stopped = client.reading().azimuth;
        QTest::qWait(800);
        QVERIFY(near(client.reading().azimuth, stopped, 0.5));
        // Rules out that the antenna stands still merely because it reached 120.
        QVERIFY(stopped < 100);
        QVERIFY(changes.count() >= 3);

        // After stop() the client is off at once and refuses commands, just like one that was
        // started without a model.
        client.stop();
        QCOMPARE(client.reading().status, RotatorReading::Status::Off);
        QVERIFY(!client.turnTo(10));
    }

    // A real rotctld: turned by the client and read back by rotctl, killed, started again.
    void rotctldLostAndBack()
    {
        // Declared before the client and so destroyed after it: the client shuts down while the
        // daemon object still exists.
        Rotctld daemon;
        QVERIFY(daemon.start());
        RotatorClient client;
        client.setIntervals(100, 300);
        client.start(model(2, daemon.address()));
        QTRY_VERIFY_WITH_TIMEOUT(client.reading().connected(), 10000);

        QVERIFY(client.turnTo(15));
        // The daemon is asked separately, so this does not rest on the client's own reading. A
        // missing answer becomes -100, which is 115 degrees from 15 and cannot pass for arrival.
        QTRY_VERIFY_WITH_TIMEOUT(near(daemon.azimuth().value_or(-100), 15), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(near(client.reading().azimuth, 15), 5000);

        daemon.kill();
        // The loss has to be noticed from the client's own traffic, as nothing tells it that the
        // daemon is gone.
        QTRY_COMPARE_WITH_TIMEOUT(client.reading().status, RotatorReading::Status::Lost, 10000);
        QCOMPARE(client.reading().fault, RigFault::NoConnection);
        QVERIFY(!client.reading().turning());
        // The client is not started again, so it must reconnect by itself with the settings it
        // holds, and the daemon has to come back at the same address.
        QVERIFY(daemon.start());
        QTRY_VERIFY_WITH_TIMEOUT(client.reading().connected(), 15000);
        // Reading 0 and not the earlier 15 also shows that the azimuth is fresh and not one
        // remembered from before the loss.
        QVERIFY(near(client.reading().azimuth, 0)); // a new dummy behind the new daemon
    }
};

QTEST_MAIN(TestRotator)
#include "tst_rotator.moc"
