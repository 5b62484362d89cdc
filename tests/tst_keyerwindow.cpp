// The keyer in the main window: the function keys typed in the entry reach a real cwdaemon, the keys the
// program keeps stay its own, the strip's captions in the three languages, the messages dialog, the band
// plan's warning with a radio, and the entry unaffected by a keyer that fails.
#include "CwDaemon.h"
#include "EntryKeys.h"
#include "MainWindowFixture.h"
#include "ModalAnswer.h"
#include "NullSoundServer.h"

#include "app/ui/TForm1.h"
#include "keyer/ui/KeyerControl.h"
#include "log/LogRows.h"
#include "rig/ui/RigControl.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtEndian>
#include <QtTest>

namespace {

QStringList keyerIni(quint16 port, const QStringList& extra = {})
{
    return QStringList{QStringLiteral("[Keyer]"), QStringLiteral("Output=cwdaemon"), QStringLiteral("Host=127.0.0.1"),
                       QStringLiteral("Port=%1").arg(port), QStringLiteral("Speed=40")} +
           extra;
}

KeyerControl& keyerOf(TForm1& w)
{
    return *w.findChild<KeyerControl*>(QStringLiteral("KeyerControl"));
}

QString stripText(TForm1& w, const QString& name)
{
    auto* label = w.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

void chooseMode(TForm1& w, const QString& mode)
{
    w.ui().modes->setCurrentIndex(w.ui().modes->findText(mode));
}

// A real cwdaemon, and the main window on a contest whose keyer.ini points at it.
struct KeyerWindow
{
    CwDaemon daemon;
    MainWindowFixture f;
    bool started = false;

    explicit KeyerWindow(const QStringList& extra = {})
    {
        started = daemon.start();
        f.writeLog({});
        f.writeFile(QStringLiteral("keyer.ini"), keyerIni(daemon.port(), extra));
        f.start();
    }
    TForm1& window() { return f.window(); }
};

} // namespace

class TestKeyerWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void functionKeysReachCwDaemon()
    {
        KeyerWindow k;
        QVERIFY(k.started);
        CwDaemon& daemon = k.daemon;
        TForm1& w = k.window();
        chooseMode(w, QStringLiteral("CW"));
        w.ui().call->setFocus();
        QTest::keyClick(w.ui().call, Qt::Key_F1);
        QTRY_COMPARE(daemon.requests(), QStringList{QStringLiteral("CQ QX0ABC QX0ABC TEST")});
        QCOMPARE(stripText(w, QStringLiteral("KeyerState")), QStringLiteral("F1: CQ QX0ABC QX0ABC TEST"));
        QTRY_VERIFY_WITH_TIMEOUT(!keyerOf(w).keyer().sending(), 20000);

        typeInto(w.ui().call, QStringLiteral("OK1ABC"));
        QCOMPARE(w.ui().call->text(), QStringLiteral("OK1ABC")); // the keys still reach the entry
        QTest::keyClick(w.ui().call, Qt::Key_F2);
        const QString exchange = QStringLiteral("OK1ABC %1 %2 KN24EK").arg(w.ui().rstsend->text(), w.ui().nrsend->text());
        QTRY_COMPARE(daemon.requests().value(1), exchange);
        QTest::keyClick(w.ui().call, Qt::Key_Escape);
        QTRY_VERIFY(daemon.hasLine(QStringLiteral("requested aborting of message")));
        QCOMPARE(stripText(w, QStringLiteral("KeyerState")), QStringLiteral("Stopped"));

        // F3 finds the next match and F4 opens the mode list: not the keyer's there.
        bool findAsked = false;
        onNextModal([&findAsked](QWidget* modal) {
            findAsked = true;
            static_cast<QDialog*>(modal)->reject();
        });
        QTest::keyClick(w.ui().call, Qt::Key_F3);
        QVERIFY(findAsked);
        w.ui().modes->setFocus();
        QTest::keyClick(w.ui().modes, Qt::Key_F4);
        QTest::keyClick(w.ui().call, Qt::Key_F4); // in the callsign field F4 sends my call
        QTRY_COMPARE(daemon.requests().value(2), QStringLiteral("QX0ABC"));
        QCOMPARE(daemon.requests().size(), 3);
    }

    void speedKeysShowInTheStrip()
    {
        KeyerWindow k;
        QVERIFY(k.started);
        CwDaemon& daemon = k.daemon;
        TForm1& w = k.window();
        QCOMPARE(stripText(w, QStringLiteral("KeyerSpeed")), QStringLiteral("40 WPM"));
        chooseMode(w, QStringLiteral("CW"));
        QTest::keyClick(w.ui().call, Qt::Key_F8);
        QTRY_VERIFY(!daemon.requests().isEmpty());
        QTest::keyClick(w.ui().call, Qt::Key_PageUp);
        QCOMPARE(stripText(w, QStringLiteral("KeyerSpeed")), QStringLiteral("42 WPM"));
        QTRY_VERIFY(daemon.hasLine(QStringLiteral("requested morse speed [wpm]: \"42\"")));
        QTest::keyClick(w.ui().call, Qt::Key_PageDown);
        QTest::keyClick(w.ui().call, Qt::Key_PageDown);
        QCOMPARE(stripText(w, QStringLiteral("KeyerSpeed")), QStringLiteral("38 WPM"));
        QTRY_VERIFY(daemon.hasLine(QStringLiteral("requested morse speed [wpm]: \"38\"")));
    }

    void autoCqStopsAtAKey()
    {
        KeyerWindow k({QStringLiteral("AutoCq=1"), QStringLiteral("Speed=60")});
        QVERIFY(k.started);
        CwDaemon& daemon = k.daemon;
        TForm1& w = k.window();
        chooseMode(w, QStringLiteral("CW"));
        QTest::keyClick(w.ui().call, Qt::Key_F1, Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(daemon.requests().size() >= 2, 20000);
        typeInto(w.ui().call, QStringLiteral("O"));
        QVERIFY(!keyerOf(w).keyer().autoCqRunning());
        QCOMPARE(w.ui().call->text(), QStringLiteral("O"));
    }

    void captionsInThreeLanguages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("menuItem");
        QTest::newRow("English") << int(Language::English) << "Messages (keyer)...";
        QTest::newRow("Czech") << int(Language::Czech) << "Zprávy (klíčovač)...";
        QTest::newRow("Romanian") << int(Language::Romanian) << "Mesaje (manipulator)...";
    }

    void captionsInThreeLanguages()
    {
        QFETCH(int, language);
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        if (Language(language) == Language::Czech)
            w.Ceha1Click();
        else if (Language(language) == Language::Romanian)
            w.Romana1Click();
        auto* item = w.findChild<QAction*>(QStringLiteral("Keyer1"));
        QVERIFY(item);
        QTEST(item->text(), "menuItem");
        QCOMPARE(w.ui().Log1->actions().last(), w.ui().Radio1); // the rig's item stays the last
        auto* f1 = w.findChild<QPushButton*>(QStringLiteral("KeyerF1"));
        QVERIFY(f1);
        QCOMPARE(f1->text(), QStringLiteral("F1 CQ"));
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("KeyerF3")));
        // The strip's fault line in the language: a voice file that is not there.
        chooseMode(w, QStringLiteral("SSB"));
        QTest::keyClick(w.ui().call, Qt::Key_F5);
        const QString line = stripText(w, QStringLiteral("KeyerState"));
        QVERIFY(line.endsWith(QStringLiteral("voice/F5.wav")));
        QCOMPARE(line, KeyerTextsFor(Language(language)).soundMissing.arg(QStringLiteral("voice/F5.wav")));
    }

    void messagesDialogWritesKeyerIni()
    {
        KeyerWindow k;
        QVERIFY(k.started);
        CwDaemon& daemon = k.daemon;
        TForm1& w = k.window();
        onNextModal([](QWidget* modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("KeyerDialog"));
            auto* cw = modal->findChild<QLineEdit*>(QStringLiteral("cw1"));
            cw->setText(QStringLiteral("TEST {MYCALL} K"));
            modal->findChild<QLineEdit*>(QStringLiteral("caption1"))->setText(QStringLiteral("Call"));
            static_cast<QDialog*>(modal)->accept();
        });
        w.findChild<QAction*>(QStringLiteral("Keyer1"))->trigger();
        QVERIFY(k.f.readLines(QStringLiteral("keyer.ini")).contains(QStringLiteral("F1=TEST {MYCALL} K")));
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("KeyerF1"))->text(), QStringLiteral("F1 Call"));
        chooseMode(w, QStringLiteral("CW"));
        QTest::keyClick(w.ui().call, Qt::Key_F1);
        QTRY_COMPARE(daemon.requests(), QStringList{QStringLiteral("TEST QX0ABC K")});
        // Cancel keeps the file as it is.
        onNextModal([](QWidget* modal) {
            modal->findChild<QLineEdit*>(QStringLiteral("cw1"))->setText(QStringLiteral("LOST"));
            static_cast<QDialog*>(modal)->reject();
        });
        w.findChild<QAction*>(QStringLiteral("Keyer1"))->trigger();
        QVERIFY(k.f.readLines(QStringLiteral("keyer.ini")).contains(QStringLiteral("F1=TEST {MYCALL} K")));
    }

    void recordsAMessageFromTheSoundInput()
    {
        NullSoundServer server; // its null sink's monitor is the sound input
        QVERIFY(server.start());
        QVERIFY(SoundModuleBesideTest());
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        const QString wav = f.path(QStringLiteral("voice/F2.wav"));
        bool recorded = false;
        onNextModal([&](QWidget* modal) {
            auto* record = modal->findChild<QPushButton*>(QStringLiteral("record2"));
            record->click();
            QVERIFY2(record->text() == QLatin1String("STOP"),
                     qPrintable(modal->findChild<QLabel*>(QStringLiteral("recordState"))->text()));
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(wav + QStringLiteral(".part")).size() > 4000, 10000);
            record->click();
            QCOMPARE(record->text(), QStringLiteral("REC"));
            recorded = QFileInfo::exists(wav);
            static_cast<QDialog*>(modal)->accept();
        });
        w.findChild<QAction*>(QStringLiteral("Keyer1"))->trigger();
        QVERIFY(recorded);
        QFile file(wav);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(44);
        QVERIFY(head.startsWith("RIFF") && head.mid(8, 8) == "WAVEfmt ");
        QCOMPARE(qFromLittleEndian<quint32>(head.constData() + 40), quint32(file.size() - 44));
        QVERIFY(!QFile::exists(wav + QStringLiteral(".part")));
    }

    void failingKeyerLeavesTheEntry()
    {
        CwDaemon absent; // its port, with nothing behind it
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("keyer.ini"), keyerIni(absent.port()));
        TForm1& w = f.start();
        chooseMode(w, QStringLiteral("CW"));
        QTest::keyClick(w.ui().call, Qt::Key_F1);
        QTRY_COMPARE(stripText(w, QStringLiteral("KeyerState")),
                     QStringLiteral("cwdaemon not running at 127.0.0.1:%1").arg(absent.port()));
        logContact(w, QStringLiteral("OK1ABC"), QStringLiteral("001"), QStringLiteral("JO70AA"));
        QTRY_VERIFY(RowToCommaText(w.logRows().row(1)).contains(QStringLiteral(",OK1ABC,")));
        QCOMPARE(w.ui().call->text(), QString()); // logged: the entry is ready for the next contact
    }

    void bandPlanWarningWithARadio()
    {
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("rig.ini"),
                    {QStringLiteral("[Rig]"), QStringLiteral("Model=1"), QStringLiteral("FollowMode=0")});
        TForm1& w = f.start();
        w.rigControl().client().setIntervals(100, 200);
        QTRY_VERIFY(w.rigControl().client().reading().connected());
        chooseMode(w, QStringLiteral("SSB"));
        QVERIFY(w.rigControl().tuneTo(144050000));
        QTRY_COMPARE(stripText(w, QStringLiteral("BandPlanWarning")),
                     QStringLiteral("SSB outside the band plan (144.000–144.110 MHz: CW)"));
        chooseMode(w, QStringLiteral("CW"));
        QCOMPARE(stripText(w, QStringLiteral("BandPlanWarning")), QString());
        QVERIFY(w.rigControl().tuneTo(144300000));
        chooseMode(w, QStringLiteral("SSB"));
        QTRY_COMPARE(w.rigControl().frequencyKhz(), qint64(144300));
        QCOMPARE(stripText(w, QStringLiteral("BandPlanWarning")), QString());
    }
};

QTEST_MAIN(TestKeyerWindow)
#include "tst_keyerwindow.moc"
