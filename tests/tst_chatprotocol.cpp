// The chat's pieces below the client: the line reader, the decoding of lines and callsigns, the frames of the
// pipe dialect, sked times and frequencies read from a line, the contest's marks, the users filter, kst.ini.
#include "chat/ChatFrame.h"
#include "chat/ChatLineReader.h"
#include "chat/ChatMarks.h"
#include "chat/ChatMessagesModel.h"
#include "chat/ChatRooms.h"
#include "chat/ChatSettings.h"
#include "chat/ChatSked.h"
#include "chat/ChatSkedsModel.h"
#include "chat/ChatSkedText.h"
#include "chat/ChatText.h"
#include "chat/ChatUsersFilter.h"
#include "chat/ChatUsersModel.h"
#include "contest/Locator.h"
#include "log/LogRows.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
LogRows* rowsOf(const QList<QPair<QString, QString>>& contacts, QObject* parent)
{
    auto* rows = new LogRows(parent);
    QVector<QStringList> data;
    for (const auto& c : contacts) {
        QStringList r(LogRows::ColumnCount);
        r[LogRows::ColCall] = c.first;
        r[LogRows::ColLocator] = c.second;
        data.append(r);
    }
    rows->setDataRows(data);
    return rows;
}

ChatUser user(const QString& call, const QString& locator)
{
    ChatUser u;
    u.call = call;
    u.locator = locator;
    return u;
}

mode_t modeOf(const QString& path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}
}

class TestChatProtocol : public QObject
{
    Q_OBJECT
private slots:
    void lineReader_data();
    void lineReader();
    void endlessLineStaysBounded();
    void decode_data();
    void decode();
    void calls_data();
    void calls();
    void frames_data();
    void frames();
    void times_data();
    void times();
    void rooms();
    void skedReading_data();
    void skedReading();
    void skedReminders();
    void skedSharedAsText();
    void otherStationLinesAreNoSkeds_data();
    void otherStationLinesAreNoSkeds();
    void marks();
    void usersModel();
    void usersFilter();
    void messagesBounded();
    void settingsFile();
};

void TestChatProtocol::lineReader_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    QTest::newRow("CR LF") << L{"UE|2|3|\r\nCK|\r\n"} << L{"UE|2|3|", "CK|"};
    QTest::newRow("LF only") << L{"a\nb\n"} << L{"a", "b"};
    QTest::newRow("unended line waits") << L{"a\nb"} << L{"a"};
    QTest::newRow("split anywhere") << L{"CH|2", "|1|", "\r", "\nCK", "|\n"} << L{"CH|2|1|", "CK|"};
    QTest::newRow("telnet option") << L{"\xff\xfb\x01hello\r\n"} << L{"hello"};
    QTest::newRow("telnet option split") << L{"he\xff", "\xfd", "\x03llo\n"} << L{"hello"};
    QTest::newRow("telnet sub-negotiation") << L{"a\xff\xfa\x18\x01\xff\xf0" "b\n"} << L{"ab"};
    QTest::newRow("IAC IAC is the byte") << L{"x\xff\xffy\n"} << L{"x\xffy"};
    QTest::newRow("NUL dropped") << L{QByteArray("a\0b\n", 4)} << L{"ab"};
    QTest::newRow("empty line kept") << L{"\r\n"} << L{""};
}

void TestChatProtocol::lineReader()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QByteArray>, lines);
    ChatLineReader reader;
    QList<QByteArray> got;
    for (const QByteArray& c : chunks)
        got += reader.feed(c);
    QCOMPARE(got, lines);
}

void TestChatProtocol::endlessLineStaysBounded()
{
    ChatLineReader reader(100);
    QList<QByteArray> got;
    const QByteArray block(1000, 'x');
    for (int i = 0; i < 1000; ++i) // a megabyte without a line break
        got += reader.feed(block);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0].size(), 100);
    QVERIFY(reader.pending().size() < 100);
    got = reader.feed("tail\nCK|\n");
    QCOMPARE(got, (QList<QByteArray>{"CK|"})); // the rest of the long line dropped, the next one whole
}

void TestChatProtocol::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("QRV 144.300") << QStringLiteral("QRV 144.300");
    QTest::newRow("utf-8") << QByteArray("Jana \xc5\xbd") << QStringLiteral("Jana Ž");
    QTest::newRow("latin-1 fallback") << QByteArray("QX9\xd8" "BC") << QStringLiteral("QX9ØBC");
    QTest::newRow("amp") << QByteArray("Tom 6&amp;2m") << QStringLiteral("Tom 6&2m");
    QTest::newRow("numeric") << QByteArray("&#9889; fast") << QStringLiteral("\u26A1 fast");
    QTest::newRow("hex") << QByteArray("&#x41;") << QStringLiteral("A");
    QTest::newRow("lt gt") << QByteArray("&lt;b&gt;") << QStringLiteral("<b>");
    QTest::newRow("unknown kept") << QByteArray("a &nope; b") << QStringLiteral("a &nope; b");
    QTest::newRow("lone amp") << QByteArray("R&D") << QStringLiteral("R&D");
    QTest::newRow("NUL entity kept") << QByteArray("&#0;") << QStringLiteral("&#0;");
    QTest::newRow("surrogate kept") << QByteArray("&#55296;") << QStringLiteral("&#55296;");
    QTest::newRow("huge kept") << QByteArray("&#99999999;") << QStringLiteral("&#99999999;");
    QTest::newRow("controls dropped") << QByteArray("a\x07" "b\x1b" "c") << QStringLiteral("abc");
}

void TestChatProtocol::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeChatLine(bytes), text);
}

void TestChatProtocol::calls_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("clean");
    QTest::addColumn<QString>("base");
    QTest::newRow("plain") << "qx9abc" << "QX9ABC" << "QX9ABC";
    QTest::newRow("slashed zero") << QStringLiteral("QX9Øbc") << "QX90BC" << "QX90BC";
    QTest::newRow("login suffix") << "QX5MNO-2" << "QX5MNO-2" << "QX5MNO";
    QTest::newRow("two-digit suffix") << "QX9ABC-70" << "QX9ABC-70" << "QX9ABC";
    QTest::newRow("portable") << "QX4JKL/P" << "QX4JKL/P" << "QX4JKL/P";
    QTest::newRow("letter suffix kept") << "QX1-A" << "QX1-A" << "QX1-A";
    QTest::newRow("blanks dropped") << " QX1 ABC " << "QX1ABC" << "QX1ABC";
    QTest::newRow("cut at 20") << QString(40, QLatin1Char('A')) << QString(20, QLatin1Char('A'))
                               << QString(20, QLatin1Char('A'));
}

void TestChatProtocol::calls()
{
    QFETCH(QString, raw);
    QFETCH(QString, clean);
    QFETCH(QString, base);
    QCOMPARE(CleanChatCall(raw), clean);
    QCOMPARE(BaseChatCall(raw), base);
}

void TestChatProtocol::frames_data()
{
    using K = ChatFrame::Kind;
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("addressee");
    QTest::addColumn<int>("state");
    QTest::newRow("accepted") << "LOGSTAT|100|2|testserver|TESTKEY|0|3|" << int(K::LoginStatus) << 0 << "" << ""
                              << "2" << "" << 0;
    QTest::newRow("refused") << "LOGSTAT|114|Wrong password!|" << int(K::LoginStatus) << 0 << "" << ""
                             << "Wrong password!" << "" << 0;
    QTest::newRow("user") << "UA0|2|QX1ABC|Peter 2m/70cm|JO60AB|0|" << int(K::User) << 2 << "QX1ABC" << "JO60AB"
                          << "" << "" << 0;
    QTest::newRow("away user") << "UA0|2|QX2DEF|Jana 144 only|jn79hk|1|" << int(K::User) << 2 << "QX2DEF" << "JN79HK"
                               << "" << "" << 1;
    QTest::newRow("bad locator") << "UA0|2|QX3GHI|Tom|JO6|0|" << int(K::User) << 2 << "QX3GHI" << "" << "" << "" << 0;
    QTest::newRow("joined") << "UA5|2|QX7STU|Lea 10G|JO20HI|0|" << int(K::UserJoined) << 2 << "QX7STU" << "JO20HI"
                            << "" << "" << 0;
    QTest::newRow("left") << "UR6|2|QX5MNO-2|" << int(K::UserLeft) << 2 << "QX5MNO-2" << "" << "" << "" << 0;
    QTest::newRow("state") << "US4|2|QX1ABC|1|" << int(K::UserState) << 2 << "QX1ABC" << "" << "" << "" << 1;
    QTest::newRow("changed") << "UM3|2|QX1ABC|Peter back|JO60AB|0|" << int(K::UserChanged) << 2 << "QX1ABC"
                             << "JO60AB" << "" << "" << 0;
    QTest::newRow("end") << "UE|2|3|" << int(K::UsersEnd) << 2 << "3" << "" << "" << "" << 3;
    QTest::newRow("locator") << "LOC|1767225900|QX7STU|JO20HJ|" << int(K::Locator) << 0 << "QX7STU" << "JO20HJ" << ""
                             << "" << 0;
    QTest::newRow("public") << "CH|2|1767225720|QX1ABC|Peter 2m/70cm|0|QRV 432.210 now, beaming NE|0|"
                            << int(K::Message) << 2 << "QX1ABC" << "" << "QRV 432.210 now, beaming NE" << "" << 0;
    QTest::newRow("directed") << "CH|2|1767225780|QX2DEF|Jana|0|pse sked 144.300 in 5 min?|QX9ABC|" << int(K::Message)
                              << 2 << "QX2DEF" << "" << "pse sked 144.300 in 5 min?" << "QX9ABC" << 0;
    QTest::newRow("history") << "CR|2|1767225600|QX3GHI|Tom 11el|0|CQ 144.300 pse QRZ|0|" << int(K::History) << 2
                             << "QX3GHI" << "" << "CQ 144.300 pse QRZ" << "" << 0;
    QTest::newRow("probe") << "CK|" << int(K::Probe) << 0 << "" << "" << "" << "" << 0;
    QTest::newRow("dx spot") << "DM|0|1767225600|1200|QX1ABC|144300|QX2DEF|tnx|JO60AB|JN79HK|" << int(K::Ignored) << 0
                             << "" << "" << "" << "" << 0;
    QTest::newRow("greeting") << "KST test server: please send LOGIN" << int(K::Text) << 0 << "" << ""
                              << "KST test server: please send LOGIN" << "" << 0;
    QTest::newRow("unknown opcode") << "ZZ|1|2|" << int(K::Text) << 0 << "" << "" << "ZZ|1|2|" << "" << 0;
    QTest::newRow("short chat line") << "CH|2|17|" << int(K::Text) << 0 << "" << "" << "CH|2|17|" << "" << 0;
    QTest::newRow("lower-case opcode") << "ck|" << int(K::Probe) << 0 << "" << "" << "" << "" << 0;
    QTest::newRow("lone bar") << "|" << int(K::Text) << 0 << "" << "" << "|" << "" << 0;
    QTest::newRow("empty") << "" << int(K::Text) << 0 << "" << "" << "" << "" << 0;
}

void TestChatProtocol::frames()
{
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(int, room);
    QFETCH(QString, call);
    QFETCH(QString, locator);
    QFETCH(QString, text);
    QFETCH(QString, addressee);
    QFETCH(int, state);
    const ChatFrame f = ParseChatFrame(line);
    QCOMPARE(int(f.kind), kind);
    QCOMPARE(f.room, room);
    if (f.kind != ChatFrame::Kind::UsersEnd)
        QCOMPARE(f.call, call);
    QCOMPARE(f.locator, locator);
    if (f.kind != ChatFrame::Kind::LoginStatus)
        QCOMPARE(f.text, text);
    else
        QCOMPARE(f.code == 100 ? QStringLiteral("2") : f.text, text);
    QCOMPARE(f.addressee, addressee);
    QCOMPARE(f.state, state);
}

void TestChatProtocol::times_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("iso");
    QTest::newRow("unix") << "1767225720" << "2026-01-01T00:02:00Z";
    QTest::newRow("digits") << "20260101120500" << "2026-01-01T12:05:00Z";
    QTest::newRow("garbage") << "soon" << "";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("negative") << "-5" << "";
    QTest::newRow("too long") << "1234567890123456" << "";
    QTest::newRow("bad date") << "20261399999999" << "";
}

void TestChatProtocol::times()
{
    QFETCH(QString, field);
    QFETCH(QString, iso);
    const QDateTime t = ParseChatTime(field);
    QCOMPARE(t.isValid() ? t.toUTC().toString(Qt::ISODate) : QString(), iso);
}

void TestChatProtocol::rooms()
{
    QCOMPARE(ChatRoomName(2), QStringLiteral("144/432 MHz"));
    QCOMPARE(ChatRoomName(13), QStringLiteral("40 MHz"));
    QVERIFY(ChatRoomName(0).isEmpty());
    QVERIFY(ChatRoomName(14).isEmpty());
    QCOMPARE(ChatRoomForBand(QStringLiteral("50 MHz")), 1);
    QCOMPARE(ChatRoomForBand(QStringLiteral("70 MHz")), 1);
    QCOMPARE(ChatRoomForBand(QStringLiteral("144 MHz")), 2);
    QCOMPARE(ChatRoomForBand(QStringLiteral("432 MHz")), 2);
    QCOMPARE(ChatRoomForBand(QStringLiteral("1,3 GHz")), 3);
    QCOMPARE(ChatRoomForBand(QStringLiteral("10 GHz")), 3);
    QCOMPARE(ChatRoomForBand(QString()), 2);
}

void TestChatProtocol::skedReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("time"); // HH:mm on the given day ("+1" for the next day), empty for none
    QTest::newRow("at") << "pse sked 432.210 at 1230" << "432.210" << "12:30";
    QTest::newRow("at colon") << "1296.2 at 12:45?" << "1296.2" << "12:45";
    QTest::newRow("at sign") << "ok 144.390 @1305" << "144.390" << "13:05";
    QTest::newRow("zulu") << "QRV 2320.150 1400z" << "2320.150" << "14:00";
    QTest::newRow("in minutes") << "pse sked 144.300 in 5 min?" << "144.300" << "12:05";
    QTest::newRow("no time") << "QRV 432.210 now" << "432.210" << "";
    QTest::newRow("no frequency") << "sked at 1230 pse" << "" << "12:30";
    QTest::newRow("tomorrow") << "at 0010 on 10368.100" << "10368.100" << "+1 00:10";
    QTest::newRow("an hour ago is today") << "at 1130 432.2" << "432.2" << "11:30";
    QTest::newRow("small number is no frequency") << "59 5.9 tnx 144.174" << "144.174" << "";
    QTest::newRow("part of a locator line") << "JO60AB 1.5 km" << "" << "";
    QTest::newRow("bad hour") << "at 2599 432.1" << "432.1" << "";
}

void TestChatProtocol::skedReading()
{
    QFETCH(QString, text);
    QFETCH(QString, frequency);
    QFETCH(QString, time);
    const QDateTime now(QDate(2026, 6, 6), QTime(12, 0, 30), Qt::UTC);
    const SkedReading r = ReadSkedFromText(text, now);
    QCOMPARE(r.frequency, frequency);
    QString got;
    if (r.time.isValid())
        got = (r.time.date() > now.date() ? QStringLiteral("+1 ") : QString())
              + r.time.toString(QStringLiteral("HH:mm"));
    QCOMPARE(got, time);
}

void TestChatProtocol::skedReminders()
{
    ChatSkedsModel skeds;
    QSignalSpy due(&skeds, &ChatSkedsModel::reminderDue);
    const QDateTime at(QDate(2026, 6, 6), QTime(12, 30), Qt::UTC);
    ChatSked s;
    s.call = QStringLiteral("QX1ABC");
    s.time = at;
    skeds.add(s);
    ChatSked untimed;
    untimed.call = QStringLiteral("QX2DEF");
    skeds.add(untimed);
    ChatSked cancelled = s;
    cancelled.call = QStringLiteral("QX3GHI");
    const int third = skeds.add(cancelled);
    skeds.setStatus(third, ChatSked::Status::Cancelled);
    QVERIFY(skeds.checkReminders(at.addSecs(-61)).isEmpty());
    QCOMPARE(skeds.checkReminders(at.addSecs(-60)), QList<int>{0});
    QCOMPARE(due.size(), 1);
    QVERIFY(skeds.checkReminders(at.addSecs(-30)).isEmpty()); // once
    QCOMPARE(skeds.data(skeds.index(2, ChatSkedsModel::ColStatus), Qt::DisplayRole).toString(),
             QStringLiteral("cancelled"));
}

void TestChatProtocol::skedSharedAsText()
{
    ChatSked s;
    s.call = QStringLiteral("QX1ABC");
    s.locator = QStringLiteral("KN25IA");
    s.band = QStringLiteral("1,3 GHz");
    s.frequency = QStringLiteral("1296.200");
    s.time = QDateTime(QDate(2026, 6, 6), QTime(12, 30), Qt::UTC);
    s.note = QStringLiteral("pse sked 1296.200 at 1230 | beaming NE");
    const QString text = SkedToStationText(s);
    QCOMPARE(text, QStringLiteral("SKED QX1ABC KN25IA 1296.200 2026-06-06T12:30Z 1,3 GHz | pse sked 1296.200 at 1230 | "
                                  "beaming NE"));
    const std::optional<ChatSked> back = SkedFromStationText(text);
    QVERIFY(back);
    QCOMPARE(back->call, s.call);
    QCOMPARE(back->locator, s.locator);
    QCOMPARE(back->band, s.band);
    QCOMPARE(back->frequency, s.frequency);
    QCOMPARE(back->time, s.time);
    QCOMPARE(back->note, s.note);
    // What is not known travels as "-"; a long note is cut to the station chat's limit.
    ChatSked bare;
    bare.call = QStringLiteral("QX2DEF");
    bare.note = QString(500, QLatin1Char('x'));
    const QString short200 = SkedToStationText(bare);
    QCOMPARE(short200.size(), 200);
    QVERIFY(short200.startsWith(QLatin1String("SKED QX2DEF - - - - | xxx")));
    const std::optional<ChatSked> bareBack = SkedFromStationText(short200);
    QVERIFY(bareBack);
    QVERIFY(bareBack->locator.isEmpty() && bareBack->frequency.isEmpty() && !bareBack->time.isValid());
    QVERIFY(bareBack->band.isEmpty());
    ChatSkedsModel skeds;
    skeds.add(s);
    QVERIFY(skeds.contains(*back));
    QVERIFY(!skeds.contains(*bareBack));
}

void TestChatProtocol::otherStationLinesAreNoSkeds_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain chat") << "QX1ABC worked on 432";
    QTest::newRow("sked word only") << "SKED with QX1ABC at 1230?";
    QTest::newRow("bad locator") << "SKED QX1ABC ZZ99ZZ 432.210 - 432 MHz | x";
    QTest::newRow("bad frequency") << "SKED QX1ABC KN25IA soon - 432 MHz | x";
    QTest::newRow("bad time") << "SKED QX1ABC KN25IA 432.210 2026-13-40T99:99Z 432 MHz | x";
    QTest::newRow("no bar") << "SKED QX1ABC KN25IA 432.210 - 432 MHz";
    QTest::newRow("lower case") << "sked QX1ABC KN25IA 432.210 - 432 MHz | x";
}

void TestChatProtocol::otherStationLinesAreNoSkeds()
{
    QFETCH(QString, text);
    QVERIFY(!SkedFromStationText(text));
}

void TestChatProtocol::marks()
{
    QObject owner;
    LogRows* band = rowsOf({{"QX1ABC", "JO60AB"}, {"QX4JKL/P", "JO41CX"}}, &owner);
    LogRows* other = rowsOf({{"QX2DEF", "JN79HK"}, {"qx1abc", "JO60AB"}}, &owner);
    ChatMarks marks;
    marks.rebuild(band, {other});
    QCOMPARE(marks.marksFor("QX1ABC", "JO60AB"), ChatMarks::WorkedHere | ChatMarks::WorkedOtherBand);
    QCOMPARE(marks.marksFor("QX1ABC-2", "JO60AB"), ChatMarks::WorkedHere | ChatMarks::WorkedOtherBand);
    QCOMPARE(marks.marksFor("QX2DEF", "JN79HK"), ChatMarks::WorkedOtherBand | ChatMarks::NewSquare);
    QCOMPARE(marks.marksFor("QX7STU", "JO60XX"), int(ChatMarks::None)); // JO60 is in the band's log
    QCOMPARE(marks.marksFor("QX7STU", "JO20HI"), int(ChatMarks::NewSquare));
    QCOMPARE(marks.marksFor("QX7STU", ""), int(ChatMarks::None));
    QCOMPARE(marks.marksFor("QX4JKL/P", "JO41CX"), int(ChatMarks::WorkedHere));
    // The empty log and no other bands: every square new, nobody worked.
    LogRows empty;
    marks.rebuild(&empty, {});
    QCOMPARE(marks.marksFor("QX1ABC", "JO60AB"), int(ChatMarks::NewSquare));
}

void TestChatProtocol::usersModel()
{
    ChatUsersModel model;
    model.setOwnLocator(QStringLiteral("KN24EK"));
    model.resetUsers({user("QX1ABC", "KN25IA"), user("QX2DEF", ""), user("QX1ABC", "KN34AA")});
    QCOMPARE(model.rowCount(), 2); // a call twice in one list is one user
    QCOMPARE(model.user(0).locator, QStringLiteral("KN34AA"));
    QCOMPARE(model.user(0).qrb, ContactQrb(QStringLiteral("KN24EK"), QStringLiteral("KN34AA")));
    QCOMPARE(model.user(0).qtf, ContactQtf(QStringLiteral("KN24EK"), QStringLiteral("KN34AA")));
    QCOMPARE(model.user(1).qrb, -1);
    QVERIFY(model.data(model.index(1, ChatUsersModel::ColQrb), Qt::DisplayRole).toString().isEmpty());
    model.setAway(QStringLiteral("qx2def"), true);
    QCOMPARE(model.data(model.index(1, ChatUsersModel::ColCall), Qt::DisplayRole).toString(),
             QStringLiteral("(QX2DEF)"));
    model.setLocator(QStringLiteral("QX2DEF"), QStringLiteral("KN05PS"));
    QVERIFY(model.user(1).qrb > 0);
    model.removeUser(QStringLiteral("QX1ABC"));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.indexOf(QStringLiteral("QX2DEF")), 0);
    model.putUser(user("QX7STU", "JO20HI"));
    QCOMPARE(model.indexOf(QStringLiteral("QX7STU")), 1);
    model.putUser(user("", "JO20HI"));
    QCOMPARE(model.rowCount(), 2);
}

void TestChatProtocol::usersFilter()
{
    ChatUsersModel model;
    model.setOwnLocator(QStringLiteral("KN24EK"));
    // North, east, south, west of KN24EK, at different distances; one without a locator.
    model.resetUsers({user("QXNORTH", "KN27EK"), user("QXEAST", "KN44EK"), user("QXSOUTH", "KN21EK"),
                      user("QXWEST", "JN94EK"), user("QXNONE", "")});
    QObject owner;
    LogRows* worked = rowsOf({{"QXEAST", "KN44EK"}}, &owner);
    ChatMarks marks;
    marks.rebuild(worked, {});
    model.refreshMarks(marks);
    ChatUsersFilter filter;
    filter.setSourceModel(&model);
    auto shown = [&filter] {
        QStringList calls;
        for (int r = 0; r < filter.rowCount(); ++r)
            calls << filter.index(r, 0).data(ChatUsersModel::CallRole).toString();
        calls.sort();
        return calls;
    };
    QCOMPARE(filter.rowCount(), 5);
    filter.setOnlyNotWorked(true);
    QCOMPARE(shown(), QStringList({"QXNONE", "QXNORTH", "QXSOUTH", "QXWEST"}));
    filter.setOnlyNotWorked(false);
    filter.setWithinKm(400);
    QCOMPARE(shown(), QStringList({"QXEAST", "QXNORTH", "QXSOUTH"})); // the west 478 km away, one without a locator
    filter.setWithinKm(330);
    QCOMPARE(shown(), QStringList({"QXEAST"})); // 319 km; north and south 334
    filter.setWithinKm(0);
    filter.setBeam(350, 40); // the beam across north
    QCOMPARE(shown(), QStringList({"QXNORTH"}));
    filter.setBeam(90, 60);
    QCOMPARE(shown(), QStringList({"QXEAST"}));
    filter.setBeam(90, 0);
    QCOMPARE(filter.rowCount(), 5);
    // Sorted by distance as numbers, users without a locator last.
    filter.sort(ChatUsersModel::ColQrb, Qt::AscendingOrder);
    QCOMPARE(filter.index(4, 0).data(ChatUsersModel::CallRole).toString(), QStringLiteral("QXNONE"));
    QVERIFY(filter.index(0, ChatUsersModel::ColQrb).data(ChatUsersModel::SortRole).toInt()
            <= filter.index(3, ChatUsersModel::ColQrb).data(ChatUsersModel::SortRole).toInt());
}

void TestChatProtocol::messagesBounded()
{
    ChatMessagesModel model(100);
    for (int i = 0; i < 10000; ++i) {
        ChatMessage m;
        m.text = QString::number(i);
        model.append(m);
    }
    QVERIFY(model.rowCount() <= 100);
    QCOMPARE(model.message(model.rowCount() - 1).text, QStringLiteral("9999"));
}

void TestChatProtocol::settingsFile()
{
    QTemporaryDir dir;
    const QString path = ChatSettingsPath(dir.path());
    QCOMPARE(ReadChatSettings(path), ChatSettings()); // no file: defaults, the chat off
    ChatSettings s;
    s.enabled = true;
    s.host = QStringLiteral("127.0.0.1");
    s.port = 4242;
    s.call = QStringLiteral("QX9ABC");
    s.password = QStringLiteral("pa|ss\nword");
    s.room = 3;
    s.name = QStringLiteral("Max 2m");
    s.sound = false;
    s.window = QRect(10, 20, 800, 500);
    WriteChatSettings(path, s);
    QCOMPARE(modeOf(path), mode_t(0600));
    ChatSettings back = ReadChatSettings(path);
    QCOMPARE(back.password, QStringLiteral("pa|ss word")); // a line break would start another key
    back.password = s.password;
    QCOMPARE(back, s);
    QVERIFY(!RestrictChatSettingsFile(path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
    QVERIFY(RestrictChatSettingsFile(path));
    QCOMPARE(modeOf(path), mode_t(0600));
    QVERIFY(!RestrictChatSettingsFile(dir.filePath(QStringLiteral("missing.ini"))));
    // Values out of range read as their defaults.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[KST]\r\nPort=70000\r\nRoom=99\r\nHost=\r\nWindow=1,2,x,4\r\n");
    f.close();
    const ChatSettings odd = ReadChatSettings(path);
    QCOMPARE(odd.port, 23001);
    QCOMPARE(odd.room, 0);
    QCOMPARE(odd.host, QStringLiteral("www.on4kst.org"));
    QVERIFY(odd.window.isEmpty());
}

QTEST_GUILESS_MAIN(TestChatProtocol)
#include "tst_chatprotocol.moc"
