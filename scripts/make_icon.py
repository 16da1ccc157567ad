#!/usr/bin/env python3
"""Writes the programs' icon: a blue disc with a white arrow pointing right,
32-bit colour with alpha, at the sizes given (16 and 32 pixels when none are).
Images of 256 pixels are stored as PNG, as Windows Vista and later read them;
the smaller ones as bitmaps, which every Windows reads.

    make_icon.py OUT.ico [SIZE...]      e.g. make_icon.py Gen_CD.ico 16 24 32 48 256"""
import struct
import sys
import zlib

DISC = (0x1E, 0x6F, 0xD9)   # RGB
EDGE = (0x0B, 0x3C, 0x8C)
ARROW = (0xFF, 0xFF, 0xFF)
SAMPLES = 4                 # per axis, for smooth edges


def inside_arrow(x, y):
    # Triangle pointing right, in unit coordinates centred on the disc.
    ax, ay, bx, by, cx, cy = -0.28, -0.38, -0.28, 0.38, 0.42, 0.0
    def side(px, py, qx, qy):
        return (qx - px) * (y - py) - (qy - py) * (x - px)
    d1, d2, d3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def pixel(size, px, py):
    """Averaged RGBA of one pixel."""
    r = g = b = a = 0.0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = ((px + (sx + 0.5) / SAMPLES) / size) * 2 - 1
            y = ((py + (sy + 0.5) / SAMPLES) / size) * 2 - 1
            d = (x * x + y * y) ** 0.5
            if d > 0.96:
                continue
            colour = EDGE if d > 0.86 else DISC
            if inside_arrow(x, y):
                colour = ARROW
            r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
    if a == 0:
        return (0, 0, 0, 0)
    return (round(r / a), round(g / a), round(b / a), round(255 * a / SAMPLES ** 2))


def image(size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for py in reversed(range(size)):  # bottom-up
        rows.append(b"".join(struct.pack("BBBB", p[2], p[1], p[0], p[3])
                             for p in (pixel(size, px, py) for px in range(size))))
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for py in reversed(range(size)):
        bits = bytearray(mask_row)
        for px in range(size):
            if pixel(size, px, py)[3] == 0:
                bits[px // 8] |= 0x80 >> (px % 8)
        mask += bits
    return header + b"".join(rows) + bytes(mask)


def png(size):
    """The image as a PNG: RGBA rows, top-down, each after a 0 filter byte."""
    raw = bytearray()
    for py in range(size):
        raw.append(0)
        for px in range(size):
            raw += bytes(pixel(size, px, py))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sizes = [int(a) for a in sys.argv[2:]] or [16, 32]
    if any(s < 1 or s > 256 for s in sizes):
        sys.exit("make_icon.py: sizes run from 1 to 256 pixels")
    images = [png(s) if s == 256 else image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        # A size of 256 is written as 0 in the directory.
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
