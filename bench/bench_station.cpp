// The station network on loopback through a real Mosquitto broker: the time from a contact saved on one
// position to its row at another (median and slowest of 1,000), and how long a position started late
// takes to catch up with 10 positions of 5,000 contacts each.
#include "Mosquitto.h"

#include "log/LogRows.h"
#include "station/StationClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One operating position with its own log and network client. The client's callbacks hold `this`,
// so a Position must not be moved or copied once constructed.
struct Position
{
    Position(const QString& name, const QString& band, quint16 port) : band(band)
    {
        StationClient::LogSource source;
        // The client reaches the log through these callbacks. They are handed over before start(),
        // so they are in place when the connection begins.
        source.rows = [this] { return &rows; };
        source.settingsLines = [] { return QStringList{QStringLiteral("[EDI]")}; };
        source.band = [this] { return this->band; };
        source.utf8 = [] { return false; };
        source.contestName = [] { return QStringLiteral("Bench"); };
        source.contestStart = [] { return QStringLiteral("20260606"); };
        client.setLogSource(source);
        StationSettings s;
        s.enabled = true;
        s.host = QStringLiteral("127.0.0.1");
        s.port = port;
        s.position = name;
        client.start(s);
    }
    void add(int n)
    {
        // Row 0 is not a contact, so an empty log gets its first one in row 1. After that
        // rowCount() is the next free row: with rows 0 to 3 present, the new contact becomes row
        // 4, which is also its number.
        const int row = rows.isEmptyLog() ? 1 : rows.rowCount();
        rows.setRowCount(row + 1);
        rows.setRow(row, {QString::number(row), QStringLiteral("060626"), QStringLiteral("%1").arg(n % 2400, 4, 10, QLatin1Char('0')),
                          QStringLiteral("QX%1AA").arg(n), QStringLiteral("1"), QStringLiteral("59"),
                          QString::number(row), QStringLiteral("59"), QStringLiteral("1"), QStringLiteral("KN15AA"),
                          QStringLiteral("120"), QStringLiteral("120"), QString(), QString()});
    }
    bool connected() const { return client.state() == StationClient::State::Connected; }
    QString band;
    LogRows rows;
    // Declared last and so destroyed first, while the rows and the band its callbacks refer to
    // still exist.
    StationClient client;
};

void BM_ContactToOtherPosition(benchmark::State& state)
{
    // Declared before the positions, so the broker is still there when their clients are
    // destroyed.
    Mosquitto broker;
    if (!broker.start())
        return state.SkipWithError("no mosquitto");
    Position a(QStringLiteral("A"), QStringLiteral("144 MHz"), broker.port());
    Position b(QStringLiteral("B"), QStringLiteral("432 MHz"), broker.port());
    // Allows up to 10 seconds for both connections, outside the timing.
    if (!QTest::qWaitFor([&] { return a.connected() && b.connected(); }, 10000))
        return state.SkipWithError("no connection");
    for (auto _ : state) {
        std::vector<double> ms;
        for (int i = 0; i < 1000; ++i) {
            // Taken before the contact is saved, so its arrival shows as a changed count.
            const int before = b.client.contacts().count();
            QElapsedTimer clock;
            clock.start();
            a.add(i);
            // add() only changes the rows; this call tells the client about it.
            a.client.logChanged();
            // Turns the event loop for both positions until B's count changes, sleeping up to 5 ms
            // at a time while nothing happens.
            while (b.client.contacts().count() == before)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        // Index 500 of the 1,000 sorted times, the upper of the two middle ones.
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["slowest_ms"] = ms.back();
        // Reports the median as the iteration's time, converted from milliseconds to seconds, and
        // not the sum of the 1,000 contacts.
        state.SetIterationTime(ms[ms.size() / 2] / 1e3);
    }
}
BENCHMARK(BM_ContactToOtherPosition)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_LatePositionCatchUp(benchmark::State& state)
{
    Mosquitto broker;
    if (!broker.start())
        return state.SkipWithError("no mosquitto");
    // Held by pointer because the vector moves its elements as it grows, and a Position has to
    // keep its address.
    std::vector<std::unique_ptr<Position>> positions;
    for (int p = 0; p < 10; ++p) {
        positions.push_back(std::make_unique<Position>(QStringLiteral("P%1").arg(p), QStringLiteral("%1 MHz").arg(p), broker.port()));
        // The logs are filled in full, without logChanged(), before the wait below turns the event
        // loop.
        for (int i = 0; i < 5000; ++i)
            positions.back()->add(i);
    }
    if (!QTest::qWaitFor([&] { return std::all_of(positions.begin(), positions.end(), [](auto& p) { return p->connected(); }); }, 20000))
        return state.SkipWithError("no connection");
    // Everything reaches the broker before the late position comes.
    Position probe(QStringLiteral("probe"), QStringLiteral("1 GHz"), broker.port());
    // 10 positions with 5,000 contacts each make 50,000. When the probe has them all, the broker
    // has passed on everything, so the timed part does not include the first sending.
    if (!QTest::qWaitFor([&] { return probe.client.contacts().count() == 50000; }, 120000))
        return state.SkipWithError("the broker did not get everything");
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Constructed inside the timed span, so connecting counts too. It is destroyed at the end
        // of the iteration, and the next one starts again with an empty client.
        Position late(QStringLiteral("late"), QStringLiteral("2 GHz"), broker.port());
        if (!QTest::qWaitFor([&] { return late.client.contacts().count() == 50000; }, 120000))
            return state.SkipWithError("catch-up incomplete");
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.SetItemsProcessed(state.iterations() * 50000);
}
BENCHMARK(BM_LatePositionCatchUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // No widgets are used, so the core application with its event loop is enough.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
