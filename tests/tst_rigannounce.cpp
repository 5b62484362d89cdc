// The spot announcement opens with the radio's frequency: Hamlib's dummy rig behind a real rigctld,
// a cluster node on 127.0.0.1.
#include "FakeClusterNode.h"
#include "EntryKeys.h"
#include "MainWindowFixture.h"
#include "ModalAnswer.h"
#include "Rigctld.h"

#include "app/ui/TForm1.h"
#include "cluster/ClusterClient.h"
#include "cluster/ui/TForm3.h"
#include "rig/ui/RigControl.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A refused announcement leaves the dialog open; close it so a wrong frequency fails the test
// instead of hanging it.
void closeIfStillOpen(QDialog* dialog)
{
    if (dialog->isVisible())
        dialog->reject();
}

} // namespace

class TestRigAnnouncement : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void frequencyFromRig()
    {
        Rigctld daemon;
        QVERIFY(daemon.start());
        QVERIFY(daemon.rigctl({"F", "144300700"}));
        FakeClusterNode node;
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("nodes.ini"),
                    {QStringLiteral("[Nod1]"), QStringLiteral("Label=TEST"), QStringLiteral("Host=127.0.0.1"),
                     QStringLiteral("Port=") + QString::number(node.port())});
        f.writeFile(QStringLiteral("rig.ini"),
                    {QStringLiteral("[Rig]"), QStringLiteral("Model=2"), QStringLiteral("Device=") + daemon.address()});
        TForm1& w = f.start();
        w.ui().ConectareDXC->trigger();
        QVERIFY(QTest::qWaitFor([&] { return w.ui().Client->isConnected(); }, 5000));
        QTRY_COMPARE_WITH_TIMEOUT(w.ui().RigState->text(), QStringLiteral("Rig: 144300.7 kHz FM"), 10000);

        // The radio's frequency in whole kHz; sent as it stands.
        logContact(w, QStringLiteral("OK2B"), QStringLiteral("7"), QStringLiteral("JN79US"));
        QString shown;
        onNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TForm3*>(modal);
            shown = dialog->Edit3->text();
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            closeIfStillOpen(dialog);
        });
        w.ui().TrimiteSpot->trigger();
        QCOMPARE(shown, QStringLiteral("144300"));
        QVERIFY(node.waitForReceived("DX OK2B 144300 KN24EK<TR>JN79US\r\n"));

        // Out of the band: the frequency is offered, the band check refuses it; the operator corrects it.
        QVERIFY(daemon.rigctl({"F", "150010000"}));
        QTRY_COMPARE_WITH_TIMEOUT(w.rigControl().frequencyKhz(), qint64(150010), 10000);
        logContact(w, QStringLiteral("OK3C"), QStringLiteral("8"), QStringLiteral("JN89AA"));
        onNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TForm3*>(modal);
            shown = dialog->Edit3->text();
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); // refused: the dialog stays open
            dialog->Edit3->clear();
            typeInto(dialog->Edit3, QStringLiteral("144310"));
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            closeIfStillOpen(dialog);
        });
        w.ui().TrimiteSpot->trigger();
        QCOMPARE(shown, QStringLiteral("150010"));
        QVERIFY(f.platform.allTexts().join(QLatin1Char('\n')).contains(QStringLiteral("144 MHz")));
        QVERIFY(node.waitForReceived("DX OK3C 144310 KN24EK<TR>JN89AA\r\n"));

        // No rig answering: the field is left for the operator.
        daemon.kill();
        QTRY_COMPARE_WITH_TIMEOUT(w.rigControl().frequencyKhz(), qint64(-1), 10000);
        logContact(w, QStringLiteral("OK4D"), QStringLiteral("9"), QStringLiteral("JN99AA"));
        onNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TForm3*>(modal);
            shown = dialog->Edit3->text();
            QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
        });
        w.ui().TrimiteSpot->trigger();
        QCOMPARE(shown, QString());
    }
};

QTEST_MAIN(TestRigAnnouncement)
#include "tst_rigannounce.moc"
