#!/usr/bin/env python3
"""Writes a menu folder for the benchmark: lorvane.ini with N buttons, as the
editor writes it (CR LF, empty terminator line, one more empty line), a 24-bit
logo bitmap, and the editor's first-use flag file so that no notice comes up.

    make_menus.py OUT_DIR --buttons 20 [--logo FILE] [--caption TEXT] [--sub NAME]
    make_menus.py --count MENU_FILE     prints how many buttons the launcher shows

With --logo the bitmap is copied from FILE (the demo's own, for a like-for-like
comparison); otherwise a 204 x 64 gradient is drawn. With --sub the first button
switches to a sub-menu NAME of one button fewer and a gap one pixel wider (so
the window changes size and every button moves), whose first button switches back.
"""
import argparse
import os
import shutil
import struct

FLAG_LINE = ("This file is a flag that just says you have previously used the program, "
             "delete it to bring up the first use message.")


def menu_text(caption, logo, gap, buttons, first_link=None):
    lines = [caption, logo, str(gap), "0", "", ""]
    for i in range(buttons):
        # Every fifth link is blank, which the editor shows struck through.
        link = "" if i % 5 == 4 else "\\setup\\program%d.exe" % (i + 1)
        if i == 0 and first_link:
            link = first_link
        lines += ["Button &%d" % (i + 1), link, "25"]
    lines += [""]
    return "".join(line + "\r\n" for line in lines) + "\r\n"


def bitmap(width, height):
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes((255 * x // width, 255 * y // height, 160))
        rows += row + bytes(stride - len(row))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(rows), 0, 0, 14 + len(header))
    return file_header + header + bytes(rows)


def count_buttons(path):
    """The launcher's count: three-line entries from line 7 up to an empty caption."""
    with open(path, "rb") as f:
        lines = f.read().replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n")
    n, i = 0, 6
    while i < len(lines) and lines[i] != b"" and n < 20:
        n, i = n + 1, i + 3
    return n


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out", nargs="?")
    ap.add_argument("--count", metavar="MENU_FILE")
    ap.add_argument("--buttons", type=int, default=20)
    ap.add_argument("--gap", type=int, default=4)
    ap.add_argument("--caption", default="Benchmark menu")
    ap.add_argument("--logo", help="bitmap to copy in as the logo")
    ap.add_argument("--sub", metavar="NAME", help="a sub-menu file for the first button")
    a = ap.parse_args()
    if a.count:
        print(count_buttons(a.count))
        return
    if not a.out:
        ap.error("no output folder")

    os.makedirs(a.out, exist_ok=True)
    logo_name = os.path.basename(a.logo) if a.logo else "logo.bmp"
    if a.logo:
        shutil.copyfile(a.logo, os.path.join(a.out, logo_name))
    else:
        with open(os.path.join(a.out, logo_name), "wb") as f:
            f.write(bitmap(204, 64))
    with open(os.path.join(a.out, "lorvane.ini"), "wb") as f:
        f.write(menu_text(a.caption, logo_name, a.gap, a.buttons, a.sub).encode("cp1252"))
    if a.sub:
        with open(os.path.join(a.out, a.sub), "wb") as f:
            f.write(menu_text(a.caption + " (sub-menu)", logo_name, a.gap + 1, a.buttons - 1,
                              "lorvane.ini").encode("cp1252"))
    with open(os.path.join(a.out, "Lorvedit.ini"), "wb") as f:
        f.write((FLAG_LINE + "\r\n").encode("cp1252"))


if __name__ == "__main__":
    main()
