// Positions of one station sharing their contacts through a real Mosquitto broker on loopback.
#include "Mosquitto.h"

#include "log/LogRows.h"
#include "station/MosquittoLink.h"
#include "station/StationClient.h"
#include "station/StationMessages.h"
#include "station/StationRestore.h"
#include "station/StationSettings.h"
#include "storage/LogFile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
constexpr int kWait = 10000;

// One position: its log rows, settings copy and station client.
struct Position
{
    Position(const QString& name, const QString& band, quint16 port, const QString& user = QString(),
             const QString& password = QString())
        : band(band)
    {
        lines = {QStringLiteral("[Setari]"), QStringLiteral("Nume Log=%1").arg(name), QStringLiteral("[EDI]"),
                 QStringLiteral("PBand=%1").arg(band), QStringLiteral("TName=Test Contest")};
        StationClient::LogSource source;
        source.rows = [this] { return &rows; };
        source.settingsLines = [this] { return lines; };
        source.band = [this] { return this->band; };
        source.utf8 = [] { return false; };
        source.contestName = [] { return QStringLiteral("Test Contest"); };
        source.contestStart = [] { return QStringLiteral("20260606"); };
        client.setLogSource(source);
        client.setRetryInterval(200);
        settings.enabled = true;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = port;
        settings.position = name;
        settings.user = user;
        settings.password = password;
    }
    void start() { client.start(settings); }
    bool connected() const { return client.state() == StationClient::State::Connected; }

    // Logs a contact as the log does: a new row at the end, numbered, then the station told.
    void log(const QString& call, const QString& time, const QString& locator = QStringLiteral("KN15AA"),
             const QString& qrb = QStringLiteral("120"))
    {
        const int row = rows.isEmptyLog() ? 1 : rows.rowCount();
        rows.setRowCount(row + 1);
        rows.setRow(row, {QString::number(row), QStringLiteral("060626"), time, call, QStringLiteral("1"),
                          QStringLiteral("59"), QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0')),
                          QStringLiteral("59"), QStringLiteral("001"), locator, qrb, qrb, QString(), QString()});
        client.logChanged();
    }
    void remove(int row)
    {
        DeleteGridRow(row, rows);
        for (int r = 1; r < rows.rowCount() && !rows.isEmptyLog(); ++r)
            rows.setCell(r, LogRows::ColNr, QString::number(r));
        client.logChanged();
    }

    QString band;
    QStringList lines;
    LogRows rows;
    StationSettings settings;
    StationClient client;
};

int contactsOf(const StationClient& c, const QString& position)
{
    return c.contacts().contactsOf(position).size();
}
bool has(const StationClient& c, const QString& position, const QString& call)
{
    for (const auto& contact : c.contacts().contactsOf(position))
        if (contact.cells[LogRows::ColCall] == call)
            return true;
    return false;
}
}

class TestStation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsFile();
    void settingsFileAbsentIsOff();
    void contactIdsCountOccurrences();
    void parseAcceptsWhatIsSent();
    void loggedEditedDeletedFollow();
    void brokerAwayThenBack();
    void logChangedWhileAwayIsReconciled();
    void latePositionGetsEverything();
    void untrustedMessagesDropped_data();
    void untrustedMessagesDropped();
    void chatReachesOthers();
    void wrongPasswordSaidOnce();
    void restoreRebuildsTheLog();
};

void TestStation::initTestCase()
{
    Mosquitto probe;
    if (!probe.start())
        QFAIL("mosquitto could not be started (install it with tools/install-deps.sh)");
}

void TestStation::settingsFile()
{
    QTemporaryDir dir;
    const QString path = StationSettingsPath(dir.path());
    StationSettings s;
    s.enabled = true;
    s.host = QStringLiteral("broker.example");
    s.port = 8883;
    s.tls = true;
    s.caFile = QStringLiteral("/etc/ca.pem");
    s.user = QStringLiteral("op");
    s.password = QStringLiteral("sécret\nline");
    s.position = QStringLiteral("144");
    s.contest = QStringLiteral("vhf-2026");
    WriteStationSettings(path, s);
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    StationSettings expected = s;
    expected.password = QStringLiteral("sécret line"); // one line: a line break would start a key
    QCOMPARE(ReadStationSettings(path), expected);
    // Written again over itself, it stays owner-only.
    WriteStationSettings(path, expected);
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
}

void TestStation::settingsFileAbsentIsOff()
{
    QTemporaryDir dir;
    const StationSettings s = ReadStationSettings(StationSettingsPath(dir.path()));
    QVERIFY(!s.enabled);
    QCOMPARE(s.port, 1883);
    StationClient client;
    client.start(s);
    QVERIFY(!client.running());
    QCOMPARE(client.stateText(), QString());
}

void TestStation::contactIdsCountOccurrences()
{
    LogRows rows;
    QVERIFY(StationMessages::contactIds(QStringLiteral("144 MHz"), rows).isEmpty());
    rows.setRowCount(4);
    rows.setRow(1, {QStringLiteral("1"), QStringLiteral("060626"), QStringLiteral("1400"), QStringLiteral("QX1AA")});
    rows.setRow(2, {QStringLiteral("2"), QStringLiteral("060626"), QStringLiteral("1400"), QStringLiteral("QX1AA")});
    rows.setRow(3, {QStringLiteral("3"), QStringLiteral("060626"), QStringLiteral("1401"), QStringLiteral("QX1/P")});
    const QVector<QString> ids = StationMessages::contactIds(QStringLiteral("144 MHz"), rows);
    QCOMPARE(ids, (QVector<QString>{QStringLiteral("144_MHz-060626-1400-QX1AA-1"),
                                    QStringLiteral("144_MHz-060626-1400-QX1AA-2"),
                                    QStringLiteral("144_MHz-060626-1401-QX1_P-1")}));
    QCOMPARE(StationMessages::topicLevel(QStringLiteral("a/b+#c d")), QStringLiteral("a_b__c_d"));
    // Numbering a contact added at the end after the rows before it gives the id the whole log gives.
    StationMessages::ContactIdMaker maker(QStringLiteral("144 MHz"));
    maker.next(rows.row(1));
    maker.next(rows.row(2));
    rows.setRowCount(5);
    rows.setRow(4, {QStringLiteral("4"), QStringLiteral("060626"), QStringLiteral("1400"), QStringLiteral("QX1AA")});
    const QString appended = (maker.next(rows.row(3)), maker.next(rows.row(4)));
    QCOMPARE(appended, QStringLiteral("144_MHz-060626-1400-QX1AA-3"));
    QCOMPARE(appended, StationMessages::contactIds(QStringLiteral("144 MHz"), rows).last());
}

void TestStation::parseAcceptsWhatIsSent()
{
    using namespace StationMessages;
    const QStringList cells = {QStringLiteral("1"), QStringLiteral("060626"), QStringLiteral("1400"),
                               QStringLiteral("QX1AA"), QString(), QString(), QString(), QString(), QString(),
                               QString(), QString(), QString(), QString(), QString()};
    const Incoming contact = parse(QStringLiteral("c"), "vantrebisko/c/p1/qso/x-1", encodeContact(QStringLiteral("144 MHz"), cells));
    QCOMPARE(contact.kind, Incoming::ContactSet);
    QCOMPARE(contact.contact.position, QStringLiteral("p1"));
    QCOMPARE(contact.contact.cells, cells);
    QCOMPARE(parse(QStringLiteral("c"), "vantrebisko/c/p1/qso/x-1", QByteArray()).kind, Incoming::ContactCleared);
    const Incoming settings = parse(QStringLiteral("c"), "vantrebisko/c/p1/settings",
                                    encodeSettings(QStringLiteral("144 MHz"), true, {QStringLiteral("[EDI]")}));
    QCOMPARE(settings.kind, Incoming::SettingsSet);
    QVERIFY(settings.settings.utf8);
    const Incoming chat = parse(QStringLiteral("c"), "vantrebisko/c/chat", encodeChat(QStringLiteral("p1"), QStringLiteral("<b>hi</b>")));
    QCOMPARE(chat.kind, Incoming::ChatLine);
    QCOMPARE(chat.chat.text, QStringLiteral("<b>hi</b>")); // shown as plain text, never as markup
    QCOMPARE(parse(QStringLiteral("other"), "vantrebisko/c/chat", encodeChat(QStringLiteral("p1"), QStringLiteral("x"))).kind,
             Incoming::Malformed);
}

void TestStation::loggedEditedDeletedFollow()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    Position b(QStringLiteral("B"), QStringLiteral("432 MHz"), broker.port());
    a.start();
    b.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected() && b.connected(), kWait);

    a.log(QStringLiteral("QX1AA"), QStringLiteral("1400"));
    QTRY_VERIFY_WITH_TIMEOUT(has(b.client, QStringLiteral("A"), QStringLiteral("QX1AA")), kWait);
    QCOMPARE(b.client.contacts().bandsWorked(QStringLiteral("qx1aa"), b.band), QStringList{QStringLiteral("144 MHz")});
    QVERIFY(a.client.contacts().bandsWorked(QStringLiteral("QX1AA"), a.band).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(b.client.stateText(), QStringLiteral("Station: 2 positions"), kWait);

    // An edit: the new id replaces the old one at B.
    a.rows.setCell(1, LogRows::ColCall, QStringLiteral("QX1AB"));
    a.client.logChanged();
    QTRY_VERIFY_WITH_TIMEOUT(has(b.client, QStringLiteral("A"), QStringLiteral("QX1AB")), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!has(b.client, QStringLiteral("A"), QStringLiteral("QX1AA")), kWait);
    QCOMPARE(contactsOf(b.client, QStringLiteral("A")), 1);

    // A deletion clears it.
    a.log(QStringLiteral("QX2BB"), QStringLiteral("1410"));
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(b.client, QStringLiteral("A")), 2, kWait);
    a.remove(1);
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(b.client, QStringLiteral("A")), 1, kWait);
    QVERIFY(has(b.client, QStringLiteral("A"), QStringLiteral("QX2BB")));
    QCOMPARE(b.client.contacts().contactsOf(QStringLiteral("A")).first().cells[LogRows::ColNr], QStringLiteral("1"));

    const auto summary = b.client.contacts().summary();
    QCOMPARE(summary.size(), 1);
    QCOMPARE(summary.first().band, QStringLiteral("144 MHz"));
    QCOMPARE(summary.first().contacts, 1);
    QCOMPARE(summary.first().points, 120);
    QCOMPARE(summary.first().odxCall, QStringLiteral("QX2BB"));
}

void TestStation::brokerAwayThenBack()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    Position b(QStringLiteral("B"), QStringLiteral("432 MHz"), broker.port());
    a.start();
    b.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected() && b.connected(), kWait);
    a.log(QStringLiteral("QX1AA"), QStringLiteral("1400"));
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(b.client, QStringLiteral("A")), 1, kWait);

    broker.stop();
    QTRY_COMPARE_WITH_TIMEOUT(a.client.stateText(), QStringLiteral("Station: no broker, retrying"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!b.connected(), kWait);
    QSignalSpy inserted(&b.client.contacts(), &StationContacts::aboutToInsert);
    a.log(QStringLiteral("QX2BB"), QStringLiteral("1410"));
    a.log(QStringLiteral("QX3CC"), QStringLiteral("1420"));
    QVERIFY(broker.start());
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(b.client, QStringLiteral("A")), 3, kWait);
    // Everything settles; each new contact arrived once, the old one was not added again.
    QTest::qWait(500);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(contactsOf(b.client, QStringLiteral("A")), 3);
}

void TestStation::logChangedWhileAwayIsReconciled()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    auto a = std::make_unique<Position>(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    a->start();
    QTRY_VERIFY_WITH_TIMEOUT(a->connected(), kWait);
    a->log(QStringLiteral("QX1AA"), QStringLiteral("1400"));
    a->log(QStringLiteral("QX2BB"), QStringLiteral("1410"));
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(a->client, QStringLiteral("A")), 2, kWait);
    // A goes away; its log loses a contact meanwhile (the retained copy stays at the broker).
    a->client.stop();
    a->remove(1);
    Position b(QStringLiteral("B"), QStringLiteral("432 MHz"), broker.port());
    b.start();
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(b.client, QStringLiteral("A")), 2, kWait);
    a->start();
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(b.client, QStringLiteral("A")), 1, kWait);
    QVERIFY(has(b.client, QStringLiteral("A"), QStringLiteral("QX2BB")));
    Position c(QStringLiteral("C"), QStringLiteral("1296 MHz"), broker.port());
    c.start();
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(c.client, QStringLiteral("A")), 1, kWait);
    QTest::qWait(300);
    QCOMPARE(contactsOf(c.client, QStringLiteral("A")), 1);
}

void TestStation::latePositionGetsEverything()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    Position b(QStringLiteral("B"), QStringLiteral("432 MHz"), broker.port());
    a.start();
    b.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected() && b.connected(), kWait);
    // More than the broker queues for one client by default.
    for (int i = 0; i < 1500; ++i)
        a.log(QStringLiteral("QX%1AA").arg(i), QStringLiteral("14%1").arg(i % 60, 2, 10, QLatin1Char('0')));
    b.log(QStringLiteral("QX1AA"), QStringLiteral("1500"));
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(b.client, QStringLiteral("A")), 1500, kWait);
    // The broker restarts from its store before the late position comes.
    broker.stop();
    QVERIFY(broker.start());
    Position c(QStringLiteral("C"), QStringLiteral("1296 MHz"), broker.port());
    c.start();
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(c.client, QStringLiteral("A")), 1500, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(c.client, QStringLiteral("B")), 1, kWait);
    QCOMPARE(c.client.contacts().bandsWorked(QStringLiteral("QX1AA"), c.band),
             (QStringList{QStringLiteral("144 MHz"), QStringLiteral("432 MHz")}));
    QVERIFY(c.client.contacts().settings().contains(QStringLiteral("A")));
    QCOMPARE(c.client.contacts().settings().value(QStringLiteral("A")).lines, a.lines);
}

void TestStation::untrustedMessagesDropped_data()
{
    QTest::addColumn<QByteArray>("topicEnd");
    QTest::addColumn<QByteArray>("payload");
    const QByteArray good14 = R"(["1","060626","1400","QX9ZZ","","","","","","","","","",""])";
    QTest::newRow("not json") << QByteArray("X/qso/id-1") << QByteArray("{not json");
    QTest::newRow("no version") << QByteArray("X/qso/id-1") << QByteArray(R"({"band":"144 MHz","cells":)" + good14 + "}");
    QTest::newRow("extra key") << QByteArray("X/qso/id-1")
                               << QByteArray(R"({"v":1,"band":"144 MHz","x":1,"cells":)" + good14 + "}");
    QTest::newRow("13 cells") << QByteArray("X/qso/id-1")
                              << QByteArray(R"({"v":1,"band":"144 MHz","cells":["1","060626","1400","QX9ZZ","","","","","","","","",""]})");
    QTest::newRow("number cell") << QByteArray("X/qso/id-1")
                                 << QByteArray(R"({"v":1,"band":"144 MHz","cells":[1,"060626","1400","QX9ZZ","","","","","","","","","",""]})");
    QTest::newRow("control char") << QByteArray("X/qso/id-1")
                                  << QByteArray(R"({"v":1,"band":"144 MHz","cells":["1","060626","1400","QX9\u0007Z","","","","","","","","","",""]})");
    QTest::newRow("long cell") << QByteArray("X/qso/id-1")
                               << QByteArray(R"({"v":1,"band":"144 MHz","cells":["1","060626","1400",")" + QByteArray(500, 'Q')
                                             + R"(","","","","","","","","","",""]})");
    QTest::newRow("oversized") << QByteArray("X/qso/id-1")
                               << QByteArray(R"({"v":1,"band":")" + QByteArray(70000, 'x') + R"(","cells":)" + good14 + "}");
    QTest::newRow("bad position") << QByteArray("X%/qso/id-1")
                                  << QByteArray(R"({"v":1,"band":"144 MHz","cells":)" + good14 + "}");
    QTest::newRow("unknown topic") << QByteArray("X/other") << QByteArray("{}");
    QTest::newRow("bad settings") << QByteArray("X/settings") << QByteArray(R"({"v":1,"band":"144 MHz","lines":"x"})");
    QTest::newRow("bad chat") << QByteArray("../chat") << QByteArray(R"({"v":1,"from":"X","text":""})");
}

void TestStation::untrustedMessagesDropped()
{
    QFETCH(QByteArray, topicEnd);
    QFETCH(QByteArray, payload);
    Mosquitto broker;
    QVERIFY(broker.start());
    Position b(QStringLiteral("B"), QStringLiteral("432 MHz"), broker.port());
    b.start();
    QTRY_VERIFY_WITH_TIMEOUT(b.connected(), kWait);
    StationSettings raw = b.settings;
    bool sent = false;
    MosquittoLink::Events events;
    events.connected = [&sent] { sent = true; };
    MosquittoLink link(raw, QStringLiteral("raw"), QString(), events);
    QTRY_VERIFY_WITH_TIMEOUT(sent, kWait);
    QString topic = QStringLiteral("vantrebisko/%1/").arg(b.client.contest()) + QString::fromUtf8(topicEnd);
    if (topicEnd.startsWith("../"))
        topic = QStringLiteral("vantrebisko/%1/").arg(b.client.contest()) + QString::fromUtf8(topicEnd.mid(3));
    link.publish(topic, payload, false);
    QTRY_COMPARE_WITH_TIMEOUT(b.client.droppedMessages(), 1, kWait);
    QCOMPARE(b.client.contacts().count(), 0);
    // A well-formed contact after it still arrives: the client carries on.
    link.publish(QStringLiteral("vantrebisko/%1/X/qso/ok-1").arg(b.client.contest()),
                 StationMessages::encodeContact(QStringLiteral("144 MHz"),
                                                {QStringLiteral("1"), QStringLiteral("060626"), QStringLiteral("1400"),
                                                 QStringLiteral("QX9ZZ"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}),
                 false);
    QTRY_COMPARE_WITH_TIMEOUT(b.client.contacts().count(), 1, kWait);
    QCOMPARE(b.client.droppedMessages(), 1);
}

void TestStation::chatReachesOthers()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    Position b(QStringLiteral("B"), QStringLiteral("432 MHz"), broker.port());
    a.start();
    b.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected() && b.connected(), kWait);
    QSignalSpy heard(&b.client, &StationClient::chatReceived);
    QVERIFY(!a.client.sendChat(QStringLiteral("two\nlines")));
    QVERIFY(!a.client.sendChat(QString(300, QLatin1Char('x'))));
    QVERIFY(a.client.sendChat(QStringLiteral("QX1AA asks for 1296")));
    QTRY_COMPARE_WITH_TIMEOUT(heard.count(), 1, kWait);
    QCOMPARE(heard.first().at(0).toString(), QStringLiteral("A"));
    QCOMPARE(heard.first().at(1).toString(), QStringLiteral("QX1AA asks for 1296"));
}

void TestStation::wrongPasswordSaidOnce()
{
    Mosquitto broker(QStringLiteral("op"), QStringLiteral("right"));
    QVERIFY(broker.start());
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port(), QStringLiteral("op"), QStringLiteral("wrong"));
    QSignalSpy said(&a.client, &StationClient::problem);
    a.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.client.state() == StationClient::State::Refused, kWait);
    QTest::qWait(1500); // several retries at 200 ms
    QCOMPARE(said.count(), 1);
    QVERIFY(said.first().at(0).toString().contains(QLatin1String("password")));
    QVERIFY(!said.first().at(0).toString().contains(QLatin1String("wrong")));
    QCOMPARE(a.client.stateText(), QStringLiteral("Station: wrong user or password"));
    Position b(QStringLiteral("B"), QStringLiteral("432 MHz"), broker.port(), QStringLiteral("op"), QStringLiteral("right"));
    b.start();
    QTRY_VERIFY_WITH_TIMEOUT(b.connected(), kWait);
}

void TestStation::restoreRebuildsTheLog()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    QTemporaryDir lost;
    QTemporaryDir fresh;
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    a.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected(), kWait);
    for (int i = 0; i < 12; ++i)
        a.log(QStringLiteral("QX%1AA").arg(i), QStringLiteral("14%1").arg(i, 2, 10, QLatin1Char('0')));
    a.log(QStringLiteral("QX1AA"), QStringLiteral("1401")); // the same station twice
    a.rows.setCell(13, LogRows::ColQth, QStringLiteral("Some, \"Town\""));
    a.client.logChanged();
    const QString aPath = QDir(lost.path()).filePath(QStringLiteral("a.log"));
    WriteLogFile(aPath, a.lines, a.rows);

    Position r(QStringLiteral("R"), QStringLiteral("144 MHz"), broker.port());
    r.start();
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(r.client, QStringLiteral("A")), 13, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(has(r.client, QStringLiteral("A"), QStringLiteral("QX1AA")), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(r.client.contacts().settings().contains(QStringLiteral("A")), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(r.client.contacts().contactsOf(QStringLiteral("A")).last().cells[LogRows::ColQth],
                              QStringLiteral("Some, \"Town\""), kWait);
    const QString restored = QDir(fresh.path()).filePath(QStringLiteral("a.log"));
    WriteRestoredLog(restored, r.client.contacts().settings().value(QStringLiteral("A")),
                     r.client.contacts().contactsOf(QStringLiteral("A")));
    QFile x(aPath), y(restored);
    QVERIFY(x.open(QIODevice::ReadOnly) && y.open(QIODevice::ReadOnly));
    QCOMPARE(y.readAll(), x.readAll());
    QVERIFY_THROWS_EXCEPTION(OperationError, WriteRestoredLog(restored, {}, {}));
}

QTEST_MAIN(TestStation)
#include "tst_station.moc"
