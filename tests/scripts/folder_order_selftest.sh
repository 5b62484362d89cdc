#!/usr/bin/env bash
# The folder-order check must fail on a planted upward include (storage/ including app/) and on a core
# file including widgets, and pass on the same tree without them.
set -euo pipefail
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/storage" "$tree/app/ui" "$tree/export"
printf '#include "storage/B.h"\n#include "log/L.h"\n' > "$tree/storage/A.cpp"
printf '#include "storage/A.h"\n#include "app/ui/W.h"\n' > "$tree/app/ui/W.cpp"
# the real folders must all be known, so the planted tree names only known ones
python3 "$check" "$tree"
printf '#include "app/ui/TForm1.h"\n' >> "$tree/storage/A.cpp"
if python3 "$check" "$tree" > "$tree/out"; then echo "an upward include passed"; exit 1; fi
grep -q 'storage/ includes app/ui/TForm1.h' "$tree/out"
sed -i '$d' "$tree/storage/A.cpp"
printf '#include "export/ui/Dialog.h"\n' > "$tree/export/B.cpp"
if python3 "$check" "$tree" > "$tree/out"; then echo "a core file including widgets passed"; exit 1; fi
grep -q 'a core file includes the widgets' "$tree/out"
echo "ok"
