// WSJT-X's logged contacts through the real main window: the serials it transmitted and received, the next
// serial after them, and strip texts that fit.
#include "MainWindowFixture.h"
#include "app/WsjtxListener.h"
#include "app/WsjtxMessage.h"
#include "app/ui/ContactImports.h"
#include "app/ui/TForm1.h"
#include "i18n/ImportMessages.h"
#include "log/LogRows.h"
#include "platform/ui/PassingNote.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QUdpSocket>
#include <QtTest>

namespace {

const QString kRow = QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,");

quint16 freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// A QSO Logged message with the contest exchanges as WSJT-X 2.6 sends them.
QByteArray qsoLogged(const QString& call, quint64 hz, const QString& sent, const QString& received, int minute = 15)
{
    Wsjtx::QsoLogged q;
    q.id = QStringLiteral("WSJT-X");
    q.timeOn = QDateTime(QDate(2026, 6, 6), QTime(14, minute, 30), Qt::UTC);
    q.timeOff = q.timeOn.addSecs(60);
    q.dxCall = call;
    q.dxGrid = QStringLiteral("KN16SS");
    q.txFrequencyHz = hz;
    q.mode = QStringLiteral("FT8");
    q.reportSent = QStringLiteral("-10");
    q.reportReceived = QStringLiteral("-12");
    q.exchangeSent = sent;
    q.exchangeReceived = received;
    return Wsjtx::EncodeQsoLogged(q);
}

void send(quint16 port, const QByteArray& bytes)
{
    QUdpSocket socket;
    socket.writeDatagram(bytes, QHostAddress::LocalHost, port);
}

int dataRows(TForm1& w)
{
    return w.logRows().isEmptyLog(LogRows::ColDate) ? 0 : w.logRows().rowCount() - 1;
}

} // namespace

class TestWsjtxWindow : public QObject
{
    Q_OBJECT

private:
    quint16 listen(MainWindowFixture& f, TForm1*& window)
    {
        const quint16 port = freePort();
        WsjtxSettings settings;
        settings.port = port;
        SaveWsjtxSettings(f.path(QStringLiteral("wsjtx.ini")), settings);
        window = &f.start();
        window->findChild<QAction*>("WSJTX1")->trigger();
        return port;
    }

private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void serialsAsTransmitted()
    {
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1* w = nullptr;
        const quint16 port = listen(f, w);
        QCOMPARE(w->ui().nrsend->text(), QStringLiteral("002"));
        send(port, qsoLogged(QStringLiteral("YO5AAA"), 144174000, QStringLiteral("59 077"), QStringLiteral("59 042")));
        QTRY_COMPARE(dataRows(*w), 2);
        QCOMPARE(w->logRows().cell(2, LogRows::ColNrSent), QStringLiteral("077"));
        QCOMPARE(w->logRows().cell(2, LogRows::ColNrRcvd), QStringLiteral("042"));
        QCOMPARE(w->ui().nrsend->text(), QStringLiteral("078")); // past what was sent
        QCOMPARE(w->ui().StripNote->text(), ImportCaption(Language::English, ImportMessage::WsjtxLogged).arg("YO5AAA"));

        // The EU VHF contest form, and a serial the log already sent: logged as sent, and told.
        send(port, qsoLogged(QStringLiteral("YO5BBB"), 144174000, QStringLiteral("590001 KN24EK"),
                             QStringLiteral("570123 KN16SS"), 20));
        QTRY_COMPARE(dataRows(*w), 3);
        QCOMPARE(w->logRows().cell(3, LogRows::ColNrSent), QStringLiteral("001"));
        QCOMPARE(w->logRows().cell(3, LogRows::ColNrRcvd), QStringLiteral("123"));
        QCOMPARE(w->ui().nrsend->text(), QStringLiteral("078"));
        const QString told =
            ImportCaption(Language::English, ImportMessage::WsjtxSerialUsed).arg("YO5BBB", "001").arg(1);
        QCOMPARE(w->ui().StripNote->toolTip(), told);
        QVERIFY(f.platform.errors.isEmpty());
    }

    void stripTextsFit_data()
    {
        QTest::addColumn<QString>("languageItem");
        QTest::newRow("English") << "Engleza1";
        QTest::newRow("Romanian") << "Romana1";
        QTest::newRow("Czech") << "Ceha1";
    }
    void stripTextsFit()
    {
        QFETCH(QString, languageItem);
        MainWindowFixture f;
        f.writeLog({kRow});
        TForm1* w = nullptr;
        const quint16 port = listen(f, w);
        w->findChild<QAction*>(languageItem)->trigger();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The longest of the strip's texts: another band, a long call.
        send(port, qsoLogged(QStringLiteral("OZ1XYZ/P"), 432175000, QString(), QString()));
        QTRY_VERIFY(w->ui().StripNote->toolTip().contains(QStringLiteral("OZ1XYZ/P")));
        const QString whole = w->ui().StripNote->toolTip();
        QVERIFY2(whole.contains(QStringLiteral("144 MHz")), qPrintable(whole));
        StripPiece* strip = w->ui().StripNote;
        QTRY_VERIFY(strip->isVisible());
        // What the piece draws: the whole text, or the text cut with "…" (the whole in the tool tip).
        const int needed = QFontMetrics(strip->shownFont()).horizontalAdvance(strip->shownText());
        const QRect inWindow(strip->mapTo(w, QPoint(0, 0)), QSize(needed, strip->height()));
        QVERIFY2(strip->parentWidget()->geometry().width() >= needed, qPrintable(strip->text()));
        QVERIFY2(strip->shownText() == whole || strip->shownText().endsWith(QChar(0x2026)),
                 qPrintable(strip->shownText()));
        QVERIFY2(w->rect().contains(inWindow), qPrintable(strip->text()));
    }
};

QTEST_MAIN(TestWsjtxWindow)
#include "tst_wsjtxwindow.moc"
