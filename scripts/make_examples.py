#!/usr/bin/env python3
"""Writes the demo menu's binary files into a folder: the logo bitmap, the two
sounds and two pictures for the pictures folder. Standard library only, so the
tree holds no binaries.

    python3 scripts/make_examples.py build/demo
"""
import math
import os
import struct
import sys
import wave


def bmp_bytes(width, height, pixel):
    """A 24-bit bottom-up BMP; pixel(x, y) gives (r, g, b) with y = 0 at the top."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - width * 3)
        rows.append(bytes(row))
    image = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(image), 0, 0, 14 + len(info))
    return head + info + image


def mix(a, b, t):
    return tuple(round(p + (q - p) * t) for p, q in zip(a, b))


def coverage(inside, x, y, n=4):
    """Share of an n x n grid of samples inside the shape: smooth edges."""
    hits = sum(inside(x + (i + 0.5) / n, y + (j + 0.5) / n) for i in range(n) for j in range(n))
    return hits / (n * n)


def logo_pixel(x, y):
    # Night-blue to teal, a little lighter at the top.
    colour = mix((18, 32, 84), (20, 128, 140), x / 203)
    colour = mix(colour, (255, 255, 255), 0.10 * (1 - y / 63))

    # A disc on the left: silver with a faint rainbow sheen, a hole in the middle.
    cx, cy = 33.0, 32.0

    def disc(px, py):
        d = math.hypot(px - cx, py - cy)
        return 7.0 <= d <= 27.0

    c = coverage(disc, x, y)
    if c:
        angle = math.atan2(y + 0.5 - cy, x + 0.5 - cx)
        sheen = (
            200 + 40 * math.sin(angle * 2),
            205 + 35 * math.sin(angle * 2 + 2.1),
            215 + 35 * math.sin(angle * 2 + 4.2),
        )
        colour = mix(colour, tuple(min(255, int(v)) for v in sheen), c)

    # Three rounded bars to the right, like lines of a title.
    bars = ((72, 16, 192, 26), (72, 32, 170, 40), (72, 45, 140, 51))

    def bar(px, py):
        for left, top, right, bottom in bars:
            r = (bottom - top) / 2
            mid = (top + bottom) / 2
            qx = min(max(px, left + r), right - r)
            if math.hypot(px - qx, py - mid) <= r:
                return True
        return False

    c = coverage(bar, x, y)
    if c:
        colour = mix(colour, (235, 240, 250), 0.85 * c)
    return colour


def picture_pixel(top, bottom, sun):
    def pixel(x, y):
        colour = mix(top, bottom, y / 119)
        if math.hypot(x - 110, y - 70) < 22:
            colour = sun
        return colour

    return pixel


def write_tone(path, notes, rate=22050, volume=0.25):
    """notes: (frequency in Hz, seconds) one after another, each with a soft
    attack and a decay, so nothing clicks."""
    frames = bytearray()
    for freq, seconds in notes:
        n = int(rate * seconds)
        for i in range(n):
            t = i / rate
            envelope = min(1.0, t / 0.01) * math.exp(-4.0 * t / seconds)
            sample = volume * envelope * (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t))
            frames += struct.pack("<h", int(max(-1.0, min(1.0, sample)) * 32767))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_examples.py FOLDER")
    out = sys.argv[1]
    os.makedirs(os.path.join(out, "pictures"), exist_ok=True)
    with open(os.path.join(out, "logo.bmp"), "wb") as f:
        f.write(bmp_bytes(204, 64, logo_pixel))
    for name, top, bottom, sun in (
        ("sunrise.bmp", (250, 190, 120), (120, 60, 90), (255, 240, 180)),
        ("harbour.bmp", (120, 180, 230), (20, 70, 120), (255, 255, 230)),
    ):
        with open(os.path.join(out, "pictures", name), "wb") as f:
            f.write(bmp_bytes(160, 120, picture_pixel(top, bottom, sun)))
    write_tone(os.path.join(out, "start.wav"), [(523.25, 0.16), (783.99, 0.30)])
    write_tone(os.path.join(out, "change.wav"), [(659.25, 0.14)], volume=0.2)


if __name__ == "__main__":
    main()
