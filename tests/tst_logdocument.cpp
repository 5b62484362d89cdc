// The open log as one object: each document guards and remembers its own logs only, so two windows (two
// contests) in one process never see each other's state, and a log another program changed is refused by
// the document that holds it open.
#include "log/LogRows.h"
#include "storage/LogDocument.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"
#include "storage/WriteFaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QStringList kSettings{"[EDI]", "TName=TEST CONTEST", "PCall=QX0ABC"};

QStringList contact(const QString& nr, const QString& call)
{
    return {nr, "251114", "0930", call, "SSB", "59", "007", "59", "012", "KN24EK", "1", "1", "", ""};
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Another program's write: the file's bytes replaced in place.
void writeElsewhere(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Sets the file's modification time back to what it was: only its status change time tells.
void setModified(const QString& path, const timespec& when)
{
    const timespec times[2] = {when, when};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

timespec modifiedOf(const QString& path)
{
    struct stat st{};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mtim;
}

} // namespace

class TestLogDocument : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_a, m_b;
    LogRows m_rows;

private slots:
    void init()
    {
        m_a = m_dir.filePath("a.log");
        m_b = m_dir.filePath("b.log");
        QFile::remove(m_a);
        QFile::remove(m_b);
        m_rows.setDataRows({contact("1", "QX0AAA")});
    }

    // What one document guards is nothing to another: each refuses only its own changed log.
    void twoDocumentsGuardTheirOwnLogs()
    {
        LogDocument first, second;
        first.guard(m_a, true);
        second.guard(m_b, true);
        first.create(m_a, kSettings);
        second.create(m_b, kSettings);
        const QByteArray changed = bytesOf(m_a) + "1,251114,0931,QX0ZZZ,SSB,59,001,59,001,KN24EK,1,1,,\r\n";
        writeElsewhere(m_a, changed);

        second.checkUnchanged(m_a); // not its log
        second.write(m_b, kSettings, m_rows);
        QCOMPARE(TextFile::read(m_b).lines, LogFileLines(kSettings, {RowToCommaText(m_rows.row(1))}));
        QVERIFY_THROWS_EXCEPTION(LogChangedError, first.write(m_a, kSettings, m_rows));
        QCOMPARE(bytesOf(m_a), changed);

        // And the other way round: the second's log changed, the first's written again as it stood.
        first.guard(m_a, false);
        first.guard(m_a, true);
        first.read(m_a);
        writeElsewhere(m_b, bytesOf(m_b) + "x\r\n");
        first.write(m_a, kSettings, m_rows);
        QVERIFY_THROWS_EXCEPTION(LogChangedError, second.saveChanges(m_b, kSettings + QStringList{"X=1"}));
    }

    // The log last read is each document's own: another document reading another log does not make it
    // forget, so a settings change still writes the rows it read (here told apart from the file's by a
    // change that keeps the file's size, time and identity).
    void twoDocumentsRememberTheirOwnLastLog()
    {
        LogDocument first, second;
        first.write(m_a, kSettings, m_rows);
        second.write(m_b, kSettings, m_rows);
        first.read(m_a);
        const timespec modified = modifiedOf(m_a);
        QByteArray same = bytesOf(m_a);
        same.replace("QX0AAA", "QX0BBB");
        writeElsewhere(m_a, same);
        setModified(m_a, modified);
        second.read(m_b);

        QStringList changed = kSettings;
        changed << "PWWLo=KN24EK";
        first.saveChanges(m_a, changed);
        QCOMPARE(TextFile::read(m_a).lines, LogFileLines(changed, {RowToCommaText(m_rows.row(1))}));
    }

    // Refused by its own document, whichever way the change came, and the file left as the other program
    // made it; a content only touched, or copied back as it was, is no change.
    void changedLogIsRefusedByItsDocument_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a contact added") << "append" << true;
        QTest::newRow("same size, time set back") << "sameSize" << true;
        QTest::newRow("only touched") << "touch" << false;
        QTest::newRow("gone") << "remove" << false;
    }
    void changedLogIsRefusedByItsDocument()
    {
        QFETCH(QString, change);
        QFETCH(bool, refused);
        LogDocument document;
        document.guard(m_a, true);
        document.write(m_a, kSettings, m_rows);
        const QByteArray written = bytesOf(m_a);
        const timespec modified = modifiedOf(m_a);
        if (change == "append") {
            writeElsewhere(m_a, written + "2,251114,0931,QX0ZZZ,SSB,59,001,59,001,KN24EK,1,1,,\r\n");
        } else if (change == "sameSize") {
            QByteArray other = written;
            other.replace("QX0AAA", "QX0ZZZ");
            writeElsewhere(m_a, other);
            setModified(m_a, modified);
        } else if (change == "touch") {
            writeElsewhere(m_a, written);
        } else {
            QVERIFY(QFile::remove(m_a));
        }
        const QByteArray before = bytesOf(m_a);
        m_rows.setDataRows({contact("1", "QX0AAA"), contact("2", "QX0CCC")});
        if (refused) {
            try {
                document.write(m_a, kSettings, m_rows);
                QFAIL("the changed log was written over");
            } catch (const LogChangedError& e) {
                QVERIFY(e.message().contains(QStringLiteral("was changed by another program")));
                QCOMPARE(e.path(), m_a);
            }
            QCOMPARE(bytesOf(m_a), before);
            QVERIFY_THROWS_EXCEPTION(LogChangedError, document.saveChanges(m_a, kSettings + QStringList{"X=1"}));
            QCOMPARE(bytesOf(m_a), before);
        } else {
            document.write(m_a, kSettings, m_rows);
            QCOMPARE(TextFile::read(m_a).lines.size(), kSettings.size() + 4);
        }
    }

    // Once no longer held open, the log is not checked: the window that closed it has nothing to lose.
    void releasedLogIsNoLongerGuarded()
    {
        LogDocument document;
        document.guard(m_a, true);
        document.guard(m_a, true); // a second holder (the lock of the log being left while another opens)
        document.write(m_a, kSettings, m_rows);
        writeElsewhere(m_a, bytesOf(m_a) + "x\r\n");
        document.guard(m_a, false);
        QVERIFY_THROWS_EXCEPTION(LogChangedError, document.checkUnchanged(m_a));
        document.guard(m_a, false);
        document.checkUnchanged(m_a);
        document.write(m_a, kSettings, m_rows);
        QCOMPARE(TextFile::read(m_a).lines, LogFileLines(kSettings, {RowToCommaText(m_rows.row(1))}));
    }

    // The document writes through the disk it is given: a refused log write leaves the old file.
    void writesGoToTheDiskGiven()
    {
        WriteFaults disk;
        LogDocument document(&disk);
        document.create(m_a, kSettings);
        const QByteArray before = bytesOf(m_a);
        disk.setRefusal([](const QString&) { return QStringLiteral("No space left on device"); });
        try {
            document.write(m_a, kSettings, m_rows);
            QFAIL("the refused write went through");
        } catch (const OperationError& e) {
            QCOMPARE(e.cause(), QStringLiteral("No space left on device"));
        }
        QCOMPARE(bytesOf(m_a), before);
        LogDocument(nullptr).write(m_a, kSettings, m_rows); // the real disk takes it
        QVERIFY(bytesOf(m_a) != before);
    }
};

QTEST_GUILESS_MAIN(TestLogDocument)
#include "tst_logdocument.moc"
