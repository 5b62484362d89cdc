// The main window's strips: each piece in a place of its own, every text whole or cut with "…" and whole in
// the tool tip, a passing message (WSJT-X over loopback UDP) beside the radio's reading (a real rigctld) and
// gone after a few seconds, the station network's line (a real Mosquitto) in its place.
#include "MainWindowFixture.h"
#include "Mosquitto.h"
#include "Rigctld.h"

#include "app/WsjtxListener.h"
#include "app/ui/TForm1.h"
#include "i18n/ImportMessages.h"
#include "platform/ui/PassingNote.h"
#include "platform/ui/StripPiece.h"
#include "station/StationClient.h"
#include "station/StationSettings.h"

#include <QDataStream>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTcpServer>
#include <QUdpSocket>
#include <QtTest>

namespace {

constexpr int kWait = 10000;

QByteArray qsoLogged(const QByteArray& call, const QByteArray& grid)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_4);
    const QDateTime on(QDate(2026, 6, 6), QTime(14, 15, 30), Qt::UTC);
    out << quint32(0xadbccbda) << quint32(2) << quint32(5) << QByteArray("WSJT-X");
    out << on.addSecs(75) << call << grid << quint64(144174000) << QByteArray("FT8") << QByteArray("-10")
        << QByteArray("-12") << QByteArray("50") << QByteArray("tnx") << QByteArray("Ion") << on;
    out << QByteArray("QX0ABC") << QByteArray("QX0ABC") << QByteArray("KN24EK") << QByteArray() << QByteArray()
        << QByteArray();
    return bytes;
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// A TCP port nobody listens on: a radio, rotator or broker that is not there.
quint16 deadTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

void sendDatagram(quint16 port, const QByteArray& bytes)
{
    QUdpSocket socket;
    socket.writeDatagram(bytes, QHostAddress::LocalHost, port);
}

QStringList deviceIni(const QString& section, const QString& device)
{
    return {QStringLiteral("[%1]").arg(section), QStringLiteral("Model=2"), QStringLiteral("Device=") + device,
            QStringLiteral("Speed=0")};
}

void enableWsjtx(const MainWindowFixture& f, quint16 port)
{
    WsjtxSettings settings;
    settings.port = port;
    settings.enabled = true;
    SaveWsjtxSettings(f.path(kWsjtxSettingsFile), settings);
}

QLabel* piece(TForm1& w, const char* name)
{
    return w.findChild<QLabel*>(QString::fromLatin1(name));
}

QRect inWindow(const QWidget* widget, TForm1& w)
{
    return QRect(widget->mapTo(&w, QPoint(0, 0)), widget->size());
}

// Every shown piece of the strips: in its parent's room, clear of every other, its text whole or cut with
// "…" and whole in its tool tip; at least `least` of them shown.
void checkPieces(TForm1& w, int least)
{
    QList<StripPiece*> shown;
    for (StripPiece* p : w.findChildren<StripPiece*>())
        if (p->isVisible() && !p->text().isEmpty())
            shown << p;
    QVERIFY(shown.size() >= least);
    for (StripPiece* p : shown) {
        const QString name = p->objectName();
        QVERIFY2(p->parentWidget()->rect().contains(p->geometry()), qPrintable(name + " leaves its strip"));
        if (p->elided()) {
            QVERIFY2(p->shownText().endsWith(QStringLiteral("…")), qPrintable(name + ": " + p->shownText()));
            QVERIFY2(p->shownToolTip().contains(p->text()), qPrintable(name + ": " + p->shownToolTip()));
        } else {
            QVERIFY2(QFontMetrics(p->shownFont()).horizontalAdvance(p->text()) <= p->contentsRect().width(),
                     qPrintable(name + " is cut: " + p->text()));
        }
        for (StripPiece* other : shown)
            QVERIFY2(other == p || !inWindow(p, w).intersects(inWindow(other, w)),
                     qPrintable(name + " runs into " + other->objectName()));
    }
}

} // namespace

class TestStatusStrip : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // The piece itself: its whole text kept, drawn cut to its width, the tool tip holding what is cut.
    void pieceCutsWithAnEllipsis()
    {
        StripPiece p;
        p.resize(80, 16);
        p.setText(QStringLiteral("Station: no broker, retrying"));
        QVERIFY(p.elided());
        QCOMPARE(p.text(), QStringLiteral("Station: no broker, retrying"));
        QVERIFY(p.shownText().endsWith(QStringLiteral("…")));
        QVERIFY(p.fontMetrics().horizontalAdvance(p.shownText()) <= p.contentsRect().width());
        QCOMPARE(p.shownToolTip(), p.text());
        p.setToolTip(QStringLiteral("Connection refused"));
        QCOMPARE(p.shownToolTip(), QStringLiteral("Station: no broker, retrying\nConnection refused"));
        p.setText(QStringLiteral("Az 7°"));
        QVERIFY(!p.elided());
        QCOMPARE(p.shownText(), QStringLiteral("Az 7°"));
        QCOMPARE(p.shownToolTip(), QStringLiteral("Connection refused"));
        QVERIFY(p.minimumSizeHint().width() < 20); // never asks a layout for its text's width
    }

    // Allowed to, a piece writes a text a little smaller when that makes it fit whole, and no smaller.
    void pieceWritesSmallerToFit()
    {
        StripPiece p;
        QFont font = p.font();
        font.setPixelSize(12);
        p.setFont(font);
        p.setText(QStringLiteral("Station: no broker, retrying"));
        const int whole = QFontMetrics(font).horizontalAdvance(p.text());
        p.resize(whole * 11 / 12 + 2, 16);
        QVERIFY(p.elided()); // not allowed yet
        p.setSmallestPixels(10);
        QVERIFY(!p.elided());
        QCOMPARE(p.shownText(), p.text());
        QVERIFY(p.shownFont().pixelSize() < 12 && p.shownFont().pixelSize() >= 10);
        p.resize(whole / 2, 16); // not even at 10 pixels: cut at its own size
        QVERIFY(p.elided());
        QCOMPARE(p.shownFont().pixelSize(), 12);
        QCOMPARE(p.shownToolTip(), p.text());
    }

    // A passing message goes after its time; a message taken back goes only when it is still the one shown.
    void passingNoteGoes()
    {
        PassingNote note;
        note.say(QStringLiteral("first"), 200);
        QCOMPARE(note.text(), QStringLiteral("first"));
        QCOMPARE(note.toolTip(), QStringLiteral("first"));
        QTRY_VERIFY(note.text().isEmpty());
        QVERIFY(note.toolTip().isEmpty());
        note.say(QStringLiteral("second"));
        note.withdraw(QStringLiteral("first"));
        QCOMPARE(note.text(), QStringLiteral("second"));
        note.say(QStringLiteral("third"), 60000);
        note.withdraw(QStringLiteral("third"));
        QVERIFY(note.text().isEmpty());
    }

    // A WSJT-X message with the radio at a fixed dial: the reading stays in its own piece, a new reading shows
    // there at once while the message is up, the message sits in its own place and goes after a few seconds.
    void wsjtxMessageLeavesTheRadioReading()
    {
        Rigctld daemon;
        QVERIFY(daemon.start());
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        f.writeFile(QStringLiteral("rig.ini"), deviceIni(QStringLiteral("Rig"), daemon.address()));
        const quint16 port = freeUdpPort();
        enableWsjtx(f, port);
        TForm1& w = f.start();
        QLabel* radio = piece(w, "RigState");
        QTRY_COMPARE_WITH_TIMEOUT(radio->text(), QStringLiteral("Rig: 145000.0 kHz FM"), kWait);
        const QRect radioPlace = radio->geometry();

        sendDatagram(port, qsoLogged("SP9KDA", ""));
        const QString told = ImportCaption(Language::English, ImportMessage::WsjtxNoGrid).arg("SP9KDA");
        QLabel* note = piece(w, "StripNote");
        QVERIFY(note);
        QTRY_COMPARE(note->text(), told);
        QCOMPARE(radio->text(), QStringLiteral("Rig: 145000.0 kHz FM"));
        QCOMPARE(radio->geometry(), radioPlace);
        QVERIFY(note->isVisible() && radio->isVisible());
        QVERIFY(!note->geometry().intersects(radio->geometry()));
        QVERIFY(!note->geometry().intersects(piece(w, "RotatorState")->geometry()));
        checkPieces(w, 2);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(daemon.rigctl({"F", "144174000"}));
        QTRY_COMPARE_WITH_TIMEOUT(radio->text(), QStringLiteral("Rig: 144174.0 kHz FM"), kWait);
        QCOMPARE(note->text(), told); // still there: the reading did not take its place
        QTRY_VERIFY_WITH_TIMEOUT(note->text().isEmpty(), 15000);
        QVERIFY(note->toolTip().isEmpty());
        QCOMPARE(radio->text(), QStringLiteral("Rig: 144174.0 kHz FM"));
    }

    // Long texts in every piece at once, in the three languages: the radio and the rotator not answering, the
    // station's broker gone (a real Mosquitto stopped), a WSJT-X message, the keyer's line.
    void longTextsStayInTheirPlaces_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << int(Language::English);
        QTest::newRow("Romanian") << int(Language::Romanian);
        QTest::newRow("Czech") << int(Language::Czech);
    }
    void longTextsStayInTheirPlaces()
    {
        QFETCH(int, language);
        Mosquitto broker;
        QVERIFY(broker.start());
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        const QString dead = QStringLiteral("127.0.0.1:%1").arg(deadTcpPort());
        f.writeFile(QStringLiteral("rig.ini"), deviceIni(QStringLiteral("Rig"), dead));
        f.writeFile(QStringLiteral("rot.ini"), deviceIni(QStringLiteral("Rotator"), dead));
        StationSettings station;
        station.enabled = true;
        station.host = QStringLiteral("127.0.0.1");
        station.port = broker.port();
        station.position = QStringLiteral("A");
        WriteStationSettings(StationSettingsPath(f.folder()), station);
        const quint16 port = freeUdpPort();
        enableWsjtx(f, port);
        TForm1& w = f.start();
        if (language == int(Language::Romanian))
            w.Romana1Click();
        else if (language == int(Language::Czech))
            w.Ceha1Click();
        QLabel* stationLine = piece(w, "StationState");
        QTRY_VERIFY_WITH_TIMEOUT(stationLine->isVisible() && !stationLine->text().isEmpty(), kWait);
        const QString connected = stationLine->text();
        broker.stop();
        QTRY_VERIFY_WITH_TIMEOUT(stationLine->text() != connected, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(piece(w, "RigState")->text().contains(QStringLiteral(", ")), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(piece(w, "RotatorState")->text().contains(QStringLiteral(": ")), kWait);
        const QRect radioPlace = piece(w, "RigState")->geometry();
        const QRect antennaPlace = piece(w, "RotatorState")->geometry();
        sendDatagram(port, qsoLogged("SP9KDA", ""));
        QTRY_VERIFY(piece(w, "StripNote")->text().contains(QStringLiteral("SP9KDA")));
        QCOMPARE(piece(w, "RigState")->geometry(), radioPlace);
        QCOMPARE(piece(w, "RotatorState")->geometry(), antennaPlace);
        checkPieces(w, 4);
        if (QTest::currentTestFailed())
            return;
        // The station's line is cut, never lost: the whole of it is in its tool tip.
        auto* stationPiece = qobject_cast<StripPiece*>(stationLine);
        QVERIFY(stationPiece);
        QVERIFY(stationPiece->shownToolTip().contains(stationLine->text()));
    }

    // A window started in Czech (from setup.ini) shows the station network's line in Czech from the start,
    // not only after a menu was opened.
    void stationLineSpeaksTheStartLanguage()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        QStringList setup = f.readLines(QStringLiteral("setup.ini"));
        setup.replaceInStrings(QStringLiteral("Limba=Engleza"), QStringLiteral("Limba=Ceha"));
        f.writeFile(QStringLiteral("setup.ini"), setup);
        StationSettings station;
        station.enabled = true;
        station.host = QStringLiteral("127.0.0.1");
        station.port = deadTcpPort();
        station.position = QStringLiteral("A");
        WriteStationSettings(StationSettingsPath(f.folder()), station);
        TForm1& w = f.start();
        QCOMPARE(w.language(), Language::Czech);
        QTRY_COMPARE_WITH_TIMEOUT(piece(w, "StationState")->toolTip(),
                                  QStringLiteral("Stanice: broker nedostupný, zkouším znovu"), kWait);
        emit w.ui().Log1->aboutToShow(); // the menu's captions follow the language too
        QCOMPARE(piece(w, "StationState")->toolTip(), QStringLiteral("Stanice: broker nedostupný, zkouším znovu"));
    }
};

QTEST_MAIN(TestStatusStrip)
#include "tst_statusstrip.moc"
