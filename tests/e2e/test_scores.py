"""Best scores and seeds through the real binary, each game with a data folder of its own: a
lost series enters the table with a replay that verifies to its total, and --scores shows it
proven; a total raised by hand shows unproven; a broken line stays and the other entries with
it; two games closed at once both enter; a folder that cannot be written costs one line and
nothing else; in the window, the banner's "New best" and the table over the held game, and
the seed on the help and the pause screen. Then seeds: --seed and --daily give the same boards each time."""

import datetime
import os
import re
import subprocess
import time
import unittest

import words
import xharness
from xharness import LOSS_BANNER, banner_at_rest, board_types

ENTRY = re.compile(r"^\s*(\d+|-)\s+(\d+)\s+(\d+)\s+(\S+)\s+(\d+)\s+(lost|closed)\s+"
                   r"(proven|unproven)\s+(.+)$")


def run(*args, env=None):
    return subprocess.run([xharness.binary(), *args], stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60, env=env)


class ScoresCase(xharness.FolderTestCase):
    folder_prefix = "glomba scores é "

    def setUp(self):
        super().setUp()
        self.data = self.path("data")
        self.env = dict(os.environ, XDG_DATA_HOME=self.data)
        self.table = os.path.join(self.data, "glomba", "scores")

    def scores(self):
        """--scores: (rank, total, level, end, proof, replay path) for each entry shown."""
        shown = run("--scores", env=self.env)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        entries = []
        for line in shown.stdout.decode().splitlines():
            if m := ENTRY.match(line):
                entries.append((m[1], int(m[2]), int(m[3]), m[6], m[7], m[8]))
        return entries, shown.stderr.decode()

    def lose_once(self, game):
        """Releases the goo on the untouched first board and starts over after the spill: the
        total the (last) loss line gives."""
        game.wait_for_picture(xharness.timer_bar_shown)
        before = game.stdout.count(b"You died. Score: ")
        game.release_goo()
        game.wait_for_picture(banner_at_rest(LOSS_BANNER), timeout=10, what="the loss banner")
        deadline = time.monotonic() + 15
        while game.stdout.count(b"You died. Score: ") == before:  # the tap that starts over
            self.assertLess(time.monotonic(), deadline, "no loss line on the console")
            game.tap(*xharness.LEFT_FRAME, settle=0.3)
        total = int(re.findall(rb"You died. Score: (\d+)\n", game.stdout)[-1])
        self.assertGreater(total, 0)  # the source's first square earns 7
        return total


class Entered(ScoresCase):
    def test_a_lost_series_enters_proven_and_its_replay_verifies_to_its_total(self):
        game = self.start_game(self.env, args=("--seed", "7"))
        total = self.lose_once(game)
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.stderr, b"")

        entries, errors = self.scores()
        self.assertEqual(errors, "")
        self.assertEqual(len(entries), 1, entries)
        rank, shown_total, level, end, proof, replay = entries[0]
        self.assertEqual((rank, shown_total, level, end, proof), ("1", total, 1, "lost", "proven"))
        self.assertEqual(os.path.dirname(replay), os.path.join(self.data, "glomba"))

        checked = run("--verify", replay)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        lines = checked.stdout.decode().splitlines()
        self.assertEqual(lines[-2], f"You died. Score: {total}")  # the series' loss line last
        with open(self.table) as table:
            line = table.read().splitlines()[1]
        self.assertRegex(line, rf"^{total} 1 \d{{4}}-\d\d-\d\dT\d\d:\d\d:\d\dZ 7 lost series-\S+\.rp$")

        # A total raised by hand is not proven, and stands apart without a rank.
        with open(self.table) as table:
            text = table.read()
        with open(self.table, "w") as table:
            table.write(text.replace(f"\n{total} ", f"\n{total + 700} ", 1))
        entries, _ = self.scores()
        self.assertEqual([(e[0], e[1], e[4]) for e in entries], [("-", total + 700, "unproven")])

    def test_a_broken_line_is_named_and_kept_with_the_other_entries(self):
        os.makedirs(os.path.dirname(self.table))
        kept = "5000 9 2026-01-02T03:04:05Z 12 closed series-20260102T030405Z-1.rp"
        with open(self.table, "w") as table:
            table.write(f"glomba-scores 1\n{kept}\nthis line is noise\n")
        game = self.start_game(self.env)
        total = self.lose_once(game)
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)
        self.assertIn(b"scores: line 3 is not an entry", game.stderr)
        self.assertEqual(len(game.stderr.splitlines()), 1, game.stderr)

        with open(self.table) as table:
            lines = table.read().splitlines()
        self.assertEqual(lines[1], kept)  # its replay is gone: shown unproven, but kept
        self.assertRegex(lines[2], rf"^{total} 1 ")
        self.assertEqual(lines[3], "this line is noise")
        entries, errors = self.scores()
        self.assertIn("line 4 is not an entry", errors)
        self.assertEqual([(e[0], e[1], e[4]) for e in entries],
                         [("1", total, "proven"), ("-", 5000, "unproven")])


class AfterAReplay(ScoresCase):
    def test_the_replayed_series_enters_nothing_and_the_players_own_after_it_does(self):
        # Seed 1: the goo released at once spills for 7 points, and the tap after the banner's
        # countdown starts over: the replay's series ends in its closing frame.
        replay = self.path("shown.rp")
        with open(replay, "w") as out:
            out.write("glomba-replay 2\nseed 1\n1 128 19\n700 2 100\n"
                      "end 702 total 0 level 1 score 0\n")
        game = self.start_game(self.env, args=("--replay", replay))
        game.wait_for_output(b"You died. Score: 7\n", timeout=20)
        self.assertFalse(os.path.exists(self.table), "a replayed series entered the table")
        game.wait_for_picture(xharness.timer_bar_shown)
        total = self.lose_once(game)  # the player's own, live
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)
        entries, errors = self.scores()
        self.assertEqual(errors, "")
        self.assertEqual([(e[0], e[1], e[4]) for e in entries], [("1", total, "proven")])


class InTheWindow(ScoresCase):
    def test_the_banner_says_a_new_best_and_s_shows_the_table_over_the_held_game(self):
        game = self.start_game(self.env, args=("--seed", "7"))
        game.wait_for_picture(xharness.timer_bar_shown)
        game.release_goo()
        game.wait_for_picture(lambda p: words.shows(p, "New best: 1st"), timeout=10,
                              what="the loss banner's line saying the total makes the table")
        game.lose_and_start_over()
        game.wait_for_picture(xharness.timer_bar_shown)

        game.press_key("s")
        today = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d")
        held = game.wait_for_picture(
            lambda p: words.shows(p, "Best scores, checked by their replays") and
            words.shows(p, today), what="the table with its proven entry")
        time.sleep(1.0)  # the countdown's bar would have shortened by now
        self.assertEqual(game.grab().rgb, held.rgb, "the game does not hold under the table")
        game.press_key("Escape")
        game.wait_for_picture(lambda p: p.rgb != held.rgb, what="play again")
        moving = game.grab()
        time.sleep(1.0)
        self.assertNotEqual(game.grab().rgb, moving.rgb, "the game does not go on")

        # The help and the pause screen name the seed.
        game.press_key("h")
        game.wait_for_picture(lambda p: words.shows(p, "How to play Glomba (seed 7)"),
                              what="the help's title with the seed")
        game.press_key("Escape")
        game.press_key("p")
        game.wait_for_picture(lambda p: words.shows(p, "Seed 7"), what="the pause screen's seed")
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.stderr, b"")


class AtOnce(ScoresCase):
    def test_two_games_closed_at_once_both_enter(self):
        games = [self.start_game(self.env, args=("--seed", "7")) for _ in range(2)]
        # Side by side, so that each takes its own clicks.
        games[1].window.configure(x=700, y=0)
        games[1].display.sync()
        for game in games:
            game.wait_for_picture(xharness.timer_bar_shown)
            game.release_goo()
        for game in games:
            game.wait_for_picture(banner_at_rest(LOSS_BANNER), timeout=10, what="the loss banner")
        for game in games:
            game.send_close()  # both end their series, lost but not yet started over
        for game in games:
            self.assertEqual(game.wait_exit(), 0)
            self.assertEqual(game.stderr, b"")
        entries, errors = self.scores()
        self.assertEqual(errors, "")
        self.assertEqual([(e[0], e[4], e[3]) for e in entries],
                         [("1", "proven", "closed"), ("2", "proven", "closed")])
        self.assertNotEqual(entries[0][5], entries[1][5])  # each with its own replay


class Unwritable(ScoresCase):
    def play_on_after_a_loss(self, game):
        self.lose_once(game)
        self.assertEqual(len(game.stderr.splitlines()), 1, game.stderr)
        self.assertIn(b"no best scores are kept", game.stderr)
        time.sleep(0.3)
        self.assertIsNone(game.proc.poll())  # and play goes on: level 1 again
        game.wait_for_picture(xharness.timer_bar_shown)
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)

    def test_a_read_only_folder_gives_one_line_and_play_goes_on(self):
        folder = os.path.dirname(self.table)
        os.makedirs(folder)
        os.chmod(folder, 0o555)
        self.addCleanup(os.chmod, folder, 0o755)
        if os.geteuid() != 0:
            game = self.start_game(self.env)
        elif subprocess.run(["unshare", "-m", "true"]).returncode == 0:
            # Root writes through any mode: the folder is mounted read-only for this game.
            script = ('mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" "$1" && '
                      'shift && exec "$@"')
            game = self.start_game(self.env, program="unshare",
                                   args=("-m", "sh", "-c", script, "sh", folder, xharness.binary()))
        else:
            self.skipTest("running as root, and no mount namespace can be made")
        self.play_on_after_a_loss(game)
        self.assertEqual(os.listdir(folder), [])

    def test_a_folder_that_cannot_be_made_gives_one_line(self):
        os.makedirs(self.data)
        with open(os.path.join(self.data, "glomba"), "w") as stands_in_the_way:
            stands_in_the_way.write("a file, not a folder\n")
        self.play_on_after_a_loss(self.start_game(self.env))


class Printed(ScoresCase):
    def test_scores_with_no_table_exits_0_and_3_when_its_output_is_lost(self):
        shown = run("--scores", env=self.env)
        self.assertEqual((shown.returncode, shown.stderr), (0, b""))
        self.assertIn(b"none yet", shown.stdout)
        with open("/dev/full", "w") as full:
            lost = subprocess.run([xharness.binary(), "--scores"], stdin=subprocess.DEVNULL,
                                  stdout=full, stderr=subprocess.PIPE, env=self.env, timeout=60)
        self.assertEqual(lost.returncode, 3)
        self.assertEqual(len(lost.stderr.splitlines()), 1, lost.stderr)


class Seeds(xharness.FolderTestCase):
    def first_board(self, *args):
        game = self.start_game(args=(*args, "--record", self.path("run.rp"), "--force"))
        board, _ = board_types(game.wait_for_picture(xharness.timer_bar_shown))
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)
        with open(self.path("run.rp")) as replay:
            seed = replay.read().splitlines()[1]
        return board, seed

    def test_the_same_seed_gives_the_same_first_board(self):
        first, seed = self.first_board("--seed", "7")
        again, _ = self.first_board("--seed", "7")
        self.assertEqual(seed, "seed 7")
        self.assertEqual(first, again)
        other, _ = self.first_board("--seed", "4294967295")
        self.assertNotEqual(other, first)

    def test_daily_gives_todays_seed_and_the_same_boards(self):
        today = datetime.datetime.now(datetime.timezone.utc).strftime("%Y%m%d")
        first, seed = self.first_board("--daily")
        again, _ = self.first_board("--daily")
        if datetime.datetime.now(datetime.timezone.utc).strftime("%Y%m%d") != today:
            self.skipTest("the day changed between the two games")
        self.assertEqual(seed, f"seed {today}")
        self.assertEqual(first, again)


if __name__ == "__main__":
    unittest.main()
