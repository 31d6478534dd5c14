"""Starting the game and closing it: the console, the window, its picture and its size."""

import re
import time
import unittest

import xharness
from xharness import GameTestCase

CONSOLE_AT_START = re.compile(
    rb"GLFW Version: \d+\.\d+\.\d+\n"
    + re.escape(xharness.SETTING_UP)
    + rb"Texture generated \(size: 128x128, id: [1-9]\d*\)\n"
    + re.escape(xharness.WELCOME)
)


class StartUp(GameTestCase):
    def test_console_shows_the_start_up_lines_and_nothing_else(self):
        game = self.start_game()
        time.sleep(0.5)  # a few dozen frames: nothing more is printed while playing
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)
        self.assertIsNotNone(CONSOLE_AT_START.fullmatch(game.stdout),
                             f"unexpected console: {game.stdout!r}")
        self.assertEqual(game.stderr, b"")

    def test_window_is_512_by_384_titled_glomba_and_resizable(self):
        game = self.start_game()
        self.assertEqual(game.size(), (512, 384))
        self.assertEqual(game.window.get_wm_name(), "Glomba")
        utf8 = game.display.intern_atom("UTF8_STRING")
        net_name = game.window.get_full_property(game.display.intern_atom("_NET_WM_NAME"), utf8)
        if net_name is not None:
            self.assertEqual(net_name.value, b"Glomba")
        hints = game.window.get_wm_normal_hints()
        if hints is not None:
            fixed = (hints.flags & Xutil_PMinSize and hints.flags & Xutil_PMaxSize
                     and (hints.min_width, hints.min_height) == (hints.max_width, hints.max_height))
            self.assertFalse(fixed, "the window asks the window manager for a fixed size")

    def test_window_icon_is_the_source_tile_of_the_art(self):
        game = self.start_game()
        icon = game.window.get_full_property(game.display.intern_atom("_NET_WM_ICON"), 0)
        self.assertIsNotNone(icon, "the window has no icon")
        width, height, *pixels = icon.value
        self.assertEqual((width, height), (16, 16))
        source = xharness.atlas().tile(8)  # outlet right, in the first set
        for i, (argb, (red, green, blue, alpha)) in enumerate(zip(pixels, source)):
            shown = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24)
            self.assertTrue(all(abs(a - b) <= 2 for a, b in zip(shown, (red, green, blue, alpha))),
                            f"icon pixel {i % 16},{i // 16} is {shown}, the art has "
                            f"{(red, green, blue, alpha)}")

    def test_every_frame_paints_the_whole_window_anew(self):
        game = self.start_game()
        magenta = (255, 0, 255)
        # Scribble over the window from outside the game: the next frame must cover it all.
        colormap = game.display.screen().default_colormap
        pixel = colormap.alloc_color(0xFFFF, 0, 0xFFFF).pixel
        gc = game.window.create_gc(foreground=pixel)
        width, height = game.size()
        game.window.fill_rectangle(gc, 0, 0, width, height)
        game.display.sync()
        picture = game.wait_for_picture(
            lambda p: magenta not in {p.pixel(x, y) for x in range(0, width, 7)
                                      for y in range(0, height, 7)},
            what="the game's picture over the scribble")
        self.assertNotIn(magenta, set(picture.region(0, 0, 256, 192)))
        gc.free()

    def test_picture_stretches_with_the_window(self):
        game = self.start_game()
        time.sleep(0.2)
        before = game.grab()
        game.resize(800, 600)
        game.wait_for_size(800, 600)
        time.sleep(0.2)  # the game follows the new size in the next frames
        after = game.grab()
        self.assertEqual((after.width, after.height), (800, 600))
        mismatches = []
        for vy in range(192):
            if 23 <= vy <= 25:
                continue  # the timer bar shortens as the countdown runs
            for vx in range(256):
                if not xharness.close(before.at(vx, vy), after.at(vx, vy), 3):
                    mismatches.append((vx, vy, before.at(vx, vy), after.at(vx, vy)))
        self.assertEqual(mismatches[:10], [], f"{len(mismatches)} units differ after the resize")

    def test_close_request_ends_the_game_at_once_with_status_0(self):
        game = self.start_game()
        time.sleep(0.2)
        sent = time.monotonic()
        game.send_close()
        self.assertEqual(game.wait_exit(timeout=5), 0)
        self.assertLess(time.monotonic() - sent, 1.0)


# WM_SIZE_HINTS flags.
Xutil_PMinSize = 1 << 4
Xutil_PMaxSize = 1 << 5

if __name__ == "__main__":
    unittest.main()
