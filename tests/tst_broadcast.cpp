// N1MM-style UDP broadcasts: the packets as their consumers read them, the settings, the rows' changes, and
// the real window telling a socket on loopback of typed, edited, deleted and WSJT-X contacts.
#include "EntryKeys.h"
#include "MainWindowFixture.h"
#include "app/WsjtxListener.h"
#include "app/WsjtxMessage.h"
#include "app/ui/BroadcastWiring.h"
#include "app/ui/TForm1.h"
#include "export/BroadcastSettings.h"
#include "export/ContactBroadcast.h"
#include "export/N1mmPackets.h"
#include "log/LogRows.h"
#include "rig/RigClient.h"
#include "rig/ui/RigControl.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// A packet read back: its root and each child element's text, as a consumer looks them up by name.
struct Packet
{
    QString root;
    QHash<QString, QString> fields;
    int bytes = 0;
};

Packet parse(const QByteArray& bytes)
{
    Packet p;
    p.bytes = int(bytes.size());
    QXmlStreamReader xml(bytes);
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (++depth == 1)
                p.root = xml.name().toString();
            else
                p.fields.insert(xml.name().toString(), xml.readElementText()), --depth;
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    if (xml.hasError())
        p.root = QStringLiteral("error: ") + xml.errorString();
    return p;
}

quint16 freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

const QStringList kCells = {"1",  "260606", "1410",   "QX1AA", "SSB", "59", "001",
                            "59", "011",    "KN34AA", "141",   "142", "",   ""};

BroadcastContest contest()
{
    return BroadcastContest{QStringLiteral("CUPA"), QStringLiteral("QX0ABC"), QStringLiteral("QX0ABC"),
                            QStringLiteral("144 MHz"), QStringLiteral("PC")};
}

// Receives the broadcasts on loopback.
class Receiver
{
public:
    Receiver() { m_socket.bind(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_socket.localPort(); }
    // Waits for the next datagram.
    Packet next()
    {
        if (!QTest::qWaitFor([this] { return m_socket.hasPendingDatagrams(); }, 5000))
            return Packet{QStringLiteral("nothing received"), {}, 0};
        return parse(m_socket.receiveDatagram().data());
    }
    bool quiet()
    {
        return !QTest::qWaitFor([this] { return m_socket.hasPendingDatagrams(); }, 300);
    }

private:
    QUdpSocket m_socket;
};

} // namespace

class TestBroadcast : public QObject
{
    Q_OBJECT

private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void bands_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("tensOfHz");
        QTest::newRow("6 m") << "50 MHz"
                             << "50"
                             << "5000000";
        QTest::newRow("4 m") << "70 MHz"
                             << "70"
                             << "7000000";
        QTest::newRow("2 m") << "144 MHz"
                             << "144"
                             << "14400000";
        QTest::newRow("70 cm") << "432 MHz"
                               << "432"
                               << "43200000";
        QTest::newRow("23 cm") << "1,3 GHz"
                               << "1296"
                               << "129600000";
        QTest::newRow("13 cm") << "2,3 GHz"
                               << "2320"
                               << "232000000";
        QTest::newRow("9 cm") << "3,4 GHz"
                              << "3400"
                              << "340000000";
        QTest::newRow("6 cm") << "5,7 GHz"
                              << "5760"
                              << "576000000";
        QTest::newRow("3 cm") << "10 GHz"
                              << "10368"
                              << "1036800000";
        QTest::newRow("outside the table") << "28 MHz"
                                           << ""
                                           << "0";
    }
    void bands()
    {
        QFETCH(QString, label);
        QFETCH(QString, band);
        QFETCH(QString, tensOfHz);
        QCOMPARE(N1mmPackets::BandText(label), band);
        QCOMPARE(N1mmPackets::TensOfHz(0, label), tensOfHz);
        QCOMPARE(N1mmPackets::TensOfHz(144300000, label), QStringLiteral("14430000"));
    }

    void contactInfoFields()
    {
        const QString id = N1mmPackets::ContactId(contest(), kCells);
        QCOMPARE(id.size(), 32);
        QCOMPARE(id, N1mmPackets::ContactId(contest(), kCells)); // the same contact, the same ID
        const QByteArray bytes = N1mmPackets::ContactInfo(contest(), BroadcastContact{kCells, 144300123, {}}, id);
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><contactinfo>"));
        const Packet p = parse(bytes);
        QCOMPARE(p.root, QStringLiteral("contactinfo"));
        QCOMPARE(p.fields.value("call"), QStringLiteral("QX1AA"));
        QCOMPARE(p.fields.value("band"), QStringLiteral("144"));
        QCOMPARE(p.fields.value("gridsquare"), QStringLiteral("KN34AA"));
        QCOMPARE(p.fields.value("rxfreq"), QStringLiteral("14430012"));
        QCOMPARE(p.fields.value("txfreq"), QStringLiteral("14430012"));
        QCOMPARE(p.fields.value("mode"), QStringLiteral("USB"));
        QCOMPARE(p.fields.value("timestamp"), QStringLiteral("2026-06-06 14:10:00"));
        QCOMPARE(p.fields.value("mycall"), QStringLiteral("QX0ABC"));
        QCOMPARE(p.fields.value("snt"), QStringLiteral("59"));
        QCOMPARE(p.fields.value("sntnr"), QStringLiteral("001"));
        QCOMPARE(p.fields.value("rcvnr"), QStringLiteral("011 KN34AA"));
        QCOMPARE(p.fields.value("points"), QStringLiteral("142"));
        QCOMPARE(p.fields.value("ID"), id);
    }

    void packetsStaySmall()
    {
        // A long QTH with characters XML must escape: the packet stays readable and under the size.
        QStringList cells = kCells;
        cells[LogRows::ColQth] = QString(3000, u'&');
        BroadcastContest c = contest();
        c.contestName = QString(800, u'<');
        for (const QByteArray& bytes :
             {N1mmPackets::ContactInfo(c, BroadcastContact{cells, 0, {}}, "x"),
              N1mmPackets::ContactReplace(c, BroadcastContact{cells, 0, {}}, "x", "QX9"),
              N1mmPackets::ContactDelete(c, cells, "x"), N1mmPackets::RadioInfo(c, 144300000, QStringLiteral("USB"))}) {
            const Packet p = parse(bytes);
            QVERIFY2(!p.root.startsWith(QLatin1String("error")), qPrintable(p.root));
            QVERIFY2(p.bytes < N1mmPackets::kMaxPacketBytes, qPrintable(QString::number(p.bytes)));
        }
    }

    void settings()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kBroadcastSettingsFile);
        const BroadcastSettings defaults = LoadBroadcastSettings(path);
        QVERIFY(!defaults.enabled);
        QCOMPARE(defaults.targets().size(), 1);
        QCOMPARE(defaults.targets()[0].address, QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(defaults.targets()[0].port, quint16(12060));
        BroadcastSettings s;
        s.enabled = true;
        s.address = QStringLiteral("127.0.0.1 192.168.1.255:12061 nonsense [::1]:12062");
        s.port = 12070;
        SaveBroadcastSettings(path, s);
        const BroadcastSettings read = LoadBroadcastSettings(path);
        QVERIFY(read.enabled);
        const auto targets = read.targets();
        QCOMPARE(targets.size(), 3);
        QCOMPARE(targets[0].port, quint16(12070));
        QCOMPARE(targets[1].address, QHostAddress(QStringLiteral("192.168.1.255")));
        QCOMPARE(targets[1].port, quint16(12061));
        QCOMPARE(targets[2].address, QHostAddress(QHostAddress::LocalHostIPv6));
        QCOMPARE(targets[2].port, quint16(12062));
    }

    void rowChanges()
    {
        QStringList b = kCells;
        b[LogRows::ColNr] = "2";
        b[LogRows::ColCall] = "QX2BB";
        QStringList edited = b;
        edited[LogRows::ColLocator] = "KN34AB";
        QStringList rescored = kCells;
        rescored[LogRows::ColPoints] = "0";
        rescored[LogRows::ColDupe] = "D";
        QVERIFY(DiffContactRows({kCells, b}, {rescored, b}).isEmpty()); // points and marks are no edit
        const ContactRowChanges added = DiffContactRows({kCells}, {kCells, b});
        QCOMPARE(added.added, (QVector<QStringList>{b}));
        const ContactRowChanges edit = DiffContactRows({kCells, b}, {kCells, edited});
        QCOMPARE(edit.edited.size(), 1);
        QCOMPARE(edit.edited[0].first, b);
        QCOMPARE(edit.edited[0].second, edited);
        const ContactRowChanges deleted = DiffContactRows({kCells, b}, {b});
        QCOMPARE(deleted.deleted, (QVector<QStringList>{kCells}));
        QVERIFY(deleted.added.isEmpty() && deleted.edited.isEmpty());
    }

    void offByDefault()
    {
        Receiver receiver;
        BroadcastSettings s;
        s.port = receiver.port();
        ContactBroadcast off(s);
        off.contactAdded(contest(), BroadcastContact{kCells, 0, {}});
        off.radioChanged(contest(), 144300000, QStringLiteral("USB"));
        QVERIFY(receiver.quiet());
        QCOMPARE(off.sentCount(), 0);
    }

    void theWindowTellsEveryRoad()
    {
        Receiver receiver;
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        BroadcastSettings s;
        s.enabled = true;
        s.port = receiver.port();
        SaveBroadcastSettings(f.path(kBroadcastSettingsFile), s);
        const quint16 wsjtxPort = freePort();
        WsjtxSettings ws;
        ws.port = wsjtxPort;
        SaveWsjtxSettings(f.path(QStringLiteral("wsjtx.ini")), ws);
        TForm1& w = f.start();
        QVERIFY(BroadcastWiring::of(w));
        QVERIFY(receiver.quiet()); // opening the log is no contact

        // Typed.
        logContact(w, QStringLiteral("QX2BB"), QStringLiteral("7"), QStringLiteral("JN45FL"));
        const Packet typed = receiver.next();
        QCOMPARE(typed.root, QStringLiteral("contactinfo"));
        QCOMPARE(typed.fields.value("call"), QStringLiteral("QX2BB"));
        QCOMPARE(typed.fields.value("band"), QStringLiteral("144"));
        QCOMPARE(typed.fields.value("gridsquare"), QStringLiteral("JN45FL"));
        QCOMPARE(typed.fields.value("sntnr"), QStringLiteral("002"));
        QCOMPARE(typed.fields.value("rcvnr"), QStringLiteral("007 JN45FL"));
        QVERIFY(!typed.fields.value("points").isEmpty());
        const QString id = typed.fields.value("ID");
        QCOMPARE(id.size(), 32);

        // Edited: the same ID, the call before the edit.
        w.logRows().selectRow(2);
        w.ui().Editrow1->trigger();
        w.ui().call->clear();
        typeInto(w.ui().call, QStringLiteral("QX2BC"));
        pressEnter(w.ui().LOC);
        const Packet edited = receiver.next();
        QCOMPARE(edited.root, QStringLiteral("contactreplace"));
        QCOMPARE(edited.fields.value("call"), QStringLiteral("QX2BC"));
        QCOMPARE(edited.fields.value("oldcall"), QStringLiteral("QX2BB"));
        QCOMPARE(edited.fields.value("ID"), id);

        // Deleted: the same ID again.
        w.logRows().selectRow(2);
        f.platform.answers = {Platform::Yes};
        w.ui().DeleterowALTDEL1->trigger();
        const Packet deleted = receiver.next();
        QCOMPARE(deleted.root, QStringLiteral("contactdelete"));
        QCOMPARE(deleted.fields.value("call"), QStringLiteral("QX2BC"));
        QCOMPARE(deleted.fields.value("ID"), id);

        // From WSJT-X.
        w.findChild<QAction*>("WSJTX1")->trigger();
        Wsjtx::QsoLogged q;
        q.id = QStringLiteral("WSJT-X");
        q.timeOn = QDateTime(QDate(2026, 6, 6), QTime(14, 20), Qt::UTC);
        q.timeOff = q.timeOn.addSecs(60);
        q.dxCall = QStringLiteral("QX5EE");
        q.dxGrid = QStringLiteral("KN16SS");
        q.txFrequencyHz = 144174000;
        q.mode = QStringLiteral("FT8");
        q.exchangeReceived = QStringLiteral("59 042");
        QUdpSocket wsjtx;
        wsjtx.writeDatagram(Wsjtx::EncodeQsoLogged(q), QHostAddress::LocalHost, wsjtxPort);
        const Packet fromWsjtx = receiver.next();
        QCOMPARE(fromWsjtx.root, QStringLiteral("contactinfo"));
        QCOMPARE(fromWsjtx.fields.value("call"), QStringLiteral("QX5EE"));
        QCOMPARE(fromWsjtx.fields.value("band"), QStringLiteral("144"));
        QCOMPARE(fromWsjtx.fields.value("gridsquare"), QStringLiteral("KN16SS"));
        QCOMPARE(fromWsjtx.fields.value("timestamp"), QStringLiteral("2026-06-06 14:20:00"));
        QCOMPARE(fromWsjtx.fields.value("mode"), QStringLiteral("DIGI"));
        QCOMPARE(fromWsjtx.fields.value("rcvnr"), QStringLiteral("042 KN16SS"));
        QVERIFY(receiver.quiet());
    }

    void theRadioAndAnAdifFile()
    {
        // Hamlib's dummy rig in this process: its frequency and mode in RadioInfo, and in the contacts logged.
        Receiver receiver;
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        f.writeFile(QStringLiteral("rig.ini"),
                    {QStringLiteral("[Rig]"), QStringLiteral("Model=1"), QStringLiteral("Device="),
                     QStringLiteral("Speed=0"), QStringLiteral("FollowMode=1")});
        BroadcastSettings s;
        s.enabled = true;
        s.port = receiver.port();
        SaveBroadcastSettings(f.path(kBroadcastSettingsFile), s);
        TForm1& w = f.start();
        w.rigControl().client().setRigFrequency(144300000);
        QTRY_VERIFY_WITH_TIMEOUT(w.ui().RigState->text().contains(QStringLiteral("144300.0")), 10000);
        // The dummy's own frequency first, then the one asked for: each change is one RadioInfo.
        Packet radio;
        for (int i = 0; i < 5 && radio.fields.value("Freq") != QLatin1String("14430000"); ++i) {
            radio = receiver.next();
            QCOMPARE(radio.root, QStringLiteral("RadioInfo"));
        }
        QCOMPARE(radio.fields.value("Freq"), QStringLiteral("14430000"));
        QCOMPARE(radio.fields.value("Mode"), QStringLiteral("FM"));
        QVERIFY(receiver.quiet()); // the radio's polls that change nothing tell nothing

        f.writeFile(QStringLiteral("in.adi"),
                    {QStringLiteral("<eoh>"),
                     QStringLiteral("<call:6>QX6FF <gridsquare:6>KN16SS <mode:3>FT8 <qso_date:8>20260606 "
                                    "<time_on:4>1425 <band:2>2m <eor>")});
        f.platform.openAnswers << f.path(QStringLiteral("in.adi"));
        w.findChild<QAction*>("ImportADIF1")->trigger();
        const Packet fromFile = receiver.next();
        QCOMPARE(fromFile.root, QStringLiteral("contactinfo"));
        QCOMPARE(fromFile.fields.value("call"), QStringLiteral("QX6FF"));
        QCOMPARE(fromFile.fields.value("rxfreq"), QStringLiteral("14430000"));
        QCOMPARE(fromFile.fields.value("band"), QStringLiteral("144"));
    }

    void radioInfoOnChange()
    {
        Receiver receiver;
        BroadcastSettings s;
        s.enabled = true;
        s.port = receiver.port();
        ContactBroadcast on(s);
        on.radioChanged(contest(), 144300000, QStringLiteral("USB"));
        const Packet first = receiver.next();
        QCOMPARE(first.root, QStringLiteral("RadioInfo"));
        QCOMPARE(first.fields.value("Freq"), QStringLiteral("14430000"));
        QCOMPARE(first.fields.value("TXFreq"), QStringLiteral("14430000"));
        QCOMPARE(first.fields.value("Mode"), QStringLiteral("USB"));
        QCOMPARE(first.fields.value("RadioNr"), QStringLiteral("1"));
        on.radioChanged(contest(), 144300000, QStringLiteral("USB"));
        QVERIFY(receiver.quiet()); // no change, nothing told
        on.radioChanged(contest(), 144050000, QStringLiteral("CW"));
        const Packet second = receiver.next();
        QCOMPARE(second.fields.value("Freq"), QStringLiteral("14405000"));
        QCOMPARE(second.fields.value("Mode"), QStringLiteral("CW"));
    }
};

QTEST_MAIN(TestBroadcast)
#include "tst_broadcast.moc"
