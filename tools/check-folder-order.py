#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder above its own.

The folders of src/ in their order, lowest first: a folder may include its own headers and those of
folders before it in this list, never one after it. A folder's ui/ part counts as the folder itself (its
widgets may include its core files, never the reverse: checked too)."""
import pathlib
import re
import sys

ORDER = ["platform", "log", "i18n", "storage", "contest", "export", "map", "config", "cluster", "rig",
         "keyer", "station", "chat", "stats", "session", "app", "cli"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z0-9_]+)/([^"]+)"')


def main(src):
    src = pathlib.Path(src)
    rank = {name: i for i, name in enumerate(ORDER)}
    problems = []
    folders = {p.name for p in src.iterdir() if p.is_dir()}
    for unknown in sorted(folders - set(ORDER)):
        problems.append(f"src/{unknown}/: a folder missing from the order in {pathlib.Path(__file__).name}")
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h") or len(path.relative_to(src).parts) < 2:
            continue
        parts = path.relative_to(src).parts
        own = parts[0]
        in_ui = len(parts) > 2 and parts[1] == "ui"
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m or m.group(1) not in rank or own not in rank:
                continue
            target, rest = m.group(1), m.group(2)
            where = f"src/{'/'.join(parts)}:{number}"
            if rank[target] > rank[own]:
                problems.append(f"{where}: {own}/ includes {target}/{rest}, a folder above it")
            elif not in_ui and rest.startswith("ui/"):
                problems.append(f"{where}: a core file includes the widgets {target}/{rest}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"))
