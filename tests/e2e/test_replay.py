"""Replays through the real binary: a game played with real X input and --record, checked with
--verify and shown again with --replay in a window of another size, picture for picture; a
recording killed mid-level; and bad replay and recording files refused before any window opens.
The files live in a directory whose name has a space and a non-ASCII letter."""

import os
import signal
import subprocess
import time
import unittest

import xharness
from xharness import LOSS_BANNER, banner_at_rest, board_types, numbers, square_centre

SOURCES = range(8, 12)
TIMER_BAR_ROWS = range(22, 26)  # the countdown bar: it shortens every few frames


def units(picture, skip_rows=()):
    """The colour of every virtual unit, row by row: the same for any window size."""
    return [picture.at(x, y) for y in range(192) if y not in skip_rows for x in range(256)]


def same_units(a, b, tolerance=3):
    return len(a) == len(b) and all(xharness.close(p, q, tolerance) for p, q in zip(a, b))


def far_squares(board, count):
    """Empty squares well away from the source, so that pieces laid there carry no goo."""
    (sx, sy), = [(c, r) for c in range(14) for r in range(10) if board[c][r] in SOURCES]
    return [(c, r) for c in range(14) for r in range(10)
            if board[c][r] == 0 and abs(c - sx) + abs(r - sy) > 4][:count]


def verify(path):
    return subprocess.run([xharness.binary(), "--verify", path], stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60)


class ReplayCase(xharness.FolderTestCase):
    folder_prefix = "glomba replays é "


class RoundTrip(ReplayCase):
    def test_a_recorded_game_verifies_to_its_console_and_replays_picture_for_picture(self):
        recording = self.path("series.rp")
        # No best scores: the loss banner's line would say where the total ranks, which a
        # replay shown does not.
        game = self.start_game(args=("--record", recording, "--no-scores"))
        first = game.wait_for_picture(xharness.timer_bar_shown)
        board, _ = board_types(first)
        for square in far_squares(board, 2):
            game.tap(*square_centre(*square))
            time.sleep(0.45)  # the queue's slide: 23 frames before the next piece can be laid
        game.release_goo()
        game.wait_for_picture(banner_at_rest(LOSS_BANNER), timeout=10, what="the loss banner")
        time.sleep(1.2)  # the end-of-level countdown runs out: the picture stands still
        lost = game.grab()
        self.assertEqual(numbers(lost), (0, 5, 1))  # two pieces, then the source's 7
        game.tap(*xharness.LEFT_FRAME)
        game.wait_for_output(b"You died. Score: 5\n")
        fresh = game.wait_for_picture(lambda p: numbers(p) == (0, 0, 1), what="level 1 again")
        square = far_squares(board_types(fresh)[0], 1)[0]
        game.tap(*square_centre(*square))
        time.sleep(0.6)  # the slide settles
        laid = game.grab()
        self.assertEqual(numbers(laid), (0, -1, 1))
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)
        played = game.stdout
        self.assertTrue(played.endswith(xharness.WELCOME + b"You died. Score: 5\n"), played)

        checked = verify(recording)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        self.assertEqual(checked.stderr, b"")
        lines = checked.stdout.decode().splitlines()
        self.assertEqual(lines[:-1], ["You died. Score: 5"])
        self.assertRegex(lines[-1], r"^Replay checked: frames \d+, levels played 2, "
                                    r"highest level 1, total 0, level score -1$")

        # Shown again in a window of another size: taps are in virtual units.
        shown = self.start_game(args=("--replay", recording))
        shown.resize(800, 600)
        shown.wait_for_size(800, 600)
        wanted = units(lost, xharness.MESSAGE_ROWS)
        shown.wait_for_picture(lambda p: p.width == 800 and same_units(
            units(p, xharness.MESSAGE_ROWS), wanted),
                               timeout=15, what="the lost level's picture")
        shown.wait_for_output(b"You died. Score: 5\n", timeout=10)
        wanted = units(laid, [*TIMER_BAR_ROWS, *xharness.MESSAGE_ROWS])
        shown.wait_for_picture(lambda p: same_units(
            units(p, [*TIMER_BAR_ROWS, *xharness.MESSAGE_ROWS]), wanted),
                               timeout=10, what="the piece laid on the fresh board")
        # Once the replay is over (as long after the last tap as the recording went on), the
        # mouse plays on from there.
        xharness.wait_until(lambda: shown.release_goo() or not xharness.timer_bar_shown(
            shown.grab()), timeout=5, interval=0.2, what="the mouse to release the goo")
        shown.send_close()
        self.assertEqual(shown.wait_exit(), 0)
        self.assertEqual(shown.stdout[shown.stdout.index(b"Setting up"):],
                         played[played.index(b"Setting up"):])


class KilledRecording(ReplayCase):
    def test_a_recording_killed_mid_level_verifies_up_to_its_last_tap(self):
        recording = self.path("killed.rp")
        game = self.start_game(args=("--record", recording))
        board, _ = board_types(game.wait_for_picture(xharness.timer_bar_shown))
        for square in far_squares(board, 2):
            game.tap(*square_centre(*square))
            time.sleep(0.45)
        game.wait_for_picture(xharness.level_score_is(-2), what="two pieces laid")
        game.proc.send_signal(signal.SIGKILL)
        game.wait_exit()
        with open(recording) as text:
            lines = text.read().splitlines()
        self.assertEqual(lines[0], "glomba-replay 2")
        self.assertEqual(len(lines), 4, lines)  # the seed and the two taps, no closing line

        checked = verify(recording)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        self.assertEqual(checked.stderr.decode(),
                         f"glomba: {recording}: line 5: the replay stops without its closing "
                         "line (cut short?); it is played up to its last whole line\n")
        self.assertRegex(checked.stdout.decode(),
                         r"^Replay checked: frames \d+, levels played 1, highest level 1, "
                         r"total 0, level score -2\n$")


class ClaimedOutcome(ReplayCase):
    def test_verify_exits_4_when_the_play_does_not_reach_the_outcome_the_replay_claims(self):
        taps = "3 128 19\n"
        for claimed, status in [("total 0 level 1 score 7", 0), ("total 12 level 1 score 7", 4)]:
            with self.subTest(claimed=claimed):
                replay = self.path("claimed.rp")
                with open(replay, "w") as out:
                    out.write(f"glomba-replay 2\nseed 40213\n{taps}end 200 {claimed}\n")
                checked = verify(replay)
                self.assertEqual(checked.returncode, status, checked.stderr)
                self.assertEqual(checked.stdout.decode(),
                                 "Replay checked: frames 200, levels played 1, highest level 1, "
                                 "total 0, level score 7\n")
                expected = "" if status == 0 else (
                    f"glomba: {replay}: the replay claims total 12, level 1, level score 7, "
                    "but its play gives total 0, level 1, level score 7\n")
                self.assertEqual(checked.stderr.decode(), expected)


class BadFiles(ReplayCase):
    def test_bad_replays_and_recordings_are_refused_before_any_window(self):
        noise = self.path("noise.rp")
        with open(noise, "wb") as out:
            out.write(os.urandom(3 << 20))
        later = self.path("later.rp")
        with open(later, "w") as out:
            out.write("glomba-replay 7\nseed 1\nend 5\n")
        taken = self.path("taken.rp")
        with open(taken, "w") as out:
            out.write("a player's notes\n")
        missing = self.path("missing.rp")
        for args, message in [
            (("--replay", missing), f"glomba: {missing}: No such file or directory"),
            (("--verify", missing), f"glomba: {missing}: No such file or directory"),
            (("--replay", later),
             f"glomba: {later}: line 1: replay format version 7, but this game reads versions 1 and 2"),
            (("--replay", noise), None),  # the first line's complaint, whatever the noise
            (("--record", taken), f"glomba: {taken}: File exists (--force overwrites it)"),
            (("--record", self.path("no such dir/x.rp")),
             f"glomba: {self.path('no such dir/x.rp')}: No such file or directory"),
        ]:
            with self.subTest(args=args):
                run = subprocess.run([xharness.binary(), *args], stdin=subprocess.DEVNULL,
                                     capture_output=True, timeout=20)
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stdout, b"", "the game went on to open its window")
                error = run.stderr.decode(errors="replace")
                self.assertEqual(error.count("\n"), 1, error)
                if message is None:
                    self.assertTrue(error.startswith(f"glomba: {noise}: line 1: "), error)
                else:
                    self.assertEqual(error, message + "\n")
        with open(taken) as text:
            self.assertEqual(text.read(), "a player's notes\n")


if __name__ == "__main__":
    unittest.main()
