// The cluster protocol without a connection: band codes and ranges, received lines, spot cells,
// the bounded line splitter and the preset nodes file.
#include "cluster/ClusterNodes.h"
#include "cluster/ClusterProtocol.h"
#include "cluster/SpotRows.h"
#include "storage/IniStore.h"
#include "storage/TextFile.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A spot line with each field placed at its 1-based character position.
QString spotLine(const QString& spotter, const QString& frequency, const QString& dxCall, const QString& comment,
                 const QString& time)
{
    QString line = u"DX de "_s + spotter;
    // leftJustified() pads but does not cut. For "144300.0" the line is filled to 24 - 8 = 16, so
    // the frequency takes positions 17 to 24.
    line = line.leftJustified(24 - frequency.size(), u' ') + frequency; // frequency ends at 24
    line = line.leftJustified(26, u' ') + dxCall;                       // DX call from 27
    // The comment takes 30 characters, positions 40 to 69, even when it is empty.
    line = line.leftJustified(39, u' ') + comment.leftJustified(30, u' ');
    // Position 70 stays blank.
    line = line.leftJustified(70, u' ') + time; // time from 71
    return line;
}

} // namespace

class TestClusterProtocol : public QObject
{
    Q_OBJECT
private slots:
    void bandCode_data();
    void bandCode();
    void filterLines();
    void announcementRange_data();
    void announcementRange();
    void spotLineTest_data();
    void spotLineTest();
    void spotCells_data();
    void spotCells();
    void spotCellsByForm_data();
    void spotCellsByForm();
    void locatorInComment_data();
    void locatorInComment();
    void spotRows();
    void spotFrequency_data();
    void spotFrequency();
    void splitter();
    void splitterBoundsLongLines();
    void decodeReceived();
    void loopbackHosts_data();
    void loopbackHosts();
    void nodesFile();
};

void TestClusterProtocol::bandCode_data()
{
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("code");
    QTest::newRow("50 MHz") << u"50 MHz"_s << u"6m"_s;
    QTest::newRow("70 MHz") << u"70 MHz"_s << u"4m"_s;
    QTest::newRow("144 MHz") << u"144 MHz"_s << u"2m"_s;
    QTest::newRow("432 MHz") << u"432 MHz"_s << u"70cm"_s;
    QTest::newRow("1,3 GHz") << u"1,3 GHz"_s << u"23cm"_s;
    QTest::newRow("2,3 GHz") << u"2,3 GHz"_s << u"13cm"_s;
    QTest::newRow("3,4 GHz") << u"3,4 GHz"_s << u"9cm"_s;
    QTest::newRow("5,7 GHz") << u"5,7 GHz"_s << u"6cm"_s;
    QTest::newRow("10 GHz") << u"10 GHz"_s << u"3cm"_s;
    QTest::newRow("24 GHz") << u"24 GHz"_s << u"12mm"_s;
    QTest::newRow("47 GHz") << u"47 GHz"_s << u"6mm"_s;
    QTest::newRow("76 GHz") << u"76 GHz"_s << u"4mm"_s;
    // The highest bands share the one code shf.
    QTest::newRow("120 GHz") << u"120 GHz"_s << u"shf"_s;
    // The unit counts: 144 GHz must not be taken for 144 MHz, which gives 2m.
    QTest::newRow("144 GHz") << u"144 GHz"_s << u"shf"_s;
    QTest::newRow("248 GHz") << u"248 GHz"_s << u"shf"_s;
    // Band names are compared exactly, with case and decimal comma; a name that differs has an
    // empty code.
    QTest::newRow("lower case") << u"144 mhz"_s << QString();
    QTest::newRow("dot decimal") << u"1.3 GHz"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestClusterProtocol::bandCode()
{
    QFETCH(QString, band);
    QFETCH(QString, code);
    QCOMPARE(ClusterBandCode(band), code);
}

void TestClusterProtocol::filterLines()
{
    QCOMPARE(BandFilterLines(u"432 MHz"_s), QStringList({u"clear/spots all"_s, u"accept/spots on 70cm"_s}));
    // An unknown band leaves the code out but still gives two lines, the second ending in a blank.
    QCOMPARE(BandFilterLines(u"13 GHz"_s), QStringList({u"clear/spots all"_s, u"accept/spots on "_s}));
    // The parts are the DX call, the frequency in kHz and the comment, joined by single blanks.
    QCOMPARE(AnnouncementLine(u"OK1KHL"_s, u"144300"_s, u"KN24EK<TR>JN79US"_s), u"DX OK1KHL 144300 KN24EK<TR>JN79US"_s);
}

void TestClusterProtocol::announcementRange_data()
{
    QTest::addColumn<QString>("band");
    QTest::addColumn<qint64>("frequency");
    QTest::addColumn<bool>("accepted");
    // Frequencies are in kHz. The lower bound belongs to the range and the upper one does not:
    // 144000 and 147999 are accepted, 148000 is refused.
    QTest::newRow("144 lower bound") << u"144 MHz"_s << qint64(144000) << true;
    QTest::newRow("144 just below") << u"144 MHz"_s << qint64(143999) << false;
    QTest::newRow("144 last") << u"144 MHz"_s << qint64(147999) << true;
    QTest::newRow("144 upper bound") << u"144 MHz"_s << qint64(148000) << false;
    QTest::newRow("50") << u"50 MHz"_s << qint64(50150) << true;
    // This is the upper bound itself, so it is already outside.
    QTest::newRow("70 upper") << u"70 MHz"_s << qint64(70500) << false;
    QTest::newRow("432") << u"432 MHz"_s << qint64(432200) << true;
    QTest::newRow("1,3") << u"1,3 GHz"_s << qint64(1296200) << true;
    QTest::newRow("2,3 lower") << u"2,3 GHz"_s << qint64(2300000) << true;
    QTest::newRow("2,3 upper") << u"2,3 GHz"_s << qint64(2450000) << false;
    // The band has a code for the filter but no range for announcements, so even a frequency
    // inside the band is refused.
    QTest::newRow("10 GHz has no range") << u"10 GHz"_s << qint64(10368100) << false;
    QTest::newRow("unknown band") << u"145 MHz"_s << qint64(145000) << false;
}

void TestClusterProtocol::announcementRange()
{
    QFETCH(QString, band);
    QFETCH(qint64, frequency);
    QFETCH(bool, accepted);
    const auto range = AnnouncementBandRange(band);
    // A band without a range gives an empty result. It is tested first, so the bounds are read
    // just when they exist.
    QCOMPARE(range && frequency >= range->lower && frequency < range->upper, accepted);
}

void TestClusterProtocol::spotLineTest_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<bool>("spot");
    QTest::newRow("spot") << u"DX de YO2LDU:  144300.0  OK1KHL"_s << u"DX de YO2LDU:  144300.0  OK1KHL"_s << true;
    QTest::newRow("trailing blanks and CR") << u"DX de X: 1 Y   \r"_s << u"DX de X: 1 Y"_s << true;
    // Trimming takes control characters at the end as well as blanks.
    QTest::newRow("trailing tab and NUL") << u"DX de X: 1 Y\t\u0000"_s << u"DX de X: 1 Y"_s << true;
    QTest::newRow("lower case") << u"dx de YO2LDU: 144300.0 OK1KHL"_s << u"dx de YO2LDU: 144300.0 OK1KHL"_s << false;
    QTest::newRow("no blank after de") << u"DX deYO2LDU: 144300.0"_s << u"DX deYO2LDU: 144300.0"_s << false;
    // Trimming also removes the blank behind "de", so the prefix no longer matches and a line
    // without content is not a spot.
    QTest::newRow("only the prefix") << u"DX de    "_s << u"DX de"_s << false;
    QTest::newRow("greeting") << u"login: "_s << u"login:"_s << false;
    // Just the end is trimmed. A leading blank stays, because removing it would shift the fixed
    // positions, and the line is no spot.
    QTest::newRow("leading blank") << u" DX de X: 1 Y"_s << u" DX de X: 1 Y"_s << false;
}

void TestClusterProtocol::spotLineTest()
{
    QFETCH(QString, received);
    QFETCH(QString, trimmed);
    QFETCH(bool, spot);
    QCOMPARE(TrimLineEnd(received), trimmed);
    // The spot test works on the trimmed line, the same order in which received lines have to be
    // handled.
    QCOMPARE(IsSpotLine(TrimLineEnd(received)), spot);
}

void TestClusterProtocol::spotCells_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("cells");
    const QString comment = u"JN79US 59 TNX QSO BEST 73 GL !"_s; // 30 characters
    // Of the time field the first four digits are used: 1234Z KN05 gives 12.34, and what follows
    // is ignored.
    QTest::newRow("layout example") << spotLine(u"YO2LDU:"_s, u"144300.0"_s, u"OK1KHL"_s, comment, u"1234Z KN05"_s)
                                    << QStringList{u" 12.34"_s, u" 144300.0"_s, u" YO2LDU"_s, u" OK1KHL     "_s,
                                                   u" "_s + comment};
    // left(9) gives YO2LDU-SP, which fills positions 7 to 15 without a colon, so the spotter cell
    // stays blank and the other cells are unaffected.
    QTest::newRow("spotter without colon")
        << spotLine(u"YO2LDU-SPOTTER"_s.left(9), u"432200.0"_s, u"HA5X"_s, u"CQ"_s, u"0705Z"_s)
        << QStringList{u" 07.05"_s, u" 432200.0"_s, u" "_s, u" HA5X       "_s,
                       u" "_s + u"CQ"_s.leftJustified(30, u' ')};
    // The colon stands at position 18, too far right to end a spotter. Positions 16 to 18 hold
    // "ER:", which therefore lands in the frequency cell.
    QTest::newRow("colon past position 15")
        << u"DX de LONGSPOTTER:"_s << QStringList{u"."_s, u" ER:"_s, u" "_s, u" "_s, u" "_s};
    // The number runs from position 10 to 24, but the field begins at 16, so its first six digits
    // are cut off and 7890123.4 remains.
    QTest::newRow("frequency starting before 16")
        << u"DX de A: 1234567890123.4"_s << QStringList{u"."_s, u" 7890123.4"_s, u" A"_s, u" "_s, u" "_s};
    // The DX call has 11 places, positions 27 to 37, so the last two of its 13 letters are lost.
    QTest::newRow("DX call past 37") << spotLine(u"S:"_s, u"144000"_s, u"VERYLONGCALLS"_s, u"X"_s, u"1200"_s)
                                     << QStringList{u" 12.00"_s, u" 144000"_s, u" S"_s, u" VERYLONGCAL"_s,
                                                    u" X"_s + QString(29, u' ')};
    // Fields beyond the end of the line become a single blank, and the time keeps just its dot.
    QTest::newRow("short line") << u"DX de OK1A:"_s << QStringList{u"."_s, u" "_s, u" OK1A"_s, u" "_s, u" "_s};
    // The hours are there and the minutes are missing, so the cell ends with the dot.
    QTest::newRow("ends within the time")
        << spotLine(u"S:"_s, u"1"_s, u"C"_s, QString(), u"12"_s)
        << QStringList{u" 12."_s, u" 1"_s, u" S"_s, u" C"_s + QString(10, u' '), u" "_s + QString(30, u' ')};
}

void TestClusterProtocol::spotCells()
{
    QFETCH(QString, line);
    QFETCH(QStringList, cells);
    QCOMPARE(SpotCells(line), cells);
}

// A whole spot whose parts stand outside the columns (a skimmer's longer spotter, a node's own spacing) is read
// by the parts' form into cells of the same shape; a spot in the columns keeps its cells exactly.
void TestClusterProtocol::spotCellsByForm_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("cells");
    // The time at 68 and the frequency ending at 25: the columns read "41Z.", "144300." and a stray "15".
    QTest::newRow("skimmer") << u"DX de OK1ABC-#:  144300.0 OK9XYZ       CW 15 dB 22 WPM CQ          1541Z"_s
                             << QStringList{u" 15.41"_s, u" 144300.0"_s, u" OK1ABC-#"_s, u" OK9XYZ     "_s,
                                            u" CW 15 dB 22 WPM CQ"_s + QString(12, u' ')};
    QTest::newRow("locator after the time")
        << u"DX de OK1ABC-#:   432200.0  HA5X  JN97 tropo 1205Z JN79"_s
        << QStringList{u" 12.05"_s, u" 432200.0"_s, u" OK1ABC-#"_s, u" HA5X       "_s, u" JN97 tropo"_s + QString(20, u' ')};
    QTest::newRow("no comment, no blank after the colon")
        << u"DX de LONGERSPOTTER-2:144300.0 S51A 0930Z"_s
        << QStringList{u" 09.30"_s, u" 144300.0"_s, u" LONGERSPOTTER-2"_s, u" S51A       "_s, u" "_s + QString(30, u' ')};
    QTest::newRow("a time in the comment: the last is the spot's")
        << u"DX de A-#: 144300.0 QX1AA QRV 1200Z on 1296 1301Z"_s
        << QStringList{u" 13.01"_s, u" 144300.0"_s, u" A-#"_s, u" QX1AA      "_s, u" QRV 1200Z on 1296"_s + QString(13, u' ')};
    // In the columns: exactly as cut from them, trailing blanks included.
    const QString comment = u"JN79US 59 TNX QSO BEST 73 GL !"_s;
    QTest::newRow("standard columns")
        << spotLine(u"YO2LDU:"_s, u"144300.0"_s, u"OK1KHL"_s, comment, u"1234Z KN05"_s)
        << QStringList{u" 12.34"_s, u" 144300.0"_s, u" YO2LDU"_s, u" OK1KHL     "_s, u" "_s + comment};
    QTest::newRow("no time: the columns")
        << u"DX de OK1ABC-#:  144300.0 OK9XYZ       CW"_s
        << QStringList{u"."_s, u" 144300."_s, u" OK1ABC-#"_s, u" OK9XYZ     "_s, u" CW"_s};
}

void TestClusterProtocol::spotCellsByForm()
{
    QFETCH(QString, line);
    QFETCH(QStringList, cells);
    QCOMPARE(SpotCells(line), cells);
    SpotRows rows;
    rows.AppendSpotRow(line);
    QCOMPARE(rows.row(1), cells);
}

void TestClusterProtocol::locatorInComment_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("locator");
    QTest::newRow("square") << u" JN89 tropo"_s << u"JN89"_s;
    QTest::newRow("full, lower case") << u"tnx jn89ab 59"_s << u"JN89AB"_s;
    QTest::newRow("the first of two") << u"KN05 -> JN89"_s << u"KN05"_s;
    QTest::newRow("none") << u"CQ 15 dB 22 WPM"_s << QString();
    QTest::newRow("inside a word") << u"XJN89 JN89ABC"_s << QString();
    QTest::newRow("past R") << u"SN89"_s << QString();
    QTest::newRow("punctuation around") << u"(KN24EK)"_s << u"KN24EK"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestClusterProtocol::locatorInComment()
{
    QFETCH(QString, comment);
    QFETCH(QString, locator);
    QCOMPARE(LocatorInComment(comment), locator);
}

void TestClusterProtocol::spotRows()
{
    SpotRows rows;
    // A new list has the header row and one blank row, and counts as empty.
    QCOMPARE(rows.rowCount(), 2);
    QVERIFY(rows.isEmpty());
    rows.AppendSpotRow(u"DX de A: 144300 B"_s);
    // The first spot fills the blank row, so the count stays at 2; from the second on, rows are
    // added.
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.cell(1, SpotRows::ColSpotter), u" A"_s);
    QCOMPARE(rows.selectedRow(), 1);
    rows.AppendSpotRow(u"DX de C: 144300 D"_s);
    QCOMPARE(rows.rowCount(), 3);
    QCOMPARE(rows.selectedRow(), 2);
    for (int i = 0; i < 48; ++i)
        rows.AppendSpotRow(u"DX de E: 144300 F"_s);
    // Three rows plus 48 spots make 51.
    QCOMPARE(rows.rowCount(), 51);
    rows.setHeaderTexts({u" Time"_s, u" F"_s, u" S"_s, u" C"_s, u" M"_s});
    rows.ClearSpot();
    QCOMPARE(rows.rowCount(), 2);
    // Clearing leaves the blank row without even the leading blank that the cells of a spot have.
    QCOMPARE(rows.row(1), QStringList(5, QString()));
    // The header texts survive the clearing; they belong to row 0, which is not emptied.
    QCOMPARE(rows.cell(0, 0), u" Time"_s);
    QCOMPARE(rows.selectedRow(), 1);
}

void TestClusterProtocol::spotFrequency_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<qint64>("hz"); // -1: not a frequency
    // The cell is in kHz and the result in Hz, so 144300.0 becomes 144300000. Blanks in front are
    // accepted.
    QTest::newRow("kHz with a decimal") << "  144300.0" << qint64(144300000);
    QTest::newRow("whole kHz") << "432174" << qint64(432174000);
    // Three decimals of a kHz are whole hertz, and the last digit must not suffer from rounding.
    QTest::newRow("hertz kept exactly") << "144300.125" << qint64(144300125);
    QTest::newRow("decimal comma") << "1296200,5" << qint64(1296200500);
    // This value does not fit in 32 bits, so the calculation has to be done in 64.
    QTest::newRow("microwave") << "10368100.0" << qint64(10368100000);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("zero") << "0.0" << qint64(-1);
    QTest::newRow("text") << "QX1AA" << qint64(-1);
    // A fourth decimal would be a fraction of a hertz; the cell is refused, not rounded.
    QTest::newRow("four decimals") << "144300.1234" << qint64(-1);
    QTest::newRow("negative") << "-144300" << qint64(-1);
    // One kHz above 300 GHz, the first whole kHz that is refused.
    QTest::newRow("above 300 GHz") << "300000001" << qint64(-1);
}

void TestClusterProtocol::spotFrequency()
{
    QFETCH(QString, cell);
    QFETCH(qint64, hz);
    // value_or() turns the empty result into the -1 used in the table.
    QCOMPARE(SpotFrequencyHz(cell).value_or(-1), hz);
}

void TestClusterProtocol::splitter()
{
    LineSplitter splitter;
    QList<QByteArray> lines;
    splitter.feed("greeting\r\nlogin: ", lines);
    QCOMPARE(lines, QList<QByteArray>({"greeting"}));
    // The 7 bytes of "login: " have no LF yet and wait for the next feed().
    QCOMPARE(splitter.pendingBytes(), 7);
    // The first part completes the waiting prompt. The second ends in a CR whose LF has not come,
    // so it is held back whole.
    splitter.feed("QX0ABC\nDX de A: 1 B\r", lines);
    QCOMPARE(lines, QList<QByteArray>({"greeting", "login: QX0ABC"}));
    // The first LF ends the waiting line and drops the CR that came with the previous piece. The
    // second LF ends an empty line, which is reported too.
    splitter.feed("\n\n", lines);
    // A CR alone is part of the line; only the one before LF is dropped.
    QCOMPARE(lines, QList<QByteArray>({"greeting", "login: QX0ABC", "DX de A: 1 B", ""}));
    lines.clear();
    splitter.feed("a\rb\r\n", lines);
    QCOMPARE(lines, QList<QByteArray>({"a\rb"}));
}

void TestClusterProtocol::splitterBoundsLongLines()
{
    LineSplitter splitter(4096);
    QList<QByteArray> lines;
    const QByteArray chunk(64 * 1024, 'x');
    // 16 pieces of 64 KB; the bound is checked after each piece, not just at the end.
    for (int i = 0; i < 16; ++i) { // one line of 1 MB without LF
        splitter.feed(chunk, lines);
        QVERIFY(splitter.pendingBytes() <= 4096);
    }
    QVERIFY(lines.isEmpty());
    // The line is already full, so "yyy" is dropped. The LF still ends it, and the next line
    // starts with an empty buffer.
    splitter.feed("yyy\r\nDX de A: 1 B\r\n", lines);
    QCOMPARE(lines.size(), 2);
    // The first 4096 bytes are what is kept of the megabyte.
    QCOMPARE(lines[0], QByteArray(4096, 'x'));
    QCOMPARE(lines[1], QByteArray("DX de A: 1 B"));
    QCOMPARE(splitter.pendingBytes(), 0);
}

void TestClusterProtocol::decodeReceived()
{
    // The literal is split after \x8d because the "e" that follows is a hex digit and would
    // otherwise become part of the escape.
    QCOMPARE(DecodeReceivedLine("DX de OK1A: 144300 OK2B Kmito\xc4\x8d"
                                "et"),
             u"DX de OK1A: 144300 OK2B Kmitočet"_s);
    // Not UTF-8: read as Windows-1250 (0xE8 is "č" there).
    QCOMPARE(DecodeReceivedLine("DX de OK1A: Kmito\xe8"
                                "et"),
             u"DX de OK1A: Kmitočet"_s);
    // Control characters keep their place as blanks, so the fixed positions stay right.
    const QString withNul = DecodeReceivedLine(QByteArray("DX de A\0B:", 10));
    // The length 10 given above is needed because the text contains a NUL, where a plain literal
    // would end.
    QCOMPARE(withNul, u"DX de A B:"_s);
    QByteArray garbage;
    // The 256 byte values in a row are not valid UTF-8, so they are read byte by byte.
    for (int i = 0; i < 256; ++i)
        garbage.append(char(i));
    const QString decoded = DecodeReceivedLine(garbage);
    // One character per byte: a lost or doubled character would shift the fields behind it.
    QCOMPARE(decoded.size(), 256);
    QCOMPARE(SpotCells(decoded).size(), 5);
}

void TestClusterProtocol::loopbackHosts_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("loopback");
    QTest::newRow("localhost") << u"localhost"_s << true;
    QTest::newRow("LOCALHOST") << u"LOCALHOST"_s << true;
    QTest::newRow("127.0.0.1") << u"127.0.0.1"_s << true;
    // The whole 127 network counts as this machine, not just 127.0.0.1.
    QTest::newRow("127.1.2.3") << u"127.1.2.3"_s << true;
    QTest::newRow("::1") << u"::1"_s << true;
    QTest::newRow("public name") << u"dx.example.org"_s << false;
    QTest::newRow("private address") << u"192.168.1.10"_s << false;
    // The beginning "127." is not enough: the host has to be an address, or a public name would
    // pass as local.
    QTest::newRow("name starting like loopback") << u"127.example.org"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestClusterProtocol::loopbackHosts()
{
    QFETCH(QString, host);
    QFETCH(bool, loopback);
    QCOMPARE(IsLoopbackHost(host), loopback);
}

void TestClusterProtocol::nodesFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"nodes.ini"_s);
    const QList<ClusterNode> defaults = DefaultClusterNodes();
    // The presets have a fixed number, and the loops below index both lists by it.
    QCOMPARE(defaults.size(), kClusterNodeCount);

    // Missing: written with the defaults.
    QList<ClusterNode> nodes = LoadClusterNodes(path);
    QVERIFY(QFile::exists(path));
    QCOMPARE(nodes.size(), kClusterNodeCount);
    for (int i = 0; i < kClusterNodeCount; ++i) {
        QCOMPARE(nodes[i].label, defaults[i].label);
        QCOMPARE(nodes[i].host, defaults[i].host);
        QCOMPARE(nodes[i].port, defaults[i].port);
    }
    IniStore store(path);
    // Section names count from 1 and the list from 0, so Nod5 is defaults[4].
    QCOMPARE(store.readString(u"Nod5"_s, u"Host"_s, QString()), defaults[4].host);

    // An operator's edit is read back and never overwritten; a bad port reads as 0.
    store.writeString(u"Nod2"_s, u"Label"_s, u"MYNODE"_s);
    store.writeString(u"Nod2"_s, u"Host"_s, u"node.example.org"_s);
    store.writeString(u"Nod2"_s, u"Port"_s, u"8000"_s);
    // 70000 is above 65535, the highest port. It must come back as 0 and not wrapped to 70000 -
    // 65536 = 4464.
    store.writeString(u"Nod3"_s, u"Port"_s, u"70000"_s);
    nodes = LoadClusterNodes(path);
    QCOMPARE(nodes[1].label, u"MYNODE"_s);
    QCOMPARE(nodes[1].host, u"node.example.org"_s);
    QCOMPARE(nodes[1].port, quint16(8000));
    QCOMPARE(nodes[2].port, quint16(0));
    // The file is opened afresh, to see that loading has not written the defaults over the edit.
    QCOMPARE(IniStore(path).readString(u"Nod2"_s, u"Host"_s, QString()), u"node.example.org"_s);

    // A file that cannot be written leaves the defaults in use.
    const QString unwritable = dir.filePath(u"missing-folder/nodes.ini"_s);
    // The folder does not exist, so the file can be neither read nor created; loading still
    // returns the complete list.
    nodes = LoadClusterNodes(unwritable);
    QCOMPARE(nodes.size(), kClusterNodeCount);
    QCOMPARE(nodes[0].host, defaults[0].host);
}

QTEST_GUILESS_MAIN(TestClusterProtocol)
#include "tst_clusterprotocol.moc"
