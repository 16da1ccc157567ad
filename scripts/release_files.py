#!/usr/bin/env python3
"""Gives every file and folder of the release folder the commit's date, and
modes of its own (0755 for folders and programs, 0644 for the rest) rather
than the builder's umask.

    release_files.py FOLDER SOURCE_DIR

The date is SOURCE_DATE_EPOCH when it is set, else the time of the source
tree's last commit; outside a git checkout without SOURCE_DATE_EPOCH the dates
are left as they are. The same commit then gives the same folder, dates
included, wherever and whenever it is built.
"""
import os
import subprocess
import sys


def commit_time(source):
    if os.environ.get("SOURCE_DATE_EPOCH", "").isdigit():
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"], capture_output=True, text=True)
    except OSError:
        return None
    return int(out.stdout) if out.returncode == 0 and out.stdout.strip().isdigit() else None


def main(args):
    if len(args) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder, source = args
    for top, dirs, files in os.walk(folder):
        for name in dirs:
            os.chmod(os.path.join(top, name), 0o755)
        for name in files:
            os.chmod(os.path.join(top, name), 0o755 if name.lower().endswith(".exe") else 0o644)
    os.chmod(folder, 0o755)
    when = commit_time(source)
    if when is None:
        print("release_files.py: no SOURCE_DATE_EPOCH and no commit: the dates stay the build's", file=sys.stderr)
        return 0
    for top, dirs, files in os.walk(folder, topdown=False):
        for name in files + dirs:
            os.utime(os.path.join(top, name), (when, when), follow_symlinks=False)
    os.utime(folder, (when, when))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
