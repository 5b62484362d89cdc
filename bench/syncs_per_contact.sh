#!/bin/bash
# Syncs and bytes written per logged contact, through the real window (offscreen), at 5,000 contacts with
# 100,000 stations per list and a 100 MB journal. The same case runs twice under `strace -f -c`, logging
# 0 and then N contacts; the difference of the two counts, divided by N, is what one contact costs.
#
#   bench/syncs_per_contact.sh [build/bench/bench_window] [N]
set -euo pipefail
bench=${1:-build/bench/bench_window}
count=${2:-20}
command -v strace >/dev/null || { echo "strace is needed: apt-get install strace" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

syncs() { # file: fsync + fdatasync calls counted by strace -c
    awk '$NF == "fsync" || $NF == "fdatasync" { n += $4 } END { print n + 0 }' "$1"
}

for kind in known new; do
    for n in 0 "$count"; do
        QT_QPA_PLATFORM=offscreen strace -f -c -e trace=fsync,fdatasync -o "$work/$kind-$n.txt" \
            "$bench" "--log-contacts=5000,100000,$n,$kind" > "$work/$kind-$n.out"
    done
    base=$(syncs "$work/$kind-0.txt")
    with=$(syncs "$work/$kind-$count.txt")
    echo "$kind stations: $(awk -v a="$base" -v b="$with" -v n="$count" 'BEGIN { printf "%.2f", (b - a) / n }') syncs per contact; $(cat "$work/$kind-$count.out")"
done
