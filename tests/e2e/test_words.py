"""The words in the window, read back from its pixels by the font's own glyphs (words.py): the
help that F1 and H show over the held game, which any key or click closes without doing anything
else; the pause screen's words; the messages over the bottom of the picture (no sound device, a
replay's start and end); and the total under the loss banner, the number the loss line prints."""

import os
import re
import time
import unittest

import words
import xharness
from xharness import FolderTestCase, GameTestCase, board_types, numbers, timer_bar_shown

HELP = [
    "How to play Glomba",
    "Lead the goo from the source to the",
    "drain. A spill loses the series.",
    "Top: total score, level score, level.",
    "Red bar: the countdown to the goo.",
    "Click a square (or Space) to lay the",
    "bottom piece of the queue: it costs 1,",
    "16 over a piece; not while it slides.",
    "Arrows: move the cursor  Space: lay",
    "Enter or a click on the bar: goo now",
    "P: pause  M: sound  F11: full screen",
    "F1 or H: this help  S: best scores",
    "Any key or click closes this help.",
]
PAUSE = [
    "Paused",
    "P, Space, Enter or a click: go on",
    "F1/H: help  S: best scores  M: sound",
    "F11: full screen or window",
]
DIMMED_TIMER_BAR = tuple(c // 2 for c in xharness.TIMER_BAR)


def shows_all(lines):
    return lambda picture: all(words.shows(picture, line) for line in lines)


def help_shown(picture):
    return words.shows(picture, HELP[0])


def pause_shown(picture):
    return words.shows(picture, PAUSE[0]) and not help_shown(picture)


def bar_end(picture, colour):
    ends = [x for x in range(256) if xharness.close(picture.at(x, 24), colour, 8)]
    return max(ends) if ends else None


def empty_square(board):
    return next((c, r) for c in range(14) for r in range(10) if board[c][r] == 0)


class Help(GameTestCase):
    def test_f1_shows_the_help_over_a_still_game_and_a_key_or_a_click_closes_it_laying_nothing(self):
        game = self.start_game()
        before = game.wait_for_picture(timer_bar_shown)
        board, _ = board_types(before)
        for close_with in ("space", "click"):
            with self.subTest(close_with):
                game.press_key("F1")
                shown = game.wait_for_picture(shows_all(HELP), what="the help, every line")
                end = bar_end(shown, DIMMED_TIMER_BAR)
                self.assertIsNotNone(end, "the dimmed timer bar above the help")
                time.sleep(1.5)
                still = game.grab()
                self.assertTrue(help_shown(still))
                self.assertEqual(bar_end(still, DIMMED_TIMER_BAR), end, "the countdown ran")

                if close_with == "space":
                    game.press_key("space")  # would lay a piece at the cursor in play
                else:
                    game.tap(*xharness.square_centre(*empty_square(board)))
                going = game.wait_for_picture(lambda p: not help_shown(p) and timer_bar_shown(p),
                                              what="the help to close and play to go on")
                self.assertFalse(pause_shown(going), "the game was not paused before")
                self.assertEqual(numbers(going), (0, 0, 1), "closing the help laid a piece")
                self.assertEqual(board_types(going)[0], board)
                game.wait_for_picture(lambda p: bar_end(p, xharness.TIMER_BAR) < end - 2,
                                      timeout=5, what="the countdown to go on")
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)

    def test_the_pause_screen_says_its_keys_and_help_over_it_goes_back_to_it(self):
        game = self.start_game()
        game.wait_for_picture(timer_bar_shown)
        game.press_key("p")
        paused = game.wait_for_picture(shows_all(PAUSE), what="the pause screen's words")
        end = bar_end(paused, DIMMED_TIMER_BAR)
        game.press_key("h")
        game.wait_for_picture(shows_all(HELP), what="the help over the pause")
        game.press_key("x")
        back = game.wait_for_picture(shows_all(PAUSE), what="the pause screen again")
        time.sleep(0.5)
        self.assertTrue(pause_shown(game.grab()), "closing the help resumed a paused game")
        self.assertEqual(bar_end(back, DIMMED_TIMER_BAR), end)
        game.press_key("p")
        game.wait_for_picture(lambda p: not pause_shown(p) and timer_bar_shown(p),
                              what="the game to resume")
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)


class Messages(FolderTestCase):
    def test_with_no_sound_device_the_window_says_so_for_a_few_seconds(self):
        env = dict(os.environ, ALSOFT_DRIVERS="none")  # a back end that does not exist
        game = self.start_game(env=env)
        message = "No sound device: playing in silence"
        game.wait_for_picture(lambda p: words.shows(p, message), what="the sound message")
        game.wait_for_picture(lambda p: not words.shows(p, message) and timer_bar_shown(p),
                              timeout=10, what="the message to fade")
        self.assertEqual(game.stderr, b"glomba: no sound device; playing in silence\n")
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)

    def test_a_shown_replay_says_that_it_starts_and_when_it_ends(self):
        recording = self.path("short.rp")
        game = self.start_game(args=("--record", recording))
        game.wait_for_picture(timer_bar_shown)
        time.sleep(3)
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)

        shown = self.start_game(args=("--replay", recording))
        shown.wait_for_picture(lambda p: words.shows(p, "Showing the replay short.rp"),
                               what="the replay's start")
        shown.wait_for_picture(lambda p: words.shows(p, "the replay has ended: your turn"),
                               timeout=10, what="the replay's end")
        shown.send_close()
        self.assertEqual(shown.wait_exit(), 0)


class Loss(GameTestCase):
    def test_the_loss_banner_shows_the_total_that_the_loss_line_prints(self):
        game = self.start_game()
        game.wait_for_picture(timer_bar_shown)
        game.release_goo()
        game.wait_for_picture(xharness.banner_at_rest(xharness.LOSS_BANNER), timeout=10,
                              what="the loss banner")

        def total(picture):
            for line in words.read_lines(picture).values():
                found = re.search(r"Score: (-?\d+)", line)
                if found:
                    return int(found.group(1))
            return None

        read = []  # what each picture read, for the failure's message

        def total_shown(picture):
            read.append(words.read_lines(picture))
            return total(picture) is not None

        try:
            shown = total(game.wait_for_picture(total_shown, timeout=10,
                                                what="the total under the banner"))
        except TimeoutError:
            self.fail(f"no total under the banner; the last picture read {read[-1:]}")
        game.lose_and_start_over()
        self.assertIn(f"You died. Score: {shown}\n".encode(), game.stdout)
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
