#!/usr/bin/env python3
"""Draws the program's simple icons as PNG files into icons/images/. Our own artwork, made from
shapes so it needs nothing but the standard library. Run it again after changing a shape."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons", "images")


def write_png(name, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png)


CLEAR = (0, 0, 0, 0)


def log_icon(x, y):
    if 2 <= x <= 13 and 1 <= y <= 14:
        if x in (2, 13) or y in (1, 14):
            return (60, 60, 60, 255)
        if y in (4, 7, 10) and 4 <= x <= 11:
            return (40, 90, 200, 255)
        return (250, 250, 250, 255)
    return CLEAR


def cancel_icon(x, y):
    # A red disc with a white cross.
    cx = cy = 7.5
    if (x - cx) ** 2 + (y - cy) ** 2 > 7.5 ** 2:
        return CLEAR
    if 4 <= x <= 11 and (abs(x - y) <= 0 or abs(x - (15 - y)) <= 0):
        return (255, 255, 255, 255)
    return (200, 30, 30, 255)


def folder_shape(x, y, size):
    # A yellow folder with a tab, drawn on a 32-unit grid scaled to size.
    u, v = x * 32 // size, y * 32 // size
    edge = max(1, size // 32)
    if 3 <= u <= 13 and 5 <= v <= 8:
        return (220, 170, 40, 255)
    if 3 <= u <= 28 and 8 <= v <= 26:
        left, right = 3 * size // 32, 29 * size // 32 - 1
        top, bottom = 8 * size // 32, 27 * size // 32 - 1
        border = x - left < edge or right - x < edge or y - top < edge or bottom - y < edge
        return (170, 120, 20, 255) if border else (245, 200, 70, 255)
    return CLEAR


def folder_icon(x, y):
    # 150x150, like the module previews it stands among.
    return folder_shape(x, y, 150)


def fileopen_icon(x, y):
    # The mark painted onto module items that open into their configurations: an opened folder,
    # a lighter front leaf slanting over it, 32x32.
    if 10 <= y <= 26 and 6 + (26 - y) // 3 <= x <= 30 - (26 - y) // 6:
        return (250, 215, 100, 255)
    return folder_shape(x, y, 32)


def module_icon(x, y):
    # A grey cabinet with two doors and handles, 150x150, for modules without a preview.
    if not (30 <= x <= 120 and 15 <= y <= 135):
        return (255, 255, 255, 0)
    if x in (30, 120) or y in (15, 135) or x == 75:
        return (90, 90, 90, 255)
    if y in range(70, 82) and x in (68, 69, 81, 82):
        return (60, 60, 60, 255)
    shade = 200 - (x - 30) // 3
    return (shade, shade, shade + 8, 255)


def hard_icon(x, y):
    # A placed module in the scene tree: a small wooden cabinet with a door line, 16x16.
    if not (3 <= x <= 12 and 1 <= y <= 14):
        return CLEAR
    if x in (3, 12) or y in (1, 14) or (x == 8 and 2 <= y <= 11) or y == 12:
        return (110, 70, 30, 255)
    if y == 13:
        return (80, 50, 20, 255)
    if x in (6, 10) and 6 <= y <= 7:
        return (60, 60, 60, 255)
    return (205, 150, 90, 255)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png("log.png", 16, 16, log_icon)
    write_png("cancel.png", 16, 16, cancel_icon)
    write_png("folder.png", 150, 150, folder_icon)
    write_png("fileopen.png", 32, 32, fileopen_icon)
    write_png("def_module_icon.png", 150, 150, module_icon)
    write_png("hard.png", 16, 16, hard_icon)
