#!/usr/bin/env python3
"""Checks pictures of `tvptool scene render` by their pixels: the furnished room in Realistic is a
lit, textured room that fills the picture; in Wire it is dark lines on the background, the lines
of the empty room and those of the furniture inside it; a selected module gets green corner
brackets; with shadows the floor darkens round the furniture; a moved module shows yellow rulers.

usage: check_room_png.py --furnished A.png --wire B.png --empty-wire C.png --selected D.png
                         [--shadowed E.png --moving F.png]
"""
import argparse
import sys

from check_render_png import BACKGROUND, near, read_png

# The brackets of the selected module, drawn depth-tested in full green.
SELECTION = (0, 255, 0)
# The rulers of a moved module.
RULER = (255, 255, 0)


def fail(message):
    print("check_room_png: " + message, file=sys.stderr)
    sys.exit(1)


def pixels(path):
    return [p for row in read_png(path) for p in row]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--furnished", required=True)
    parser.add_argument("--wire", required=True)
    parser.add_argument("--empty-wire", required=True)
    parser.add_argument("--selected", required=True)
    parser.add_argument("--shadowed")
    parser.add_argument("--moving")
    args = parser.parse_args()
    furnished, selected = pixels(args.furnished), pixels(args.selected)
    wire, empty = pixels(args.wire), pixels(args.empty_wire)
    if not len(furnished) == len(empty) == len(wire) == len(selected):
        fail("the pictures differ in size")
    total = len(furnished)

    # The room fills most of the picture, textured and lit: many colours, bright on the whole.
    room = [p for p in furnished if not near(p, BACKGROUND)]
    coverage = len(room) / total
    if coverage < 0.5:
        fail("furnished: the room covers only %.3f of the picture" % coverage)
    colours = len(set(room))
    if colours < 500:
        fail("furnished: only %d colours: not textured and lit" % colours)
    brightness = sum(sum(p) for p in room) / (3 * len(room))
    if brightness < 110:
        fail("furnished: mean brightness %.0f: the room is not lit" % brightness)
    # Parquet and wood: much of it warm.
    warm = sum(1 for r, g, b in room if r - b > 40) / len(room)
    if warm < 0.3:
        fail("furnished: only %.3f of the room is warm-coloured" % warm)
    if any(near(p, SELECTION, 30) for p in furnished):
        fail("furnished: a selection outline without a selection")

    lines = [p for p in wire if not near(p, BACKGROUND)]
    if not 0.005 <= len(lines) / total <= 0.3:
        fail("wire: the lines cover %.3f of the picture" % (len(lines) / total))
    if sum(1 for p in lines if max(p) < 90) < 0.2 * len(lines):
        fail("wire: the lines are not dark")
    # Lines do not depend on the lamps: the furnished room has every line of the empty one and
    # the furniture's besides, inside the room's outline.
    room_lines = [i for i, p in enumerate(empty) if not near(p, BACKGROUND)]
    kept = sum(1 for i in room_lines if not near(wire[i], BACKGROUND)) / max(1, len(room_lines))
    if kept < 0.9:
        fail("wire: only %.3f of the empty room's lines are in the furnished one" % kept)
    changed = sum(1 for p, q in zip(wire, empty) if not near(p, q)) / total
    if changed < 0.01:
        fail("wire: the furniture adds only %.3f of the picture" % changed)

    outline = sum(1 for p in selected if near(p, SELECTION, 30))
    if outline < 30:
        fail("selected: %d pixels of the selection brackets" % outline)
    extra = ""
    if args.shadowed:
        shadowed = pixels(args.shadowed)
        # The same room, darker where the furniture stands in the lamp's light, nowhere white.
        darker = sum(1 for p, q in zip(shadowed, furnished) if sum(p) + 60 < sum(q)) / total
        if darker < 0.02:
            fail("shadowed: only %.3f of the picture is darker than without shadows" % darker)
        if any(near(p, (255, 255, 255), 2) for p in shadowed):
            fail("shadowed: white pixels, as from a shadow buffer drawn into the picture")
        extra += "; shadowed darker %.3f" % darker
    if args.moving:
        rulers = sum(1 for p in pixels(args.moving) if near(p, RULER, 30))
        if rulers < 100:
            fail("moving: %d pixels of the rulers" % rulers)
        extra += "; rulers %d" % rulers
    print("furnished: coverage %.3f, %d colours, brightness %.0f, warm %.3f; wire %.3f, furniture %.3f; "
          "brackets %d%s" % (coverage, colours, brightness, warm, len(lines) / total, changed, outline, extra))


if __name__ == "__main__":
    main()
