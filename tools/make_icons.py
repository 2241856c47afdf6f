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



class Canvas:
    """An RGBA picture that shapes are painted onto with 4 x 4 subsamples a pixel, so that slanted
    edges come out smooth; the program's larger icons and cursors are drawn with it."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[(0, 0, 0, 0)] * width for _ in range(height)]

    def shape(self, inside, colour, box=None):
        x0, y0, x1, y1 = box if box else (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.width, int(x1) + 2), min(self.height, int(y1) + 2)
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = sum(1 for i in range(4) for j in range(4) if inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4))
                if hits:
                    self.blend(x, y, colour, hits / 16.0)

    def blend(self, x, y, colour, cover):
        r, g, b = colour[:3]
        a = (colour[3] if len(colour) > 3 else 255) / 255.0 * cover
        R, G, B, A = self.px[y][x]
        A = A / 255.0
        out = a + A * (1 - a)
        if out <= 0:
            return
        mix = lambda c, C: int(round((c * a + C * A * (1 - a)) / out))
        self.px[y][x] = (mix(r, R), mix(g, G), mix(b, B), int(round(out * 255)))

    def rect(self, x0, y0, x1, y1, colour):
        self.shape(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour, (x0, y0, x1, y1))

    def frame(self, x0, y0, x1, y1, colour, fill=None, w=1.0):
        if fill:
            self.rect(x0, y0, x1, y1, fill)
        self.rect(x0, y0, x1, y0 + w, colour)
        self.rect(x0, y1 - w, x1, y1, colour)
        self.rect(x0, y0, x0 + w, y1, colour)
        self.rect(x1 - w, y0, x1, y1, colour)

    def disc(self, cx, cy, r, colour):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour, (cx - r, cy - r, cx + r, cy + r))

    def ring(self, cx, cy, r, w, colour, start=None, end=None):
        import math

        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            if abs(d - r) > w / 2:
                return False
            if start is None:
                return True
            a = math.degrees(math.atan2(cy - y, x - cx)) % 360
            return (a - start) % 360 <= (end - start) % 360
        self.shape(inside, colour, (cx - r - w, cy - r - w, cx + r + w, cy + r + w))

    def line(self, x0, y0, x1, y1, w, colour):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            px, py = x0 + t * dx, y0 + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
        self.shape(inside, colour, (min(x0, x1) - w, min(y0, y1) - w, max(x0, x1) + w, max(y0, y1) + w))

    def poly(self, points, colour):
        def inside(x, y):
            c = False
            n = len(points)
            for i in range(n):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    c = not c
            return c
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.shape(inside, colour, (min(xs), min(ys), max(xs), max(ys)))

    def arrow(self, x0, y0, x1, y1, w, colour, head=5.0):
        import math
        a = math.atan2(y1 - y0, x1 - x0)
        bx, by = x1 - head * math.cos(a), y1 - head * math.sin(a)
        self.line(x0, y0, bx, by, w, colour)
        nx, ny = -math.sin(a) * head * 0.7, math.cos(a) * head * 0.7
        self.poly([(x1, y1), (bx + nx, by + ny), (bx - nx, by - ny)], colour)

    def save(self, name):
        folder = os.path.dirname(os.path.join(OUT, name))
        os.makedirs(folder, exist_ok=True)
        write_png(name, self.width, self.height, lambda x, y: self.px[y][x])


INK = (40, 40, 40)
BLUE = (40, 90, 200)
WOOD = (205, 150, 90)
WOOD_DARK = (110, 70, 30)
PAPER = (250, 250, 250)
RED = (200, 40, 40)
GREEN = (40, 150, 60)
YELLOW = (245, 200, 60)


def cabinet(c, x0=7, y0=5, x1=25, y1=27):
    # The furniture the module icons act on: a wooden cabinet with a door line.
    c.frame(x0, y0, x1, y1, WOOD_DARK, WOOD, 1.5)
    mid = (x0 + x1) / 2
    c.rect(mid - 0.5, y0 + 1, mid + 0.5, y1 - 1, WOOD_DARK)
    c.rect(mid - 3, (y0 + y1) / 2 - 2, mid - 2, (y0 + y1) / 2 + 2, INK)
    c.rect(mid + 2, (y0 + y1) / 2 - 2, mid + 3, (y0 + y1) / 2 + 2, INK)


def page(c, fold=True):
    c.poly([(7, 3), (20, 3), (26, 9), (26, 29), (7, 29)], PAPER)
    c.line(7, 3, 20, 3, 1.2, INK)
    c.line(20, 3, 26, 9, 1.2, INK)
    c.line(26, 9, 26, 29, 1.2, INK)
    c.line(26, 29, 7, 29, 1.2, INK)
    c.line(7, 29, 7, 3, 1.2, INK)
    if fold:
        c.poly([(20, 3), (20, 9), (26, 9)], (210, 210, 210))


def disk(c, x0=5, y0=5, size=22):
    c.frame(x0, y0, x0 + size, y0 + size, INK, BLUE, 1.2)
    c.rect(x0 + 4, y0 + 1, x0 + size - 4, y0 + 8, PAPER)
    c.rect(x0 + size - 9, y0 + 2, x0 + size - 6, y0 + 7, INK)
    c.rect(x0 + 4, y0 + 12, x0 + size - 4, y0 + size - 1, (220, 220, 230))


def pointer(c, x, y, s=1.0, colour=(255, 255, 255), edge=INK):
    # The arrow of the selection icons and cursors, its tip at (x, y).
    pts = [(0, 0), (0, 16), (4, 12), (7, 19), (10, 18), (7, 11), (12, 11)]
    p = [(x + px * s, y + py * s) for px, py in pts]
    c.poly(p, edge)
    inner = [(x + px * s * 0.8 + 1.0 * s, y + py * s * 0.8 + 2.2 * s) for px, py in pts]
    c.poly(inner, colour)


def curved_arrow(c, cx, cy, r, start, end, colour, w=2.5):
    import math
    c.ring(cx, cy, r, w, colour, start, end)
    a = math.radians(end)
    tx, ty = cx + r * math.cos(a), cy - r * math.sin(a)
    # The head points along the turn.
    dx, dy = -math.sin(a), -math.cos(a)
    nx, ny = math.cos(a), -math.sin(a)
    h = 4.0
    c.poly([(tx + dx * h, ty + dy * h), (tx + nx * h * 0.8, ty + ny * h * 0.8), (tx - nx * h * 0.8, ty - ny * h * 0.8)], colour)


def camera_body(c, x0=3, y0=16, x1=17, y1=27):
    c.frame(x0, y0, x1, y1, INK, (90, 90, 100), 1.0)
    c.disc((x0 + x1) / 2, (y0 + y1) / 2, 3.0, (180, 200, 230))
    c.rect(x1 - 5, y0 - 2, x1 - 2, y0, INK)


def lamp(c, cx, cy, s=1.0):
    c.poly([(cx - 7 * s, cy + 2 * s), (cx + 7 * s, cy + 2 * s), (cx + 4 * s, cy - 6 * s), (cx - 4 * s, cy - 6 * s)], YELLOW)
    c.line(cx - 7 * s, cy + 2 * s, cx + 7 * s, cy + 2 * s, 1.2, INK)
    c.line(cx, cy + 2 * s, cx, cy + 10 * s, 1.5 * s, INK)
    c.line(cx - 4 * s, cy + 10 * s, cx + 4 * s, cy + 10 * s, 1.8 * s, INK)


def tape(c, x, y, s=1.0):
    c.disc(x + 8 * s, y + 8 * s, 8 * s, (240, 200, 40))
    c.disc(x + 8 * s, y + 8 * s, 3 * s, INK)
    c.rect(x + 8 * s, y + 13 * s, x + 26 * s, y + 16 * s, (240, 220, 120))
    for i in range(5):
        c.rect(x + (11 + 3 * i) * s, y + 13 * s, x + (11.6 + 3 * i) * s, y + 14.5 * s, INK)


def mirror_mark(c, x0, y0, s=1.0):
    c.line(x0 + 13 * s, y0, x0 + 13 * s, y0 + 26 * s, 1.2, (120, 120, 120))
    c.poly([(x0 + 11 * s, y0 + 5 * s), (x0 + 11 * s, y0 + 21 * s), (x0, y0 + 21 * s)], BLUE)
    c.poly([(x0 + 15 * s, y0 + 5 * s), (x0 + 15 * s, y0 + 21 * s), (x0 + 26 * s, y0 + 21 * s)], (150, 180, 230))


def brush_shape(c):
    c.line(24, 4, 14, 18, 3.0, WOOD_DARK)
    c.poly([(11, 16), (17, 20), (12, 28), (5, 27)], RED)


def cube(c, x, y, s, top, left, right):
    c.poly([(x, y + s * 0.5), (x + s, y), (x + 2 * s, y + s * 0.5), (x + s, y + s)], top)
    c.poly([(x, y + s * 0.5), (x + s, y + s), (x + s, y + 2 * s), (x, y + 1.5 * s)], left)
    c.poly([(x + 2 * s, y + s * 0.5), (x + s, y + s), (x + s, y + 2 * s), (x + 2 * s, y + 1.5 * s)], right)


def room_box(c, mode):
    # The render-mode buttons: one cabinet drawn the way the mode draws the scene.
    if mode == "wire":
        for a, b in [((6, 10), (16, 5)), ((16, 5), (26, 10)), ((26, 10), (16, 15)), ((16, 15), (6, 10)),
                     ((6, 10), (6, 24)), ((26, 10), (26, 24)), ((16, 15), (16, 29)), ((6, 24), (16, 29)),
                     ((16, 29), (26, 24))]:
            c.line(a[0], a[1], b[0], b[1], 1.2, INK)
        return
    colours = {
        "real": ((225, 180, 120), (185, 135, 80), (150, 100, 55)),
        "realplus": ((235, 195, 135), (195, 145, 90), (160, 110, 65)),
        "bw": ((245, 245, 245), (200, 200, 200), (160, 160, 160)),
        "bwplus": ((250, 250, 250), (210, 210, 210), (170, 170, 170)),
    }[mode]
    cube(c, 6, 5, 10, *colours)
    if mode.endswith("plus"):
        for a, b in [((6, 10), (16, 5)), ((16, 5), (26, 10)), ((26, 10), (16, 15)), ((16, 15), (6, 10)),
                     ((6, 10), (6, 20)), ((26, 10), (26, 20)), ((16, 15), (16, 25)), ((6, 20), (16, 25)),
                     ((16, 25), (26, 20))]:
            c.line(a[0], a[1], b[0], b[1], 1.0, INK)


def projection(c, kind):
    # The projection buttons: the room seen in that projection, with an eye mark for the fixed views.
    if kind == "persp":
        c.poly([(4, 26), (28, 26), (22, 8), (10, 8)], (200, 215, 235))
        c.line(4, 26, 10, 8, 1.2, INK)
        c.line(28, 26, 22, 8, 1.2, INK)
        c.line(10, 8, 22, 8, 1.2, INK)
        c.line(4, 26, 28, 26, 1.2, INK)
        return
    if kind == "ortho":
        cube(c, 6, 5, 10, (210, 220, 240), (160, 175, 210), (120, 135, 180))
        return
    c.frame(5, 5, 27, 27, INK, (220, 228, 240), 1.2)
    mark = {"top": (16, 16), "front": (16, 27), "back": (16, 5), "left": (5, 16), "right": (27, 16)}[kind]
    c.disc(mark[0], mark[1], 4.0, RED)
    c.disc(16, 16, 3.0, WOOD_DARK)


def cursor(name, draw):
    c = Canvas(32, 32)
    draw(c)
    c.save(name)


def app_icons():
    c = Canvas(32, 32); page(c); c.save("filenew.png")
    c = Canvas(32, 32); disk(c); c.save("filesave.png")
    c = Canvas(32, 32); disk(c, 3, 3, 20); c.line(16, 28, 29, 15, 2.5, RED); c.poly([(29, 15), (26, 13), (31, 11)], INK); c.save("filesaveas.png")
    c = Canvas(32, 32); curved_arrow(c, 17, 18, 9, 20, 170, BLUE, 3.0); c.save("undo.png")
    c = Canvas(32, 32); curved_arrow(c, 15, 18, 9, 160, 10, BLUE, 3.0); c.save("redo.png")
    c = Canvas(32, 32); cabinet(c, 11, 3, 29, 25); pointer(c, 3, 10); c.save("module_select.png")
    c = Canvas(32, 32); cabinet(c, 11, 3, 29, 25); c.frame(20, 5, 28, 23, RED, None, 1.5); pointer(c, 3, 10); c.save("module_select_e.png")
    c = Canvas(32, 32); cabinet(c, 9, 9, 23, 23)
    for (a, b, d, e) in [(16, 8, 16, 1), (16, 24, 16, 31), (8, 16, 1, 16), (24, 16, 31, 16)]:
        c.arrow(a, b, d, e, 2.0, BLUE, 4.0)
    c.save("module_move.png")
    c = Canvas(32, 32); cabinet(c, 9, 9, 23, 25); curved_arrow(c, 16, 16, 13, 100, 10, BLUE); c.rect(3, 3, 9, 4, INK); c.rect(3, 3, 4, 9, INK); c.save("module_rotate90.png")
    c = Canvas(32, 32); cabinet(c, 9, 9, 23, 25); curved_arrow(c, 16, 16, 13, 200, 20, BLUE); c.save("module_rotate.png")
    c = Canvas(32, 32); c.frame(5, 4, 19, 28, WOOD_DARK, WOOD, 1.5); c.poly([(19, 4), (28, 8), (28, 32), (19, 28)], (230, 190, 130)); c.line(19, 4, 28, 8, 1.2, WOOD_DARK); c.line(28, 8, 28, 31, 1.2, WOOD_DARK); c.rect(24, 16, 25, 20, INK); c.save("module_anim.png")
    c = Canvas(32, 32); cabinet(c, 3, 5, 19, 27); brush_shape(c); c.save("change_mat.png")
    c = Canvas(32, 32); camera_body(c, 2, 18, 16, 29)
    for (a, b, d, e) in [(22, 10, 22, 2), (22, 10, 22, 18), (22, 10, 14, 10), (22, 10, 30, 10)]:
        c.arrow(a, b, d, e, 1.8, BLUE, 3.5)
    c.save("cam_pan.png")
    c = Canvas(32, 32); camera_body(c, 2, 18, 16, 29); curved_arrow(c, 21, 11, 8, 200, 30, BLUE); c.save("cam_rotate.png")
    c = Canvas(32, 32); c.ring(13, 13, 8, 3.0, INK); c.disc(13, 13, 6.5, (200, 220, 240)); c.line(19, 19, 29, 29, 4.0, INK); c.rect(9, 12, 17, 14, INK); c.rect(12, 9, 14, 17, INK); c.save("cam_zoom.png")
    c = Canvas(32, 32); tape(c, 2, 5, 1.1); c.save("TapeMeasure.png")
    c = Canvas(32, 32); mirror_mark(c, 3, 3); c.save("mirror.png")
    c = Canvas(32, 32); lamp(c, 16, 12, 1.5); c.save("module_light.png")
    c = Canvas(32, 32); c.frame(3, 3, 29, 29, INK, (200, 220, 240), 1.0); brush_shape(c); c.save("brush.png")
    c = Canvas(32, 32); camera_body(c, 3, 9, 29, 27); c.disc(16, 18, 6.0, (180, 200, 230)); c.ring(16, 18, 6, 1.5, INK); c.save("shot.png")
    c = Canvas(32, 32); c.frame(6, 2, 26, 30, INK, (230, 230, 220), 1.2); c.rect(9, 5, 23, 11, (160, 200, 160))
    for j in range(3):
        for i in range(3):
            c.rect(9 + i * 5, 14 + j * 5, 12 + i * 5, 17 + j * 5, (90, 90, 100))
    c.save("calc.png")
    c = Canvas(32, 32); page(c, False)
    for j in range(5):
        c.rect(10, 8 + j * 4, 12, 10 + j * 4, BLUE); c.rect(14, 8.5 + j * 4, 23, 9.5 + j * 4, INK)
    c.save("mlist.png")
    c = Canvas(32, 32); cube(c, 2, 14, 7, (230, 120, 120), (190, 80, 80), (150, 50, 50)); cube(c, 16, 14, 7, (120, 200, 120), (80, 160, 80), (50, 120, 50)); cube(c, 9, 1, 7, (130, 150, 230), (90, 110, 200), (60, 80, 160)); c.save("3cubes.png")
    c = Canvas(32, 32); page(c); c.ring(17, 19, 6, 2.0, INK); c.line(21, 23, 27, 29, 3.0, INK); c.save("preview_report.png")
    c = Canvas(32, 32); c.frame(2, 8, 24, 24, INK, PAPER, 1.2); c.line(2, 8, 13, 17, 1.2, INK); c.line(24, 8, 13, 17, 1.2, INK); c.arrow(18, 26, 31, 26, 2.5, GREEN, 5.0); c.save("send_order.png")
    c = Canvas(32, 32); c.poly([(3, 14), (15, 2), (29, 2), (29, 16), (17, 28)], (240, 210, 110)); c.disc(23, 8, 2.5, PAPER); c.line(3, 14, 17, 28, 1.2, INK); c.save("price.png")
    c = Canvas(16, 16); c.frame(1, 1, 15, 15, WOOD_DARK, WOOD, 1.0); c.rect(7.5, 2, 8.5, 14, WOOD_DARK); c.rect(3, 4, 6, 5, RED); c.save("program16x16.png")
    regimes = {"10.png": "real", "6.png": "realplus", "7.png": "bw", "9.png": "bwplus", "8.png": "wire"}
    for name, mode in regimes.items():
        c = Canvas(32, 32); room_box(c, mode); c.save("regimes/" + name)
    projections = {"1.png": "persp", "2.png": "ortho", "3.png": "top", "4.png": "front", "4inv.png": "back",
                   "5.png": "left", "5inv.png": "right"}
    for name, kind in projections.items():
        c = Canvas(32, 32); projection(c, kind); c.save("regimes/" + name)


def cursors():
    # 32 x 32; the camera, measure, mirror and light cursors point at (4, 4), the others at (3, 3).
    def cross(c):
        c.line(0, 4, 8, 4, 1.0, INK); c.line(4, 0, 4, 8, 1.0, INK)

    cursor("cursorSel.png", lambda c: (pointer(c, 3, 3, 0.9), c.frame(17, 16, 29, 29, WOOD_DARK, WOOD, 1.2)))
    cursor("cursorSelEl.png", lambda c: (pointer(c, 3, 3, 0.9), c.frame(17, 16, 29, 29, RED, WOOD, 1.2)))
    cursor("cursorMove.png", lambda c: (pointer(c, 3, 3, 0.9), [c.arrow(23, 22, 23 + dx, 22 + dy, 1.5, BLUE, 3.0) for dx, dy in ((0, -8), (0, 8), (-8, 0), (8, 0))]))
    cursor("cursorRotate90.png", lambda c: (pointer(c, 3, 3, 0.9), curved_arrow(c, 22, 22, 6, 100, 10, BLUE, 2.0)))
    cursor("cursorRotate.png", lambda c: (pointer(c, 3, 3, 0.9), curved_arrow(c, 22, 22, 6, 200, 20, BLUE, 2.0)))
    cursor("cursorAnim.png", lambda c: (pointer(c, 3, 3, 0.9), c.frame(17, 15, 24, 29, WOOD_DARK, WOOD, 1.0), c.poly([(24, 15), (29, 17), (29, 31), (24, 29)], (230, 190, 130))))
    cursor("cursorMat.png", lambda c: (pointer(c, 3, 3, 0.9), c.line(29, 14, 23, 23, 2.0, WOOD_DARK), c.poly([(21, 21), (25, 24), (22, 30), (17, 29)], RED)))
    cursor("cursorCamPan.png", lambda c: (cross(c), [c.arrow(20, 20, 20 + dx, 20 + dy, 1.8, BLUE, 3.5) for dx, dy in ((0, -9), (0, 9), (-9, 0), (9, 0))]))
    cursor("cursorCamRot.png", lambda c: (cross(c), curved_arrow(c, 20, 20, 8, 200, 30, BLUE, 2.2)))
    cursor("cursorCamZoom.png", lambda c: (cross(c), c.ring(19, 19, 6, 2.0, INK), c.line(23, 23, 30, 30, 3.0, INK), c.rect(16, 18, 22, 20, INK), c.rect(18, 16, 20, 22, INK)))
    cursor("cursorTapeMeasure.png", lambda c: (cross(c), tape(c, 8, 10, 0.8)))
    cursor("cursorMirror.png", lambda c: (cross(c), mirror_mark(c, 10, 10, 0.75)))
    cursor("cursorLight.png", lambda c: (cross(c), lamp(c, 20, 17, 1.0)))


def dock_icons():
    # The content dock's buttons and tabs.
    c = Canvas(32, 32)
    c.poly([(8, 9), (24, 9), (22, 29), (10, 29)], (120, 170, 120))
    c.frame(6, 6, 26, 9, INK, (150, 200, 150), 1.0); c.rect(13, 3, 19, 6, INK)
    for x in (12, 16, 20):
        c.line(x, 12, x - 0.5 * (x - 16) / 4, 26, 1.2, (40, 90, 40))
    c.save("recycle.png")
    c = Canvas(32, 32); cabinet(c, 11, 3, 29, 25); c.frame(20, 5, 28, 23, RED, None, 1.5); c.arrow(3, 29, 17, 15, 2.0, BLUE, 4.0); c.save("context_selEl.png")
    c = Canvas(32, 32); lamp(c, 9, 10, 0.9); c.frame(16, 12, 28, 28, WOOD_DARK, WOOD, 1.2); c.disc(22, 6, 4, GREEN); c.save("def.png")
    c = Canvas(32, 32); c.disc(16, 16, 13, BLUE); c.disc(16, 9, 2.2, PAPER); c.rect(14, 13, 18, 24, PAPER); c.save("info.png")


def room_dialog_icons():
    # The wrap buttons of the room dialog: a tiled surface with a turning arrow.
    c = Canvas(16, 16)
    for i in range(4):
        for j in range(4):
            c.rect(1 + 3 * i, 4 + 3 * j, 3 + 3 * i, 6 + 3 * j, WOOD if (i + j) % 2 else WOOD_DARK)
    curved_arrow(c, 10, 6, 4.5, 180, 20, BLUE, 1.5)
    c.save("conf.png")


def context_icons():
    # The 3D view's context menu: select, delete, copy and paste a module, delete an element.
    c = Canvas(32, 32); cabinet(c, 11, 3, 29, 25); c.arrow(3, 29, 17, 15, 2.0, BLUE, 4.0); c.save("context_sel.png")
    c = Canvas(32, 32); cabinet(c, 11, 3, 29, 25); c.line(4, 17, 16, 29, 3.0, RED); c.line(16, 17, 4, 29, 3.0, RED); c.save("context_Unsel.png")
    c = Canvas(32, 32); cabinet(c, 3, 3, 17, 19); cabinet(c, 14, 12, 28, 28); c.save("context_copy.png")
    c = Canvas(32, 32); c.frame(4, 5, 22, 29, INK, (230, 200, 140), 1.2); c.rect(9, 3, 17, 7, INK); cabinet(c, 15, 13, 29, 29); c.save("context_paste.png")
    c = Canvas(32, 32); cabinet(c, 11, 3, 29, 25); c.frame(20, 5, 28, 23, RED, None, 1.5); c.line(4, 17, 16, 29, 3.0, RED); c.line(16, 17, 4, 29, 3.0, RED); c.save("context_UnselEl.png")


def browser_icons():
    # The catalogue browser's tool row: up one folder, the folder tree, search, view mode.
    c = Canvas(32, 32)
    for x in range(32):
        for y in range(32):
            if folder_shape(x, y, 32) != CLEAR:
                c.blend(x, y, folder_shape(x, y, 32), 1.0)
    c.arrow(16, 25, 16, 10, 3.0, GREEN, 7.0)
    c.save("up.png")
    c = Canvas(32, 32)
    for x in range(32):
        for y in range(32):
            if folder_shape(x, y, 32) != CLEAR:
                c.blend(x, y, folder_shape(x, y, 32), 1.0)
    c.save("dir_big.png")
    c = Canvas(32, 32); c.ring(13, 13, 8, 3.0, INK); c.disc(13, 13, 6.5, (200, 220, 240)); c.line(19, 19, 29, 29, 4.0, INK); c.save("search.png")
    c = Canvas(32, 32)
    for i in range(2):
        for j in range(2):
            c.frame(3 + 14 * i, 3 + 14 * j, 14 + 14 * i, 14 + 14 * j, INK, (200, 220, 240) if (i + j) % 2 else WOOD, 1.0)
    c.save("explore_view.PNG")


def document_icons():
    # The print preview's tools and the program's mark in the specification (32 x 33).
    c = Canvas(32, 32); c.frame(6, 3, 26, 14, INK, PAPER, 1.2); c.frame(2, 13, 30, 25, INK, (170, 170, 180), 1.2); c.frame(7, 21, 25, 30, INK, PAPER, 1.2); c.rect(10, 24, 22, 25, INK); c.save("print.png")
    c = Canvas(32, 32); page(c); c.rect(8, 18, 24, 27, RED); c.rect(10, 20, 22, 21, PAPER); c.rect(10, 23, 18, 24, PAPER); c.save("exportpdf.png")
    c = Canvas(32, 32); c.ring(13, 13, 8, 3.0, INK); c.disc(13, 13, 6.5, (200, 220, 240)); c.line(19, 19, 29, 29, 4.0, INK); c.rect(9, 12, 17, 14, INK); c.rect(12, 9, 14, 17, INK); c.save("zoomin.png")
    c = Canvas(32, 32); c.ring(13, 13, 8, 3.0, INK); c.disc(13, 13, 6.5, (200, 220, 240)); c.line(19, 19, 29, 29, 4.0, INK); c.rect(9, 12, 17, 14, INK); c.save("zoomout.png")
    c = Canvas(32, 33); c.frame(3, 4, 29, 30, WOOD_DARK, WOOD, 1.5); c.rect(15.5, 5, 16.5, 29, WOOD_DARK); c.rect(8, 15, 12, 17, INK); c.rect(20, 15, 24, 17, INK); c.save("tovel_logo.png")


def report_type_icons():
    # The report type manager, the string chooser and the report dialog.
    c = Canvas(32, 32); c.rect(13, 5, 19, 27, GREEN); c.rect(5, 13, 27, 19, GREEN); c.save("plus.png")
    c = Canvas(32, 32); c.rect(5, 13, 27, 19, RED); c.save("minus.png")
    c = Canvas(32, 32); c.line(7, 25, 21, 11, 4.0, INK); c.ring(23, 9, 5, 3.0, INK, 200, 430); c.save("tool.png")
    c = Canvas(32, 32); c.arrow(27, 16, 4, 16, 4.0, BLUE, 9.0); c.save("left.png")
    c = Canvas(32, 32); c.arrow(5, 16, 28, 16, 4.0, BLUE, 9.0); c.save("right.png")
    c = Canvas(32, 32); c.frame(2, 8, 30, 24, GREEN, (200, 235, 200), 1.5); c.ring(16, 16, 5, 2.0, GREEN); c.save("money.png")
    c = Canvas(32, 32); page(c); c.ring(15, 17, 6, 2.0, INK); c.line(19, 21, 26, 28, 3.0, INK); c.save("preview.png")


def startup_icons():
    # The start-up choice dialog's four large buttons and the help browser's home button.
    c = Canvas(150, 150)
    c.poly([(30, 12), (96, 12), (124, 40), (124, 138), (30, 138)], PAPER)
    for a, b, d, e in [(30, 12, 96, 12), (96, 12, 124, 40), (124, 40, 124, 138), (124, 138, 30, 138), (30, 138, 30, 12)]:
        c.line(a, b, d, e, 4.0, INK)
    c.poly([(96, 12), (96, 40), (124, 40)], (210, 210, 210))
    c.disc(100, 112, 30, GREEN); c.rect(94, 94, 106, 130, PAPER); c.rect(82, 106, 118, 118, PAPER)
    c.save("start_dialog_create_project.png")
    c = Canvas(150, 150)
    c.poly([(8, 36), (56, 36), (66, 48), (142, 48), (142, 132), (8, 132)], (200, 150, 60))
    c.frame(38, 20, 112, 110, INK, PAPER, 3.0)
    for y in (40, 56, 72, 88):
        c.rect(50, y, 100, y + 4, BLUE)
    c.poly([(8, 132), (26, 66), (150, 66), (142, 132)], (235, 190, 90))
    c.line(8, 132, 142, 132, 3.0, WOOD_DARK)
    c.save("start_dialog_open_project.png")
    c = Canvas(150, 150)
    c.frame(14, 20, 96, 134, WOOD_DARK, WOOD, 5.0); c.rect(53, 24, 57, 130, WOOD_DARK)
    c.rect(40, 70, 46, 86, INK); c.rect(64, 70, 70, 86, INK)
    c.ring(104, 90, 26, 9.0, INK); c.disc(104, 90, 21, (200, 220, 240)); c.line(122, 110, 144, 136, 12.0, INK)
    c.save("start_dialog_open_examples.png")
    c = Canvas(150, 150)
    c.disc(75, 75, 66, BLUE)
    c.ring(75, 56, 22, 13.0, PAPER, 330, 180)
    c.line(93, 68, 75, 86, 13.0, PAPER); c.line(75, 84, 75, 98, 13.0, PAPER); c.disc(75, 118, 8.5, PAPER)
    c.save("start_dialog_help.png")
    c = Canvas(32, 32)
    c.poly([(16, 3), (30, 16), (26, 16), (26, 29), (6, 29), (6, 16), (2, 16)], (230, 120, 90))
    c.line(2, 16, 16, 3, 1.5, INK); c.line(16, 3, 30, 16, 1.5, INK)
    c.rect(13, 19, 19, 29, WOOD_DARK); c.rect(8, 18, 11, 21, PAPER)
    c.save("home.png")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png("log.png", 16, 16, log_icon)
    write_png("cancel.png", 16, 16, cancel_icon)
    write_png("folder.png", 150, 150, folder_icon)
    write_png("fileopen.png", 32, 32, fileopen_icon)
    write_png("def_module_icon.png", 150, 150, module_icon)
    write_png("hard.png", 16, 16, hard_icon)
    app_icons()
    room_dialog_icons()
    dock_icons()
    context_icons()
    browser_icons()
    document_icons()
    report_type_icons()
    startup_icons()
    cursors()
