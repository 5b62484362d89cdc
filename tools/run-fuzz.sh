#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a given number of seconds each, one after the other,
# starting from seeds taken from the test fixtures. A crash, a sanitizer report or a hang leaves its input
# in <build>/fuzz-artifacts/ and makes the run fail (after the other targets have run).
# Usage: tools/run-fuzz.sh <fuzz build folder> [seconds per target]
set -uo pipefail
build=${1:?fuzz build folder}
seconds=${2:-60}
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/fuzz-artifacts"

seed() { # target, files...
    local dir="$build/fuzz-corpus/$1"
    shift
    mkdir -p "$dir"
    for f in "$@"; do
        [ -f "$f" ] && cp -n "$f" "$dir/" 2>/dev/null
    done
    return 0
}

seed fuzz_logfile "$src"/tests/data/edi/*.log "$src"/tests/data/adif/*.log
seed fuzz_settings "$src"/tests/data/*/*.ini
seed fuzz_knownstations "$src"/dist/call.txt "$src"/dist/EXCHQTH.txt
seed fuzz_edi "$src"/tests/data/edi/*.edi
seed fuzz_adif "$src"/tests/data/adif/*.adi
seed fuzz_wsjtx "$src"/tests/data/wsjtx/*.bin
# One contact line per seed for the comma-text reader.
mkdir -p "$build/fuzz-corpus/fuzz_commatext"
n=0
for f in "$src"/tests/data/edi/contest.log "$src"/tests/data/adif/moon.log; do
    while IFS= read -r line; do
        case "$line" in *,*,*) n=$((n + 1)); printf '%s' "${line%$'\r'}" > "$build/fuzz-corpus/fuzz_commatext/line$n" ;; esac
    done < "$f"
done
if [ -d "$src/fuzz/seeds" ]; then
    for d in "$src"/fuzz/seeds/*/; do
        seed "$(basename "$d")" "$d"*
    done
fi

failed=()
for bin in "$build"/fuzz/fuzz_*; do
    [ -f "$bin" ] && [ -x "$bin" ] || continue # not the build folders beside them
    name=$(basename "$bin")
    mkdir -p "$build/fuzz-corpus/$name"
    echo "== $name for ${seconds}s"
    start=$(date +%s)
    nice "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-artifacts/$name-" "$build/fuzz-corpus/$name" 2>"$build/fuzz-artifacts/$name.log"
    rc=$?
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|^Done|^INFO: Loaded|^#[0-9]+.*DONE' \
        "$build/fuzz-artifacts/$name.log" | tail -4
    echo "   ran $(( $(date +%s) - start ))s, exit $rc, corpus $(ls "$build/fuzz-corpus/$name" | wc -l) inputs"
    if [ $rc -ne 0 ]; then
        failed+=("$name")
        grep -E 'ERROR|SUMMARY|Test unit written' "$build/fuzz-artifacts/$name.log" | head -5
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: failures in ${failed[*]} (inputs in $build/fuzz-artifacts/)"
    exit 1
fi
echo "fuzz: no crash, no sanitizer report, no hang"
