// The spot list helps: worked spots marked (following logging and deleting), known stations' tooltip.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "app/ui/TForm1.h"
#include "cluster/ui/SpotGrid.h"
#include "cluster/ui/SpotModel.h"
#include "log/LogRows.h"
#include "rig/ui/RigControl.h"

#include <QApplication>
#include <QTabWidget>
#include <QtTest>

namespace {

QString spotLine(const QString& call)
{
    return QStringLiteral("DX de OK1A:     144300.0  ") + call.leftJustified(13, u' ')
           + QStringLiteral("tnx                            1200Z");
}

bool workedMark(TForm1& w, int spotRow)
{
    SpotModel* model = w.ui().Spot->spotModel();
    return model->index(spotRow - 1, SpotRows::ColDxCall).data(SpotModel::WorkedRole).toBool();
}

} // namespace

class TestSpotMarks : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void workedSpotsFollowLoggingAndDeleting()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        f.writeFile(QStringLiteral("call.txt"), {QStringLiteral("QX2BB=JN76AA")});
        TForm1& w = f.start();
        w.AppendSpotRow(spotLine(QStringLiteral("QX1AA")));
        w.AppendSpotRow(spotLine(QStringLiteral("QX2BB")));
        QCOMPARE(w.ui().Spot->rows().cell(2, SpotRows::ColDxCall).trimmed(), QStringLiteral("QX2BB"));
        QVERIFY(workedMark(w, 1));
        QVERIFY(!workedMark(w, 2));

        QSignalSpy marks(w.ui().Spot->spotModel(), &SpotModel::dataChanged);
        logContact(w, QStringLiteral("QX2BB"), QStringLiteral("001"), QStringLiteral("JN76AA"));
        QCOMPARE(w.logRows().cell(2, LogRows::ColCall), QStringLiteral("QX2BB"));
        QVERIFY(!marks.isEmpty());
        QVERIFY(workedMark(w, 2));

        w.logRows().selectRow(1);
        f.platform.answers = {Platform::Yes};
        QTest::keyClick(w.ui().call, Qt::Key_Delete, Qt::AltModifier);
        QVERIFY(!workedMark(w, 1));
        QVERIFY(workedMark(w, 2));
    }

    void knownStationTooltip()
    {
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("call.txt"), {QStringLiteral("QX2BB=KN24EK")});
        TForm1& w = f.start();
        w.AppendSpotRow(spotLine(QStringLiteral("QX2BB")));
        w.AppendSpotRow(spotLine(QStringLiteral("QX9ZZ")));
        SpotModel* model = w.ui().Spot->spotModel();
        QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(), QString::fromUtf8("KN24EK  1 km  0°"));
        QVERIFY(model->index(1, 0).data(Qt::ToolTipRole).isNull());
        // The cells stay as they were.
        QCOMPARE(model->index(0, SpotRows::ColDxCall).data().toString(), QStringLiteral(" QX2BB      "));
    }

    // A station not in the list gets QRB and QTF from a locator its spot's comment holds (the square's middle
    // for four characters); the list's locator comes first.
    void commentLocatorTooltip_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("tip");
        QTest::newRow("square") << "QX9ZZ" << "JN89 tropo" << QString::fromUtf8("JN89  795 km  318°");
        QTest::newRow("full locator") << "QX9ZZ" << "tnx jn89ll 59" << QString::fromUtf8("JN89LL  795 km  318°");
        QTest::newRow("known station") << "QX2BB" << "JN89 tropo" << QString::fromUtf8("KN24EK  1 km  0°");
        QTest::newRow("no locator") << "QX9ZZ" << "CW 15 dB 22 WPM" << QString();
    }

    void commentLocatorTooltip()
    {
        QFETCH(QString, call);
        QFETCH(QString, comment);
        QFETCH(QString, tip);
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("call.txt"), {QStringLiteral("QX2BB=KN24EK")});
        TForm1& w = f.start();
        w.AppendSpotRow(QStringLiteral("DX de OK1A:     144300.0  ") + call.leftJustified(13, u' ') +
                        comment.leftJustified(31, u' ') + QStringLiteral("1200Z"));
        SpotModel* model = w.ui().Spot->spotModel();
        QCOMPARE(model->index(0, SpotRows::ColComment).data().toString().trimmed(), comment);
        QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(), tip);
    }

    // A node whose columns shift (a skimmer's longer spotter) still fills the cells right, and the spot's
    // double-click takes its callsign and frequency.
    void shiftedSpotLineReadByForm()
    {
        MainWindowFixture f;
        f.writeLog({});
        TForm1& w = f.start();
        w.AppendSpotRow(QStringLiteral("DX de OK1ABC-#:  144300.0 OK9XYZ       JN89 tropo 15 dB          1541Z"));
        const QStringList cells = w.ui().Spot->rows().row(1);
        QCOMPARE(cells.mid(0, 4), (QStringList{" 15.41", " 144300.0", " OK1ABC-#", " OK9XYZ     "}));
        QCOMPARE(cells[SpotRows::ColComment].trimmed(), QStringLiteral("JN89 tropo 15 dB"));
        SpotModel* model = w.ui().Spot->spotModel();
        QVERIFY(model->index(0, 0).data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("JN89  ")));
        w.ui().TabCtrl->setCurrentIndex(1);
        const QRect cell = w.ui().Spot->visualRect(model->index(0, SpotRows::ColDxCall));
        QTest::mouseClick(w.ui().Spot->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(w.ui().Spot->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(w.ui().call->text(), QStringLiteral("OK9XYZ"));
    }

    void doubleClickFillsTheEntry_data()
    {
        QTest::addColumn<bool>("rig");
        QTest::newRow("no rig") << false;
        QTest::newRow("Hamlib dummy rig") << true; // the spotted frequency goes to the radio
    }
    void doubleClickFillsTheEntry()
    {
        QFETCH(bool, rig);
        MainWindowFixture f;
        f.writeLog({});
        f.writeFile(QStringLiteral("call.txt"), {QStringLiteral("QX2BB=JN76AA")});
        if (rig)
            f.writeFile(QStringLiteral("rig.ini"), {QStringLiteral("[Rig]"), QStringLiteral("Model=1"),
                                                    QStringLiteral("Device="), QStringLiteral("Speed=0")});
        TForm1& w = f.start();
        if (rig)
            QTRY_COMPARE_WITH_TIMEOUT(w.rigControl().frequencyKhz(), qint64(145000), 10000);
        w.AppendSpotRow(spotLine(QStringLiteral("QX2BB")));
        w.ui().TabCtrl->setCurrentIndex(1); // the DxCluster page
        const QRect cell = w.ui().Spot->visualRect(w.ui().Spot->spotModel()->index(0, SpotRows::ColDxCall));
        // A double-click is a press, a release, then the double-click press (the view wants the first press).
        QTest::mouseClick(w.ui().Spot->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(w.ui().Spot->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(w.ui().TabCtrl->currentIndex(), 0);
        QCOMPARE(w.ui().call->text(), QStringLiteral("QX2BB"));
        QCOMPARE(w.ui().LOC->text(), QStringLiteral("JN76AA"));
        QTRY_COMPARE(QApplication::focusWidget(), w.ui().nrrcvd);
        if (rig)
            QTRY_COMPARE_WITH_TIMEOUT(w.rigControl().frequencyKhz(), qint64(144300), 10000);
        else
            QVERIFY(!w.rigControl().client().running());
        QVERIFY(f.platform.allTexts().isEmpty());
    }
};

QTEST_MAIN(TestSpotMarks)
#include "tst_spotmarks.moc"
