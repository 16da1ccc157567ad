#!/usr/bin/env python3
"""Counts one ctest run's results case by case, for the totals of scripts/test.sh.

    test-totals.py <ctest --output-junit file> <test-results folder>

An entry that wrote GoogleTest results (<folder>/<entry>.xml, see
cmake/LorvTests.cmake) counts its cases; any other entry counts as one. An
entry that failed with no failed case in its results (a crash, a sanitizer's
report at exit, a time-out) counts one failure more. Names the failed and the
skipped cases, then prints "passed failed skipped" as the last line.
"""
import os
import sys
import xml.etree.ElementTree as ET


def cases(path):
    """(passed, failed, skipped) names in one GoogleTest XML file, and skip reasons."""
    passed, failed, skipped = [], [], []
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.get("status") != "run":
            continue  # DISABLED_: left out on purpose, not for want of something here
        name = f"{case.get('classname')}.{case.get('name')}"
        if case.find("failure") is not None:
            failed.append(name)
        elif case.get("result") == "skipped" or case.find("skipped") is not None:
            why = case.find("skipped")
            message = (why.get("message") or "").strip() if why is not None else ""
            skipped.append(f"{name}: {message.splitlines()[-1]}" if message else name)
        else:
            passed.append(name)
    return passed, failed, skipped


def main(junit, results):
    passed = failed = skipped = 0
    for entry in ET.parse(junit).getroot().iter("testcase"):
        name = entry.get("name")
        status = entry.get("status")
        ok = status == "run" and entry.find("failure") is None
        if status in ("notrun", "disabled") or entry.find("skipped") is not None:
            print(f"skipped: {name}")
            skipped += 1
            continue
        xml = os.path.join(results, f"{name}.xml")
        try:
            p, f, s = cases(xml)
        except (OSError, ET.ParseError):
            # No results of its own (or cut short): the entry is the one test.
            if ok:
                passed += 1
            else:
                print(f"failed: {name}")
                failed += 1
            continue
        for c in f:
            print(f"failed: {name}: {c}")
        for c in s:
            print(f"skipped: {name}: {c}")
        passed += len(p)
        failed += len(f)
        skipped += len(s)
        if not ok and not f:
            print(f"failed: {name} (ended badly after its cases ran)")
            failed += 1
    print(passed, failed, skipped)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
