// The main window's per-keystroke and per-contact work, through the real widgets (offscreen),
// at 5,000 logged contacts and 100,000 known stations in each list.
#include "MainWindowFixture.h"

#include "log/LogRows.h"
#include "app/ui/PartialMatchControls.h"
#include "app/ui/PartialMatchList.h"
#include "app/ui/TForm1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// Always six digits here, so 42 gives QX000042AB. The benchmarks keep to separate ranges: 1 to
// 5000 for the log, 100000 to 199999 for the known stations, 200000 upwards for contacts logged
// while timing.
QString callsignOf(int i)
{
    return QStringLiteral("QX%1AB").arg(i, 6, 10, QLatin1Char('0'));
}

// The first two letters stay within A-R and the last two within A-X: i = 100 gives KF00EE.
QString locatorOf(int i)
{
    const char a = char('A' + i % 18), b = char('A' + (i / 18) % 18);
    return QStringLiteral("%1%2%3%4%5%6")
        .arg(QLatin1Char(a)).arg(QLatin1Char(b)).arg(i % 10).arg((i / 10) % 10)
        .arg(QLatin1Char(char('A' + i % 24))).arg(QLatin1Char(char('A' + (i / 24) % 24)));
}

// Writes the files the window works with, so it has to run before f.start().
void prepare(MainWindowFixture& f)
{
    QStringList rows;
    for (int i = 1; i <= 5000; ++i)
        rows << QStringLiteral("%1,260606,1410,%2,SSB,59,%3,59,001,%4,100,100,,")
                    .arg(i).arg(callsignOf(i)).arg(i, 3, 10, QLatin1Char('0')).arg(locatorOf(i));
    f.writeLog(rows);
    QStringList calls, qths;
    for (int i = 0; i < 100000; ++i) {
        // Numbered from 100000, so no known station is also a logged contact.
        calls << callsignOf(100000 + i) + QLatin1Char('=') + locatorOf(i);
        qths << callsignOf(100000 + i) + QStringLiteral("=QTH");
    }
    // Callsigns of equal length are already in order as made; sorting keeps the files ordered if
    // the pattern changes.
    calls.sort();
    qths.sort();
    f.writeFile(QStringLiteral("call.txt"), calls);
    f.writeFile(QStringLiteral("EXCHQTH.txt"), qths);
}

void BM_CallsignKeystroke(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f);
    TForm1& w = f.start();
    w.ui().call->setFocus();
    QTest::keyClicks(w.ui().call, QStringLiteral("QX10000"));
    for (auto _ : state) {
        QTest::keyClick(w.ui().call, Qt::Key_5);
        QTest::keyClick(w.ui().call, Qt::Key_Backspace);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("two keystrokes per iteration");
}
BENCHMARK(BM_CallsignKeystroke)->Unit(benchmark::kMicrosecond);

// The same keys with the partial-match list shown under the field (its index ready, as a few moments
// after the start).
void BM_CallsignKeystrokePartialList(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f);
    TForm1& w = f.start();
    auto* partial = w.ui().call->findChild<PartialMatchControls*>();
    partial->waitForIndex();
    w.ui().call->setFocus();
    QTest::keyClicks(w.ui().call, QStringLiteral("X10000"));
    if (!partial->list().isVisible())
        state.SkipWithError("the partial list is not shown");
    for (auto _ : state) {
        QTest::keyClick(w.ui().call, Qt::Key_5);
        QTest::keyClick(w.ui().call, Qt::Key_Backspace);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("two keystrokes per iteration, partial list shown");
}
BENCHMARK(BM_CallsignKeystrokePartialList)->Unit(benchmark::kMicrosecond);

void BM_LocatorKeystroke(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f);
    TForm1& w = f.start();
    w.ui().LOC->setFocus();
    QTest::keyClicks(w.ui().LOC, QStringLiteral("KN34A"));
    for (auto _ : state) {
        QTest::keyClick(w.ui().LOC, Qt::Key_A); // the sixth character: distance, bearing, labels
        QTest::keyClick(w.ui().LOC, Qt::Key_Backspace);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("two keystrokes per iteration");
}
BENCHMARK(BM_LocatorKeystroke)->Unit(benchmark::kMicrosecond);

void BM_LogQso(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f);
    TForm1& w = f.start();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.ui().call->setText(callsignOf(200000 + n++));
        w.ui().nrrcvd->setText(QStringLiteral("5"));
        w.ui().LOC->setText(QStringLiteral("KN34AA"));
        state.ResumeTiming();
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
    }
}
BENCHMARK(BM_LogQso)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which reads it while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
