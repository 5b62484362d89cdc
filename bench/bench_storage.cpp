#include "log/LogRows.h"
#include "platform/Clock.h"
#include "storage/KnownStations.h"
#include "storage/LogDocument.h"
#include "storage/LogFile.h"
#include "storage/PartialCallIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Built by the lambda on the first call and returned by reference afterwards, so writing a log
// repeatedly does not make the 46 lines again.
const QStringList& settingsLines()
{
    static const QStringList lines = [] {
        QStringList l{"[Interfata]", "Limba=Engleza", "[Setari]", "Log=ONLINE Log", "[EDI]", "TName=BENCH"};
        for (int i = 0; i < 40; ++i)
            l.append(QStringLiteral("Key%1=value %1").arg(i));
        return l;
    }();
    return lines;
}

QVector<QStringList> contacts(int count)
{
    QVector<QStringList> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i) {
        // Every tenth contact has a text in the last column; for the others it is empty.
        rows.append({QString::number(i), "251114", "0930", QStringLiteral("QX%1ABC").arg(i), "SSB", "59",
                     QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), "59", "012", "KN24EK", "123", "123", "",
                     i % 10 == 0 ? QStringLiteral("SAT MARE") : QString()});
    }
    return rows;
}

// i = 123 gives QX000123ST=KN234AA. The zero padding makes the lines come out in sorted order. The
// locators repeat after 700 stations, so in a list of 100,000 each one stands on 142 or 143 lines.
QString stationLine(int i)
{
    return QStringLiteral("QX%1ST=KN%2%3AA").arg(i, 6, 10, QLatin1Char('0')).arg(i % 100, 2, 10, QLatin1Char('0')).arg(i % 7);
}

QString stationList(int count)
{
    const QString path = benchDir().filePath(QStringLiteral("call%1.txt").arg(count));
    // An existing file is taken as it is, including changes recorded in it by an earlier
    // benchmark.
    if (!QFile::exists(path)) {
        QStringList lines;
        lines.reserve(count);
        for (int i = 0; i < count; ++i)
            lines.append(stationLine(i));
        TextFile::write(path, lines);
    }
    return path;
}

void BM_LoadLog(benchmark::State& state)
{
    const QString path = benchDir().filePath("load.log");
    LogRows grid;
    grid.setDataRows(contacts(int(state.range(0))));
    LogDocument document;
    document.write(path, settingsLines(), grid);
    for (auto _ : state) {
        LogRows loaded;
        FillGridFromLog(loaded, document.read(path));
        benchmark::DoNotOptimize(loaded.rowCount());
    }
}
BENCHMARK(BM_LoadLog)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_WriteLogFile(benchmark::State& state)
{
    const QString path = benchDir().filePath("write.log");
    LogRows grid;
    grid.setDataRows(contacts(int(state.range(0))));
    LogDocument document;
    for (auto _ : state)
        document.write(path, settingsLines(), grid);
}
BENCHMARK(BM_WriteLogFile)->Arg(5000)->Unit(benchmark::kMillisecond);

// A station logged again with a new locator: its line is replaced and the sorted file rewritten.
void BM_RecordStationUpdate(benchmark::State& state)
{
    // Works on the shared list itself. The callsigns recorded here are already in it, so its lines
    // are replaced and their number stays the same.
    KnownStationList list(stationList(int(state.range(0))));
    list.load();
    list.recordStation("QX000001ST", "KN00AA"); // first update reads the file and checks its order
    int i = 0;
    for (auto _ : state) {
        // Jumps through the list instead of walking it: 0, 7919, 15838 and so on. 7919 has no
        // factor in common with 100,000, so no station comes twice until all have had their turn.
        const int n = (i * 7919) % int(state.range(0));
        list.recordStation(QStringLiteral("QX%1ST").arg(n, 6, 10, QLatin1Char('0')),
                           i % 2 ? QStringLiteral("JN11AA") : QStringLiteral("JN22BB"));
        ++i;
    }
}
BENCHMARK(BM_RecordStationUpdate)->Arg(100000)->Unit(benchmark::kMillisecond);

// A new station: one more line, sorted in.
void BM_RecordStationNew(benchmark::State& state)
{
    const QString path = benchDir().filePath("new.txt");
    // QFile::copy does not overwrite, so the copy from an earlier call has to go first. A copy is
    // used because this benchmark adds lines, which would spoil the shared list for the others.
    QFile::remove(path);
    QFile::copy(stationList(int(state.range(0))), path);
    KnownStationList list(path);
    // An untimed first update, so the cost of first reading the file is not charged to the loop.
    list.recordStation("QX000001ST", "KN00AA");
    int i = 0;
    // QX0NEW, QX1NEW and so on are not in the list, so it grows by a line with each iteration.
    for (auto _ : state)
        list.recordStation(QStringLiteral("QX%1NEW").arg(i++), QStringLiteral("KN24EK"));
}
BENCHMARK(BM_RecordStationNew)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LookupCallsign(benchmark::State& state)
{
    KnownStationList list(stationList(int(state.range(0))));
    list.load();
    int i = 0;
    for (auto _ : state) {
        // The same jumps as in the update benchmark; the numbers stay below the list's size, so
        // each callsign asked for exists.
        const int n = (i++ * 7919) % int(state.range(0));
        benchmark::DoNotOptimize(list.lookupCallsign(QStringLiteral("QX%1ST").arg(n, 6, 10, QLatin1Char('0'))));
    }
}
BENCHMARK(BM_LookupCallsign)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_LookupLocator(benchmark::State& state)
{
    KnownStationList list(stationList(int(state.range(0))));
    list.load();
    int i = 0;
    for (auto _ : state) {
        // Built with the same two remainders as stationLine(), so the locators asked for follow
        // the pattern of the generated list.
        benchmark::DoNotOptimize(list.lookupLocator(QStringLiteral("KN%1%2AA").arg(i % 100, 2, 10, QLatin1Char('0')).arg(i % 7)));
        ++i;
    }
}
BENCHMARK(BM_LookupLocator)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The first load of a list (and the reload after an outside edit).
void BM_LoadStationList(benchmark::State& state)
{
    const QString path = stationList(int(state.range(0)));
    for (auto _ : state) {
        // A new object each time, so load() cannot profit from lines read in an earlier iteration.
        KnownStationList list(path);
        list.load();
        benchmark::DoNotOptimize(list.lines().size());
    }
}
BENCHMARK(BM_LoadStationList)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);

// The partial-callsign index of a list (built once a list is read, again after it changed).
void BM_BuildPartialCallIndex(benchmark::State& state)
{
    QStringList calls;
    calls.reserve(int(state.range(0)));
    for (int i = 0; i < state.range(0); ++i)
        calls.append(QStringLiteral("QX%1ST").arg(i, 6, 10, QLatin1Char('0')));
    calls.append(QStringLiteral("qx000001st")); // a callsign met again in other letters: dropped
    for (auto _ : state) {
        PartialCallIndex index(calls);
        benchmark::DoNotOptimize(index.size());
    }
}
BENCHMARK(BM_BuildPartialCallIndex)->Arg(100000)->Unit(benchmark::kMillisecond);

// Gives the journal the real system time through the Clock interface.
class BenchClock : public Clock
{
public:
    QDateTime nowUtc() const override { return QDateTime::currentDateTimeUtc(); }
    QDateTime nowLocal() const override { return QDateTime::currentDateTime(); }
};

// One EDI snapshot appended to a 100 MB journal.
void BM_JournalAppend(benchmark::State& state)
{
    const QString folder = benchDir().filePath("journal");
    QDir().mkpath(folder);
    BenchClock clock;
    Journal journal(folder, clock);
    {
        // The inner block closes the file, and so flushes it, before the journal appends to it.
        QFile f(journal.path());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const QByteArray chunk = QByteArray(78, 'x') + "\r\n";
        QByteArray block;
        for (int i = 0; i < 1000; ++i)
            block += chunk;
        // Blocks of 1,000 lines of 80 bytes are added until the target is reached: for 100 that is
        // 104,857,600 bytes, passed with the 1,311th block.
        const qint64 target = state.range(0) * 1024 * 1024;
        while (f.size() < target)
            f.write(block);
    }
    QString edi;
    for (int i = 0; i < 60; ++i)
        edi += QStringLiteral("%1;251114;0930;QX%1ABC;1;59;001;59;012;;KN24EK;123;;;;\r\n").arg(i);
    for (auto _ : state)
        journal.ediSnapshot("/x/abc.log", edi);
    // Read after the loop, so it includes the snapshots just appended.
    state.counters["journal_MB"] = double(QFile(journal.path()).size()) / (1024 * 1024);
}
BENCHMARK(BM_JournalAppend)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
