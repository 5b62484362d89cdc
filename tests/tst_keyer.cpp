// The keyer's core: keyer.ini, the message fields, the band plan, and the messages keyed by a real cwdaemon on
// the loopback, by Hamlib's dummy rig behind a real rigctld, and played to a null sound sink.
#include "CwDaemon.h"
#include "NullSoundServer.h"
#include "Rigctld.h"

#include "keyer/BandPlan.h"
#include "keyer/CwDaemonClient.h"
#include "keyer/Keyer.h"
#include "keyer/KeyerSettings.h"
#include "keyer/MessageFields.h"
#include "keyer/ui/ModuleVoiceOutput.h"
#include "rig/RigClient.h"
#include "storage/IniStore.h"
#include "storage/TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

MessageFields stationFields()
{
    MessageFields f;
    f.myCall = QStringLiteral("QX0ABC");
    f.call = QStringLiteral("OK1XYZ");
    f.rst = QStringLiteral("599");
    f.nr = QStringLiteral("007");
    f.myLocator = QStringLiteral("KN24EK");
    f.locator = QStringLiteral("JO70AA");
    return f;
}

// A keyer for cwdaemon on a port, in a mode, with the station's fields.
struct KeyerRig
{
    Keyer keyer;
    QString mode = QStringLiteral("CW");
    qint64 hz = -1;

    KeyerRig(quint16 port, const QString& folder = QString(), int speed = 25)
    {
        KeyerSettings s;
        s.port = port;
        s.speed = speed;
        s.autoCqSeconds = 1;
        keyer.setSettings(s, folder);
        keyer.setLanguage(Language::English);
        keyer.setContext({[] { return stationFields(); }, [this] { return mode; }, [this] { return hz; }});
    }
};

} // namespace

class TestKeyer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(SoundModuleBesideTest()); }

    void settingsDefaults()
    {
        QTemporaryDir dir;
        const KeyerSettings s = KeyerSettings::load(dir.filePath(QStringLiteral("keyer.ini")));
        QCOMPARE(s.output, KeyerOutput::CwDaemon);
        QCOMPARE(s.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(s.port, 6789);
        QCOMPARE(s.speed, 25);
        QVERIFY(s.message(1) && s.message(1)->cw.contains(QStringLiteral("CQ")));
        QVERIFY(!s.message(3)); // F3 finds the next match
        QCOMPARE(s.message(4)->cw, QStringLiteral("{MYCALL}"));
        QCOMPARE(s.message(1)->soundFile, QStringLiteral("voice/F1.wav"));
    }

    void settingsRead_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("f1");
        QTest::newRow("radio") << QStringList{"[Keyer]", "Output=radio", "Speed=30", "F1=CQ {MYCALL}"}
                               << int(KeyerOutput::Radio) << 6789 << 30 << "CQ {MYCALL}";
        QTest::newRow("none, own port") << QStringList{"[Keyer]", "Output=None", "Port=7000"} << int(KeyerOutput::None)
                                        << 7000 << 25 << "CQ {MYCALL} {MYCALL} TEST";
        QTest::newRow("out of range") << QStringList{"[Keyer]", "Output=parport", "Port=80", "Speed=99"}
                                      << int(KeyerOutput::CwDaemon) << 6789 << 25 << "CQ {MYCALL} {MYCALL} TEST";
        QTest::newRow("other section") << QStringList{"[Rig]", "Speed=30"} << int(KeyerOutput::CwDaemon) << 6789 << 25
                                       << "CQ {MYCALL} {MYCALL} TEST";
    }

    void settingsRead()
    {
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keyer.ini"));
        TextFile::write(path, lines);
        const KeyerSettings s = KeyerSettings::load(path);
        QTEST(int(s.output), "output");
        QTEST(s.port, "port");
        QTEST(s.speed, "speed");
        QTEST(s.message(1)->cw, "f1");
    }

    void settingsRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keyer.ini"));
        KeyerSettings s;
        s.output = KeyerOutput::Radio;
        s.host = QStringLiteral("192.0.2.7");
        s.port = 7001;
        s.speed = 32;
        s.autoCqSeconds = 9;
        s.pttDelayMs = 20;
        s.messages[1].cw = QStringLiteral("{CALL} {RST}{NR}");
        s.messages[1].caption = QStringLiteral("Ex");
        s.messages[1].soundFile = QStringLiteral("/var/voice/exch.wav");
        s.save(path);
        QCOMPARE(KeyerSettings::load(path), s);
        QVERIFY(TextFile::read(path).lines.contains(QStringLiteral("Output=radio")));
    }

    void fields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");
        QTest::newRow("cq") << "CQ {MYCALL} {MYCALL} TEST"
                            << "CQ QX0ABC QX0ABC TEST";
        QTest::newRow("exchange") << "{CALL} {RST} {NR} {MYLOC}"
                                  << "OK1XYZ 599 007 KN24EK";
        QTest::newRow("his locator") << "{CALL} {LOC}?"
                                     << "OK1XYZ JO70AA?";
        QTest::newRow("lower case names") << "{mycall}/p"
                                          << "QX0ABC/p";
        QTest::newRow("unknown name stays") << "{NAME} {CALL}"
                                            << "{NAME} OK1XYZ";
        QTest::newRow("no fields") << "QRZ?"
                                   << "QRZ?";
        QTest::newRow("unclosed") << "{CALL"
                                  << "{CALL";
    }

    void fields()
    {
        QFETCH(QString, text);
        QTEST(FillMessage(text, stationFields()), "sent");
    }

    void bandPlan_data()
    {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("outside");
        QTest::newRow("SSB in the CW segment") << qint64(144050000) << "SSB" << true;
        QTest::newRow("SSB at 144.149") << qint64(144149900) << "SSB" << true;
        QTest::newRow("SSB at 144.150") << qint64(144150000) << "SSB" << false;
        QTest::newRow("SSB at 144.300") << qint64(144300000) << "SSB" << false;
        QTest::newRow("CW at 144.050") << qint64(144050000) << "CW" << false;
        QTest::newRow("DIGI at 144.120") << qint64(144120000) << "DIGI" << false;
        QTest::newRow("DIGI at 144.050") << qint64(144050000) << "DIGI" << true;
        QTest::newRow("FM in the SSB segment") << qint64(144300000) << "FM" << true;
        QTest::newRow("FM at 145.500") << qint64(145500000) << "FM" << false;
        QTest::newRow("CW in the beacons") << qint64(144450000) << "CW" << true;
        QTest::newRow("SSB at 432.050") << qint64(432050000) << "SSB" << true;
        QTest::newRow("SSB at 432.200") << qint64(432200000) << "SSB" << false;
        QTest::newRow("SSB at 1296.100") << qint64(1296100000) << "SSB" << true;
        QTest::newRow("SSB at 1296.200") << qint64(1296200000) << "SSB" << false;
        QTest::newRow("SSB at 50.050") << qint64(50050000) << "SSB" << true;
        QTest::newRow("SSB at 2320.200") << qint64(2320200000) << "SSB" << false;
        QTest::newRow("outside the plan's bands") << qint64(14100000) << "SSB" << false;
        QTest::newRow("no mode") << qint64(144050000) << "" << false;
    }

    void bandPlan()
    {
        QFETCH(qint64, hz);
        QFETCH(QString, mode);
        QTEST(OutsideBandPlan(hz, mode), "outside");
    }

    void bandPlanWarningText()
    {
        KeyerRig k(6789);
        k.mode = QStringLiteral("SSB");
        k.hz = 144050000;
        QCOMPARE(k.keyer.bandPlanWarning(), QStringLiteral("SSB outside the band plan (144.000–144.110 MHz: CW)"));
        k.hz = -1; // no radio: no warning
        QCOMPARE(k.keyer.bandPlanWarning(), QString());
    }

    void keyingTime_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("units");
        QTest::newRow("PARIS") << QByteArray("PARIS") << 46; // 43 keyed and the last letter space
        QTest::newRow("E E") << QByteArray("E E") << 15;
        QTest::newRow("speed marks") << QByteArray("E++E") << 8;
    }

    void keyingTime()
    {
        QFETCH(QByteArray, text);
        QTEST(CwDaemonClient::keyingUnits(text), "units");
    }

    void keyedText()
    {
        QCOMPARE(CwDaemonClient::keyedText(QStringLiteral("cq\x1b"
                                                          "0 test^\r\n")),
                 QByteArray("CQ0 TEST"));
        QCOMPARE(CwDaemonClient::keyedText(QString(300, QLatin1Char('e'))).size(), 250);
    }

    void f1SendsCqWithOwnCall()
    {
        CwDaemon daemon;
        QVERIFY(daemon.start());
        KeyerRig k(daemon.port());
        QVERIFY(k.keyer.functionKey(1));
        QCOMPARE(k.keyer.line(), QStringLiteral("F1: CQ QX0ABC QX0ABC TEST"));
        QVERIFY(k.keyer.sending());
        QTRY_COMPARE(daemon.requests(), QStringList{QStringLiteral("CQ QX0ABC QX0ABC TEST")});
        QTRY_VERIFY(daemon.keyedMarks() > 0);
        // The "sent" reply ends the send: every mark has been keyed by then.
        QTRY_VERIFY_WITH_TIMEOUT(!k.keyer.sending(), 20000);
        QCOMPARE(daemon.keyedMarks(), 60); // C Q, twice Q X 0 A B C, T E S T
        QVERIFY(!k.keyer.lineIsFault());
        QVERIFY(!daemon.hasLine(QStringLiteral("reset")));
    }

    void exchangeWithSerialAndReport()
    {
        CwDaemon daemon;
        QVERIFY(daemon.start());
        KeyerRig k(daemon.port(), QString(), 40);
        QVERIFY(k.keyer.functionKey(2));
        QTRY_COMPARE(daemon.requests(), QStringList{QStringLiteral("OK1XYZ 599 007 KN24EK")});
        QVERIFY(daemon.hasLine(QStringLiteral("requested morse speed [wpm]: \"40\"")));
        QTRY_VERIFY_WITH_TIMEOUT(!k.keyer.sending(), 20000);
    }

    void pttDelayReachesCwDaemon()
    {
        CwDaemon daemon;
        QVERIFY(daemon.start());
        KeyerRig k(daemon.port(), QString(), 40);
        KeyerSettings s = k.keyer.settings();
        s.pttDelayMs = 20;
        k.keyer.setSettings(s, QString());
        k.keyer.functionKey(7);
        QTRY_VERIFY(daemon.hasLine(QStringLiteral("PTT (auto) on")));
        QTRY_VERIFY_WITH_TIMEOUT(!k.keyer.sending(), 10000);
    }

    void speedReachesCwDaemon()
    {
        CwDaemon daemon;
        QVERIFY(daemon.start());
        KeyerRig k(daemon.port());
        QSignalSpy speeds(&k.keyer, &Keyer::speedChanged);
        k.keyer.functionKey(7);
        QTRY_VERIFY(!daemon.requests().isEmpty());
        k.keyer.changeSpeed(+1);
        QTRY_VERIFY(daemon.hasLine(QStringLiteral("requested morse speed [wpm]: \"27\"")));
        k.keyer.changeSpeed(-1);
        k.keyer.changeSpeed(-1);
        QTRY_VERIFY(daemon.hasLine(QStringLiteral("requested morse speed [wpm]: \"23\"")));
        QCOMPARE(k.keyer.speed(), 23);
        QCOMPARE(speeds.count(), 3);
        for (int i = 0; i < 40; ++i)
            k.keyer.changeSpeed(+1);
        QCOMPARE(k.keyer.speed(), KeyerSettings::kMaxSpeed);
    }

    void escapeAborts()
    {
        CwDaemon daemon;
        QVERIFY(daemon.start());
        KeyerRig k(daemon.port(), QString(), 12);
        k.keyer.functionKey(1);
        QTRY_VERIFY(daemon.keyedMarks() > 0);
        QVERIFY(k.keyer.stop());
        QVERIFY(!k.keyer.sending());
        QTRY_VERIFY(daemon.hasLine(QStringLiteral("requested aborting of message")));
        QTRY_COMPARE(k.keyer.line(), QStringLiteral("Stopped"));
        // Keying ends within the element being sent, long before the message's end.
        const int marks = daemon.keyedMarks();
        QTest::qWait(600);
        QVERIFY(daemon.keyedMarks() <= marks + 1);
        QVERIFY(!k.keyer.stop()); // nothing left to stop
    }

    void autoCqRepeatsUntilAKey()
    {
        CwDaemon daemon;
        QVERIFY(daemon.start());
        KeyerRig k(daemon.port(), QString(), 60);
        k.keyer.startAutoCq();
        QVERIFY(k.keyer.autoCqRunning());
        QTRY_VERIFY_WITH_TIMEOUT(daemon.requests().size() >= 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(k.keyer.line(), QStringLiteral("Auto CQ every 1 s: any key stops"), 20000);
        k.keyer.keyTyped();
        QVERIFY(!k.keyer.autoCqRunning());
        const int calls = static_cast<int>(daemon.requests().size());
        QTest::qWait(1500);
        QCOMPARE(daemon.requests().size(), calls);
    }

    void faults_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("line");
        QTest::newRow("absent") << "absent"
                                << "cwdaemon not running at 127.0.0.1:%1";
        QTest::newRow("killed") << "killed"
                                << "cwdaemon not running at 127.0.0.1:%1";
        QTest::newRow("silent") << "silent"
                                << "cwdaemon at 127.0.0.1:%1 does not answer";
    }

    void faults()
    {
        QFETCH(QString, how);
        QFETCH(QString, line);
        CwDaemon daemon;
        if (how != QLatin1String("absent"))
            QVERIFY(daemon.start());
        KeyerRig k(daemon.port());
        if (how == QLatin1String("killed")) {
            k.keyer.functionKey(8);
            QTRY_VERIFY_WITH_TIMEOUT(!k.keyer.sending(), 10000);
            daemon.kill();
        } else if (how == QLatin1String("silent")) {
            daemon.pause();
        }
        QElapsedTimer clock;
        clock.start();
        k.keyer.functionKey(8);
        QVERIFY(clock.elapsed() < 100); // never waits for the daemon
        QTRY_COMPARE_WITH_TIMEOUT(k.keyer.line(), line.arg(daemon.port()), 15000);
        QVERIFY(k.keyer.lineIsFault());
        QVERIFY(!k.keyer.sending());
    }

    void outputNoneAndNoRadio()
    {
        KeyerRig k(6789);
        KeyerSettings s = k.keyer.settings();
        s.output = KeyerOutput::None;
        k.keyer.setSettings(s, QString());
        QVERIFY(k.keyer.functionKey(1));
        QCOMPARE(k.keyer.line(), QStringLiteral("Keyer off (Output=none)"));
        s.output = KeyerOutput::Radio;
        k.keyer.setSettings(s, QString());
        QVERIFY(k.keyer.functionKey(1));
        QCOMPARE(k.keyer.line(), QStringLiteral("No radio connected for its keyer"));
        QVERIFY(k.keyer.lineIsFault());
        QVERIFY(!k.keyer.functionKey(3)); // no message on F3
    }

    void radioKeyerThroughRigctld()
    {
        Rigctld rigctld;
        rigctld.setTraced(true);
        QVERIFY(rigctld.start());
        RigClient rig;
        rig.setIntervals(100, 200);
        RigSettings rs;
        rs.model = 2;
        rs.device = rigctld.address();
        rig.start(rs);
        QTRY_VERIFY(rig.reading().connected());
        KeyerRig k(6789, QString(), 28);
        KeyerSettings s = k.keyer.settings();
        s.output = KeyerOutput::Radio;
        k.keyer.setSettings(s, QString());
        k.keyer.setRig(&rig);
        QVERIFY(k.keyer.functionKey(4));
        QCOMPARE(k.keyer.line(), QStringLiteral("F4: QX0ABC"));
        QTRY_VERIFY(rigctld.trace().contains(QLatin1String("dummy_send_morse entered")));
        QCOMPARE(rigctld.rigctlOutput({QStringLiteral("l"), QStringLiteral("KEYSPD")}), QStringLiteral("28"));
        // Done once its keying time is over. (Hamlib's dummy and network rigs have no stop_morse to trace.)
        QTRY_VERIFY_WITH_TIMEOUT(!k.keyer.sending(), 10000);
        k.keyer.functionKey(1);
        QVERIFY(k.keyer.stop());
        QCOMPARE(k.keyer.line(), QStringLiteral("Stopped"));
        // A radio gone silent: one fault line, and the window never waits for it.
        rigctld.pause();
        QElapsedTimer clock;
        clock.start();
        k.keyer.functionKey(4);
        QVERIFY(clock.elapsed() < 100);
        QTRY_VERIFY_WITH_TIMEOUT(k.keyer.lineIsFault(), 10000);
        QVERIFY2(k.keyer.line().startsWith(QLatin1String("The radio refuses morse: ")) ||
                     k.keyer.line() == QLatin1String("No radio connected for its keyer"),
                 qPrintable(k.keyer.line()));
        rigctld.resume();
    }

    void voicePlaysToNullSinkAndEscapeStops()
    {
        NullSoundServer server;
        QVERIFY(server.start());
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("voice")));
        QVERIFY(WriteToneWav(folder.filePath(QStringLiteral("voice/F1.wav")), 4000));
        QVERIFY(WriteToneWav(folder.filePath(QStringLiteral("voice/F2.wav")), 200));
        ModuleVoiceOutput voice;
        KeyerRig k(6789, folder.path());
        k.mode = QStringLiteral("SSB");
        k.keyer.setVoice(&voice);
        QVERIFY(k.keyer.functionKey(1));
        QCOMPARE(k.keyer.line(), QStringLiteral("F1: playing CQ"));
        QTRY_VERIFY_WITH_TIMEOUT(voice.playing(), 10000);
        QVERIFY(k.keyer.stop());
        QTRY_VERIFY(!voice.playing());
        QCOMPARE(k.keyer.line(), QStringLiteral("Stopped"));
        // A short message ends by itself.
        QVERIFY(k.keyer.functionKey(2));
        QTRY_VERIFY_WITH_TIMEOUT(voice.playing(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!k.keyer.sending(), 10000);
    }

    void voiceFaults()
    {
        NullSoundServer server;
        QVERIFY(server.start());
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("voice")));
        QFile broken(folder.filePath(QStringLiteral("voice/F2.wav")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is no sound");
        broken.close();
        ModuleVoiceOutput voice;
        KeyerRig k(6789, folder.path());
        k.mode = QStringLiteral("FM");
        k.keyer.setVoice(&voice);
        QVERIFY(k.keyer.functionKey(1));
        QCOMPARE(k.keyer.line(), QStringLiteral("Sound file missing: voice/F1.wav"));
        QVERIFY(k.keyer.lineIsFault());
        QVERIFY(k.keyer.functionKey(2));
        QTRY_COMPARE_WITH_TIMEOUT(k.keyer.line(), QStringLiteral("Sound file cannot be played: voice/F2.wav"), 10000);
        QVERIFY(!k.keyer.sending());
    }

    void phoneOutsideBandPlanWarnsFirst()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("voice")));
        QVERIFY(WriteToneWav(folder.filePath(QStringLiteral("voice/F1.wav")), 100));
        KeyerRig k(6789, folder.path());
        k.mode = QStringLiteral("SSB");
        k.hz = 144100000;
        QVERIFY(k.keyer.functionKey(1));
        QCOMPARE(k.keyer.line(),
                 QStringLiteral("SSB outside the band plan (144.000–144.110 MHz: CW): press again to send"));
        QVERIFY(!k.keyer.sending());
        QVERIFY(k.keyer.functionKey(1)); // the second press sends (no player here: a fault line)
        QCOMPARE(k.keyer.line(), QStringLiteral("Sound file cannot be played: voice/F1.wav"));
    }
};

QTEST_MAIN(TestKeyer)
#include "tst_keyer.moc"
