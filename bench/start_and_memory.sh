#!/bin/bash
# The real program on an X display (Xvfb), at 5,000 contacts with 100,000 stations per list and a 100 MB
# journal: how long from its start until its window is mapped and until the contest is on screen (the
# window's content at rest), the same for a minimal Qt Widgets window (the toolkit's floor), and its peak
# memory after ten contacts typed and logged with xdotool.
#
#   bench/start_and_memory.sh [build folder] [starts] [contacts,stations]
#
# Needs Xvfb and xdotool (the README's test set-up installs them) and the benchmarks built.
set -euo pipefail
build=$(realpath "${1:-build}")
starts=${2:-5}
case_size=${3:-5000,100000}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
work=$(mktemp -d /var/tmp/vantrebisko-bench.XXXXXX)
display=":$((200 + RANDOM % 300))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

"$build/bench/bench_window" --make-case="$work/case,$case_size" >/dev/null 2>&1
cp "$build/program/vantrebisko" "$work/case/"
# A program folder inside TEMP is refused (an unpacked archive); this one is a real folder of its own.
run() { (cd "$work/case" && DISPLAY="$display" TEMP=/nonexistent-temp "$@"); }

# The first start records the log's stations in the lists and brings the libraries into the page cache.
run "$build/bench/window_timer" -- ./vantrebisko >/dev/null 2>&1
cp "$work/case/test.log" "$work/test.log"
echo "start, $case_size (ms from the start; 'content' is the contest on screen):"
for _ in $(seq "$starts"); do
    cp "$work/test.log" "$work/case/test.log"
    run "$build/bench/window_timer" -- ./vantrebisko 2>/dev/null
done

# The floor: a Qt Widgets window with a menu and a label, nothing of the program's.
echo "floor, a minimal Qt Widgets window:"
for _ in $(seq "$starts"); do
    run "$build/bench/window_timer" -- "$build/bench/minimal_window" 2>/dev/null
done

cp "$work/test.log" "$work/case/test.log"
run ./vantrebisko >/dev/null 2>&1 &
sleep 2
pid=$(pgrep -n -f "^./vantrebisko$")
window=$(DISPLAY="$display" xdotool search --sync --pid "$pid" | tail -1)
DISPLAY="$display" xdotool windowactivate --sync "$window" 2>/dev/null || true
for n in $(seq 10); do
    DISPLAY="$display" xdotool type --delay 20 "QX2$(printf %05d "$n")AB 5 KN34AA"
    DISPLAY="$display" xdotool key Return
    sleep 0.3
done
sleep 1
logged=$(grep -c "^[0-9]*,.*QX2[0-9]*AB" "$work/case/test.log" || true)
echo "peak memory after $logged contacts typed and logged: $(awk '/VmHWM/ { printf "%.1f MiB", $2 / 1024 }' "/proc/$pid/status")"
kill "$pid"
