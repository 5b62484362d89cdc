// What the operator waits for at contest scale, measured through the real main window (offscreen); the CPU
// time of keys and LOG QSO is the whole process (every thread, the list writer too):
// every timed action also processes the paint events it causes. Parameterised by logged contacts
// and by the size of each known-station list; the journal holds 100 MB of earlier snapshots.
//
//   bench_window                          all benchmarks
//   bench_window --peak-rss=5000,100000   load that case, type and log ten contacts, print the peak RSS
//   bench_window --log-contacts=5000,100000,20,known   log 20 contacts of known stations, print bytes per contact
//   bench_window --band-memory=5000,100000    a one-band contest, then three bands of 5,000 contacts added: RSS each
//   bench_window --band-memory=5000,100000,N  a contest of N such bands from the start: RSS after ten contacts
//   bench_window --make-case=DIR,5000,100000   write that case as a program folder DIR (for the real program)
#include "MainWindowFixture.h"
#include "Mosquitto.h"

#include "app/ui/PartialMatchControls.h"
#include "app/ui/PartialMatchList.h"
#include "app/ui/BandControls.h"
#include "app/ui/TForm1.h"
#include "session/ContestSession.h"
#include "contest/Locator.h"
#include "platform/MemoryUse.h"
#include "storage/FileWriter.h"
#include "station/StationSettings.h"
#include "station/ui/StationControl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QString callsignOf(int i)
{
    return QStringLiteral("QX%1AB").arg(i, 6, 10, QLatin1Char('0'));
}

QByteArray locatorOf(int i)
{
    QByteArray l(6, 'A');
    l[0] = char('A' + i % 18);
    l[1] = char('A' + (i / 18) % 18);
    l[2] = char('0' + i % 10);
    l[3] = char('0' + (i / 10) % 10);
    l[4] = char('A' + i % 24);
    l[5] = char('A' + (i / 24) % 24);
    return l;
}

// Writes a file in blocks, so that making a large fixture does not itself raise the peak memory.
template <typename LineFn>
void writeLines(const QString& path, qint64 count, LineFn line)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray block;
    for (qint64 i = 0; i < count; ++i) {
        block += line(i);
        block += "\r\n";
        if (block.size() > (1 << 20)) {
            f.write(block);
            block.clear();
        }
    }
    f.write(block);
}

// The shared part of a case (both lists and the journal), made once per process in a temporary folder.
struct Fixtures
{
    QTemporaryDir dir;
    std::map<int, QString> lists; // stations -> folder holding call.txt and EXCHQTH.txt
    QString journal;

    QString listsFor(int stations)
    {
        auto it = lists.find(stations);
        if (it != lists.end())
            return it->second;
        const QString folder = dir.filePath(QStringLiteral("lists%1").arg(stations));
        QDir().mkpath(folder);
        // Stations 100000.. are not in the log; same-width upper-case names keep the lines in list order.
        writeLines(folder + QStringLiteral("/call.txt"), stations,
                   [](qint64 i) { return callsignOf(100000 + int(i)).toLatin1() + '=' + locatorOf(int(i)); });
        writeLines(folder + QStringLiteral("/EXCHQTH.txt"), stations,
                   [](qint64 i) { return callsignOf(100000 + int(i)).toLatin1() + "=QTH" + QByteArray::number(i % 97); });
        lists[stations] = folder;
        return folder;
    }

    QString journalFile()
    {
        if (journal.isEmpty()) {
            journal = dir.filePath(QStringLiteral("backupall.txt"));
            const QByteArray line = QByteArray(78, 'x');
            writeLines(journal, qint64(100) * 1024 * 1024 / 80, [&](qint64) { return line; });
        }
        return journal;
    }
};

Fixtures& fixtures()
{
    static Fixtures f;
    return f;
}

void linkInto(const QString& source, const QString& target)
{
    QFile::remove(target);
    // A hard link shares the big files; the program replaces a list by renaming, never in place.
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        QFile::copy(source, target);
}

// Program folder of one case: the log with `contacts` rows, both lists, the 100 MB journal.
void prepare(MainWindowFixture& f, int contacts, int stations)
{
    QStringList rows;
    rows.reserve(contacts);
    // A log as the program leaves it: each row's distance and points as its start computes them again from
    // the own locator, so a start finds the rows as they were stored.
    for (int i = 1; i <= contacts; ++i) {
        const QString locator = QString::fromLatin1(locatorOf(i));
        const int qrb = ContactQrb(QStringLiteral("KN24EK"), locator);
        rows << QStringLiteral("%1,260606,1410,%2,SSB,59,%3,59,001,%4,%5,%6,,")
                    .arg(i)
                    .arg(callsignOf(i))
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(locator)
                    .arg(qrb)
                    .arg(qrb + 1);
    }
    f.writeLog(rows);
    const QString lists = fixtures().listsFor(stations);
    linkInto(lists + QStringLiteral("/call.txt"), f.path(QStringLiteral("call.txt")));
    linkInto(lists + QStringLiteral("/EXCHQTH.txt"), f.path(QStringLiteral("EXCHQTH.txt")));
    linkInto(fixtures().journalFile(), f.path(QStringLiteral("backupall.txt")));
}

// The paint events (and anything else posted) that the action caused.
void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// Lets the started window idle as long as an operator needs to reach the keyboard.
void idle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void fillEntry(TForm1& w, int n)
{
    w.ui().call->setFocus();
    w.ui().call->setText(callsignOf(200000 + n));
    w.ui().nrrcvd->setText(QStringLiteral("5"));
    w.ui().LOC->setText(QStringLiteral("KN34AA"));
}

// The started window in its steady state, as a moment after the start: the partial-match index made and
// the start's writes done.
TForm1& startSteady(MainWindowFixture& f)
{
    TForm1& w = f.start();
    w.ui().call->findChild<PartialMatchControls*>()->waitForIndex();
    w.fileWriter().waitForIdle();
    idle(500);
    return w;
}

// LOG QSO on `w`, `state`'s iterations, each on an entry filled beforehand.
void logContacts(benchmark::State& state, TForm1& w)
{
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillEntry(w, n++);
        settle();
        state.ResumeTiming();
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        settle();
    }
}

void caseArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"contacts", "stations"});
    b->Args({5000, 100000});
    b->Args({20000, 500000});
}

// One key in the callsign field and the repaint it causes (a key, then Backspace: two keystrokes).
void typeKeys(benchmark::State& state, TForm1& w)
{
    w.ui().call->setFocus();
    // A callsign no known station holds: the partial-match list is looked up on every key and stays hidden.
    QTest::keyClicks(w.ui().call, QStringLiteral("ZX10000"));
    settle();
    for (auto _ : state) {
        QTest::keyClick(w.ui().call, Qt::Key_5);
        settle();
        QTest::keyClick(w.ui().call, Qt::Key_Backspace);
        settle();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("two keystrokes per iteration");
}

void BM_Keystroke(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f, int(state.range(0)), int(state.range(1)));
    // The steady state, as a moment after the start: the lists read, the partial-match index made and
    // the start's writes done (each a one-time cost on threads of its own, not a key's).
    typeKeys(state, startSteady(f));
}
BENCHMARK(BM_Keystroke)->Apply(caseArgs)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The same keys with the partial-match list shown under the field, its index ready (as a few moments
// after the start): the list is looked up and repainted on every key.
void BM_KeystrokePartialList(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f, int(state.range(0)), int(state.range(1)));
    TForm1& w = f.start();
    auto* partial = w.ui().call->findChild<PartialMatchControls*>();
    partial->waitForIndex();
    w.fileWriter().waitForIdle();
    idle(500);
    w.ui().call->setFocus();
    QTest::keyClicks(w.ui().call, QStringLiteral("QX10000"));
    settle();
    if (!partial->list().isVisible())
        state.SkipWithError("the partial list is not shown");
    for (auto _ : state) {
        QTest::keyClick(w.ui().call, Qt::Key_5);
        settle();
        QTest::keyClick(w.ui().call, Qt::Key_Backspace);
        settle();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("two keystrokes per iteration, partial list shown");
}
BENCHMARK(BM_KeystrokePartialList)->Apply(caseArgs)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Enter on a filled entry: every write and sync of LOG QSO, and the repaint.
void BM_LogQso(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f, int(state.range(0)), int(state.range(1)));
    logContacts(state, startSteady(f));
}
BENCHMARK(BM_LogQso)->Apply(caseArgs)->Unit(benchmark::kMillisecond)->Iterations(20)->MeasureProcessCPUTime();

// Three more band logs of the case's contest beside test.log (432 MHz, 1,3 GHz, 2,3 GHz), each with the
// same contacts: a contest of four bands.
void prepareBands(MainWindowFixture& f)
{
    const QStringList log = f.readLines(QStringLiteral("test.log"));
    const QStringList bands = {QStringLiteral("432 MHz"), QStringLiteral("1,3 GHz"), QStringLiteral("2,3 GHz")};
    for (int i = 0; i < bands.size(); ++i) {
        QStringList lines = log;
        lines.replaceInStrings(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=") + bands[i]);
        f.writeFile(QStringLiteral("band%1.log").arg(i), lines);
    }
}

// A switch to the next band of a four-band contest (Ctrl+PgDown) and its repaint: main-thread CPU.
void BM_BandSwitch(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f, int(state.range(0)), int(state.range(1)));
    prepareBands(f);
    TForm1& w = startSteady(f);
    w.ui().call->setFocus();
    QTest::keyClicks(w.ui().call, QStringLiteral("QX1AB"));
    settle();
    for (auto _ : state) {
        QTest::keyClick(w.ui().call, Qt::Key_PageDown, Qt::ControlModifier);
        settle();
    }
    state.SetLabel("four bands, the callsign kept");
}
BENCHMARK(BM_BandSwitch)->Args({5000, 100000})->ArgNames({"contacts", "stations"})->Unit(benchmark::kMillisecond)->Iterations(20);

// LOG QSO on one band of a four-band contest, against BM_LogQso's one band.
void BM_LogQsoFourBands(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f, int(state.range(0)), int(state.range(1)));
    prepareBands(f);
    logContacts(state, startSteady(f));
}
BENCHMARK(BM_LogQsoFourBands)->Args({5000, 100000})->ArgNames({"contacts", "stations"})->Unit(benchmark::kMillisecond)->Iterations(20)->MeasureProcessCPUTime();

// A key in the callsign field on one band of a four-band contest (the other-bands line looked up on every
// key), against BM_Keystroke's one band.
void BM_KeystrokeFourBands(benchmark::State& state)
{
    MainWindowFixture f;
    prepare(f, int(state.range(0)), int(state.range(1)));
    prepareBands(f);
    typeKeys(state, startSteady(f));
    state.SetLabel("two keystrokes per iteration, four bands");
}
BENCHMARK(BM_KeystrokeFourBands)->Args({5000, 100000})->ArgNames({"contacts", "stations"})->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The same with the station network on (a real Mosquitto on loopback): the save, then the publishing on the
// event loop's next turn, both timed.
void BM_LogQsoStationOn(benchmark::State& state)
{
    Mosquitto broker;
    if (!broker.start())
        return state.SkipWithError("no mosquitto");
    MainWindowFixture f;
    prepare(f, int(state.range(0)), int(state.range(1)));
    StationSettings station;
    station.enabled = true;
    station.host = QStringLiteral("127.0.0.1");
    station.port = broker.port();
    WriteStationSettings(StationSettingsPath(f.folder()), station);
    TForm1& w = f.start();
    auto* control = w.findChild<StationControl*>(QStringLiteral("StationControl"));
    if (!QTest::qWaitFor([&] { return control->client().state() == StationClient::State::Connected; }, 10000))
        return state.SkipWithError("no connection");
    // The start publishes the whole log and gets it back from the broker: timed contacts come after that.
    if (!QTest::qWaitFor([&] { return control->client().contacts().count() >= int(state.range(0)); }, 60000))
        return state.SkipWithError("the log did not come back from the broker");
    idle(500);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillEntry(w, n++);
        settle();
        state.ResumeTiming();
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        settle();
    }
}
BENCHMARK(BM_LogQsoStationOn)->Apply(caseArgs)->Unit(benchmark::kMillisecond)->Iterations(20)->MeasureProcessCPUTime();

// The first key typed after start, once the window has idled for state.range(2) ms.
void BM_FirstKeystroke(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            MainWindowFixture f;
            prepare(f, int(state.range(0)), int(state.range(1)));
            TForm1& w = f.start();
            w.ui().call->setFocus();
            idle(int(state.range(2)));
            state.ResumeTiming();
            QTest::keyClick(w.ui().call, Qt::Key_Q);
            settle();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstKeystroke)
    ->ArgNames({"contacts", "stations", "idle_ms"})
    ->Args({5000, 100000, 0})
    ->Args({5000, 100000, 1000})
    ->Args({20000, 500000, 0})
    ->Args({20000, 500000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// From creating the main window to the window shown and painted.
void BM_StartToShown(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            MainWindowFixture f;
            prepare(f, int(state.range(0)), int(state.range(1)));
            state.ResumeTiming();
            TForm1& w = f.start();
            if (!QTest::qWaitForWindowExposed(&w))
                state.SkipWithError("window not exposed");
            settle();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToShown)->Apply(caseArgs)->Unit(benchmark::kMillisecond)->Iterations(3);

// Loads the case, types and logs ten contacts, and prints the process's peak resident memory.
int peakRss(int contacts, int stations)
{
    double beforeClose = 0;
    {
        MainWindowFixture f;
        prepare(f, contacts, stations);
        TForm1& w = f.start();
        settle();
        for (int n = 0; n < 10; ++n) {
            w.ui().call->setFocus();
            QTest::keyClicks(w.ui().call, callsignOf(200000 + n));
            settle();
            QTest::keyClicks(w.ui().nrrcvd, QStringLiteral("5"));
            w.ui().LOC->setFocus();
            w.ui().LOC->clear();
            QTest::keyClicks(w.ui().LOC, QStringLiteral("KN34AA"));
            QTest::keyClick(w.ui().LOC, Qt::Key_Return);
            settle();
        }
        struct rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        beforeClose = double(usage.ru_maxrss) / 1024.0;
    }
    struct rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak RSS %.1f MiB (%d contacts, %d stations per list, ten contacts typed and logged); "
                "%.1f MiB with the window's close\n",
                beforeClose, contacts, stations, double(usage.ru_maxrss) / 1024.0);
    return 0;
}

// A figure of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The heap's bytes in use (the C library's count: what is live, apart from freed blocks the heap keeps).
double heapInUseMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Starts on a contest of `bands` band logs of the case's contacts (held from the start, as an operator's
// start finds them), logs ten contacts, and prints the resident memory: run once per count of bands, the
// differences are what a band costs.
int bandsAtStartMemory(int contacts, int stations, int bands)
{
    MainWindowFixture f;
    prepare(f, contacts, stations);
    const QStringList log = f.readLines(QStringLiteral("test.log"));
    const QStringList labels = {QStringLiteral("432 MHz"), QStringLiteral("1,3 GHz"), QStringLiteral("2,3 GHz")};
    for (int i = 0; i + 1 < bands && i < labels.size(); ++i) {
        QStringList lines = log;
        lines.replaceInStrings(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=") + labels[i]);
        f.writeFile(QStringLiteral("band%1.log").arg(i), lines);
    }
    TForm1& w = startSteady(f);
    for (int n = 0; n < 10; ++n) {
        fillEntry(w, n);
        QTest::keyClick(w.ui().LOC, Qt::Key_Return);
        settle();
    }
    idle(300);
    std::printf("%d bands of %d contacts held, ten contacts logged: VmRSS %.1f MiB, VmHWM %.1f MiB, heap in use "
                "%.1f MiB\n",
                w.session().bands().count(), contacts, statusMiB("VmRSS"), statusMiB("VmHWM"), heapInUseMiB());
    return 0;
}

// Loads the case as a one-band contest, then adds three band logs of the same contacts beside it one at a
// time (each held as the start holds it), and prints the resident memory each band added.
int bandMemory(int contacts, int stations, int bandsAtStart)
{
    if (bandsAtStart > 0)
        return bandsAtStartMemory(contacts, stations, bandsAtStart);
    MainWindowFixture f;
    prepare(f, contacts, stations);
    const QStringList log = f.readLines(QStringLiteral("test.log"));
    TForm1& w = startSteady(f);
    double before = statusMiB("VmRSS");
    double heapBefore = heapInUseMiB();
    const double heapFirst = heapBefore;
    std::printf("one band: VmRSS %.1f MiB, VmHWM %.1f MiB, heap in use %.1f MiB (%d contacts, %d stations per list)\n",
                before, statusMiB("VmHWM"), heapBefore, contacts, stations);
    const QStringList bands = {QStringLiteral("432 MHz"), QStringLiteral("1,3 GHz"), QStringLiteral("2,3 GHz")};
    const double first = before;
    for (int i = 0; i < bands.size(); ++i) {
        QStringList lines = log;
        lines.replaceInStrings(QStringLiteral("PBand=144 MHz"), QStringLiteral("PBand=") + bands[i]);
        f.writeFile(QStringLiteral("band%1.log").arg(i), lines);
        w.bandControls().holdBands();
        idle(300);
        const double now = statusMiB("VmRSS");
        const double heap = heapInUseMiB();
        std::printf("%d bands: VmRSS %.1f MiB (+%.1f MiB), VmHWM %.1f MiB, heap in use %.1f MiB (+%.1f MiB)\n",
                    w.session().bands().count(), now, now - before, statusMiB("VmHWM"), heap, heap - heapBefore);
        before = now;
        heapBefore = heap;
    }
    std::printf("per added band of %d contacts: VmRSS %.1f MiB, heap in use %.1f MiB\n", contacts,
                (before - first) / bands.size(), (heapBefore - heapFirst) / bands.size());
    return 0;
}

// The characters the process has handed to write() so far.
qint64 charactersWritten()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// Loads the case, then types and logs `count` contacts as an operator would, each with a station the lists
// already hold (`known`: locator and QTH filled from the lists, so the lists do not change) or a new one,
// and prints the bytes written per contact. Run under strace -c with 0 and with N contacts, the difference
// of the two runs is what the contacts cost (bench/syncs_per_contact.sh).
int logContacts(int contacts, int stations, int count, bool known)
{
    MainWindowFixture f;
    prepare(f, contacts, stations);
    TForm1& w = f.start();
    settle();
    w.fileWriter().waitForIdle();
    const qint64 before = charactersWritten();
    for (int n = 0; n < count; ++n) {
        w.ui().call->setFocus();
        QTest::keyClicks(w.ui().call, callsignOf((known ? 100000 : 200000) + n));
        settle();
        QTest::keyClicks(w.ui().nrrcvd, QStringLiteral("5"));
        if (!known) {
            w.ui().LOC->setFocus();
            w.ui().LOC->clear();
            QTest::keyClicks(w.ui().LOC, QStringLiteral("KN34AA"));
        }
        QTest::keyClick(w.ui().nrrcvd, Qt::Key_Return);
        settle();
        if (!w.ui().call->text().isEmpty())
            qFatal("contact %d was not logged", n);
    }
    w.fileWriter().waitForIdle();
    const qint64 after = charactersWritten();
    if (count > 0)
        std::printf("%.0f bytes written per contact (%d contacts, %s stations)\n", double(after - before) / count, count,
                    known ? "known" : "new");
    return 0;
}

// Writes one case as a program folder of its own, so that the real program can be started on it
// (bench/start_and_memory.sh). The big files are copies, not links: the program may rewrite them.
int makeCase(const QString& target, int contacts, int stations)
{
    MainWindowFixture f;
    prepare(f, contacts, stations);
    QDir().mkpath(target);
    const QString to = QDir(target).absolutePath() + QLatin1Char('/');
    const QByteArray from = QFile::encodeName(f.folder());
    for (const QString& name : QDir(f.folder()).entryList(QDir::Files)) {
        QFile::remove(to + name);
        if (name == QLatin1String("setup.ini") || name == QLatin1String("test.log")) {
            // The settings name the log by its full path: point it at the new folder.
            QFile in(f.path(name));
            QFile out(to + name);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
                qFatal("cannot copy %s", qPrintable(name));
            out.write(in.readAll().replace(from, QFile::encodeName(to)));
        } else if (!QFile::copy(f.path(name), to + name)) {
            qFatal("cannot copy %s", qPrintable(name));
        }
    }
    std::printf("%s: %d contacts, %d stations per list\n", qPrintable(to), contacts, stations);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    KeepLargeBlocksOutOfHeap(); // as the program's start does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--peak-rss=")) {
            const QList<QByteArray> parts = arg.mid(11).split(',');
            return peakRss(parts.value(0).toInt(), parts.value(1).toInt());
        }
        if (arg.startsWith("--band-memory=")) {
            const QList<QByteArray> parts = arg.mid(14).split(',');
            return bandMemory(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt());
        }
        if (arg.startsWith("--make-case=")) {
            const QList<QByteArray> parts = arg.mid(12).split(',');
            return makeCase(QFile::decodeName(parts.value(0)), parts.value(1).toInt(), parts.value(2).toInt());
        }
        if (arg.startsWith("--log-contacts=")) {
            // contacts,stations,count,known|new
            const QList<QByteArray> parts = arg.mid(15).split(',');
            return logContacts(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt(),
                               parts.value(3) == "known");
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
