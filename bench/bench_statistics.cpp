// The statistics at 20,000 logged contacts: the update after one more contact (the figures alone, the main
// window's rate line, the open window's figures and charts), and the window's first draw.
#include "MainWindowFixture.h"

#include "app/ui/StatisticsWiring.h"
#include "app/ui/TForm1.h"
#include "log/LogRows.h"
#include "stats/ContestStatistics.h"
#include "stats/ui/StatisticsWindow.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

constexpr int kContacts = 20000;

// Stations spread over Europe around KN24EK.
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

// Contact i of 24 hours from 14:00 on 6 June 2026, one every 4.32 s.
QStringList contactRow(int i)
{
    const int minute = int(qint64(i) * 1440 / kContacts);
    const int day = 6 + (14 * 60 + minute) / 1440;
    const int hhmm = (14 * 60 + minute) % 1440;
    return {QString::number(i), QStringLiteral("2606%1").arg(day, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1%2").arg(hhmm / 60, 2, 10, QLatin1Char('0')).arg(hhmm % 60, 2, 10, QLatin1Char('0')),
            QStringLiteral("QX%1AB").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("SSB"), QStringLiteral("59"),
            QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("59"), QStringLiteral("001"),
            locatorOf(i), QString::number(100 + i % 900), QString::number(100 + i % 900), QString(), QString()};
}

void fillRows(LogRows& rows)
{
    QVector<QStringList> data;
    for (int i = 1; i <= kContacts; ++i)
        data.append(contactRow(i));
    rows.setDataRows(data);
}

void prepare(MainWindowFixture& f)
{
    QStringList lines;
    for (int i = 1; i <= kContacts; ++i)
        lines << contactRow(i).join(QLatin1Char(','));
    f.writeLog(lines);
    f.platform.utc = QDateTime(QDate(2026, 6, 7), QTime(13, 30), Qt::UTC);
}

// One contact logged as the logging writes it: a row more, then its cells.
void addContact(LogRows& rows)
{
    const int row = rows.rowCount();
    rows.setRowCount(row + 1);
    rows.setRow(row, contactRow(row));
}

StatisticsSetup benchSetup()
{
    const qint64 start = QDateTime(QDate(2026, 6, 6), QTime(14, 0), Qt::UTC).toSecsSinceEpoch();
    return {QStringLiteral("KN24EK"), {{start, start + 86400}}};
}

// The figures alone after one more contact, with the main window's rate line read from them.
void BM_FiguresAfterContact(benchmark::State& state)
{
    LogRows rows;
    fillRows(rows);
    ContestStatistics stats;
    const StatisticsSetup setup = benchSetup();
    stats.update({{QStringLiteral("144 MHz"), &rows}}, setup);
    const qint64 now = setup.stages[0].end - 1800;
    for (auto _ : state) {
        state.PauseTiming();
        addContact(rows);
        state.ResumeTiming();
        stats.update({{QStringLiteral("144 MHz"), &rows}}, setup);
        benchmark::DoNotOptimize(stats.rate(now).last10 + stats.squareCount());
        state.PauseTiming();
        rows.setRowCount(rows.rowCount() - 1);
        stats.update({{QStringLiteral("144 MHz"), &rows}}, setup);
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("%1 contacts").arg(stats.contacts() + 1).toStdString());
}
BENCHMARK(BM_FiguresAfterContact)->Unit(benchmark::kMicrosecond);

// The whole first reading of 20,000 contacts (a log opened).
void BM_FiguresFirstReading(benchmark::State& state)
{
    LogRows rows;
    fillRows(rows);
    for (auto _ : state) {
        ContestStatistics stats;
        stats.update({{QStringLiteral("144 MHz"), &rows}}, benchSetup());
        benchmark::DoNotOptimize(stats.contacts());
    }
}
BENCHMARK(BM_FiguresFirstReading)->Unit(benchmark::kMillisecond);

// The main window's part after one more contact: settings read, figures, rate line, new-square hint;
// with the statistics window open (arg 1) also its figures and the charts' data.
void BM_MainWindowAfterContact(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f);
    TForm1& w = f.start();
    auto& wiring = *w.findChild<StatisticsWiring*>(QStringLiteral("StatisticsWiring"));
    if (state.range(0)) {
        wiring.menuItem()->trigger();
        if (!QTest::qWaitForWindowExposed(wiring.window()))
            qFatal("the statistics window was not shown");
    }
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        addContact(w.logRows());
        state.ResumeTiming();
        wiring.refreshNow();
        state.PauseTiming();
        w.logRows().setRowCount(w.logRows().rowCount() - 1);
        wiring.refreshNow();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) ? "statistics window open" : "statistics window closed");
}
BENCHMARK(BM_MainWindowAfterContact)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The open window drawn again after a contact (the charts and the rose, the squares), as the next frame does.
void BM_WindowRepaintAfterContact(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f);
    TForm1& w = f.start();
    auto& wiring = *w.findChild<StatisticsWiring*>(QStringLiteral("StatisticsWiring"));
    wiring.menuItem()->trigger();
    StatisticsWindow& window = *wiring.window();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the statistics window was not shown");
    for (auto _ : state) {
        state.PauseTiming();
        addContact(w.logRows());
        wiring.refreshNow();
        state.ResumeTiming();
        window.repaint();
        state.PauseTiming();
        w.logRows().setRowCount(w.logRows().rowCount() - 1);
        wiring.refreshNow();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowRepaintAfterContact)->Unit(benchmark::kMillisecond);

// The window's first draw at 20,000 contacts: built, given the figures, shown and painted whole.
void BM_WindowFirstDraw(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f);
    TForm1& w = f.start();
    auto& wiring = *w.findChild<StatisticsWiring*>(QStringLiteral("StatisticsWiring"));
    wiring.refreshNow();
    for (auto _ : state) {
        StatisticsWindow window(f.folder(), f.platform);
        window.applyLanguage(Language::English);
        window.resize(1000, 680);
        window.show();
        window.showFigures(wiring.statistics(), f.platform.utc.toSecsSinceEpoch());
        window.repaint();
        benchmark::DoNotOptimize(window.grab().width());
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowFirstDraw)->Unit(benchmark::kMillisecond);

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
