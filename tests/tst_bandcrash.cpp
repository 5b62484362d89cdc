// The real program killed (SIGKILL) at random moments while it switches bands and logs contacts on three band
// logs of one contest: every contact it acknowledged (found in its band's file) is still there after the next
// start, and every band log reads back whole. The switches come from the radio (Hamlib's dummy through
// rigctld, the band following its frequency), the contacts from WSJT-X datagrams on loopback.
#include "MainWindowFixture.h"
#include "Rigctld.h"

#include "log/LogRows.h"
#include "storage/LogFile.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <csignal>

namespace {

struct Band
{
    QString label;
    QString file;
    quint64 hz;
};

const Band kBands[] = {{QStringLiteral("144 MHz"), QStringLiteral("b144.log"), 144174000},
                       {QStringLiteral("432 MHz"), QStringLiteral("b432.log"), 432174000},
                       {QStringLiteral("1,3 GHz"), QStringLiteral("b1296.log"), 1296174000}};

QByteArray qsoLogged(const QByteArray& call, quint64 frequencyHz, int minute)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_4);
    const QDateTime on(QDate(2026, 6, 6), QTime(15, minute % 60, 0), Qt::UTC);
    out << quint32(0xadbccbda) << quint32(2) << quint32(5) << QByteArray("WSJT-X");
    out << on.addSecs(60) << call << QByteArray("KN16SS") << frequencyHz << QByteArray("FT8") << QByteArray("-10")
        << QByteArray("-12") << QByteArray("50") << QByteArray() << QByteArray() << on;
    out << QByteArray("QX0ABC") << QByteArray("QX0ABC") << QByteArray("KN24EK") << QByteArray() << QByteArray()
        << QByteArray();
    return bytes;
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace

class TestBandCrash : public QObject
{
    Q_OBJECT
private slots:
    void killsLoseNoAcknowledgedContact()
    {
        Rigctld daemon;
        QVERIFY(daemon.start());
        QVERIFY(daemon.rigctl({"F", QString::number(kBands[0].hz)}));
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        for (const Band& band : kBands) {
            QStringList lines = MainWindowFixture::contestSettings(folder + band.file);
            lines.replaceInStrings(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=") + band.label);
            lines << QStringLiteral("StartLog") << QStringLiteral("EndLog");
            QFile f(folder + band.file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        }
        QVERIFY(QFile::copy(folder + kBands[0].file, folder + QStringLiteral("setup.ini")));
        const quint16 port = freeUdpPort();
        auto writeIni = [&](const QString& name, const QStringList& lines) {
            QFile f(folder + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        };
        writeIni(QStringLiteral("wsjtx.ini"), {QStringLiteral("[WSJTX]"), QStringLiteral("Address=127.0.0.1"),
                                               QStringLiteral("Port=%1").arg(port), QStringLiteral("Enabled=1")});
        writeIni(QStringLiteral("rig.ini"), {QStringLiteral("[Rig]"), QStringLiteral("Model=2"),
                                             QStringLiteral("Device=") + daemon.address(), QStringLiteral("Speed=0"),
                                             QStringLiteral("FollowMode=1")});
        writeIni(QStringLiteral("call.txt"), {});
        writeIni(QStringLiteral("EXCHQTH.txt"), {});
        // The program's folder is its own: a copy of it there.
        const QString program = QFileInfo(QStringLiteral(CLI_PATH)).dir().filePath(QStringLiteral("vantrebisko"));
        QVERIFY(QFile::copy(program, folder + QStringLiteral("vantrebisko")));

        QMap<QString, QString> acknowledged; // call -> its band's file
        QRandomGenerator random(4242);
        int serial = 0;
        for (int round = 0; round < 8; ++round) {
            QProcess p;
            p.setWorkingDirectory(folder);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("TEMP"), QStringLiteral("/nonexistent-temp"));
            p.setProcessEnvironment(env);
            p.start(folder + QStringLiteral("vantrebisko"), {});
            QVERIFY(p.waitForStarted());
            // Started: its listener takes what is sent from here on.
            QVERIFY(waitFor([&] { return readFile(folder + QStringLiteral("backupall.txt")).count("Start program") > round; },
                            10000));
            const int actions = 2 + int(random.bounded(5));
            for (int a = 0; a < actions; ++a) {
                const Band& band = kBands[random.bounded(3)];
                QVERIFY(daemon.rigctl({"F", QString::number(band.hz)}));
                const bool shown = waitFor(
                    [&] { return readFile(folder + QStringLiteral("setup.ini")).contains("PBand=" + band.label.toUtf8()); },
                    8000);
                if (!shown)
                    continue;
                const QByteArray call = "QX" + QByteArray::number(++serial) + "ZZ";
                QUdpSocket().writeDatagram(qsoLogged(call, band.hz, serial), QHostAddress::LocalHost, port);
                if (a + 1 == actions && random.bounded(2) == 0)
                    break; // killed right after the datagram: it may or may not be logged
                if (waitFor([&] { return readFile(folder + band.file).contains(call); }, 5000))
                    acknowledged.insert(QString::fromLatin1(call), band.file);
            }
            ::kill(pid_t(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(5000));
        }
        qInfo("%d contacts acknowledged over 8 kills", int(acknowledged.size()));
        QVERIFY2(acknowledged.size() >= 8, qPrintable(QString::number(acknowledged.size())));
        for (const Band& band : kBands) {
            const LogFileContent log = ReadLogFile(folder + band.file); // whole: it reads back
            QSet<QString> calls;
            for (const QStringList& row : log.rows)
                calls.insert(row[LogRows::ColCall]);
            for (auto it = acknowledged.cbegin(); it != acknowledged.cend(); ++it)
                if (it.value() == band.file)
                    QVERIFY2(calls.contains(it.key()), qPrintable(it.key() + QStringLiteral(" lost from ") + band.file));
        }
    }
};

QTEST_GUILESS_MAIN(TestBandCrash)
#include "tst_bandcrash.moc"
