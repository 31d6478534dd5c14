"""Nothing a command line does destroys a file, through the real binary: a recording replaces a
file only once play has started, and refuses a link, a directory, a device, a pipe and a file
another game records into; a console piped into a program that has gone does not end the game;
standard output that cannot be written is reported. The files live in a folder whose name has a
space and a non-ASCII letter."""

import os
import stat
import subprocess
import time

import xharness


NOTES = b"a player's notes\n"
# A whole replay: one tap on the timer strip in frame 3, the game closed in frame 200.
REPLAY = b"glomba-replay 2\nseed 40213\n3 128 19\nend 200 total 0 level 1 score 7\n"
NO_DISPLAY = "glomba: X11: The DISPLAY environment variable is missing"
IN_USE = "another game is recording into it"
NOT_REGULAR = ("not a regular file (a device, a pipe or a socket); the game records into a "
               "regular file or a new name")


def run(*args, env=None, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL):
    return subprocess.run([xharness.binary(), *args], stdin=stdin, stdout=stdout,
                          stderr=subprocess.PIPE, env=env, timeout=20)


def folder_contents(folder):
    """Every entry of the folder with its kind and its bytes or link target: what a command
    line must leave as it was."""
    contents = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        mode = os.lstat(path).st_mode
        if stat.S_ISLNK(mode):
            contents[name] = ("link", os.readlink(path))
        elif stat.S_ISREG(mode):
            with open(path, "rb") as f:
                contents[name] = ("file", f.read())
        elif stat.S_ISDIR(mode):
            contents[name] = ("folder", tuple(sorted(os.listdir(path))))
        else:
            contents[name] = ("other", stat.S_IFMT(mode))
    return contents


def whole_replay(test, path):
    """The file is a replay this game wrote and closed, which its own check plays through."""
    with open(path, "rb") as f:
        text = f.read()
    test.assertTrue(text.startswith(b"glomba-replay 2\nseed "), text)
    test.assertRegex(text.splitlines()[-1], rb"^end \d+ total -?\d+ level \d+ score -?\d+$")
    checked = run("--verify", path)
    test.assertEqual((checked.returncode, checked.stderr), (0, b""))


class FileCase(xharness.FolderTestCase):
    folder_prefix = "glomba files é "

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)


class Refused(FileCase):
    def device(self):
        """A character device: one of the test's own where it may make one (as root), else
        /dev/null, which a user who is not root cannot delete."""
        if os.geteuid() != 0:
            return "/dev/null"
        node = self.path("device")
        os.mknod(node, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
        return node

    def test_no_command_line_destroys_a_file_that_no_started_game_replaces(self):
        self.write("old.rp", NOTES)
        self.write("r.rp", REPLAY)
        os.symlink("old.rp", self.path("link.rp"))
        os.symlink("nowhere.rp", self.path("dangling.rp"))
        os.mkfifo(self.path("fifo.rp"))
        os.mkdir(self.path("folder"))
        device = self.device()
        without_display = xharness.environment_without_display()
        link_refused = ("a symbolic link; the game records into a regular file or a new name, "
                        "and never through a link")
        # What is done, without a display or with one, its status and its one line of error.
        for args, env, status, error in [
            (("--record", "old.rp", "--force"), without_display, 1, NO_DISPLAY),
            (("--replay", "r.rp", "--record", "r.rp", "--force"), without_display, 1, NO_DISPLAY),
            (("--record", "new.rp"), without_display, 1, NO_DISPLAY),
            (("--record", "old.rp"), None, 2, "glomba: old.rp: File exists (--force overwrites it)"),
            (("--record", "link.rp", "--force"), None, 2, f"glomba: link.rp: {link_refused}"),
            (("--record", "dangling.rp"), None, 2, f"glomba: dangling.rp: {link_refused}"),
            (("--record", "fifo.rp", "--force"), None, 2, f"glomba: fifo.rp: {NOT_REGULAR}"),
            (("--record", device, "--force"), None, 2, f"glomba: {device}: {NOT_REGULAR}"),
            (("--record", "folder", "--force"), None, 2,
             "glomba: folder: a directory; --record needs the name of a file"),
        ]:
            with self.subTest(args=args):
                before = folder_contents(self.directory.name)
                device_before = os.lstat(device)
                result = subprocess.run([xharness.binary(), *args], cwd=self.directory.name,
                                        stdin=subprocess.DEVNULL, capture_output=True, env=env,
                                        timeout=20)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertEqual(result.stderr.decode(), error + "\n")
                if status == 2:
                    self.assertEqual(result.stdout, b"", "the game went on to open its window")
                self.assertEqual(folder_contents(self.directory.name), before)
                after = os.lstat(device)
                self.assertEqual((after.st_mode, after.st_rdev, after.st_ino),
                                 (device_before.st_mode, device_before.st_rdev,
                                  device_before.st_ino))


class ReadReplays(FileCase):
    def test_a_replay_is_read_from_a_regular_file_or_standard_input_and_nothing_else(self):
        # A pipe nobody writes into would keep the game waiting for ever; a device or a folder
        # is no replay. Each is refused at once, without a window.
        os.mkfifo(self.path("fifo.rp"))
        os.mkdir(self.path("folder"))
        not_regular = ("not a regular file (a directory, a device, a pipe or a socket); a replay "
                       "is read from a regular file, or from standard input as \"-\"")
        for option in ("--verify", "--replay"):
            for name in ("fifo.rp", "folder", "/dev/zero"):
                with self.subTest(option=option, name=name):
                    result = subprocess.run([xharness.binary(), option, name],
                                            cwd=self.directory.name, stdin=subprocess.DEVNULL,
                                            capture_output=True, timeout=20)
                    self.assertEqual(result.returncode, 2, result.stderr)
                    self.assertEqual(result.stderr.decode(), f"glomba: {name}: {not_regular}\n")
                    self.assertEqual(result.stdout, b"")
        # "-" is standard input, a file or a pipe.
        self.write("r.rp", REPLAY)
        checked = b"Replay checked: frames 200, levels played 1, highest level 1, total 0, "
        with open(self.path("r.rp"), "rb") as replay:
            from_file = run("--verify", "-", stdin=replay)
        from_pipe = subprocess.run([xharness.binary(), "--verify", "-"], input=REPLAY,
                                   capture_output=True, timeout=20)
        for result in (from_file, from_pipe):
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            self.assertTrue(result.stdout.startswith(checked), result.stdout)
        cut = subprocess.run([xharness.binary(), "--verify", "-"], input=b"glomba-replay 2\n",
                             capture_output=True, timeout=20)
        self.assertEqual(cut.returncode, 2)
        self.assertEqual(cut.stderr, b"glomba: standard input: line 2: the replay stops before "
                                     b"its seed line\n")


def xharness_usage_lines():
    return run("--help").stdout.decode().splitlines()


class PrintedNames(FileCase):
    def test_a_file_name_cannot_forge_a_line_or_send_a_terminal_escapes(self):
        forged = "no\nReplay checked: frames 1.rp"
        self.write("\x1b[2J\x1b]0;owned\x07.rp", NOTES)
        self.write("claims.rp", REPLAY.replace(b"score 7", b"score 8"))
        os.symlink("claims.rp", self.path("\x9b2J.rp"))
        # (words, status, the one line on standard error)
        for words, status, line in [
            (("--verify", forged), 2,
             "glomba: no\\nReplay checked: frames 1.rp: No such file or directory"),
            (("--replay", "\x1b[2J\x1b]0;owned\x07.rp"), 2,
             "glomba: \\x1b[2J\\x1b]0;owned\\x07.rp: line 1: not a replay: the first line "
             "should be \"glomba-replay 2\""),
            (("--verify", "\x9b2J.rp"), 4,
             "glomba: \\xc2\\x9b2J.rp: the replay claims total 0, level 1, level score 8, but "
             "its play gives total 0, level 1, level score 7"),
            (("--record", "a\nb/run.rp"), 2, "glomba: a\\nb/run.rp: No such file or directory"),
            (("--record", "claims.rp", "--record\n"), 2,
             "glomba: unknown option '--record\\n'"),
        ]:
            with self.subTest(words=words):
                result = subprocess.run([xharness.binary(), *words], cwd=self.directory.name,
                                        stdin=subprocess.DEVNULL, capture_output=True, timeout=20)
                self.assertEqual(result.returncode, status, result.stderr)
                lines = result.stderr.decode().splitlines()
                self.assertEqual(lines[0], line)
                self.assertEqual(lines[1:], [] if status != 2 or "option" not in line else
                                 xharness_usage_lines())
                self.assertNotIn(b"\x1b", result.stderr)
                self.assertNotIn(b"\x9b", result.stderr)
                # The only summary is the one the play itself gives.
                printed = (result.stdout + result.stderr).decode().splitlines()
                self.assertEqual([p for p in printed if p.startswith("Replay checked:")],
                                 [p for p in printed if p.startswith("Replay checked: frames 200")])


class Replaced(FileCase):
    def test_a_file_is_replaced_once_play_starts_and_a_second_game_cannot_record_into_it(self):
        self.write("old.rp", NOTES)
        over = self.start_game(args=("--record", self.path("old.rp"), "--force"))
        fresh = self.start_game(args=("--record", self.path("new.rp")))
        with open(self.path("old.rp"), "rb") as f:
            self.assertTrue(f.read().startswith(b"glomba-replay 2\n"), "not replaced at start")
        for name, args in [("old.rp", ("--force",)), ("new.rp", ("--force",)), ("new.rp", ())]:
            with self.subTest(name=name, args=args):
                second = run("--record", self.path(name), *args)
                self.assertEqual(second.returncode, 2, second.stderr)
                self.assertEqual(second.stderr.decode(), f"glomba: {self.path(name)}: {IN_USE}\n")
                self.assertEqual(second.stdout, b"")
        for game in (over, fresh):
            game.send_close()
            self.assertEqual(game.wait_exit(), 0, game.stderr)
            self.assertEqual(game.stderr, b"")
        self.assertEqual(sorted(os.listdir(self.directory.name)), ["new.rp", "old.rp"])
        for name in ("old.rp", "new.rp"):
            with self.subTest(whole=name):
                whole_replay(self, self.path(name))

    def test_a_recording_that_cannot_be_written_stops_with_one_line_and_play_goes_on(self):
        # The file may grow to the header and the seed of the replay shown, and no further (as
        # on a full disk): the first tap cannot be written. SIGXFSZ is ignored, as a shell's
        # `trap '' XFSZ` leaves it, so the write fails instead of killing the game.
        self.write("shown.rp", REPLAY)
        recording = self.path("cut.rp")
        head = b"glomba-replay 2\nseed 40213\n"
        game = self.start_game(
            program="sh",
            args=("-c", "trap '' XFSZ; limit=$1; shift; exec prlimit --fsize=\"$limit\" -- \"$0\" \"$@\"",
                  xharness.binary(), str(len(head)), "--replay", self.path("shown.rp"),
                  "--record", recording))
        xharness.wait_until(lambda: b"recording stops" in game.stderr, timeout=5,
                            what="the recording to stop")
        time.sleep(0.5)
        self.assertIsNone(game.proc.poll(), "the game ended with its recording")
        game.send_close()
        self.assertEqual(game.wait_exit(), 3)
        self.assertEqual(game.stderr.decode(),
                         f"glomba: {recording}: the recording stops here: File too large\n")
        with open(recording, "rb") as f:
            self.assertEqual(f.read(), head)


class BrokenPipes(FileCase):
    def test_a_console_piped_into_a_reader_that_has_gone_does_not_end_the_game(self):
        # glomba | head -1: the reader takes the first line and exits.
        read_end, write_end = os.pipe()
        game = self.start_game(wait=False, stdout=write_end)
        os.close(write_end)
        with os.fdopen(read_end, "rb") as console:
            self.assertTrue(console.readline().startswith(b"GLFW Version"))
        game.find_window()
        game.wait_for_picture(xharness.timer_bar_shown, what="the first level")
        # The loss line is written after the reader has gone.
        game.release_goo()
        game.wait_for_picture(xharness.banner_at_rest(xharness.LOSS_BANNER), timeout=10,
                              what="the loss banner")
        xharness.wait_until(lambda: game.tap(*xharness.LEFT_FRAME, settle=0.3) or
                            xharness.timer_bar_shown(game.grab()), timeout=15,
                            what="level 1 again")
        self.assertIsNone(game.proc.poll(), "the game ended")
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.stderr, b"")

    def test_standard_output_that_cannot_be_written_is_reported(self):
        self.write("r.rp", REPLAY)
        for args in [("--help",), ("--version",), ("--verify", self.path("r.rp"))]:
            with self.subTest(args=args):
                with open("/dev/full", "wb") as full:
                    result = run(*args, stdout=full)
                self.assertEqual(result.returncode, 3)
                error = result.stderr.decode()
                self.assertEqual(error.count("\n"), 1, error)
                self.assertTrue(error.startswith("glomba: standard output: "), error)

    def test_a_closed_standard_output_is_output_lost(self):
        # The descriptor is filled with /dev/null at start, so nothing fails to be written: the
        # game itself knows that what was asked for went nowhere.
        self.write("r.rp", REPLAY)
        for args in [("--help",), ("--version",), ("--verify", self.path("r.rp"))]:
            with self.subTest(args=args):
                result = subprocess.run(["/bin/sh", "-c", 'exec "$0" "$@" >&-', xharness.binary(),
                                         *args], stdin=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, timeout=20)
                self.assertEqual(result.returncode, 3)
                self.assertEqual(result.stderr, b"glomba: standard output: Bad file descriptor\n")


if __name__ == "__main__":
    import unittest
    unittest.main()
