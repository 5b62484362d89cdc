// The real program's known-station lists lag its log on purpose (they are written when the operator pauses):
// killed (SIGKILL) with stations not yet in them, each list is still a whole file holding every line it held,
// and the next start records the log's stations in them.
#include "MainWindowFixture.h"

#include "storage/TextFile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <csignal>

namespace {

QByteArray qsoLogged(const QByteArray& call, const QByteArray& locator, int minute)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_4);
    const QDateTime on(QDate(2026, 6, 6), QTime(15, minute % 60, 0), Qt::UTC);
    out << quint32(0xadbccbda) << quint32(2) << quint32(5) << QByteArray("WSJT-X");
    out << on.addSecs(60) << call << locator << quint64(144174000) << QByteArray("FT8") << QByteArray("-10")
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

// Whether something listens on UDP `port` of this machine (the program's WSJT-X listener, bound a moment after
// its start).
bool udpBound(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    return table.readAll().contains(QStringLiteral(":%1 ").arg(port, 4, 16, QLatin1Char('0')).toUpper().toLatin1());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeLines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + (lines.isEmpty() ? "" : "\r\n"));
}

// Every line of `held` is in the list file, which reads back line by line (no half-written line).
bool holdsAll(const QString& path, const QStringList& held)
{
    const QStringList lines = TextFile::read(path).lines;
    const QSet<QString> set(lines.cbegin(), lines.cend());
    for (const QString& line : lines)
        if (!line.contains(u'='))
            return false;
    return std::all_of(held.cbegin(), held.cend(), [&set](const QString& l) { return set.contains(l); });
}

// A program folder of its own holding a contest log, WSJT-X listening on `port`, and the program file.
void prepareFolder(const QString& folder, quint16 port, const QStringList& known)
{
    QStringList settings = MainWindowFixture::contestSettings(folder + QStringLiteral("test.log"));
    writeLines(folder + QStringLiteral("setup.ini"), settings);
    writeLines(folder + QStringLiteral("test.log"), settings << QStringLiteral("StartLog") << QStringLiteral("EndLog"));
    writeLines(folder + QStringLiteral("wsjtx.ini"), {QStringLiteral("[WSJTX]"), QStringLiteral("Address=127.0.0.1"),
                                                      QStringLiteral("Port=%1").arg(port), QStringLiteral("Enabled=1")});
    writeLines(folder + QStringLiteral("call.txt"), known);
    writeLines(folder + QStringLiteral("EXCHQTH.txt"), {});
    const QString program = QFileInfo(QStringLiteral(CLI_PATH)).dir().filePath(QStringLiteral("vantrebisko"));
    QVERIFY(QFile::copy(program, folder + QStringLiteral("vantrebisko")));
}

void startProgram(QProcess& p, const QString& folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TEMP"), QStringLiteral("/nonexistent-temp"));
    p.setWorkingDirectory(folder);
    p.setProcessEnvironment(env);
    p.start(folder + QStringLiteral("vantrebisko"), {});
    QVERIFY(p.waitForStarted());
}

} // namespace

class TestListCatchUp : public QObject
{
    Q_OBJECT
private slots:
    void killedWithListsBehindTheLog()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        const quint16 port = freeUdpPort();
        // Lists of a few thousand stations, which must all stay.
        QStringList known;
        for (int i = 0; i < 3000; ++i)
            known << QStringLiteral("QX%1OLD=JN%2AA").arg(i, 4, 10, QLatin1Char('0')).arg(i % 90, 2, 10, QLatin1Char('0'));
        prepareFolder(folder, port, known);
        QStringList logged;
        for (int round = 0; round < 2; ++round) {
            QProcess p;
            startProgram(p, folder);
            const QString journal = folder + QStringLiteral("backupall.txt");
            QTRY_VERIFY_WITH_TIMEOUT(readFile(journal).count("Start program") > round, 10000);
            // The start records the stations of the log that the list lacks.
            QTRY_VERIFY_WITH_TIMEOUT(holdsAll(folder + QStringLiteral("call.txt"), known + logged), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(udpBound(port), 10000);
            for (int i = 0; i < 5; ++i) {
                const QByteArray call = "QX" + QByteArray::number(round * 10 + i) + "NEW";
                const QByteArray locator = "KN" + QByteArray::number(10 + round * 10 + i) + "AB";
                QUdpSocket().writeDatagram(qsoLogged(call, locator, round * 10 + i), QHostAddress::LocalHost, port);
                QTRY_VERIFY_WITH_TIMEOUT(readFile(folder + QStringLiteral("test.log")).contains(call), 5000);
                logged << QString::fromLatin1(call + '=' + locator);
            }
            ::kill(pid_t(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(5000));
            // Whole, and nothing it held is lost; the contacts of this run are not in it yet (the list waits
            // for half a minute's pause), so the next start has them to catch up.
            QVERIFY(holdsAll(folder + QStringLiteral("call.txt"), known + logged.mid(0, round * 5)));
            QVERIFY(!TextFile::read(folder + QStringLiteral("call.txt")).lines.contains(logged.last()));
        }
    }

    // A shutdown's SIGTERM is no kill: the program ends as by its own close, with the lists written whole
    // (the contact's station in them at once, not at the next start) and its locks let go.
    void terminatedWritesTheListsAndEnds()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        const quint16 port = freeUdpPort();
        prepareFolder(folder, port, {QStringLiteral("QX0OLD=JN00AA")});
        QProcess p;
        startProgram(p, folder);
        QTRY_VERIFY_WITH_TIMEOUT(udpBound(port), 10000);
        QUdpSocket().writeDatagram(qsoLogged("QX1NEW", "KN11AB", 1), QHostAddress::LocalHost, port);
        QTRY_VERIFY_WITH_TIMEOUT(readFile(folder + QStringLiteral("test.log")).contains("QX1NEW"), 5000);
        QVERIFY(!readFile(folder + QStringLiteral("call.txt")).contains("QX1NEW")); // waiting for a pause
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(holdsAll(folder + QStringLiteral("call.txt"), {QStringLiteral("QX0OLD=JN00AA"), QStringLiteral("QX1NEW=KN11AB")}));
        QVERIFY(readFile(folder + QStringLiteral("backupall.txt")).contains("Stop program"));
        const QStringList locks = QDir(folder).entryList({QStringLiteral(".*.lock"), QStringLiteral("*.lock")},
                                                         QDir::Files | QDir::Hidden);
        QVERIFY2(locks.isEmpty(), qPrintable(locks.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestListCatchUp)
#include "tst_listcatchup.moc"
