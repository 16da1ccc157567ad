#!/usr/bin/env python3
"""Turns what scripts/bench.sh collected into the results table (Markdown).

    report.py --driver driver.tsv --core core.json --meta meta.txt
              --exe NAME=PATH... --imports NAME=FILE... [--map NAME=PATH...]
              [--slow-disc LABEL=TSV...]

driver.tsv holds bench_driver's rows, core.json bench_core's JSON output,
meta.txt the machine lines; each --imports file the DLL names of one exe; each
--map the link map of one exe; each --slow-disc what bench/slow_disc.py found
for one launcher case.
"""
import argparse
import collections
import json
import os
import statistics
import sys

# The targets, as ratios to the floor: bench_floor doing the same window work
# in plain Win32 with the fewest calls, measured in turns with the program.
STARTUP_FLOOR_RATIO = 1.05
MEMORY_FLOOR_RATIO = 1.03
RELAYOUT_FLOOR_RATIO = 1.10   # re-laid out, median and worst
PAINTED_FLOOR_RATIO = 1.00    # with the repaint, median and worst
# Start from a slow disc: the bytes read before the window shows against the
# floor's (the exe, the menu file and the logo, each read once), on a 1x and an
# 8x CD drive, a seek for each file read.
SLOW_DISC_FLOOR_RATIO = 1.10
DISC_SEEK_S = 0.100
DISC_RATES = [("1x CD", 75 * 2048), ("8x CD", 8 * 75 * 2048)]  # bytes a second: 150 KB and 1.2 MB

# The exes' size limits and the DLLs Windows ships: the test command checks the same.
sys.dont_write_bytecode = True  # no __pycache__ left in the tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from exe_check import SIZE_LIMITS, SYSTEM_DLLS  # noqa: E402
from exe_breakdown import rows as breakdown_rows  # noqa: E402

# The toolkit's calls, grouped into the phases of a start-up.
PHASES = [
    ("menu file", ["FindFile", "ReadFile", "ProgramDirectory", "CommandLine"]),
    ("logo bitmap", ["LoadPicture"]),
    ("windows", ["NewWindow"]),
    ("creating buttons", ["AddButton", "AddButton.first"]),
    ("creating text boxes", ["AddTextBox", "AddTextBox.first", "AddMultiLine", "AddMultiLine.first"]),
    ("creating other controls", ["AddLabel", "AddCheckBox", "AddScrollBar", "AddPicture", "AddFrame",
                                 "AddLabel.first", "AddCheckBox.first", "AddScrollBar.first",
                                 "AddPicture.first", "AddFrame.first", "AddControl"]),
    ("setting up controls", ["SetText", "SetVisible", "SetStrikeThrough", "SetValue",
                              "SetState", "GetText", "GetState"]),
    ("layout", ["SetBounds", "GetBounds", "SetWindowRect", "GetWindowRect", "ScreenSize",
                "TwipsPerPixel"]),
    ("sound", ["PlaySoundAsync"]),
    ("showing", ["ShowWindow"]),
    ("pending events", ["DoEvents"]),
]


def med(values):
    return statistics.median(values) if values else float("nan")


def spread(values):
    return "%.1f to %.1f" % (min(values), max(values)) if values else "-"


def parse_extra(fields):
    marks, calls = {}, {}
    for f in fields:
        name, _, value = f.partition("=")
        if name.startswith("@"):
            marks[name[1:]] = float(value)
        elif "/" in value:
            ms, _, n = value.partition("/")
            calls[name] = (float(ms), int(n))
    return marks, calls


def read_driver(path):
    """Start-ups by label and kind; the rows of the step modes (scroll, switch,
    repaint) by label and what stepped, each with the turn it came in."""
    startup = collections.defaultdict(lambda: collections.defaultdict(list))
    steps = collections.defaultdict(list)

    def add_step(key, step, row):
        rows = steps[key]
        # A step 0 starts another turn: the program was started again.
        row.update(step=step, turn=(rows[-1]["turn"] + (step == 0)) if rows else 0)
        rows.append(row)

    for line in open(path, encoding="utf-8", errors="replace"):
        f = line.rstrip("\r\n").split("\t")
        if f[0] == "startup" and len(f) >= 6:
            marks, calls = parse_extra(f[6:])
            startup[f[1]][f[2]].append({"ms": float(f[4]), "kb": int(f[5]), "marks": marks,
                                        "calls": calls})
        elif f[0] in ("scroll", "switch") and len(f) >= 7:
            marks, calls = parse_extra(f[7:])
            add_step((f[1], f[2]), int(f[3]), {"buttons": int(f[4]), "ms": float(f[5]),
                                               "painted": float(f[6]), "calls": calls})
        elif f[0] == "repaint" and len(f) >= 4:
            add_step((f[1], "repaint"), int(f[2]), {"painted": float(f[3])})
    return startup, steps


def verdict(ok):
    return "met" if ok else "**missed**"


def startup_table(startup, cases, key, unit, fmt, target):
    """Program against its floor, run in turns; the bare reference beside them."""
    out = ["| Case | Program, median (min to max) %s | Floor, median (min to max) %s "
           "| Ratio to the floor | Target | | Reference, median %s | Program / reference "
           "| Floor / reference |" % (unit, unit, unit),
           "|---|---|---|---|---|---|---|---|---|"]
    for label, title in cases:
        runs = startup.get(label)
        if not runs or not runs["program"] or not runs["floor"]:
            continue
        p = [r[key] for r in runs["program"]]
        f = [r[key] for r in runs["floor"]]
        r = [r[key] for r in runs["reference"]]
        ratio = med(p) / med(f)
        out.append("| %s | %s (%s to %s) | %s (%s to %s) | %.3f | <= %.2f | %s | %s | %.2f | %.2f |" % (
            title, fmt % med(p), fmt % min(p), fmt % max(p), fmt % med(f), fmt % min(f),
            fmt % max(f), ratio, target, verdict(ratio <= target), fmt % med(r),
            med(p) / med(r), med(f) / med(r)))
    return out


SCROLL_STEPS = (("count", "number of buttons, 19 <-> 20"), ("gap", "gap, 20 buttons moved"))
SWITCHES = (("sub", "to the sub-menu, 20 -> 19 buttons"), ("back", "back, 19 -> 20 buttons"))


def scroll_rows(scroll, label, steps=SCROLL_STEPS, what="Scroll bar, step"):
    out = ["| %s | Steps | Re-laid out (SendMessage), median / 95th percentile / worst ms "
           "| Floor, same | Ratio to the floor, median / worst | Target | "
           "| With the repaint, median / 95th percentile / worst ms | Floor, same "
           "| Ratio to the floor, median / worst | Target | |" % what,
           "|---|---|---|---|---|---|---|---|---|---|---|---|"]

    def pair(values):
        ordered = sorted(values)
        return "%.2f / %.2f / %.2f" % (med(values), ordered[int(len(ordered) * 0.95)], max(values))

    for bar, name in steps:
        rows = scroll.get((label, bar), [])
        floor = scroll.get(("floor-" + label, bar), [])
        if not rows or not floor:
            continue
        cells = []
        for key, target in (("ms", RELAYOUT_FLOOR_RATIO), ("painted", PAINTED_FLOOR_RATIO)):
            p = [r[key] for r in rows]
            f = [r[key] for r in floor]
            m, w = med(p) / med(f), max(p) / max(f)
            cells.append("%s | %s | %.2f / %.2f | <= %.2f | %s" % (
                pair(p), pair(f), m, w, target, verdict(m <= target and w <= target)))
        out.append("| %s | %d | %s | %s |" % (name, len(rows), cells[0], cells[1]))
    return out


def paint_rows(scroll, label):
    """What the paint alone costs, program against floor: the whole preview painted
    again, and the paint that follows a step (a step that only hides a button
    paints nothing, so only the steps that show one count there). Beside each
    ratio of medians, the lowest and highest ratio of one turn's medians."""
    out = ["| Painting | Samples | Program, median ms | Floor, median ms | Ratio to the floor "
           "| Ratio in one turn, lowest to highest |",
           "|---|---|---|---|---|---|"]

    def turns(rows, fn):
        by = collections.defaultdict(list)
        for r in rows:
            by[r["turn"]].append(fn(r))
        return [by[k] for k in sorted(by)]

    def line(title, p_turns, f_turns):
        p = [v for t in p_turns for v in t]
        f = [v for t in f_turns for v in t]
        if not p or not f:
            return
        per = [med(a) / med(b) for a, b in zip(p_turns, f_turns) if a and b]
        out.append("| %s | %d | %.2f | %.2f | %.3f | %.2f to %.2f |" % (
            title, len(p), med(p), med(f), med(p) / med(f), min(per), max(per)))

    line("the whole preview, no re-layout", turns(scroll.get((label, "repaint"), []), lambda r: r["painted"]),
         turns(scroll.get(("floor-" + label, "repaint"), []), lambda r: r["painted"]))
    for bar, title, keep in (("count", "after a count step that shows a button", lambda r: r["step"] % 2 == 1),
                             ("gap", "after a gap step (19 buttons moved)", lambda r: True)):
        paint = lambda r: r["painted"] - r["ms"]
        line(title, turns([r for r in scroll.get((label, bar), []) if keep(r)], paint),
             turns([r for r in scroll.get(("floor-" + label, bar), []) if keep(r)], paint))
    for bar, title in (("count", "a count step with its repaint"), ("gap", "a gap step with its repaint")):
        line(title, turns(scroll.get((label, bar), []), lambda r: r["painted"]),
             turns(scroll.get(("floor-" + label, bar), []), lambda r: r["painted"]))
    return out if len(out) > 2 else []


def is_span(name):
    """A span ("span:layout") covers calls counted on their own; it sums with nothing."""
    return name.startswith("span:")


def phase_rows(startup, cases):
    """Medians per phase of the instrumented builds, in ms."""
    cols = [(label, title) for label, title in cases if label in startup]
    if not cols:
        return []
    out = ["| Phase, median ms | " + " | ".join(t for _, t in cols) + " |",
           "|---|" + "---|" * len(cols)]

    def col(label, fn):
        return [fn(r) for r in startup[label]["program"]]

    def phase(calls, names):
        return sum(calls.get(n, (0, 0))[0] for n in names)

    rows = [("process start to WinMain", lambda r: r["marks"].get("entry", 0))]
    rows.append(("toolkit set-up (fonts, classes, COM)",
                 lambda r: r["marks"].get("toolkit", 0) - r["marks"].get("entry", 0)))
    for name, calls in PHASES:
        rows.append((name, lambda r, calls=calls: phase(r["calls"], calls)))
    known = [n for _, names in PHASES for n in names]
    rows.append(("other toolkit calls", lambda r: sum(
        ms for n, (ms, _) in r["calls"].items() if n not in known and not is_span(n))))
    rows.append(("menu logic between calls", lambda r: (
        r["marks"].get("started", 0) - r["marks"].get("toolkit", 0) - sum(
            ms for n, (ms, _) in r["calls"].items() if not is_span(n)))))
    rows.append(("start-up code returns", lambda r: r["marks"].get("started", 0)))
    rows.append(("window seen ready by the driver", lambda r: r["ms"]))
    for title, fn in rows:
        out.append("| %s | %s |" % (title, " | ".join("%.1f" % med(col(l, fn)) for l, _ in cols)))
    ref = [r for l, _ in cols for r in startup[l]["reference"] if "entry" in r["marks"]]
    if ref:
        out.append("")
        out.append("Reference, instrumented the same way: WinMain reached at %.1f ms, window "
                   "created at %.1f ms, shown and painted at %.1f ms (medians)." % (
                       med([r["marks"]["entry"] for r in ref]),
                       med([r["marks"].get("created", 0) for r in ref]),
                       med([r["marks"].get("shown", 0) for r in ref])))
    return out


def scroll_phase_rows(scroll, label, floor_label):
    rows = scroll.get((label, "gap"), []) + scroll.get((label, "count"), [])
    if not rows:
        return []
    out = ["| Toolkit call | calls per step | median ms per step |", "|---|---|---|"]
    names = sorted({n for r in rows for n in r["calls"] if not is_span(n)})
    per = []
    for n in names:
        ms = [r["calls"].get(n, (0, 0))[0] for r in rows]
        calls = [r["calls"].get(n, (0, 0))[1] for r in rows]
        per.append((med(ms), n, med(calls)))
    for ms, n, calls in sorted(per, reverse=True):
        if ms >= 0.05:
            out.append("| %s | %g | %.2f |" % (n, calls, ms))
    step = [r["ms"] for r in rows]
    spent = [sum(ms for n, (ms, _) in r["calls"].items() if not is_span(n)) for r in rows]
    out.append("| all toolkit calls / the whole step | | %.2f / %.2f |" % (med(spent), med(step)))

    # The re-layout itself, from its first call to its last, against the floor's
    # own re-layout in the same rounds.
    out += ["", "| Re-layout span, median / worst ms | instrumented editor | floor | ratio, median |",
            "|---|---|---|---|"]
    for bar in ("count", "gap"):
        def span(lbl):
            return [r["calls"]["span:layout"][0] for r in scroll.get((lbl, bar), [])
                    if "span:layout" in r["calls"]]
        p, f = span(label), span(floor_label)
        if p and f:
            out.append("| %s step | %.2f / %.2f | %.2f / %.2f | %.2f |" % (
                bar, med(p), max(p), med(f), max(f), med(p) / med(f)))
    return out


def core_rows(path):
    data = json.load(open(path))
    out = ["| Native, per call | Time | Iterations |", "|---|---|---|"]
    titles = {"WriteMenu20": "WriteMenuFile, 20 buttons",
              "ReadLauncherMenu20": "ReadLauncherMenu, 20 buttons (from the text)",
              "ReadEditorMenu20": "ReadEditorMenu, 20 buttons (from the text)",
              "LayoutMenuWindow20": "LayoutMenuWindow, 20 buttons"}
    for b in data.get("benchmarks", []):
        unit = b.get("time_unit", "ns")
        out.append("| %s | %.2f %s | %d |" % (titles.get(b["name"], b["name"]), b["real_time"], unit,
                                              b["iterations"]))
    return out


def size_rows(exes, imports):
    out = ["| Program | Size | Target | DLLs it imports | System DLLs only |", "|---|---|---|---|---|"]
    for name, path in exes:
        size = os.path.getsize(path)
        dlls = [d.strip() for d in open(imports[name]).read().split() if d.strip()]
        system = all(d.lower() in SYSTEM_DLLS for d in dlls)
        limit = SIZE_LIMITS.get(name)
        target = "<= %d KB" % (limit // 1024) if limit else ""
        ok = " " + verdict(size <= limit) if limit else ""
        out.append("| %s.exe | %d bytes (%.1f KB)%s | %s | %s | %s |" % (
            name, size, size / 1024.0, ok, target, ", ".join(dlls), "yes" if system else "**no**"))
    return out


def read_slow_disc(path):
    files, after, floor = [], [], []
    for line in open(path):
        f = line.rstrip("\n").split("\t")
        if f[0] == "file":
            files.append((f[1], int(f[2]), int(f[3]), int(f[4])))
        elif f[0] == "after":
            after.append((f[1], int(f[2])))
        elif f[0] == "floor":
            floor.append((f[1], int(f[2])))
    return files, after, floor


def disc_seconds(distinct_bytes, files, rate):
    return distinct_bytes / float(rate) + files * DISC_SEEK_S


def slow_disc_rows(cases):
    """cases: [(title, tsv)]."""
    out = ["| Case | Read before the window shows: file, bytes (read again) | Floor: each once | "
           + " | ".join("%s: program / floor s | ratio" % name for name, _ in DISC_RATES)
           + " | Target | |",
           "|---|---|---|" + "---|---|" * len(DISC_RATES) + "---|---|"]
    notes = []
    for title, path in cases:
        files, after, floor = read_slow_disc(path)
        distinct = sum(d for _, _, d, _ in files)
        shown = ", ".join("%s %d%s" % (n, d, " (+%d)" % (r - d) if r > d else "") for n, _, d, r in files)
        floor_bytes = sum(s for _, s in floor)
        cells, ok = [], True
        for _, rate in DISC_RATES:
            program = disc_seconds(distinct, len(files), rate)
            least = disc_seconds(floor_bytes, len(floor), rate)
            ratio = program / least
            ok = ok and ratio <= SLOW_DISC_FLOOR_RATIO
            cells.append("%.2f / %.2f | %.3f" % (program, least, ratio))
        out.append("| %s | %s | %s: %d bytes, %d files | %s | <= %.2f | %s |" % (
            title, shown, " + ".join(n for n, _ in floor), floor_bytes, len(floor), " | ".join(cells),
            SLOW_DISC_FLOOR_RATIO, verdict(ok)))
        if after:
            notes.append("%s, read after the window showed: %s." % (
                title, ", ".join("%s %d bytes" % (n, b) for n, b in after)))
    return out + ([""] + notes if notes else [])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--driver", required=True)
    ap.add_argument("--core", required=True)
    ap.add_argument("--meta", required=True)
    ap.add_argument("--exe", action="append", default=[])
    ap.add_argument("--imports", action="append", default=[])
    ap.add_argument("--demo-buttons", default="?")
    ap.add_argument("--slow-disc", action="append", default=[], help="LABEL=TSV of bench/slow_disc.py")
    ap.add_argument("--map", action="append", default=[], help="NAME=the link map of NAME.exe")
    a = ap.parse_args()

    startup, scroll = read_driver(a.driver)
    exes = [tuple(e.split("=", 1)) for e in a.exe]
    imports = dict(tuple(i.split("=", 1)) for i in a.imports)
    runs = min((len(v["program"]) for v in startup.values()), default=0)

    out = ["# Benchmark results", ""]
    out += [line.rstrip() for line in open(a.meta)]
    out += ["", "## Start-up under Wine and Xvfb", "",
            "Process start (just before CreateProcess) to the window(s) ready, %d runs of each. "
            "The floor is bench_floor: the same window-system work as the program (same DLLs and "
            "manifest, the menu's captions, heights and struck-through blank links, for the editor "
            "both windows and its mix of controls) in plain Win32. Reference, program and floor "
            "take turns." % runs, ""]
    cases = [("launcher-demo", "launcher, demo menu (%s buttons)" % a.demo_buttons),
             ("launcher-20", "launcher, 20-button menu"),
             ("editor-demo", "editor, demo menu, both windows"),
             ("editor-20", "editor, 20-button menu, both windows")]
    out += startup_table(startup, cases, "ms", "ms", "%.1f", STARTUP_FLOOR_RATIO)
    out += ["", "## Peak working set (GetProcessMemoryInfo, after the window settled)", ""]
    out += startup_table(startup, cases, "kb", "KB", "%d", MEMORY_FLOOR_RATIO)
    out += ["", "## Editor: one scroll-bar step re-laying out the 20-button preview", "",
            "Program and floor take turns in rounds of steps.", ""]
    out += scroll_rows(scroll, "editor-20")
    switch = scroll_rows(scroll, "launcher-20", SWITCHES, "Switch")
    if len(switch) > 2:
        out += ["", "## Launcher: a menu switch, 20-button menu and its sub-menu", "",
                "The first button switches to a sub-menu of 19 buttons, a pixel further apart, "
                "and back: the menu file read, the buttons past the first destroyed and made "
                "again, the logo loaded, change.wav, the window laid out. Program and floor "
                "take turns in rounds of switches.", ""]
        out += switch
    paint = paint_rows(scroll, "editor-20")
    if paint:
        out += ["", "## Editor: the paint alone, program against floor", "",
                "The same windows painted in both; each turn is one start of the program "
                "or the floor.", ""]
        out += paint
    slow = dict(tuple(s.split("=", 1)) for s in a.slow_disc)
    slow_cases = [(t, slow[k]) for k, t in [("launcher-demo", cases[0][1]), ("launcher-20", cases[1][1])]
                  if k in slow]
    if slow_cases:
        out += ["", "## Start from a slow disc", "",
                "What the launcher reads from its own folder before its window shows (strace of the "
                "Wine processes, up to the moment the driver sees the window ready), as time on a CD "
                "drive: %d ms a seek for each file read, and its bytes at the drive's rate; bytes read "
                "again come from the cache. The floor reads the exe, the menu file and the logo once "
                "each, whole (Wine reads an exe's sections whole, so its size stands for the pages "
                "touched)." % (DISC_SEEK_S * 1000), ""]
        out += slow_disc_rows(slow_cases)
    out += ["", "## Executables", ""]
    out += size_rows(exes, imports)
    maps = dict(tuple(m.split("=", 1)) for m in a.map)
    mapped = [(n, p, maps[n]) for n, p in exes if n in maps]
    if mapped:
        out += ["", "Where the bytes go, from the link maps (bench/exe_breakdown.py):", ""]
        out += breakdown_rows(mapped)
    out += ["", "## Menu core, native (Google Benchmark)", ""]
    out += core_rows(a.core)
    phases = phase_rows(startup, [("phases-launcher-20", "launcher, 20 buttons"),
                                  ("phases-editor-20", "editor, 20 buttons")])
    if phases:
        out += ["", "## Where the start-up goes (instrumented builds, 20-button menu)", ""]
        out += phases
    sp = scroll_phase_rows(scroll, "phases-editor-20", "floor-editor-20")
    if sp:
        out += ["", "## Where a scroll step goes (instrumented editor, both scroll bars)", ""]
        out += sp
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
