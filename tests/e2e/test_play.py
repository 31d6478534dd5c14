"""Playing level 1 for real: the first picture, a laid piece, the goo's release and spill with
the loss banner and the countdown before the next level, and play in a stretched window.
Everything is read off the window's pixels and the console; the board is random (the game seeds
from the clock), so each case reads the board from the picture first."""

import time
import unittest

import xharness
from xharness import (LEFT_FRAME, LOSS_BANNER, GameTestCase, board_types, numbers, queue_types,
                      square_centre, square_corner, timer_bar_shown)

SOURCES = range(8, 12)  # outlet right, down, left, up
DRAINS = range(12, 16)
# A unit inside the goo's half-channel towards each outlet (up, right, down, left).
OUTLET_GOO_UNIT = {0: (7, 2), 1: (12, 7), 2: (7, 12), 3: (2, 7)}
SOURCE_OUTLET = {8: 1, 9: 2, 10: 3, 11: 0}


def find(board, types):
    return [(c, r) for c in range(14) for r in range(10) if board[c][r] in types]


def is_goo(colour, brighter_than=0):
    red, green, blue = colour
    return red <= 8 and blue <= 8 and green > brighter_than


class FirstPicture(GameTestCase):
    def test_level_1_shows_frame_bar_board_queue_and_numbers(self):
        game = self.start_game()
        picture = game.wait_for_picture(timer_bar_shown)
        for what, unit, colour in [
            ("top strip", (60, 3), xharness.FRAME),
            ("left of the queue", (1, 100), xharness.FRAME),
            ("between queue and board", (23, 100), xharness.FRAME),
            ("right of the board", (253, 100), xharness.FRAME),
            ("bottom strip", (128, 190), xharness.FRAME),
            ("dark bevel over the board", (128, 26), xharness.DARK_BEVEL),
            ("dark bevel left of the board", (25, 100), xharness.DARK_BEVEL),
            ("dark bevel left of the queue", (4, 100), xharness.DARK_BEVEL),
            ("light bevel under the board", (128, 187), xharness.LIGHT_BEVEL),
            ("light bevel right of the board", (250, 100), xharness.LIGHT_BEVEL),
            ("light bevel right of the queue", (21, 100), xharness.LIGHT_BEVEL),
            ("timer bar's left end", (4, 23), xharness.TIMER_BAR),
            ("timer bar", (200, 24), xharness.TIMER_BAR),
            ("under the timer bar", (128, 25), xharness.FRAME),
        ]:
            self.assertColour(picture.at(*unit), colour, what=what)
        # The bar starts 246 units long and loses one about every 14 frames.
        bar_end = max(x for x in range(256) if xharness.close(picture.at(x, 24),
                                                              xharness.TIMER_BAR, 8))
        self.assertGreaterEqual(bar_end, 240)
        self.assertLessEqual(bar_end, 249)

        board, worst = board_types(picture)
        self.assertLessEqual(worst, 2, "a square shows something other than an atlas tile")
        self.assertEqual(len(find(board, [0])), 138)
        sources, drains = find(board, SOURCES), find(board, DRAINS)
        self.assertEqual((len(sources), len(drains)), (1, 1))
        (sx, sy), (dx, dy) = sources[0], drains[0]
        for x, y in (sources[0], drains[0]):
            self.assertTrue(1 <= x <= 12 and 1 <= y <= 8, "a source or drain on the border")
        self.assertGreaterEqual((sx - dx) ** 2 + (sy - dy) ** 2, 49)

        queue, worst = queue_types(picture)
        self.assertLessEqual(worst, 2)
        self.assertTrue(all(1 <= t <= 7 for t in queue), f"queue shows {queue}")
        self.assertEqual(numbers(picture), (0, 0, 1))


class LaidPiece(GameTestCase):
    def test_tap_on_an_empty_square_lays_the_next_piece_and_costs_a_point(self):
        game = self.start_game()
        before = game.wait_for_picture(timer_bar_shown)
        board, _ = board_types(before)
        queue, _ = queue_types(before)
        column, row = find(board, [0])[len(find(board, [0])) // 2]
        game.tap(*square_centre(column, row))

        def settled(picture):
            shown, worst = queue_types(picture)
            return worst <= 2 and shown[1:] == queue[:9]

        after = game.wait_for_picture(settled, what="the queue's slide to end")
        self.assertEqual(board_types(after)[0][column][row], queue[9])
        new_board = board_types(after)[0]
        new_board[column][row] = 0
        self.assertEqual(new_board, board, "only the tapped square changed")
        self.assertIn(queue_types(after)[0][0], range(1, 8))
        self.assertEqual(numbers(after), (0, -1, 1))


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
