// The chat client against a chat server of the test's own on 127.0.0.1: login, refusal, rooms, the users list,
// lines to us, private messages, keep-alives both ways, reconnects, a server that says nothing, and bad input.
#include "FakeKstServer.h"

#include "chat/ChatClient.h"
#include "contest/Locator.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
ChatClient::Timing fast()
{
    ChatClient::Timing t;
    t.loginFallbackMs = 200;
    t.connectMs = 2000;
    t.handshakeMs = 2000;
    t.probeAfterMs = 60000;
    t.dropAfterMs = 120000;
    t.retryMs = {50, 100, 200};
    return t;
}

ChatClient::Login loginTo(const FakeKstServer& server, const QString& password = QStringLiteral("secret"))
{
    ChatClient::Login l;
    l.host = QStringLiteral("127.0.0.1");
    l.port = server.port();
    l.call = QStringLiteral("QX9ABC");
    l.password = password;
    l.room = 2;
    l.locator = QStringLiteral("KN24EK");
    return l;
}

void addUsers(FakeKstServer& server)
{
    server.users = {{"QX1ABC", "Peter 2m/70cm", "KN25IA", 0},
                    {"QX2DEF", "Jana 144 only", "KN05PS", 1},
                    {"QX5MNO-2", "Ann 2m", "", 0}};
}

// The room's lines from users (the server's greeting comes again at every login).
int userLines(ChatClient& client)
{
    int n = 0;
    for (int r = 0; r < client.messages().rowCount(); ++r)
        n += client.messages().message(r).call.isEmpty() ? 0 : 1;
    return n;
}

QString lastLine(const ChatClient& client)
{
    auto& m = const_cast<ChatClient&>(client).messages();
    return m.rowCount() ? m.message(m.rowCount() - 1).text : QString();
}
} // namespace

class TestChatClient : public QObject
{
    Q_OBJECT
private slots:
    void logsInAndSetsItselfUp();
    void logsInWithoutGreeting();
    void wrongPasswordSaidOnce();
    void roomChosen();
    void usersWithQrbAndQtf();
    void joinsLeavesAndChanges();
    void lineToMeHighlighted();
    void privateMessageSent();
    void reconnectsAfterDrop();
    void keepAliveBothWays();
    void silentServerDropped();
    void floodKeepsLoopTurning();
    void badInputSkipped();
    void usersBounded();
    void logsOutCleanly();
};

void TestChatClient::logsInAndSetsItselfUp()
{
    FakeKstServer server;
    addUsers(server);
    ChatClient client;
    client.setTiming(fast());
    client.setClientName(QStringLiteral("Vantrebisko test"));
    client.start(loginTo(server));
    QTRY_COMPARE(client.state(), ChatClient::State::Online);
    QTRY_VERIFY(server.receivedLine(QStringLiteral("MSG|2|0|/BACK|0|")));
    const QStringList expected = {QStringLiteral("LOGINC|QX9ABC|secret|2|Vantrebisko test|25|0|1|0|0|"),
                                  QStringLiteral("SDONE|2|"), QStringLiteral("MSG|2|0|/SETLOC KN24EK|0|"),
                                  QStringLiteral("MSG|2|0|/BACK|0|")};
    QCOMPARE(server.received(), expected);
    QCOMPARE(client.users().rowCount(), 3); // our own entry is not listed
    QCOMPARE(client.users().indexOf(QStringLiteral("QX9ABC")), -1);
}

void TestChatClient::logsInWithoutGreeting()
{
    FakeKstServer server;
    server.greeting.clear();
    ChatClient client;
    client.setTiming(fast());
    client.start(loginTo(server));
    QTRY_COMPARE(client.state(), ChatClient::State::Online);
    QCOMPARE(server.loginCount(), 1);
}

void TestChatClient::wrongPasswordSaidOnce()
{
    FakeKstServer server;
    ChatClient client;
    client.setTiming(fast());
    QSignalSpy refused(&client, &ChatClient::loginRefused);
    client.start(loginTo(server, QStringLiteral("wrong")));
    QTRY_COMPARE(client.state(), ChatClient::State::Refused);
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused[0][0].toString(), QStringLiteral("Wrong password!"));
    QCOMPARE(client.refusal(), QStringLiteral("Wrong password!"));
    // The same password would be refused again: no new attempt waits.
    QVERIFY(!client.retryPending());
    QCOMPARE(server.connectionCount(), 1);
    QCOMPARE(refused.size(), 1);
}

void TestChatClient::roomChosen()
{
    FakeKstServer server;
    ChatClient client;
    client.setTiming(fast());
    ChatClient::Login login = loginTo(server);
    login.room = 1;
    client.start(login);
    QTRY_COMPARE(client.state(), ChatClient::State::Online);
    QCOMPARE(server.room(), 1);
    QTRY_VERIFY(server.receivedLine(QStringLiteral("MSG|1|0|/BACK|0|")));
    client.setRoom(3);
    QTRY_COMPARE(server.loginCount(), 2);
    QCOMPARE(server.room(), 3);
    QTRY_COMPARE(client.state(), ChatClient::State::Online);
    QCOMPARE(client.room(), 3);
    QVERIFY(server.receivedLine(QStringLiteral("SDONE|3|")));
}

void TestChatClient::usersWithQrbAndQtf()
{
    FakeKstServer server;
    addUsers(server);
    ChatClient client;
    client.setTiming(fast());
    client.start(loginTo(server));
    client.setOwnLocator(QStringLiteral("KN24EK"));
    QTRY_COMPARE(client.users().rowCount(), 3);
    const ChatUsersModel& users = client.users();
    const ChatUser& peter = users.user(users.indexOf(QStringLiteral("QX1ABC")));
    QCOMPARE(peter.qrb, ContactQrb(QStringLiteral("KN24EK"), QStringLiteral("KN25IA")));
    QCOMPARE(peter.qtf, ContactQtf(QStringLiteral("KN24EK"), QStringLiteral("KN25IA")));
    QVERIFY(!peter.away);
    const int jana = users.indexOf(QStringLiteral("QX2DEF"));
    QVERIFY(users.user(jana).away);
    QCOMPARE(users.data(users.index(jana, ChatUsersModel::ColCall), Qt::DisplayRole).toString(),
             QStringLiteral("(QX2DEF)"));
    QCOMPARE(users.data(users.index(jana, ChatUsersModel::ColQtf), Qt::DisplayRole).toString(),
             QString::number(ContactQtf(QStringLiteral("KN24EK"), QStringLiteral("KN05PS"))));
    QCOMPARE(users.user(users.indexOf(QStringLiteral("QX5MNO-2"))).qrb, -1);
    // A new own locator moves every distance.
    client.setOwnLocator(QStringLiteral("KN05PS"));
    QCOMPARE(users.user(jana).qrb, 1);
    QTRY_VERIFY(server.receivedLine(QStringLiteral("MSG|2|0|/SETLOC KN05PS|0|")));
}

void TestChatClient::joinsLeavesAndChanges()
{
    FakeKstServer server;
    addUsers(server);
    ChatClient client;
    client.setTiming(fast());
    client.start(loginTo(server));
    QTRY_COMPARE(client.users().rowCount(), 3);
    const ChatUsersModel& users = client.users();
    server.sendLine(QStringLiteral("UA5|2|QX7STU|Lea 10G|JO20HI|0|"));
    QTRY_COMPARE(users.rowCount(), 4);
    server.sendLine(QStringLiteral("UR6|2|QX5MNO-2|"));
    QTRY_COMPARE(users.indexOf(QStringLiteral("QX5MNO-2")), -1);
    server.sendLine(QStringLiteral("US4|2|QX1ABC|1|"));
    QTRY_VERIFY(users.user(users.indexOf(QStringLiteral("QX1ABC"))).away);
    server.sendLine(QStringLiteral("UM3|2|QX1ABC|Peter back on 2m|KN25IA|0|"));
    QTRY_VERIFY(!users.user(users.indexOf(QStringLiteral("QX1ABC"))).away);
    QCOMPARE(users.user(users.indexOf(QStringLiteral("QX1ABC"))).name, QStringLiteral("Peter back on 2m"));
    server.sendLine(QStringLiteral("LOC|1767225900|QX7STU|JO20HJ|"));
    QTRY_COMPARE(users.user(users.indexOf(QStringLiteral("QX7STU"))).locator, QStringLiteral("JO20HJ"));
    // A later end of a list is no new snapshot; another room's joins are not ours.
    server.sendLine(QStringLiteral("UE|2|1|"));
    server.sendLine(QStringLiteral("UA5|3|QX8VWX|Microwave only|JO30AA|0|"));
    server.sendLine(QStringLiteral("UA5|2|QX9ABC-2|Me again|KN24EK|0|"));
    server.sendChat(QStringLiteral("QX1ABC"), QStringLiteral("Peter"), QStringLiteral("marker"));
    QTRY_COMPARE(lastLine(client), QStringLiteral("marker"));
    QCOMPARE(users.rowCount(), 3);
    QCOMPARE(users.indexOf(QStringLiteral("QX8VWX")), -1);
}

void TestChatClient::lineToMeHighlighted()
{
    FakeKstServer server;
    ChatClient client;
    client.setTiming(fast());
    client.start(loginTo(server));
    QTRY_COMPARE(client.state(), ChatClient::State::Online);
    QSignalSpy arrived(&client, &ChatClient::messageArrived);
    server.sendChat(QStringLiteral("QX3GHI"), QStringLiteral("Tom"), QStringLiteral("QRV 144.300"));
    server.sendChat(QStringLiteral("QX2DEF"), QStringLiteral("Jana 6&amp;2m"), QStringLiteral("pse sked 432.210"),
                    QStringLiteral("QX9ABC-2"));
    server.sendChat(QStringLiteral("QX7STU"), QStringLiteral("Lea"), QStringLiteral("tnx QSO"),
                    QStringLiteral("QX1ABC"));
    client.sendLine(QStringLiteral("QRV 144.310"));
    QTRY_COMPARE(arrived.size(), 4);
    const ChatMessagesModel& m = client.messages();
    const int n = m.rowCount();
    auto highlighted = [&m](int row) { return m.data(m.index(row, 0), ChatMessagesModel::HighlightRole).toBool(); };
    QVERIFY(!highlighted(n - 4));
    QVERIFY(highlighted(n - 3));
    QVERIFY(m.message(n - 3).toMe);
    QCOMPARE(m.message(n - 3).name, QStringLiteral("Jana 6&2m"));
    QCOMPARE(m.data(m.index(n - 3, ChatMessagesModel::ColText), Qt::DisplayRole).toString(),
             QStringLiteral("(QX9ABC-2) pse sked 432.210"));
    QVERIFY(!highlighted(n - 2));   // between two others
    QVERIFY(m.message(n - 1).mine); // our own echo
    QVERIFY(!m.message(n - 1).toMe);
    QVERIFY(!highlighted(n - 1));
}

void TestChatClient::privateMessageSent()
{
    FakeKstServer server;
    ChatClient client;
    client.setTiming(fast());
    QVERIFY(!client.sendPrivate(QStringLiteral("QX2DEF"), QStringLiteral("not yet"))); // not logged in
    client.start(loginTo(server));
    QTRY_COMPARE(client.state(), ChatClient::State::Online);
    QVERIFY(client.sendPrivate(QStringLiteral("qx2def"), QStringLiteral("ok 432.210 in 5 min")));
    QVERIFY(client.sendLine(QStringLiteral("/cq QX1ABC pse 1296.200 now")));
    QVERIFY(client.sendLine(QStringLiteral("a | b")));
    QVERIFY(!client.sendLine(QStringLiteral("   ")));
    QVERIFY(!client.sendLine(QStringLiteral("/cq QX1ABC")));
    QTRY_VERIFY(server.receivedLine(QStringLiteral("MSG|2|0|a / b|0|")));
    QVERIFY(server.receivedLine(QStringLiteral("MSG|2|0|/CQ QX2DEF ok 432.210 in 5 min|0|")));
    QVERIFY(server.receivedLine(QStringLiteral("MSG|2|0|/CQ QX1ABC pse 1296.200 now|0|")));
    // The server's echo of our private line names its addressee.
    QTRY_VERIFY(client.messages().rowCount() >= 3);
    bool echoed = false;
    for (int r = 0; r < client.messages().rowCount(); ++r)
        echoed = echoed || (client.messages().message(r).addressee == QLatin1String("QX2DEF") &&
                            client.messages().message(r).mine);
    QVERIFY(echoed);
}

void TestChatClient::reconnectsAfterDrop()
{
    FakeKstServer server;
    addUsers(server);
    server.history = {QStringLiteral("CR|2|1767225600|QX3GHI|Tom 11el|0|CQ 144.300 pse QRZ|0|")};
    ChatClient client;
    client.setTiming(fast());
    client.start(loginTo(server));
    QTRY_COMPARE(client.users().rowCount(), 3);
    server.sendChat(QStringLiteral("QX1ABC"), QStringLiteral("Peter"), QStringLiteral("before"), QStringLiteral("0"),
                    1767225700);
    QTRY_COMPARE(lastLine(client), QStringLiteral("before"));
    const int lines = userLines(client);
    QCOMPARE(lines, 2);
    server.drop();
    QTRY_COMPARE(client.state(), ChatClient::State::Retrying);
    QCOMPARE(client.users().rowCount(), 0);
    QTRY_COMPARE(server.loginCount(), 2);
    QTRY_COMPARE(client.state(), ChatClient::State::Online);
    QTRY_COMPARE(client.users().rowCount(), 3);
    // Asked for what came since a second before the newest line seen; the replayed history is not shown twice.
    QVERIFY(server.receivedLine(QStringLiteral("LOGINC|QX9ABC|secret|2|Vantrebisko|25|0|1|1767225699|0|")));
    QCOMPARE(userLines(client), lines);
    // The pause grows while the server stays away, and comes back to the first after a login.
    server.stopListening();
    server.drop();
    QTRY_VERIFY(client.retryDelayMs() >= 100);
}

void TestChatClient::keepAliveBothWays()
{
    FakeKstServer server;
    ChatClient client;
    ChatClient::Timing t = fast();
    t.probeAfterMs = 300;
    t.dropAfterMs = 60000;
    client.setTiming(t);
    client.start(loginTo(server));
    QTRY_COMPARE(client.state(), ChatClient::State::Online);
    server.sendLine(QStringLiteral("CK|"));
    QTRY_VERIFY(server.receivedLine(QString()));             // an empty line answers the server's probe
    QTRY_VERIFY(server.receivedLine(QStringLiteral("CK|"))); // our own probe after a quiet while
    QCOMPARE(client.state(), ChatClient::State::Online);
}

void TestChatClient::silentServerDropped()
{
    FakeKstServer server;
    server.answering = false; // takes the connection, never says a word
    ChatClient client;
    ChatClient::Timing t = fast();
    t.handshakeMs = 400;
    client.setTiming(t);
    client.start(loginTo(server));
    QTRY_VERIFY(server.receivedLine(QStringLiteral("LOGINC|QX9ABC|secret|2|Vantrebisko|25|0|1|0|0|"))); // fallback
    QTRY_COMPARE(client.state(), ChatClient::State::Retrying);
    QTRY_VERIFY(server.connectionCount() >= 2);
    // Logged in, then silent for too long: dropped and logged in again.
    FakeKstServer quiet;
    ChatClient second;
    t.probeAfterMs = 100;
    t.dropAfterMs = 400;
    second.setTiming(t);
    second.start(loginTo(quiet));
    QTRY_COMPARE(second.state(), ChatClient::State::Online);
    quiet.answering = false;
    QTRY_VERIFY(quiet.connectionCount() >= 2);
}

void TestChatClient::floodKeepsLoopTurning()
{
    FakeKstServer server;
    ChatClient client;
    client.setTiming(fast());
    client.start(loginTo(server));
    QTRY_COMPARE(client.state(), ChatClient::State::Online);
    QByteArray flood;
    for (int i = 0; i < 10000; ++i)
        flood += QStringLiteral("CH|2|%1|QX3GHI|Tom|0|flood line %2 with some text to make it longer|0|\r\n")
                     .arg(1767230000 + i)
                     .arg(i)
                     .toUtf8();
    flood += "CH|2|1767300000|QX3GHI|Tom|0|last|0|\r\n";
    int turns = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
    ticker.start(0);
    server.send(flood);
    QTRY_COMPARE_WITH_TIMEOUT(lastLine(client), QStringLiteral("last"), 20000);
    ticker.stop();
    QVERIFY2(turns > 3, qPrintable(QString::number(turns))); // the event loop ran between the chunks
    QVERIFY(client.messages().rowCount() <= client.messages().limit());
    QCOMPARE(client.state(), ChatClient::State::Online);
}

void TestChatClient::badInputSkipped()
{
    FakeKstServer server;
    ChatClient client;
    client.setTiming(fast());
    client.start(loginTo(server));
    QTRY_COMPARE(client.state(), ChatClient::State::Online);
    QByteArray junk;
    junk += "\xff\xfb\x01\xff\xfd\x03"; // telnet options
    junk += QByteArray("\x00\x01\x02\xfe\xff\xff\x80\x81", 8) + "\r\n";
    junk += "CH|2|x|\r\n";   // too short
    junk += "UA0||||||\r\n"; // no call
    junk += "CH|||||||||||||||||||||||||\r\n";
    junk += "LOGSTAT|\r\n";
    junk += QByteArray(200000, 'x'); // an endless line, ended at last
    junk += "\nCH|2|1767225720|QX1ABC|Pe\xc5\xbe\xff"
            "er|0|&lt;hello&gt; &amp; &#9889;|0|\r\n";
    server.send(junk);
    QTRY_COMPARE(lastLine(client), QStringLiteral("<hello> & \u26A1"));
    QCOMPARE(client.state(), ChatClient::State::Online);
    QCOMPARE(client.users().rowCount(), 0);
}

void TestChatClient::usersBounded()
{
    FakeKstServer server;
    ChatClient client;
    client.setTiming(fast());
    client.start(loginTo(server));
    QTRY_COMPARE(client.state(), ChatClient::State::Online);
    QByteArray joins;
    for (int i = 0; i < 20000; ++i)
        joins += QStringLiteral("UA5|2|QX%1|x|JO60AB|0|\r\n").arg(i).toUtf8();
    joins += "UM3|2|QX5|changed|JO60AB|1|\r\nCH|2|1767225720|QX1|x|0|end|0|\r\n";
    server.send(joins);
    QTRY_COMPARE_WITH_TIMEOUT(lastLine(client), QStringLiteral("end"), 20000);
    QCOMPARE(client.users().rowCount(), 10000);
    QVERIFY(client.users().user(client.users().indexOf(QStringLiteral("QX5"))).away); // the listed still change
}

void TestChatClient::logsOutCleanly()
{
    FakeKstServer server;
    ChatClient client;
    client.setTiming(fast());
    client.start(loginTo(server));
    QTRY_COMPARE(client.state(), ChatClient::State::Online);
    QTRY_VERIFY(server.receivedLine(QStringLiteral("MSG|2|0|/BACK|0|")));
    client.stop();
    QCOMPARE(client.state(), ChatClient::State::Off);
    QTRY_VERIFY(server.receivedLine(QStringLiteral("MSG|2|0|/QUIT|0|")));
    QTRY_VERIFY(!server.peerConnected());
    QVERIFY(!client.retryPending());
    QCOMPARE(server.connectionCount(), 1);
}

QTEST_GUILESS_MAIN(TestChatClient)
#include "tst_chatclient.moc"
