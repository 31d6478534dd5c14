"""What a window system does to the game while it is played, done for real on the X server:
the window hidden and shown again, the focus taken away during a press, the pointer dragged
off the window while held, a storm of resizes while the goo flows, and a close request in the
middle of play and during the end-of-level countdown. The game must go on (or end cleanly)."""

import time
import unittest

from Xlib import X

import xharness
from xharness import LEFT_FRAME, TIMER_STRIP, GameTestCase, timer_bar_shown

LOSS_LINE = b"You died. Score: 7\n"


class WindowFaults(GameTestCase):
    def test_hidden_and_shown_again_the_game_goes_on(self):
        # What a window manager does to a minimised window; X offers no 0 x 0 size.
        game = self.start_game()
        game.window.unmap()
        game.display.sync()
        time.sleep(0.5)
        self.assertIsNone(game.proc.poll())
        game.window.map()
        game.display.sync()
        game.wait_for_picture(timer_bar_shown, what="the picture back after mapping")
        game.release_goo()
        game.wait_for_goo_released()

    def test_focus_lost_during_a_press_reads_as_a_release(self):
        game = self.start_game()
        other = self.other_window(game)
        game.window.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        game.display.sync()
        game.move(*LEFT_FRAME)
        time.sleep(0.03)
        game.press()
        time.sleep(0.15)
        other.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        game.display.sync()
        time.sleep(0.15)  # several frames read the button as released
        # A release and a new press inside one frame: only a game that saw the release at
        # the focus loss counts the new press as a tap.
        game.release()
        game.move(*TIMER_STRIP)
        game.press()
        time.sleep(0.15)
        game.release()
        game.wait_for_goo_released()

    def test_press_dragged_off_the_window_and_released_there(self):
        game = self.start_game()
        # Away from the screen's corner, so the pointer can leave it on every side.
        game.window.configure(x=300, y=300)
        game.display.sync()
        xharness.wait_until(lambda: game.origin() == (300, 300), 5, what="the window moved")
        width, height = game.size()
        game.move(*LEFT_FRAME)
        time.sleep(0.03)
        game.press()
        for x, y in [(-40, 100), (-1, -1), (100, -250), (width + 88, height // 2),
                     (width + 300, height + 300), (width // 2, height + 1)]:
            game.move_pixel(x, y)
            time.sleep(0.05)
        game.release()  # outside the window: the game must still see it
        time.sleep(0.1)
        self.assertTrue(timer_bar_shown(game.grab()))
        game.release_goo()
        game.wait_for_goo_released()

    def test_storm_of_resizes_while_the_goo_flows(self):
        game = self.start_game()
        game.release_goo()
        game.wait_for_goo_released()
        sizes = [(300 + 37 * i % 700, 200 + 53 * i % 500) for i in range(60)]
        for width, height in sizes:
            game.resize(width, height)
            time.sleep(0.01)
        game.resize(640, 480)
        game.wait_for_size(640, 480)
        game.lose_and_start_over()
        self.assertIn(LOSS_LINE, game.stdout)
        # The new level's picture fills the final size, and taps map to it.
        picture = game.wait_for_picture(timer_bar_shown, what="level 1 again")
        self.assertEqual((picture.width, picture.height), (640, 480))
        self.assertColour(picture.pixel(639, 479), xharness.FRAME, what="bottom-right corner")
        self.assertColour(picture.pixel(0, 0), xharness.FRAME, what="top-left corner")
        game.release_goo()
        game.wait_for_goo_released()

    def test_close_request_while_the_goo_flows(self):
        game = self.start_game()
        game.release_goo()
        game.wait_for_goo_released()
        time.sleep(0.3)
        game.send_close()
        self.assertEqual(game.wait_exit(timeout=5), 0)
        self.assertNotIn(b"You died", game.stdout)

    def test_close_request_during_the_end_of_level_countdown(self):
        game = self.start_game()
        game.release_goo()
        game.wait_for_goo_released()
        game.wait_for_picture(xharness.level_score_is(7), timeout=5,
                              what="the spill's 7 points")
        game.send_close()
        self.assertEqual(game.wait_exit(timeout=5), 0)
        self.assertNotIn(b"You died", game.stdout)

    def other_window(self, game):
        screen = game.display.screen()
        window = screen.root.create_window(900, 700, 50, 50, 0, screen.root_depth,
                                           background_pixel=screen.black_pixel,
                                           override_redirect=True)
        window.map()
        game.display.sync()
        xharness.wait_until(lambda: window.get_attributes().map_state == X.IsViewable, 5,
                            what="the other window")

        def restore():
            if game.display is not None:
                game.display.set_input_focus(X.PointerRoot, X.RevertToPointerRoot, X.CurrentTime)
                window.destroy()
                game.display.sync()

        self.addCleanup(restore)
        return window


if __name__ == "__main__":
    unittest.main()
