#!/usr/bin/env python3
"""What a program read from its own folder before its window showed, from an
strace of the run (strace -f -tt -y, scripts/bench.sh), and what that costs
from a slow disc.

    slow_disc.py --trace FILE --folder DIR --marker NAME --floor NAME...

The trace holds the Wine processes of one `bench_driver shown` run. Every read,
pread, readv and file mapping of a file in DIR counts (strace -y names each
descriptor's file), up to the first line that names NAME: the driver's lookup of
that file the moment the window was ready. A mapping counts whole, as far as the
file goes: under Wine nothing says which of its pages were touched.

Printed, one tab-separated row per file read before the window showed (bytes
read again count in BYTES_READ, once in DISTINCT_BYTES):
    file  NAME  SIZE  DISTINCT_BYTES  BYTES_READ  FIRST_MS
then rows "after NAME BYTES" for what came after the window showed, and
"floor NAME SIZE" for each --floor file (the exe, the menu file and the logo:
what the window cannot show without, each to be read once, whole).
"""
import argparse
import collections
import os
import re
import sys

LINE = re.compile(r"^(\d+)\s+(\d+):(\d+):(\d+\.\d+)\s+(.*)$")
CALL = re.compile(r"^(\w+)\((.*)\)\s+=\s+(-?\d+|0x[0-9a-f]+)")
FD_PATH = re.compile(r"^(\d+)<([^>]*)>")


def seconds(h, m, s):
    return int(h) * 3600 + int(m) * 60 + float(s)


def split_args(text):
    """Top-level comma-separated arguments; strings and braces kept whole."""
    out, depth, cur, quote, esc = [], 0, [], False, False
    for ch in text:
        if quote:
            cur.append(ch)
            if esc:
                esc = False
            elif ch == "\\":
                esc = True
            elif ch == '"':
                quote = False
            continue
        if ch == '"':
            quote = True
        elif ch in "{[(":
            depth += 1
        elif ch in "}])":
            depth -= 1
        elif ch == "," and depth == 0:
            out.append("".join(cur).strip())
            cur = []
            continue
        cur.append(ch)
    if cur:
        out.append("".join(cur).strip())
    return out


def calls(trace_path):
    """(pid, time, name, args, result), joining calls strace split between threads."""
    pending = {}
    for raw in open(trace_path, encoding="utf-8", errors="replace"):
        m = LINE.match(raw.rstrip("\n"))
        if not m:
            continue
        pid, t, rest = m.group(1), seconds(m.group(2), m.group(3), m.group(4)), m.group(5)
        if rest.endswith("<unfinished ...>"):
            pending[pid] = (t, rest[: -len("<unfinished ...>")].rstrip())
            continue
        resumed = re.match(r"^<\.\.\. (\w+) resumed>\s*(.*)$", rest)
        if resumed:
            if pid not in pending:
                continue
            t, head = pending.pop(pid)
            rest = head + resumed.group(2)
        c = CALL.match(rest)
        if c:
            yield pid, t, c.group(1), c.group(2), c.group(3), rest
        else:
            yield pid, t, None, None, None, rest


class Ranges:
    """The distinct bytes of a file that were read."""

    def __init__(self):
        self.spans = []

    def add(self, start, end):
        if end > start:
            self.spans.append((start, end))

    def total(self):
        covered, last = 0, -1
        for start, end in sorted(self.spans):
            start = max(start, last)
            if end > start:
                covered += end - start
                last = end
        return covered


def measure(trace_path, folder, marker):
    folder = os.path.realpath(folder).rstrip("/") + "/"
    sizes = {}
    distinct = collections.defaultdict(Ranges)
    read_bytes = collections.Counter()
    first = {}
    after = collections.Counter()
    position = {}  # (pid, fd): where the next plain read starts
    start = None
    shown_at = None
    for pid, t, name, args, result, text in calls(trace_path):
        if start is None:
            start = t
        if shown_at is None and marker in text:
            shown_at = t
        if name is None:
            continue
        a = split_args(args)
        fd_arg = {"mmap2": 4, "mmap": 4}.get(name, 0)
        if len(a) <= fd_arg:
            continue
        fd = FD_PATH.match(a[fd_arg])
        if not fd:
            continue
        key = (pid, fd.group(1))
        path = fd.group(2)
        if name in ("close",):
            position.pop(key, None)
            continue
        if name == "lseek" and not result.startswith("-"):
            position[key] = int(result, 0)
            continue
        if name == "_llseek" and result == "0" and len(a) > 2:  # fd, offset, [new place], whence
            position[key] = int(a[2].strip("[]"), 0)
            continue
        if not path.startswith(folder):
            continue
        got = int(result, 0)
        if got <= 0 and name not in ("mmap2", "mmap"):
            continue
        if name == "pread64":
            begin, length = int(a[3], 0), got
        elif name in ("read", "readv"):
            begin, length = position.get(key, 0), got
            position[key] = begin + got
        elif name in ("preadv", "preadv2"):
            begin, length = int(a[3], 0), got
        elif name in ("mmap2", "mmap"):
            begin, length = int(a[5], 0), int(a[1], 0)
        else:
            continue
        rel = path[len(folder):]
        size = sizes.setdefault(rel, os.path.getsize(path) if os.path.exists(path) else 0)
        length = max(0, min(length, size - begin))
        if shown_at is not None:
            after[rel] += length
            continue
        distinct[rel].add(begin, begin + length)
        read_bytes[rel] += length
        first.setdefault(rel, (t - start) * 1000)
    if shown_at is None:
        sys.exit("slow_disc: the marker %s is not in the trace" % marker)
    return sizes, distinct, read_bytes, first, after


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--trace", required=True)
    ap.add_argument("--folder", required=True)
    ap.add_argument("--marker", required=True)
    ap.add_argument("--floor", nargs="+", default=[])
    a = ap.parse_args()
    sizes, distinct, read_bytes, first, after = measure(a.trace, a.folder, a.marker)
    for rel in sorted(first, key=first.get):
        print("file\t%s\t%d\t%d\t%d\t%.1f" % (rel, sizes[rel], distinct[rel].total(), read_bytes[rel], first[rel]))
    for rel, n in sorted(after.items()):
        print("after\t%s\t%d" % (rel, n))
    for rel in a.floor:
        print("floor\t%s\t%d" % (rel, os.path.getsize(os.path.join(a.folder, rel))))


if __name__ == "__main__":
    main()
