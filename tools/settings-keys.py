#!/usr/bin/env python3
"""Fails when code names a setup.ini section or key by its spelling instead of through the table of keys.

Usage: settings-keys.py <source folder> [<table header>]
       (the program's src/; the table defaults to <source folder>/storage/ContestSettings.h)

The table is src/storage/ContestSettings.h: its SettingSection names and its SettingKey entries. Outside
ContestSettings.h/.cpp the check reports, with file and line:

1. a string literal whose whole text is a section name ("Setari", "EDI", "Interfata", "Statistica");
2. any use of SettingSection:: (code names a value, Setting::OwnCall, never a section and a spelling);
3. a string literal whose whole text is a key name of the table ("PCall", "Etapa 1-a start"), in a file
   that can reach the settings store: it includes storage/IniStore.h, directly or through headers of the
   program.

Why it is precise:
- Only whole literals count, compared ignoring case as the store compares names; an all-lower-case literal
  never counts, since every name of the table starts with a capital and such words are something else
  (the "log" and "edi" file extensions). File-format texts that carry a key's spelling ("PCall=" of the
  EDI text, "Etapa 1-a  " of the clock panel) are other literals.
- Rule 3 looks only where settings can be read or written: the store's reading and writing calls live on
  IniStore, and a file that does not include its header cannot call them. Elsewhere the same words are
  the interface's texts and object names (the "Log" menu, the "DXC" button, the "Locator" column) or
  another format's field names (the EDI reader's header keys), which are not settings.
- Comments are left out; text inside literals is kept as it is.
"""

import pathlib
import re
import sys

TABLE_FILES = {"storage/ContestSettings.h", "storage/ContestSettings.cpp"}
STORE_HEADER = "storage/IniStore.h"

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def strip_comments(text):
    """The text with comments blanked (line ends kept, so line numbers stay) and literals untouched."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_table(table):
    text = strip_comments(table.read_text(encoding="utf-8"))
    block = re.search(r"namespace\s+SettingSection\s*\{(.*?)\}", text, re.S)
    sections = dict(re.findall(r'QString\s+(\w+)\s*=\s*QStringLiteral\("([^"]*)"\)', block.group(1) if block else ""))
    keys = re.findall(r'SettingKey\s+\w+\s*\{\s*SettingSection::(\w+)\s*,\s*QStringLiteral\("([^"]*)"\)', text)
    if not sections or not keys or any(s not in sections for s, _ in keys):
        sys.exit("settings-keys: cannot read the table of keys in storage/ContestSettings.h")
    return {v.lower() for v in sections.values()}, {k.lower() for _, k in keys}


def table_name(literal):
    """The literal as the store would look it up (ignoring case), or None for an all-lower-case word."""
    return None if literal == literal.lower() else literal.lower()


def reaches_store(src, files):
    """The files that include the store's header, directly or through the program's own headers."""
    includes = {}
    for path in files:
        rel = path.relative_to(src).as_posix()
        includes[rel] = set(INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")))
    reaching = {STORE_HEADER}
    changed = True
    while changed:
        changed = False
        for rel, inc in includes.items():
            if rel not in reaching and inc & reaching:
                reaching.add(rel)
                changed = True
    return reaching


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    src = pathlib.Path(sys.argv[1]).resolve()
    table = pathlib.Path(sys.argv[2]) if len(sys.argv) == 3 else src / "storage/ContestSettings.h"
    sections, keys = read_table(table)
    files = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp"))
    reaching = reaches_store(src, files)
    problems = []
    for path in files:
        rel = path.relative_to(src).as_posix()
        if rel in TABLE_FILES:
            continue
        code = strip_comments(path.read_text(encoding="utf-8", errors="replace"))
        for number, line in enumerate(code.split("\n"), 1):
            if "SettingSection::" in line:
                problems.append(f"{src.name}/{rel}:{number}: a section named outside the table: {line.strip()}")
            for literal in LITERAL.findall(line):
                word = table_name(literal)
                if word is None:
                    continue
                # A caption may spell a section's word (Romanian "Statistica"): only code that can reach
                # the store can name a setting.
                if word in sections and rel in reaching:
                    problems.append(f'{src.name}/{rel}:{number}: the section "{literal}" spelled outside the table')
                elif word in keys and rel in reaching:
                    problems.append(f'{src.name}/{rel}:{number}: the settings key "{literal}" spelled outside the table')
    for problem in problems:
        print(problem)
    if problems:
        print(f"settings-keys: {len(problems)} setting(s) named by their spelling; use Setting:: of "
              "storage/ContestSettings.h")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
