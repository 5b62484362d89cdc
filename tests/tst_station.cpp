// Positions of one station sharing their contacts through a real Mosquitto broker on loopback.
#include "Mosquitto.h"

#include "log/LogRows.h"
#include "station/MosquittoLink.h"
#include "station/StationClient.h"
#include "station/StationMessages.h"
#include "station/StationRestore.h"
#include "station/StationSettings.h"
#include "storage/LogDocument.h"
#include "storage/LogFile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>

Q_DECLARE_METATYPE(Language)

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
        source.contestName = [this] { return contest; };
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
        rows.setRow(row, {QString::number(row), date, time, call, QStringLiteral("1"),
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
    QString contest = QStringLiteral("Test Contest");
    QString date = QStringLiteral("060626"); // of the contacts logged (yymmdd)
    QStringList lines;
    LogRows rows;
    StationSettings settings;
    StationClient client;
};

qint64 utcSeconds(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
}
// The stage keys of a settings copy: stage 1 from 14:00 to 16:00 and stage 2 from 18:00 to 20:00 of 6 June 2026.
QStringList stageLines(const QString& twoStages)
{
    return {QStringLiteral("[Setari]"), QStringLiteral("Etapa doua=%1").arg(twoStages),
            QStringLiteral("Etapa 1-a start=%1").arg(utcSeconds(6, 14)), QStringLiteral("Etapa 1-a stop=%1").arg(utcSeconds(6, 16)),
            QStringLiteral("Etapa 2-a start=%1").arg(utcSeconds(6, 18)), QStringLiteral("Etapa 2-a stop=%1").arg(utcSeconds(6, 20)),
            QStringLiteral("[EDI]"), QStringLiteral("PBand=144 MHz")};
}
StationContacts::Contact contactAt(const QString& position, const QString& band, const QString& date,
                                   const QString& time, const QString& call = QStringLiteral("QX1AA"))
{
    return {position, QStringLiteral("%1-%2-%3").arg(date, time, call), band,
            {QStringLiteral("1"), date, time, call, QStringLiteral("1"), QStringLiteral("59"), QStringLiteral("001"),
             QStringLiteral("59"), QStringLiteral("001"), QStringLiteral("KN15AA"), QStringLiteral("120"),
             QStringLiteral("120"), QString(), QString()}};
}

bool openssl(const QString& folder, const QStringList& arguments)
{
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("openssl"), arguments);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        qWarning() << "openssl" << arguments << tool.readAll();
        return false;
    }
    return true;
}
// Throwaway certificates in `folder`: the authority "ca.crt", the broker's "server.crt"/"server.key" signed by
// it for 127.0.0.1, and "other.crt", an authority that signed nothing of the broker's.
bool makeCertificates(const QString& folder)
{
    const QStringList newKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    auto authority = [&](const QString& name, const QString& subject) {
        return openssl(folder, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + newKey +
                                   QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                                               name + QStringLiteral(".crt"), QStringLiteral("-days"), QStringLiteral("2"),
                                               QStringLiteral("-subj"), subject});
    };
    QFile extensions(QDir(folder).filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly) || extensions.write("subjectAltName=IP:127.0.0.1\n") <= 0)
        return false;
    extensions.close();
    return authority(QStringLiteral("ca"), QStringLiteral("/CN=Station test authority"))
           && authority(QStringLiteral("other"), QStringLiteral("/CN=Another authority"))
           && openssl(folder, QStringList{QStringLiteral("req")} + newKey +
                                  QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                              QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")})
           && openssl(folder, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                               QStringLiteral("-CA"), QStringLiteral("ca.crt"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                               QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.crt"),
                               QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")});
}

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
    void replacementWithAnEmptyLogRestoresTheLostOne();
    void workedOnFollowsEachLogsStage_data();
    void workedOnFollowsEachLogsStage();
    void workedOnJudgesEachPositionByItsOwnStages();
    void workedOnStagesThroughTheBroker();
    void statePositionsInEveryLanguage_data();
    void statePositionsInEveryLanguage();
    void stateLineInEveryLanguage_data();
    void stateLineInEveryLanguage();
    void refusedCertificateSaidOnce();
    void otherContestsLogNeverPublishes();
    void nameNeverWipesAnotherLogsCopies();
    void twoPositionsUnderOneNameAreTold();
    void runningPositionRepairsItsCopies();
    void restoredRowChecked_data();
    void restoredRowChecked();
    void restoreRefusesWhatNoLogCouldHold();
    void missingCopiesKeepTheNameTaken();
    void logMadeAgainUnderItsPathKeepsTheCopies();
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
    LogDocument().write(aPath, a.lines, a.rows);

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
    // Byte for byte the lost log, but for the path it records: its own.
    QCOMPARE(y.readAll(), x.readAll().replace("Nume Log=A\r\n", "Nume Log=" + restored.toUtf8() + "\r\n"));
    QVERIFY_THROWS_EXCEPTION(OperationError, WriteRestoredLog(restored, {}, {}));
}

// The replacement computer is set up as the lost one was (the same position, a new and empty log): joining,
// it must neither clear the lost log's contacts nor publish its own settings over the lost ones, and it
// restores from what it then receives.
void TestStation::replacementWithAnEmptyLogRestoresTheLostOne()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    QTemporaryDir folder;
    auto lost = std::make_unique<Position>(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    lost->start();
    QTRY_VERIFY_WITH_TIMEOUT(lost->connected(), kWait);
    for (int i = 0; i < 3; ++i)
        lost->log(QStringLiteral("QX%1AA").arg(i), QStringLiteral("140%1").arg(i));
    const QString lostPath = QDir(folder.path()).filePath(QStringLiteral("lost.log"));
    LogDocument().write(lostPath, lost->lines, lost->rows);
    Position b(QStringLiteral("B"), QStringLiteral("432 MHz"), broker.port());
    b.start();
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(b.client, QStringLiteral("A")), 3, kWait);
    lost.reset(); // the computer dies

    Position replacement(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    replacement.lines << QStringLiteral("PCall=QX9NEW"); // its own, still unconfigured settings
    replacement.start();
    QTRY_VERIFY_WITH_TIMEOUT(replacement.connected(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(replacement.client, QStringLiteral("A")), 3, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(replacement.client.contacts().settings().contains(QStringLiteral("A")), kWait);
    QTest::qWait(300); // anything the replacement would wrongly send reaches B by then
    QCOMPARE(contactsOf(b.client, QStringLiteral("A")), 3);
    QVERIFY(!b.client.contacts().settings().value(QStringLiteral("A")).lines.contains(QStringLiteral("PCall=QX9NEW")));

    const QString restored = QDir(folder.path()).filePath(QStringLiteral("restored.log"));
    WriteRestoredLog(restored, replacement.client.contacts().settings().value(QStringLiteral("A")),
                     replacement.client.contacts().contactsOf(QStringLiteral("A")));
    QFile x(lostPath), y(restored);
    QVERIFY(x.open(QIODevice::ReadOnly) && y.open(QIODevice::ReadOnly));
    QCOMPARE(y.readAll(), x.readAll().replace("Nume Log=A\r\n", "Nume Log=" + restored.toUtf8() + "\r\n"));

    // The restored log opened, the next contact: the replacement joins, and the station holds all four.
    FillGridFromLog(replacement.rows, ReadLogFile(restored));
    replacement.log(QStringLiteral("QX7ZZ"), QStringLiteral("1500"));
    QTRY_VERIFY_WITH_TIMEOUT(has(b.client, QStringLiteral("A"), QStringLiteral("QX7ZZ")), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(b.client, QStringLiteral("A")), 4, kWait);
}

void TestStation::workedOnFollowsEachLogsStage_data()
{
    QTest::addColumn<bool>("settingsKnown");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("counts");
    const QStringList one = stageLines(QStringLiteral("False"));
    const QStringList two = stageLines(QStringLiteral("True"));
    const QStringList none = {QStringLiteral("[Setari]"), QStringLiteral("Etapa doua=False"), QStringLiteral("[EDI]"),
                              QStringLiteral("PBand=144 MHz")};
    auto at = [](int day, int hour, int minute) { return QDateTime::fromSecsSinceEpoch(utcSeconds(day, hour, minute), Qt::UTC); };
    QTest::newRow("in the stage running") << true << one << "260606" << "1430" << at(6, 15, 0) << true;
    QTest::newRow("at the stage's first minute") << true << one << "260606" << "1400" << at(6, 15, 0) << true;
    QTest::newRow("stage 1 over: outside every stage") << true << one << "260606" << "1430" << at(6, 17, 0) << false;
    QTest::newRow("stage 1 not begun") << true << one << "260606" << "1430" << at(6, 13, 59) << false;
    QTest::newRow("at the stage start instant") << true << one << "260606" << "1430" << at(6, 14, 0) << false;
    QTest::newRow("earlier stage") << true << two << "260606" << "1430" << at(6, 19, 0) << false;
    QTest::newRow("same second stage") << true << two << "260606" << "1830" << at(6, 19, 0) << true;
    QTest::newRow("at the second stage's end") << true << two << "260606" << "2000" << at(6, 19, 59) << false;
    QTest::newRow("first stage of two") << true << two << "260606" << "1430" << at(6, 15, 0) << true;
    QTest::newRow("second stage keys of a one-stage contest") << true << one << "260606" << "1830" << at(6, 19, 0) << false;
    QTest::newRow("another day") << true << one << "260607" << "1430" << at(6, 15, 0) << false;
    QTest::newRow("not a date") << true << one << "26x606" << "1430" << at(6, 15, 0) << false;
    QTest::newRow("no stage keys: every contact") << true << none << "260606" << "1430" << at(6, 19, 0) << true;
    QTest::newRow("settings unknown: every contact") << false << QStringList() << "260606" << "1430" << at(6, 19, 0)
                                                     << true;
}

void TestStation::workedOnFollowsEachLogsStage()
{
    QFETCH(bool, settingsKnown);
    QFETCH(QStringList, settings);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QDateTime, now);
    QFETCH(bool, counts);
    StationContacts contacts;
    contacts.setClock([now] { return now; });
    if (settingsKnown)
        contacts.setSettings({QStringLiteral("A"), QStringLiteral("144 MHz"), false, settings});
    contacts.set(contactAt(QStringLiteral("A"), QStringLiteral("144 MHz"), date, time));
    QCOMPARE(contacts.bandsWorked(QStringLiteral("QX1AA"), QStringLiteral("432 MHz")),
             counts ? QStringList{QStringLiteral("144 MHz")} : QStringList());
}

void TestStation::workedOnJudgesEachPositionByItsOwnStages()
{
    StationContacts contacts;
    const QDateTime now = QDateTime::fromSecsSinceEpoch(utcSeconds(6, 19), Qt::UTC);
    contacts.setClock([now] { return now; });
    // 144 runs two stages (the contact is of the first), 1296 one stage (over now), 2320 no stages at all;
    // 432 runs two stages and has the contact in the second.
    contacts.setSettings({QStringLiteral("A"), QStringLiteral("144 MHz"), false, stageLines(QStringLiteral("True"))});
    contacts.setSettings({QStringLiteral("B"), QStringLiteral("432 MHz"), false, stageLines(QStringLiteral("True"))});
    contacts.setSettings({QStringLiteral("C"), QStringLiteral("1296 MHz"), false, stageLines(QStringLiteral("False"))});
    contacts.setSettings({QStringLiteral("D"), QStringLiteral("2320 MHz"), false, {QStringLiteral("[Setari]")}});
    contacts.set(contactAt(QStringLiteral("A"), QStringLiteral("144 MHz"), QStringLiteral("260606"), QStringLiteral("1430")));
    contacts.set(contactAt(QStringLiteral("B"), QStringLiteral("432 MHz"), QStringLiteral("260606"), QStringLiteral("1830")));
    contacts.set(contactAt(QStringLiteral("C"), QStringLiteral("1296 MHz"), QStringLiteral("260606"), QStringLiteral("1430")));
    contacts.set(contactAt(QStringLiteral("D"), QStringLiteral("2320 MHz"), QStringLiteral("260606"), QStringLiteral("1430")));
    QCOMPARE(contacts.bandsWorked(QStringLiteral("QX1AA"), QStringLiteral("50 MHz")),
             (QStringList{QStringLiteral("432 MHz"), QStringLiteral("2320 MHz")}));
    // The same station worked again on 144 in the running stage: 144 counts from then on.
    contacts.set(contactAt(QStringLiteral("A"), QStringLiteral("144 MHz"), QStringLiteral("260606"), QStringLiteral("1810")));
    QCOMPARE(contacts.bandsWorked(QStringLiteral("QX1AA"), QStringLiteral("50 MHz")),
             (QStringList{QStringLiteral("144 MHz"), QStringLiteral("432 MHz"), QStringLiteral("2320 MHz")}));
    // A settings copy withdrawn: back to every contact of the position.
    contacts.clearSettings(QStringLiteral("C"));
    QCOMPARE(contacts.bandsWorked(QStringLiteral("QX1AA"), QStringLiteral("50 MHz")),
             (QStringList{QStringLiteral("144 MHz"), QStringLiteral("432 MHz"), QStringLiteral("1296 MHz"),
                          QStringLiteral("2320 MHz")}));
    // A copy replaced by one with stages: the new stages hold at once.
    contacts.setSettings({QStringLiteral("D"), QStringLiteral("2320 MHz"), false, stageLines(QStringLiteral("False"))});
    QCOMPARE(contacts.bandsWorked(QStringLiteral("QX1AA"), QStringLiteral("50 MHz")),
             (QStringList{QStringLiteral("144 MHz"), QStringLiteral("432 MHz"), QStringLiteral("1296 MHz")}));
}

void TestStation::workedOnStagesThroughTheBroker()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    Position b(QStringLiteral("B"), QStringLiteral("432 MHz"), broker.port());
    a.lines = stageLines(QStringLiteral("True"));
    a.date = QStringLiteral("260606");
    QDateTime now = QDateTime::fromSecsSinceEpoch(utcSeconds(6, 15), Qt::UTC);
    b.client.setClock([&now] { return now; });
    a.start();
    b.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected() && b.connected(), kWait);
    a.log(QStringLiteral("QX1AA"), QStringLiteral("1430"));
    QTRY_VERIFY_WITH_TIMEOUT(has(b.client, QStringLiteral("A"), QStringLiteral("QX1AA")), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(b.client.contacts().settings().contains(QStringLiteral("A")), kWait);
    QCOMPARE(b.client.contacts().bandsWorked(QStringLiteral("QX1AA"), b.band), QStringList{QStringLiteral("144 MHz")});
    // Stage 2 runs: the contact of stage 1 no longer counts on 144 until the station is worked again.
    now = QDateTime::fromSecsSinceEpoch(utcSeconds(6, 18, 30), Qt::UTC);
    QVERIFY(b.client.contacts().bandsWorked(QStringLiteral("QX1AA"), b.band).isEmpty());
    a.log(QStringLiteral("QX1AA"), QStringLiteral("1825"));
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(b.client, QStringLiteral("A")), 2, kWait);
    QCOMPARE(b.client.contacts().bandsWorked(QStringLiteral("QX1AA"), b.band), QStringList{QStringLiteral("144 MHz")});
}

void TestStation::statePositionsInEveryLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("en 0") << Language::English << 0 << "Station: 0 positions";
    QTest::newRow("en 1") << Language::English << 1 << "Station: 1 position";
    QTest::newRow("en 3") << Language::English << 3 << "Station: 3 positions";
    QTest::newRow("en 21") << Language::English << 21 << "Station: 21 positions";
    QTest::newRow("ro 1") << Language::Romanian << 1 << "Statia: 1 pozitie";
    QTest::newRow("ro 2") << Language::Romanian << 2 << "Statia: 2 pozitii";
    QTest::newRow("ro 19") << Language::Romanian << 19 << "Statia: 19 pozitii";
    QTest::newRow("ro 20") << Language::Romanian << 20 << "Statia: 20 de pozitii";
    QTest::newRow("ro 101") << Language::Romanian << 101 << "Statia: 101 pozitii";
    QTest::newRow("ro 0") << Language::Romanian << 0 << "Statia: 0 pozitii";
    QTest::newRow("cs 1") << Language::Czech << 1 << "Stanice: 1 pracoviště";
    QTest::newRow("cs 2") << Language::Czech << 2 << "Stanice: 2 pracoviště";
    QTest::newRow("cs 4") << Language::Czech << 4 << "Stanice: 4 pracoviště";
    QTest::newRow("cs 5") << Language::Czech << 5 << "Stanice: 5 pracovišť";
    QTest::newRow("cs 0") << Language::Czech << 0 << "Stanice: 0 pracovišť";
}

void TestStation::statePositionsInEveryLanguage()
{
    QFETCH(Language, language);
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(StationTextsFor(language).positionsText(count), text);
}

void TestStation::stateLineInEveryLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("connecting");
    QTest::addColumn<QString>("noBroker");
    QTest::addColumn<QString>("wrongLogin");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("certificateRefused");
    QTest::addColumn<QString>("onePosition");
    QTest::newRow("Romanian") << Language::Romanian << "Statia: se conecteaza" << "Statia: niciun broker, se reincearca"
                              << "Statia: utilizator sau parola gresita" << "Statia: refuzat, se reincearca"
                              << "Statia: certificat refuzat, se reincearca"
                              << "Statia: 1 pozitie";
    QTest::newRow("English") << Language::English << "Station: connecting" << "Station: no broker, retrying"
                             << "Station: wrong user or password" << "Station: refused, retrying"
                             << "Station: certificate refused, retrying"
                             << "Station: 1 position";
    QTest::newRow("Czech") << Language::Czech << "Stanice: připojuji" << "Stanice: broker nedostupný, zkouším znovu"
                           << "Stanice: chybný uživatel nebo heslo" << "Stanice: odmítnuto, zkouším znovu"
                           << "Stanice: certifikát odmítnut, zkouším znovu"
                           << "Stanice: 1 pracoviště";
}

void TestStation::stateLineInEveryLanguage()
{
    QFETCH(Language, language);
    QFETCH(QString, connecting);
    QFETCH(QString, noBroker);
    QFETCH(QString, wrongLogin);
    QFETCH(QString, refused);
    QFETCH(QString, certificateRefused);
    QFETCH(QString, onePosition);
    const StationTexts texts = StationTextsFor(language);
    // Said as tried by refusedCertificateSaidOnce and the login test in English.
    QCOMPARE(texts.stateRefused, refused);
    QCOMPARE(texts.stateCertificateRefused, certificateRefused);
    Mosquitto broker(QStringLiteral("op"), QStringLiteral("right"));
    QVERIFY(broker.start());

    // Nothing listens on a port just given up.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    Position away(QStringLiteral("A"), QStringLiteral("144 MHz"), closedPort);
    QCOMPARE(away.client.stateText(texts), QString());
    away.start();
    QCOMPARE(away.client.stateText(texts), connecting);
    QTRY_COMPARE_WITH_TIMEOUT(away.client.stateText(texts), noBroker, kWait);

    Position wrong(QStringLiteral("W"), QStringLiteral("144 MHz"), broker.port(), QStringLiteral("op"), QStringLiteral("x"));
    wrong.start();
    QTRY_COMPARE_WITH_TIMEOUT(wrong.client.stateText(texts), wrongLogin, kWait);

    Position right(QStringLiteral("R"), QStringLiteral("144 MHz"), broker.port(), QStringLiteral("op"), QStringLiteral("right"));
    right.start();
    QTRY_COMPARE_WITH_TIMEOUT(right.client.stateText(texts), onePosition, kWait);
}

void TestStation::refusedCertificateSaidOnce()
{
    QTemporaryDir certificates;
    QVERIFY(makeCertificates(certificates.path()));
    Mosquitto broker;
    QVERIFY(broker.useTls(certificates.filePath(QStringLiteral("server.crt")), certificates.filePath(QStringLiteral("server.key"))));
    QVERIFY(broker.start());

    // The broker's certificate checked against an authority that did not sign it: said once, not at every retry.
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    a.settings.tls = true;
    a.settings.caFile = certificates.filePath(QStringLiteral("other.crt"));
    QSignalSpy said(&a.client, &StationClient::problem);
    a.start();
    QTRY_COMPARE_WITH_TIMEOUT(said.count(), 1, kWait);
    QTest::qWait(1500); // several retries at 200 ms
    QCOMPARE(said.count(), 1);
    const QString text = said.first().at(0).toString();
    QVERIFY2(text.contains(QLatin1String("TLS certificate")), qPrintable(text));
    QVERIFY(!a.connected());
    QCOMPARE(a.client.stateText(), QStringLiteral("Station: certificate refused, retrying"));

    // With the authority that signed it, the same broker takes the position.
    Position b(QStringLiteral("B"), QStringLiteral("432 MHz"), broker.port());
    b.settings.tls = true;
    b.settings.caFile = certificates.filePath(QStringLiteral("ca.crt"));
    QSignalSpy bSaid(&b.client, &StationClient::problem);
    b.start();
    QTRY_VERIFY_WITH_TIMEOUT(b.connected(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(b.client.stateText(), QStringLiteral("Station: 1 position"), kWait);
    QCOMPARE(bSaid.count(), 0);
    // Without TLS the listener does not take a position at all, and that is no certificate problem.
    Position plain(QStringLiteral("P"), QStringLiteral("1296 MHz"), broker.port());
    QSignalSpy plainSaid(&plain.client, &StationClient::problem);
    plain.start();
    QTest::qWait(1000);
    QVERIFY(!plain.connected());
    QCOMPARE(plainSaid.count(), 0);
}

QTEST_MAIN(TestStation)
#include "tst_station.moc"

// Another contest's log opened on a networked position: nothing of it goes out under this contest's id and
// nothing there is cleared; the position leaves, says so, and joins again with the contest's log.
void TestStation::otherContestsLogNeverPublishes()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    Position b(QStringLiteral("B"), QStringLiteral("432 MHz"), broker.port());
    a.start();
    b.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected() && b.connected(), kWait);
    for (int i = 0; i < 3; ++i)
        a.log(QStringLiteral("QX%1AA").arg(i), QStringLiteral("140%1").arg(i));
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(b.client, QStringLiteral("A")), 3, kWait);
    QList<QStringList> own;
    for (int r = 1; r < a.rows.rowCount(); ++r)
        own.append(a.rows.row(r));

    QSignalSpy left(&a.client, &StationClient::leftContest);
    a.contest = QStringLiteral("Other Contest");
    ClearLogRows(a.rows);
    a.log(QStringLiteral("QX7OT"), QStringLiteral("0900"));
    QCOMPARE(left.count(), 1);
    QCOMPARE(left.first().at(0).toString(), QStringLiteral("Other Contest 20260606"));
    QCOMPARE(a.client.state(), StationClient::State::Left);
    QCOMPARE(a.client.stateText(), QStringLiteral("Station: left, other contest"));
    QVERIFY(!a.client.running());
    QCOMPARE(a.client.contacts().count(), 0);
    a.log(QStringLiteral("QX8OT"), QStringLiteral("0910"));
    QTest::qWait(500); // anything wrongly sent would reach B by then
    QCOMPARE(left.count(), 1);
    QCOMPARE(contactsOf(b.client, QStringLiteral("A")), 3);
    QVERIFY(!has(b.client, QStringLiteral("A"), QStringLiteral("QX7OT")));
    QVERIFY(has(b.client, QStringLiteral("A"), QStringLiteral("QX0AA")));

    // The contest's own log open again: the position is back, its contacts as they were.
    a.contest = QStringLiteral("Test Contest");
    a.rows.setRowCount(int(own.size()) + 1);
    for (int r = 0; r < own.size(); ++r)
        a.rows.setRow(r + 1, own[r]);
    a.client.logChanged();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected(), kWait);
    a.log(QStringLiteral("QX3AA"), QStringLiteral("1403"));
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(b.client, QStringLiteral("A")), 4, kWait);
    QVERIFY(!has(b.client, QStringLiteral("A"), QStringLiteral("QX7OT")));
}

// A position started with a log of its own under a name whose copies another log published: it publishes
// nothing, clears nothing, and says so; the copies stay for a restore.
void TestStation::nameNeverWipesAnotherLogsCopies()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    auto first = std::make_unique<Position>(QStringLiteral("144_MHz"), QStringLiteral("144 MHz"), broker.port());
    first->start();
    QTRY_VERIFY_WITH_TIMEOUT(first->connected(), kWait);
    for (int i = 0; i < 5; ++i)
        first->log(QStringLiteral("QX%1AA").arg(i), QStringLiteral("140%1").arg(i));
    Position c(QStringLiteral("C"), QStringLiteral("1296 MHz"), broker.port());
    c.start();
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(c.client, QStringLiteral("144_MHz")), 5, kWait);
    const QStringList firstLines = c.client.contacts().settings().value(QStringLiteral("144_MHz")).lines;
    first.reset();

    Position second(QStringLiteral("144_MHz"), QStringLiteral("144 MHz"), broker.port());
    second.lines << QStringLiteral("PCall=QX9SEC");
    second.log(QStringLiteral("QX9ZZ"), QStringLiteral("1500"));
    QSignalSpy taken(&second.client, &StationClient::nameTaken);
    second.start();
    QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, kWait);
    QCOMPARE(taken.first().at(0).toString(), QStringLiteral("144_MHz"));
    QCOMPARE(second.client.state(), StationClient::State::NameTaken);
    QCOMPARE(second.client.stateText(), QStringLiteral("Station: position name in use"));
    second.log(QStringLiteral("QX9YY"), QStringLiteral("1510"));
    QTest::qWait(500);
    QCOMPARE(contactsOf(c.client, QStringLiteral("144_MHz")), 5);
    QVERIFY(!has(c.client, QStringLiteral("144_MHz"), QStringLiteral("QX9ZZ")));
    QCOMPARE(c.client.contacts().settings().value(QStringLiteral("144_MHz")).lines, firstLines);
    // It still shows the station's contacts, the other log's among them.
    QCOMPARE(contactsOf(second.client, QStringLiteral("144_MHz")), 5);
    QCOMPARE(taken.count(), 1);

    // The position's log restored from the station and opened: it holds every copy, and takes the name on.
    QTemporaryDir folder;
    const QString restored = QDir(folder.path()).filePath(QStringLiteral("restored.log"));
    WriteRestoredLog(restored, second.client.contacts().settings().value(QStringLiteral("144_MHz")),
                     second.client.contacts().contactsOf(QStringLiteral("144_MHz")));
    FillGridFromLog(second.rows, ReadLogFile(restored));
    second.client.logChanged();
    QTRY_VERIFY_WITH_TIMEOUT(second.connected(), kWait);
    second.log(QStringLiteral("QX9XX"), QStringLiteral("1520"));
    QTRY_VERIFY_WITH_TIMEOUT(has(c.client, QStringLiteral("144_MHz"), QStringLiteral("QX9XX")), kWait);
    QCOMPARE(contactsOf(c.client, QStringLiteral("144_MHz")), 6);
    QCOMPARE(taken.count(), 1);
}

// Two running positions left at one name: the one joining publishes nothing, both are told, and the one
// already there goes on publishing.
void TestStation::twoPositionsUnderOneNameAreTold()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    Position a(QStringLiteral("144_MHz"), QStringLiteral("144 MHz"), broker.port());
    a.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected(), kWait);
    a.log(QStringLiteral("QX1AA"), QStringLiteral("1400"));
    a.log(QStringLiteral("QX2AA"), QStringLiteral("1401"));
    Position c(QStringLiteral("C"), QStringLiteral("1296 MHz"), broker.port());
    c.start();
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(c.client, QStringLiteral("144_MHz")), 2, kWait);

    QSignalSpy joined(&a.client, &StationClient::otherPositionJoined);
    Position b(QStringLiteral("144_MHz"), QStringLiteral("144 MHz"), broker.port());
    b.log(QStringLiteral("QX5BB"), QStringLiteral("1405"));
    QSignalSpy taken(&b.client, &StationClient::nameTaken);
    b.start();
    QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(joined.count(), 1, kWait);
    QCOMPARE(joined.first().at(0).toString(), QStringLiteral("144_MHz"));
    QCOMPARE(a.client.state(), StationClient::State::Connected);
    a.log(QStringLiteral("QX3AA"), QStringLiteral("1402"));
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(c.client, QStringLiteral("144_MHz")), 3, kWait);
    QTest::qWait(300);
    QVERIFY(!has(c.client, QStringLiteral("144_MHz"), QStringLiteral("QX5BB")));
    QCOMPARE(contactsOf(c.client, QStringLiteral("144_MHz")), 3);
    // A restart of the one there keeps its copies: they are its own.
    a.client.stop();
    a.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected(), kWait);
    a.log(QStringLiteral("QX4AA"), QStringLiteral("1403"));
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(c.client, QStringLiteral("144_MHz")), 4, kWait);
}

// Copies changed under a running position by anyone with the broker's password are put back as its log has
// them: a deleted one sent again, a rewritten one sent again, an injected one cleared, the settings copy too.
void TestStation::runningPositionRepairsItsCopies()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    a.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected(), kWait);
    for (int i = 0; i < 3; ++i)
        a.log(QStringLiteral("QX%1AA").arg(i), QStringLiteral("140%1").arg(i));
    Position c(QStringLiteral("C"), QStringLiteral("1296 MHz"), broker.port());
    c.start();
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(c.client, QStringLiteral("A")), 3, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(c.client.contacts().settings().contains(QStringLiteral("A")), kWait);

    bool ready = false;
    MosquittoLink::Events events;
    events.connected = [&ready] { ready = true; };
    MosquittoLink tamper(a.settings, QStringLiteral("tamper"), QString(), events);
    QTRY_VERIFY_WITH_TIMEOUT(ready, kWait);
    const QVector<QString> ids = StationMessages::contactIds(a.band, a.rows);
    const QString contest = a.client.contest();
    // What the broker hands out last under the two garbage topics: the log's row again, and nothing.
    std::mutex mutex;
    QHash<QByteArray, QList<QByteArray>> heard; // every payload of each topic, in order
    std::atomic<bool> watching{false};
    MosquittoLink::Events watch;
    watch.connected = [&watching] { watching = true; };
    watch.message = [&](const QByteArray& topic, const QByteArray& payload, bool, bool) {
        std::lock_guard<std::mutex> lock(mutex);
        heard[topic].append(payload);
    };
    MosquittoLink watcher(a.settings, QStringLiteral("watcher"),
                          StationMessages::contactTopic(contest, QStringLiteral("A"), QStringLiteral("#")), watch);
    // What came on a topic since the garbage did (nothing before it).
    const auto afterGarbage = [&](const QString& id) {
        std::lock_guard<std::mutex> lock(mutex);
        const QList<QByteArray> all = heard.value(StationMessages::contactTopic(contest, QStringLiteral("A"), id).toUtf8());
        const qsizetype at = all.lastIndexOf("{garbage");
        return at < 0 ? QList<QByteArray>() : all.mid(at + 1);
    };
    QTRY_VERIFY_WITH_TIMEOUT(watching, kWait);
    QStringList forged = a.rows.row(2);
    forged[LogRows::ColQrb] = QStringLiteral("-99999999999999999999");
    tamper.publish(StationMessages::contactTopic(contest, QStringLiteral("A"), ids[0]), QByteArray(), true);
    tamper.publish(StationMessages::contactTopic(contest, QStringLiteral("A"), ids[1]),
                   StationMessages::encodeContact(a.band, forged), true);
    QStringList injected = a.rows.row(3);
    injected[LogRows::ColCall] = QStringLiteral("QX6FAKE");
    tamper.publish(StationMessages::contactTopic(contest, QStringLiteral("A"), QStringLiteral("injected-1")),
                   StationMessages::encodeContact(a.band, injected), true);
    tamper.publish(StationMessages::settingsTopic(contest, QStringLiteral("A")),
                   StationMessages::encodeSettings(a.band, false, {QStringLiteral("TName=<script>")}), true);
    // Garbage over a copy and under a name of its own.
    tamper.publish(StationMessages::contactTopic(contest, QStringLiteral("A"), ids[2]), QByteArray("{garbage"), true);
    tamper.publish(StationMessages::contactTopic(contest, QStringLiteral("A"), QStringLiteral("junk-1")),
                   QByteArray("{garbage"), true);

    const auto matchesLog = [&] {
        const auto copies = c.client.contacts().contactsOf(QStringLiteral("A"));
        if (copies.size() != 3)
            return false;
        for (int i = 0; i < 3; ++i)
            if (copies[i].cells != a.rows.row(i + 1))
                return false;
        return c.client.contacts().settings().value(QStringLiteral("A")).lines == a.lines;
    };
    QTRY_VERIFY_WITH_TIMEOUT(matchesLog(), kWait);
    const auto putRight = [&](const QString& id, const QByteArray& payload) {
        const QList<QByteArray> after = afterGarbage(id);
        return !after.isEmpty() && after.count(payload) == after.size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(putRight(ids[2], StationMessages::encodeContact(a.band, a.rows.row(3))), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(putRight(QStringLiteral("junk-1"), QByteArray()), kWait);
    // A late position, reading only what the broker keeps, gets the log as it is.
    Position late(QStringLiteral("L"), QStringLiteral("2320 MHz"), broker.port());
    late.start();
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(late.client, QStringLiteral("A")), 3, kWait);
    QTest::qWait(300);
    QCOMPARE(contactsOf(late.client, QStringLiteral("A")), 3);
    QVERIFY(!has(late.client, QStringLiteral("A"), QStringLiteral("QX6FAKE")));
    QCOMPARE(late.client.droppedMessages(), 0); // no garbage left at the broker
    QCOMPARE(late.client.contacts().contactsOf(QStringLiteral("A"))[1].cells, a.rows.row(2));
    QCOMPARE(late.client.contacts().settings().value(QStringLiteral("A")).lines, a.lines);
}

void TestStation::restoredRowChecked_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("taken");
    QTest::newRow("as logged") << int(LogRows::ColQth) << "Some, \"Town\"" << true;
    QTest::newRow("QRB of 20 digits") << int(LogRows::ColQrb) << "-99999999999999999999" << false;
    QTest::newRow("points 1e309") << int(LogRows::ColPoints) << "1e309" << false;
    QTest::newRow("points NaN") << int(LogRows::ColPoints) << "NaN" << false;
    QTest::newRow("number 0") << int(LogRows::ColNr) << "0" << false;
    QTest::newRow("date 13th month") << int(LogRows::ColDate) << "261306" << false;
    QTest::newRow("time 2460") << int(LogRows::ColTime) << "2460" << false;
    QTest::newRow("call with comma") << int(LogRows::ColCall) << "QX5,COM" << false;
    QTest::newRow("call markup") << int(LogRows::ColCall) << "<SCRIPT>" << false;
    QTest::newRow("call too long") << int(LogRows::ColCall) << QString(16, QLatin1Char('Q')) + "1" << false;
    QTest::newRow("call portable") << int(LogRows::ColCall) << "QX1AA/P" << true;
    QTest::newRow("locator out of form") << int(LogRows::ColLocator) << "KN24B;" << false;
    QTest::newRow("no locator") << int(LogRows::ColLocator) << "" << true;
    QTest::newRow("serial letters") << int(LogRows::ColNrRcvd) << "0x1" << false;
    QTest::newRow("dupe mark other") << int(LogRows::ColDupe) << "X" << false;
    QTest::newRow("dupe mark") << int(LogRows::ColDupe) << "D" << true;
}

void TestStation::restoredRowChecked()
{
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(bool, taken);
    QStringList cells = contactAt(QStringLiteral("A"), QStringLiteral("144 MHz"), QStringLiteral("060626"),
                                  QStringLiteral("1400")).cells;
    cells[column] = value;
    const QString why = RestoredRowProblem(cells);
    QVERIFY2(why.isEmpty() == taken, qPrintable(why));
}

// Copies that no log could hold are left out of a restore and said, the rest restored as it was; settings the
// copy lacks keep the values in force.
void TestStation::restoreRefusesWhatNoLogCouldHold()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("restored.log"));
    QVector<StationContacts::Contact> contacts;
    for (int i = 0; i < 4; ++i) {
        contacts.append(contactAt(QStringLiteral("A"), QStringLiteral("144 MHz"), QStringLiteral("060626"),
                                  QStringLiteral("140%1").arg(i), QStringLiteral("QX%1AA").arg(i)));
        contacts.last().cells[LogRows::ColNr] = QString::number(i + 1);
    }
    contacts[2].cells[LogRows::ColQrb] = QStringLiteral("-99999999999999999999");
    contacts.append(contacts[0]); // a second row numbered 1
    contacts.last().cells[LogRows::ColCall] = QStringLiteral("QX9DUP");
    StationContacts::Settings copy{QStringLiteral("A"), QStringLiteral("144 MHz"), false,
                                   {QStringLiteral("[Setari]"), QStringLiteral("Nume Log=/dead/vhf144.log"),
                                    QStringLiteral("[EDI]"), QStringLiteral("TName=<script>alert(1)</script>"),
                                    QStringLiteral("PBand=144 MHz"), QStringLiteral("no setting here"),
                                    QStringLiteral("PCall=QX0ABC")}};
    const QStringList base = {QStringLiteral("[Setari]"), QStringLiteral("Nume Log=/here/new.log"),
                              QStringLiteral("Etapa 1-a start=1780754400"), QStringLiteral("[EDI]"),
                              QStringLiteral("TName=TEST CONTEST"), QStringLiteral("PBand=432 MHz"), QStringLiteral("PCall=QX9NEW")};
    const QStringList refused = WriteRestoredLog(path, copy, contacts, base);
    const QString said = refused.join(QLatin1Char('\n'));
    QCOMPARE(refused.size(), 4);
    QVERIFY2(said.contains(QLatin1String("contact 3 (QX2AA): the QRB")), qPrintable(said));
    QVERIFY(said.contains(QLatin1String("contact 1 (QX9DUP): its number is another contact's")));
    QVERIFY(said.contains(QLatin1String("TName")));
    QVERIFY(said.contains(QLatin1String("\"no setting here\": not a setting")));

    const LogFileContent written = ReadLogFile(path);
    QCOMPARE(written.rows.size(), 3);
    QCOMPARE(written.rows[0][LogRows::ColCall], QStringLiteral("QX0AA"));
    QCOMPARE(written.rows[1][LogRows::ColCall], QStringLiteral("QX1AA"));
    QCOMPARE(written.rows[2][LogRows::ColCall], QStringLiteral("QX3AA"));
    QCOMPARE(written.rows[2][LogRows::ColNr], QStringLiteral("3"));
    QVERIFY(written.header.contains(QStringLiteral("Nume Log=") + path));
    QVERIFY(written.header.contains(QStringLiteral("Etapa 1-a start=1780754400")));
    QVERIFY(written.header.contains(QStringLiteral("TName=TEST CONTEST")));
    QVERIFY(written.header.contains(QStringLiteral("PBand=144 MHz")));
    QVERIFY(written.header.contains(QStringLiteral("PCall=QX0ABC")));
    QVERIFY(!written.header.join(QLatin1Char('\n')).contains(QLatin1String("script")));

    // No settings copy at all: the settings in force, and it is said.
    const QString bare = QDir(folder.path()).filePath(QStringLiteral("bare.log"));
    const QStringList bareRefused = WriteRestoredLog(bare, {}, contacts.mid(0, 2), base);
    QCOMPARE(bareRefused.size(), 1);
    QVERIFY(bareRefused.first().contains(QLatin1String("no settings copy")));
    QVERIFY(ReadLogFile(bare).header.contains(QStringLiteral("PBand=432 MHz")));

    // Fewer copies than the position counted (the broker dropped some on the way): nothing is written.
    const QString part = QDir(folder.path()).filePath(QStringLiteral("part.log"));
    copy.count = 6;
    QVERIFY_THROWS_EXCEPTION(OperationError, WriteRestoredLog(part, copy, contacts, base));
    QVERIFY(!QFileInfo::exists(part));
    copy.count = 5;
    WriteRestoredLog(part, copy, contacts, base);
    QVERIFY(QFileInfo::exists(part));
}

// A log holding every copy the broker handed over is not taken as the owner while the position's settings copy
// counts more contacts than came: those not come would be cleared as not its own.
void TestStation::missingCopiesKeepTheNameTaken()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    for (int i = 0; i < 2; ++i)
        a.log(QStringLiteral("QX%1AA").arg(i), QStringLiteral("140%1").arg(i));
    bool ready = false;
    MosquittoLink::Events events;
    events.connected = [&ready] { ready = true; };
    MosquittoLink raw(a.settings, QStringLiteral("raw"), QString(), events);
    QTRY_VERIFY_WITH_TIMEOUT(ready, kWait);
    const QString contest = StationMessages::defaultContestId(a.contest, QStringLiteral("20260606"));
    const QVector<QString> ids = StationMessages::contactIds(a.band, a.rows);
    for (int i = 0; i < 2; ++i)
        raw.publish(StationMessages::contactTopic(contest, QStringLiteral("A"), ids[i]),
                    StationMessages::encodeContact(a.band, a.rows.row(i + 1)), true);
    raw.publish(StationMessages::settingsTopic(contest, QStringLiteral("A")),
                StationMessages::encodeSettings(a.band, false, a.lines, QStringLiteral("another-log"), 3), true);
    Position c(QStringLiteral("C"), QStringLiteral("1296 MHz"), broker.port());
    c.start();
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(c.client, QStringLiteral("A")), 2, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(c.client.contacts().settings().value(QStringLiteral("A")).count, 3, kWait);

    QSignalSpy taken(&a.client, &StationClient::nameTaken);
    a.start();
    QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, kWait);
    // The missing copy comes at last, one this log does not hold: the name stays taken, the copy stays.
    const QStringList third = contactAt(QStringLiteral("A"), a.band, a.date, QStringLiteral("1402"), QStringLiteral("QX2AA")).cells;
    raw.publish(StationMessages::contactTopic(contest, QStringLiteral("A"), QStringLiteral("third-1")),
                StationMessages::encodeContact(a.band, third), true);
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(a.client, QStringLiteral("A")), 3, kWait);
    QCOMPARE(a.client.state(), StationClient::State::NameTaken);
    QCOMPARE(contactsOf(c.client, QStringLiteral("A")), 3);
}

// The log's file lost and made again empty under the same path (so under the same token): it holds none of the
// copies its path published, so its first contact neither clears them nor goes out under the name.
void TestStation::logMadeAgainUnderItsPathKeepsTheCopies()
{
    Mosquitto broker;
    QVERIFY(broker.start());
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    a.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected(), kWait);
    for (int i = 0; i < 3; ++i)
        a.log(QStringLiteral("QX%1AA").arg(i), QStringLiteral("140%1").arg(i));
    Position c(QStringLiteral("C"), QStringLiteral("1296 MHz"), broker.port());
    c.start();
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(c.client, QStringLiteral("A")), 3, kWait);
    a.client.stop();
    ClearLogRows(a.rows);
    QSignalSpy taken(&a.client, &StationClient::nameTaken);
    a.start();
    QTRY_VERIFY_WITH_TIMEOUT(a.connected(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(contactsOf(a.client, QStringLiteral("A")), 3, kWait);
    a.log(QStringLiteral("QX9NW"), QStringLiteral("1500"));
    QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, kWait);
    QTest::qWait(300);
    QCOMPARE(contactsOf(c.client, QStringLiteral("A")), 3);
    QVERIFY(!has(c.client, QStringLiteral("A"), QStringLiteral("QX9NW")));
}
