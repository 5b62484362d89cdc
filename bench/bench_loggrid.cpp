/*
 * Times the contact grid at several log sizes: painting it whole, replacing all its rows and
 * changing one cell. The contacts live in a LogRows with the titles in row 0, and the LogGrid
 * built on it shows them; the rows are declared first so that they outlive the grid. Each
 * benchmark shows the grid and works off the pending events before its timed loop, which keeps the
 * first layout and paint out of the figures.
 */
#include "log/LogRows.h"
#include "app/ui/Fonts.h"
#include "app/ui/LogGrid.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {
QVector<QStringList> contacts(int count)
{
    QVector<QStringList> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i)
        rows.append({QString::number(i), "251114", "0930", "QX0ABC", "SSB", "59", QString::asprintf("%03d", i), "59",
                     "012", "KN24EK", "1234", "1234", "", ""});
    return rows;
}

// Fourteen titles, in the same order as the fourteen fields contacts() puts in a row.
QStringList titles()
{
    return {"QSO #",   "Date",   "Time",    "Callsign", "Mode",   "RST - S", "Nr - S",
            "RST - R", "Nr - R", "Locator", "QRB",      "Points", "Dupe",    "QTH"};
}

// One full paint of a main-window-sized grid holding the whole log, scrolled to its end.
void BM_GrabFullGrid(benchmark::State& state)
{
    LogRows rows;
    rows.setRow(0, titles());
    rows.setDataRows(contacts(int(state.range(0))));
    LogGrid grid(rows);
    grid.applyColumnWidths(false);
    grid.AdjustLogScrollBar();
    // The height stays at 14 default rows whatever the log's length, so a difference between the
    // sizes comes from the rows out of sight.
    grid.resize(880, 14 * LogGrid::DefaultRowHeight);
    grid.show();
    QApplication::processEvents();
    rows.selectLastRow();
    grid.scrollToSelected();
    for (auto _ : state) {
        // grab() renders the widget at once, without waiting for the event loop.
        QPixmap p = grid.grab();
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_GrabFullGrid)->Arg(14)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Replacing every row of a shown grid (what loading a log does), until the view has settled.
void BM_ResetModel(benchmark::State& state)
{
    LogRows rows;
    rows.setRow(0, titles());
    // Made once ahead of the loop, so that building the strings is not timed.
    const QVector<QStringList> data = contacts(int(state.range(0)));
    LogGrid grid(rows);
    grid.applyColumnWidths(false);
    grid.resize(880, 14 * LogGrid::DefaultRowHeight);
    grid.show();
    QApplication::processEvents();
    for (auto _ : state) {
        rows.setDataRows(data);
        grid.AdjustLogScrollBar();
        rows.selectLastRow();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ResetModel)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One cell changed in a large log (points recomputed, a dupe mark set) and repainted.
void BM_CellChange(benchmark::State& state)
{
    LogRows rows;
    rows.setRow(0, titles());
    rows.setDataRows(contacts(5000));
    LogGrid grid(rows);
    grid.resize(880, 14 * LogGrid::DefaultRowHeight);
    grid.show();
    QApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        // The counter gives a new text on each pass, so the cell is never set to the value it
        // already has.
        rows.setCell(4990, LogRows::ColPoints, QString::number(++n));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CellChange)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // A platform set by the caller is kept, which allows a run on a real screen. The choice must
    // be made before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Done before the benchmarks create a grid, so that the substitutions are in force when its
    // text is drawn.
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
