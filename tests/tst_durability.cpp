// What reaches the disk when LOG QSO returns, and what is still written after it (the lists).
#include "MainWindowFixture.h"

#include "app/ui/TForm1.h"
#include "storage/FileWriter.h"
#include "storage/TextFile.h"
#include "storage/WriteFaults.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QtTest>

#include <mutex>

namespace {

// Follows the files synced to disk, from whichever thread.
class SyncLog
{
public:
    explicit SyncLog(WriteFaults& disk) : m_disk(disk)
    {
        m_disk.setSyncObserver([this](const QString& path) {
            std::lock_guard lock(m_mutex);
            m_paths << path;
        });
    }
    ~SyncLog() { m_disk.setSyncObserver({}); }
    QStringList paths()
    {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_paths.clear();
    }

private:
    WriteFaults& m_disk;
    std::mutex m_mutex;
    QStringList m_paths;
};

QString absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

void logContact(TForm1& w, const QString& call, const QString& locator)
{
    w.ui().call->setFocus();
    QTest::keyClicks(w.ui().call, call);
    w.ui().nrrcvd->setText(QStringLiteral("5"));
    w.ui().LOC->setText(locator);
    QTest::keyClick(w.ui().LOC, Qt::Key_Return);
}

} // namespace

class TestDurability : public QObject
{
    Q_OBJECT
private slots:
    void logFileAndJournalSyncedBeforeLogQsoReturns()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        w.fileWriter().hold(true); // the lists stay pending
        SyncLog synced(f.writeFaults);
        logContact(w, QStringLiteral("QX1AA"), QStringLiteral("KN34AA"));
        const QStringList paths = synced.paths();
        QVERIFY2(paths.contains(absolute(f.path(QStringLiteral("test.log")))), qPrintable(paths.join(' ')));
        QVERIFY2(paths.contains(absolute(f.path(QStringLiteral("backupall.txt")))), qPrintable(paths.join(' ')));
        QVERIFY(!paths.contains(absolute(f.path(QStringLiteral("call.txt")))));
        const QStringList log = TextFile::read(f.path(QStringLiteral("test.log"))).lines;
        QVERIFY2(log.filter(QStringLiteral(",QX1AA,SSB,")).size() == 1, qPrintable(log.join('\n')));
        w.fileWriter().hold(false);
    }

    // setup.ini after a contact is a copy of the log's settings lines, which the log's own sync keeps: it is
    // written whole, with the contact's totals, and not synced a second time (one sync fewer per contact).
    void setupIniFollowsTheLogWithoutASyncOfItsOwn()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        w.fileWriter().hold(true);
        SyncLog synced(f.writeFaults);
        logContact(w, QStringLiteral("QX1AA"), QStringLiteral("KN34AA"));
        const QStringList paths = synced.paths();
        QVERIFY2(paths.contains(absolute(f.path(QStringLiteral("test.log")))), qPrintable(paths.join(' ')));
        QVERIFY2(!paths.contains(absolute(f.path(QStringLiteral("setup.ini")))), qPrintable(paths.join(' ')));
        const QStringList setup = TextFile::read(f.path(QStringLiteral("setup.ini"))).lines;
        const QStringList log = TextFile::read(f.path(QStringLiteral("test.log"))).lines;
        QVERIFY(!setup.isEmpty());
        QCOMPARE(log.mid(0, setup.size()), setup);
        w.fileWriter().hold(false);

        // A setting the operator changes is synced as before: nothing else holds it yet.
        synced.clear();
        w.session().storeSetting(QStringLiteral("EDI"), QStringLiteral("PClub"), QStringLiteral("QX0CLUB"));
        QVERIFY(synced.paths().contains(absolute(f.path(QStringLiteral("setup.ini")))));
    }

    void pendingListWriteFinishedAtExit()
    {
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("call.txt"), {QStringLiteral("QX0Z=KN00AA")});
        TForm1& w = f.start();
        w.fileWriter().hold(true);
        logContact(w, QStringLiteral("QX1AA"), QStringLiteral("KN34AA"));
        QCOMPARE(TextFile::read(f.path(QStringLiteral("call.txt"))).lines, QStringList{QStringLiteral("QX0Z=KN00AA")});
        // The list answers with the station recorded, though its file is not written yet.
        w.ui().LOC->setFocus();
        QTest::keyClicks(w.ui().LOC, QStringLiteral("KN34AA"));
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX1AA"));
        w.close();
        QCOMPARE(TextFile::read(f.path(QStringLiteral("call.txt"))).lines,
                 (QStringList{QStringLiteral("QX0Z=KN00AA"), QStringLiteral("QX1AA=KN34AA")}));
        QCOMPARE(TextFile::read(f.path(QStringLiteral("EXCHQTH.txt"))).lines, QStringList{QStringLiteral("QX1AA=")});
    }
};

QTEST_MAIN(TestDurability)
#include "tst_durability.moc"
