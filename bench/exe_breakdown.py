#!/usr/bin/env python3
"""Where an exe's bytes go, from the linker's map (win32/ links each program
with -Wl,-Map beside it).

    exe_breakdown.py EXE MAP

Each input section the map lists is counted where it came from:

  program           the project's own objects and libraries
  C++ library       libstdc++'s objects, and the std:: templates (strings,
                    vectors, std::function) instantiated in the program's objects
  start-up and C    the mingw start-up code (crt2.o, libmingw32, libmingwex,
  runtime glue      libgcc) and msvcrt.dll's glue
  imports           the import tables of the system DLLs
  resources         icon, manifest, version
  PE frame          what is left of the file: headers, relocations, the padding
                    of each section to 512 bytes

Zero-filled data (.bss) takes no room in the file and is left out.
"""
import os
import re
import sys

OWN_LIBRARIES = {"libmenu.a", "liblauncher_forms.a", "libeditor_forms.a", "libchecker.a",
                 "libwin32_toolkit.a", "objects.a"}
CATEGORIES = ["program", "C++ library", "start-up and C runtime glue", "imports", "resources"]
# Mangled names of the standard library's namespaces: std, std::__cxx11, __gnu_cxx.
STD_SYMBOL = re.compile(r"^_ZN?K?(St|9__gnu_cxx)|^_ZSt|^_ZNKSt|^_ZNSt")


def input_sections(map_path):
    """(section, size, file) for every input section of the map's memory map."""
    lines = open(map_path, encoding="utf-8", errors="replace").read().split("\n")
    started = False
    pending = None
    entry = re.compile(r"^ (\.\S+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")
    for line in lines:
        if line.startswith("Linker script and memory map"):
            started = True
            continue
        if not started:
            continue
        alone = re.match(r"^ (\.\S+)\s*$", line)
        if alone:  # a long section name; its address and size follow on the next line
            pending = alone.group(1)
            continue
        m = entry.match(line)
        if m:
            section = m.group(1) or pending
            pending = None
            if section:
                yield section, int(m.group(3), 16), m.group(4)
        else:
            pending = None


def category(section, source):
    if section.startswith(".rsrc"):
        return "resources"
    if section.startswith(".idata"):
        return "imports"
    archive = re.match(r"(?:.*/)?([^/(]+\.a)\((.*)\)$", source)
    library = archive.group(1) if archive else os.path.basename(source)
    if library in ("libstdc++.a", "libgcc_eh.a"):  # libgcc_eh: the unwinder
        return "C++ library"
    if library in OWN_LIBRARIES or source.endswith(".obj"):
        symbol = section.split("$", 1)[1] if "$" in section else ""
        return "C++ library" if STD_SYMBOL.match(symbol) else "program"
    return "start-up and C runtime glue"


def breakdown(exe_path, map_path):
    """Bytes per category, with "PE frame" the rest of the file."""
    sizes = dict.fromkeys(CATEGORIES, 0)
    for section, size, source in input_sections(map_path):
        if section.startswith((".debug", ".bss", ".stab")) or source.startswith("*") or size == 0:
            continue
        sizes[category(section, source)] += size
    sizes["PE frame"] = os.path.getsize(exe_path) - sum(sizes.values())
    return sizes


def rows(programs):
    """Markdown table: programs is [(name, exe, map)]."""
    found = [(name, breakdown(exe, m)) for name, exe, m in programs]
    out = ["| Part | " + " | ".join("%s.exe" % n for n, _ in found) + " |",
           "|---|" + "---|" * len(found)]
    for part in CATEGORIES + ["PE frame"]:
        out.append("| %s | %s |" % (part, " | ".join("%.1f KB" % (s[part] / 1024.0) for _, s in found)))
    out.append("| the file | %s |" % " | ".join("%.1f KB" % (sum(s.values()) / 1024.0) for _, s in found))
    return out


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    name = os.path.splitext(os.path.basename(sys.argv[1]))[0]
    print("\n".join(rows([(name, sys.argv[1], sys.argv[2])])))
