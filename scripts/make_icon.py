#!/usr/bin/env python3
"""Writes the programs' icon: a blue disc with a white arrow pointing right,
at 16x16 and 32x32, 32-bit colour with alpha. Usage: make_icon.py OUT.ico"""
import struct
import sys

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


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sizes = (16, 32)
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
