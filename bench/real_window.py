#!/usr/bin/env python3
"""The real program through its real window on an X display (Xvfb), one command for every figure.

    bench/real_window.sh --after build [--before other-build] [--quick] [options]

Two builds are measured run by run in turn (before, after, before, after...) on the same cases, so a
before/after table comes from one run on one machine. Every CPU figure is the program's process CPU clock
(clock_gettime on the clock of its process, all threads together, ended ones too); the main thread's figure
is that thread's own run time (/proc/PID/task/PID/schedstat, the same count as its CPU clock). The program's
idle CPU (caret, clocks, timers) is measured before the keys and taken off each figure, over its own span.

  start -> window mapped, start -> contest on screen   bench/window_timer, the program and bench/minimal_window
                                                       (the toolkit's floor) in turn
  a key in the callsign field                          xdotool keys ("5", BackSpace) into the focused field,
                                                       a callsign no station holds / one with partial matches
  the Enter that logs                                  a new station's contact typed and logged every --gap
                                                       seconds; CPU, bytes (/proc/PID/io) from the Enter to
                                                       the next contact's typing
  Enter -> new row on screen                           bench/enter_timer: the Enter sent to the window, its
                                                       log rows polled until they change
  syncs and renames per contact                        a pass of its own under strace -f (it slows the program)
  peak memory                                          VmHWM after the contacts of each pass (the interactive
                                                       one and --memory-passes more, contacts a second apart)

Prints a markdown table: median (min-max) of every figure per build, and after/before.
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CPU_HZ = os.sysconf("SC_CLK_TCK")


# --- the program's clocks ------------------------------------------------------------------------------

def process_clock(pid):
    """Linux's CPU clock id of a whole process (clock_getcpuclockid): all threads, ended ones too."""
    return ((~pid) << 3) | 2


class Clocks:
    """The CPU (seconds) of a process and of its main thread, its I/O counters, its peak memory."""

    def __init__(self, pid):
        self.pid = pid
        try:
            time.clock_gettime(process_clock(pid))
            self.exact = True
        except OSError:
            self.exact = False  # /proc's ticks instead

    def cpu(self):
        if self.exact:
            return time.clock_gettime(process_clock(self.pid))
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        # utime + stime of the whole process: the kernel sums its ended threads in too (in ticks).
        return (int(fields[11]) + int(fields[12])) / CPU_HZ

    def main_cpu(self):
        # A thread's CPU clock cannot be read from another process; its schedstat holds the same runtime (ns).
        try:
            with open(f"/proc/{self.pid}/task/{self.pid}/schedstat") as f:
                return int(f.read().split()[0]) / 1e9
        except (OSError, ValueError, IndexError):
            pass
        with open(f"/proc/{self.pid}/task/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CPU_HZ

    def io(self):
        out = {}
        with open(f"/proc/{self.pid}/io") as f:
            for line in f:
                key, value = line.split(":")
                out[key] = int(value)
        return out

    def peak_mib(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        return float("nan")

    def snapshot(self):
        io = self.io()
        return {"t": time.time(), "cpu": self.cpu(), "main": self.main_cpu(), "wchar": io["wchar"],
                "write_bytes": io["write_bytes"]}


# --- the display ---------------------------------------------------------------------------------------

class Display:
    def __init__(self, number, cpus):
        self.name = number
        self.cpus = cpus
        self.env = dict(os.environ, DISPLAY=number)
        lock = f"/tmp/.X{number.lstrip(':')}-lock"
        if os.path.exists(lock):
            sys.exit(f"display {number} is in use ({lock}); give another with --display")
        self.xvfb = subprocess.Popen(self.pinned(["Xvfb", number, "-screen", "0", "1280x1024x24", "-nolisten",
                                                  "tcp"]), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if subprocess.run(["xdotool", "getmouselocation"], env=self.env, capture_output=True).returncode == 0:
                break
            time.sleep(0.05)
        else:
            self.close()
            sys.exit("Xvfb did not start")

    def pinned(self, command):
        return (["taskset", "-c", self.cpus] + command) if self.cpus else command

    def xdotool(self, *args, check=True):
        r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and r.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(args)}: {r.stderr.strip()}")
        return r.stdout

    def close(self):
        self.xvfb.terminate()
        self.xvfb.wait()


# --- cases and builds ----------------------------------------------------------------------------------

class Build:
    def __init__(self, label, folder):
        self.label = label
        self.folder = os.path.realpath(folder)
        self.program = os.path.join(self.folder, "program", "vantrebisko")
        if not os.access(self.program, os.X_OK):
            sys.exit(f"{self.program}: no program there (build it first)")


class Case:
    """One case (contacts, stations) for one build: a program folder and its state after a first start."""

    def __init__(self, work, pristine, build, name):
        self.build = build
        self.folder = os.path.join(work, f"{name}-{build.label}")
        self.saved = self.folder + ".saved"
        shutil.copytree(pristine, self.folder)
        shutil.copy2(build.program, os.path.join(self.folder, "vantrebisko"))
        # The settings name the log by its full path: point it at this folder.
        for name in ("setup.ini", "test.log"):
            path = os.path.join(self.folder, name)
            with open(path, "rb") as f:
                text = f.read()
            with open(path, "wb") as f:
                f.write(text.replace(os.fsencode(pristine.rstrip("/") + "/"), os.fsencode(self.folder + "/")))

    def save(self):
        shutil.rmtree(self.saved, ignore_errors=True)
        shutil.copytree(self.folder, self.saved)

    def restore(self):
        shutil.rmtree(self.folder)
        shutil.copytree(self.saved, self.folder)

    def env(self, display):
        # A program folder inside TEMP is refused (an unpacked archive); this one is a folder of its own.
        return dict(display.env, TEMP="/nonexistent-temp", TMPDIR="/nonexistent-temp")


def make_case(tools, work, contacts, stations):
    folder = os.path.join(work, f"case-{contacts}-{stations}")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run([os.path.join(tools, "bench", "bench_window"), f"--make-case={folder},{contacts},{stations}"],
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return folder


# --- one started program -------------------------------------------------------------------------------

class Running:
    """The program started on its case, its window found and focused, its start settled."""

    def __init__(self, case, display, prefix=(), settle_limit=30.0):
        self.case = case
        self.display = display
        self.log = open(os.path.join(case.folder + ".stderr"), "w")
        self.proc = subprocess.Popen(display.pinned([*prefix, "./vantrebisko"]), cwd=case.folder,
                                     env=case.env(display), stdout=self.log, stderr=self.log)
        self.pid = self.find_pid(prefix)
        self.clocks = Clocks(self.pid)
        self.window = self.find_window()
        self.settle(settle_limit)
        display.xdotool("windowfocus", "--sync", self.window)

    def find_pid(self, prefix):
        if not prefix:
            return self.proc.pid
        for _ in range(400):  # under strace: the program is strace's child
            r = subprocess.run(["pgrep", "-P", str(self.proc.pid)], capture_output=True, text=True)
            if r.stdout.strip():
                return int(r.stdout.split()[0])
            time.sleep(0.025)
        raise RuntimeError("the program did not start")

    def find_window(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            ids = self.display.xdotool("search", "--onlyvisible", "--pid", str(self.pid), check=False).split()
            best, area = None, 0
            for wid in ids:
                geometry = self.display.xdotool("getwindowgeometry", wid, check=False)
                m = re.search(r"Geometry: (\d+)x(\d+)", geometry)
                if m and int(m.group(1)) * int(m.group(2)) > area:
                    best, area = wid, int(m.group(1)) * int(m.group(2))
            if best and area >= 200 * 200:
                return best
            time.sleep(0.05)
        raise RuntimeError("no window of the program was mapped")

    def settle(self, limit):
        """Waits until the start's work is done: the process CPU grows less than 1% over half a second."""
        deadline = time.time() + limit
        last = self.clocks.cpu()
        while time.time() < deadline:
            time.sleep(0.5)
            now = self.clocks.cpu()
            if now - last < 0.005:
                return
            last = now

    def keys(self, *keys, delay_ms=25):
        self.display.xdotool("key", "--delay", str(delay_ms), *keys)

    def type(self, text, delay_ms=25):
        self.display.xdotool("type", "--delay", str(delay_ms), text)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


def idle_rate(run, seconds):
    """CPU per second of the program doing nothing (caret blink, clocks, timers), all threads and main."""
    a = run.clocks.snapshot()
    time.sleep(seconds)
    b = run.clocks.snapshot()
    span = b["t"] - a["t"]
    return (b["cpu"] - a["cpu"]) / span, (b["main"] - a["main"]) / span


def key_costs(run, prefix, count, blocks, idle):
    """CPU (ms, whole process) per key in the callsign field holding `prefix`: `blocks` samples."""
    run.type(prefix)
    time.sleep(0.5)
    per_block = max(2, count // blocks // 2 * 2)
    samples = []
    for _ in range(blocks):
        a = run.clocks.snapshot()
        run.keys(*(["5", "BackSpace"] * (per_block // 2)))
        time.sleep(0.3)  # the last key's repaint
        b = run.clocks.snapshot()
        cpu = b["cpu"] - a["cpu"] - idle[0] * (b["t"] - a["t"])
        samples.append(cpu * 1e3 / per_block)
    run.keys(*(["BackSpace"] * (len(prefix) + 2)))
    time.sleep(0.3)
    return samples


def contacts(run, count, gap, first, enter_timer=None):
    """Types and logs `count` contacts of new stations, one every `gap` seconds. Returns per contact the
    clocks before its Enter and `gap` seconds after it, and (with enter_timer) the time until its row showed."""
    out = []
    for n in range(count):
        call = "QX2%05dAB" % (first + n)
        run.type(f"{call} 5 KN34AA")
        time.sleep(0.4)
        a = run.clocks.snapshot()
        row_ms = None
        if enter_timer:
            r = subprocess.run([enter_timer, f"--window={run.window}"], env=run.display.env, capture_output=True,
                               text=True)
            m = re.search(r"row_ms=([-\d.]+)", r.stdout)
            row_ms = float(m.group(1)) if m and float(m.group(1)) >= 0 else None
        else:
            run.keys("Return")
        time.sleep(max(0.0, gap - (time.time() - a["t"])))
        b = run.clocks.snapshot()
        out.append({"a": a, "b": b, "row_ms": row_ms})
    return out


def logged_rows(case, first, count):
    with open(os.path.join(case.folder, "test.log"), encoding="latin-1") as f:
        text = f.read()
    return sum(1 for n in range(count) if ("QX2%05dAB" % (first + n)) in text)


def strace_counts(path, spans):
    """Syncs (fsync, fdatasync, sync_file_range) and renames per contact, from strace -f -ttt output."""
    events = []
    pattern = re.compile(r"^(?:\[pid\s+\d+\]\s+|\d+\s+)?(\d+\.\d+)\s+(\w+)\(")
    with open(path, errors="replace") as f:
        for line in f:
            m = pattern.match(line)
            if m and "resumed>" not in line:
                events.append((float(m.group(1)), m.group(2)))
    syncs, renames = [], []
    for s in spans:
        inside = [name for t, name in events if s["a"]["t"] <= t < s["b"]["t"]]
        syncs.append(sum(1 for n in inside if n in ("fsync", "fdatasync", "sync_file_range")))
        renames.append(sum(1 for n in inside if n.startswith("rename")))
    return syncs, renames


# --- the measurements ----------------------------------------------------------------------------------

def timer_run(display, tools, folder, env, command, watch_ms):
    r = subprocess.run(display.pinned([os.path.join(tools, "bench", "window_timer"), f"--watch-ms={watch_ms}",
                                       "--", *command]),
                       cwd=folder, env=env, capture_output=True, text=True)
    m = dict(re.findall(r"(\w+)=([-\d.]+)", r.stdout))
    if "mapped_ms" not in m:
        raise RuntimeError(f"window_timer: {r.stderr.strip() or r.stdout.strip()}")
    return {k: float(v) for k, v in m.items()}


def starts(display, tools, cases, reps, watch_ms, results):
    floor = os.path.join(tools, "bench", "minimal_window")
    for _ in range(reps):
        for case in cases:
            shutil.copy2(os.path.join(case.saved, "test.log"), os.path.join(case.folder, "test.log"))
            t = timer_run(display, tools, case.folder, case.env(display), ["./vantrebisko"], watch_ms)
            add(results, case.build.label, "start -> window mapped", t["mapped_ms"], "ms")
            add(results, case.build.label, "start -> contest rows on screen", t["content_ms"], "ms")
            add(results, case.build.label, "start -> window mapped, CPU", t.get("mapped_cpu_ms"), "ms")
            add(results, case.build.label, "start -> contest on screen, CPU", t.get("content_cpu_ms"), "ms")
            f = timer_run(display, tools, case.folder, case.env(display), [floor], 1000)
            add(results, case.build.label, "floor: minimal Qt window mapped", f["mapped_ms"], "ms")
            add(results, case.build.label, "floor: minimal Qt window mapped, CPU", f.get("mapped_cpu_ms"), "ms")


def interactive_pass(display, case, args, size, results, first):
    case.restore()
    run = Running(case, display)
    try:
        idle = idle_rate(run, args.idle)
        add(results, case.build.label, f"idle CPU, whole process [{size}]", idle[0] * 1e3, "ms/s")
        for s in key_costs(run, "ZX1000", args.keys, args.reps, idle):
            add(results, case.build.label, f"key in the callsign field [{size}]", s, "ms")
        for s in key_costs(run, "QX1000", args.keys, args.reps, idle):
            add(results, case.build.label, f"key, partial matches shown [{size}]", s, "ms")
        enter_timer = os.path.join(args.tools_folder, "bench", "enter_timer")
        spans = contacts(run, args.contacts, args.gap, first, enter_timer if os.access(enter_timer, os.X_OK) else None)
        logged = logged_rows(case, first, args.contacts)
        if logged != args.contacts:
            raise RuntimeError(f"{case.build.label}: {logged} of {args.contacts} contacts were logged")
        for s in spans:
            a, b = s["a"], s["b"]
            span = b["t"] - a["t"]
            add(results, case.build.label, f"Enter that logs, CPU all threads [{size}]",
                (b["cpu"] - a["cpu"] - idle[0] * span) * 1e3, "ms")
            add(results, case.build.label, f"Enter that logs, CPU main thread [{size}]",
                (b["main"] - a["main"] - idle[1] * span) * 1e3, "ms")
            if s["row_ms"] is not None:
                add(results, case.build.label, f"Enter -> new row on screen [{size}]", s["row_ms"], "ms")
            add(results, case.build.label, f"bytes written per contact (wchar) [{size}]",
                (b["wchar"] - a["wchar"]) / 1e6, "MB")
            add(results, case.build.label, f"bytes to the disk per contact (write_bytes) [{size}]",
                (b["write_bytes"] - a["write_bytes"]) / 1e6, "MB")
        add(results, case.build.label, f"peak memory after {args.contacts} contacts [{size}]",
            run.clocks.peak_mib(), "MiB")
    finally:
        run.stop()


def memory_pass(display, case, args, size, results, first):
    """Peak memory after the pass's contacts, typed a second apart; the writes they cause are waited for."""
    case.restore()
    run = Running(case, display)
    try:
        contacts(run, args.contacts, 1.0, first)
        run.settle(30)
        add(results, case.build.label, f"peak memory after {args.contacts} contacts [{size}]",
            run.clocks.peak_mib(), "MiB")
    finally:
        run.stop()
    logged = logged_rows(case, first, args.contacts)
    if logged != args.contacts:
        raise RuntimeError(f"{case.build.label}, memory pass: {logged} of {args.contacts} contacts were logged")


def strace_pass(display, case, args, size, results, first, work):
    case.restore()
    trace = os.path.join(work, f"strace-{case.build.label}.txt")
    prefix = ["strace", "-f", "-ttt", "-o", trace, "-e",
              "trace=fsync,fdatasync,sync_file_range,rename,renameat,renameat2"]
    run = Running(case, display, prefix=prefix)
    try:
        spans = contacts(run, args.strace_contacts, args.gap, first)
    finally:
        run.stop()
    logged = logged_rows(case, first, args.strace_contacts)
    if logged != args.strace_contacts:
        raise RuntimeError(f"{case.build.label} under strace: {logged} of {args.strace_contacts} logged")
    syncs, renames = strace_counts(trace, spans)
    for s in syncs:
        add(results, case.build.label, f"syncs per contact (fsync, fdatasync, sync_file_range) [{size}]", s, "")
    for s in renames:
        add(results, case.build.label, f"renames per contact [{size}]", s, "")


# --- the table -----------------------------------------------------------------------------------------

def add(results, label, figure, value, unit):
    if value is None or value < -1e8:
        return
    results.setdefault(figure, {"unit": unit}).setdefault(label, []).append(value)


def fmt(value, unit):
    if unit == "ms":
        return f"{value:.2f}" if abs(value) < 10 else f"{value:.1f}"
    if unit in ("MB", "MiB", "ms/s"):
        return f"{value:.3f}" if abs(value) < 1 else f"{value:.2f}"
    return f"{value:g}"


def cell(values, unit):
    if not values:
        return "-"
    med = statistics.median(values)
    if len(values) == 1:
        return f"{fmt(med, unit)} {unit}".strip()
    return f"{fmt(med, unit)} ({fmt(min(values), unit)}–{fmt(max(values), unit)}) {unit}".strip()


def attempt(notes, began, what, run_pass, results):
    """Runs one pass into its own figures, added to results when it ends well; one that fails (a contact not
    logged, a window not found) is tried once more, then left out of the table with a note, so one bad pass
    does not cost the whole run."""
    for tries in (1, 2):
        own = {}
        try:
            run_pass(own)
            for figure, row in own.items():
                target = results.setdefault(figure, {"unit": row["unit"]})
                for label, values in row.items():
                    if label != "unit":
                        target.setdefault(label, []).extend(values)
            return
        except (RuntimeError, OSError, subprocess.SubprocessError) as e:
            log(began, f"{what}: {e}" + ("; once more" if tries == 1 else "; left out"))
    notes.append(f"{what}: failed twice, left out")


def print_table(results, labels, machine, notes):
    print()
    print(f"Real program under Xvfb, {machine}; median (min–max) per build, n = samples.")
    print()
    head = "| Figure | " + " | ".join(labels) + (" | after / before |" if len(labels) == 2 else " |")
    print(head)
    print("|" + "---|" * (head.count("|") - 1))
    for figure, row in results.items():
        unit = row["unit"]
        cells = [cell(row.get(lb, []), unit) + f" n={len(row.get(lb, []))}" for lb in labels]
        line = f"| {figure} | " + " | ".join(cells)
        if len(labels) == 2:
            b, a = row.get(labels[0]), row.get(labels[1])
            ratio = "-"
            if a and b and statistics.median(b) != 0:
                ratio = f"{statistics.median(a) / statistics.median(b):.2f}"
            line += f" | {ratio}"
        print(line + " |")
    print()
    for lb in labels:
        floor = results.get("floor: minimal Qt window mapped", {}).get(lb)
        mapped = results.get("start -> window mapped", {}).get(lb)
        if floor and mapped:
            print(f"- {lb}: start -> window mapped / minimal window = "
                  f"{statistics.median(mapped) / statistics.median(floor):.2f} (medians of the same run)")
    for note in notes:
        print(f"- {note}")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--after", default="build", help="build folder of the program measured (default: build)")
    p.add_argument("--before", help="build folder of the program to compare with, measured in turn")
    p.add_argument("--tools", help="build folder holding bench/window_timer, enter_timer, minimal_window and "
                                   "bench_window (default: --after)")
    p.add_argument("--quick", action="store_true", help="a short run: 3 repetitions, 1 s between contacts, "
                                                        "no 20,000 / 500,000 case")
    p.add_argument("--reps", type=int, help="repetitions of the starts and key samples (default 5)")
    p.add_argument("--gap", type=float, help="seconds between contacts (default 5, as in a contest)")
    p.add_argument("--contacts", type=int, help="contacts logged per pass (default 10)")
    p.add_argument("--strace-contacts", type=int, help="contacts of the strace pass (default 5)")
    p.add_argument("--keys", type=int, help="keys per kind of key figure (default 200)")
    p.add_argument("--idle", type=float, default=3.0, help="seconds of idle CPU measured (default 3)")
    p.add_argument("--passes", type=int, default=1, help="interactive passes per build and case (default 1)")
    p.add_argument("--memory-passes", type=int, help="passes of their own for the peak memory, besides the "
                                                     "interactive ones (default 4, quick 0)")
    p.add_argument("--no-big", action="store_true", help="leave out the 20,000 / 500,000 case")
    p.add_argument("--display", default=":121", help="X display of the Xvfb started (default :121)")
    p.add_argument("--cpus", help="pin Xvfb and the programs to these cores (taskset list, e.g. 2,3)")
    p.add_argument("--keep", action="store_true", help="keep the work folder")
    args = p.parse_args()
    quick = args.quick
    args.reps = args.reps or (3 if quick else 5)
    args.gap = args.gap if args.gap is not None else (1.0 if quick else 5.0)
    args.contacts = args.contacts or (5 if quick else 10)
    args.strace_contacts = args.strace_contacts or (3 if quick else 5)
    args.keys = args.keys or (60 if quick else 200)
    if args.memory_passes is None:
        args.memory_passes = 0 if quick else 4
    big = not (args.no_big or quick)
    for tool in ("Xvfb", "xdotool", "strace") + (("taskset",) if args.cpus else ()):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed (tools/install-deps.sh installs it)")

    builds = ([Build("before", args.before)] if args.before else []) + [Build("after" if args.before else "this build",
                                                                              args.after)]
    tools = os.path.realpath(args.tools or args.after)
    args.tools_folder = tools
    labels = [b.label for b in builds]
    work = tempfile.mkdtemp(prefix="vantrebisko-real-", dir="/var/tmp")
    display = Display(args.display, args.cpus)
    results = {}
    notes = []
    began = time.time()
    try:
        sizes = [("5,000 / 100,000", 5000, 100000)] + ([("20,000 / 500,000", 20000, 500000)] if big else [])
        for size, n_contacts, n_stations in sizes:
            log(began, f"case {size}: making it")
            pristine = make_case(tools, work, n_contacts, n_stations)
            name = f"c{n_contacts}"
            cases = [Case(work, pristine, b, name) for b in builds]
            for case in cases:
                # The first start records the log's stations in the lists and brings the files into the page
                # cache; its state is where every later run begins.
                run = Running(case, display, settle_limit=60)
                run.stop()
                case.save()
            shutil.rmtree(pristine)
            if n_contacts == 5000:
                log(began, f"case {size}: starts")
                starts(display, tools, cases, args.reps, 2500, results)
            first = 1
            for _ in range(args.passes):
                for case in cases:
                    what = f"case {size}: keys and contacts, {case.build.label}"
                    log(began, what)
                    attempt(notes, began, what, lambda r: interactive_pass(display, case, args, size, r, first), results)
                first += args.contacts
            for _ in range(args.memory_passes):
                for case in cases:
                    what = f"case {size}: peak memory, {case.build.label}"
                    log(began, what)
                    attempt(notes, began, what, lambda r: memory_pass(display, case, args, size, r, first), results)
            if n_contacts == 5000:
                for case in cases:
                    what = f"case {size}: syncs under strace, {case.build.label}"
                    log(began, what)
                    attempt(notes, began, what, lambda r: strace_pass(display, case, args, size, r, first, work), results)
            for case in cases:
                shutil.rmtree(case.folder, ignore_errors=True)
                shutil.rmtree(case.saved, ignore_errors=True)
    finally:
        display.close()
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"work folder kept: {work}", file=sys.stderr)
    machine = f"{os.cpu_count()} cores" + (f", pinned to {args.cpus}" if args.cpus else "")
    machine += f", contacts {args.gap:g} s apart, {args.keys} keys per key figure"
    print_table(results, labels, machine, notes)
    log(began, "done")


def log(began, text):
    print(f"[{time.time() - began:5.0f} s] {text}", file=sys.stderr, flush=True)


if __name__ == "__main__":
    main()
