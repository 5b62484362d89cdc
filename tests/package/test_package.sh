#!/usr/bin/env bash
# The Debian package, built as `make package` builds it: its files and control fields, lintian's verdict
# (no errors), the desktop entry and AppStream data, and the installed program starting in a per-user
# data folder (XDG_DATA_HOME) seeded with the shipped lists.
# Usage: test_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrebisko-package.XXXXXX")
pid=""
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
app=org.example.vantrebisko

# --- build ---------------------------------------------------------------------------------------------
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack did not build the package"
fi
debs=("$work"/out/vantrebisko_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one vantrebisko_*.deb, got: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# --- control fields ------------------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vantrebisko ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = hamradio ] || fail "Section: $(field Section)"
depends=$(field Depends)
for needed in libqt6widgets6 libqt6network6 qt6-qpa-plugins libc6; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# The statistics window draws with Qt Charts and saves SVG through Qt SVG.
for needed in libqt6charts6 libqt6svg6; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# Without Qt's own catalogues the standard buttons stay English in Czech.
grep -q qt6-translations-l10n <<<"$(field Recommends)" || fail "Recommends lacks qt6-translations-l10n"

# --- files ---------------------------------------------------------------------------------------------
expected_files="./usr/bin/vantrebisko
./usr/bin/vantrebisko-cli
./usr/lib/vantrebisko/vantrebisko-sound.so
./usr/share/applications/$app.desktop
./usr/share/doc/vantrebisko/changelog.gz
./usr/share/doc/vantrebisko/copyright
./usr/share/icons/hicolor/128x128/apps/$app.png
./usr/share/icons/hicolor/64x64/apps/$app.png
./usr/share/man/man1/vantrebisko-cli.1.gz
./usr/share/man/man1/vantrebisko.1.gz
./usr/share/metainfo/$app.metainfo.xml
./usr/share/vantrebisko/EXCHQTH.txt
./usr/share/vantrebisko/call.txt
./usr/share/vantrebisko/coastlines.bin"
actual_files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
if [ "$actual_files" != "$(LC_ALL=C sort <<<"$expected_files")" ]; then
    diff <(LC_ALL=C sort <<<"$expected_files") <(echo "$actual_files") >&2 || true
    fail "the package holds other files than expected"
fi
# Every file and folder belongs to root, folders 0755, programs 0755, other files 0644.
dpkg-deb -c "$deb" | awk '
    $2 != "root/root" { print "owner: " $0; bad = 1 }
    $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "mode: " $0; bad = 1 }
    $1 ~ /^-/ && $6 ~ /usr\/bin\// && $1 != "-rwxr-xr-x" { print "mode: " $0; bad = 1 }
    $1 ~ /^-/ && $6 !~ /usr\/bin\// && $1 != "-rw-r--r--" { print "mode: " $0; bad = 1 }
    END { exit bad }' >&2 || fail "owners or modes"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for list in call.txt EXCHQTH.txt; do
    cmp -s "$source/dist/$list" "$root/usr/share/vantrebisko/$list" || fail "$list differs from dist/$list"
done
for size in 64x64 128x128; do
    cmp -s "$source/packaging/icons/$size/$app.png" "$root/usr/share/icons/hicolor/$size/apps/$app.png" \
        || fail "icon $size"
    # PNG signature, then the header's width and height (big-endian) after the chunk length and name.
    header=$(od -An -tx1 -N24 "$root/usr/share/icons/hicolor/$size/apps/$app.png" | tr -d ' \n')
    side=$(printf '%08x' "${size%x*}")
    [ "$header" = "89504e470d0a1a0a0000000d49484452$side$side" ] || fail "icon $size is no ${size} PNG: $header"
done
desktop-file-validate "$root/usr/share/applications/$app.desktop" || fail "desktop entry"
grep -qx "Exec=vantrebisko" "$root/usr/share/applications/$app.desktop" || fail "desktop entry Exec"
grep -qx "Icon=$app" "$root/usr/share/applications/$app.desktop" || fail "desktop entry Icon"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log" >&2; fail "AppStream metadata"; }
for gz in doc/vantrebisko/changelog.gz man/man1/vantrebisko.1.gz man/man1/vantrebisko-cli.1.gz; do
    gzip -t "$root/usr/share/$gz" || fail "$gz"
done
"$root/usr/bin/vantrebisko-cli" qrb KN24EK JN45FL | grep -qx "1260 281" || fail "installed vantrebisko-cli"

# --- lintian -------------------------------------------------------------------------------------------
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E: ' "$work/lintian.log"; then
    fail "lintian reports errors"
fi

# --- the installed program: per-user data folder -------------------------------------------------------
# The program folder /usr/bin is not the program's to write: settings, journal and lists go to
# $XDG_DATA_HOME/vantrebisko, made on first start and seeded with the shipped lists.
chmod a-w "$root/usr/bin"
mkdir -p "$work/home" "$work/temp"
data="$work/xdg/vantrebisko"
start_program() {
    HOME="$work/home" XDG_DATA_HOME="$work/xdg" TEMP="$work/temp" QT_QPA_PLATFORM=offscreen \
        "$root/usr/bin/vantrebisko" >"$work/program.log" 2>&1 &
    pid=$!
}
stop_program() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}
# Waits until the journal holds $1 start lines (the program writes one at every start, before anything asks).
wait_for_starts() {
    for _ in $(seq 1 300); do
        if [ -f "$data/backupall.txt" ] && [ "$(grep -c '^Start program' "$data/backupall.txt" || true)" -ge "$1" ]; then
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || { cat "$work/program.log" >&2; fail "the program ended"; }
        sleep 0.1
    done
    cat "$work/program.log" >&2
    fail "no journal start line $1 in $data"
}

start_program
wait_for_starts 1
stop_program
for list in call.txt EXCHQTH.txt; do
    cmp -s "$source/dist/$list" "$data/$list" || fail "$data/$list is not the shipped list"
done
[ "$(ls -A "$root/usr/bin" | LC_ALL=C sort | tr '\n' ' ')" = "vantrebisko vantrebisko-cli " ] \
    || fail "the program wrote into its own folder: $(ls -A "$root/usr/bin")"
[ -z "$(ls -A "$work/temp")" ] || fail "files in TEMP"

# A second start keeps the operator's lists.
printf 'QX0ZZZ=KN34AA\r\n' >>"$data/call.txt"
start_program
wait_for_starts 2
stop_program
grep -q '^QX0ZZZ=KN34AA' "$data/call.txt" || fail "the operator's call.txt was replaced"
echo "ok"
