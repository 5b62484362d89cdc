// Rig control without a window: mode mapping, band ranges, rig.ini, the state text, and the rig client
// against Hamlib's dummy rig in this process and against a real rigctld through Hamlib's network rig.
#include "Rigctld.h"

#include "platform/LazyLibrary.h"
#include "rig/Hamlib.h"
#include "rig/RigClient.h"
#include "rig/ReadingLimits.h"
#include "rig/RigModes.h"
#include "rig/RigSettings.h"
#include "rig/RigTexts.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

// Sets only the model and the device; speed and mode following keep their defaults.
RigSettings rig(int model, const QString& device = {})
{
    RigSettings s;
    s.model = model;
    s.device = device;
    return s;
}

} // namespace

class TestRig : public QObject
{
    Q_OBJECT
private slots:
    // First of all: nothing before has used a radio. Hamlib comes in with the first use.
    void hamlibIsNotLoadedWithTheProgram()
    {
        // Linux lists the libraries mapped into the process in this file. If it cannot be opened
        // the answer is false, so the last check of the test fails instead of passing by mistake.
        auto loaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libhamlib");
        };
        QVERIFY(!loaded());
        // Asking for the model list is the first use and brings the library in.
        QVERIFY(!HamlibModels().isEmpty());
        QVERIFY(loaded());
    }

    void logModeForRigMode_data()
    {
        QTest::addColumn<QString>("hamlib");
        QTest::addColumn<QString>("log");
        QTest::newRow("USB") << "USB"
                             << "SSB";
        QTest::newRow("LSB") << "LSB"
                             << "SSB";
        QTest::newRow("CW") << "CW"
                            << "CW";
        QTest::newRow("CWR") << "CWR"
                             << "CW";
        QTest::newRow("FM") << "FM"
                            << "FM";
        QTest::newRow("FMN") << "FMN"
                             << "FM";
        QTest::newRow("WFM") << "WFM"
                             << "FM";
        QTest::newRow("RTTY") << "RTTY"
                              << "DIGI";
        QTest::newRow("RTTYR") << "RTTYR"
                               << "DIGI";
        // The name has to be matched as a whole: PKTUSB contains USB and PKTFM contains FM, but
        // both are digital modes in the log.
        QTest::newRow("PKTUSB") << "PKTUSB"
                                << "DIGI";
        QTest::newRow("PKTLSB") << "PKTLSB"
                                << "DIGI";
        QTest::newRow("PKTFM") << "PKTFM"
                               << "DIGI";
        // An empty result means that the log has no mode for this one and keeps the mode it has.
        QTest::newRow("AM: no change") << "AM"
                                       << "";
        QTest::newRow("SAM: no change") << "SAM"
                                        << "";
        QTest::newRow("none") << ""
                              << "";
    }
    void logModeForRigMode()
    {
        QFETCH(QString, hamlib);
        QFETCH(QString, log);
        QCOMPARE(LogModeForRigMode(hamlib), log);
    }

    void bandRanges_data()
    {
        QTest::addColumn<QString>("band");
        // 64 bits are needed: 2300000000 Hz is already above the largest signed 32-bit number.
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<bool>("hasRange");
        QTest::addColumn<bool>("inside");
        QTest::newRow("144.3005 MHz") << "144 MHz" << qint64(144300500) << true << true;
        // The lower edge belongs to the band and the upper edge does not, as the 148 MHz row
        // shows.
        QTest::newRow("144 MHz lower edge") << "144 MHz" << qint64(144000000) << true << true;
        // The range is checked in whole kilohertz, and the fraction is cut off: 147999999 Hz
        // becomes 147999 kHz, which is inside. Rounding would give 148000 kHz and put it outside.
        QTest::newRow("just below 148 MHz stays inside") << "144 MHz" << qint64(147999999) << true << true;
        QTest::newRow("148 MHz itself") << "144 MHz" << qint64(148000000) << true << false;
        QTest::newRow("HF on 144 MHz") << "144 MHz" << qint64(14074000) << true << false;
        QTest::newRow("2,3 GHz lower edge") << "2,3 GHz" << qint64(2300000000) << true << true;
        QTest::newRow("2,3 GHz upper edge") << "2,3 GHz" << qint64(2450000000) << true << false;
        // Without a range contains() is false as well, so a caller has to ask valid() first to
        // tell "outside the band" from "no limits known".
        QTest::newRow("10 GHz has no range") << "10 GHz" << qint64(10368000000) << false << false;
    }
    void bandRanges()
    {
        QFETCH(QString, band);
        QFETCH(qint64, hz);
        QFETCH(bool, hasRange);
        QFETCH(bool, inside);
        const RigBandKhz range = RigBandRange(band);
        QCOMPARE(range.valid(), hasRange);
        QCOMPARE(range.contains(WholeKilohertz(hz)), inside);
    }

    void settingsFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rig.ini"));
        // A missing file is not an error: it gives the defaults, with no radio configured and mode
        // following on.
        const RigSettings none = RigSettings::load(path);
        QVERIFY(!none.configured());
        QVERIFY(none.followMode);
        QVERIFY(!QFile::exists(path)); // reading writes nothing

        RigSettings s;
        s.model = 3073;
        s.device = QStringLiteral("/dev/ttyUSB0");
        s.speed = 19200;
        s.followMode = false;
        s.save(path);
        QCOMPARE(RigSettings::load(path), s);
        // The exact lines are compared, so this fixes the order of the keys and the form of a
        // switched-off flag, which is 0.
        QCOMPARE(TextFile::read(path).lines,
                 QStringList({"[Rig]", "Model=3073", "Device=/dev/ttyUSB0", "Speed=19200", "FollowMode=0"}));

        // A negative model and a speed that is not a number are replaced by their defaults without
        // an exception, and so are the two keys that are absent.
        TextFile::write(path, {"[Rig]", "Model=-4", "Speed=fast"});
        QCOMPARE(RigSettings::load(path), RigSettings());
    }

    void settingsUnwritable()
    {
        QTemporaryDir dir;
        // save() does not make the missing folder, so the write fails, and it has to fail with an
        // OperationError.
        const QString path = dir.filePath(QStringLiteral("missing-folder/rig.ini"));
        QVERIFY_THROWS_EXCEPTION(OperationError, rig(1).save(path));
    }

    void stateText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("text");
        QTest::newRow("off") << int(RigReading::Status::Off) << 0 << "";
        QTest::newRow("connecting") << int(RigReading::Status::Connecting) << 0 << "Rig: connecting…";
        QTest::newRow("connected") << int(RigReading::Status::Connected) << 0 << "Rig: 144300.5 kHz USB";
        QTest::newRow("cable pulled") << int(RigReading::Status::Lost) << int(RigFault::NoConnection)
                                      << "No rig: no connection, retrying";
        QTest::newRow("radio off") << int(RigReading::Status::Lost) << int(RigFault::NoAnswer)
                                   << "No rig: no answer, retrying";
        QTest::newRow("wrong model") << int(RigReading::Status::Lost) << int(RigFault::BadSettings)
                                     << "No rig: wrong settings, retrying";
        QTest::newRow("other: Hamlib's text")
            << int(RigReading::Status::Lost) << int(RigFault::Other) << "No rig: Command rejected by the rig, retrying";
        QTest::newRow("a value no radio reads") << int(RigReading::Status::Lost) << int(RigFault::BadReading)
                                                << "Rig: invalid reading, retrying";
    }
    void stateText()
    {
        QFETCH(int, status);
        QFETCH(int, fault);
        QFETCH(QString, text);
        RigReading r;
        r.status = RigReading::Status(status);
        r.fault = RigFault(fault);
        if (r.status == RigReading::Status::Connected) {
            r.frequencyHz = 144300500;
            r.mode = QStringLiteral("USB");
        } else if (r.status == RigReading::Status::Lost) {
            r.error = QStringLiteral("Command rejected by the rig");
        }
        QCOMPARE(RigStateText(r, RigTextsFor(Language::English)), text);
    }

    // The radio said something that is no frequency: told as such in the three languages, never as "no rig".
    void invalidReadingInTheLanguages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << int(Language::English) << "Rig: invalid reading, retrying";
        QTest::newRow("Czech") << int(Language::Czech) << "TRX: neplatný údaj, zkouším znovu";
        QTest::newRow("Romanian") << int(Language::Romanian) << "Radio: citire invalida, reincerc";
    }
    void invalidReadingInTheLanguages()
    {
        QFETCH(int, language);
        RigReading r;
        r.status = RigReading::Status::Lost;
        r.fault = RigFault::BadReading;
        r.error = QStringLiteral("Frequency read: inf Hz");
        QTEST(RigStateText(r, RigTextsFor(Language(language))), "text");
    }

    // What a radio can read: above zero, finite, at most 300 GHz (the 248 GHz band and room above it).
    void usableFrequencies_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<bool>("usable");
        QTest::newRow("2 m") << 144300000.0 << true;
        QTest::newRow("248 GHz band") << 248.0e9 << true;
        QTest::newRow("300 GHz") << 300.0e9 << true;
        QTest::newRow("above 300 GHz") << 300.001e9 << false;
        QTest::newRow("1 Hz") << 1.0 << true;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("negative") << -5.0 << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
        QTest::newRow("past a whole number") << 1e19 << false;
    }
    void usableFrequencies()
    {
        QFETCH(double, hz);
        QTEST(UsableRadioFrequency(hz), "usable");
    }

    void usableAzimuths_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<bool>("usable");
        QTest::newRow("north") << 0.0 << true;
        QTest::newRow("south stop") << -180.0 << true;
        QTest::newRow("below the south stop") << -180.5 << false;
        QTest::newRow("overlap") << 450.0 << true;
        QTest::newRow("past the overlap") << 450.5 << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
        QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << false;
    }
    void usableAzimuths()
    {
        QFETCH(double, degrees);
        QTEST(UsableAzimuth(degrees), "usable");
    }

    void hamlibModelList()
    {
        const QList<RigModelInfo> models = HamlibModels();
        QVERIFY(models.size() > 100);
        auto find = [&](int model) {
            return std::find_if(models.begin(), models.end(),
                                [model](const RigModelInfo& m) { return m.model == model; });
        };
        // find() returns end() for an unknown model, so this has to be checked before the name is
        // read through the result.
        QVERIFY(find(1) != models.end());
        QCOMPARE(find(1)->name, QStringLiteral("Dummy"));
        QCOMPARE(find(2)->name, QStringLiteral("NET rigctl"));
        // Compares each entry with the one before it, hence the start at 1. Equal manufacturers
        // may follow one another, and upper or lower case does not count.
        for (int i = 1; i < models.size(); ++i)
            QVERIFY(models[i - 1].manufacturer.compare(models[i].manufacturer, Qt::CaseInsensitive) <= 0);
    }

    // Hamlib is opened when first used, not with the program; a library that is missing or lacks a function
    // the program calls is refused with the reason, so no call can meet a missing function.
    void libraryOpenedWhenUsed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("version");
        QTest::addColumn<QList<QByteArray>>("symbols");
        QTest::addColumn<QString>("refusal"); // empty: loaded
        // On Linux "m" with version 6 is the C math library, libm.so.6, which the test can expect
        // to find.
        QTest::newRow("present") << "m" << 6 << QList<QByteArray>{"cos", "sqrt"} << QString();
        QTest::newRow("missing library") << "no-such-library-here" << 1 << QList<QByteArray>{"f"}
                                         << "no-such-library-here";
        // The library and one of the two functions exist, yet the whole library has to be refused,
        // naming the function it lacks.
        QTest::newRow("missing function") << "m" << 6 << QList<QByteArray>{"cos", "no_such_function"}
                                          << "no_such_function";
    }

    void libraryOpenedWhenUsed()
    {
        QFETCH(QString, name);
        QFETCH(int, version);
        QFETCH(QList<QByteArray>, symbols);
        QFETCH(QString, refusal);
        LazyLibrary library(name, version, symbols);
        QString why;
        QCOMPARE(library.load(&why), refusal.isEmpty());
        // For a library that loads, refusal is empty and contains() is true for any text, so this
        // checks the reason only in the refused rows.
        QVERIFY2(why.contains(refusal), qPrintable(why));
        QCOMPARE(library.load(), refusal.isEmpty()); // decided once
        // A function may be fetched only after a successful load. The type given to symbol() has
        // to be the real signature of sqrt, because a wrong one cannot be detected here.
        if (refusal.isEmpty())
            QCOMPARE(library.symbol<double (*)(double)>("sqrt")(81.0), 9.0);
    }

    // The dummy rig in this process: read, changed through the client, stopped.
    void dummyRig()
    {
        RigClient client;
        client.setIntervals(100, 300);
        QVERIFY(!client.running());
        client.start(rig(0));
        // Model 0 stands for "no radio", so start() returns without a worker.
        QVERIFY(!client.running()); // no model: nothing runs

        client.start(rig(1));
        QTRY_VERIFY_WITH_TIMEOUT(client.reading().connected(), 10000);
        // 145 MHz in FM is the state in which Hamlib's dummy rig begins.
        QCOMPARE(client.reading().frequencyHz, qint64(145000000));
        QCOMPARE(client.reading().mode, QStringLiteral("FM"));

        // The two changes are confirmed by later readings that come back from the rig, so the
        // checks have to wait for them.
        client.setRigMode(QStringLiteral("USB"));
        client.setRigFrequency(144300500);
        QTRY_COMPARE_WITH_TIMEOUT(client.reading().mode, QStringLiteral("USB"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(client.reading().frequencyHz, qint64(144300500), 10000);

        // Attached just before stop(), so it counts only what stopping causes. Earlier readings
        // would make the number depend on timing.
        QSignalSpy spy(&client, &RigClient::readingChanged);
        client.stop();
        // Checked without waiting: the status has to be Off as soon as stop() returns.
        QCOMPARE(client.reading().status, RigReading::Status::Off);
        QCOMPARE(spy.size(), 1);
        // The wait runs the event loop, so a reading the worker had already queued would be
        // delivered now and raise the count to 2.
        QTest::qWait(300);
        QCOMPARE(spy.size(), 1); // nothing more from the stopped worker
    }

    void badSettings_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("detail");
        // The empty detail is contained in any text, so only the fault is checked closely in this
        // row.
        QTest::newRow("unknown model") << 987654 << "" << int(RigFault::BadSettings) << "";
        // The rows are built before the test has its temporary folder and its port, so {dir} and
        // {port} are filled in by the test itself.
        QTest::newRow("missing serial device")
            << 3073 << "{dir}/no-such-tty" << int(RigFault::NoConnection) << "no-such-tty";
        QTest::newRow("rigctld not running")
            << 2 << "127.0.0.1:{port}" << int(RigFault::NoConnection) << "Connection refused";
    }
    void badSettings()
    {
        QFETCH(int, model);
        QFETCH(QString, device);
        QFETCH(int, fault);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        // It is never started; the object only supplies the port number.
        const Rigctld unused; // a free port nobody listens on
        device.replace(QLatin1String("{dir}"), dir.path());
        device.replace(QLatin1String("{port}"), QString::number(unused.port()));

        RigClient client;
        client.setIntervals(100, 300);
        client.start(rig(model, device));
        QTRY_COMPARE_WITH_TIMEOUT(client.reading().status, RigReading::Status::Lost, 10000);
        QCOMPARE(int(client.reading().fault), fault);
        QVERIFY(!client.reading().error.isEmpty());
        QVERIFY2(client.reading().detail.contains(detail), qPrintable(client.reading().detail));
        // A lost radio does not end the worker, not even with wrong settings. Only stop() does.
        QVERIFY(client.running()); // it keeps trying
    }

    // rigctld through Hamlib's network rig: knobs turned with rigctl, the daemon killed and started again.
    void rigctldLostAndBack()
    {
        Rigctld daemon;
        QVERIFY(daemon.start());
        RigClient client;
        client.setIntervals(100, 300);
        client.start(rig(2, daemon.address()));
        QTRY_VERIFY_WITH_TIMEOUT(client.reading().connected(), 10000);
        QCOMPARE(client.reading().frequencyHz, qint64(145000000));

        // The change is made through the daemon and not through the client, like a hand on the
        // radio, so the client can learn of it only by reading again.
        QVERIFY(daemon.rigctl({"F", "432200000"}));
        // The 0 after the mode asks for the normal filter width of that mode.
        QVERIFY(daemon.rigctl({"M", "CW", "0"}));
        QTRY_COMPARE_WITH_TIMEOUT(client.reading().mode, QStringLiteral("CW"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(client.reading().frequencyHz, qint64(432200000), 10000);

        daemon.kill();
        QTRY_COMPARE_WITH_TIMEOUT(client.reading().status, RigReading::Status::Lost, 10000);
        // A killed daemon refuses the connection, which is a different fault from a paused one
        // that keeps its port and gives NoAnswer in silentRigctld.
        QCOMPARE(client.reading().fault, RigFault::NoConnection);

        // The client is not started again. It still tries the address it was given, so the new
        // daemon has to listen on the same port.
        QVERIFY(daemon.start());
        QTRY_VERIFY_WITH_TIMEOUT(client.reading().connected(), 10000);
        QCOMPARE(client.reading().frequencyHz, qint64(145000000)); // a new dummy behind the new daemon
    }

    // A daemon that keeps its port but answers nothing holds Hamlib for its whole timeout: the client says
    // so when Hamlib gives up, and stopping it does not wait for Hamlib.
    void silentRigctld()
    {
        Rigctld daemon;
        QVERIFY(daemon.start());
        RigClient client;
        client.setIntervals(100, 300);
        client.start(rig(2, daemon.address()));
        QTRY_VERIFY_WITH_TIMEOUT(client.reading().connected(), 10000);
        daemon.pause();
        // The limit is three times that of the other tests, because the client learns of the
        // silence only when Hamlib's own timeout has passed.
        QTRY_COMPARE_WITH_TIMEOUT(client.reading().status, RigReading::Status::Lost, 30000);
        QCOMPARE(client.reading().fault, RigFault::NoAnswer);

        // The client has to recover by itself, and it must be connected before the second pause so
        // that the worker is caught in the middle of its regular reading.
        daemon.resume();
        QTRY_VERIFY_WITH_TIMEOUT(client.reading().connected(), 30000);
        daemon.pause();
        QTest::qWait(1000); // the worker is now inside a Hamlib call that will not return soon
        QElapsedTimer timer;
        timer.start();
        client.stop();
        // The limit lies well below the 30 seconds allowed for Hamlib above, so a stop() that
        // waited for a long Hamlib call would be noticed.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(client.reading().status, RigReading::Status::Off);
        // Lets the daemon answer again, so that the call still pending in Hamlib can come to an
        // end.
        daemon.resume();
    }
};

// No window is opened, but the tests still need an application object, because the client's
// readings arrive through the event loop.
QTEST_GUILESS_MAIN(TestRig)
#include "tst_rig.moc"
