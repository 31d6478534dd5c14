"""The font converter: it draws the game's characters from the real font, and fails the build
with a message naming the file when the font is missing, is no font, or has cells of another
size.

Run by ctest, which sets FONT_CONVERTER (the built converter) and GLOMBA_FONT (the real font):
  FONT_CONVERTER=build/tools/font_converter \\
  GLOMBA_FONT=/usr/share/fonts/X11/misc/ter-u12n_unicode.pcf.gz \\
      python3 -m unittest -v test_font_converter     (from tools/)
"""

import gzip
import os
import re
import subprocess
import tempfile
import unittest

CONVERTER = os.environ.get("FONT_CONVERTER", "")
REAL_FONT = os.environ.get("GLOMBA_FONT", "")


class ConverterTest(unittest.TestCase):
    def setUp(self):
        if not CONVERTER or not REAL_FONT:
            self.fail("set FONT_CONVERTER and GLOMBA_FONT (ctest does)")
        self.dir = tempfile.TemporaryDirectory(prefix="glomba font é ")
        self.addCleanup(self.dir.cleanup)
        self.output = os.path.join(self.dir.name, "font_glyphs.cpp")

    def write(self, name, data):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def convert(self, path):
        return subprocess.run([CONVERTER, path, self.output], capture_output=True, text=True,
                              timeout=60)

    def test_the_real_font_gives_every_character_of_latin_1_its_glyph(self):
        result = self.convert(REAL_FONT)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.output) as f:
            source = f.read()
        glyphs = {int(code, 16): [int(v, 16) for v in values.split(", ")]
                  for values, code in re.findall(
                      r"\{((?:0x[0-9A-F]{2}, ){11}0x[0-9A-F]{2})\},\s*// U\+([0-9A-F]{4})",
                      source)}
        latin1 = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
        self.assertLessEqual(latin1, set(glyphs), "a Latin-1 character is missing")
        self.assertEqual(glyphs[0x20], [0] * 12, "the space is blank")
        for code in (ord("A"), ord("g"), 0xE9, 0xFF):  # A, g, é, ÿ
            self.assertTrue(any(glyphs[code]), f"U+{code:04X} has no ink")
            self.assertTrue(all(row < 64 for row in glyphs[code]), "six texels a row")
        self.assertNotEqual(glyphs[ord("e")], glyphs[0xE9], "é is not e")

    def test_a_file_that_is_missing_or_is_no_such_font_is_refused_by_name(self):
        text = self.write("notes.pcf.gz", b"STARTFONT? no: just words\n")
        empty = self.write("empty.pcf", b"")
        gzipped_text = self.write("words.pcf.gz", gzip.compress(b"no font in here\n" * 40))
        wider = REAL_FONT.replace("u12n", "u16n")  # Terminus 8 x 16, of the same package
        no_font = "not a font file that FreeType can read"
        cases = [
            ("a missing file", os.path.join(self.dir.name, "gone.pcf.gz"),
             "No such file or directory"),
            ("a text file", text, no_font),
            ("an empty file", empty, no_font),
            ("gzipped text", gzipped_text, no_font),
        ]
        if os.path.exists(wider) and wider != REAL_FONT:
            cases.append(("a font of 8 x 16 cells", wider, "not a bitmap font of 6 x 12 cells"))
        for what, path, reason in cases:
            with self.subTest(what):
                result = self.convert(path)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, f"font_converter: {path}: {reason}\n")
                self.assertFalse(os.path.exists(self.output), "no source is left behind")


if __name__ == "__main__":
    unittest.main()
