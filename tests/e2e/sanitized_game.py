"""One whole game with the game built under AddressSanitizer and UndefinedBehaviorSanitizer:
pieces laid and laid over, the goo released, the spill, the countdown, the restart at level 1,
a resize, and the close. The run must end with status 0 and the sanitizers must say nothing.

Registered by tests/CMakeLists.txt in a GLOMBA_SANITIZE build only (run-tests does that build).
"""

import os
import re
import subprocess
import time
import unittest

import xharness
from xharness import GameTestCase


def sanitizer_environment():
    """Only what makes a report fail the test loudly: the game's sanitizer build carries its own
    leak suppressions for the graphics driver, so it runs clean from a shell as it does here."""
    linked = subprocess.run(["ldd", xharness.binary()], capture_output=True, text=True,
                            check=True).stdout
    if re.search(r"libasan\.so\.\d+ => ", linked) is None:
        raise unittest.SkipTest("the game binary is not built with AddressSanitizer")
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=0:exitcode=23"
    env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
    return env


class SanitizedGame(GameTestCase):
    def test_a_whole_game_without_a_sanitizer_report(self):
        game = xharness.Game(sanitizer_environment())
        self.addCleanup(game.__exit__, None, None, None)
        game.start(timeout=30)
        # Lay pieces on two border squares (never the source or the drain), waiting out the
        # queue's slide between them, then one over the first.
        for square in [(0, 0), (13, 9), (0, 0)]:
            game.tap(*xharness.square_centre(*square), settle=0.5)
        game.tap(*xharness.TIMER_STRIP)
        game.tap(*xharness.TIMER_STRIP)  # the goo is out already: nothing more
        game.lose_and_start_over(timeout=60)
        game.resize(800, 600)
        game.wait_for_size(800, 600)
        game.tap(xharness.BOARD_LEFT + 8, xharness.BOARD_TOP + 8, settle=0.5)
        time.sleep(0.3)
        game.send_close()
        status = game.wait_exit(timeout=60)
        self.assertEqual(game.stderr.decode(errors="replace"), "")
        self.assertEqual(status, 0)
        self.assertRegex(game.stdout, rb"You died\. Score: \d+\n")


if __name__ == "__main__":
    unittest.main()
