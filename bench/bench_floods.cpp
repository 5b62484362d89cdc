// The main window under floods, OFFSCREEN (QT_QPA_PLATFORM=offscreen): figures of this process, not of the
// program on a display. The window's answer is measured by a 5 ms QTimer heartbeat: longest_gap_ms is the
// longest time between two of its ticks, the longest the window would have kept a key waiting.
//
//   bench_floods                                      all benchmarks
//   bench_floods --benchmark_filter=WindowImportAdif/20000/20000   one import alone: process_peak_MiB is its peak
//
// - StationFlood: another position's contacts (a real Mosquitto on loopback) arriving while a callsign
//   stands in the field (typed=1) or the field is empty (typed=0), the station window shown (window=1) or not,
//   until all are in.
// - WindowImportAdif: "Import ADIF into the log..." of a file of `records` records, `on2m` of them on the
//   log's band, into an empty log: the reading, the merge and the one save.
#include "MainWindowFixture.h"
#include "Mosquitto.h"

#include "app/ui/TForm1.h"
#include "platform/MemoryUse.h"
#include "station/MosquittoLink.h"
#include "station/StationMessages.h"
#include "station/StationSettings.h"
#include "station/ui/StationControl.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <sys/resource.h>

namespace {

// Ticks every 5 ms on the event loop and keeps the longest time between two ticks.
class Heartbeat
{
public:
    Heartbeat()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_since.nsecsElapsed());
            m_since.restart();
            ++m_ticks;
        });
        m_since.start();
        m_timer.start(5);
    }
    double longestMs() const { return double(m_longest) / 1e6; }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
    int m_ticks = 0;
};

// Runs the event loop as the program's does (no sleeping between turns) until `done` or the time is up.
template <typename Done>
bool runUntil(Done done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double processPeakMiB()
{
    struct rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QStringList contactCells(int n, const QString& call)
{
    return {QString::number(n), QStringLiteral("260606"),
            QStringLiteral("%1").arg(1400 + n % 60, 4, 10, QLatin1Char('0')),
            call, QStringLiteral("1"), QStringLiteral("59"), QStringLiteral("001"), QStringLiteral("59"),
            QStringLiteral("001"), QStringLiteral("JO62AA"), QStringLiteral("100"), QStringLiteral("100"), QString(),
            QString()};
}

void BM_StationFlood(benchmark::State& state)
{
    const int contacts = int(state.range(0));
    const bool typed = state.range(1) != 0;
    const bool windowShown = state.range(2) != 0;
    for (auto _ : state) {
        Mosquitto broker;
        if (!broker.start())
            return state.SkipWithError("no mosquitto");
        MainWindowFixture f;
        f.writeLog({});
        StationSettings station;
        station.enabled = true;
        station.host = QStringLiteral("127.0.0.1");
        station.port = broker.port();
        station.position = QStringLiteral("A");
        WriteStationSettings(StationSettingsPath(f.folder()), station);
        TForm1& w = f.start();
        auto* control = w.findChild<StationControl*>(QStringLiteral("StationControl"));
        if (!runUntil([&] { return control->client().state() == StationClient::State::Connected; }, 10000))
            return state.SkipWithError("no connection");
        if (typed)
            QTest::keyClicks(w.ui().call, QStringLiteral("QX9"));
        if (windowShown)
            control->showWindow();
        StationSettings raw = station;
        std::atomic<bool> ready{false};
        MosquittoLink::Events events;
        events.connected = [&ready] { ready = true; };
        MosquittoLink link(raw, QStringLiteral("flood"), QString(), events);
        if (!runUntil([&] { return ready.load(); }, 10000))
            return state.SkipWithError("no publisher");
        const QString contest = control->client().contest();
        QElapsedTimer all;
        all.start();
        Heartbeat heartbeat;
        // Published from a thread of its own: the window's thread only takes them.
        std::thread publisher([&] {
            for (int n = 1; n <= contacts; ++n)
                link.publish(StationMessages::contactTopic(contest, QStringLiteral("B"), QStringLiteral("c-%1").arg(n)),
                             StationMessages::encodeContact(QStringLiteral("432 MHz"),
                                                            contactCells(n, QStringLiteral("QX%1AA").arg(n))),
                             true);
        });
        const bool arrived = runUntil([&] { return control->client().contacts().count() >= contacts; }, 1200000);
        publisher.join();
        if (!arrived)
            return state.SkipWithError("not all contacts arrived");
        state.SetIterationTime(double(all.nsecsElapsed()) / 1e9);
        state.counters["longest_gap_ms"] = heartbeat.longestMs();
    }
}
BENCHMARK(BM_StationFlood)
    ->Args({20000, 1, 0})
    ->Args({100000, 1, 0})
    ->Args({100000, 0, 0})
    ->Args({100000, 1, 1})
    ->ArgNames({"contacts", "typed", "window"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// An ADIF file of `records` records, `onBand` of them on 2 m inside the fixture's contest, the rest on 20 m.
QString writeAdif(const QString& path, int records, int onBand)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    auto field = [](const char* name, const QByteArray& value) {
        return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value + " ";
    };
    QByteArray block = "Bench ADIF\r\n<eoh>\r\n";
    const int every = onBand > 0 ? std::max(1, records / onBand) : records + 1;
    for (int i = 0; i < records; ++i) {
        const bool here = i % every == 0 && i / every < onBand;
        const int minute = i % 1440; // a minute of the day from 14:00 on
        const QByteArray hhmm = QByteArray::number((14 + minute / 60) % 24).rightJustified(2, '0')
                                + QByteArray::number(minute % 60).rightJustified(2, '0');
        block += field("call", "QX" + QByteArray::number(i) + "AB") + field("gridsquare", "KN16SS")
                 + field("mode", "FT8") + field("rst_sent", "-10") + field("rst_rcvd", "-12")
                 + field("qso_date", minute / 60 >= 10 ? "20260607" : "20260606") + field("time_on", hhmm)
                 + field("band", here ? "2m" : "20m") + field("qth", "Somewhere") + "<eor>\r\n";
        if (block.size() > (1 << 20)) {
            f.write(block);
            block.clear();
        }
    }
    f.write(block);
    return path;
}

void BM_WindowImportAdif(benchmark::State& state)
{
    const int records = int(state.range(0));
    const int onBand = int(state.range(1));
    for (auto _ : state) {
        MainWindowFixture f;
        f.writeLog({});
        const QString adif = writeAdif(f.path(QStringLiteral("in.adi")), records, onBand);
        TForm1& w = f.start();
        f.platform.openAnswers << adif;
        QElapsedTimer timer;
        timer.start();
        Heartbeat heartbeat;
        w.findChild<QAction*>(QStringLiteral("ImportADIF1"))->trigger();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // The tick after the import's end closes the gap of its last step (the merge and the save).
        const int ticks = heartbeat.ticks();
        runUntil([&] { return heartbeat.ticks() > ticks; }, 10000);
        state.counters["longest_gap_ms"] = heartbeat.longestMs();
        if (!f.platform.errors.isEmpty())
            return state.SkipWithError(qPrintable(f.platform.errors.first()));
    }
    state.counters["process_peak_MiB"] = processPeakMiB();
}
BENCHMARK(BM_WindowImportAdif)
    ->Args({20000, 20000})
    ->Args({128000, 16000})
    ->ArgNames({"records", "on2m"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    KeepLargeBlocksOutOfHeap(); // as the program's start does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
