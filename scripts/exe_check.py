#!/usr/bin/env python3
"""The shipped programs' size limits and imports, checked on the built exes.

    exe_check.py PATH...

Each PATH is a release exe named after its program (lorvane.exe, lorvedit.exe).
Fails when one is larger than its limit or imports a DLL that Windows does not
ship itself. bench/report.py reports against the same limits.
"""
import os
import subprocess
import sys

# In bytes. The launcher and the editor ship on CDs and sticks, read at 150 KB
# a second from a 1x drive.
SIZE_LIMITS = {"lorvane": 150 * 1024, "lorvedit": 180 * 1024}

# What Windows itself ships, lower case; anything else makes an exe depend on
# files that would have to travel with it.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "comdlg32.dll", "shell32.dll",
    "shlwapi.dll", "ole32.dll", "oleaut32.dll", "advapi32.dll", "winmm.dll", "msvcrt.dll",
    "uxtheme.dll", "version.dll", "psapi.dll", "ntdll.dll", "imm32.dll", "winspool.drv",
}

OBJDUMP = "i686-w64-mingw32-objdump"


def imported_dlls(path):
    out = subprocess.run([OBJDUMP, "-p", path], check=True, capture_output=True, text=True).stdout
    return [line.split(":", 1)[1].strip() for line in out.splitlines() if "DLL Name:" in line]


def problems(path):
    name = os.path.splitext(os.path.basename(path))[0].lower()
    size = os.path.getsize(path)
    found = []
    limit = SIZE_LIMITS.get(name)
    if limit is None:
        found.append("no size limit is set for %s" % name)
    elif size > limit:
        found.append("%d bytes, over its limit of %d (%d KB) by %d" % (size, limit, limit // 1024, size - limit))
    foreign = [d for d in imported_dlls(path) if d.lower() not in SYSTEM_DLLS]
    if foreign:
        found.append("imports DLLs Windows does not ship: " + ", ".join(foreign))
    return size, found


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    failed = False
    for path in paths:
        size, found = problems(path)
        name = os.path.basename(path)
        if found:
            failed = True
            for f in found:
                print("%s: %s" % (name, f))
        else:
            limit = SIZE_LIMITS[os.path.splitext(name)[0].lower()]
            print("%s: %d bytes (%.1f KB) of %d KB, system DLLs only" % (name, size, size / 1024, limit // 1024))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
