"""The keyboard and the pause through the real binary, with real X key and button events: the
cursor keys and Space lay a piece where the cursor stands, in a game recorded, verified and shown
again; P pauses and resumes; minimising pauses; and clicks quicker than a frame still lay their
pieces. Everything is read off the window's pixels and the console."""

import os
import subprocess
import tempfile
import time
import unittest

import xharness
from Xlib import X
from xharness import GameTestCase, board_types, numbers, square_corner, timer_bar_shown

SOURCES = range(8, 12)  # outlet right, down, left, up
OUTLET_STEP = {8: (1, 0), 9: (0, 1), 10: (-1, 0), 11: (0, -1)}
TIMER_BAR_ROWS = range(22, 26)  # the countdown bar: it shortens every few frames
CURSOR_DARK = (0, 0, 0)
CURSOR_BRIGHT = (255, 217, 0)
PAUSE_BAR = (230, 230, 230)
BAR_UNIT = (120, 96)  # inside the left bar of the pause sign
GAP_UNIT = (128, 96)  # between the two bars


def source_and_cursor(board):
    """The source's square and the one in front of its outlet, where the cursor starts."""
    (sx, sy), = [(c, r) for c in range(14) for r in range(10) if board[c][r] in SOURCES]
    dx, dy = OUTLET_STEP[board[sx][sy]]
    return (sx, sy), (sx + dx, sy + dy)


def cursor_shown(picture, column, row):
    left, top = square_corner(column, row)
    return (xharness.close(picture.at(left, top), CURSOR_DARK, 8)
            and xharness.close(picture.at(left + 1, top + 1), CURSOR_BRIGHT, 8)
            and xharness.close(picture.at(left + 15, top + 15), CURSOR_DARK, 8)
            and xharness.close(picture.at(left + 14, top + 8), CURSOR_BRIGHT, 8))


def paused(picture):
    return (xharness.close(picture.at(*BAR_UNIT), PAUSE_BAR, 8)
            and not xharness.close(picture.at(*GAP_UNIT), PAUSE_BAR, 60))


def bar_end(picture, colour):
    """The last unit of the timer bar drawn in this colour, or None."""
    ends = [x for x in range(256) if xharness.close(picture.at(x, 24), colour, 8)]
    return max(ends) if ends else None


DIMMED_TIMER_BAR = tuple(c // 2 for c in xharness.TIMER_BAR)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def walk(game, start, target):
    """Cursor keys from square start to square target."""
    (c, r), (tc, tr) = start, target
    keys = (["Right"] * (tc - c) + ["Left"] * (c - tc) + ["Down"] * (tr - r) + ["Up"] * (r - tr))
    for key in keys:
        game.press_key(key)


def units(picture, skip_rows=()):
    return [picture.at(x, y) for y in range(192) if y not in skip_rows for x in range(256)]


def same_units(a, b, tolerance=3):
    return len(a) == len(b) and all(xharness.close(p, q, tolerance) for p, q in zip(a, b))


class KeyboardPlay(GameTestCase):
    def test_cursor_keys_and_space_lay_a_piece_in_a_game_that_replays_and_verifies(self):
        directory = tempfile.TemporaryDirectory(prefix="glomba keys ")
        self.addCleanup(directory.cleanup)
        recording = os.path.join(directory.name, "keys.rp")
        game = self.start_game(args=("--record", recording))
        first = game.wait_for_picture(timer_bar_shown)
        board, _ = board_types(first)
        source, start = source_and_cursor(board)
        self.assertFalse(cursor_shown(first, *start), "the cursor shows before any key")
        # Two squares along and one across from where the cursor starts, staying on the board.
        target = (start[0] + (2 if start[0] < 7 else -2), start[1] + (1 if start[1] < 5 else -1))
        if board[target[0]][target[1]] != 0:
            target = (target[0], start[1])
        self.assertEqual(board[target[0]][target[1]], 0)

        game.press_key("Up" if start[1] > source[1] else "Down")  # a step towards the source
        game.press_key("Down" if start[1] > source[1] else "Up")  # and back
        game.wait_for_picture(lambda p: cursor_shown(p, *start), what="the cursor at its start")
        walk(game, start, target)
        game.wait_for_picture(lambda p: cursor_shown(p, *target), what="the cursor moved")
        game.press_key("space")
        laid = game.wait_for_picture(lambda p: numbers(p) == (0, -1, 1), what="a piece laid")
        time.sleep(0.6)  # the column's slide
        laid = game.grab()
        after, _ = board_types(laid)
        self.assertIn(after[target[0]][target[1]], range(1, 8))
        after[target[0]][target[1]] = 0
        self.assertEqual(after, board, "only the cursor's square changed")
        self.assertTrue(cursor_shown(laid, *target))

        # The mouse moving hides the cursor; the picture is then the replay's.
        game.move(*xharness.LEFT_FRAME)
        laid = game.wait_for_picture(lambda p: not cursor_shown(p, *target),
                                     what="the cursor to hide")
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)

        checked = subprocess.run([xharness.binary(), "--verify", recording],
                                 stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        self.assertRegex(checked.stdout.decode(), r"^Replay checked: frames \d+, levels played 1, "
                                                  r"highest level 1, total 0, level score -1\n$")

        shown = self.start_game(args=("--replay", recording))
        wanted = units(laid, [*TIMER_BAR_ROWS, *xharness.MESSAGE_ROWS])
        shown.wait_for_picture(lambda p: same_units(
            units(p, [*TIMER_BAR_ROWS, *xharness.MESSAGE_ROWS]), wanted),
                               timeout=10, what="the piece laid from the keyboard")
        shown.send_close()
        self.assertEqual(shown.wait_exit(), 0)


class Pause(GameTestCase):
    def test_p_holds_the_timer_bar_still_with_little_cpu_and_p_resumes(self):
        game = self.start_game()
        game.wait_for_picture(timer_bar_shown)
        game.press_key("p")
        held = game.wait_for_picture(paused, what="the pause sign")
        end = bar_end(held, DIMMED_TIMER_BAR)
        self.assertIsNotNone(end, "the dimmed timer bar")
        cpu = cpu_seconds(game.proc.pid)
        time.sleep(2)
        still = game.grab()
        self.assertTrue(paused(still))
        self.assertEqual(bar_end(still, DIMMED_TIMER_BAR), end, "the countdown ran while paused")
        self.assertLess(cpu_seconds(game.proc.pid) - cpu, 0.4, "a paused game keeps drawing")

        # F11 and resizing work while paused, and the paused picture follows them.
        screen = game.display.screen()
        game.press_key("F11")
        game.wait_for_size(screen.width_in_pixels, screen.height_in_pixels)
        game.wait_for_picture(lambda p: p.width == screen.width_in_pixels and paused(p),
                              what="the paused picture full-screen")
        game.press_key("F11")
        game.wait_for_size(512, 384)
        game.resize(800, 600)
        game.wait_for_size(800, 600)
        still = game.wait_for_picture(lambda p: p.width == 800 and paused(p),
                                      what="the paused picture at 800 x 600")
        self.assertEqual(bar_end(still, DIMMED_TIMER_BAR), end)

        game.press_key("p")
        going = game.wait_for_picture(lambda p: not paused(p) and timer_bar_shown(p),
                                      what="the game to resume")
        self.assertLessEqual(abs(bar_end(going, xharness.TIMER_BAR) - end), 1)
        game.wait_for_picture(lambda p: bar_end(p, xharness.TIMER_BAR) < end - 2, timeout=5,
                              what="the countdown to go on")
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)

    def test_minimising_pauses_and_a_restored_window_stays_paused_until_p(self):
        game = self.start_game()
        game.wait_for_picture(timer_bar_shown)
        # There is no window manager here, so the test does its part: the window's WM_STATE.
        wm_state = game.display.intern_atom("WM_STATE")

        def set_state(state):
            game.window.change_property(wm_state, wm_state, 32, [state, X.NONE])
            game.display.sync()

        set_state(3)  # IconicState
        held = game.wait_for_picture(paused, what="the pause sign")
        end = bar_end(held, DIMMED_TIMER_BAR)
        set_state(1)  # NormalState
        time.sleep(1.5)
        still = game.grab()
        self.assertTrue(paused(still), "restoring the window resumed the game")
        self.assertEqual(bar_end(still, DIMMED_TIMER_BAR), end)
        game.press_key("p")
        game.wait_for_picture(lambda p: not paused(p) and timer_bar_shown(p),
                              what="the game to resume")
        game.wait_for_picture(lambda p: bar_end(p, xharness.TIMER_BAR) < end - 2, timeout=5,
                              what="the countdown to go on")

    def test_a_game_closed_while_paused_exits_at_once(self):
        game = self.start_game()
        game.wait_for_picture(timer_bar_shown)
        game.press_key("Pause")
        game.wait_for_picture(paused, what="the pause sign")
        game.send_close()
        self.assertEqual(game.wait_exit(timeout=2), 0)


class QuickClicks(GameTestCase):
    def test_twenty_clicks_held_twenty_milliseconds_lay_twenty_pieces(self):
        game = self.start_game()
        first = game.wait_for_picture(timer_bar_shown)
        board, _ = board_types(first)
        free = [(c, r) for r in range(10) for c in range(14) if board[c][r] == 0][::6][:20]
        self.assertEqual(len(free), 20)
        for square in free:
            game.move(*xharness.square_centre(*square))
            time.sleep(0.03)
            game.press()
            time.sleep(0.02)
            game.release()
            time.sleep(0.6)  # the column's slide before the next piece can be laid
        after = game.wait_for_picture(lambda p: numbers(p) == (0, -20, 1), timeout=3,
                                      what="twenty pieces laid")
        laid, _ = board_types(after)
        self.assertTrue(all(laid[c][r] in range(1, 8) for c, r in free), laid)


if __name__ == "__main__":
    unittest.main()
