// The command-line companion on big logs: each command runs as its own process on a log of 10,000 and
// 100,000 contacts, and import-adif of 2,000 to 128,000 records into an empty log; the time is the process's
// wall time and peak_MiB its peak resident memory.
//
//   bench_cli --benchmark_repetitions=3
#include "MainWindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// The shell-level environment of this process, passed on unchanged to each spawned command by
// runCli().
extern char** environ;

namespace {

// Created on first use and removed with its contents when the static is destroyed at exit, so the
// logs and the commands' outputs last for the whole run.
QTemporaryDir& benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Spreads contacts over many squares: i = 100 gives MO00EE. The letters stay within I-N, K-P and
// A-X, and the sequence starts again after 14,400 contacts.
QByteArray locatorOf(int i)
{
    QByteArray l(6, 'A');
    l[0] = char('I' + i % 6);
    l[1] = char('K' + (i / 6) % 6);
    l[2] = char('0' + i % 10);
    l[3] = char('0' + (i / 10) % 10);
    l[4] = char('A' + i % 24);
    l[5] = char('A' + (i / 24) % 24);
    return l;
}

// A log of `contacts` rows, written in blocks so that making it costs the benchmark no memory.
QString logWith(int contacts)
{
    // One path per size: later commands and repetitions with the same count read the file already
    // written.
    static std::map<int, QString> made;
    if (auto it = made.find(contacts); it != made.end())
        return it->second;
    const QString path = benchDir().filePath(QStringLiteral("big%1.log").arg(contacts));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray block;
    for (const QString& line : MainWindowFixture::contestSettings(path))
        block += line.toLatin1() + "\r\n";
    block += "StartLog\r\n";
    for (int i = 1; i <= contacts; ++i) {
        // The serial runs from 1 to 9999 and starts again: contact 9999 gets 9999, contact 10000
        // gets 001. The time further down stays between 1400 and 1459, so its minutes are valid.
        const int serial = (i - 1) % 9999 + 1;
        block += QStringLiteral("%1,260606,%2,QX%3AB,SSB,59,%4,59,%5,")
                     .arg(i)
                     .arg(1400 + i % 60, 4, 10, QLatin1Char('0'))
                     .arg(i, 6, 10, QLatin1Char('0'))
                     .arg(serial, 3, 10, QLatin1Char('0'))
                     .arg(i % 999 + 1, 3, 10, QLatin1Char('0'))
                     .toLatin1()
                 + locatorOf(i) + ",100,100,,\r\n";
        if (block.size() > (1 << 20)) {
            f.write(block);
            block.clear();
        }
    }
    block += "EndLog\r\n";
    // Writes what is left after the last full block. QFile flushes and closes at the return,
    // before a child process opens the path.
    f.write(block);
    made[contacts] = path;
    return path;
}

// Resolved from the folder of this executable, so the working directory has no influence; the
// build tree has to keep program/ beside that folder.
QString cliPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../program/vantrebisko-cli"));
}

// Runs the command to its end; returns the child's peak resident memory in MiB.
double runCli(const QStringList& args)
{
    QList<QByteArray> bytes{QFile::encodeName(cliPath())};
    for (const QString& a : args)
        bytes.append(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0); // a line per record left out
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        qFatal("cannot start %s", argv[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        qFatal("%s failed", argv[0]);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_Cli(benchmark::State& state, const char* command)
{
    const QString log = logWith(int(state.range(0)));
    QStringList args{QString::fromLatin1(command), log};
    if (QByteArray(command) != "check")
        args << QStringLiteral("-o") << benchDir().filePath(QStringLiteral("out.") + QString::fromLatin1(command));
    double peak = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The timed span runs from spawning the process to reaping it, so process start-up is part
        // of the figure.
        peak = std::max(peak, runCli(args));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["peak_MiB"] = peak;
}

// An ADIF file of `records` records, `onBand` of them on 2 m inside the contest, the rest on 20 m.
QString adifWith(int records, int onBand)
{
    const QString path = benchDir().filePath(QStringLiteral("in%1-%2.adi").arg(records).arg(onBand));
    if (QFileInfo::exists(path))
        return path;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    auto field = [](const char* name, const QByteArray& value) {
        return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value + " ";
    };
    QByteArray block = "Bench ADIF\r\n<eoh>\r\n";
    const int every = std::max(1, records / std::max(1, onBand));
    for (int i = 0; i < records; ++i) {
        const bool here = i % every == 0 && i / every < onBand;
        const int minute = i % 1440; // a minute of the contest's day from 14:00 on
        const QByteArray hhmm = QByteArray::number((14 + minute / 60) % 24).rightJustified(2, '0')
                                + QByteArray::number(minute % 60).rightJustified(2, '0');
        block += field("call", "QX" + QByteArray::number(i) + "AB") + field("gridsquare", locatorOf(i))
                 + field("mode", "FT8") + field("rst_sent", "-10") + field("rst_rcvd", "-12")
                 + field("qso_date", minute / 60 >= 10 ? "20260607" : "20260606") + field("time_on", hhmm)
                 + field("band", here ? "2m" : "20m") + "<eor>\r\n";
        if (block.size() > (1 << 20)) {
            f.write(block);
            block.clear();
        }
    }
    f.write(block);
    return path;
}

// import-adif of `records` records (`on2m` on the log's band) into a copy of an empty log, each run afresh.
void BM_CliImportAdif(benchmark::State& state)
{
    const QString adif = adifWith(int(state.range(0)), int(state.range(1)));
    const QString empty = logWith(0);
    const QString log = benchDir().filePath(QStringLiteral("import.log"));
    double peak = 0;
    for (auto _ : state) {
        QFile::remove(log);
        QFile::copy(empty, log);
        QElapsedTimer timer;
        timer.start();
        peak = std::max(peak, runCli({QStringLiteral("import-adif"), adif, log}));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["peak_MiB"] = peak;
}

} // namespace

BENCHMARK(BM_CliImportAdif)
    ->Args({2000, 2000})
    ->Args({5000, 5000})
    ->Args({20000, 20000})
    ->Args({128000, 16000})
    ->ArgNames({"records", "on2m"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cli, edi, "edi")->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cli, adif, "adif")->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cli, html, "html")->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cli, map, "map")->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cli, pdf, "pdf")->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cli, check, "check")->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Has to exist before the benchmarks run, since cliPath() asks it for the application's
    // folder.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
