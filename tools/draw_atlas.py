#!/usr/bin/python3
"""Draws the game's art, the 128 x 128 atlas, into assets/atlas.png.

Usage: tools/draw_atlas.py [OUTPUT.png]   (default: assets/atlas.png beside this folder)

The PNG is the art's source of truth: touch it up in any paint program afterwards, or change
this script and run it again (it overwrites hand edits). Colours are picked in the atlas's own
5-bit steps (0..31 per channel), so the converter stores exactly what is drawn here. Light falls
from the top left on everything.
"""

import math
import os
import sys

from shared import ROOT, write_png

SIZE = 128
TILE = 16

# The sides of a square and which of them each piece connects.
UP, RIGHT, DOWN, LEFT = 0, 1, 2, 3
PIECE_SIDES = [
    (),                       # 0 empty plate
    (UP, DOWN),               # 1 vertical straight
    (RIGHT, LEFT),            # 2 horizontal straight
    (DOWN, LEFT),             # 3 corner down-left
    (UP, LEFT),               # 4 corner up-left
    (UP, RIGHT),              # 5 corner up-right
    (RIGHT, DOWN),            # 6 corner right-down
    (UP, RIGHT, DOWN, LEFT),  # 7 cross
]
PORT_SIDES = [RIGHT, DOWN, LEFT, UP]  # the open side of sources 8..11, and of drains 12..15

# The goo's half-channel for each side, (x0, y0, x1, y1) with x1 and y1 excluded. A pipe's
# channel is exactly the union of these for its connected sides, so goo fills it and no more.
GOO_RECT = {UP: (6, 0, 10, 10), RIGHT: (6, 6, 16, 10), DOWN: (6, 6, 10, 16), LEFT: (0, 6, 10, 10)}

BLACK = (0, 0, 0)  # inside a tile, the channel and nothing else

# The two tile sets, 5-bit colours. Odd levels show the steel set, even levels the copper set.
STEEL = {
    "plate": (8, 10, 13),
    "plate_hi": (13, 15, 18),
    "plate_lo": (4, 5, 7),
    "plate_shadow": (5, 6, 9),
    "fleck": (9, 11, 14),
    "outline": (2, 3, 5),
    "hi": (27, 29, 31),
    "light": (20, 22, 25),
    "mid": (15, 17, 21),
    "dark": (10, 12, 15),
    "lo": (6, 7, 10),
    "wall": 3,  # wall thickness, texels
    "collars": True,  # joint rings at the square's edges
    "rivets": False,
    "tank": 6.4,  # radius of a source's tank
    "basin": 2,  # a drain's basin: its inset from the square's edge
}
COPPER = {
    "plate": (10, 8, 5),
    "plate_hi": (16, 13, 8),
    "plate_lo": (5, 3, 2),
    "plate_shadow": (6, 4, 3),
    "fleck": (11, 9, 6),
    "outline": (3, 2, 1),
    "hi": (31, 25, 16),
    "light": (28, 17, 9),
    "mid": (22, 11, 6),
    "dark": (16, 7, 4),
    "lo": (10, 4, 2),
    "rivet_hi": (27, 24, 17),
    "rivet": (18, 15, 10),
    "rivet_lo": (6, 4, 3),
    "wall": 2,
    "collars": False,
    "rivets": True,
    "tank": 6.0,
    "basin": 3,
}
GOO = {"hi": (24, 31, 20), "light": (11, 29, 9), "mid": (4, 23, 4), "lo": (1, 14, 2)}
GLASS = (3, 11, 6)  # the window in a source's tank
PLUG = {"hi": (30, 30, 30), "light": (23, 23, 23), "mid": (17, 17, 17), "lo": (10, 10, 10)}


def rect_points(x0, y0, x1, y1):
    return {(x, y) for y in range(y0, y1) for x in range(x0, x1)}


def channel_of(sides):
    points = set()
    for side in sides:
        points |= rect_points(*GOO_RECT[side])
    return points


def in_tile(point):
    return 0 <= point[0] < TILE and 0 <= point[1] < TILE


def ring_around(points, exclude):
    """The texels touching `points` (diagonals too) that are in neither set."""
    ring = set()
    for x, y in points:
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                q = (x + dx, y + dy)
                if in_tile(q) and q not in points and q not in exclude:
                    ring.add(q)
    return ring


def nearest(points, x, y):
    """Distance from (x, y) to the nearest of `points`, and the offset from it."""
    best = min(points, key=lambda p: (p[0] - x) ** 2 + (p[1] - y) ** 2)
    return math.hypot(best[0] - x, best[1] - y), x - best[0], y - best[1]


def light_on(dx, dy):
    """How squarely a surface whose outward normal is (dx, dy) faces the light: -1..1."""
    length = math.hypot(dx, dy)
    return 0.0 if length == 0 else -(dx + dy) / (length * math.sqrt(2))


class Tile:
    """One 16 x 16 tile being drawn; every texel opaque."""

    def __init__(self):
        self.pixels = {}

    def set(self, point, colour):
        if in_tile(point):
            self.pixels[point] = colour


def draw_plate(tile, style):
    """The square's plate, raised by a one-texel bevel, with a few flecks of wear."""
    for y in range(TILE):
        for x in range(TILE):
            colour = style["plate"]
            if x == 0 or y == 0:
                colour = style["plate_hi"]
            if x == TILE - 1 or y == TILE - 1:
                colour = style["plate_lo"]
            if (x, y) in ((0, TILE - 1), (TILE - 1, 0)):
                colour = style["plate"]
            tile.set((x, y), colour)
    for point in ((4, 3), (11, 12)):
        tile.set(point, style["fleck"])
    if style["rivets"]:
        for cx, cy in ((1, 1), (13, 1), (1, 13), (13, 13)):
            tile.set((cx, cy), style["rivet_hi"])
            tile.set((cx + 1, cy), style["rivet"])
            tile.set((cx, cy + 1), style["rivet"])
            tile.set((cx + 1, cy + 1), style["rivet_lo"])
            tile.set((cx + 2, cy + 2), style["plate_shadow"])


def collar_points(sides, style):
    """Joint rings where a pipe meets the edge of its square, one texel wider than the pipe."""
    points = set()
    if not style["collars"]:
        return points
    low, high = 6 - style["wall"] - 1, 10 + style["wall"] + 1
    for side in sides:
        points |= {
            UP: rect_points(low, 0, high, 2),
            DOWN: rect_points(low, 14, high, 16),
            LEFT: rect_points(0, low, 2, high),
            RIGHT: rect_points(14, low, 16, high),
        }[side]
    return points


def band_points(sides, style):
    """Bright solder bands a little way in from each joint, where there are no rings."""
    points = set()
    if style["collars"]:
        return points
    for side in sides:
        points |= {
            UP: rect_points(0, 2, TILE, 3),
            DOWN: rect_points(0, 13, TILE, 14),
            LEFT: rect_points(2, 0, 3, TILE),
            RIGHT: rect_points(13, 0, 14, TILE),
        }[side]
    return points


def wall_colour(style, depth, dx, dy):
    """A pipe wall is a rounded lip: its outer face catches the light on the top left side of
    the channel, its inner face on the bottom right side."""
    face = light_on(dx, dy)
    outer = depth > style["wall"] - 0.7
    inner = depth <= 1.5
    if outer and face > 0.3:
        return "hi"
    if outer and face < -0.3:
        return "lo"
    if inner and face > 0.3:
        return "dark"
    if inner and face < -0.3:
        return "light"
    return "mid"


def brighter(name):
    return {"lo": "dark", "dark": "mid", "mid": "light", "light": "hi"}.get(name, name)


def draw_pipe(tile, style, channel, sides, housing=frozenset()):
    """Walls around the channel, joint rings, an outline and a drop shadow on the plate."""
    reach = style["wall"] + 0.3
    collars = collar_points(sides, style) - channel
    walls = {(x, y) for y in range(TILE) for x in range(TILE)
             if (x, y) not in channel and nearest(channel, x, y)[0] <= reach}
    body = walls | collars | set(housing)
    outline = ring_around(body | channel, ())
    solid = body | outline | channel
    for x, y in solid:
        if (x + 1, y + 1) not in solid:
            tile.set((x + 1, y + 1), style["plate_shadow"])
    for point in outline:
        tile.set(point, style["outline"])
    bands = band_points(sides, style)
    for x, y in walls | collars:
        depth, dx, dy = nearest(channel, x, y)
        if (x, y) in collars:
            face = light_on(dx, dy)
            if depth > reach:  # the ring's rim, standing out past the pipe
                name = "hi" if face > 0.3 else "lo" if face < -0.3 else "light"
            else:
                name = brighter(wall_colour(style, depth, dx, dy))
            # A seam where the ring meets the pipe.
            if name != "lo" and any((x + ox, y + oy) in walls - collars
                                    for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                name = "dark"
        else:
            name = wall_colour(style, depth, dx, dy)
            if (x, y) in bands:
                name = brighter(name)
        tile.set((x, y), style[name])
    for point in channel:
        tile.set(point, BLACK)


def pipe_tile(style, sides):
    tile = Tile()
    draw_plate(tile, style)
    if sides:
        draw_pipe(tile, style, channel_of(sides), sides)
    return tile


def disc_points(radius):
    return {(x, y) for y in range(TILE) for x in range(TILE)
            if math.hypot(x - 7.5, y - 7.5) <= radius}


def shade_dome(tile, points, style, radius):
    """A source's round tank, bulging toward the light from the top left."""
    for x, y in points:
        nx, ny = (x - 7.5) / radius, (y - 7.5) / radius
        rim = math.hypot(nx, ny)
        light = -(nx + ny) / math.sqrt(2)
        if light > 0.7 and 0.45 < rim < 0.85:
            name = "hi"
        elif light > 0.25:
            name = "light"
        elif light > -0.3:
            name = "mid"
        elif light > -0.7 or rim < 0.7:
            name = "dark"
        else:
            name = "lo"
        tile.set((x, y), style[name])
    for bolt in ((4, 4), (11, 4), (4, 11), (11, 11)):
        tile.set(bolt, style["hi"])
        tile.set((bolt[0] + 1, bolt[1] + 1), style["lo"])


def shade_basin(tile, inset, style):
    """A drain's square basin: a raised rim, then a floor sunk below it, so the light catches
    the rim's top left and the basin's far, bottom right wall."""
    low, high = inset, TILE - 1 - inset
    for y in range(low, high + 1):
        for x in range(low, high + 1):
            ring = min(x - low, y - low, high - x, high - y)
            if ring == 0:  # the rim
                name = "hi" if x == low or y == low else "lo" if x == high or y == high else "mid"
            elif ring == 1:  # the basin's inner wall
                name = "lo" if x == low + 1 or y == low + 1 else "light"
            else:
                name = "dark"
            tile.set((x, y), style[name])
    tile.set((low, high), style["mid"])
    tile.set((high, low), style["mid"])


def basin_points(inset):
    return rect_points(inset, inset, TILE - inset, TILE - inset)


def far_end(side):
    """The 3 x 4 end of the open side's goo rectangle, opposite the opening."""
    return {
        RIGHT: rect_points(6, 6, 9, 10),
        LEFT: rect_points(7, 6, 10, 10),
        DOWN: rect_points(6, 6, 10, 9),
        UP: rect_points(6, 7, 10, 10),
    }[side]


def shade_lump(tile, points, palette):
    """A small lump lit from the top left: light top and left, dark bottom and right, a glint."""
    xs = sorted({p[0] for p in points})
    ys = sorted({p[1] for p in points})
    for x, y in points:
        name = "mid"
        if x == xs[-1] or y == ys[-1]:
            name = "lo"
        if (x == xs[0] or y == ys[0]) and not (x == xs[-1] or y == ys[-1]):
            name = "light"
        tile.set((x, y), palette[name])
    tile.set((xs[0], ys[0]), palette["hi"])


def special_tile(style, side, source):
    """A source, a domed tank with its goo showing through a window, or a drain, a square basin
    closed by a grey plug; either with a pipe stub to its open side and the channel running from
    the goo or the plug to that side."""
    tile = Tile()
    draw_plate(tile, style)
    channel = channel_of((side,))
    housing = disc_points(style["tank"]) if source else basin_points(style["basin"])
    draw_pipe(tile, style, channel, (side,), housing)
    end = far_end(side)
    if source:
        shade_dome(tile, housing, style, style["tank"] + 0.5)
        for point in ring_around(end, channel):
            tile.set(point, GLASS)
    else:
        shade_basin(tile, style["basin"], style)
    for point in channel - end:
        tile.set(point, BLACK)
    shade_lump(tile, end, GOO if source else PLUG)
    return tile


def blit(image, tile, left, top):
    for (x, y), colour in tile.pixels.items():
        image[top + y][left + x] = colour + (True,)


def draw_tiles(image, top, style):
    for t, sides in enumerate(PIECE_SIDES):
        blit(image, pipe_tile(style, sides), 16 * t, top)
    for i, side in enumerate(PORT_SIDES):
        blit(image, special_tile(style, side, source=True), 16 * i, top + 16)
        blit(image, special_tile(style, side, source=False), 16 * (i + 4), top + 16)


# Digit strokes, 4 x 7; each becomes white with a black outline filling a 6 x 9 box.
DIGITS = [
    [".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],  # 0
    ["..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"],  # 1
    [".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"],  # 2
    ["###.", "...#", "...#", ".##.", "...#", "...#", "###."],  # 3
    ["..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."],  # 4
    ["####", "#...", "###.", "...#", "...#", "#..#", ".##."],  # 5
    [".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."],  # 6
    ["####", "...#", "...#", "..#.", "..#.", ".#..", ".#.."],  # 7
    [".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."],  # 8
    [".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."],  # 9
]
MINUS = ["####"]
WHITE = (31, 31, 31)


def draw_glyph(image, rows, left, top):
    strokes = {(left + x, top + y) for y, row in enumerate(rows) for x, c in enumerate(row)
               if c == "#"}
    for x, y in strokes:
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                image[y + dy][x + dx] = BLACK + (True,)
    for x, y in strokes:
        image[y][x] = WHITE + (True,)


# Banner letters, 18 texels tall, strokes three texels thick.
LETTERS = {
    "D": [
        "#########...",
        "##########..",
        "###########.",
        "###.....####",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###......###",
        "###.....####",
        "###########.",
        "##########..",
        "#########...",
    ],
    "e": [
        "..######..",
        ".########.",
        "####..####",
        "###....###",
        "##########",
        "##########",
        "##########",
        "###.......",
        "###.......",
        "####....##",
        ".#########",
        "..#######.",
        "...#####..",
    ],
    "a": [
        ".#######..",
        "#########.",
        "##....####",
        ".......###",
        "..########",
        ".#########",
        "####...###",
        "###....###",
        "###....###",
        "###...####",
        "##########",
        ".#########",
        "..####.###",
    ],
    "t": [
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "#######",
        "#######",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "..#####",
        "...####",
        "....###",
    ],
    "h": [
        "###.......",
        "###.......",
        "###.......",
        "###.......",
        "###.......",
        "###.#####.",
        "##########",
        "#####..###",
        "####...###",
        "###....###",
        "###....###",
        "###....###",
        "###....###",
        "###....###",
        "###....###",
        "###....###",
        "###....###",
        "###....###",
    ],
    "W": [
        "###...........###",
        "###...........###",
        "###...........###",
        "###...........###",
        "###...........###",
        "###...........###",
        "###....###....###",
        "###....###....###",
        "###....###....###",
        "###....###....###",
        "###....###....###",
        "###....###....###",
        "###....###....###",
        "###....###....###",
        "###....###....###",
        "####..#####..####",
        ".###############.",
        "..######.######..",
    ],
    "i": ["###", "###", "###", "...", "..."] + ["###"] * 13,
    "n": [
        "###.#####.",
        "##########",
        "#####..###",
        "####...###",
    ] + ["###....###"] * 9,
    "!": ["###"] * 12 + [".#.", "...", "..."] + ["###"] * 3,
}
LETTER_HEIGHT = 18
DEATH = {"hi": (31, 21, 17), "top": (30, 11, 8), "mid": (25, 6, 5), "low": (18, 3, 3),
         "edge": (12, 1, 2), "outline": (5, 0, 1), "shadow": (2, 0, 0)}
WIN = {"hi": (24, 31, 19), "top": (11, 29, 8), "mid": (4, 24, 5), "low": (2, 17, 3),
       "edge": (1, 10, 2), "outline": (0, 4, 1), "shadow": (0, 1, 0)}


def draw_banner(image, text, left, palette):
    """Centred glossy letters with an outline and a drop shadow; the rest stays transparent."""
    strokes = set()
    x = 0
    for ch in text:
        rows = LETTERS[ch]
        top = LETTER_HEIGHT - len(rows)
        for y, row in enumerate(rows):
            for cx, c in enumerate(row):
                if c == "#":
                    strokes.add((x + cx, top + y))
        x += len(rows[0]) + 2
    width = x - 2 + 3  # outline on both sides, shadow on the right
    height = LETTER_HEIGHT + 3
    ox = left + (64 - width) // 2 + 1
    oy = 96 + (32 - height) // 2 + 1
    letters = {(ox + x, oy + y) for x, y in strokes}
    outline = {(x + dx, y + dy) for x, y in letters for dx in (-1, 0, 1) for dy in (-1, 0, 1)}
    outline -= letters
    for x, y in outline:
        for q in ((x + 1, y + 1), (x + 1, y), (x, y + 1)):
            if q not in outline and q not in letters:
                image[q[1]][q[0]] = palette["shadow"] + (True,)
    for x, y in outline:
        image[y][x] = palette["outline"] + (True,)
    for x, y in letters:
        row = y - oy
        name = "top" if row < 6 else "mid" if row < 12 else "low"
        if (x - 1, y) not in letters or (x, y - 1) not in letters:
            name = "hi" if row < 9 else "top"
        elif (x + 1, y) not in letters or (x, y + 1) not in letters:
            name = "edge"
        image[y][x] = palette[name] + (True,)


def draw_atlas():
    image = [[(0, 0, 0, False)] * SIZE for _ in range(SIZE)]
    draw_tiles(image, 0, STEEL)
    draw_tiles(image, 32, COPPER)
    for d, rows in enumerate(DIGITS):
        draw_glyph(image, rows, 8 * d + 2, 82)
    draw_glyph(image, MINUS, 83, 85)
    draw_banner(image, "Death", 0, DEATH)
    draw_banner(image, "Win!", 64, WIN)
    return image


def rgba_bytes(image):
    """The drawn image as 8-bit RGBA bytes: 5-bit steps scaled to 0..255, the undrawn
    texels fully transparent."""
    raw = bytearray()
    for row in image:
        for r, g, b, opaque in row:
            raw += bytes((r * 255 // 31, g * 255 // 31, b * 255 // 31, 255)) if opaque else bytes(4)
    return bytes(raw)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "atlas.png")
    write_png(path, SIZE, SIZE, rgba_bytes(draw_atlas()), alpha=True)


if __name__ == "__main__":
    main()
