"""The window on a HiDPI screen: with Xft.dpi set to 192 in the X server's resources (as a
desktop set to a scale of 2 sets it), the window opens at 1024 x 768, a click lays the piece
on the square under the pointer, and leaving full screen gives back 1024 x 768; at 96 dpi it
opens at 512 x 384. The resources are set with xrdb on this test's own Xvfb, which keeps them
since it does not reset between clients; one more Xvfb of a small screen shows a window that
would not fit taking the largest 4 : 3 size that does."""

import os
import subprocess
import unittest

from Xlib import display as xdisplay

from xharness import (Game, GameTestCase, PrivateXvfb, board_types, numbers, queue_types,
                      square_centre, timer_bar_shown)
from test_play import find


def set_dpi(dpi, env=None):
    subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n".encode(), env=env, check=True,
                   timeout=10)


class HiDpiWindow(GameTestCase):
    def test_at_192_dpi_the_window_is_1024_by_768_and_a_click_lays_where_it_lands(self):
        set_dpi(192)
        self.addCleanup(set_dpi, 96)
        game = self.start_game()
        game.wait_for_size(1024, 768)
        before = game.wait_for_picture(
            lambda p: (p.width, p.height) == (1024, 768) and timer_bar_shown(p))
        board, worst = board_types(before)
        self.assertLessEqual(worst, 2, "the board is not where a doubled picture has it")
        queue, _ = queue_types(before)

        empty = find(board, [0])
        column, row = empty[len(empty) // 3]
        game.tap(*square_centre(column, row))
        after = game.wait_for_picture(lambda p: queue_types(p)[0][1:] == queue[:9],
                                      what="the queue's slide to end")
        laid = board_types(after)[0]
        self.assertEqual(laid[column][row], queue[9], "the piece is not on the clicked square")
        laid[column][row] = 0
        self.assertEqual(laid, board, "a square other than the clicked one changed")
        self.assertEqual(numbers(after), (0, -1, 1))

        screen = game.display.screen().root.get_geometry()
        game.press_key("F11")
        game.wait_for_size(screen.width, screen.height)
        game.press_key("F11")
        game.wait_for_size(1024, 768)
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)

    def test_started_full_screen_at_192_dpi_it_leaves_full_screen_for_1024_by_768(self):
        set_dpi(192)
        self.addCleanup(set_dpi, 96)
        game = self.start_game(args=["--fullscreen"])
        screen = game.display.screen().root.get_geometry()
        game.wait_for_size(screen.width, screen.height)
        game.press_key("F11")
        game.wait_for_size(1024, 768)
        game.wait_for_picture(lambda p: (p.width, p.height) == (1024, 768)
                              and board_types(p)[1] <= 2, what="the whole board at 1024 x 768")
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)

    def test_at_288_dpi_on_a_small_screen_the_window_is_the_largest_4_by_3_that_fits(self):
        # Three times 512 x 384 is 1536 x 1152; a 1280 x 800 screen takes 1064 x 798.
        with PrivateXvfb("-screen", "0", "1280x800x24", "-noreset") as name:
            env = dict(os.environ, DISPLAY=name)
            set_dpi(288, env)
            game = Game(env=env)
            self.addCleanup(game.__exit__, None, None, None)
            game.display = xdisplay.Display(name)
            try:
                game.start()
                game.wait_for_size(1064, 798)
                game.wait_for_picture(lambda p: (p.width, p.height) == (1064, 798)
                                      and board_types(p)[1] <= 2,
                                      what="the whole board at 1064 x 798")
                game.send_close()
                self.assertEqual(game.wait_exit(), 0)
            finally:
                game.kill()
                game.display.close()  # before its server goes

    def test_at_96_dpi_the_window_is_512_by_384_as_ever(self):
        set_dpi(96)
        game = self.start_game()
        game.wait_for_size(512, 384)
        shown = game.wait_for_picture(lambda p: (p.width, p.height) == (512, 384) and
                                      timer_bar_shown(p))
        self.assertLessEqual(board_types(shown)[1], 2)
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
