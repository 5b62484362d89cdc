/*
 * Runs the journal in a temporary folder with a clock of fixed times, then compares what
 * backupall.txt holds with lines built here. The expected content is the opening plus the lines of
 * the entries, joined and encoded with the same TextFile calls, so line breaks and encoding count
 * as well as words. Further tests append to files that already hold text in several encodings, or
 * use a program folder where no journal can be made. Entries add up in one file, so the order of
 * the calls in a test is the order of the expected lines.
 */
#include "platform/Clock.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class FixedClock : public Clock
{
public:
    // The two times lie two hours apart, so text made from the UTC time would read 12.05.33 where
    // the tests expect 14.05.33.
    QDateTime utc = QDateTime(QDate(2026, 12, 14), QTime(12, 5, 33), Qt::UTC);
    QDateTime local = QDateTime(QDate(2026, 12, 14), QTime(14, 5, 33));
    QDateTime nowUtc() const override { return utc; }
    QDateTime nowLocal() const override { return local; }
};

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives a marker text, so a failed comparison shows it apart from
    // an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

void putBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const QString kPlus(81, QLatin1Char('+'));
const QString kMinus(81, QLatin1Char('-'));
// Must agree with the local time in FixedClock. The leading blank lets it follow directly on an
// entry's text.
const QString kWhen = QStringLiteral(" in data 14.12.2026 ora 14.05.33");
const QStringList kOpening{kPlus, "*** Backup Log creat" + kWhen, kPlus};

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT
private:
    FixedClock m_clock;

private slots:
    void dateAndTimeAreLocal()
    {
        QTemporaryDir dir;
        Journal j(dir.path(), m_clock);
        QCOMPARE(j.dateText(), QStringLiteral("14.12.2026"));
        QCOMPARE(j.timeText(), QStringLiteral("14.05.33"));
        FixedClock early;
        // One-digit parts show the padding: 2 January 2027, 3:04:05 must read 02.01.2027 and
        // 03.04.05.
        early.local = QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5));
        Journal k(dir.path(), early);
        QCOMPARE(k.dateText(), QStringLiteral("02.01.2027"));
        QCOMPARE(k.timeText(), QStringLiteral("03.04.05"));
    }

    void findBackupCreatesOpening()
    {
        QTemporaryDir dir;
        Journal j(dir.path(), m_clock);
        QCOMPARE(j.path(), QDir(dir.path()).filePath("backupall.txt"));
        j.FindBackup();
        QCOMPARE(readBytes(j.path()), TextFile::encode(TextFile::joinLines(kOpening), TextEncoding::Ansi));
        j.FindBackup(); // present: untouched
        // Had the second call written the opening again, six lines would stand here instead of
        // three.
        QCOMPARE(TextFile::read(j.path()).lines, kOpening);
    }

    void entries_data()
    {
        // The number picks the call in the switch of entries(), so rows and cases must change
        // together.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("start") << 0 << QStringList{"Start program" + kWhen};
        QTest::newRow("stop") << 1 << QStringList{"", "Stop program" + kWhen, kPlus};
        QTest::newRow("new log") << 2 << QStringList{"", kPlus, "Creat un log nou cu numele abc" + kWhen, kPlus};
        QTest::newRow("log opened") << 3
                                    << QStringList{"", kPlus, "Incarcat un log cu numele /x/Contest 1.log" + kWhen,
                                                   kPlus};
        // The snapshot text ends in CR LF, which leaves an empty line before the closing row of
        // minus signs. The next row passes text without that break and gets no empty line.
        QTest::newRow("edi snapshot") << 4
                                      << QStringList{"",   kMinus, "", "Backup creat /x/abc.log" + kWhen,
                                                     "[REG1TEST;1]", "TName=TEST", "", kMinus};
        QTest::newRow("edi snapshot, no final break")
            << 5 << QStringList{"", kMinus, "", "Backup creat /x/abc.log" + kWhen, "[REG1TEST;1]", kMinus};
    }
    void entries()
    {
        QFETCH(int, entry);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        Journal j(dir.path(), m_clock);
        j.FindBackup();
        switch (entry) {
        case 0:
            j.programStarted();
            break;
        case 1:
            j.programStopped();
            break;
        case 2:
            j.logCreated("abc");
            break;
        case 3:
            j.logOpened("/x/Contest 1.log");
            break;
        case 4:
            j.ediSnapshot("/x/abc.log", "[REG1TEST;1]\r\nTName=TEST\r\n");
            break;
        case 5:
            j.ediSnapshot("/x/abc.log", "[REG1TEST;1]");
            break;
        }
        QCOMPARE(readBytes(j.path()), TextFile::encode(TextFile::joinLines(kOpening + lines), TextEncoding::Ansi));
    }

    void startOnMissingJournalCreatesIt()
    {
        QTemporaryDir dir;
        Journal j(dir.path(), m_clock);
        // No FindBackup before this: the entry itself has to create the file with its opening
        // before it adds its line.
        j.programStarted();
        QCOMPARE(TextFile::read(j.path()).lines, kOpening + QStringList{"Start program" + kWhen});
    }

    void aDaysSession()
    {
        QTemporaryDir dir;
        Journal j(dir.path(), m_clock);
        j.programStarted();
        j.logCreated("abc");
        j.ediSnapshot(dir.filePath("abc.log"), "A\r\n");
        j.programStopped();
        const QStringList expected = kOpening + QStringList{"Start program" + kWhen,
                                                            "",
                                                            kPlus,
                                                            "Creat un log nou cu numele abc" + kWhen,
                                                            kPlus,
                                                            "",
                                                            kMinus,
                                                            "",
                                                            "Backup creat " + dir.filePath("abc.log") + kWhen,
                                                            "A",
                                                            "",
                                                            kMinus,
                                                            "",
                                                            "Stop program" + kWhen,
                                                            kPlus};
        QCOMPARE(TextFile::read(j.path()).lines, expected);
    }

    // Appending gives the bytes of reading the journal, adding the entry and writing it whole.
    void appendEqualsRewrite_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("encoding");
        QTest::newRow("ansi") << QByteArray("old\r\nentry\r\n") << int(TextEncoding::Ansi);
        QTest::newRow("no final line break") << QByteArray("old\r\nentry") << int(TextEncoding::Ansi);
        // A lone CR already ends the line, and the rewritten file has CR LF there; appending has
        // to give the same bytes.
        QTest::newRow("ends with CR") << QByteArray("old\r") << int(TextEncoding::Ansi);
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBFold \xC8\x99\r\n") << int(TextEncoding::Utf8Bom);
        QTest::newRow("utf-8 bom, no final break") << QByteArray("\xEF\xBB\xBFold") << int(TextEncoding::Utf8Bom);
        // The length is given because the text holds NUL bytes: without it the array would end at
        // the first one, after three bytes.
        QTest::newRow("utf-16 le") << QByteArray("\xFF\xFEo\0l\0d\0", 8) << int(TextEncoding::Utf16LE);
    }
    void appendEqualsRewrite()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, encoding);
        QTemporaryDir dir;
        Journal j(dir.path(), m_clock);
        putBytes(j.path(), before);
        // Path and snapshot hold characters beyond Latin-1, so the entry must be encoded the way
        // the existing file is, not the way a new journal would be.
        const QString edi = QString::fromUtf8("[REG1TEST;1]\r\nPAdr1=Plzeň\r\n");
        j.ediSnapshot(QString::fromUtf8("/x/ţară.log"), edi);

        TextFileContent expected;
        // decode also reports the encoding it found, which is checked against the row before the
        // expected file is built with it.
        expected.lines = TextFile::splitLines(TextFile::decode(before, &expected.encoding));
        QCOMPARE(int(expected.encoding), encoding);
        expected.lines += QStringList{"", kMinus, "", QString::fromUtf8("Backup creat /x/ţară.log") + kWhen,
                                      "[REG1TEST;1]", QString::fromUtf8("PAdr1=Plzeň"), "", kMinus};
        QCOMPARE(readBytes(j.path()),
                 TextFile::encode(TextFile::joinLines(expected.lines), expected.encoding));
    }

    void entriesThatNeedTheJournal()
    {
        // The program folder is a plain file: no journal can be made there.
        QTemporaryDir dir;
        const QString folder = dir.filePath("plain");
        putBytes(folder, "x");
        Journal j(folder, m_clock);
        j.programStopped();                 // skipped without an error
        j.ediSnapshot("/x/abc.log", "A\r\n"); // likewise
        QVERIFY_THROWS_EXCEPTION(OperationError, j.programStarted());
        QVERIFY_THROWS_EXCEPTION(OperationError, j.logOpened("/x/abc.log"));
        QCOMPARE(readBytes(folder), QByteArray("x"));
    }

    void folderIsAbsolute()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("prog");
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Journal j("prog", m_clock);
        QDir::setCurrent(QDir::tempPath()); // the current folder moves (a file dialog, say)
        // A path worked out only now would lie below the system's temporary folder; it has to come
        // from the folder that was current when the journal was made.
        j.programStarted();
        // The current folder belongs to the whole process, and a failed check leaves the test at
        // once, so it is put back before the checks.
        QDir::setCurrent(before);
        QVERIFY(QFile::exists(QDir(dir.path()).filePath("prog/backupall.txt")));
        QCOMPARE(j.path(), QDir(dir.path()).filePath("prog/backupall.txt"));
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
