#include "storage/DateTimeUtil.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"
#include "storage/WriteFaults.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The marker keeps a missing file apart from one that exists but is empty.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// A failed check in here marks the running test as failed but returns from this helper only, so
// the test function itself carries on.
void putBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Reads through TextFile and not through the store, so it shows what is on disk even when the
// store holds other values in memory.
QStringList fileLines(const QString& path)
{
    return TextFile::read(path).lines;
}

} // namespace

class TestIniStore : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void init()
    {
        m_path = m_dir.filePath("setup.ini");
        // The folder outlives the single test, so the file of the previous one has to go. With no
        // file there, remove() just returns false.
        QFile::remove(m_path);
    }

    void missingFileGivesDefaults()
    {
        IniStore ini(m_path);
        QVERIFY(!ini.exists());
        QCOMPARE(ini.readString("EDI", "PCall", "NoCall"), QStringLiteral("NoCall"));
        QCOMPARE(ini.readInteger("Setari", "Etapa 1-a start", 0), 0);
        QCOMPARE(ini.readBool("Setari", "MoonContest", true), true);
        QVERIFY(ini.lines().isEmpty());
        QVERIFY(!QFile::exists(m_path)); // reading creates nothing
    }

    // The rows are lookups in the one file text that reads() writes. An expected "<default>" means
    // the key must not be found, which differs from a key found with an empty value.
    void reads_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact") << "EDI" << "CQSOP" << "1234";
        QTest::newRow("key case") << "EDI" << "CQSOp" << "1234";
        QTest::newRow("section case") << "edi" << "cqsop" << "1234";
        QTest::newRow("blanks trimmed") << "EDI" << "PCall" << "QX0ABC";
        QTest::newRow("key blanks trimmed") << "EDI" << "PWWLo" << "KN24EK";
        QTest::newRow("empty value") << "EDI" << "PAdr1" << "";
        QTest::newRow("inner blanks kept") << "EDI" << "PBand" << "144 MHz";
        // TName=FIRST and tname=SECOND are the same key because case is ignored, and the earlier
        // line wins.
        QTest::newRow("first of repeated key") << "EDI" << "TName" << "FIRST";
        // [SETARI] further down is the same section once more; its Log=OFFLINE Log must not hide
        // the earlier value.
        QTest::newRow("first of repeated section") << "Setari" << "Log" << "ONLINE Log";
        QTest::newRow("comment is no key") << "EDI" << ";PSect" << "<default>";
        QTest::newRow("line without = is no key") << "EDI" << "Stray" << "<default>";
        // Orphan stands above the first header and belongs to no section, so even an empty section
        // name does not reach it.
        QTest::newRow("before any section") << "" << "Orphan" << "<default>";
        QTest::newRow("missing section") << "Statistica" << "Multiplicator" << "<default>";
        // The line is split at its first equals sign: "Nume Log=a=b.log" gives the key "Nume Log"
        // and the value "a=b.log".
        QTest::newRow("value with =") << "Setari" << "Nume Log" << "a=b.log";
        QTest::newRow("section name blanks") << "Interfata" << "Limba" << "Ceha";
    }
    void reads()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        putBytes(m_path, "Orphan=1\r\n"
                         "[EDI]\r\n"
                         "CQSOP=1234\r\n"
                         "  PCall =   QX0ABC  \t\r\n"
                         " PWWLo=KN24EK\r\n"
                         "PAdr1=\r\n"
                         "PBand=144 MHz\r\n"
                         "TName=FIRST\r\n"
                         "tname=SECOND\r\n"
                         ";PSect=comment\r\n"
                         "Stray\r\n"
                         "[Setari]\r\n"
                         "Log=ONLINE Log\r\n"
                         "Nume Log=a=b.log\r\n"
                         "[ Interfata ]\r\n"
                         "Limba=Ceha\r\n"
                         "[SETARI]\r\n"
                         "Log=OFFLINE Log\r\n");
        IniStore ini(m_path);
        QCOMPARE(ini.readString(section, key, "<default>"), expected);
    }

    // The limit applies on reading: the file holds 3000 characters and the store hands out the
    // first 2047.
    void valueCappedAt2047()
    {
        const QByteArray longValue(3000, 'x');
        putBytes(m_path, "[EDI]\r\nPAdr1=" + longValue + "\r\n");
        IniStore ini(m_path);
        QCOMPARE(ini.readString("EDI", "PAdr1", QString()).size(), 2047);
    }

    // An expected 99 is the default passed by the test, so those rows are texts that must be
    // refused as a whole. "12abc" does not count as 12.
    void integers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << "1700000000" << 1700000000;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("plus") << "+7" << 7;
        QTest::newRow("blanks around") << "  42 " << 42;
        QTest::newRow("hex") << "0x1F" << 31;
        QTest::newRow("hex upper X") << "0X10" << 16;
        // Hex digits are taken as a 32-bit pattern, and all bits set is -1 in a signed int.
        QTest::newRow("hex full pattern") << "0xFFFFFFFF" << -1;
        QTest::newRow("empty") << "" << 99;
        QTest::newRow("word") << "abc" << 99;
        QTest::newRow("trailing text") << "12abc" << 99;
        QTest::newRow("inner blank") << "1 2" << 99;
        QTest::newRow("bare 0x") << "0x" << 99;
        QTest::newRow("bad hex") << "0xZZ" << 99;
        QTest::newRow("hex twice") << "0x0x1" << 99;
        // 99999999999 is above 2147483647, the largest int, so the default is returned rather than
        // a wrapped or clipped number.
        QTest::newRow("too large") << "99999999999" << 99;
        QTest::newRow("fraction") << "1.5" << 99;
    }
    void integers()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        IniStore ini(m_path);
        ini.writeString("Statistica", "Multiplicator", stored);
        QCOMPARE(ini.readInteger("Statistica", "Multiplicator", 99), expected);
    }

    void booleans()
    {
        IniStore ini(m_path);
        ini.writeBool("Setari", "MoonContest", true);
        // Booleans are stored as the digits 1 and 0 and read back as integers, which explains the
        // treatment of words and of 2 below.
        QCOMPARE(ini.readString("Setari", "MoonContest", ""), QStringLiteral("1"));
        QVERIFY(ini.readBool("Setari", "MoonContest", false));
        ini.writeBool("Setari", "MoonContest", false);
        QCOMPARE(ini.readString("Setari", "MoonContest", ""), QStringLiteral("0"));
        QVERIFY(!ini.readBool("Setari", "MoonContest", true));
        // "True" written as a string is not a number: the boolean read gives its default.
        ini.writeString("Setari", "DXC", "True");
        QVERIFY(!ini.readBool("Setari", "DXC", false));
        QVERIFY(ini.readBool("Setari", "DXC", true));
        // A number other than 0 counts as true, not just 1.
        ini.writeString("Setari", "DXC", "2");
        QVERIFY(ini.readBool("Setari", "DXC", false));
        ini.writeInteger("Setari", "Etapa 1-a start", -12);
        QCOMPARE(ini.readString("Setari", "Etapa 1-a start", ""), QStringLiteral("-12"));
    }

    void writesCreateFileAndSections()
    {
        IniStore ini(m_path);
        ini.writeString("Interfata", "Limba", "Engleza");
        ini.writeString("Setari", "Log", "ONLINE Log");
        // The section exists already, so the key joins it above [Setari] instead of opening a
        // second [Interfata] at the end.
        ini.writeString("Interfata", "Other", "x");
        QCOMPARE(readBytes(m_path), QByteArray("[Interfata]\r\nLimba=Engleza\r\nOther=x\r\n"
                                               "[Setari]\r\nLog=ONLINE Log\r\n"));
        QVERIFY(ini.exists());
    }

    void writePlacement_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        // The blank line between the sections matters: a new key for A goes behind x=1 and before
        // the blank, so the sections stay visibly apart.
        const QByteArray base = "; settings\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n";
        // The section and key are given in another case on purpose. The line keeps its own
        // spelling x and just the value changes.
        QTest::newRow("replace in place keeps key spelling")
            << base << "a" << "X" << QByteArray("; settings\r\n[A]\r\nx=new\r\n\r\n[B]\r\ny=2\r\n");
        QTest::newRow("new key after last line of section, before blank")
            << base << "A" << "z" << QByteArray("; settings\r\n[A]\r\nx=1\r\nz=new\r\n\r\n[B]\r\ny=2\r\n");
        QTest::newRow("new key at end of last section")
            << base << "B" << "z" << QByteArray("; settings\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\nz=new\r\n");
        QTest::newRow("new section at end") << base << "C" << "z"
                                            << QByteArray("; settings\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n[C]\r\nz=new\r\n");
        QTest::newRow("empty section") << QByteArray("[A]\r\n[B]\r\n") << "A" << "k"
                                       << QByteArray("[A]\r\nk=new\r\n[B]\r\n");
        QTest::newRow("after trailing comment of section")
            << QByteArray("[A]\r\nx=1\r\n;note\r\n\r\n[B]\r\n") << "A" << "k"
            << QByteArray("[A]\r\nx=1\r\n;note\r\nk=new\r\n\r\n[B]\r\n");
        // The stray k=old belongs to no section. It stays untouched, and a new k is added under
        // [A].
        QTest::newRow("key only before the first section is not found")
            << QByteArray("k=old\r\n[A]\r\n") << "A" << "k" << QByteArray("k=old\r\n[A]\r\nk=new\r\n");
        // The line is written anew without its blanks but with the key as the file spells it: k,
        // not the K passed in.
        QTest::newRow("blanks around old value go")
            << QByteArray("[A]\r\n  k  =  old  \r\n") << "A" << "K" << QByteArray("[A]\r\nk=new\r\n");
        // The last line lacks its line break. One has to be put in before the new key, or the
        // result would be "x=1y=new".
        QTest::newRow("no final line break") << QByteArray("[A]\r\nx=1") << "A" << "y"
                                             << QByteArray("[A]\r\nx=1\r\ny=new\r\n");
    }
    void writePlacement()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        putBytes(m_path, before);
        IniStore ini(m_path);
        ini.writeString(section, key, "new");
        QCOMPARE(readBytes(m_path), after);
        QCOMPARE(ini.readString(section, key, "?"), QStringLiteral("new"));
    }

    void emptyValueIsNotDefault()
    {
        IniStore ini(m_path);
        ini.writeString("EDI", "CQSOs", "");
        QCOMPARE(readBytes(m_path), QByteArray("[EDI]\r\nCQSOs=\r\n"));
        // An empty value is a found value for the string read, but it is not a number, so the
        // integer read just below gives its default.
        QCOMPARE(ini.readString("EDI", "CQSOs", "dflt"), QString(""));
        QCOMPARE(ini.readInteger("EDI", "CQSOs", 1), 1);
    }

    void encodingKept_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // A write must use the encoding the file already has. The added letter ň becomes the
        // single byte F2 here, C5 88 in the UTF-8 file and 48 01 in the UTF-16 one.
        QTest::newRow("ansi") << QByteArray("[EDI]\r\nPAdr1=Bra\xBAov\r\n")
                              << QByteArray("[EDI]\r\nPAdr1=Bra\xBAov\r\nRCity=Plze\xF2\r\n");
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF[EDI]\r\nPAdr1=Bra\xC5\x9Fov\r\n")
                                   << QByteArray("\xEF\xBB\xBF[EDI]\r\nPAdr1=Bra\xC5\x9Fov\r\nRCity=Plze\xC5\x88\r\n");
        // The lengths are passed because the text contains zero bytes, at which a plain char
        // pointer would stop. The start is 2 bytes of mark plus 5 characters of 2 bytes, 12 in
        // all; the added line has 13 characters with its CR LF, so 26 bytes.
        QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE[\0E\0]\0\r\0\n\0", 12)
                                   << QByteArray("\xFF\xFE[\0E\0]\0\r\0\n\0"
                                                 "R\0C\0i\0t\0y\0=\0P\0l\0z\0e\0\x48\x01\r\0\n\0",
                                                 12 + 26);
    }
    void encodingKept()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        putBytes(m_path, before);
        IniStore ini(m_path);
        // The UTF-16 row is recognised by the zero byte after its bracket, and its section is
        // named E; the other rows use EDI.
        ini.writeString(before.contains(QByteArray("[\0E", 3)) ? "E" : "EDI", "RCity", QString::fromUtf8("Plzeň"));
        QCOMPARE(readBytes(m_path), after);
    }

    void outsideChangeIsSeen()
    {
        IniStore ini(m_path);
        ini.writeString("EDI", "PCall", "QX0ABC");
        QCOMPARE(ini.readString("EDI", "PCall", ""), QStringLiteral("QX0ABC"));
        // Another store object (the new-log dialog's) and a raw replacement of the same size.
        IniStore other(m_path);
        // The new call is as long as the old one, so the first store cannot tell the change from
        // the file size.
        other.writeString("EDI", "PCall", "QX0XYZ");
        QCOMPARE(ini.readString("EDI", "PCall", ""), QStringLiteral("QX0XYZ"));
        putBytes(m_path, "[EDI]\r\nPCall=QX0QQQ\r\n");
        QCOMPARE(ini.readString("edi", "pcall", ""), QStringLiteral("QX0QQQ"));
        QFile::remove(m_path);
        // Removal counts as a change too: the default comes back, not the value remembered from
        // the last read.
        QCOMPARE(ini.readString("EDI", "PCall", "gone"), QStringLiteral("gone"));
    }

    void replaceLines()
    {
        IniStore ini(m_path);
        ini.writeString("EDI", "PCall", "QX0ABC");
        // The list replaces the whole file, and the next reads must find the new sections instead
        // of what was written before.
        ini.replaceLines({"[Interfata]", "Limba=Ceha", "[EDI]", "PCall=QX0LOG"});
        QCOMPARE(ini.readString("Interfata", "Limba", "Engleza"), QStringLiteral("Ceha"));
        QCOMPARE(ini.readString("EDI", "PCall", ""), QStringLiteral("QX0LOG"));
        QCOMPARE(ini.lines(), (QStringList{"[Interfata]", "Limba=Ceha", "[EDI]", "PCall=QX0LOG"}));
        QCOMPARE(TextFile::detectEncoding(m_path), TextEncoding::Ansi);

        // The second argument converts the file, here from ANSI to UTF-8 with its three-byte mark.
        ini.replaceLines({"[EDI]", QString::fromUtf8("PAdr1=Brașov")}, TextEncoding::Utf8Bom);
        QCOMPARE(readBytes(m_path), QByteArray("\xEF\xBB\xBF[EDI]\r\nPAdr1=Bra\xC8\x99ov\r\n"));
        // a later plain replacement keeps the file's encoding
        ini.replaceLines({"[EDI]"});
        QCOMPARE(readBytes(m_path), QByteArray("\xEF\xBB\xBF[EDI]\r\n"));
        // An empty list leaves an empty file; it does not delete it.
        ini.replaceLines({});
        QVERIFY(ini.lines().isEmpty());
        QVERIFY(QFile::exists(m_path));
    }

    void failedWriteThrowsAndKeepsFile_data()
    {
        QTest::addColumn<bool>("parentIsFile");
        QTest::newRow("parent is a file") << true;
        QTest::newRow("read-only folder") << false;
    }
    void failedWriteThrowsAndKeepsFile()
    {
        QFETCH(bool, parentIsFile);
        QTemporaryDir dir;
        QString path;
        if (parentIsFile) {
            // With a plain file in the place of the parent folder, setup.ini can be neither read
            // nor created.
            putBytes(dir.filePath("plain"), "x");
            path = dir.filePath("plain/setup.ini");
        } else {
            // Root may write into a read-only folder, so the expected error would not occur.
            if (::geteuid() == 0)
                QSKIP("permissions do not stop root");
            path = dir.filePath("setup.ini");
            putBytes(path, "[EDI]\r\nPCall=OLD\r\n");
            // The folder loses its write permission while the file keeps its own. The write still
            // has to fail, since a new file cannot be put in place inside this folder.
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        }
        IniStore ini(path);
        try {
            ini.writeString("EDI", "PCall", "NEW");
            QFAIL("no error");
        } catch (const OperationError& e) {
            QCOMPARE(e.message(), "Unable to write to " + path);
        }
        // Permissions are given back so that the temporary folder can be emptied and removed at
        // the end.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!parentIsFile) {
            QCOMPARE(readBytes(path), QByteArray("[EDI]\r\nPCall=OLD\r\n"));
            // The store must not go on answering NEW from memory after the write has failed.
            QCOMPARE(ini.readString("EDI", "PCall", ""), QStringLiteral("OLD"));
        }
    }

    // Imitates a full disk with a process limit on file size. Growing a file past 100 bytes raises
    // SIGXFSZ, which would end the process by default; with the signal ignored, the write call
    // returns an error instead. The 500 letters of the new value are sure to cross the limit.
    void fullDiskKeepsFile()
    {
        putBytes(m_path, "[EDI]\r\nPCall=OLD\r\n");
        IniStore ini(m_path);
        QCOMPARE(ini.readString("EDI", "PCall", ""), QStringLiteral("OLD"));
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit lim = old;
        // Only the soft limit is lowered. The hard one stays, which allows the old value to be set
        // again afterwards.
        lim.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &lim);
        // The outcome is kept and checked after the limit is restored. A check failing earlier
        // would leave the function with the limit in force for the tests that follow.
        bool thrown = false;
        try {
            ini.writeString("EDI", "PAdr1", QString(500, QLatin1Char('a')));
        } catch (const OperationError& e) {
            thrown = e.message() == "Unable to write to " + m_path;
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        QVERIFY(thrown);
        QCOMPARE(readBytes(m_path), QByteArray("[EDI]\r\nPCall=OLD\r\n"));
        QCOMPARE(ini.readString("EDI", "PAdr1", "none"), QStringLiteral("none"));
    }

    void unreadableFileIsNotOverwritten()
    {
        // A folder where the file should be: nothing can be read, and a write must not replace it.
        QTemporaryDir dir;
        const QString path = dir.filePath("setup.ini");
        QVERIFY(QDir(dir.path()).mkdir("setup.ini"));
        IniStore ini(path);
        QCOMPARE(ini.readString("EDI", "PCall", "NoCall"), QStringLiteral("NoCall"));
        // Reading quietly falls back on the default, but writing has to throw, because replacing
        // what could not be read would lose it.
        QVERIFY_THROWS_EXCEPTION(OperationError, ini.writeString("EDI", "PCall", "QX0ABC"));
        QVERIFY(QFileInfo(path).isDir());
    }

    void manyReadsOneFile()
    {
        IniStore ini(m_path);
        for (int i = 0; i < 50; ++i)
            ini.writeString("EDI", QStringLiteral("K%1").arg(i), QString::number(i));
        for (int i = 0; i < 50; ++i)
            QCOMPARE(ini.readInteger("edi", QStringLiteral("k%1").arg(i), -1), i);
        // 50 keys plus the [EDI] header make 51 lines, so no write repeated the header or a key.
        // The reads above use lower case to go through the case-blind lookup.
        QCOMPARE(fileLines(m_path).size(), 51);
    }

    // The date-time helpers that the stage keys go through.
    void unixTimeConversions_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<double>("dateTime");
        // A day number counts days from 30 December 1899, and 1 January 1970 is day 25569. The
        // time of day is the fraction: 43200 of 86400 seconds is 0.5.
        QTest::newRow("epoch") << qint64(0) << 25569.0;
        QTest::newRow("one day") << qint64(86400) << 25570.0;
        QTest::newRow("noon") << qint64(43200) << 25569.5;
        QTest::newRow("before epoch") << qint64(-86400) << 25568.0;
    }
    void unixTimeConversions()
    {
        QFETCH(qint64, seconds);
        QFETCH(double, dateTime);
        QCOMPARE(UnixTimeToDateTime(seconds), dateTime);
        QCOMPARE(DateTimeToUnixTime(dateTime), seconds);
    }

    // n/256 of a day is n * 337.5 seconds, exact in a double: odd n lands on a half second.
    void unixTimeRoundsHalfToEven_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<qint64>("expected");
        // A tie goes to the even neighbour: 337.5 lies between 337 and 338 and gives 338, while
        // 1012.5 gives 1012, where rounding ties away from zero would give 1013. The row with 675
        // has no tie and serves as a control.
        QTest::newRow("337.5 -> 338") << 1 << qint64(338);
        QTest::newRow("675") << 2 << qint64(675);
        QTest::newRow("1012.5 -> 1012") << 3 << qint64(1012);
        QTest::newRow("1687.5 -> 1688") << 5 << qint64(1688);
        QTest::newRow("2362.5 -> 2362") << 7 << qint64(2362);
        QTest::newRow("-337.5 -> -338") << -1 << qint64(-338);
        QTest::newRow("-1012.5 -> -1012") << -3 << qint64(-1012);
    }
    void unixTimeRoundsHalfToEven()
    {
        QFETCH(int, n);
        QFETCH(qint64, expected);
        const double t = kUnixEpochDays + n / 256.0;
        // Confirms that the chosen time really falls on the intended second or half second before
        // the rounding is judged.
        QCOMPARE((t - kUnixEpochDays) * 86400.0, n * 337.5);
        QCOMPARE(DateTimeToUnixTime(t), expected);
    }

    void stageTimeRoundTrip()
    {
        // 2026-06-06 14:00 UTC
        const qint64 s = 1780754400;
        // 14:00 is 14/24 of a day, which a double cannot hold exactly. The trip back relies on
        // rounding to the nearest second; cutting off the fraction could lose one.
        QCOMPARE(DateTimeToUnixTime(UnixTimeToDateTime(s)), s);
        QCOMPARE(DateTimeToUnixTime(EncodeDateTime(2026, 6, 6, 14, 0)), s);
    }

    void encodeDateTime_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("valid");
        QTest::newRow("origin") << 1899 << 12 << 30 << 0 << 0 << 0.0 << true;
        QTest::newRow("unix epoch") << 1970 << 1 << 1 << 0 << 0 << 25569.0 << true;
        // 6 of 24 hours is a quarter of a day, hence the .25.
        QTest::newRow("quarter past six") << 1970 << 1 << 1 << 6 << 0 << 25569.25 << true;
        QTest::newRow("leap day") << 2024 << 2 << 29 << 0 << 0 << 45351.0 << true;
        // Impossible dates and times must raise an error and not roll over: hour 24 is not
        // midnight of the next day. The expected number in these rows is a filler that is not
        // compared.
        QTest::newRow("31 April") << 2026 << 4 << 31 << 0 << 0 << 0.0 << false;
        QTest::newRow("29 Feb non-leap") << 2026 << 2 << 29 << 0 << 0 << 0.0 << false;
        QTest::newRow("hour 24") << 2026 << 4 << 1 << 24 << 0 << 0.0 << false;
        QTest::newRow("minute 60") << 2026 << 4 << 1 << 0 << 60 << 0.0 << false;
        QTest::newRow("month 13") << 2026 << 13 << 1 << 0 << 0 << 0.0 << false;
    }
    void encodeDateTime()
    {
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        QFETCH(int, h);
        QFETCH(int, n);
        QFETCH(double, expected);
        QFETCH(bool, valid);
        if (valid)
            QCOMPARE(EncodeDateTime(y, m, d, h, n), expected);
        else
            QVERIFY_THROWS_EXCEPTION(OperationError, EncodeDateTime(y, m, d, h, n));
    }

    // Several keys written by one handler reach the file in one rewrite; reads meanwhile see them.
    void batchWritesOnce()
    {
        putBytes(m_path, "[EDI]\r\nA=1\r\n");
        IniStore ini(m_path);
        WriteFaults disk;
        ini.setWriteFaults(&disk);
        QStringList synced;
        disk.setSyncObserver([&](const QString& path) { synced << path; });
        {
            IniStore::Batch batch(ini);
            ini.writeString("EDI", "A", "2");
            ini.writeString("EDI", "B", "3");
            ini.writeInteger("Setari", "C", 4);
            QCOMPARE(ini.readString("EDI", "B", ""), QStringLiteral("3"));
            QCOMPARE(readBytes(m_path), QByteArray("[EDI]\r\nA=1\r\n"));
            batch.commit();
        }
        disk.setSyncObserver({});
        QCOMPARE(synced.count(QFileInfo(m_path).absoluteFilePath()), 1);
        QCOMPARE(fileLines(m_path), (QStringList{"[EDI]", "A=2", "B=3", "[Setari]", "C=4"}));

        // A batch left by an error writes nothing, and the store reads the file again.
        {
            IniStore::Batch batch(ini);
            ini.writeString("EDI", "A", "9");
        }
        QCOMPARE(ini.readString("EDI", "A", ""), QStringLiteral("2"));
        QCOMPARE(fileLines(m_path), (QStringList{"[EDI]", "A=2", "B=3", "[Setari]", "C=4"}));
    }
};

// The store and the time helpers need no window system, so this test runs on a plain core
// application.
QTEST_GUILESS_MAIN(TestIniStore)
#include "tst_inistore.moc"
