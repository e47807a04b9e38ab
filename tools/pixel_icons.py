#!/usr/bin/env python3
"""The small frames of the icons, drawn for their size: 16, 32 and 48 pixels.

    tools/pixel_icons.py FOLDER     writes zelvato-16/32/48.png and quorinex-16/32/48.png there

A frame scaled down from the 256-pixel drawing blurs: its edges go half transparent and a line
of two pixels becomes a grey smear of three. These are drawn on the pixel grid of their own size
instead, every pixel either the shape's colour or clear, from one design whose measures each
size sets for itself (how thick a line is, where it stands). The 64, 128 and 256 pixel frames
come from the SVG drawings (tools/make_icons.sh).
"""
import math
import pathlib
import struct
import sys
import zlib

NAVY = (0x1D, 0x35, 0x57, 255)
TEAL = (0x1F, 0x7A, 0x8C, 255)
WHITE = (0xFF, 0xFF, 0xFF, 255)
SUN = (0xE7, 0x6F, 0x51, 255)
RAYS = (0xF4, 0xA2, 0x61, 255)
PURPLE = (0x80, 0x00, 0x80, 255)
CLEAR = (0, 0, 0, 0)


class Canvas:
    def __init__(self, size: int):
        self.size = size
        self.pixels = [CLEAR] * (size * size)

    def fill(self, inside, colour):
        """Every pixel whose middle is inside the shape (a test of x, y) takes the colour."""
        for y in range(self.size):
            for x in range(self.size):
                if inside(x + 0.5, y + 0.5):
                    self.pixels[y * self.size + x] = colour

    def rect(self, left, top, right, bottom, colour, radius=0):
        """Pixels left..right-1, top..bottom-1, the corners cut round by radius."""
        def inside(x, y):
            if not (left <= x < right and top <= y < bottom):
                return False
            cx = min(max(x, left + radius), right - radius)
            cy = min(max(y, top + radius), bottom - radius)
            return math.hypot(x - cx, y - cy) <= radius
        self.fill(inside, colour)

    def disc(self, cx, cy, outer, colour, inner=0.0):
        self.fill(lambda x, y: inner <= math.hypot(x - cx, y - cy) <= outer, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        """A line of that width between two points, its ends square."""
        length = math.hypot(x1 - x0, y1 - y0)
        ux, uy = (x1 - x0) / length, (y1 - y0) / length

        def inside(x, y):
            along = (x - x0) * ux + (y - y0) * uy
            across = abs(-(x - x0) * uy + (y - y0) * ux)
            return -width / 2 <= along <= length + width / 2 and across <= width / 2
        self.fill(inside, colour)

    def png(self) -> bytes:
        rows = b"".join(b"\0" + b"".join(bytes(p) for p in
                                        self.pixels[y * self.size:(y + 1) * self.size])
                        for y in range(self.size))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


# The calendar's measures at 32 and 48 pixels: the page's sides and the outline's width,
# the corners' radius, the teal band's bottom, the rings' width and where they stand, the
# sun's middle and radius, its rays' width, length and distance, the arrow's row, width, ends
# and the length of its heads.
CALENDAR = {
    32: dict(page=(2, 5, 30, 30), line=2, radius=3, band=12, ring=2, rings=(8, 22),
             ring_top=1, sun=(16, 17), sun_r=3.2, ray=2, ray_len=2, ray_at=5.5, arrow_y=25,
             arrow_w=2, arrow=(8, 24), head=4),
    48: dict(page=(3, 7, 45, 45), line=3, radius=5, band=18, ring=3, rings=(12, 33),
             ring_top=1, sun=(24, 25.5), sun_r=4.6, ray=2, ray_len=3, ray_at=8, arrow_y=37.5,
             arrow_w=3, arrow=(12, 36), head=6),
}


# At 16 pixels every pixel is a choice: the frames are drawn pixel by pixel. N navy, T teal,
# W white, S sun, R rays, Q the maker's purple, . clear.
GRIDS = {
    "zelvato": """
        ....N......N....
        ....N......N....
        ..NNNNNNNNNNNN..
        .NTTNTTTTTTNTTN.
        .NTTTTTTTTTTTTN.
        .NNNNNNNNNNNNNN.
        .NWWWWWRRWWWWWN.
        .NWWWWWSSWWWWWN.
        .NWWRWSSSSWRWWN.
        .NWWRWSSSSWRWWN.
        .NWWWWWSSWWWWWN.
        .NWWNWWWWWWNWWN.
        .NWNNNNNNNNNNWN.
        .NWWNWWWWWWNWWN.
        ..NNNNNNNNNNNN..
        ................""",
    "quorinex": """
        ..QQQQQQQQQQQQ..
        .QQQQQQQQQQQQQQ.
        QQQQQWWWWWQQQQQQ
        QQQQWWWWWWWQQQQQ
        QQQWWWQQQWWWQQQQ
        QQQWWQQQQQWWQQQQ
        QQQWWQQQQQWWQQQQ
        QQQWWQQQQQWWQQQQ
        QQQWWWQQQWWWQQQQ
        QQQQWWWWWWWQQQQQ
        QQQQQWWWWWWWQQQQ
        QQQQQQQQQQWWWQQQ
        QQQQQQQQQQQWWWQQ
        QQQQQQQQQQQQWQQQ
        .QQQQQQQQQQQQQQ.
        ..QQQQQQQQQQQQ..""",
}
COLOURS = {"N": NAVY, "T": TEAL, "W": WHITE, "S": SUN, "R": RAYS, "Q": PURPLE, ".": CLEAR}


def grid(name: str) -> Canvas:
    rows = GRIDS[name].split()
    c = Canvas(len(rows))
    c.pixels = [COLOURS[ch] for row in rows for ch in row]
    return c


def calendar(size: int) -> Canvas:
    if size == 16:
        return grid("zelvato")
    m = CALENDAR[size]
    c = Canvas(size)
    left, top, right, bottom = m["page"]
    t = m["line"]
    c.rect(left, top, right, bottom, NAVY, m["radius"])
    c.rect(left + t, top + t, right - t, bottom - t, WHITE, max(m["radius"] - t, 0))
    c.rect(left + t, top + t, right - t, m["band"], TEAL, max(m["radius"] - t, 0))
    c.rect(left + t, m["band"] - t, right - t, m["band"], NAVY)
    for x in m["rings"]:
        c.rect(x, m["ring_top"], x + m["ring"], top + t + 1, NAVY)
    sx, sy = m["sun"]
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        start, end = m["ray_at"], m["ray_at"] + m["ray_len"]
        c.line(sx + dx * start, sy + dy * start, sx + dx * (end - 0.01), sy + dy * (end - 0.01),
               m["ray"], RAYS)
    c.disc(sx, sy, m["sun_r"], SUN)
    y, w = m["arrow_y"], m["arrow_w"]
    a, b = m["arrow"]
    h = m["head"]
    c.rect(a, round(y - w / 2), b, round(y + w / 2), NAVY)
    for tip, back in ((a, a + h), (b, b - h)):
        c.line(tip, y, back, y - h, w, NAVY)
        c.line(tip, y, back, y + h, w, NAVY)
    return c


# The maker's Q at 32 and 48 pixels: the square's corner radius, the ring's middle, outer and inner
# radius, and its tail's ends and width.
MAKER = {
    32: dict(radius=6, ring=(15.5, 15, 9.6, 5.8), tail=((19, 19), (25.5, 25.5)), tail_w=4),
    48: dict(radius=9, ring=(23, 22.5, 14.3, 8.8), tail=((28, 28), (38.5, 38.5)), tail_w=6),
}


def maker(size: int) -> Canvas:
    if size == 16:
        return grid("quorinex")
    m = MAKER[size]
    c = Canvas(size)
    c.rect(0, 0, size, size, PURPLE, m["radius"])
    cx, cy, outer, inner = m["ring"]
    c.disc(cx, cy, outer, WHITE, inner)
    (x0, y0), (x1, y1) = m["tail"]
    c.line(x0, y0, x1, y1, m["tail_w"], WHITE)
    return c


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = pathlib.Path(sys.argv[1])
    for size in (16, 32, 48):
        (folder / f"zelvato-{size}.png").write_bytes(calendar(size).png())
        (folder / f"quorinex-{size}.png").write_bytes(maker(size).png())
    return 0


if __name__ == "__main__":
    sys.exit(main())
