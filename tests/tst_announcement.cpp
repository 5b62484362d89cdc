// Announcing the contact just logged: the dialog's checks in order, the line the node receives,
// the once-per-contact rule and a write that fails.
#include "FakeClusterNode.h"
#include "EntryKeys.h"
#include "MainWindowFixture.h"
#include "ModalAnswer.h"

#include "app/ui/TForm1.h"
#include "cluster/ClusterClient.h"
#include "cluster/ui/TForm3.h"
#include "i18n/Languages.h"
#include "storage/IniStore.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The expected texts are written out here in full instead of being read from MessageTable, so a
// changed wording in the English table makes these tests fail.
const QString kSentEn = u"The message was sent successfully!"_s;
// Ends with a colon and a blank because the band label follows: on "144 MHz" the whole box reads
// "... is not in the band: 144 MHz".
const QString kOutOfBandEn = u"Cannot send the announcement! The set frequency is not in the band: "_s;
const QString kDisconnectedEn = u"Warning: You have been disconnected from the DXCluster!"_s;
// Stops in the middle of the third line, after "on ", so the rest of that line is left unchecked.
const QByteArray kLogin = "QX0ABC\r\nclear/spots all\r\naccept/spots on ";

// Reduces the recorded boxes to their texts in the order shown, so one comparison with a list
// checks wording, number and order together.
QStringList boxTexts(const FakePlatform& p)
{
    QStringList texts;
    for (const auto& b : p.boxes)
        texts << b.text;
    return texts;
}

// A main window on `band`, connected to the node, with one contact logged.
struct ConnectedWindow
{
    // Declared before the fixture and therefore destroyed after it: the node is still there while
    // the window and its client are torn down.
    FakeClusterNode node;
    MainWindowFixture f;
    // Points at the window that start() returns by reference from the fixture; it is not deleted
    // here and must not be used after `f` is gone.
    TForm1* w = nullptr;

    explicit ConnectedWindow(const QString& band = u"144 MHz"_s, bool logOne = true)
    {
        f.writeLog({});
        f.replaceSetting(u"PBand=144 MHz"_s, u"PBand="_s + band);
        f.writeFile(u"nodes.ini"_s,
                    {u"[Nod1]"_s, u"Label=TEST"_s, u"Host=127.0.0.1"_s, u"Port="_s + QString::number(node.port())});
        w = &f.start();
        w->ui().ConectareDXC->trigger();
        if (!node.waitForReceived(kLogin) || !QTest::qWaitFor([this] { return w->ui().Client->isConnected(); }))
            qWarning("not connected");
        node.clearReceived();
        if (logOne)
            logContact(*w, u"OK2B"_s, u"7"_s, u"JN79US"_s);
    }
};

} // namespace

// The tests fall into two groups. Those built on ConnectedWindow drive the whole main window
// through its actions and shortcut; the others create TForm3 directly with their own settings,
// platform and client, which lets them set each condition by hand.
class TestAnnouncement : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before each test function and each data row, so a directory changed
    // during one of them does not carry over to the next.
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void announce_data();
    void announce();
    void oncePerContact();
    void nothingOpensWithEmptyLog();
    void notConnected();
    void writeFailureIsLostConnection();
    void refusalsInOrder();
    void dialogFields();
    void frequencyFilter();
    void dialogCaptions_data();
    void dialogCaptions();
    void frequencyThatIsNoNumber();
};

// Frequencies are whole kHz. The first four rows pin both edges of the 144 MHz band: 144000 is the
// lowest accepted and 147999 the highest, while 143999 and 148000, one step outside, are refused.
void TestAnnouncement::announce_data()
{
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("144000") << u"144 MHz"_s << u"144000"_s << true;
    QTest::newRow("147999") << u"144 MHz"_s << u"147999"_s << true;
    QTest::newRow("143999") << u"144 MHz"_s << u"143999"_s << false;
    QTest::newRow("148000") << u"144 MHz"_s << u"148000"_s << false;
    QTest::newRow("2,3 GHz 2300000") << u"2,3 GHz"_s << u"2300000"_s << true;
    QTest::newRow("2,3 GHz 2450000") << u"2,3 GHz"_s << u"2450000"_s << false;
    // 10368100 kHz is 10.3681 GHz, yet the row expects the refusal, so a change that lets this
    // announcement through shows up here.
    QTest::newRow("10 GHz") << u"10 GHz"_s << u"10368100"_s << false;
}

void TestAnnouncement::announce()
{
    QFETCH(QString, band);
    QFETCH(QString, frequency);
    QFETCH(bool, accepted);
    ConnectedWindow c(band);
    TForm1& w = *c.w;
    QVERIFY(!w.spotAlreadySent());
    QCOMPARE(w.ui().SendSpot->property("glyph").toString(), u"bmpOn"_s);

    bool stillOpen = false;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TForm3*>(modal);
        QVERIFY(dialog);
        typeInto(dialog->Edit3, frequency);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        stillOpen = dialog->isVisible();
        if (stillOpen)
            QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    });
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier); // the shortcut of "Send Spot"
    if (accepted) {
        QVERIFY(c.node.waitForReceived("\r\n"));
        QCOMPARE(c.node.received(), ("DX OK2B " + frequency + " KN24EK<TR>JN79US\r\n").toUtf8());
        QCOMPARE(boxTexts(c.f.platform), QStringList({kSentEn}));
        QVERIFY(!stillOpen);
        QVERIFY(w.spotAlreadySent());
        QCOMPARE(w.ui().SendSpot->property("glyph").toString(), u"bmpOff"_s);
    } else {
        QCOMPARE(boxTexts(c.f.platform), QStringList({kOutOfBandEn + band}));
        QVERIFY(stillOpen);
        QTest::qWait(50);
        QVERIFY(c.node.received().isEmpty());
        QVERIFY(!w.spotAlreadySent());
    }
    QVERIFY(w.ui().Client->isConnected());
}

void TestAnnouncement::oncePerContact()
{
    ConnectedWindow c;
    TForm1& w = *c.w;
    auto send = [](QWidget* modal) {
        auto* dialog = qobject_cast<TForm3*>(modal);
        typeInto(dialog->Edit3, u"144300"_s);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    };
    onNextModal(send);
    w.SendSpotClick();
    QVERIFY(c.node.waitForReceived("DX OK2B 144300 KN24EK<TR>JN79US\r\n"));
    QVERIFY(w.spotAlreadySent());

    // Neither the menu item nor the button opens it again, and neither says anything.
    const int boxes = c.f.platform.boxes.size();
    w.ui().TrimiteSpot->trigger();
    w.SendSpotClick();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(c.f.platform.boxes.size(), boxes);

    // The next contact may be announced.
    logContact(w, u"OK3C"_s, u"8"_s, u"JN89AA"_s);
    QVERIFY(!w.spotAlreadySent());
    QCOMPARE(w.ui().SendSpot->property("glyph").toString(), u"bmpOn"_s);
    onNextModal(send);
    w.SendSpotClick();
    QVERIFY(c.node.waitForReceived("DX OK3C 144300 KN24EK<TR>JN89AA\r\n"));

    // A points recalculation (after the configuration dialog) ends the offer as well.
    logContact(w, u"OK4D"_s, u"9"_s, u"JN99AA"_s);
    QVERIFY(!w.spotAlreadySent());
    c.f.platform.defaultAnswer = Platform::Cancel;
    onNextModal([](QWidget* dialog) { dialog->close(); });
    w.ui().Configure1->trigger();
    QVERIFY(w.spotAlreadySent());
    QCOMPARE(w.ui().SendSpot->property("glyph").toString(), u"bmpOff"_s);
}

void TestAnnouncement::nothingOpensWithEmptyLog()
{
    ConnectedWindow c(u"144 MHz"_s, false);
    TForm1& w = *c.w;
    w.session().setSpotAlreadySent(false); // even when the flag allows it
    w.ui().TrimiteSpot->trigger();
    w.SendSpotClick();
    QTest::qWait(50);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(c.f.platform.boxes.isEmpty());
}

void TestAnnouncement::notConnected()
{
    ConnectedWindow c;
    TForm1& w = *c.w;
    w.ui().DeconectareDXC->trigger();
    QVERIFY(!w.ui().TrimiteSpot->isEnabled());
    w.ui().TrimiteSpot->trigger(); // disabled: nothing
    w.SendSpotClick();
    QVERIFY(c.f.platform.boxes.isEmpty());
    // Reached while the window still thinks it is connected: the message, no dialog.
    w.TrimiteSpotClick();
    QCOMPARE(boxTexts(c.f.platform), QStringList({u"Cannot send spot! You are disconnected from the DXCluster."_s}));
    QVERIFY(!w.spotAlreadySent());
}

void TestAnnouncement::writeFailureIsLostConnection()
{
    ConnectedWindow c;
    TForm1& w = *c.w;
    bool stillOpen = false;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TForm3*>(modal);
        typeInto(dialog->Edit3, u"144300"_s);
        c.node.reset(); // the node resets the connection; the window has not seen it yet
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        stillOpen = dialog->isVisible();
        QTRY_VERIFY(!w.ui().DeconectareDXC->isEnabled());
        dialog->reject();
    });
    w.ui().TrimiteSpot->trigger();
    QVERIFY(stillOpen);
    QVERIFY(!boxTexts(c.f.platform).contains(kSentEn));
    QCOMPARE(boxTexts(c.f.platform).count(kDisconnectedEn), 1);
    QVERIFY(!w.spotAlreadySent());
    QVERIFY(!w.ui().Client->isConnected());
    QVERIFY(w.ui().ConectareDXC->isEnabled());
}

// Calls BitBtn1Click() on one open dialog while the conditions change around it. The first click
// has neither connection nor frequency and must name the connection, so that check comes before
// the one for an empty frequency.
void TestAnnouncement::refusalsInOrder()
{
    FakeClusterNode node;
    FakePlatform platform;
    QTemporaryDir dir;
    IniStore settings(dir.filePath(u"setup.ini"_s));
    // Needed for the last step, where 144174 has to lie in the configured band. PCall and PWWLo
    // stay unset, so the dialog falls back on its own defaults.
    settings.writeString(u"EDI"_s, u"PBand"_s, u"144 MHz"_s);
    MessageTable msg;
    msg.fill(Language::English);
    ClusterClient client;
    bool alreadySent = false;

    // The dialog asks through the callback at each click, so changing the local variable changes
    // the answer while the dialog stays open. The variable is captured by reference and must
    // outlive the dialog, hence its earlier declaration.
    TForm3 dialog(
        settings, platform, msg, client, [&] { return alreadySent; }, u"OK2B"_s, u"JN79US"_s);
    dialog.show();
    dialog.BitBtn1Click();
    QCOMPARE(platform.boxes.last().text, msg[MsgAnnounceNotConnected]);

    // The spy must exist before connecting starts, or a quick signal could be missed.
    QSignalSpy connected(&client, &ClusterClient::connected);
    client.connectToNode(u"127.0.0.1"_s, node.port());
    QVERIFY(connected.wait(5000));
    alreadySent = true;
    dialog.setFrequencyText(u"144300"_s);
    dialog.BitBtn1Click();
    QCOMPARE(platform.boxes.last().text, msg[MsgAnnounceAlreadySent]);
    alreadySent = false;
    dialog.setFrequencyText(QString());
    dialog.BitBtn1Click();
    QCOMPARE(platform.boxes.last().text, msg[MsgAnnounceNoFrequency]);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.sent());
    // One box for each refused click: none was silent and none reported two reasons.
    QCOMPARE(platform.boxes.size(), 3);

    // A frequency preset from outside (the radio) is sent as it stands.
    dialog.setFrequencyText(u"144174"_s);
    dialog.BitBtn1Click();
    // KN24DJ is the dialog's default for the own locator, used because this setup.ini has no
    // PWWLo.
    QVERIFY(node.waitForReceived("DX OK2B 144174 KN24DJ<TR>JN79US\r\n"));
    QVERIFY(dialog.sent());
    QVERIFY(!dialog.isVisible());
}

// Builds the dialog twice on the same settings: first with nothing stored, to see the defaults,
// then with call and locator stored, to see them replaced.
void TestAnnouncement::dialogFields()
{
    FakePlatform platform;
    QTemporaryDir dir;
    IniStore settings(dir.filePath(u"setup.ini"_s));
    MessageTable msg;
    ClusterClient client;
    {
        // Absent settings: the defaults of this dialog.
        TForm3 dialog(
            settings, platform, msg, client, [] { return false; }, u"OK2B"_s, QString());
        QCOMPARE(dialog.Edit1->text(), u"QX0ABC"_s);
        QCOMPARE(dialog.Edit2->text(), u"KN24DJ"_s);
        QCOMPARE(dialog.Edit4->text(), u"OK2B"_s);
        QCOMPARE(dialog.Edit5->text(), QString());
        QCOMPARE(dialog.Edit6->text(), u"KN24DJ<TR>"_s); // a contact without locator
        QCOMPARE(dialog.windowTitle(), u"Vantrebisko   vers.09.04.2026 RO-ENG-CZ"_s);
        QCOMPARE(dialog.size(), QSize(453, 281));
        QVERIFY(dialog.Edit3->text().isEmpty());
        // Just the frequency can be typed; the other fields show what comes from the settings and
        // the contact.
        for (QLineEdit* e : {dialog.Edit1, dialog.Edit2, dialog.Edit4, dialog.Edit5, dialog.Edit6})
            QVERIFY(e->isReadOnly());
        QVERIFY(!dialog.Edit3->isReadOnly());
    }
    // Written after the first dialog is gone; the second one reads the values when it is
    // constructed. PCall ends up in Edit1 and PWWLo in front of "<TR>" in Edit6.
    settings.writeString(u"EDI"_s, u"PCall"_s, u"YO2LDU"_s);
    settings.writeString(u"EDI"_s, u"PWWLo"_s, u"KN05PS"_s);
    // The last argument presets the frequency, which otherwise starts empty.
    TForm3 dialog(
        settings, platform, msg, client, [] { return false; }, u"HA5X"_s, u"JN97KR"_s, nullptr, u"144300"_s);
    QCOMPARE(dialog.Edit1->text(), u"YO2LDU"_s);
    QCOMPARE(dialog.Edit6->text(), u"KN05PS<TR>JN97KR"_s);
    QCOMPARE(dialog.Edit3->text(), u"144300"_s);
}

// Typed keys are filtered down to digits while editing keys keep working.
void TestAnnouncement::frequencyFilter()
{
    FakePlatform platform;
    QTemporaryDir dir;
    IniStore settings(dir.filePath(u"setup.ini"_s));
    MessageTable msg;
    ClusterClient client;
    TForm3 dialog(
        settings, platform, msg, client, [] { return false; }, u"OK2B"_s, u"JN79US"_s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Of these keys 1, 4, 4, 3, 0, 0 get through; the letters, point, blank, minus and comma are
    // dropped, which leaves 144300.
    typeInto(dialog.Edit3, u"14a4.3 x0-0,"_s);
    QCOMPARE(dialog.Edit3->text(), u"144300"_s);
    QTest::keyClick(dialog.Edit3, Qt::Key_Backspace);
    QCOMPARE(dialog.Edit3->text(), u"14430"_s);
    // Moves the cursor in front of the last 0 of 14430, so the 9 is inserted there and gives
    // 144390: the filter must not push the cursor to the end.
    QTest::keyClick(dialog.Edit3, Qt::Key_Left);
    QTest::keyClicks(dialog.Edit3, u"9"_s);
    QCOMPARE(dialog.Edit3->text(), u"144390"_s);
}

// setFrequencyText() bypasses the key filter, so text that cannot be typed reaches the conversion.
// A real connection is needed, because without one the click stops at the connection message.
void TestAnnouncement::frequencyThatIsNoNumber()
{
    FakeClusterNode node;
    FakePlatform platform;
    QTemporaryDir dir;
    IniStore settings(dir.filePath(u"setup.ini"_s));
    MessageTable msg;
    msg.fill(Language::English);
    ClusterClient client;
    QSignalSpy connected(&client, &ClusterClient::connected);
    client.connectToNode(u"127.0.0.1"_s, node.port());
    QVERIFY(connected.wait(5000));
    TForm3 dialog(
        settings, platform, msg, client, [] { return false; }, u"OK2B"_s, u"JN79US"_s);
    dialog.show();
    // Pasted or too long for a whole number: the conversion error, nothing sent.
    for (const QString& text : {u"99999999999"_s, u"144.300"_s}) {
        dialog.setFrequencyText(text);
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        // 99999999999 exceeds the 32-bit limit of 2147483647 and 144.300 has a point. The error
        // arrives in platform.errors, not among the boxes, and quotes the text unchanged.
        QCOMPARE(platform.errors.last(), u"'%1' is not a valid integer value"_s.arg(text));
    }
    QTest::qWait(50);
    QVERIFY(node.received().isEmpty());
    QVERIFY(dialog.isVisible());
}

void TestAnnouncement::dialogCaptions_data()
{
    QTest::addColumn<QString>("limba");     // Interfata/Limba; empty: absent
    QTest::addColumn<QStringList>("texts"); // group box, Label3, BitBtn1, BitBtn2
    QTest::newRow("absent: Romanian") << QString()
                                      << QStringList{u"Trimite anunt pe DxCluster"_s, u"Frecventa de lucru in KHz"_s,
                                                     u"TRIMITE"_s, u"RENUNT"_s};
    QTest::newRow("English") << u"Engleza"_s
                             << QStringList{u"Send a DXC Spot"_s, u"Frequency [KHz]"_s, u"SEND"_s, u"CANCEL"_s};
    QTest::newRow("Czech") << u"Ceha"_s
                           << QStringList{u"Odeslat oznámení na DxCluster"_s, u"Pracovní frekvence v KHz"_s,
                                          u"ODESLAT"_s, u"ZRUŠIT"_s};
    // An unknown language gives the same texts as an absent setting, not an empty or English
    // caption.
    QTest::newRow("other value: designed texts")
        << u"Deutsch"_s
        << QStringList{u"Trimite anunt pe DxCluster"_s, u"Frecventa de lucru in KHz"_s, u"TRIMITE"_s, u"RENUNT"_s};
}

void TestAnnouncement::dialogCaptions()
{
    QFETCH(QString, limba);
    QFETCH(QStringList, texts);
    FakePlatform platform;
    QTemporaryDir dir;
    IniStore settings(dir.filePath(u"setup.ini"_s));
    if (!limba.isEmpty())
        settings.writeString(u"Interfata"_s, u"Limba"_s, limba);
    // Left unfilled, so the captions have to follow the Interfata/Limba setting and not the
    // language of the message table.
    MessageTable msg;
    ClusterClient client;
    TForm3 dialog(
        settings, platform, msg, client, [] { return false; }, u"OK2B"_s, u"JN79US"_s);
    QCOMPARE(dialog.GroupBox1->title(), texts[0]);
    QCOMPARE(dialog.Label3->text(), texts[1]);
    QCOMPARE(dialog.BitBtn1->text(), texts[2]);
    QCOMPARE(dialog.BitBtn2->text(), texts[3]);
    // The title is the same in all languages.
    QCOMPARE(dialog.windowTitle(), u"Vantrebisko   vers.09.04.2026 RO-ENG-CZ"_s);
    // Every caption fits its control.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Compares the width a label's text needs with the width it has, for all labels of the dialog
    // and not just Label3; a longer translation would otherwise be cut off on screen.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
}

QTEST_MAIN(TestAnnouncement)
#include "tst_announcement.moc"
