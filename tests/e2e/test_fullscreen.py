"""Full screen: started with --fullscreen, and switched to and fro with F11. The picture
stretches over the whole screen and a tap maps to the square under the pointer, as in any
window; leaving full screen gives the window back its size and place."""

import time
import unittest

import xharness
from xharness import (GameTestCase, board_types, numbers, queue_types, square_centre,
                      timer_bar_shown)
from test_play import find


class FullScreen(GameTestCase):
    def screen_size(self, game):
        geometry = game.display.screen().root.get_geometry()
        return geometry.width, geometry.height

    def assert_covers_the_screen(self, game):
        screen = self.screen_size(game)
        game.wait_for_size(*screen)
        xharness.wait_until(lambda: game.origin() == (0, 0), 5, what="the window at (0, 0)")

    def test_started_full_screen_the_picture_fills_it_and_taps_land_where_they_point(self):
        game = self.start_game(args=["--fullscreen"])
        self.assert_covers_the_screen(game)
        width, height = self.screen_size(game)
        before = game.wait_for_picture(
            lambda p: (p.width, p.height) == (width, height) and timer_bar_shown(p))
        board, worst = board_types(before)
        self.assertLessEqual(worst, 2, "the board's tiles are not where a stretched picture has them")
        queue, worst = queue_types(before)
        self.assertLessEqual(worst, 2)
        self.assertEqual(numbers(before), (0, 0, 1))
        self.assertColour(before.pixel(0, 0), xharness.FRAME, what="top-left pixel")
        self.assertColour(before.pixel(width - 1, height - 1), xharness.FRAME,
                          what="bottom-right pixel")

        empty = find(board, [0])
        column, row = empty[len(empty) // 2]
        game.tap(*square_centre(column, row))
        after = game.wait_for_picture(lambda p: queue_types(p)[0][1:] == queue[:9],
                                      what="the queue's slide to end")
        laid = board_types(after)[0]
        self.assertEqual(laid[column][row], queue[9], "the piece is not on the tapped square")
        laid[column][row] = 0
        self.assertEqual(laid, board, "a square other than the tapped one changed")
        self.assertEqual(numbers(after), (0, -1, 1))

        game.press_key("F11")
        game.wait_for_size(512, 384)
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)

    def test_f11_goes_full_screen_and_back_to_the_old_size_and_place(self):
        game = self.start_game()
        game.window.configure(x=150, y=90)
        game.display.sync()
        xharness.wait_until(lambda: game.origin() == (150, 90), 5, what="the window moved")
        game.press_key("F11")
        self.assert_covers_the_screen(game)
        width, height = self.screen_size(game)
        shown = game.wait_for_picture(lambda p: (p.width, p.height) == (width, height))
        time.sleep(0.1)
        shown = game.grab()
        self.assertEqual(numbers(shown), (0, 0, 1))
        self.assertLessEqual(board_types(shown)[1], 2)

        game.press_key("F11")
        game.wait_for_size(512, 384)
        xharness.wait_until(lambda: game.origin() == (150, 90), 5,
                            what="the window back at its old place")
        back = game.wait_for_picture(lambda p: (p.width, p.height) == (512, 384))
        time.sleep(0.1)
        back = game.grab()
        self.assertEqual(numbers(back), (0, 0, 1))
        self.assertLessEqual(board_types(back)[1], 2)
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
