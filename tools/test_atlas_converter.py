"""The art converter: it turns the real atlas into texels, stores colours in 5-bit steps, and
fails the build with a message naming the problem when the art is broken.

Run by ctest, which sets ATLAS_CONVERTER (the built converter) and ATLAS_PNG (the real art):
  ATLAS_CONVERTER=build/tools/atlas_converter ATLAS_PNG=assets/atlas.png \
      python3 -m unittest -v test_atlas_converter     (from tools/)
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shared  # noqa: E402  (tools/shared.py, beside this file)

CONVERTER = os.environ.get("ATLAS_CONVERTER", "")
REAL_ATLAS = os.environ.get("ATLAS_PNG", "")


def png_bytes(width, height, texel_at):
    """An 8-bit RGBA PNG whose texel (x, y) is texel_at(x, y) = (r, g, b, a)."""
    rgba = b"".join(bytes(texel_at(x, y)) for y in range(height) for x in range(width))
    return shared.png_bytes(width, height, rgba, alpha=True)


def opaque_black(x, y):
    return (0, 0, 0, 255)


class ConverterTest(unittest.TestCase):
    def setUp(self):
        if not CONVERTER or not REAL_ATLAS:
            self.fail("set ATLAS_CONVERTER and ATLAS_PNG (ctest does)")
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.output = os.path.join(self.dir.name, "atlas_texels.cpp")

    def write_png(self, name, data):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def convert(self, path):
        return subprocess.run([CONVERTER, path, self.output], capture_output=True, text=True,
                              timeout=60)

    def texels(self):
        with open(self.output) as f:
            source = f.read()
        self.assertIn("const uint16_t atlasTexels[AtlasSize * AtlasSize] = {", source)
        return [int(v, 16) for v in re.findall(r"0x([0-9A-F]{4})", source)]

    def test_the_real_art_converts_to_a_full_atlas(self):
        result = self.convert(REAL_ATLAS)
        self.assertEqual(result.returncode, 0, result.stderr)
        texels = self.texels()
        self.assertEqual(len(texels), 128 * 128)
        self.assertTrue(all(t & 0x8000 for t in texels[:64 * 128]), "the tiles are opaque")

    def test_colours_are_stored_in_their_nearest_five_bit_steps(self):
        cases = {  # texel x: (the PNG's RGBA, the stored texel)
            0: ((255, 0, 0, 255), 0x801F),  # red
            1: ((0, 255, 0, 255), 0x83E0),  # green
            2: ((0, 0, 255, 255), 0xFC00),  # blue
            3: ((0, 0, 0, 255), 0x8000),  # opaque black
            4: ((255, 255, 255, 0), 0x0000),  # transparent: stored as nothing
            5: ((128, 64, 32, 255), 0x8000 | 16 | 8 << 5 | 4 << 10),  # 15.6, 7.8, 3.9 round up
            6: ((131, 123, 4, 255), 0x8000 | 16 | 15 << 5 | 0 << 10),  # 15.9, 14.95, 0.49
        }
        path = self.write_png("cases.png", png_bytes(
            128, 128, lambda x, y: cases[x][0] if y == 0 and x in cases else (0, 0, 0, 0)))
        result = self.convert(path)
        self.assertEqual(result.returncode, 0, result.stderr)
        texels = self.texels()
        for x, (rgba, stored) in cases.items():
            with self.subTest(rgba=rgba):
                self.assertEqual(texels[x], stored)
        self.assertEqual(texels[128], 0, "row 1 follows row 0")

    def test_broken_art_fails_with_a_message_naming_the_problem(self):
        half = png_bytes(128, 128, lambda x, y: (0, 0, 0, 128) if (x, y) == (5, 9) else
                         (0, 0, 0, 255))
        cases = [  # (what, file name, contents or None for no file, words the message has)
            ("too small", "small.png", png_bytes(64, 64, opaque_black), ["128 x 128", "64 x 64"]),
            ("too wide", "wide.png", png_bytes(256, 128, opaque_black), ["256 x 128"]),
            ("partial alpha", "half.png", half, ["(5, 9)", "alpha 128"]),
            ("not an image", "junk.png", b"this is not a picture", ["cannot be read"]),
            ("truncated", "cut.png", png_bytes(128, 128, opaque_black)[:60], ["cannot be read"]),
            ("missing", "missing.png", None, ["cannot be read"]),
        ]
        for what, name, data, words in cases:
            with self.subTest(what):
                path = os.path.join(self.dir.name, name)
                if data is not None:
                    self.write_png(name, data)
                result = self.convert(path)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("atlas_converter: " + path, result.stderr)
                for word in words:
                    self.assertIn(word, result.stderr)
                self.assertFalse(os.path.exists(self.output), "no source is left behind")


if __name__ == "__main__":
    unittest.main()
