#!/usr/bin/env python3
"""The shipped programs' size limits and imports, checked on the built exes.

    exe_check.py PATH...

Each PATH is a release exe named after its program (lorvane.exe, lorvedit.exe,
lorvcheck.exe). Fails when one is larger than its limit, imports a DLL that
Windows does not ship itself or that the loader could take from the program's
folder before its first line runs, or lacks the header flags and the fixed
header a release has. bench/report.py reports against the same limits.

The limit is the program's: a signed exe is measured without its signature,
whose size is the publisher's certificates' and the time stamp's, and is
shown beside it.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pe_image  # noqa: E402

# In bytes. The launcher and the editor ship on CDs and sticks, read at 150 KB
# a second from a 1x drive.
# The editor stays with the author and never goes onto the disc: it may be larger.
SIZE_LIMITS = {"lorvane": 150 * 1024, "lorvedit": 200 * 1024, "lorvcheck": None, "lorvpack": None}

# What Windows itself ships, lower case; anything else makes an exe depend on
# files that would have to travel with it.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "comdlg32.dll", "shell32.dll",
    "shlwapi.dll", "ole32.dll", "oleaut32.dll", "advapi32.dll", "winmm.dll", "msvcrt.dll",
    "uxtheme.dll", "version.dll", "psapi.dll", "ntdll.dll", "imm32.dll", "winspool.drv",
}

# What the loader maps before the program runs: known DLLs on every Windows from
# XP on, which come from the system folder whatever the program's folder holds,
# and comctl32, which the manifest takes from the side-by-side store.
LOADED_BEFORE_MAIN = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll",
                      "advapi32.dll", "shell32.dll", "comdlg32.dll", "comctl32.dll"}

OBJDUMP = "i686-w64-mingw32-objdump"


def imported_dlls(path):
    out = subprocess.run([OBJDUMP, "-p", path], check=True, capture_output=True, text=True).stdout
    return [line.split(":", 1)[1].strip() for line in out.splitlines() if "DLL Name:" in line]


def registers_seh(path):
    """An instruction that reads or writes the head of the thread's SEH chain."""
    out = subprocess.run([OBJDUMP, "-d", path], check=True, capture_output=True, text=True).stdout
    return re.search(r"%fs:0x0\b", out) is not None


def problems(path):
    name = os.path.splitext(os.path.basename(path))[0].lower()
    image = pe_image.read(path)
    signature = image.cert_size
    size = os.path.getsize(path) - signature
    found = []
    if name not in SIZE_LIMITS:
        found.append("no size limit is set for %s" % name)
    elif SIZE_LIMITS[name] is not None and size > SIZE_LIMITS[name]:
        limit = SIZE_LIMITS[name]
        found.append("%d bytes, over its limit of %d (%d KB) by %d" % (size, limit, limit // 1024, size - limit))
    dlls = [d.lower() for d in imported_dlls(path)]
    foreign = [d for d in dlls if d not in SYSTEM_DLLS]
    if foreign:
        found.append("imports DLLs Windows does not ship: " + ", ".join(foreign))
    early = [d for d in dlls if d not in LOADED_BEFORE_MAIN and d not in foreign]
    if early:
        found.append("imports DLLs the loader may take from the program's folder: " + ", ".join(early))
    if image.timestamp:
        found.append("carries a build time stamp in its header (0x%08x)" % image.timestamp)
    flags = image.dll_characteristics
    if not flags & pe_image.TSAWARE:
        found.append("is not marked terminal-server aware")
    if not flags & pe_image.NO_SEH:
        found.append("is not marked NO_SEH")
    if registers_seh(path):
        found.append("registers an SEH handler (touches fs:0), yet is marked NO_SEH")
    return size, signature, found


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    failed = False
    for path in paths:
        size, signature, found = problems(path)
        name = os.path.basename(path)
        if found:
            failed = True
            for f in found:
                print("%s: %s" % (name, f))
        else:
            limit = SIZE_LIMITS[os.path.splitext(name)[0].lower()]
            of = " of %d KB" % (limit // 1024) if limit else ""
            signed = ", and a signature of %d bytes" % signature if signature else ", unsigned"
            print("%s: %d bytes (%.1f KB)%s%s, system DLLs only" % (name, size, size / 1024, of, signed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
