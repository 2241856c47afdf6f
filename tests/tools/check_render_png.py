#!/usr/bin/env python3
"""Checks pictures of `tvptool render` by their pixels, read with a small PNG decoder of our own
(standard library only): a Realistic picture is a lit, coloured object on the background, a Wire
picture dark lines on it, and the two differ.

usage: check_render_png.py --realistic A.png --wire B.png
"""
import argparse
import struct
import sys
import zlib

# The background the tool clears to, (0.86, 0.88, 0.91) in bytes.
BACKGROUND = (219, 224, 232)


def fail(message):
    print("check_render_png: " + message, file=sys.stderr)
    sys.exit(1)


def read_png(path):
    """Rows of (r, g, b) tuples of an 8-bit, non-interlaced RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + ": not a PNG file")
    pos, header, idat = 8, None, b""
    while pos + 8 <= len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif tag == b"IDAT":
            idat += body
        elif tag == b"IEND":
            break
        pos += 12 + length
    if header is None:
        fail(path + ": no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        fail("%s: unsupported PNG (depth %d, colour type %d, interlace %d)" % (path, depth, colour, interlace))
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    if len(raw) != height * (stride + 1):
        fail(path + ": wrong amount of pixel data")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
            elif kind != 0:
                fail("%s: unknown filter %d" % (path, kind))
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        previous = line
    return rows


def near(p, q, tolerance=6):
    return all(abs(a - b) <= tolerance for a, b in zip(p, q))


def stats(path):
    rows = read_png(path)
    pixels = [p for row in rows for p in row]
    drawn = [p for p in pixels if not near(p, BACKGROUND)]
    return {
        "corners": [rows[0][0], rows[0][-1], rows[-1][0], rows[-1][-1]],
        "coverage": len(drawn) / len(pixels),
        "colours": len(set(drawn)),
        # Wood is warm: red well above blue.
        "warm": sum(1 for r, g, b in drawn if r - b > 40) / max(1, len(drawn)),
        "dark": sum(1 for p in drawn if max(p) < 90) / max(1, len(drawn)),
        "pixels": pixels,
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--realistic", required=True)
    parser.add_argument("--wire", required=True)
    args = parser.parse_args()
    realistic, wire = stats(args.realistic), stats(args.wire)

    for name, s in (("realistic", realistic), ("wire", wire)):
        if not all(near(c, BACKGROUND) for c in s["corners"]):
            fail("%s: the corners are not the background: %s" % (name, s["corners"]))
    if not 0.1 <= realistic["coverage"] <= 0.9:
        fail("realistic: the object covers %.3f of the picture" % realistic["coverage"])
    if realistic["colours"] < 100:
        fail("realistic: only %d colours: not textured and lit" % realistic["colours"])
    if realistic["warm"] < 0.5:
        fail("realistic: only %.3f of the object is wood-coloured" % realistic["warm"])
    # Lines only: little of the picture, and much of it dark; no filled faces.
    if not 0.005 <= wire["coverage"] <= 0.3:
        fail("wire: the lines cover %.3f of the picture" % wire["coverage"])
    if wire["dark"] < 0.2:
        fail("wire: only %.3f of the drawn pixels are dark" % wire["dark"])
    if wire["warm"] > 0.05:
        fail("wire: %.3f of the drawn pixels are coloured" % wire["warm"])
    if realistic["pixels"] == wire["pixels"]:
        fail("the two pictures are the same")
    print("realistic: coverage %.3f, %d colours; wire: coverage %.3f, dark %.3f"
          % (realistic["coverage"], realistic["colours"], wire["coverage"], wire["dark"]))


if __name__ == "__main__":
    main()
