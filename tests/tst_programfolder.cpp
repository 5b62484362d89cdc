// Which folder the program keeps its files in: beside a portable copy, or the per-user data folder of an
// installed copy (or of a copy in a folder it cannot write), seeded with the shipped lists.
#include "storage/OperationError.h"
#include "storage/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Missing parent folders are made first, so a test can lay out a whole tree by naming its files. A
// failure ends the test program through qFatal, since a QVERIFY in here would only return from the
// helper and let the test run on with a half-built tree.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A file that cannot be opened gives "<missing>" instead of empty bytes, so a comparison can tell
// an absent list from an empty one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// The tests build small folder trees below m_dir and ask the program where it would keep its
// files. ChooseProgramFolder only decides, PrepareProgramFolder also fills the user data folder,
// and init points XDG_DATA_HOME into the tree so that this folder ends up at m_xdg plus
// "/vantrebisko".
class TestProgramFolder : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves all the tests; cleanup empties it between them.
    QTemporaryDir m_dir;
    // Only the path is set up, the folder is not made. A test can therefore check that the program
    // did not create it, or put a file in its place.
    QString m_xdg;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // Qt Test calls this before each test and each data row, so a row that unsets or changes
    // XDG_DATA_HOME does not affect the next one.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_xdg = path(u"xdg"_s);
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg));
    }
    void cleanup()
    {
        // removeRecursively also deletes the folder itself, so it is made again under the same
        // path for the next test.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void portableCopyKeepsItsFolder()
    {
        // As the build lays it out: program and lists in one writable folder.
        writeFile(path(u"program/call.txt"_s), "A=B\r\n");
        writeFile(path(u"program/EXCHQTH.txt"_s), "");
        const ProgramFolderChoice choice = ChooseProgramFolder(path(u"program"_s));
        QCOMPARE(choice.folder, path(u"program"_s));
        QVERIFY(!choice.userData);
        QCOMPARE(PrepareProgramFolder(path(u"program"_s)), path(u"program"_s));
        // The whole data home must be absent, not just empty: neither choosing nor preparing a
        // portable folder may create anything there.
        QVERIFY(!QDir(m_xdg).exists());
    }

    void installedCopyUsesAndSeedsTheUserDataFolder()
    {
        writeFile(path(u"usr/bin/vantrebisko"_s), "");
        writeFile(path(u"usr/share/vantrebisko/call.txt"_s), "YO2XYZ=KN34AA\r\n");
        writeFile(path(u"usr/share/vantrebisko/EXCHQTH.txt"_s), "YO2XYZ=Timisoara\r\n");
        const QString bin = path(u"usr/bin"_s);
        QVERIFY(IsInstalledLayout(bin));

        // Even when the program could write beside itself (as root can), an installed copy does not.
        const ProgramFolderChoice choice = ChooseProgramFolder(bin);
        QCOMPARE(choice.folder, m_xdg + u"/vantrebisko"_s);
        // The shipped folder is where the copies come from. For a program in usr/bin it is the
        // sibling usr/share/vantrebisko.
        QCOMPARE(choice.shippedFolder, path(u"usr/share/vantrebisko"_s));
        QVERIFY(choice.userData);

        QCOMPARE(PrepareProgramFolder(bin), m_xdg + u"/vantrebisko"_s);
        QCOMPARE(readFile(m_xdg + u"/vantrebisko/call.txt"_s), QByteArray("YO2XYZ=KN34AA\r\n"));
        QCOMPARE(readFile(m_xdg + u"/vantrebisko/EXCHQTH.txt"_s), QByteArray("YO2XYZ=Timisoara\r\n"));
        // The program goes on writing its lists in this folder, so a seeded copy has to be
        // writable.
        QVERIFY(QFileInfo(m_xdg + u"/vantrebisko/call.txt"_s).isWritable());
        // Hidden files are listed too, so a list, lock or trial file left beside the program would
        // show up here.
        QCOMPARE(QDir(bin).entryList(QDir::Files | QDir::Hidden), QStringList{u"vantrebisko"_s});

        // The operator's lists survive the next start; a list he deleted comes back.
        writeFile(m_xdg + u"/vantrebisko/call.txt"_s, "QX0ABC=JN45FL\r\n");
        // One list is changed and the other removed, so the second start has to decide file by
        // file: call.txt exists and is kept, EXCHQTH.txt is absent and is copied again.
        QFile::remove(m_xdg + u"/vantrebisko/EXCHQTH.txt"_s);
        QCOMPARE(PrepareProgramFolder(bin), m_xdg + u"/vantrebisko"_s);
        QCOMPARE(readFile(m_xdg + u"/vantrebisko/call.txt"_s), QByteArray("QX0ABC=JN45FL\r\n"));
        QCOMPARE(readFile(m_xdg + u"/vantrebisko/EXCHQTH.txt"_s), QByteArray("YO2XYZ=Timisoara\r\n"));
        // Compared as sets because the order of the listing does not matter. An extra file, such
        // as the remains of a copy, would fail the test.
        const QStringList files = QDir(m_xdg + u"/vantrebisko"_s).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(QSet<QString>(files.begin(), files.end()), (QSet<QString>{u"EXCHQTH.txt"_s, u"call.txt"_s}));
    }

    void unsetOrRelativeDataHomeMeansLocalShare_data()
    {
        QTest::addColumn<QByteArray>("value");
        // This value is a null QByteArray, while the one in the next row is empty but not null.
        // The test tells them apart with isNull().
        QTest::newRow("unset") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("relative") << QByteArray("relative/data");
    }
    void unsetOrRelativeDataHomeMeansLocalShare()
    {
        QFETCH(QByteArray, value);
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(path(u"home"_s)));
        // isEmpty() would be wrong here: it is also true for the "empty" row, which must set the
        // variable to an empty string and not remove it.
        if (value.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", value);
        const QString folder = UserDataProgramFolder();
        // HOME is put back before the comparison, because a failing QCOMPARE returns at once and
        // would leave the changed value to the tests that follow.
        qputenv("HOME", oldHome);
        // All three rows expect the same folder. "relative/data" is ignored and not resolved
        // against the current folder.
        QCOMPARE(folder, path(u"home/.local/share/vantrebisko"_s));
    }

    void unwritablePortableFolder()
    {
        writeFile(path(u"ro/call.txt"_s), "A=B\r\n");
        writeFile(path(u"ro/EXCHQTH.txt"_s), "C=D\r\n");
        const QString ro = path(u"ro"_s);
        // Checked before the permissions change, so that a later "not writable" can only come from
        // the missing write permission.
        QVERIFY(IsWritableFolder(ro));
        // Read and search permission stay, because the lists in this folder are still needed as
        // the source of the copies.
        QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        const bool writable = IsWritableFolder(ro);
        if (writable) {
            QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user writes into read-only folders (root)");
        }
        const ProgramFolderChoice choice = ChooseProgramFolder(ro);
        QCOMPARE(choice.folder, m_xdg + u"/vantrebisko"_s);
        // A portable copy has no separate share folder, so its own read-only folder supplies the
        // lists.
        QCOMPARE(choice.shippedFolder, ro);
        QCOMPARE(PrepareProgramFolder(ro), m_xdg + u"/vantrebisko"_s);
        QCOMPARE(readFile(m_xdg + u"/vantrebisko/EXCHQTH.txt"_s), QByteArray("C=D\r\n"));
        // cleanup can delete the files in this folder only if the folder is writable again.
        QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The choice itself, whatever the user running the tests may write.
    void choice_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("writable");
        // This decides the read-only portable case: without settings the user data folder is
        // taken, with them the program stays in its own folder.
        QTest::addColumn<bool>("holdsSettings");
        QTest::addColumn<bool>("userData");
        QTest::newRow("portable, writable") << false << true << false << false;
        QTest::newRow("portable, writable, in use") << false << true << true << false;
        QTest::newRow("portable, read-only, never used") << false << false << false << true;
        // The operator's log lives here: the start-up tells that the folder cannot be written.
        QTest::newRow("portable, read-only, in use") << false << false << true << false;
        QTest::newRow("installed") << true << true << false << true;
        // An installed layout outweighs the settings. The same pair, read-only and in use, keeps a
        // portable copy in its own folder.
        QTest::newRow("installed, settings beside it") << true << false << true << true;
    }
    void choice()
    {
        QFETCH(bool, installed);
        QFETCH(bool, writable);
        QFETCH(bool, holdsSettings);
        QFETCH(bool, userData);
        const QString own = path(u"program"_s);
        // This overload is given the three answers instead of finding them on disk, so the folder
        // need not exist and the result is the same for root.
        const ProgramFolderChoice choice = ChooseProgramFolder(own, installed, writable, holdsSettings);
        QCOMPARE(choice.userData, userData);
        QCOMPARE(choice.folder, userData ? m_xdg + u"/vantrebisko"_s : own);
    }

    void userDataFolderThatCannotBeMade()
    {
        // A file where the folder should be: the program keeps its own folder and its start-up reports it.
        writeFile(path(u"usr/share/vantrebisko/call.txt"_s), "");
        writeFile(path(u"usr/share/vantrebisko/EXCHQTH.txt"_s), "");
        QDir().mkpath(path(u"usr/bin"_s));
        // A plain file at m_xdg makes it impossible to create a folder below it, even for root, so
        // this test needs no skip.
        writeFile(m_xdg, "not a folder");
        QVERIFY_THROWS_EXCEPTION(OperationError,
                                 SeedProgramFolder(m_xdg + u"/vantrebisko"_s, path(u"usr/share/vantrebisko"_s)));
        // The same obstacle that makes SeedProgramFolder throw must not reach the caller here:
        // PrepareProgramFolder falls back to the folder it was given.
        QCOMPARE(PrepareProgramFolder(path(u"usr/bin"_s)), path(u"usr/bin"_s));
    }

    // A path that does not exist has to give false, not an exception.
    void missingFolderIsNotWritable() { QVERIFY(!IsWritableFolder(path(u"nowhere"_s))); }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
