"""Reads the game's words back from a picture of its window, by the font's own glyphs: the
build's font_glyphs.cpp (made by tools/font_converter from the font the game compiles in) holds
each character's 6 x 12 bitmap. Text is drawn one texel a virtual-screen unit, so each unit of
the picture is matched, by its colour at the unit's centre, against the glyphs' cells.
"""

import os
import re

CHAR_W, CHAR_H = 6, 12
VIRTUAL_W, VIRTUAL_H = 256, 192


def glyph_file():
    build = os.environ.get("GLOMBA_BUILD_DIR")
    if not build:
        raise RuntimeError("GLOMBA_BUILD_DIR must name the build folder (ctest sets it)")
    return os.path.join(build, "src", "render", "font_glyphs.cpp")


_glyphs = None


def glyphs():
    """Each inked glyph's cell, as twelve rows of '0' and '1', to its character. Where two
    characters share a bitmap, the lower code point (plain ASCII) reads back."""
    global _glyphs
    if _glyphs is None:
        with open(glyph_file()) as source:
            text = source.read()
        rows = re.findall(r"\{((?:0x[0-9A-F]{2}, ){11}0x[0-9A-F]{2})\},\s*// U\+([0-9A-F]{4})", text)
        if len(rows) < 191:
            raise RuntimeError(f"{glyph_file()} holds {len(rows)} glyphs, not Latin-1's")
        _glyphs = {}
        for values, code in rows:
            cell = tuple(format(int(v, 16), "06b") for v in values.split(", "))
            if "1" in "".join(cell):
                _glyphs.setdefault(cell, chr(int(code, 16)))
    return _glyphs


def ink_rows(picture, is_ink):
    """The virtual screen as rows of '0' and '1': '1' where the unit's colour is ink."""
    return ["".join("1" if is_ink(picture.at(x, y)) else "0" for x in range(VIRTUAL_W))
            for y in range(VIRTUAL_H)]


def white(colour):
    return all(c >= 220 for c in colour)  # the banner's line is drawn at its 29/31 opacity


def read_lines(picture, is_ink=white):
    """The lines of text the picture shows: {top row: text}, each line read on the column grid
    that matches the most glyphs in its row, gaps of one cell or more read as spaces."""
    table = glyphs()
    rows = ink_rows(picture, is_ink)
    lines = {}
    for y in range(VIRTUAL_H - CHAR_H + 1):
        found = {}
        for x in range(VIRTUAL_W - CHAR_W + 1):
            cell = tuple(rows[y + r][x:x + CHAR_W] for r in range(CHAR_H))
            char = table.get(cell)
            if char is not None:
                found[x] = char
        if len(found) < 2:
            continue
        phase = max(range(CHAR_W), key=lambda p: sum(1 for x in found if x % CHAR_W == p))
        xs = sorted(x for x in found if x % CHAR_W == phase)
        if len(xs) < 2:
            continue
        text = found[xs[0]]
        for before, x in zip(xs, xs[1:]):
            text += " " * ((x - before) // CHAR_W - 1) + found[x]
        lines[y] = text
    return lines


def shows(picture, wanted, is_ink=white):
    """Whether some line of the picture holds the text wanted."""
    return any(wanted in line for line in read_lines(picture, is_ink).values())
