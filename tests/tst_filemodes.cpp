// Files the real program makes get the modes a user expects whatever the umask it is started with: a start
// under umask 000 leaves no file of its folder writable by others.
#include "MainWindowFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

class TestFileModes : public QObject
{
    Q_OBJECT
private slots:
    void filesAreNeverWritableByOthers()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        auto write = [&](const QString& name, const QStringList& lines) {
            QFile f(folder + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        };
        const QStringList settings = MainWindowFixture::contestSettings(folder + QStringLiteral("test.log"));
        write(QStringLiteral("setup.ini"), settings);
        write(QStringLiteral("test.log"), settings + QStringList{QStringLiteral("StartLog"), QStringLiteral("EndLog")});
        write(QStringLiteral("call.txt"), {});
        write(QStringLiteral("EXCHQTH.txt"), {});
        const QString program = QFileInfo(QStringLiteral(CLI_PATH)).dir().filePath(QStringLiteral("vantrebisko"));
        QVERIFY(QFile::copy(program, folder + QStringLiteral("vantrebisko")));

        QProcess p;
        p.setWorkingDirectory(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TEMP"), QStringLiteral("/nonexistent-temp"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("umask 000; exec ./vantrebisko")});
        QVERIFY(p.waitForStarted());
        QElapsedTimer t;
        t.start();
        auto started = [&] {
            QFile journal(folder + QStringLiteral("backupall.txt"));
            return journal.open(QIODevice::ReadOnly) && journal.readAll().contains("Start program")
                   && QFile::exists(folder + QStringLiteral("nodes.ini"));
        };
        while (!started() && t.elapsed() < 10000)
            QTest::qWait(20);
        if (!started()) {
            ::kill(pid_t(p.processId()), SIGKILL);
            p.waitForFinished(5000);
            QFAIL("the program did not start");
        }
        QTest::qWait(300); // the lists' catch-up and the devices after the contest is on screen
        const QStringList made = {QStringLiteral("backupall.txt"), QStringLiteral("nodes.ini"),
                                  QStringLiteral(".vantrebisko.lock"), QStringLiteral(".test.log.lock")};
        QStringList wrong;
        for (const QString& name : made) {
            struct stat st = {};
            if (::stat(QFile::encodeName(folder + name).constData(), &st) != 0)
                wrong << name + QStringLiteral(" missing");
            else if (st.st_mode & (S_IWGRP | S_IWOTH))
                wrong << name + QStringLiteral(" is %1").arg(st.st_mode & 0777, 0, 8);
        }
        ::kill(pid_t(p.processId()), SIGKILL);
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(wrong, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFileModes)
#include "tst_filemodes.moc"
