#!/usr/bin/env python3
"""Lists the functions of the C++ sources over a line limit (80 by default), longest first.

A brace-matching scan, not a parser: comments, string and character literals and preprocessor lines are
blanked first, then every brace opened at namespace or class level after a parenthesised head is taken
for a function body (a constructor's initialiser list and brace-initialised members included). A
function counts from the first line of its signature to its closing brace.

Usage: long-functions.py [--limit N] [--allow PATTERN]... [ROOT...]
ROOT defaults to src/ beside this script's folder. A file matching an --allow pattern (fnmatch, relative
to the repository) is still listed, marked "allowed", but does not make the exit status 1.
"""

import argparse
import fnmatch
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".h")


def blank(text):
    """The text with comments, literals and preprocessor lines replaced by spaces, newlines kept."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        if c == "/" and i + 1 < n and text[i + 1] == "/":
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if c == "/" and i + 1 < n and text[i + 1] == "*":
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40]) if c in 'uULR' else None
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + raw.end())
            end = n if end < 0 else end + len(close)
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        if c in "\"'":
            # A digit separator (1'000'000) is no literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum() \
                    and re.match(r"[0-9a-fA-FxXbB']", text[i - 1]) and not re.match(r"[uUL]", text[i - 1]):
                if re.search(r"\b0[xXbB]?[0-9a-fA-F']*$", text[max(0, i - 30):i]) or text[i - 1].isdigit():
                    out.append(" ")
                    i += 1
                    continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            end = min(j + 1, n)
            out.append(c + re.sub(r"[^\n]", " ", text[i + 1:end - 1]) + c if end - i >= 2 else c)
            i = end
            continue
        out.append(c)
        line_start = c == "\n" or (line_start and c in " \t")
        i += 1
    return "".join(out)


# Things that end a declaration's head without a semicolon.
BOUNDARY = re.compile(
    r"\b(?:public|private|protected)(?:\s+(?:slots|Q_SLOTS))?\s*:(?!:)|\b(?:signals|Q_SIGNALS)\s*:"
    r"|\bQ_(?:OBJECT|GADGET)\b|\bQ_DISABLE_COPY(?:_MOVE)?\s*\([^)]*\)")


def head_kind(head):
    """What a brace opened after this head at namespace or class level opens."""
    h = head.strip()
    if re.search(r"(^|\s)namespace\b", h) or re.match(r'extern\s*"', h) or h.startswith("extern"):
        return "namespace"
    if not h or h.endswith(("=", ",", "(", "return")):
        return "init"
    if re.match(r"(?:template\s*<.*>\s*)?(?:class|struct|union|enum)\b", h, re.S) and "(" not in h.split("{")[0]:
        return "class"
    if re.search(r"\b(?:class|struct|union|enum)\b[^()=]*$", h) and "=" not in h:
        return "class"
    if ")" in h or "]" in h:
        return "function"
    return "init"


def function_name(head):
    h = " ".join(head.split())
    depth = 0
    for k, ch in enumerate(h):
        if ch == "(" and depth == 0:
            m = re.search(r"((?:[\w~]+(?:<[^()]*>)?::)*(?:operator\s*\S+?|[\w~]+))\s*$", h[:k])
            if m:
                return m.group(1)
            break
    return h[:60]


def in_initialiser_list(head):
    """True inside a constructor's initialiser list: `X::X(...) : m_a(1), m_b`."""
    depth = 0
    closed = False
    for k, ch in enumerate(head):
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
            closed = depth == 0 or closed
        elif ch == ":" and depth == 0 and closed:
            if head[k + 1:k + 2] != ":" and head[k - 1:k] != ":":
                return True
    return False


def scan(path):
    """(first line, last line, name) of every function defined in the file."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = blank(f.read())
    functions = []
    stack = []  # (kind, start line, name)
    head_start = 0
    line = 1
    line_of = []  # line number of each character
    for ch in text:
        line_of.append(line)
        if ch == "\n":
            line += 1

    def code_scope():
        return stack and stack[-1][0] in ("function", "block")

    i = 0
    n = len(text)
    while i < n:
        ch = text[i]
        if code_scope():
            if ch == "{":
                stack.append(("block", 0, ""))
            elif ch == "}":
                kind, start, name = stack.pop()
                if kind == "function":
                    functions.append((start, line_of[i], name))
                    head_start = i + 1
            i += 1
            continue
        if ch == ";":
            head_start = i + 1
        elif ch == "{":
            head = text[head_start:i]
            boundaries = list(BOUNDARY.finditer(head))
            if boundaries:
                head_start += boundaries[-1].end()
                head = text[head_start:i]
            kind = head_kind(head)
            if kind == "function" and in_initialiser_list(head) and re.search(r"[\w>]\s*$", head):
                kind = "init"  # a member initialised with braces
            first = head_start + (len(head) - len(head.lstrip()))
            stack.append((kind, line_of[min(first, n - 1)], function_name(head) if kind == "function" else ""))
            if kind != "init":
                head_start = i + 1
        elif ch == "}":
            if stack:
                kind, _, _ = stack.pop()
                if kind != "init":
                    head_start = i + 1
            else:
                head_start = i + 1
        i += 1
    return functions


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--limit", type=int, default=80)
    parser.add_argument("--allow", action="append", default=[])
    parser.add_argument("roots", nargs="*")
    args = parser.parse_args()
    roots = args.roots or [os.path.join(repo, "src")]
    found = []
    paths = []
    for root in roots:
        if os.path.isfile(root):
            paths.append(root)
        for folder, _, names in os.walk(root):
            paths += [os.path.join(folder, name) for name in sorted(names) if name.endswith(SOURCE_SUFFIXES)]
    for path in paths:
        shown = os.path.relpath(path, repo)
        for first, last, function in scan(path):
            length = last - first + 1
            if length > args.limit:
                allowed = any(fnmatch.fnmatch(shown, pattern) for pattern in args.allow)
                found.append((length, shown, first, function, allowed))
    failing = 0
    for length, shown, first, function, allowed in sorted(found, key=lambda f: (-f[0], f[1], f[2])):
        print(f"{shown}:{first}: {function}: {length} lines{' (allowed)' if allowed else ''}")
        failing += not allowed
    if failing:
        print(f"{failing} function(s) over {args.limit} lines", file=sys.stderr)
    return 1 if failing else 0


if __name__ == "__main__":
    sys.exit(main())
