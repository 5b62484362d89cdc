// The station map at 5,000 logged contacts: drawing it whole, and the main window's keystrokes while it is
// open (each with the repaint it causes), through the real widgets (offscreen).
#include "MainWindowFixture.h"

#include "app/ui/DirectionTools.h"
#include "app/ui/TForm1.h"
#include "log/LogRows.h"
#include "map/Coastlines.h"
#include "session/ContestSession.h"
#include "map/ui/StationMapView.h"
#include "map/ui/StationMapWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// 5,000 stations spread over Europe around KN24EK.
QString locatorOf(int i)
{
    const char field1 = char('I' + i % 4), field2 = char('M' + (i / 4) % 3);
    return QStringLiteral("%1%2%3%4%5%6")
        .arg(QLatin1Char(field1))
        .arg(QLatin1Char(field2))
        .arg(i % 10)
        .arg((i / 10) % 10)
        .arg(QLatin1Char(char('A' + i % 24)))
        .arg(QLatin1Char(char('A' + (i / 24) % 24)));
}

// `bands` band logs of the contest, each holding the same 5,000 contacts (144 MHz in test.log).
void prepareBands(MainWindowFixture& f, int bands)
{
    const QStringList log = f.readLines(QStringLiteral("test.log"));
    const QStringList labels = {QStringLiteral("432 MHz"), QStringLiteral("1,3 GHz"), QStringLiteral("2,3 GHz")};
    for (int i = 0; i + 1 < bands && i < labels.size(); ++i) {
        QStringList lines = log;
        lines.replaceInStrings(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=") + labels[i]);
        f.writeFile(QStringLiteral("band%1.log").arg(i), lines);
    }
}

void prepare(MainWindowFixture& f)
{
    QStringList rows;
    for (int i = 1; i <= 5000; ++i)
        rows << QStringLiteral("%1,260606,1410,QX%2AB,SSB,59,%3,59,001,%4,100,100,,")
                    .arg(i)
                    .arg(i, 6, 10, QLatin1Char('0'))
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(locatorOf(i));
    f.writeLog(rows);
}

StationMapWindow& openMap(TForm1& w)
{
    w.directionTools().mapItem()->trigger();
    StationMapWindow& map = *w.directionTools().stationMap();
    map.resize(800, 800);
    // Painting starts once the window is on the screen.
    if (!QTest::qWaitForWindowExposed(&map))
        qFatal("the map window was not shown");
    Coastlines coast;
    if (coast.readFile(QStringLiteral(TEST_DATA_DIR "/../../dist/coastlines.bin")))
        map.view().scene().setCoastlines(std::move(coast));
    map.view().sceneChanged();
    map.view().repaint();
    w.activateWindow();
    return map;
}

// The whole map drawn again (coastlines, rings, labels, 5,000 dots), as after a logged contact.
void BM_MapRedraw(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f);
    TForm1& w = f.start();
    StationMapWindow& map = openMap(w);
    for (auto _ : state) {
        map.view().sceneChanged();
        map.view().repaint();
    }
    state.SetLabel(QStringLiteral("%1 contacts, %2 coastline lines")
                       .arg(map.view().scene().contacts().size())
                       .arg(map.view().scene().coastlines().size())
                       .toStdString());
}
BENCHMARK(BM_MapRedraw)->Unit(benchmark::kMillisecond);

// Drawing after a zoom step: the coastlines and labels are projected anew for the new view.
void BM_MapZoom(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f);
    TForm1& w = f.start();
    StationMapWindow& map = openMap(w);
    bool in = true;
    for (auto _ : state) {
        in ? map.view().scene().zoomIn() : map.view().scene().zoomOut();
        in = !in;
        map.view().sceneChanged();
        map.view().repaint();
    }
}
BENCHMARK(BM_MapZoom)->Unit(benchmark::kMillisecond);

// The map brought up to a contact on the band shown (its last row changed: that band's dots gathered again,
// the other bands' kept, the still part drawn), on a contest of one band and of four bands of 5,000 contacts
// each.
void BM_MapAfterContact(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f);
    prepareBands(f, int(state.range(0)));
    TForm1& w = f.start();
    StationMapWindow& map = openMap(w);
    LogRows& rows = w.session().rows();
    int n = 0;
    for (auto _ : state) {
        rows.setCell(rows.rowCount() - 1, LogRows::ColNrRcvd, QString::number(++n % 900 + 100));
        QApplication::processEvents(); // the map's refresh waits for the event loop's next turn
        map.view().repaint();
    }
    state.SetLabel(QStringLiteral("%1 dots").arg(map.view().scene().contacts().size()).toStdString());
}
BENCHMARK(BM_MapAfterContact)->Arg(1)->Arg(4)->ArgName("bands")->Unit(benchmark::kMillisecond);

// A key in the callsign field with the map open, and the events (repaints) it leaves behind.
void BM_CallsignKeystrokeMapOpen(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f);
    TForm1& w = f.start();
    openMap(w);
    w.ui().call->setFocus();
    QTest::keyClicks(w.ui().call, QStringLiteral("QX10000"));
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(w.ui().call, Qt::Key_5);
        QApplication::processEvents();
        QTest::keyClick(w.ui().call, Qt::Key_Backspace);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("two keystrokes per iteration");
}
BENCHMARK(BM_CallsignKeystrokeMapOpen)->Unit(benchmark::kMicrosecond);

// The locator's sixth character: the cross appears and goes, the map's overlay is painted each time.
void BM_LocatorKeystrokeMapOpen(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f);
    TForm1& w = f.start();
    StationMapWindow& map = openMap(w);
    w.ui().LOC->setFocus();
    QTest::keyClicks(w.ui().LOC, QStringLiteral("KN34A"));
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(w.ui().LOC, Qt::Key_A);
        map.view().repaint();
        QTest::keyClick(w.ui().LOC, Qt::Key_Backspace);
        map.view().repaint();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("two keystrokes and two overlay repaints per iteration");
}
BENCHMARK(BM_LocatorKeystrokeMapOpen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
