#!/usr/bin/env python3
# draw_artwork.py - draws the widget library's icons from simple shapes and writes them as PNG files.
# Run it in this directory to make the images again; it needs nothing but the Python standard library.
import math
import struct
import zlib

SIZE = 64
SAMPLES = 4


def png(path, pixels):
    rows = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                chunk(b"IEND", b""))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def inside_polygon(px, py, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


class Canvas:
    def __init__(self):
        self.layers = []

    def polygon(self, points, colour):
        self.layers.append((lambda x, y: inside_polygon(x, y, points), colour))

    def line(self, points, width, colour):
        def hit(x, y):
            return any(segment_distance(x, y, *points[i], *points[i + 1]) <= width / 2
                       for i in range(len(points) - 1))
        self.layers.append((hit, colour))

    def ring(self, cx, cy, radius, width, colour):
        self.layers.append((lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) <= width / 2, colour))

    def disc(self, cx, cy, radius, colour):
        self.layers.append((lambda x, y: math.hypot(x - cx, y - cy) <= radius, colour))

    def render(self):
        pixels = []
        for y in range(SIZE):
            row = []
            for x in range(SIZE):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        fx, fy = x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES
                        colour = None
                        for hit, c in self.layers:
                            if hit(fx, fy):
                                colour = c
                        if colour:
                            acc[0] += colour[0]
                            acc[1] += colour[1]
                            acc[2] += colour[2]
                            acc[3] += 255
                n = SAMPLES * SAMPLES
                alpha = acc[3] / n
                if alpha == 0:
                    row += [0, 0, 0, 0]
                else:
                    row += [round(acc[0] * 255 / acc[3]), round(acc[1] * 255 / acc[3]),
                            round(acc[2] * 255 / acc[3]), round(alpha)]
            pixels.append(row)
        return pixels


NAVY = (31, 58, 120)
BLUE = (70, 130, 200)
GREEN = (40, 150, 60)
AMBER = (220, 170, 50)
PAPER = (245, 240, 225)
DARK = (60, 60, 60)
MAROON = (130, 30, 40)


def arrow(up):
    c = Canvas()
    head = [(32, 6), (56, 32), (42, 32), (42, 58), (22, 58), (22, 32), (8, 32)]
    if not up:
        head = [(x, SIZE - y) for x, y in head]
    c.polygon(head, BLUE)
    return c


def book():
    c = Canvas()
    c.polygon([(12, 8), (52, 8), (52, 56), (12, 56)], MAROON)
    c.polygon([(18, 12), (48, 12), (48, 52), (18, 52)], PAPER)
    c.line([(24, 22), (42, 22)], 3, DARK)
    c.line([(24, 30), (42, 30)], 3, DARK)
    c.line([(24, 38), (36, 38)], 3, DARK)
    return c


def edit():
    c = Canvas()
    c.line([(16, 48), (48, 16)], 12, AMBER)
    c.polygon([(7, 57), (10, 42), (22, 54)], DARK)
    c.line([(44, 20), (50, 14)], 12, MAROON)
    return c


def edit_find():
    c = Canvas()
    c.disc(26, 26, 15, (220, 235, 250))
    c.ring(26, 26, 15, 6, NAVY)
    c.line([(37, 37), (56, 56)], 8, DARK)
    return c


def check():
    c = Canvas()
    c.line([(10, 34), (26, 50), (54, 14)], 9, GREEN)
    return c


def file_open():
    c = Canvas()
    c.polygon([(6, 14), (24, 14), (28, 20), (56, 20), (56, 54), (6, 54)], AMBER)
    c.polygon([(6, 54), (16, 30), (62, 30), (56, 54)], (240, 200, 90))
    return c


def expression():
    c = Canvas()
    c.line([(22, 8), (12, 8), (12, 56), (22, 56)], 5, NAVY)
    c.line([(42, 8), (52, 8), (52, 56), (42, 56)], 5, NAVY)
    c.line([(24, 32), (40, 32)], 4, MAROON)
    c.line([(32, 24), (32, 40)], 4, MAROON)
    return c


# The program's own icons draw with the primitives above; they import this file without drawing these.
if __name__ == "__main__":
    for name, canvas in [("arrow-up", arrow(True)), ("arrow-down", arrow(False)), ("book", book()),
                         ("edit", edit()), ("edit-find", edit_find()), ("check", check()),
                         ("file-open", file_open()), ("expression", expression())]:
        png(name + ".png", canvas.render())
