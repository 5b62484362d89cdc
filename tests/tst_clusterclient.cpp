// The cluster client against a node played on the loopback: connecting, lines out, spot lines in,
// bounded input, and the three ways a connection ends.
#include "FakeClusterNode.h"

#include "cluster/ClusterClient.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

// These tests use the client alone, without the window, and read its signals through QSignalSpy.
// Waiting turns the event loop, which both the client and the node need to make progress.
class TestClusterClient : public QObject
{
    Q_OBJECT
private slots:
    void connectsAndWritesLines();
    void passesOnlySpotLines();
    void longLineWithoutLineFeedStaysBounded();
    void burstArrivesInBatches();
    void nodeClosing_data();
    void nodeClosing();
    void ownDisconnectIsNoLoss();
    void refusedConnect();
    void connectTimeBound();
    void abandonedAttemptReportsNothing();
    void writeToResetConnectionFails();
    void nodeThatStopsReading();
};

namespace {

// Connects a client to the node and waits for both ends.
bool connectClient(ClusterClient& client, FakeClusterNode& node, int connections = 1)
{
    // The spy exists before the connect starts, so the signal cannot slip past it.
    QSignalSpy connected(&client, &ClusterClient::connected);
    client.connectToNode(u"127.0.0.1"_s, node.port());
    // The client may be connected before the node has accepted, and a test that sends at once
    // needs the node's end too. `connections` counts from the node's start, so a reconnect passes
    // 2.
    return connected.wait(5000) && node.waitForConnections(connections);
}

} // namespace

void TestClusterClient::connectsAndWritesLines()
{
    FakeClusterNode node;
    ClusterClient client;
    QCOMPARE(client.state(), ClusterClient::State::Disconnected);
    // Without a connection the line is refused and not kept for later: the exact comparison at the
    // end would show "early".
    QVERIFY(!client.writeLine(u"early"_s));
    client.connectToNode(u"127.0.0.1"_s, node.port());
    // The state changes within the call, before the event loop has run.
    QCOMPARE(client.state(), ClusterClient::State::Connecting);
    // The spy may be created after the call because the signal comes later, from the event loop.
    QSignalSpy connected(&client, &ClusterClient::connected);
    QVERIFY(connected.wait(5000));
    QVERIFY(client.isConnected());
    QVERIFY(client.writeLine(u"QX0ABC"_s));
    // A line of one blank, as the keep-alive uses it, must go out unchanged and not be trimmed
    // away.
    QVERIFY(client.writeLine(u" "_s));
    QVERIFY(node.waitForReceived("QX0ABC\r\n \r\n"));
    QCOMPARE(node.received(), QByteArray("QX0ABC\r\n \r\n"));
}

void TestClusterClient::passesOnlySpotLines()
{
    FakeClusterNode node;
    ClusterClient client;
    QSignalSpy spots(&client, &ClusterClient::spotLinesReceived);
    QVERIFY(connectClient(client, node));
    // Three finished lines count as spots: the first one, the one with unreadable bytes and the
    // one ended by LF alone. The last spot is cut off in the middle of its frequency and has to
    // wait.
    node.send(QByteArray("Hello, this is the node\r\nlogin: \r\n"
                         "DX de OK1A:     144300.0  OK2B         JN79<TR>JN89                   1200Z   \r\n"
                         "dx de OK1A:     144300.0  OK2B\r\n"
                         "DX deOK1A:     144300.0  OK2B\r\n"
                         "DX de ") +
              QByteArray("\x00\xff\xfe garbage\r\n", 13) +
              "DX de OK1C: 432200.0 OK2D\n"
              "DX de OK1E: 1296");
    QStringList all;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // The lines come in batches, so the list is built anew from the whole spy at each
            // poll; without clear() earlier lines would be counted twice.
            all.clear();
            for (const auto& args : spots)
                all += args.at(0).toStringList();
            return all.size() >= 3;
        },
        5000));
    QCOMPARE(all.size(), 3);
    // The blanks before the CR are gone, while the spacing inside the line is kept, because the
    // fields are found by position.
    QCOMPARE(all[0], u"DX de OK1A:     144300.0  OK2B         JN79<TR>JN89                   1200Z"_s);
    QVERIFY(all[1].startsWith(u"DX de "_s));
    QCOMPARE(all[2], u"DX de OK1C: 432200.0 OK2D"_s);
    // The unfinished line arrives once its LF does.
    node.send("00.0 OK2F\r\n");
    // The rest joins the bytes held back: "DX de OK1E: 1296" and "00.0 OK2F" make one line.
    QVERIFY(QTest::qWaitFor(
        [&] { return spots.size() > 0 && spots.last().at(0).toStringList().last().endsWith(u"OK2F"_s); }, 5000));
}

void TestClusterClient::longLineWithoutLineFeedStaysBounded()
{
    FakeClusterNode node;
    ClusterClient client;
    QSignalSpy spots(&client, &ClusterClient::spotLinesReceived);
    QVERIFY(connectClient(client, node));
    const QByteArray megabyte = "DX de " + QByteArray(1024 * 1024, 'x');
    node.send(megabyte);
    // Read it all, holding no more than one line's bound.
    QVERIFY(QTest::qWaitFor([&] { return node.peer()->bytesToWrite() == 0; }, 10000));
    // The node having nothing left to write does not mean that the client has read it all; the
    // pause lets it empty the system's buffers.
    QTest::qWait(100);
    QVERIFY(client.pendingLineBytes() <= ClusterClient::kMaxLineBytes);
    node.send("\r\nDX de OK1A: 144300.0 OK2B\r\n");
    QVERIFY(QTest::qWaitFor(
        [&] { return !spots.isEmpty() && spots.last().at(0).toStringList().last() == u"DX de OK1A: 144300.0 OK2B"_s; },
        5000));
    QStringList all;
    for (const auto& args : spots)
        all += args.at(0).toStringList();
    // The oversized line still begins with "DX de " and ends at the LF, so it counts as a spot
    // beside the normal one.
    QCOMPARE(all.size(), 2);
    // What exceeds the bound is dropped, and the start of the line is kept. The text is ASCII, so
    // characters equal bytes here.
    QCOMPARE(all[0].size(), ClusterClient::kMaxLineBytes);
    QVERIFY(client.isConnected());
    QVERIFY(client.writeLine(u"still here"_s));
    QVERIFY(node.waitForReceived("still here\r\n"));
}

void TestClusterClient::burstArrivesInBatches()
{
    FakeClusterNode node;
    ClusterClient client;
    QSignalSpy spots(&client, &ClusterClient::spotLinesReceived);
    QVERIFY(connectClient(client, node));
    QByteArray burst;
    // The spots are numbered in their comment field so that the last one can be recognised.
    for (int i = 0; i < 10000; ++i)
        burst +=
            "DX de OK1A:     144300.0  OK2B         " + QByteArray::number(i).leftJustified(30, ' ') + " 1200Z\r\n";
    node.send(burst);
    int total = 0;
    QVERIFY(QTest::qWaitFor(
        [&] {
            total = 0;
            for (const auto& args : spots)
                total += args.at(0).toStringList().size();
            return total >= 10000;
        },
        20000));
    QCOMPARE(total, 10000);
    // Fewer than 1000 signals for 10000 lines means more than ten lines per signal on average.
    QVERIFY(spots.size() < 1000); // batches, not one hand-over per line
    // Large batches are bounded as well, so one signal cannot keep its receiver busy with the
    // whole burst.
    for (const auto& args : spots)
        QVERIFY(args.at(0).toStringList().size() <= ClusterClient::kMaxLinesPerBatch);
    // The last line handed over is the last one sent, so the batches keep the order.
    QVERIFY(spots.last().at(0).toStringList().last().contains(u"9999"_s));
}

void TestClusterClient::nodeClosing_data()
{
    QTest::addColumn<bool>("reset");
    QTest::newRow("closed") << false;
    QTest::newRow("reset") << true;
}

void TestClusterClient::nodeClosing()
{
    QFETCH(bool, reset);
    FakeClusterNode node;
    ClusterClient client;
    QSignalSpy lost(&client, &ClusterClient::connectionLost);
    // The two endings have separate signals: connectionLost when the node goes, disconnected when
    // this side closes. The test wants one and not the other.
    QSignalSpy closedByUs(&client, &ClusterClient::disconnected);
    QSignalSpy spots(&client, &ClusterClient::spotLinesReceived);
    QVERIFY(connectClient(client, node));
    if (reset) {
        node.reset();
    } else {
        // The spot and the close follow each other directly, so the client has to hand over what
        // it has read before it reports the loss.
        node.send("DX de OK1A: 144300.0 OK2B\r\n");
        node.close();
    }
    QVERIFY(lost.wait(5000));
    // A second report of the same loss would arrive during this pause.
    QTest::qWait(50);
    QCOMPARE(lost.size(), 1);
    QCOMPARE(closedByUs.size(), 0);
    QVERIFY(!client.isConnected());
    QVERIFY(!client.writeLine(u"x"_s));
    if (!reset)
        QCOMPARE(spots.size(), 1); // what came before the close is still handed over
    // A later connect works.
    QVERIFY(connectClient(client, node, 2));
    QVERIFY(client.writeLine(u"again"_s));
    QVERIFY(node.waitForReceived("again\r\n"));
}

void TestClusterClient::ownDisconnectIsNoLoss()
{
    FakeClusterNode node;
    ClusterClient client;
    QSignalSpy lost(&client, &ClusterClient::connectionLost);
    QSignalSpy closedByUs(&client, &ClusterClient::disconnected);
    QVERIFY(connectClient(client, node));
    // A prompt still under way when this side closes must not turn the client's own disconnect
    // into a loss.
    node.send("login: ");
    client.disconnectFromNode();
    // The signal is counted without a wait, so it must be emitted within the call.
    QCOMPARE(closedByUs.size(), 1);
    QVERIFY(!client.isConnected());
    QVERIFY(QTest::qWaitFor([&] { return !node.peerConnected(); }, 5000));
    QTest::qWait(50);
    QCOMPARE(lost.size(), 0);
    // Disconnecting again, or while never connected, reports nothing.
    client.disconnectFromNode();
    QCOMPARE(closedByUs.size(), 1);
}

void TestClusterClient::refusedConnect()
{
    quint16 port = 0;
    {
        // The port is free again once this node is destroyed, so the connect below is refused.
        FakeClusterNode gone;
        port = gone.port();
    }
    ClusterClient client;
    QSignalSpy failed(&client, &ClusterClient::connectFailed);
    QSignalSpy connected(&client, &ClusterClient::connected);
    client.connectToNode(u"127.0.0.1"_s, port);
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.size(), 1);
    const QString text = failed.at(0).at(0).toString();
    QVERIFY2(text.startsWith(u"CONNECTION ERROR! "_s) && text.size() > 18, qPrintable(text));
    // The reason comes from the socket error, so the test looks for the word "refused" instead of
    // a whole sentence.
    QVERIFY(text.contains(u"refused"_s, Qt::CaseInsensitive));
    QCOMPARE(connected.size(), 0);
    QCOMPARE(client.state(), ClusterClient::State::Disconnected);

    // No node chosen: an empty host fails the same way.
    client.connectToNode(QString(), 0);
    // An empty host may fail during the call or later from the event loop; either order is
    // accepted.
    QVERIFY(failed.size() == 2 || failed.wait(5000));
    QVERIFY(failed.at(1).at(0).toString().startsWith(u"CONNECTION ERROR! "_s));
    QCOMPARE(client.state(), ClusterClient::State::Disconnected);
}

void TestClusterClient::connectTimeBound()
{
    // A listening socket whose accept queue is full leaves further connects unanswered.
    QTcpServer full;
    // The backlog takes effect in listen(), so it has to be set before.
    full.setListenBacklogSize(0);
    QVERIFY(full.listen(QHostAddress::LocalHost, 0));
    // Qt stops taking connections out of the queue, so the fillers stay there.
    full.pauseAccepting();
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    // The sockets are kept in the vector, since destroying them would close them and could free
    // their places in the queue.
    for (int i = 0; i < 3; ++i) {
        fillers.push_back(std::make_unique<QTcpSocket>());
        fillers.back()->connectToHost(QHostAddress::LocalHost, full.serverPort());
    }
    QTest::qWait(200);

    ClusterClient client;
    // A short limit keeps the test quick; the wait of 5000 ms below is just an upper bound.
    client.setConnectTimeout(300);
    QSignalSpy failed(&client, &ClusterClient::connectFailed);
    QSignalSpy connected(&client, &ClusterClient::connected);
    QElapsedTimer waited;
    waited.start();
    client.connectToNode(u"127.0.0.1"_s, full.serverPort());
    QVERIFY(failed.wait(5000) || !failed.isEmpty());
    if (connected.isEmpty()) {
        QCOMPARE(failed.at(0).at(0).toString(), u"CONNECTION ERROR! Connection timed out"_s);
        // 250 instead of 300 leaves room for a timer that fires slightly early, and still tells a
        // timeout from an immediate failure.
        QVERIFY(waited.elapsed() >= 250);
    }
    QCOMPARE(client.state(), ClusterClient::State::Disconnected);
}

void TestClusterClient::abandonedAttemptReportsNothing()
{
    FakeClusterNode node;
    ClusterClient client;
    client.setConnectTimeout(200);
    QSignalSpy failed(&client, &ClusterClient::connectFailed);
    QSignalSpy connected(&client, &ClusterClient::connected);
    client.connectToNode(u"127.0.0.1"_s, node.port());
    // The attempt is given up before the event loop has run, while the client is still connecting.
    client.disconnectFromNode();
    // 400 ms is twice the connect limit, so a timeout left running from the abandoned attempt
    // would show up as a failure.
    QTest::qWait(400);
    QCOMPARE(failed.size(), 0);
    QCOMPARE(connected.size(), 0);
    QCOMPARE(client.state(), ClusterClient::State::Disconnected);
}

void TestClusterClient::writeToResetConnectionFails()
{
    FakeClusterNode node;
    ClusterClient client;
    QSignalSpy lost(&client, &ClusterClient::connectionLost);
    QVERIFY(connectClient(client, node));
    node.reset();
    // No turn of the event loop in between: the client has not seen the reset, the write meets it.
    QVERIFY(client.isConnected());
    // The write has to reach the socket within the call for its error to be known: a line that was
    // just buffered would return true.
    QVERIFY(!client.writeLine(u"DX OK2B 144300 KN24EK<TR>JN79US"_s));
    QVERIFY(!client.isConnected());
    // The loss may be reported after writeLine() has returned, hence the polling; the check after
    // the pause makes sure it came once.
    QTRY_COMPARE(lost.size(), 1);
    QTest::qWait(50);
    QCOMPARE(lost.size(), 1);
}

void TestClusterClient::nodeThatStopsReading()
{
    FakeClusterNode node;
    ClusterClient client;
    // The limit applies to data that the node does not take, and is shortened here from the
    // client's own setting.
    client.setWriteTimeout(300);
    QSignalSpy lost(&client, &ClusterClient::connectionLost);
    QVERIFY(connectClient(client, node));
    // With a read buffer of one byte the node's socket does not draw the data out of the system's
    // buffer, so the sending side fills up.
    node.peer()->setReadBufferSize(1);
    node.stopReading();
    // Fill the system's buffers on both sides; the rest waits with us until the bound runs out.
    const QString line(60000, u'x');
    // At most 200 lines of 60002 bytes with CR LF, about 12 MB. The loop ends early if the client
    // gives up the connection meanwhile.
    for (int i = 0; i < 200 && client.isConnected(); ++i)
        client.writeLine(line);
    QVERIFY(lost.wait(10000));
    QCOMPARE(lost.size(), 1);
    QVERIFY(!client.isConnected());
}

// Sockets and timers need an event loop but no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestClusterClient)
#include "tst_clusterclient.moc"
