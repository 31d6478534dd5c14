"""Where the game meets its surroundings: the command line, a start that cannot open a window,
and launchers that leave a standard descriptor closed."""

import os
import re
import subprocess
import time
import unittest

import xharness
from xharness import GameTestCase, PrivateXvfb

USAGE = (
    b"Usage: glomba [OPTION]...\n"
    b"Lay the pipes from the queue so that the goo runs from the source into the drain.\n"
)
FAILED_START = re.compile(rb"GLFW Version: \d+\.\d+\.\d+\nGLFW window creation failed\n")


def run(args=(), env=None, timeout=10):
    return subprocess.run([xharness.binary(), *args], env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=timeout)


class CommandLine(unittest.TestCase):
    def test_each_command_line_gets_its_answer_without_a_window(self):
        # (words, status, standard output starts with, standard error starts with)
        cases = [
            (["--help"], 0, USAGE, b""),
            (["--version"], 0, b"glomba 0.1\n", b""),
            (["--version", "--help"], 0, USAGE, b""),
            (["--colour"], 2, b"", b"glomba: unknown option '--colour'\n" + USAGE),
            (["-f"], 2, b"", b"glomba: unknown option '-f'\n" + USAGE),
            (["level9"], 2, b"", b"glomba: unexpected argument 'level9'\n" + USAGE),
            (["--fullscreen", "x"], 2, b"", b"glomba: unexpected argument 'x'\n" + USAGE),
            (["--replay", "a.rp", "--replay", "b.rp"], 2, b"",
             b"glomba: option '--replay' is given twice\n" + USAGE),
            (["--record", "a.rp", "--record", "b.rp"], 2, b"",
             b"glomba: option '--record' is given twice\n" + USAGE),
        ]
        for words, status, out, err in cases:
            with self.subTest(words=words):
                result = run(words)
                self.assertEqual(result.returncode, status)
                # No window: the windowing library was never even started.
                self.assertNotIn(b"GLFW", result.stdout)
                self.assertTrue(result.stdout.startswith(out), result.stdout)
                self.assertTrue(result.stderr.startswith(err), result.stderr)
                if out == b"":
                    self.assertEqual(result.stdout, b"")
                if err == b"":
                    self.assertEqual(result.stderr, b"")
        self.assertEqual(run(["--version"]).stdout, b"glomba 0.1\n")  # one line, nothing else


class FailedStart(unittest.TestCase):
    def test_a_start_without_a_window_says_why_and_fails(self):
        # (what, extra Xvfb arguments or None for no server, what the reason names)
        cases = [
            ("no DISPLAY", None, rb"DISPLAY"),
            ("a display nobody serves", "unserved", rb":4099\b"),
            ("an X server without GLX", ["-extension", "GLX"], rb"GLX"),
            ("a screen of 256 colours", ["-screen", "0", "640x480x8"], rb"GLX|visual|format"),
        ]
        for what, server, reason in cases:
            with self.subTest(what):
                env = xharness.environment_without_display()
                if server is None:
                    result = run(env=env)
                elif server == "unserved":
                    self.assertFalse(os.path.exists("/tmp/.X11-unix/X4099"))
                    result = run(env=dict(env, DISPLAY=":4099"))
                else:
                    with PrivateXvfb(*server) as display:
                        result = run(env=dict(env, DISPLAY=display))
                self.assertEqual(result.returncode, 1)
                self.assertIsNotNone(FAILED_START.fullmatch(result.stdout), result.stdout)
                lines = result.stderr.decode(errors="replace").splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertTrue(lines[0].startswith("glomba: "), lines[0])
                self.assertRegex(lines[0], reason.decode())


class ClosedDescriptors(GameTestCase):
    """A launcher may start the game with standard input, output or error closed. The X
    connection must not take their place: the window opens and a close request ends the game."""

    def test_the_game_plays_and_closes_with_each_standard_descriptor_closed(self):
        for fd in (0, 1, 2):
            with self.subTest(closed=fd):
                # The shell closes the descriptor and then becomes the game (same process id),
                # whose path it takes as $0, never as part of the command.
                game = self.start_game(program="/bin/sh",
                                       args=["-c", f'exec "$0" {fd}>&-', xharness.binary()],
                                       wait=False)
                game.find_window(timeout=15)
                if fd != 1:
                    game.wait_for_output(xharness.WELCOME, timeout=10)
                time.sleep(0.3)
                game.send_close()
                self.assertEqual(game.wait_exit(timeout=10), 0)
                if fd != 2:
                    self.assertEqual(game.stderr, b"")


if __name__ == "__main__":
    unittest.main()
