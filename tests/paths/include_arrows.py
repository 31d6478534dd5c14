#!/usr/bin/env python3
"""Reads the game's own includes and checks the house's shape: each folder of src/ includes
only the folders below it, and the renderer's files include each other in layers, with no
circle. (The game's variables and the level objects they hold know each other by design: the
variables own the objects, and ending a level writes the variables.) Registered with ctest; by
hand: python3 tests/paths/include_arrows.py [SOURCE_DIR]"""
import pathlib
import re
import sys

# What each folder may include besides itself: the shell starts the game, the game's loop calls
# the board, the platform, the renderer and the sound, and the renderer reads the board.
ALLOWED = {
    "shell": {"game", "board", "platform", "render", "sound"},
    "game": {"board", "platform", "render", "sound"},
    "render": {"board"},
    "board": set(),
    "platform": set(),
    "sound": set(),
}

# The folders whose files must not include each other in a circle.
LAYERED = {"render"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def unit(path):
    """A header and its source file are one piece: quad.h and quad.cpp are 'render/quad'."""
    return str(path.with_suffix(""))


def read_includes(src):
    """Each piece of src/ (folder/name) with the pieces of src/ that it includes."""
    pieces = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".in"):
            continue
        name = unit(path.relative_to(src)).removesuffix(".h")
        found = pieces.setdefault(name, set())
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if (src / included).exists() or (src / (included + ".in")).exists():
                target = unit(pathlib.PurePath(included))
                if target != name:
                    found.add(target)
    return pieces


def folder(piece):
    return piece.split("/", 1)[0]


def upward_arrows(pieces):
    faults = []
    for piece, targets in pieces.items():
        for target in sorted(targets):
            here, there = folder(piece), folder(target)
            if here != there and there not in ALLOWED.get(here, set()):
                faults.append(f"{piece} includes {target}: {here} may not include {there}")
    return faults


def circles(pieces):
    """Every circle of includes among pieces, each reported once, by depth-first search."""
    faults, state, trail = [], {}, []

    def visit(piece):
        state[piece] = "open"
        trail.append(piece)
        for target in sorted(t for t in pieces.get(piece, ()) if folder(t) == folder(piece)):
            if state.get(target) == "open":
                loop = trail[trail.index(target):] + [target]
                faults.append("a circle of includes: " + " -> ".join(loop))
            elif target not in state:
                visit(target)
        trail.pop()
        state[piece] = "done"

    for piece in sorted(pieces):
        if piece not in state and folder(piece) in LAYERED:
            visit(piece)
    return faults


def main():
    source_dir = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2])
    src = source_dir / "src"
    pieces = read_includes(src)
    unknown = sorted({folder(p) for p in pieces} - ALLOWED.keys())
    faults = [f"src/{name}/ is a folder this check does not know: add its arrows" for name in unknown]
    faults += upward_arrows(pieces) + circles(pieces)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f"include arrows: {len(pieces)} pieces of src/, every arrow down, no circle in render")
    return 0


if __name__ == "__main__":
    sys.exit(main())
