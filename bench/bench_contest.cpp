// The contest computations at the sizes the operator meets: one keystroke in the locator field, and the
// recomputations and the dupe search over a 5,000-contact log.
#include "log/LogRows.h"
#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "contest/StageClock.h"
#include "session/ContactRoad.h"
#include "storage/DateTimeUtil.h"
#include "storage/IniStore.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 5000;

// The log and settings the benchmarks share. `dir` comes first because the path of `settings` is
// built from it, and because it must outlive the store.
struct Fixture
{
    QTemporaryDir dir;
    IniStore settings{dir.filePath(QStringLiteral("setup.ini"))};
    LogRows grid;

    Fixture()
    {
        // The stage is stored as Unix seconds in UTC, 24 hours long; the int conversions hold for
        // dates up to January 2038.
        const qint64 start = QDateTime(QDate(2026, 6, 6), QTime(14, 0), Qt::UTC).toSecsSinceEpoch();
        settings.writeInteger(QStringLiteral("Setari"), QStringLiteral("Etapa 1-a start"), int(start));
        settings.writeInteger(QStringLiteral("Setari"), QStringLiteral("Etapa 1-a stop"), int(start + 24 * 3600));
        settings.writeString(QStringLiteral("Statistica"), QStringLiteral("Multiplicator"), QStringLiteral("2"));

        // Distinct callsigns, locators spread over Europe, contacts within the first ten hours of the stage.
        QVector<QStringList> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            // Starts from a QString so that + joins characters instead of adding their codes. Row
            // 0 gets IK00AA, row 9 gets JL90JA.
            const QString locator = QString(QChar('I' + i % 8)) + QChar('K' + (i / 8) % 8) + QChar('0' + i % 10) +
                                    QChar('0' + (i / 10) % 10) + QChar('A' + i % 24) + QChar('A' + (i / 24) % 24);
            // Runs from 840 (14:00) to 1439 (23:59) and then starts again at row 600, so no
            // contact passes midnight and the fixed date stays right.
            const int minuteOfDay = 14 * 60 + i % 600;
            rows.append({QString::number(i + 1), QStringLiteral("260606"),
                         QString::asprintf("%.2d%.2d", minuteOfDay / 60, minuteOfDay % 60),
                         QStringLiteral("YO%1ABC").arg(i), QStringLiteral("SSB"), QStringLiteral("59"),
                         QString::asprintf("%.3d", i + 1), QStringLiteral("59"), QStringLiteral("001"), locator,
                         QStringLiteral("1"), QStringLiteral("2"), QString(), QString()});
        }
        grid.setDataRows(rows);
    }
};

// Built on the first call, which the benchmarks make ahead of their timed loops. They all work on
// the same grid, so what a recomputation writes there is seen by those that follow.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_LocatorKeystroke(benchmark::State& state)
{
    const QString own = QStringLiteral("KN24EK");
    const QString other = QStringLiteral("JN45FL");
    for (auto _ : state) {
        // The results are not used otherwise; DoNotOptimize keeps the compiler from dropping the
        // calls.
        benchmark::DoNotOptimize(ContactQrb(own, other));
        benchmark::DoNotOptimize(ContactQtf(own, other));
    }
}
BENCHMARK(BM_LocatorKeystroke);

void BM_CalculeazaPunctele(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        RecomputePoints(f.grid, f.settings);
    // Counts rows, not passes, so the report shows rows per second.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CalculeazaPunctele)->Unit(benchmark::kMillisecond);

void BM_CalculeazaSumar(benchmark::State& state)
{
    Fixture& f = fixture();
    // Computes the points here, untimed, so that the totals do not depend on another benchmark
    // having run first; a filter may select this one alone.
    RecomputePoints(f.grid, f.settings);
    for (auto _ : state)
        RecomputeClaimedTotals(f.grid, f.settings);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CalculeazaSumar)->Unit(benchmark::kMillisecond);

// A new callsign: the whole log is scanned and nothing matches (the usual keystroke).
void BM_FindDupeRowNoMatch(benchmark::State& state)
{
    Fixture& f = fixture();
    DupeQuery query;
    // The fixture's callsigns all have the form YO...ABC, so this one cannot be among them.
    query.call = QStringLiteral("DL1NEW");
    query.mode = QStringLiteral("SSB");
    const qint64 start = QDateTime(QDate(2026, 6, 6), QTime(14, 0), Qt::UTC).toSecsSinceEpoch();
    // The same 24 hours as the stage in the settings, which covers the contacts of the fixture.
    StageWindow window{UnixTimeToDateTime(start), UnixTimeToDateTime(start + 24 * 3600)};
    for (auto _ : state)
        benchmark::DoNotOptimize(FindDupeRow(f.grid, query, f.settings, window));
}
BENCHMARK(BM_FindDupeRowNoMatch)->Unit(benchmark::kMicrosecond);

// Offline, the callsign of the last row: every row is compared, one is converted and the window chosen.
void BM_FindDupeRowOfflineLastRow(benchmark::State& state)
{
    Fixture& f = fixture();
    DupeQuery query;
    // Gives YO4999ABC, the callsign of the fixture's last row. If the pattern there changes, this
    // one has to follow, or the benchmark measures a search without a match.
    query.call = QStringLiteral("YO%1ABC").arg(kRows - 1);
    query.mode = QStringLiteral("SSB");
    query.online = false;
    query.year = QStringLiteral("2026");
    query.month = QStringLiteral("06");
    query.day = QStringLiteral("06");
    // 15:00 on 6 June is one hour into the stage.
    query.hour = QStringLiteral("15");
    query.minute = QStringLiteral("00");
    // Left as constructed, unlike in the search without a match, where the window is given.
    StageWindow window;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindDupeRow(f.grid, query, f.settings, window));
}
BENCHMARK(BM_FindDupeRowOfflineLastRow)->Unit(benchmark::kMicrosecond);

} // namespace

// The serial to send after a contact: the last row's, lifted past a higher one before it.
void BM_NextSerialOfLog(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(NextSerialOfLog(f.grid));
}
BENCHMARK(BM_NextSerialOfLog)->Unit(benchmark::kMicrosecond);

// Creates no application object; a benchmark that needs an event loop or widgets would need a
// main() of its own.
BENCHMARK_MAIN();
