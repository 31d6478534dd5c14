"""Playing level 1 for real: the first picture, a laid piece, the goo's release and spill with
the loss banner and the countdown before the next level, and play in a stretched window.
Everything is read off the window's pixels and the console; the board is random (the game seeds
from the clock), so each case reads the board from the picture first."""

import time
import unittest

import xharness
from play_checks import SOURCES, check_first_picture, find, lay_and_check
from xharness import (LEFT_FRAME, LOSS_BANNER, GameTestCase, board_types, numbers, queue_types,
                      square_corner, timer_bar_shown)

# A unit inside the goo's half-channel towards each outlet (up, right, down, left).
OUTLET_GOO_UNIT = {0: (7, 2), 1: (12, 7), 2: (7, 12), 3: (2, 7)}
SOURCE_OUTLET = {8: 1, 9: 2, 10: 3, 11: 0}


def is_goo(colour, brighter_than=0):
    red, green, blue = colour
    return red <= 8 and blue <= 8 and green > brighter_than


class FirstPicture(GameTestCase):
    def test_level_1_shows_frame_bar_board_queue_and_numbers(self):
        game = self.start_game()
        check_first_picture(self, game.wait_for_picture(timer_bar_shown), tolerance=3, worst=2)


class LaidPiece(GameTestCase):
    def test_tap_on_an_empty_square_lays_the_next_piece_and_costs_a_point(self):
        lay_and_check(self, self.start_game(), worst=2)


class LossPath(GameTestCase):
    def test_spill_loses_then_a_tap_after_the_countdown_starts_over(self):
        game = self.start_game()
        reference = game.wait_for_picture(timer_bar_shown)
        board, _ = board_types(reference)
        (sx, sy), = find(board, SOURCES)
        outlet = SOURCE_OUTLET[board[sx][sy]]
        ox, oy = OUTLET_GOO_UNIT[outlet]
        left, top = square_corner(sx, sy)
        goo_unit = (left + ox, top + oy)
        self.assertFalse(is_goo(reference.at(*goo_unit), 40))

        game.release_goo()
        game.wait_for_goo_released()
        # The source fills: its goo brightens from dark to full green.
        dim = game.wait_for_picture(lambda p: is_goo(p.at(*goo_unit)), what="goo in the source")
        game.wait_for_picture(lambda p: is_goo(p.at(*goo_unit), max(200, dim.at(*goo_unit)[1])),
                              what="the source's goo to brighten")

        # The spill: the banner starts to fade in over the board. Tap at once, inside the
        # end-of-level countdown; the tap touches nothing on the timer strip.
        source_units = {(left + i, top + j) for i in range(16) for j in range(16)}

        def banner_seen(picture):
            changed = 0
            for vy in range(81, 128):
                for vx in range(96, 160):
                    if (vx, vy) not in source_units and not xharness.close(
                            picture.at(vx, vy), reference.at(vx, vy), 24):
                        changed += 1
            return changed >= 20

        game.wait_for_picture(banner_seen, timeout=5, what="the loss banner")
        game.tap(*xharness.TIMER_STRIP, hold=0.07, settle=0)
        during = game.grab()
        self.assertLess(xharness.banner_match(during, LOSS_BANNER), 0.95,
                        "the tap came too late to fall within the banner's fade")

        rest = game.wait_for_picture(xharness.banner_at_rest(LOSS_BANNER), timeout=3,
                                     what="the loss banner at rest")
        self.assertLess(xharness.banner_match(rest, xharness.WIN_BANNER), 0.5)
        self.assertEqual(numbers(rest), (0, 7, 1))  # the spill's hand-over still earned 7
        time.sleep(1.5)  # the countdown runs out: 60 frames from the spill
        waiting = game.grab()
        self.assertGreater(xharness.banner_match(waiting, LOSS_BANNER), 0.95)
        self.assertNotIn(b"You died", game.stdout)

        game.tap(*LEFT_FRAME)
        game.wait_for_output(b"You died. Score: 7\n", timeout=3)
        fresh = game.wait_for_picture(lambda p: timer_bar_shown(p) and numbers(p) == (0, 0, 1),
                                      what="level 1 again")
        self.assertLess(xharness.banner_match(fresh, LOSS_BANNER), 0.5)
        self.assertEqual(len(find(board_types(fresh)[0], [0])), 138)
        self.assertTrue(game.stdout.endswith(b"You died. Score: 7\n"))


class TimerStrip(GameTestCase):
    def test_only_taps_on_rows_13_to_25_release_the_goo(self):
        for release_row in (13, 25):
            game = self.start_game()
            game.wait_for_picture(timer_bar_shown)
            for row in (12, 26):  # just above the strip; the dark bevel over the board
                game.tap(128, row)
                time.sleep(0.2)
                self.assertTrue(timer_bar_shown(game.grab()), f"a tap on row {row} released it")
                self.assertEqual(numbers(game.grab()), (0, 0, 1))
            game.tap(128, release_row)
            game.wait_for_goo_released()
            game.kill()


class StretchedWindow(GameTestCase):
    def test_at_800_by_600_the_picture_stretches_and_the_timer_strip_still_works(self):
        game = self.start_game()
        before = game.wait_for_picture(timer_bar_shown)
        game.resize(800, 600)
        game.wait_for_size(800, 600)
        after = game.wait_for_picture(lambda p: (p.width, p.height) == (800, 600))
        time.sleep(0.1)
        after = game.grab()
        self.assertEqual(board_types(after), board_types(before))
        self.assertEqual(queue_types(after), queue_types(before))
        self.assertEqual(numbers(after), (0, 0, 1))
        self.assertColour(after.pixel(799, 599), xharness.FRAME, what="bottom-right pixel")
        self.assertColour(after.pixel(0, 0), xharness.FRAME, what="top-left pixel")
        self.assertTrue(timer_bar_shown(after))
        # The strip's stretched pixels: y 13..25 of 192 is pixel y 41..81 of 600. Pixel y 70
        # would be the board's second row in the unstretched window.
        game.move_pixel(400, 70)
        time.sleep(0.03)
        game.press()
        time.sleep(xharness.HOLD)
        game.release()
        game.wait_for_goo_released()
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
