#!/usr/bin/env bash
# The ADIF that vantrebisko-cli writes, read back by an independent parser: adif-parser-ts from npm,
# installed once into a cache folder of the build tree.
# Usage: test_adif_readback.sh CLI_PATH TEST_DATA_DIR
set -euo pipefail

cli="$1"
data="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
parser_version="0.7.7"
prefix="${ADIF_READBACK_NPM_PREFIX:-$(cd "$(dirname "$cli")/.." && pwd)/adif-readback-npm}"

for tool in node npm; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/install-deps.sh" >&2; exit 1; }
done

installed="$prefix/node_modules/adif-parser-ts/package.json"
if [ ! -f "$installed" ] || ! grep -q "\"version\": \"$parser_version\"" "$installed"; then
    mkdir -p "$prefix"
    npm install --prefix "$prefix" --no-audit --no-fund --no-save --silent "adif-parser-ts@$parser_version" >&2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for name in contest moon; do
    case "$name" in
        contest) log="$data/edi/contest.log" ;;
        moon) log="$data/adif/moon.log" ;;
    esac
    "$cli" adif "$log" -o "$work/$name.adi"
    node "$here/adif_readback.js" "$prefix" "$work/$name.adi" "$data/adif/$name.expected.json"
done
