// The station map of a contest of several bands, through the real main window: every band's contacts, a
// colour per band named in the legend, the band filter, and the map following a switch of band, a band
// added and a contact logged; a one-band contest's map as before.
#include "EntryKeys.h"
#include "MainWindowFixture.h"

#include "app/ui/DirectionTools.h"
#include "app/ui/TForm1.h"
#include "log/LogRows.h"
#include "map/StationMapTexts.h"
#include "map/ui/StationMapView.h"
#include "map/ui/StationMapWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QtTest>

namespace {

// The band log `name` of the fixture's contest on `band`, with these rows.
void writeBandLog(MainWindowFixture& f, const QString& name, const QString& band, const QStringList& rows)
{
    QStringList lines = MainWindowFixture::contestSettings(f.path(name));
    lines.replaceInStrings(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=") + band);
    f.writeFile(name, lines + QStringList{QStringLiteral("StartLog")} + rows + QStringList{QStringLiteral("EndLog")});
}

// 144 MHz: two stations; 432 MHz: one of them and a third; 1,3 GHz: none yet.
void writeContest(MainWindowFixture& f)
{
    f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,"),
                QStringLiteral("2,260606,1411,QX2BB,SSB,59,002,59,002,JN88EF,900,900,,")});
    writeBandLog(f, QStringLiteral("b432.log"), QStringLiteral("432 MHz"),
                 {QStringLiteral("1,260606,1420,QX1AA,SSB,59,001,59,004,KN34AA,141,141,,"),
                  QStringLiteral("2,260606,1421,QX3CC,SSB,59,002,59,005,KN05PS,330,330,,")});
    writeBandLog(f, QStringLiteral("b1296.log"), QStringLiteral("1,3 GHz"), {});
}

StationMapWindow& openMap(TForm1& w)
{
    w.directionTools().mapItem()->trigger();
    StationMapWindow* map = w.directionTools().stationMap();
    map->resize(600, 640);
    QApplication::processEvents();
    QApplication::setActiveWindow(&w);
    return *map;
}

// Each dot as "call/band".
QStringList dots(const StationMapScene& scene)
{
    QStringList out;
    for (const MapContact& c : scene.contacts())
        out << c.call + QLatin1Char('/') + scene.bands().value(c.band);
    return out;
}

QStringList filterItems(QComboBox& filter)
{
    QStringList out;
    for (int i = 0; i < filter.count(); ++i)
        out << filter.itemText(i);
    return out;
}

void chooseFilter(QComboBox& filter, const QString& text)
{
    const int i = filter.findText(text);
    QVERIFY(i >= 0);
    filter.setCurrentIndex(i);
    emit filter.activated(i); // as the operator's choice in the list
}

// The mouse over a point of the map, as the window system tells it.
void moveMouse(StationMapView& view, const QPointF& at)
{
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
}

} // namespace

class TestBandMap : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // Every band's contacts, each dot painted in its band's colour, the legend naming the bands.
    void everyBandsContactsInTheirColours()
    {
        MainWindowFixture f;
        writeContest(f);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        const StationMapScene& scene = map.view().scene();
        QCOMPARE(scene.bands(), (QStringList{"144 MHz", "432 MHz", "1,3 GHz"}));
        QCOMPARE(dots(scene), (QStringList{"QX1AA/144 MHz", "QX2BB/144 MHz", "QX1AA/432 MHz", "QX3CC/432 MHz"}));
        QCOMPARE(map.view().legendBands(), (QStringList{"144 MHz", "432 MHz", "1,3 GHz"}));
        // colours of their own, the same for a band in every contest
        const QColor c144 = map.view().contactColour(0);
        const QColor c432 = map.view().contactColour(1);
        const QColor c1296 = map.view().contactColour(2);
        QVERIFY(c144 != c432 && c432 != c1296 && c144 != c1296);
        QCOMPARE(c432, StationMapView::bandColour(QStringLiteral("432 MHz")));
        QCOMPARE(c144, QColor(200, 0, 0)); // the one-band map's red
        // painted so: QX3CC's dot (432 MHz alone) is blue, QX2BB's (144 MHz alone) red
        const QImage shot = map.view().grab().toImage();
        const auto at = [&](const QString& call) {
            for (const MapContact& c : scene.contacts())
                if (c.call == call)
                    return shot.pixelColor(map.view().toWidget(c.at).toPoint());
            return QColor();
        };
        QCOMPARE(at(QStringLiteral("QX3CC")), c432);
        QCOMPARE(at(QStringLiteral("QX2BB")), c144);
        // the legend in the upper left corner: a dot of each colour
        bool legendHas432 = false;
        for (int y = 4; y < 80 && !legendHas432; ++y)
            for (int x = 4; x < 30 && !legendHas432; ++x)
                legendHas432 = shot.pixelColor(x, y) == c432;
        QVERIFY(legendHas432);
        // the status line names the band of the dot under the mouse
        const MapContact& qx3 = scene.contacts()[3];
        moveMouse(map.view(), map.view().toWidget(qx3.at));
        QCOMPARE(map.statusLine().text(),
                 QStringLiteral("QX3CC  KN05PS  %1 km  %2°  432 MHz").arg(qx3.qrb).arg(qx3.qtf));
    }

    // The filter: every band or one; the dots, the legend and Home follow it, and it stays through a switch.
    void bandFilter()
    {
        MainWindowFixture f;
        writeContest(f);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        QComboBox& filter = map.bandFilter();
        QVERIFY(filter.isVisible());
        QCOMPARE(filterItems(filter), (QStringList{"All bands", "144 MHz", "432 MHz", "1,3 GHz"}));
        QCOMPARE(filter.currentIndex(), 0);
        const double allRadius = map.view().scene().viewRadiusKm();
        const int draws = map.view().stillDraws();
        chooseFilter(filter, QStringLiteral("432 MHz"));
        QCOMPARE(dots(map.view().scene()), (QStringList{"QX1AA/432 MHz", "QX3CC/432 MHz"}));
        QCOMPARE(map.view().legendBands(), QStringList{"432 MHz"});
        QVERIFY(map.view().scene().viewRadiusKm() < allRadius); // Home fits the band's farthest (the 285 km of QX3CC)
        QTRY_VERIFY(map.view().stillDraws() > draws);
        // a switch of band leaves the map's choice alone
        QTest::keyClick(w.ui().call, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w.ui().band->currentText(), QStringLiteral("432 MHz"));
        QApplication::processEvents();
        QCOMPARE(filter.currentText(), QStringLiteral("432 MHz"));
        QCOMPARE(dots(map.view().scene()), (QStringList{"QX1AA/432 MHz", "QX3CC/432 MHz"}));
        // a band with no contacts yet: an empty map
        chooseFilter(filter, QStringLiteral("1,3 GHz"));
        QVERIFY(map.view().scene().contacts().isEmpty());
        chooseFilter(filter, QStringLiteral("All bands"));
        QCOMPARE(map.view().scene().contacts().size(), 4);
        QCOMPARE(map.view().scene().viewRadiusKm(), allRadius);
    }

    // A contact logged on any band shown appears in its band's colour; a band added joins the filter.
    void followsContactsAndBands()
    {
        MainWindowFixture f;
        writeContest(f);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        QTest::keyClick(w.ui().call, Qt::Key_3, Qt::ControlModifier); // 1,3 GHz
        logContact(w, QStringLiteral("QX4DD"), QStringLiteral("1"), QStringLiteral("KN37KC"));
        QTRY_VERIFY(dots(map.view().scene()).contains(QStringLiteral("QX4DD/1,3 GHz")));
        QTest::keyClick(w.ui().call, Qt::Key_1, Qt::ControlModifier); // 144 MHz
        logContact(w, QStringLiteral("QX5EE"), QStringLiteral("3"), QStringLiteral("KN05PT"));
        QTRY_VERIFY(dots(map.view().scene()).contains(QStringLiteral("QX5EE/144 MHz")));
        QCOMPARE(map.view().scene().contacts().size(), 6);

        QAction* add = nullptr;
        for (QAction* a : w.findChild<QMenu*>(QStringLiteral("AdaugaBanda1"))->actions())
            if (a->text() == QStringLiteral("2,3 GHz"))
                add = a;
        QVERIFY(add);
        f.platform.saveAnswers << f.path(QStringLiteral("b2320.log"));
        add->trigger();
        QCOMPARE(f.platform.errors, QStringList());
        QTRY_COMPARE(filterItems(map.bandFilter()),
                     (QStringList{"All bands", "144 MHz", "432 MHz", "1,3 GHz", "2,3 GHz"}));
        QCOMPARE(map.view().scene().contacts().size(), 6);
    }

    // One band: no legend, no filter, every dot the red it always was.
    void oneBandAsBefore()
    {
        MainWindowFixture f;
        f.writeLog({QStringLiteral("1,260606,1410,QX1AA,SSB,59,001,59,001,KN34AA,141,141,,")});
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        QVERIFY(!map.bandFilter().isVisible());
        QVERIFY(map.view().legendBands().isEmpty());
        QCOMPARE(map.view().scene().contacts().size(), 1);
        QCOMPARE(map.view().contactColour(0), QColor(200, 0, 0));
        const MapContact& c = map.view().scene().contacts()[0];
        moveMouse(map.view(), map.view().toWidget(c.at));
        QCOMPARE(map.statusLine().text(), QStringLiteral("QX1AA  KN34AA  141 km  109°")); // no band named
    }

    // The filter's first item and its tooltip in the three languages.
    void filterInEveryLanguage()
    {
        MainWindowFixture f;
        writeContest(f);
        TForm1& w = f.start();
        StationMapWindow& map = openMap(w);
        chooseFilter(map.bandFilter(), QStringLiteral("432 MHz"));
        w.Romana1Click();
        QCOMPARE(map.bandFilter().itemText(0), QStringLiteral("Toate benzile"));
        QCOMPARE(map.bandFilter().currentText(), QStringLiteral("432 MHz")); // the choice stays
        QCOMPARE(map.bandFilter().toolTip(), StationMapTextsFor(Language::Romanian).bandFilter);
        w.Ceha1Click();
        QCOMPARE(map.bandFilter().itemText(0), QStringLiteral("Všechna pásma"));
        w.Engleza1Click();
        QCOMPARE(map.bandFilter().itemText(0), QStringLiteral("All bands"));
        QCOMPARE(map.bandFilter().count(), 4);
    }
};

QTEST_MAIN(TestBandMap)
#include "tst_bandmap.moc"
