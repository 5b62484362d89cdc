// A burst of 10,000 spot lines from the node reaching the spot list of the real window (offscreen,
// the DxCluster page shown): time per line, and the longest time the window's event loop was
// blocked meanwhile (a 1 ms timer notes every gap between its turns).
#include "FakeClusterNode.h"
#include "MainWindowFixture.h"

#include "app/ui/TForm1.h"
#include "cluster/ClusterClient.h"
#include "cluster/ui/SpotGrid.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 10000;

// The number makes each line different, and padding the comment to 30 characters keeps the time in
// one column: with 9999 the comment is 21 characters long and gets 9 spaces.
QByteArray burst()
{
    QByteArray bytes;
    for (int i = 0; i < kLines; ++i) {
        const QByteArray comment = "KN24EK<TR>JN79US " + QByteArray::number(i);
        bytes += "DX de YO2LDU:   144300.0  OK1KHL       " + comment.leftJustified(30, ' ') + " 1432Z\r\n";
    }
    return bytes;
}

void BM_SpotBurst(benchmark::State& state)
{
    FakeClusterNode node;
    MainWindowFixture f;
    f.writeLog({});
    f.writeFile(QStringLiteral("nodes.ini"), {QStringLiteral("[Nod1]"), QStringLiteral("Host=127.0.0.1"),
                                              QStringLiteral("Port=") + QString::number(node.port())});
    TForm1& w = f.start();
    w.ui().TabCtrl->setCurrentWidget(w.ui().Spot);
    w.ui().ConectareDXC->trigger();
    if (!node.waitForReceived("accept/spots on 2m\r\n") || !QTest::qWaitFor([&] { return w.ui().Client->isConnected(); })) {
        state.SkipWithError("no connection");
        return;
    }
    const QByteArray bytes = burst();
    double worstBlockMs = 0;
    for (auto _ : state) {
        w.ClearSpot();
        QApplication::processEvents();
        QElapsedTimer clock;
        QElapsedTimer sinceTick;
        qint64 longestGapNs = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
            sinceTick.restart();
        });
        clock.start();
        sinceTick.start();
        tick.start();
        node.send(bytes);
        while (w.ui().Spot->rows().rowCount() < kLines + 1)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        w.ui().Spot->repaint(); // the repaint the last batch causes
        const qint64 total = clock.nsecsElapsed();
        tick.stop();
        longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
        state.SetIterationTime(double(total) / 1e9);
        worstBlockMs = std::max(worstBlockMs, double(longestGapNs) / 1e6);
        state.counters["us_per_line"] = double(total) / 1e3 / kLines;
        state.counters["max_block_ms"] = double(longestGapNs) / 1e6;
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetLabel(QStringLiteral("worst block over all runs %1 ms").arg(worstBlockMs, 0, 'f', 1).toStdString());
}
BENCHMARK(BM_SpotBurst)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(7);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt loads its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
