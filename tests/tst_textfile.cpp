#include "storage/FileStamp.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"
#include "storage/WriteFaults.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives a marker text instead of an empty array, so a comparison
// cannot mistake it for an existing but empty file.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Puts down raw bytes without going through TextFile, so a test can start from content that
// TextFile itself would not write. QVERIFY and QCOMPARE return from this helper only: the failure
// is recorded, but the calling test goes on.
void putBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Caps the size of files this process may write, so a write fails as on a full disk (also for root).
class FileSizeLimit
{
public:
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that the code under test can handle. The signal stays
    // ignored after the object is gone; just the limit is restored.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Starts from the old values so that the hard limit stays as it was. A process without
        // privileges may lower its hard limit but not raise it again, and the destructor could
        // then not restore it.
        rlimit lim = m_old;
        lim.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    // The limit holds for the whole process, so the object belongs in a narrow block that ends
    // before anything else has to write a larger file.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

// Every character here has a byte in Windows-1250, so the ANSI row of encodings() can expect it
// back unchanged. The Romanian letters are the cedilla forms: the comma-below ones are written as
// the same bytes and would come back as cedilla letters.
const QString kRomanianCzech = QString::fromUtf8("ĂÂÎŞŢ ăâîşţ ČŘŽŠĚŮŇŤĎ čřžšěůňťď Łódź €‚„…");

// True once a file written now gets later times than the stamp's.
bool clockPassed(const QString& folder, const FileStamp& stamp)
{
    const QString probe = QDir(folder).filePath("probe");
    QFile f(probe);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("x") != 1)
        return false;
    f.close();
    const FileStamp now = FileStamp::of(probe);
    return now.ctimeNs > stamp.ctimeNs && now.mtimeNs > stamp.mtimeNs;
}

} // namespace

class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    // Requires the code page to be one-to-one over all 256 byte values. The size check shows that
    // no byte is dropped or becomes two units; the way back shows that no two bytes share a
    // character.
    void ansiDecodesEveryByteAndBack()
    {
        QByteArray all;
        // The counter is an int because a char could not reach 256 and the loop would not end.
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = TextFile::fromAnsi(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(TextFile::toAnsi(text), all);
    }

    void ansiTable_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        // Bytes without a character in the code page decode to the code point of the same number,
        // here 0x81 to U+0081 and back. Without this rule a file holding such a byte would change
        // when read and saved.
        QTest::newRow("undefined 81") << 0x81 << 0x0081;
        QTest::newRow("undefined 83") << 0x83 << 0x0083;
        QTest::newRow("undefined 88") << 0x88 << 0x0088;
        QTest::newRow("undefined 90") << 0x90 << 0x0090;
        QTest::newRow("undefined 98") << 0x98 << 0x0098;
        QTest::newRow("S caron") << 0x8A << 0x0160;
        QTest::newRow("S cedilla") << 0xAA << 0x015E;
        QTest::newRow("A breve") << 0xC3 << 0x0102;
        QTest::newRow("C caron") << 0xC8 << 0x010C;
        QTest::newRow("R caron") << 0xD8 << 0x0158;
        QTest::newRow("u ring") << 0xF9 << 0x016F;
        QTest::newRow("t cedilla") << 0xFE << 0x0163;
        QTest::newRow("dot above") << 0xFF << 0x02D9;
    }
    void ansiTable()
    {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        // The count and fill form builds exactly one byte. Where char is signed, 0x80 becomes
        // negative, but its bits are the same.
        const QByteArray b(1, char(byte));
        QCOMPARE(TextFile::fromAnsi(b), QString(QChar(unicode)));
        QCOMPARE(TextFile::toAnsi(QString(QChar(unicode))), b);
    }

    void ansiUnknownCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("n tilde") << QString::fromUtf8("Señor") << QByteArray("Se?or");
        QTest::newRow("cyrillic") << QString::fromUtf8("Ж") << QByteArray("?");
        QTest::newRow("emoji is one character") << QString::fromUtf8("a😀b") << QByteArray("a?b");
        // U+0085 is not passed through like U+0081, because byte 0x85 already stands for a
        // character of its own, the ellipsis. Keeping the number would turn the control into that
        // character on reading.
        QTest::newRow("C1 control not in table") << QString(QChar(0x0085)) << QByteArray("?");
        // Comma-below letters take the bytes of their cedilla forms instead of a question mark.
        // This is one way: 0xFE decodes to U+0163, the cedilla letter.
        QTest::newRow("comma-below S") << QString::fromUtf8("ȘȚșț") << QByteArray("\xAA\xDE\xBA\xFE");
        // The count and fill form is needed here too, since a QByteArray made from a plain "\0"
        // literal would stop at the NUL and be empty.
        QTest::newRow("NUL stays") << QString(QChar(0)) << QByteArray(1, '\0');
    }
    void ansiUnknownCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(TextFile::toAnsi(text), bytes);
    }

    // A break ends a line rather than separating two. That is why "a\r\nb\r\n" has two lines and
    // not three, and why an empty text has none while a lone break has one empty line.
    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("one line no break") << "a" << QStringList{"a"};
        QTest::newRow("final CR LF adds no line") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("LF") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("CR") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("empty line kept") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("only a break") << "\r\n" << QStringList{""};
        // Only CR followed by LF counts as one break. Here LF ends "a", CR ends an empty line, and
        // "b" is the third.
        QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
        QTest::newRow("trailing blank line") << "a\r\n\r\n" << QStringList{"a", ""};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(TextFile::splitLines(text), lines);
    }

    // Ending the last line as well makes this the inverse of splitLines: a list with one empty
    // line becomes "\r\n", while an empty list becomes an empty text, so the two stay distinct.
    void joinLinesEndsEveryLine()
    {
        QCOMPARE(TextFile::joinLines({"a", "", "b"}), QStringLiteral("a\r\n\r\nb\r\n"));
        QCOMPARE(TextFile::joinLines({}), QString());
    }

    void encodings_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("bom");
        // ANSI has no mark. An empty array matches the start of anything, so for this row the
        // comparison with encode() is what checks the bytes.
        QTest::newRow("ansi") << int(TextEncoding::Ansi) << QByteArray();
        QTest::newRow("utf-8") << int(TextEncoding::Utf8Bom) << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("utf-16 le") << int(TextEncoding::Utf16LE) << QByteArray("\xFF\xFE");
        QTest::newRow("utf-16 be") << int(TextEncoding::Utf16BE) << QByteArray("\xFE\xFF");
    }
    void encodings()
    {
        QFETCH(int, encoding);
        QFETCH(QByteArray, bom);
        const auto enc = TextEncoding(encoding);
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        // The last line is empty on purpose. It survives the round trip because its own break is
        // written, so the text ends in two breaks, of which the second closes the empty line.
        const QStringList lines{"QX0ABC=KN24EK", kRomanianCzech, QString()};
        TextFile::write(path, lines, enc);
        const QByteArray bytes = readBytes(path);
        QVERIFY(bytes.startsWith(bom));
        QCOMPARE(bytes, TextFile::encode(TextFile::joinLines(lines), enc));

        // No encoding is passed in: read() has to find it from the bytes and report it, so that a
        // caller can save the file in the form it had.
        const TextFileContent back = TextFile::read(path);
        QCOMPARE(int(back.encoding), encoding);
        QCOMPARE(back.lines, lines);

        // Written back as read: the same bytes.
        TextFile::write(path, back.lines, back.encoding);
        QCOMPARE(readBytes(path), bytes);
    }

    // A text that would open with a byte-order mark in Windows-1250 reads back as written, not as UTF-16 or UTF-8.
    void ansiTextOpeningLikeAMark_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("like utf-16 le") << QString::fromUtf8("˙ţ3AQ=KN34AA"); // FF FE
        QTest::newRow("like utf-16 be") << QString::fromUtf8("ţ˙=1");          // FE FF
        QTest::newRow("like utf-8") << QString::fromUtf8("ď»żQX=KN34AA");     // EF BB BF
    }
    void ansiTextOpeningLikeAMark()
    {
        QFETCH(QString, first);
        QTemporaryDir dir;
        const QString path = dir.filePath("call.txt");
        const QStringList lines{first, QStringLiteral("QX1AA=KN34AA")};
        TextFile::write(path, lines, TextEncoding::Ansi);
        const TextFileContent back = TextFile::read(path);
        QCOMPARE(back.lines, lines);
        // ANSI was asked for, but the file holds UTF-8 with a mark. In Windows-1250 the first row
        // would start with FF FE and be read as UTF-16, so the write has to change the encoding to
        // keep the text.
        QCOMPARE(int(back.encoding), int(TextEncoding::Utf8Bom));
        // An ordinary first line is written in Windows-1250 again.
        TextFile::write(path, {QStringLiteral("QX1AA=KN34AA")}, TextEncoding::Ansi);
        // The choice is made anew from the text of each write. That this file was UTF-8 a moment
        // ago does not carry over.
        QCOMPARE(readBytes(path), QByteArray("QX1AA=KN34AA\r\n"));
    }

    // A long list is encoded in pieces; the bytes must be those of the whole text encoded at once,
    // whatever the encoding, the length and the first line.
    void encodeLinesInPieces_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("encoding");
        QStringList many;
        // The run of x goes from 0 to 36 characters and starts again, so piece ends fall at
        // varying places within a line. The emoji adds a character that is two units in UTF-16,
        // four bytes in UTF-8 and a question mark in ANSI.
        for (int i = 0; i < 20000; ++i) // a few pieces, lines of every length class
            many << QString::fromUtf8("QX%1Ř=%2 Plzeň \U0001F600 %3").arg(i).arg(QString(i % 37, QLatin1Char('x'))).arg(i);
        const QStringList markLike{QString::fromUtf8("˙ţ3AQ=KN34AA"), QStringLiteral("QX1AA=KN34AA")};
        const QList<TextEncoding> encodings{TextEncoding::Ansi, TextEncoding::Utf8Bom, TextEncoding::Utf16LE,
                                            TextEncoding::Utf16BE};
        // Fitting in 8 bits is not the same as being in Windows-1250. The letter ÿ is U+00FF, but
        // byte 0xFF there is U+02D9, so an encoder given Latin-1 text may not simply copy its
        // bytes into an ANSI file.
        const QStringList latin1{QString::fromUtf8("QX1A=MÁLAGA"), QString::fromUtf8("QX2B=ÖRE ÿ ×"), QString()};
        for (const TextEncoding e : encodings) {
            // The encoding number goes into the row names to keep them distinct, as the same six
            // lists are added for each encoding.
            const QByteArray name = QByteArray::number(int(e));
            QTest::newRow("Latin-1 " + name) << latin1 << int(e);
            QTest::newRow("empty " + name) << QStringList() << int(e);
            QTest::newRow("one empty line " + name) << QStringList{QString()} << int(e);
            QTest::newRow("many " + name) << many << int(e);
            QTest::newRow("first line like a mark " + name) << markLike << int(e);
            // The first line decides the encoding of the whole output, so the choice has to be
            // made before the first piece is produced and hold for the later ones.
            QTest::newRow("many after a line like a mark " + name) << (markLike + many) << int(e);
        }
    }
    void encodeLinesInPieces()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, encoding);
        const auto e = TextEncoding(encoding);
        // The encoder asks for lines by index and gets views, not copies. at() returns a reference
        // into the list, so a view stays valid as long as the list is unchanged.
        const QByteArray pieces =
            TextFile::encodeLines(lines.size(), [&](qsizetype i) { return QStringView(lines.at(i)); }, e);
        QCOMPARE(pieces, TextFile::encode(TextFile::joinLines(lines), e));
        // The same lines given in 8 bits wherever they fit, as a list held compact gives them.
        QList<QByteArray> narrow;
        // A line with a character above U+00FF gets an empty array as a sign that it has no 8-bit
        // form.
        for (const QString& line : lines)
            narrow << (std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() <= 0xFF; })
                           ? line.toLatin1()
                           : QByteArray());
        const QByteArray mixed = TextFile::encodeLines(
            lines.size(),
            [&](qsizetype i) {
                // Equal sizes mean the 8-bit form exists. A line without one has at least one
                // character, so its size differs from the empty array's; a truly empty line
                // matches with 0 and 0. In the row starting with markLike, the first line goes out
                // wide, the second narrow and the rest wide.
                return narrow[i].size() == lines[i].size() ? QAnyStringView(QLatin1StringView(narrow[i]))
                                                           : QAnyStringView(lines[i]);
            },
            e);
        QCOMPARE(mixed, pieces);
        // Handed over a piece at a time: the same bytes; a refused piece stops the rest.
        QByteArray joined;
        int count = 0;
        // The sink returns true to go on, and the function returns true once it has handed over
        // the whole text.
        QVERIFY(TextFile::encodeLinesInPieces(
            lines.size(), [&](qsizetype i) { return QStringView(lines.at(i)); }, e, [&](const QByteArray& piece) {
                joined += piece;
                ++count;
                return true;
            }));
        QCOMPARE(joined, pieces);
        int offered = 0;
        QVERIFY(!TextFile::encodeLinesInPieces(
            lines.size(), [&](qsizetype i) { return QStringView(lines.at(i)); }, e, [&](const QByteArray&) {
                ++offered;
                return false;
            }));
        // One offer and no more, since the first was refused. The rows with an empty list run this
        // too, so the sink has to be called once even when there are no lines.
        QCOMPARE(offered, 1);
    }

    // A file written a piece at a time: whole or not at all, its room on a full disk given back, and what
    // the producer holds let go of before the sync.
    void writtenInPieces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("call.txt");
        TextFile::write(path, {"old line"});
        const QByteArray before = readBytes(path);
        QStringList lines;
        for (int i = 0; i < 5000; ++i)
            lines << QStringLiteral("QX%1=KN34AA").arg(i, 6, 10, QLatin1Char('0'));
        const QByteArray whole = TextFile::encode(TextFile::joinLines(lines), TextEncoding::Ansi);
        auto held = std::make_shared<int>(0);
        auto produce = [held, &lines](const TextFile::PieceSink& put) {
            TextFile::encodeLinesInPieces(
                lines.size(), [&](qsizetype i) { return QStringView(lines.at(i)); }, TextEncoding::Ansi, put);
        };
        WriteFaults disk;
        {
            disk.setRoom(whole.size() / 2);
            const auto lift = qScopeGuard([&disk] { disk.setRoom(-1); });
            QVERIFY_THROWS_EXCEPTION(OperationError, TextFile::writePieces(path, produce, TextFile::Sync::File, &disk));
            QCOMPARE(readBytes(path), before);
            QCOMPARE(TextFile::roomFor(path, &disk), whole.size() / 2);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"call.txt"}); // no temporary left
        }
        long heldAtSync = -1;
        const QString absolute = QFileInfo(path).absoluteFilePath();
        disk.setSyncObserver([&](const QString& synced) {
            if (synced == absolute)
                heldAtSync = held.use_count();
        });
        const auto stopObserving = qScopeGuard([&disk] { disk.setSyncObserver({}); });
        TextFile::writePieces(path, std::move(produce), TextFile::Sync::File, &disk);
        QCOMPARE(readBytes(path), whole);
        QCOMPARE(heldAtSync, 1L);
    }

    // A file is held in 8 bits exactly when all its text is Latin-1, and reads back as the same text.
    void compactText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("ANSI, ASCII") << QByteArray("QX1A=KN34AA\r\nQX2B=JN89\r\n") << int(TextEncoding::Ansi)
                                     << "QX1A=KN34AA\r\nQX2B=JN89\r\n" << true;
        QTest::newRow("ANSI, letters the code page shares with Latin-1")
            << QByteArray("QX1A=M\xC1LAGA \xD6\xE9 \xA7") << int(TextEncoding::Ansi)
            << QString::fromUtf8("QX1A=MÁLAGA Öé §") << true;
        // Byte 0x81 becomes U+0081, which is below U+0100, so the text still fits in 8 bits.
        QTest::newRow("ANSI, a byte with no character keeps its number")
            << QByteArray("A=\x81") << int(TextEncoding::Ansi) << QStringLiteral("A=\u0081") << true;
        QTest::newRow("ANSI, a Czech letter") << QByteArray("QX1A=PLZE\xD2") << int(TextEncoding::Ansi)
                                              << QString::fromUtf8("QX1A=PLZEŇ") << false;
        // The first byte is the same in both sets, but 0xF8 is ř, U+0159, in Windows-1250. The
        // 8-bit form therefore has to be given up after part of the text was already accepted.
        QTest::newRow("ANSI, Latin-1 then a Czech letter")
            << QByteArray("\xE9\xF8") << int(TextEncoding::Ansi) << QString::fromUtf8("éř") << false;
        QTest::newRow("UTF-8, Latin-1 only") << QByteArray("\xEF\xBB\xBFQX1A=\xC3\x96") << int(TextEncoding::Utf8Bom)
                                             << QString::fromUtf8("QX1A=Ö") << true;
        QTest::newRow("UTF-8, beyond Latin-1") << QByteArray("\xEF\xBB\xBFQX1A=\xC5\x88")
                                               << int(TextEncoding::Utf8Bom) << QString::fromUtf8("QX1A=ň") << false;
        // The length is given because the literal contains NUL bytes: two for the mark and two for
        // each of three characters make 8.
        QTest::newRow("UTF-16, Latin-1 only") << QByteArray("\xFF\xFEQ\0=\0\xD6\0", 8) << int(TextEncoding::Utf16LE)
                                              << QString::fromUtf8("Q=Ö") << true;
        QTest::newRow("empty") << QByteArray() << int(TextEncoding::Ansi) << QString() << true;
    }
    void compactText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, text);
        QFETCH(bool, narrow);
        QTemporaryDir dir;
        const QString path = dir.filePath("call.txt");
        putBytes(path, bytes);
        // Starts as an encoding that none of the rows expects, so a call that does not set it is
        // noticed.
        TextEncoding found = TextEncoding::Utf16BE;
        const TextFile::CompactText compact = TextFile::readCompactText(path, &found);
        QCOMPARE(int(found), encoding);
        QCOMPARE(compact.narrow, narrow);
        QCOMPARE(compact.size(), text.size());
        QCOMPARE(compact.mid(0, compact.size()).toString(), text);
        QCOMPARE(TextFile::readText(path, &found), text);
        // Kept within the text, so the empty row starts at 0. For the two-character row the tail
        // is empty and the loop below does not run.
        const qsizetype from = qMin<qsizetype>(2, text.size());
        const QAnyStringView tail = TextFile::midOf(compact.mid(0, compact.size()), from);
        QCOMPARE(tail.toString(), text.mid(from));
        for (qsizetype i = 0; i < tail.size(); ++i)
            QCOMPARE(TextFile::unitAt(tail, i), text.at(from + i).unicode());
        // An absent file is an error, not an empty text; a caller could otherwise save over it as
        // if it had been read.
        QVERIFY_THROWS_EXCEPTION(OperationError, TextFile::readCompactText(dir.filePath("absent.txt"), &found));
    }

    // No encoding is passed to write(), which pins its default to ANSI. The s with its mark is
    // 0xBA whether the source text has the comma or the cedilla form.
    void ansiBytesOnDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        TextFile::write(path, {QString::fromUtf8("Plzeň"), QString::fromUtf8("Brașov")});
        QCOMPARE(readBytes(path), QByteArray("Plze\xF2\r\nBra\xBAov\r\n"));
    }

    // Reading accepts a lone LF and a last line without a break. The mark may not show up as a
    // character of the first line, and detectEncoding() has to agree with read().
    void utf8BomBytesOnDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        putBytes(path, QByteArray("\xEF\xBB\xBFPlze\xC5\x88\nx"));
        const TextFileContent c = TextFile::read(path);
        QCOMPARE(c.encoding, TextEncoding::Utf8Bom);
        QCOMPARE(c.lines, (QStringList{QString::fromUtf8("Plzeň"), "x"}));
        QCOMPARE(TextFile::detectEncoding(path), TextEncoding::Utf8Bom);
    }

    // Uses try and catch instead of the throwing macro because the message itself is checked: it
    // has to name the path.
    void readMissingFileThrows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("nothere.txt");
        try {
            TextFile::read(path);
            QFAIL("no error");
        } catch (const OperationError& e) {
            QVERIFY2(e.message().startsWith("Cannot open file \"" + path + "\". "), qPrintable(e.message()));
            QVERIFY(e.message().size() > path.size() + 20); // carries the reason
        }
    }

    void writeIntoMissingFolderThrows()
    {
        QTemporaryDir dir;
        putBytes(dir.filePath("plain"), "x");
        // A plain file as parent makes the path impossible for any user, root included, which
        // missing permissions would not.
        const QString path = dir.filePath("plain/f.txt"); // the parent is a file
        try {
            TextFile::write(path, {"a"});
            QFAIL("no error");
        } catch (const OperationError& e) {
            QCOMPARE(e.message(), "Unable to write to " + path);
        }
    }

    void failedWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        TextFile::write(path, {"old line"});
        const QByteArray before = readBytes(path);
        {
            // The 200 lines come to 4,890 bytes, so the write fails after some of them could have
            // gone out. The block ends the limit before the file is checked.
            FileSizeLimit limit(1000);
            QStringList big;
            for (int i = 0; i < 200; ++i)
                big.append(QStringLiteral("line %1 with some text").arg(i));
            QVERIFY_THROWS_EXCEPTION(OperationError, TextFile::write(path, big));
        }
        QCOMPARE(readBytes(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.txt"}); // no temporary left
    }

    void readOnlyFolderRefusesWrite()
    {
        if (::geteuid() == 0)
            QSKIP("permissions do not stop root");
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        TextFile::write(path, {"old"});
        // Without write permission on the folder no file can be created in it, though f.txt itself
        // could still be overwritten. A refusal therefore shows that write() does not fall back to
        // changing the file in place.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY_THROWS_EXCEPTION(OperationError, TextFile::write(path, {"new"}));
        // The permission has to come back, or the temporary folder could not delete its content.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(readBytes(path), QByteArray("old\r\n"));
    }

    // Appending gives the bytes a read, add and whole write would give.
    void appendEqualsRewrite_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray add = "x\r\n\xE8\r\n"; // "x", "č"
        QTest::newRow("ends with CR LF") << QByteArray("a\r\n") << QByteArray("a\r\n") + add;
        QTest::newRow("no final break") << QByteArray("a\r\nb") << QByteArray("a\r\nb\r\n") + add;
        // A final CR is completed to CR LF. Adding a whole break instead would give "a\r\r\n",
        // which reads as an extra empty line.
        QTest::newRow("ends with CR") << QByteArray("a\r") << QByteArray("a\r\n") + add;
        // A final LF already ends the line, so nothing is put in front of the new text and the old
        // break stays as it is.
        QTest::newRow("ends with LF") << QByteArray("a\n") << QByteArray("a\n") + add;
        QTest::newRow("empty file") << QByteArray("") << add;
        // The literal is cut in two because "a" is a hex digit and would otherwise be taken into
        // the escape before it.
        QTest::newRow("utf-8 bom, no break")
            << QByteArray("\xEF\xBB\xBF"
                          "a")
            << QByteArray("\xEF\xBB\xBF"
                          "a\r\nx\r\n\xC4\x8D\r\n");
        // A file with just a mark counts as empty: no break is added, but the new lines follow the
        // mark's encoding.
        QTest::newRow("utf-8 bom only") << QByteArray("\xEF\xBB\xBF") << QByteArray("\xEF\xBB\xBFx\r\n\xC4\x8D\r\n");
        // The letter č is U+010D, stored as 0D 01. Its first byte looks like a CR, so line ends
        // have to be judged by whole two-byte units.
        QTest::newRow("utf-16 le, no break")
            << QByteArray("\xFF\xFE"
                          "a\0",
                          4)
            << QByteArray("\xFF\xFE"
                          "a\0\r\0\n\0x\0\r\0\n\0\x0D\x01\r\0\n\0",
                          20);
        QTest::newRow("utf-16 be, with break")
            << QByteArray("\xFE\xFF\0a\0\r\0\n", 8)
            << QByteArray("\xFE\xFF\0a\0\r\0\n\0x\0\r\0\n\x01\x0D\0\r\0\n", 20);
    }
    void appendEqualsRewrite()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("j.txt");
        putBytes(path, before);
        const QStringList add{"x", QString::fromUtf8("č")};
        TextFile::append(path, add);
        QCOMPARE(readBytes(path), after);

        // The same as reading, adding and writing the whole file (line ends aside, which a rewrite makes CR LF).
        if (!before.contains("a\n")) {
            // This reads the file after the append. Writing its lines back must give the same
            // bytes; the LF row is left out because its "a\n" would come back as "a\r\n".
            TextFileContent c = TextFile::read(dir.filePath("j.txt"));
            const QString again = dir.filePath("k.txt");
            TextFile::write(again, c.lines, c.encoding);
            QCOMPARE(readBytes(path), readBytes(again));
        }
    }

    // Appending to an absent file creates it in ANSI, with no break in front of the first line.
    void appendCreatesAnsiFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.txt");
        TextFile::append(path, {QString::fromUtf8("Ţară")});
        QCOMPARE(readBytes(path), QByteArray("\xDE"
                                             "ar\xE3\r\n"));
    }

    void failedAppendLeavesFileAsItWas()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("j.txt");
        putBytes(path, "start\r\n");
        {
            // The file has 7 bytes and the new line needs 502, so up to 93 bytes could get in
            // before the limit stops the write. None of them may remain.
            FileSizeLimit limit(100);
            QVERIFY_THROWS_EXCEPTION(OperationError, TextFile::append(path, {QString(500, QLatin1Char('-'))}));
        }
        QCOMPARE(readBytes(path), QByteArray("start\r\n"));
    }

    // A long text appended in parts is written a piece at a time: the same bytes as the joined text, a
    // character split across two pieces included, and a failure halfway leaves the file as it was.
    void appendInParts_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::newRow("ansi") << int(TextEncoding::Ansi);
        QTest::newRow("utf-8") << int(TextEncoding::Utf8Bom);
        QTest::newRow("utf-16 le") << int(TextEncoding::Utf16LE);
        QTest::newRow("utf-16 be") << int(TextEncoding::Utf16BE);
    }
    void appendInParts()
    {
        QFETCH(int, encoding);
        QTemporaryDir dir;
        const QByteArray before = TextFile::encode(QStringLiteral("start"), TextEncoding(encoding)); // no final break
        // A character of two halves where the first piece ends, letters beyond Latin-1 after it.
        const QString longPart = QString(64 * 1024 - 1, QLatin1Char('x')) + QString::fromUtf8("\U0001F600č\r\n") +
                                 QString(70 * 1024, QLatin1Char('y'));
        const QString shortPart = QString::fromUtf8("Ţară\r\n");
        const QString inParts = dir.filePath("parts.txt"), whole = dir.filePath("whole.txt");
        putBytes(inParts, before);
        putBytes(whole, before);
        // Parts are joined as they are, with no break between them; only the missing break after
        // "start" is added before the first. The emoji's halves are units 65,535 and 65,536
        // counted from 0, on either side of the 64 Ki boundary.
        TextFile::appendText(inParts, QList<QStringView>{longPart, shortPart, longPart});
        TextFile::appendText(whole, longPart + shortPart + longPart);
        QCOMPARE(readBytes(inParts), readBytes(whole));
        // The five are "start", the x line, the y line that runs on into the short part, the
        // second x line and the last y line without a break.
        QCOMPARE(TextFile::read(inParts).lines.size(), 5);
        {
            // Two long parts need at least 274,438 bytes, well over the 102,400 left. In ANSI
            // about 64 KiB fits before the failure, so what was already written has to be taken
            // off again.
            FileSizeLimit limit(readBytes(inParts).size() + 100 * 1024);
            QVERIFY_THROWS_EXCEPTION(OperationError, TextFile::appendText(inParts, QList<QStringView>{longPart, longPart}));
        }
        QCOMPARE(readBytes(inParts), readBytes(whole));
    }

    void appendToFolderThrows()
    {
        QTemporaryDir dir;
        try {
            TextFile::append(dir.path(), {"x"});
            QFAIL("no error");
        } catch (const OperationError& e) {
            QCOMPARE(e.message(), "Unable to write to " + dir.path());
        }
    }
    // What each change does to a file's stamp: a reader trusts its copy while size, time and identity hold;
    // the status change time tells even a change whose time was set back.
    void fileStamp_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("sameFile");
        QTest::addColumn<bool>("untouched");
        QTest::newRow("nothing") << "" << true << true;
        QTest::newRow("rewritten in place, time set back") << "inPlace" << true << false;
        QTest::newRow("rewritten, longer") << "longer" << false << false;
        QTest::newRow("replaced by another file") << "replaced" << false << false;
        QTest::newRow("removed") << "removed" << false << false;
    }
    void fileStamp()
    {
        QFETCH(QString, change);
        QFETCH(bool, sameFile);
        QFETCH(bool, untouched);
        QTemporaryDir dir;
        const QString path = dir.filePath("setup.ini");
        TextFile::write(path, {"[EDI]", "PCall=QX0ABC"});
        const FileStamp before = FileStamp::of(path);
        QVERIFY(before.exists && before.regular);
        QCOMPARE(before.size, QFileInfo(path).size());
        // The file system's clock is coarse: a change made at once could keep the times it has.
        QTRY_VERIFY(clockPassed(dir.path(), before));
        if (change == "inPlace" || change == "longer") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.write(change == "longer" ? "[EDI]\r\nPCall=QX0ABCD\r\n" : "[EDI]\r\nPCall=QX0XYZ\r\n");
            f.close();
            if (change == "inPlace") {
                const timespec when{before.mtimeNs / 1000000000, before.mtimeNs % 1000000000};
                const timespec times[2] = {when, when};
                QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
            }
        } else if (change == "replaced") {
            const QString other = dir.filePath("other.ini");
            TextFile::write(other, {"[EDI]", "PCall=QX0XYZ"});
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(other, path));
        } else if (change == "removed") {
            QVERIFY(QFile::remove(path));
        }
        const FileStamp now = FileStamp::of(path);
        QCOMPARE(now.sameFile(before), sameFile);
        QCOMPARE(now.untouchedSince(before), untouched);
        QCOMPARE(now.exists, change != "removed");
    }

    void stampOfAFolderIsNoRegularFile()
    {
        QTemporaryDir dir;
        const FileStamp folder = FileStamp::of(dir.path());
        QVERIFY(folder.exists);
        QVERIFY(!folder.regular);
        const FileStamp missing = FileStamp::of(dir.filePath("none"));
        QVERIFY(!missing.exists);
        QVERIFY(missing.sameFile(FileStamp()));
    }
};

// Starts the tests with a QCoreApplication, which is enough for file work and needs no display.
// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
