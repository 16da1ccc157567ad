#!/usr/bin/env python3
"""Packs a table of disc trees with lorvpack and reads each image back with
independent readers: xorriso and bsdtar, each in the Rock Ridge and in the
Joliet tree, and isoinfo's name listings. Each must give every shipped file
and folder, name by name and byte by byte, and nothing that was left out.

  readback.py LORVPACK                       the Linux program
  readback.py --cases big LORVPACK           a file past 4 GiB (writes 4 GB)
  readback.py --wine LORVPACK.EXE [--same-as LORVPACK]
                                             the Windows one under Wine; with
                                             --same-as, its images must be the
                                             Linux program's, byte for byte
                                             (when it is built)
"""
import argparse
import hashlib
import os
import shutil
import stat
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EPOCH = "1700000000"

MENU = "\r\n".join(["Readback Disc", "logo.bmp", "4", "0", "", "",
                    "&Read me", "%docs\\readme.txt", "25", "E&xit", "", "30", "", ""]) + "\r\n"


def bitmap(width, height):
    row = (width * 3 + 3) // 4 * 4
    size = 54 + row * height
    head = b"BM" + size.to_bytes(4, "little") + bytes(4) + (54).to_bytes(4, "little")
    info = (40).to_bytes(4, "little") + width.to_bytes(4, "little") + height.to_bytes(4, "little")
    info += (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(24)
    return head + info + bytes(row * height)


def menu_folder(root):
    menu = os.path.join(root, "Menu")
    os.makedirs(os.path.join(menu, "docs"))
    files = {"lorvane.exe": b"MZ", "lorvane.ini": MENU.encode(), "logo.bmp": bitmap(64, 32),
             "docs/readme.txt": b"Read me.\r\n", "lorvedit.exe": b"MZ", "Lorvedit.ini": b"flag",
             "Thumbs.db": b"cache"}
    for name, data in files.items():
        with open(os.path.join(menu, name), "wb") as f:
            f.write(data)
    return menu


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def deep_tree(root):
    data = os.path.join(menu_folder(root), "data")
    for t in range(3):
        p = os.path.join(data, "deep%d" % t, *["level%02d" % d for d in range(20)])
        write(os.path.join(p, "leaf.txt"), b"leaf %d" % t)
    # The same name at the ninth level in two folders: both move, and keep apart.
    for side in ("A", "B"):
        p = os.path.join(data, side, "x", "y", "z", "w", "v", "same name folder")
        write(os.path.join(p, "f.txt"), side.encode())
        write(os.path.join(p, "sub", "g.txt"), side.encode() * 3)


NAMES = ["a" * 64, "b" * 60 + ".txt", "c" * 58 + "\U0001F600.txt", "Café crème.txt", "Привет мир.txt",
         "日本語のファイル.txt", "emoji \U0001F600.txt", "Readme.TXT", "readme.txt", "and & more + (1).txt",
         "Ünïcödé folder/inner/x.txt", "empty.txt", "Ελληνικά.txt"]


def names_tree(root):
    names = os.path.join(menu_folder(root), "names")
    for n in NAMES:
        write(os.path.join(names, n), b"" if n == "empty.txt" else n.encode())


def many_tree(root):
    many = os.path.join(menu_folder(root), "many")
    for i in range(10000):
        os.makedirs(os.path.join(many, "f%02d" % (i // 100), "folder %04d" % i))
    write(os.path.join(many, "f00", "folder 0000", "one.txt"), b"one")


def demo_tree(root):
    menu = os.path.join(root, "Lorvane")
    shutil.copytree(os.path.join(REPO, "examples"), menu)
    os.remove(os.path.join(menu, ".gitattributes"))
    subprocess.run([sys.executable, os.path.join(REPO, "scripts", "make_examples.py"), menu], check=True,
                   stdout=subprocess.DEVNULL)
    write(os.path.join(menu, "lorvane.exe"), b"MZ launcher")
    write(os.path.join(menu, "lorvedit.exe"), b"MZ editor")
    write(os.path.join(root, "autorun.inf"),
          b"[autorun]\r\nopen=Lorvane\\lorvane.exe\r\nlabel=Harbour Lights Demo CD\r\n")


def big_tree(root):
    # A file past 4 GiB, in several extents; sparse, with bytes at both ends and
    # across the first extent's end. Not in the default run: it writes 4 GB.
    path = os.path.join(menu_folder(root), "big.bin")
    with open(path, "wb") as f:
        f.truncate(4 * 1024 ** 3 + 5000)
        for at, data in ((100, b"head"), (0xFFFFF800 - 10, b"0123456789ABCDEFGHIJ"), (4 * 1024 ** 3 + 4990, b"tail")):
            f.seek(at)
            f.write(data)


CASES = {"demo": demo_tree, "deep": deep_tree, "names": names_tree, "many": many_tree}
EXTRA_CASES = {"big": big_tree}
LEFT_OUT = {"Menu/lorvedit.exe", "Menu/Lorvedit.ini", "Menu/Thumbs.db", "Lorvane/lorvedit.exe"}


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()


def tree(root):
    """Every path below root, "/" between the names, with each file's SHA-256 (None: a folder)."""
    out = {}
    for here, dirs, files in os.walk(root):
        for d in dirs:
            out[os.path.relpath(os.path.join(here, d), root).replace(os.sep, "/")] = None
        for f in files:
            out[os.path.relpath(os.path.join(here, f), root).replace(os.sep, "/")] = digest(os.path.join(here, f))
    return out


def wine_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def pack(args, root, image):
    env = dict(os.environ, SOURCE_DATE_EPOCH=EPOCH)
    if args.wine:
        cmd = [os.path.join(REPO, "scripts", "wine-run.sh"), "wine", args.lorvpack, wine_path(root),
               "--iso", wine_path(image)]
    else:
        cmd = [args.lorvpack, root, "--iso", image]
    r = subprocess.run(cmd, env=env, capture_output=True)
    if r.returncode != 0:
        raise AssertionError("lorvpack failed (%d): %s %s" % (r.returncode, r.stdout.decode(errors="replace"),
                                                               r.stderr.decode(errors="replace")))


def extract(reader, image, into):
    os.makedirs(into)
    commands = {
        "xorriso-rockridge": ["xorriso", "-osirrox", "on", "-indev", image, "-extract", "/", into],
        "xorriso-joliet": ["xorriso", "-read_fs", "norock", "-osirrox", "on", "-indev", image, "-extract", "/",
                           into],
        "bsdtar-rockridge": ["bsdtar", "-xf", image, "-C", into],
        "bsdtar-joliet": ["bsdtar", "--options", "!rockridge", "-xf", image, "-C", into],
    }
    subprocess.run(commands[reader], check=True, capture_output=True)
    got = tree(into)
    # Rock Ridge readers show the folder the deep folders moved to, empty.
    if reader.endswith("rockridge") and ".rr_moved" in got:
        assert got.pop(".rr_moved") is None
        assert not [p for p in got if p.startswith(".rr_moved/")], "moved folders shown in .rr_moved"
    return got


def isoinfo_names(image, joliet):
    # isoinfo writes Joliet names in an 8-bit character set, a "_" for each
    # UTF-16 unit beyond it; Rock Ridge names as their bytes.
    cmd = ["isoinfo", "-f", "-i", image] + (["-J", "-j", "iso8859-1"] if joliet else ["-R"])
    out = subprocess.run(cmd, check=True, capture_output=True).stdout
    lines = out.decode("latin-1" if joliet else "utf-8").splitlines()
    return sorted(l[1:-2] if joliet and l.endswith(";1") else l[1:] for l in lines if l)


def as_latin1(name):
    units = name.encode("utf-16-be")
    return "".join(chr(c) if c < 0x100 else "_"
                   for c in (int.from_bytes(units[i:i + 2], "big") for i in range(0, len(units), 2)))


def compare(case, reader, expected, got):
    faults = []
    for path in sorted(set(expected) | set(got)):
        if path not in got:
            faults.append("missing " + path)
        elif path not in expected:
            faults.append("extra " + path)
        elif expected[path] != got[path]:
            faults.append("different bytes in " + path)
    if faults:
        print("%s, %s: %d faults:\n  %s" % (case, reader, len(faults), "\n  ".join(faults[:20])))
    return not faults


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--wine", action="store_true")
    p.add_argument("--same-as")
    p.add_argument("--cases", default=",".join(CASES))
    p.add_argument("lorvpack")
    args = p.parse_args()
    if args.same_as and not os.path.exists(args.same_as):
        print("readback: %s is not built, so the two builds' images are not compared" % args.same_as)
        args.same_as = None
    ok = True
    work = tempfile.mkdtemp(prefix="lorvpack-readback-")
    try:
        for case in args.cases.split(","):
            root = os.path.join(work, case, "disc")
            os.makedirs(root)
            {**CASES, **EXTRA_CASES}[case](root)
            expected = {path: data for path, data in tree(root).items() if path not in LEFT_OUT}
            image = os.path.join(work, case, "disc.iso")
            pack(args, root, image)
            if args.same_as:
                native = os.path.join(work, case, "native.iso")
                subprocess.run([args.same_as, root, "--iso", native], check=True, capture_output=True,
                               env=dict(os.environ, SOURCE_DATE_EPOCH=EPOCH))
                with open(image, "rb") as a, open(native, "rb") as b:
                    if a.read() != b.read():
                        print("%s: the two builds' images differ" % case)
                        ok = False
            if "autorun.inf" not in expected:
                expected["autorun.inf"] = None  # written by lorvpack: its bytes are checked elsewhere
            for reader in ("xorriso-rockridge", "xorriso-joliet", "bsdtar-rockridge", "bsdtar-joliet"):
                got = extract(reader, image, os.path.join(work, case, reader))
                if expected.get("autorun.inf") is None and "autorun.inf" in got:
                    got["autorun.inf"] = None
                ok &= compare(case, reader, expected, got)
            names = sorted(expected)
            ok &= compare(case, "isoinfo-joliet", dict.fromkeys(map(as_latin1, names)),
                          dict.fromkeys(isoinfo_names(image, True)))
            if case != "deep":  # isoinfo lists the moved folders where ISO 9660 holds them
                rr = [n for n in isoinfo_names(image, False) if n != ".rr_moved"]
                ok &= compare(case, "isoinfo-rockridge", dict.fromkeys(names), dict.fromkeys(rr))
            print("%s: %d names read back by 6 readers" % (case, len(names)))
    finally:
        for here, dirs, _ in os.walk(work):
            for d in dirs:
                os.chmod(os.path.join(here, d), stat.S_IRWXU)
        shutil.rmtree(work, ignore_errors=True)
    print("readback: " + ("all read back" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
