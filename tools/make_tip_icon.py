#!/usr/bin/env python3
"""Draws the tips viewer's light bulb as a small GIF (services/lightbulb.gif). Our own artwork
from shapes; the GIF is written with fixed-width codes, so nothing but the standard library is
needed. Run it again after changing the shape."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "services", "lightbulb.gif")
SIZE = 32
# Palette index 0 is transparent.
PALETTE = [(255, 255, 255), (250, 220, 60), (200, 150, 20), (120, 120, 130), (70, 70, 80), (255, 250, 200)]


def pixel(x, y):
    cx, cy, r = 15.5, 12.0, 9.5
    d2 = (x - cx) ** 2 + (y - cy) ** 2
    if d2 <= r * r:
        if d2 >= (r - 1.3) ** 2:
            return 2
        if (x - 12) ** 2 + (y - 9) ** 2 <= 6:
            return 5
        return 1
    if 21 <= y <= 28 and 11 <= x <= 20:
        if y == 28 and (x < 13 or x > 18):
            return 0
        return 4 if y % 2 == 0 else 3
    return 0


def write_gif():
    min_code = 7
    clear, end = 1 << min_code, (1 << min_code) + 1
    codes = []
    run = 0
    for y in range(SIZE):
        for x in range(SIZE):
            if run == 0:
                codes.append(clear)
            codes.append(pixel(x, y))
            run = (run + 1) % 126
    codes.append(end)
    data = bytes(codes)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    palette = b"".join(bytes(c) for c in PALETTE) + b"\0\0\0" * (128 - len(PALETTE))
    gif = (b"GIF89a" + struct.pack("<HHBBB", SIZE, SIZE, 0xF6, 0, 0) + palette
           + b"\x21\xF9\x04\x01\x00\x00\x00\x00"
           + b"\x2C" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
           + bytes([min_code]) + blocks + b"\x00\x3B")
    with open(OUT, "wb") as f:
        f.write(gif)


if __name__ == "__main__":
    write_gif()
