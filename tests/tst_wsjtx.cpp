#include "app/WsjtxListener.h"
#include "app/WsjtxMessage.h"
#include "contest/Scoring.h"
#include "log/LogRows.h"
#include "session/ContactMerge.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"

#include <QDataStream>
#include <QFile>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

// Lets QVariant carry the struct, which value<Wsjtx::QsoLogged>() needs to unpack a spied signal
// argument. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Wsjtx::QsoLogged)

namespace {

// The fields of a QSO Logged message, written here the way WSJT-X's NetworkMessage builder writes them
// (big-endian QDataStream, Qt 5.4 form, strings as UTF-8 byte arrays), independently of our own encoder.
struct Sent
{
    quint32 magic = 0xadbccbda;
    quint32 schema = 2;
    quint32 type = 5;
    QDateTime off = QDateTime(QDate(2026, 6, 6), QTime(14, 16, 45), Qt::UTC);
    QByteArray call = "YO5AAA";
    QByteArray grid = "KN16SS";
    quint64 frequency = 144174000;
    QByteArray mode = "FT8";
    QByteArray sent = "-10";
    QByteArray received = "-12";
    QDateTime on = QDateTime(QDate(2026, 6, 6), QTime(14, 15, 30), Qt::UTC);
    QByteArray exchangeSent; // empty, as WSJT-X sends it outside its contest modes
    QByteArray exchangeReceived;
    bool trailing = true; // the fields newer WSJT-X versions add after the time on
};

QByteArray datagram(const Sent& s)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_4);
    out << s.magic << s.schema << s.type << QByteArray("WSJT-X");
    if (s.type != 5)
        return bytes;
    out << s.off << s.call << s.grid << s.frequency << s.mode << s.sent << s.received << QByteArray("50")
        << QByteArray("tnx") << QByteArray("Ion") << s.on;
    if (s.trailing)
        out << QByteArray("YO3ABC") << QByteArray("YO3ABC") << QByteArray("KN24EK") << s.exchangeSent
            << s.exchangeReceived << QByteArray();
    return bytes;
}

} // namespace

class TestWsjtx : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of this class and deleted with it, so each test uses its own file name.
    // settingsFile() relies on wsjtx.ini not being there yet.
    QTemporaryDir m_dir;

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("call");
        Sent schema3;
        schema3.schema = 3;
        Sent older;
        older.trailing = false;
        Sent heartbeat;
        heartbeat.type = 0;
        Sent wrongMagic;
        wrongMagic.magic = 0xadbccbdb;
        Sent futureSchema;
        futureSchema.schema = 9;
        Sent noCall;
        // The bytes stay well formed here; the message is refused because a contact without a call
        // cannot be logged.
        noCall.call.clear();
        const QByteArray whole = datagram(Sent{});
        QTest::newRow("QSO Logged, schema 2") << whole << int(Wsjtx::DatagramKind::QsoLogged) << "YO5AAA";
        QTest::newRow("QSO Logged, schema 3") << datagram(schema3) << int(Wsjtx::DatagramKind::QsoLogged) << "YO5AAA";
        QTest::newRow("older sender, ends at time on") << datagram(older) << int(Wsjtx::DatagramKind::QsoLogged) << "YO5AAA";
        QTest::newRow("heartbeat: another message") << datagram(heartbeat) << int(Wsjtx::DatagramKind::Other) << "";
        QTest::newRow("wrong magic") << datagram(wrongMagic) << int(Wsjtx::DatagramKind::Malformed) << "";
        QTest::newRow("unknown schema") << datagram(futureSchema) << int(Wsjtx::DatagramKind::Malformed) << "";
        QTest::newRow("no call") << datagram(noCall) << int(Wsjtx::DatagramKind::Malformed) << "";
        QTest::newRow("empty datagram") << QByteArray() << int(Wsjtx::DatagramKind::Malformed) << "";
        // Magic and schema take 8 bytes, so 10 bytes end in the middle of the message type.
        QTest::newRow("cut in the header") << whole.left(10) << int(Wsjtx::DatagramKind::Malformed) << "";
        // The header takes 12 bytes, the id 4 + 6, the time off 13 (day 8, milliseconds 4, time
        // kind 1) and the length of the call 4, together 39. Cutting at 40 leaves one letter of a
        // call announced as six.
        QTest::newRow("cut in the call") << whole.left(40) << int(Wsjtx::DatagramKind::Malformed) << "";
        // The older form ends with the 13 bytes of the time on, so 3 fewer cut into that field.
        // Ending after it is accepted, ending inside it is not.
        QTest::newRow("cut in the time on") << datagram(older).chopped(3) << int(Wsjtx::DatagramKind::Malformed) << "";
        QTest::newRow("garbage") << QByteArray(200, '\xff') << int(Wsjtx::DatagramKind::Malformed) << "";
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, call);
        const Wsjtx::Datagram d = Wsjtx::DecodeDatagram(bytes);
        QCOMPARE(int(d.kind), kind);
        if (d.kind == Wsjtx::DatagramKind::QsoLogged) {
            QCOMPARE(d.qso.dxCall, call);
            QCOMPARE(d.qso.dxGrid, QStringLiteral("KN16SS"));
            QCOMPARE(d.qso.txFrequencyHz, quint64(144174000));
            QCOMPARE(d.qso.timeOn, QDateTime(QDate(2026, 6, 6), QTime(14, 15, 30), Qt::UTC));
            QCOMPARE(d.qso.reportReceived, QStringLiteral("-12"));
        } else if (d.kind == Wsjtx::DatagramKind::Malformed) {
            // A refused datagram has to say why; one of another kind is no error and needs no
            // reason.
            QVERIFY(!d.problem.isEmpty());
        }
    }

    void bytesLaidOutByHand()
    {
        // A datagram written byte by byte after WSJT-X's documented layout (big-endian; QDateTime as Julian
        // day, milliseconds of the day and a time kind of 1 for UTC), so the stream form is checked too.
        QFile f(QStringLiteral(TEST_DATA_DIR "/wsjtx/qso_logged.bin"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const Wsjtx::Datagram d = Wsjtx::DecodeDatagram(f.readAll());
        QCOMPARE(int(d.kind), int(Wsjtx::DatagramKind::QsoLogged));
        QCOMPARE(d.qso.id, QStringLiteral("WSJT-X"));
        QCOMPARE(d.qso.timeOff, QDateTime(QDate(2026, 6, 6), QTime(14, 16, 45), Qt::UTC));
        QCOMPARE(d.qso.timeOn, QDateTime(QDate(2026, 6, 6), QTime(14, 15, 30), Qt::UTC));
        QCOMPARE(d.qso.dxCall, QStringLiteral("YO5AAA"));
        QCOMPARE(d.qso.txFrequencyHz, quint64(144174000));
        QCOMPARE(d.qso.myGrid, QStringLiteral("KN24EK"));
        QCOMPARE(d.qso.exchangeReceived, QStringLiteral("570042 KN16SS"));
        // QString compares null and empty as equal, so either form of an absent propagation mode
        // passes.
        QCOMPARE(d.qso.propagationMode, QString());
    }

    void ourEncoderWritesWhatWsjtxWrites()
    {
        Wsjtx::QsoLogged q = Wsjtx::DecodeDatagram(datagram(Sent{})).qso;
        // Compared byte for byte, so the encoder must also match the schema number, the trailing
        // fields and the null form of the absent ones. A plain decode and encode round trip would
        // not notice an error made the same way on both sides.
        QCOMPARE(Wsjtx::EncodeQsoLogged(q), datagram(Sent{}));
    }

    void contact_data()
    {
        QTest::addColumn<quint64>("frequency");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("exchange");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("logMode");
        QTest::addColumn<QString>("nrRcvd");
        QTest::newRow("FT8 on 2 m") << quint64(144174000) << "FT8" << "" << "144 MHz" << "DIGI" << "";
        QTest::newRow("MSK144 on 2 m") << quint64(144360000) << "MSK144" << "" << "144 MHz" << "DIGI" << "";
        QTest::newRow("Q65 on 6 m") << quint64(50275000) << "Q65" << "" << "50 MHz" << "DIGI" << "";
        QTest::newRow("FT8 on 70 cm") << quint64(432174000) << "FT8" << "" << "432 MHz" << "DIGI" << "";
        QTest::newRow("23 cm") << quint64(1296174000) << "FT8" << "" << "1,3 GHz" << "DIGI" << "";
        // A frequency outside the log's bands leaves the band empty, but the contact is still
        // produced with its other fields.
        QTest::newRow("20 m: no band of the log") << quint64(14074000) << "FT8" << "" << "" << "DIGI" << "";
        // The exchange holds a two-digit report and a four-digit serial: 570123 is 57 and 0123,
        // which gives "123". In the next row 590007 gives "7", with the leading R skipped and the
        // zeros dropped.
        QTest::newRow("EU VHF contest exchange") << quint64(144174000) << "FT8" << "570123 JO22" << "144 MHz" << "DIGI"
                                                 << "123";
        QTest::newRow("exchange with R") << quint64(144174000) << "FT8" << "R 590007 JO22" << "144 MHz" << "DIGI" << "7";
        QTest::newRow("a grid only") << quint64(144174000) << "FT8" << "JO22" << "144 MHz" << "DIGI" << "";
        QTest::newRow("unknown mode name is data") << quint64(144174000) << "ECHO" << "" << "144 MHz" << "DIGI" << "";
    }
    void contact()
    {
        QFETCH(quint64, frequency);
        QFETCH(QString, mode);
        QFETCH(QString, exchange);
        QFETCH(QString, band);
        QFETCH(QString, logMode);
        QFETCH(QString, nrRcvd);
        Sent s;
        s.frequency = frequency;
        s.mode = mode.toUtf8();
        s.exchangeReceived = exchange.toUtf8();
        const IncomingContact c = Wsjtx::ContactFromQsoLogged(Wsjtx::DecodeDatagram(datagram(s)).qso);
        QCOMPARE(c.band, band);
        QCOMPARE(c.mode, logMode);
        QCOMPARE(c.nrRcvd, nrRcvd);
        QCOMPARE(c.call, QStringLiteral("YO5AAA"));
        QCOMPARE(c.utc, QDateTime(QDate(2026, 6, 6), QTime(14, 15), Qt::UTC)); // time on, to the minute
        QCOMPARE(c.rstSent, QStringLiteral("-10"));
        QCOMPARE(c.rstRcvd, QStringLiteral("-12"));
        // The message brings no serial of ours for the log, so the field stays empty here; in
        // loggedMessageBecomesARow() the merge fills it in.
        QVERIFY(c.nrSent.isEmpty());
    }

    void settingsFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("wsjtx.ini"));
        // Loading from a missing file returns the defaults and must not create the file.
        WsjtxSettings defaults = LoadWsjtxSettings(path);
        QCOMPARE(defaults.address, QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(defaults.port, quint16(2237));
        QVERIFY(!defaults.enabled);
        QVERIFY(!QFile::exists(path));
        WsjtxSettings s;
        s.address = QHostAddress(QStringLiteral("239.255.0.1"));
        s.port = 2238;
        s.sender = QHostAddress(QStringLiteral("192.168.1.20"));
        s.enabled = true;
        SaveWsjtxSettings(path, s);
        const WsjtxSettings back = LoadWsjtxSettings(path);
        QCOMPARE(back.address, s.address);
        QCOMPARE(back.port, s.port);
        QCOMPARE(back.sender, s.sender);
        QVERIFY(back.enabled);
        // 99999 does not fit a 16-bit port; plain truncation would quietly give 34463. Each
        // unusable value has to fall back to its own default instead.
        IniStore(path).writeString(QStringLiteral("WSJTX"), QStringLiteral("Port"), QStringLiteral("99999"));
        IniStore(path).writeString(QStringLiteral("WSJTX"), QStringLiteral("Address"), QStringLiteral("not an address"));
        const WsjtxSettings bad = LoadWsjtxSettings(path);
        QCOMPARE(bad.port, quint16(2237));
        QCOMPARE(bad.address, QHostAddress(QHostAddress::LocalHost));
    }

    void listensOnLoopback()
    {
        WsjtxListener listener;
        WsjtxSettings settings;
        settings.port = 0; // a free port
        QString error;
        QVERIFY2(listener.start(settings, &error), qPrintable(error));
        QVERIFY(listener.isListening());
        // The spies are attached before anything is sent, so no signal can be missed.
        QSignalSpy logged(&listener, &WsjtxListener::qsoLogged);
        QSignalSpy dropped(&listener, &WsjtxListener::datagramDropped);

        QUdpSocket wsjtx;
        QVERIFY(wsjtx.bind(QHostAddress::LocalHost, 0));
        const QHostAddress to(QHostAddress::LocalHost);
        Sent heartbeat;
        heartbeat.type = 0;
        wsjtx.writeDatagram(datagram(heartbeat), to, listener.boundPort());
        // 30 bytes end inside the time off: 22 for header and id, then 8 for its day. This is the
        // datagram the listener must report as dropped.
        wsjtx.writeDatagram(datagram(Sent{}).left(30), to, listener.boundPort());
        wsjtx.writeDatagram(datagram(Sent{}), to, listener.boundPort());
        // QTRY_COMPARE keeps the event loop running while it waits, so the sockets can deliver. A
        // plain comparison straight after sending could look too early.
        QTRY_COMPARE(logged.size(), 1);
        QTRY_COMPARE(dropped.size(), 1); // the cut one; the heartbeat is simply not a contact
        QCOMPARE(logged[0][0].value<Wsjtx::QsoLogged>().dxCall, QStringLiteral("YO5AAA"));
    }

    void onlyFromTheConfiguredSender()
    {
        WsjtxListener listener;
        WsjtxSettings settings;
        settings.port = 0;
        // Both sockets are on this machine and send the same bytes, so the source address is the
        // only thing that tells them apart.
        settings.sender = QHostAddress(QStringLiteral("127.0.0.2"));
        QVERIFY(listener.start(settings));
        QSignalSpy logged(&listener, &WsjtxListener::qsoLogged);
        QSignalSpy dropped(&listener, &WsjtxListener::datagramDropped);

        QUdpSocket stranger;
        QVERIFY(stranger.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        stranger.writeDatagram(datagram(Sent{}), QHostAddress::LocalHost, listener.boundPort());
        QTRY_COMPARE(dropped.size(), 1);
        QVERIFY(dropped[0][0].toString().contains(QStringLiteral("127.0.0.1")));
        // Checked after the drop has been reported, when the datagram has surely been handled;
        // earlier, a zero would prove nothing.
        QCOMPARE(logged.size(), 0);

        QUdpSocket wsjtx;
        // Some systems do not configure the second loopback address. The skip comes this late so
        // that the refusal above is still tested there.
        if (!wsjtx.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0))
            QSKIP("127.0.0.2 cannot be bound here");
        wsjtx.writeDatagram(datagram(Sent{}), QHostAddress::LocalHost, listener.boundPort());
        QTRY_COMPARE(logged.size(), 1);
    }

    void portInUseIsTold()
    {
        QUdpSocket other;
        QVERIFY(other.bind(QHostAddress::LocalHost, 0));
        WsjtxListener listener;
        WsjtxSettings settings;
        // The other socket keeps its port bound until the test ends, so the listener is certain to
        // ask for one already taken.
        settings.port = other.localPort();
        QString error;
        QVERIFY(!listener.start(settings, &error));
        QVERIFY2(error.contains(QString::number(settings.port)), qPrintable(error));
        QVERIFY(!listener.isListening());
    }

    void contestExchanges_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("nrSent");
        QTest::addColumn<QString>("nrRcvd");
        QTest::newRow("typed with a blank") << "59 077" << "59 042" << "77" << "42";
        QTest::newRow("the EU VHF contest form") << "590007 JO22NB" << "570123 KN16SS" << "7" << "123";
        QTest::newRow("an R before it") << "R 590007 JO22NB" << "R 59 042" << "7" << "42";
        QTest::newRow("four digits after a blank") << "59 0123" << "57 1234" << "123" << "1234";
        QTest::newRow("none sent") << "" << "59 042" << "" << "42";
        QTest::newRow("grids only") << "JO22" << "KN16SS" << "" << "";
        QTest::newRow("a report alone") << "59" << "-12" << "" << "";
    }
    void contestExchanges()
    {
        QFETCH(QString, sent);
        QFETCH(QString, received);
        QFETCH(QString, nrSent);
        QFETCH(QString, nrRcvd);
        Sent s;
        s.exchangeSent = sent.toUtf8();
        s.exchangeReceived = received.toUtf8();
        const IncomingContact c = Wsjtx::ContactFromQsoLogged(Wsjtx::DecodeDatagram(datagram(s)).qso);
        QCOMPARE(c.nrSent, nrSent);
        QCOMPARE(c.nrRcvd, nrRcvd);
        QCOMPARE(c.rstSent, QStringLiteral("-10")); // WSJT-X's own report fields stay the reports
        QCOMPARE(c.rstRcvd, QStringLiteral("-12"));
    }

    void nextSerialPast_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sent beyond the next") << "003" << "7" << "008";
        QTest::newRow("sent below the next") << "010" << "7" << "010";
        QTest::newRow("sent the next") << "007" << "7" << "008";
        QTest::newRow("four digits") << "999" << "1234" << "1235";
    }
    void nextSerialPast()
    {
        QFETCH(QString, next);
        QFETCH(QString, used);
        QFETCH(QString, expected);
        QCOMPARE(Wsjtx::NextSerialPast(next, used), expected);
    }

    void sentSerialSeenTwice()
    {
        LogRows rows;
        QStringList a(LogRows::ColumnCount), b(LogRows::ColumnCount), c(LogRows::ColumnCount);
        a[LogRows::ColNrSent] = QStringLiteral("007");
        b[LogRows::ColNrSent] = QStringLiteral("008");
        c[LogRows::ColNrSent] = QStringLiteral("7");
        rows.setDataRows({a, b, c});
        QCOMPARE(Wsjtx::OtherRowWithSentSerial(rows, 3), 1);
        QCOMPARE(Wsjtx::OtherRowWithSentSerial(rows, 1), 3);
        QCOMPARE(Wsjtx::OtherRowWithSentSerial(rows, 2), 0);
    }

    void loggedMessageBecomesARow()
    {
        // From the datagram to the log file: the core path the window takes for each message.
        const QString logPath = m_dir.filePath(QStringLiteral("live.log"));
        // QFile::copy() does not overwrite, so an old copy has to go first. It also copies the
        // permissions, and a read-only source would make the later save fail, hence the owner's
        // rights set below.
        QFile::remove(logPath);
        QVERIFY(QFile::copy(QStringLiteral(TEST_DATA_DIR "/edi/contest.log"), logPath));
        QFile::setPermissions(logPath, QFile::ReadOwner | QFile::WriteOwner);
        const LogFileContent content = ReadLogFile(logPath);
        IniStore settings = IniStore(QString()).detachedCopy();
        // The log's own header lines become the settings, so points and totals are computed under
        // the rules stored with this log. The rows must be in the grid before either is computed.
        settings.replaceLines(content.header);
        LogRows grid;
        FillGridFromLog(grid, content);
        RecomputePoints(grid, settings);
        RecomputeClaimedTotals(grid, settings);

        WsjtxListener listener;
        WsjtxSettings ws;
        ws.port = 0;
        QVERIFY(listener.start(ws));
        MergeResult result;
        // The handler runs inside the event loop that QTRY_COMPARE turns below, and merges and
        // saves in one call. Once result.added is 1 the file can be read.
        connect(&listener, &WsjtxListener::qsoLogged, this, [&](const Wsjtx::QsoLogged& q) {
            result = MergeAndSaveContacts(grid, settings, {Wsjtx::ContactFromQsoLogged(q)},
                                          MergeOptions{false, QStringLiteral("WSJT-X")}, logPath, nullptr);
        });
        QUdpSocket wsjtx;
        Sent s;
        s.exchangeReceived = "570042 KN16SS";
        wsjtx.writeDatagram(datagram(s), QHostAddress::LocalHost, listener.boundPort());
        QTRY_COMPARE(result.added, 1);
        const LogFileContent saved = ReadLogFile(logPath);
        QCOMPARE(saved.rows.size(), 6);
        // The new row stands at index 3 of six, not at the end, yet gets the sent number 006, so
        // its place does not decide its number. mid(1, 9) leaves out the row number and takes date
        // to locator; the received 0042 is stored as "042".
        QCOMPARE(saved.rows[3].mid(1, 9), (QStringList{"260606", "1415", "YO5AAA", "DIGI", "-10", "006", "-12", "042",
                                                       "KN16SS"}));
    }
};

// No widgets are used, so a QCoreApplication is enough: it supplies the event loop for the sockets
// and needs no display.
QTEST_GUILESS_MAIN(TestWsjtx)
#include "tst_wsjtx.moc"
