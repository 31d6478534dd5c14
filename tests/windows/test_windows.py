"""Glomba for Windows as it is shipped (build-windows/dist, made by tools/windows), played under
Debian's Wine on an X server of its own with real X input, read back from the window's pixels
and its console: the window and its pieces, replays that travel between Linux and Windows, the
recording's file, the sound through OpenAL Soft's wave back end, and the installer.

One Wine prefix serves the whole run: made in a scratch folder at the start (a few seconds),
removed with everything in it at the end, after Wine's own processes have gone. Wine's sound
drivers are left out, so the game has no sound device unless a test gives it OpenAL's wave
file; Wine's downloads of Mono and Gecko are never offered."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))

import test_scores  # noqa: E402
import test_sound  # noqa: E402
import words  # noqa: E402
import xharness  # noqa: E402
from test_keys import source_and_cursor  # noqa: E402
from xharness import board_types, numbers, square_centre, timer_bar_shown  # noqa: E402

DIST = os.environ.get("GLOMBA_WINDOWS_DIST", "")
VERSION_LINE = b"glomba 0.1\n"
NO_DEVICE = b"glomba: no sound device; playing in silence\n"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.orvane.Glomba"

scratch = None  # the run's folder: the prefix, the unpacked zip, the tests' files
wine_env = None
game_exe = None


def shipped(suffix):
    found = glob.glob(os.path.join(DIST, "glomba-*-windows-x86_64" + suffix))
    if len(found) != 1:
        raise AssertionError(f"{DIST} holds no single glomba-*-windows-x86_64{suffix}: "
                             f"tools/windows builds it ({found})")
    return found[0]


def wine(*args, env=None, timeout=60, cwd=None):
    return subprocess.run(["wine", *args], env=env or wine_env, cwd=cwd or scratch,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)


def wait_for_wine():
    """Until every process of the prefix has ended: Wine's own linger for a few seconds."""
    subprocess.run(["wineserver", "-w"], env=wine_env, timeout=60, check=False)


def setUpModule():
    global scratch, wine_env, game_exe
    if not DIST:
        raise unittest.SkipTest("GLOMBA_WINDOWS_DIST must name build-windows/dist (ctest sets it)")
    scratch = tempfile.mkdtemp(prefix="glomba wine ")
    wine_env = dict(os.environ)
    for name in ("ALSOFT_DRIVERS", "ALSOFT_LOGLEVEL", "ALSOFT_CONF"):
        wine_env.pop(name, None)
    wine_env.update(
        WINEPREFIX=os.path.join(scratch, "prefix"),
        WINEDEBUG="-all",
        WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv=d",
    )
    try:
        with zipfile.ZipFile(shipped(".zip")) as archive:
            archive.extractall(os.path.join(scratch, "zip"))
        (game_exe,) = glob.glob(os.path.join(scratch, "zip", "*", "glomba.exe"))
        subprocess.run(["wine", "wineboot", "--init"], env=wine_env, cwd=scratch, check=True,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=180)
        wait_for_wine()
    except BaseException:
        tearDownModule()  # not called when this fails
        raise


def tearDownModule():
    if scratch is None:
        return
    subprocess.run(["wineserver", "-k"], env=wine_env, timeout=60, check=False)
    wait_for_wine()
    shutil.rmtree(scratch, ignore_errors=True)


def windows_path(path):
    """The name Windows programs under Wine give a file of this machine."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def linux(*args, env=None):
    return subprocess.run([xharness.binary(), *args], env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=120)


def loss_lines(console):
    return [line for line in console.splitlines() if line.startswith(b"You died. Score: ")]


class WineCase(xharness.GameTestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="rec é ", dir=scratch)

    def path(self, name):
        return os.path.join(self.directory, name)

    def start_windows_game(self, *args, env=None, wait=True):
        return self.start_game(env=env or wine_env, program="wine", args=(game_exe, *args),
                               cwd=scratch, wait=wait)

    def close(self, game):
        game.send_close()
        self.assertEqual(game.wait_exit(timeout=20), 0, game.stderr)


class Play(WineCase):
    def test_the_window_opens_at_512_by_384_a_click_and_space_lay_pieces_and_a_lost_series_verifies_on_linux(self):
        recording = self.path("play.rp")
        started = time.monotonic()
        game = self.start_windows_game("--record", windows_path(recording))
        self.assertEqual(game.size(), (512, 384))
        # Wine's sound drivers are left out: the window says so for a few seconds, over the
        # bottom of the board, and then shows the whole board as the art has it.
        game.wait_for_picture(lambda p: words.shows(p, "No sound device"), timeout=5,
                              what="the message that there is no sound device")
        picture = game.wait_for_picture(lambda p: board_types(p)[1] < 20, timeout=10,
                                        what="the whole board")
        self.assertTrue(timer_bar_shown(picture))
        board, _ = board_types(picture)
        source, cursor = source_and_cursor(board)

        # Space lays the next piece where the cursor stands, once a cursor key has shown it.
        game.press_key("Up" if cursor[1] > source[1] else "Down")
        game.press_key("Down" if cursor[1] > source[1] else "Up")
        time.sleep(0.2)
        game.press_key("space")
        game.wait_for_picture(lambda p: numbers(p) == (0, -1, 1), what="Space laid a piece")
        time.sleep(0.5)  # the queue slides for 23 frames, and takes no piece meanwhile

        # A click lays the next one on its square.
        square = test_sound.far_squares(board, 1)[0]
        game.tap(*square_centre(*square), settle=0.6)
        game.wait_for_picture(lambda p: numbers(p) == (0, -2, 1), what="the click laid a piece")
        time.sleep(0.5)
        after, _ = board_types(game.grab())
        self.assertIn(after[cursor[0]][cursor[1]], range(1, 8), "no piece at the cursor")
        self.assertIn(after[square[0]][square[1]], range(1, 8), "no piece where it was clicked")

        game.release_goo()
        game.wait_for_goo_released()
        game.lose_and_start_over(timeout=30)
        self.close(game)
        elapsed = time.monotonic() - started
        self.assertIn(NO_DEVICE, game.stderr, "without a sound device the game says so")

        # The recording is the same bytes a Linux game writes: Linux checks it.
        with open(recording, "rb") as f:
            text = f.read()
        self.assertNotIn(b"\r", text)
        checked = linux("--verify", recording)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        self.assertEqual(loss_lines(checked.stdout), loss_lines(game.stdout))
        self.assertEqual(len(loss_lines(checked.stdout)), 1)
        # The lost series is among the best scores in %APPDATA%\Glomba\, its replay beside
        # the table, and --scores proves it by playing that replay again.
        total = int(loss_lines(game.stdout)[0].split()[-1])
        shown = wine(game_exe, "--scores")
        self.assertEqual(shown.returncode, 0, shown.stderr)
        entries = [m for line in shown.stdout.decode().splitlines()
                   if (m := test_scores.ENTRY.match(line))]
        self.assertIn((total, "lost", "proven"), [(int(m[2]), m[6], m[7]) for m in entries],
                      shown.stdout)
        users = os.path.join(wine_env["WINEPREFIX"], "drive_c", "users")
        self.assertTrue(glob.glob(os.path.join(users, "*", "AppData", "Roaming", "Glomba",
                                               "scores")), "no table in %APPDATA%\\Glomba")

        # The pacer holds the game near 60 frames a second, though Wine's swaps do not wait.
        frames = int(text.splitlines()[-1].split()[1])
        self.assertLess(frames / elapsed, 75, f"{frames} frames in {elapsed:.1f} s")


class Replays(WineCase):
    def test_a_replay_recorded_on_linux_verifies_under_wine_to_the_same_bytes(self):
        recording = self.path("linux.rp")
        env = dict(os.environ, ALSOFT_DRIVERS="null", XDG_DATA_HOME=self.directory)
        game = self.start_game(env=env, args=("--record", recording))
        board, _ = board_types(game.wait_for_picture(timer_bar_shown))
        game.tap(*square_centre(*test_sound.far_squares(board, 1)[0]), settle=0.4)
        game.release_goo()
        game.wait_for_goo_released()
        game.lose_and_start_over(timeout=30)
        game.tap(*square_centre(*test_sound.far_squares(board, 2)[1]), settle=0.4)
        game.send_close()
        self.assertEqual(game.wait_exit(), 0, game.stderr)

        # The same name on both sides (Wine's current drive is this machine's root), so that
        # even the messages naming the file are the same bytes.
        on_linux = linux("--verify", recording)
        on_windows = wine(game_exe, "--verify", recording)
        self.assertEqual(on_linux.returncode, 0, on_linux.stderr)
        self.assertIn(b"Replay checked: ", on_linux.stdout)
        self.assertEqual((on_windows.returncode, on_windows.stdout, on_windows.stderr),
                         (on_linux.returncode, on_linux.stdout, on_linux.stderr))

        # Read from standard input, as "-".
        with open(recording, "rb") as f:
            piped = subprocess.run(["wine", game_exe, "--verify", "-"], env=wine_env, cwd=scratch,
                                   stdin=f, capture_output=True, timeout=60)
        self.assertEqual((piped.returncode, piped.stdout, piped.stderr),
                         (on_linux.returncode, on_linux.stdout, on_linux.stderr))

        # A replay whose play does not end as it claims, and one with CRLF line ends.
        with open(recording, "rb") as f:
            lines = f.read().splitlines(keepends=True)
        claims = self.path("claims.rp")
        with open(claims, "wb") as f:
            f.writelines(lines[:-1] + [lines[-1].replace(b" total ", b" total 1")])
        crlf = self.path("crlf.rp")
        with open(crlf, "wb") as f:
            f.writelines(line.replace(b"\n", b"\r\n") for line in lines)
        for path, status in ((claims, 4), (crlf, 2)):
            on_linux = linux("--verify", path)
            on_windows = wine(game_exe, "--verify", path)
            self.assertEqual(on_linux.returncode, status, on_linux.stderr)
            self.assertEqual((on_windows.returncode, on_windows.stdout, on_windows.stderr),
                             (on_linux.returncode, on_linux.stdout, on_linux.stderr))


class Recording(WineCase):
    def test_record_refuses_an_existing_file_without_force_and_a_second_recorder_and_a_folder(self):
        old = self.path("old.rp")
        with open(old, "wb") as f:
            f.write(b"kept\n")
        refused = wine(game_exe, "--record", windows_path(old))
        self.assertEqual(refused.returncode, 2)
        self.assertIn(b"File exists (--force overwrites it)", refused.stderr)
        folder = wine(game_exe, "--record", windows_path(self.directory), "--force")
        self.assertEqual(folder.returncode, 2)
        self.assertIn(b"a directory; --record needs the name of a file", folder.stderr)
        device = wine(game_exe, "--record", "NUL", "--force")
        self.assertEqual(device.returncode, 2)
        self.assertIn(b"not a regular file", device.stderr)

        # A game that cannot start (no display here) leaves the file it was to replace as it
        # was, and nothing beside it.
        no_display = dict(wine_env)
        no_display.pop("DISPLAY", None)
        failed = wine(game_exe, "--record", windows_path(old), "--force", env=no_display)
        self.assertEqual(failed.returncode, 1, failed.stderr)
        with open(old, "rb") as f:
            self.assertEqual(f.read(), b"kept\n")
        self.assertEqual(sorted(os.listdir(self.directory)), ["old.rp"], "a file left beside")

        # While one game records into a file, a second is refused it, even with --force; the
        # first replaces the old file when its window opens, and Linux checks what it wrote.
        first = self.start_windows_game("--record", windows_path(old), "--force")
        second = wine(game_exe, "--record", windows_path(old), "--force")
        self.assertEqual(second.returncode, 2, second.stderr)
        self.assertIn(b"another game is recording into it", second.stderr)
        board, _ = board_types(first.wait_for_picture(timer_bar_shown))
        first.tap(*square_centre(*test_sound.far_squares(board, 1)[0]), settle=0.4)
        self.close(first)
        checked = linux("--verify", old)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        self.assertIn(b"level score -1\n", checked.stdout)
        self.assertEqual(sorted(os.listdir(self.directory)), ["old.rp"], "a file left beside")


class Sound(WineCase):
    def test_the_wave_device_has_the_laid_piece_at_its_frame(self):
        wav, recording = self.path("heard.wav"), self.path("lay.rp")
        config = self.path("alsoft.conf")
        with open(config, "w") as f:
            f.write("[general]\ndrivers = wave\nfrequency = %d\nchannels = mono\n"
                    "sample-type = int16\nperiod_size = 256\nperiods = 2\ndither = false\n"
                    "[wave]\nfile = %s\n" % (test_sound.RATE, windows_path(wav)))
        env = dict(wine_env, ALSOFT_CONF=windows_path(config))
        game = self.start_windows_game("--record", windows_path(recording), env=env, wait=False)
        poller = test_sound.Poller(wav, recording)
        self.addCleanup(poller.stop)
        game.start()
        board, _ = board_types(game.wait_for_picture(timer_bar_shown))
        game.tap(*square_centre(*test_sound.far_squares(board, 1)[0]), settle=0.6)
        self.close(game)
        poller.stop()
        self.assertNotIn(NO_DEVICE, game.stderr)

        sounds = test_sound.heard(test_sound.recorded_samples(wav))
        self.assertEqual([name for name, _ in sounds], ["lay"], sounds)
        (tapped,) = poller.tap_seen.values()
        self.assertIsNotNone(poller.first_sample)
        delay = poller.first_sample + sounds[0][1] / test_sound.RATE - tapped
        print(f"the laid piece is heard {delay * 1000:.1f} ms after its frame began")
        self.assertGreaterEqual(delay, -test_sound.EARLY)
        self.assertLessEqual(delay, test_sound.FRAME_LENGTH + test_sound.IN_TIME)


class Exe(unittest.TestCase):
    def test_the_exe_is_a_windowed_program_with_the_icon_its_version_and_its_manifest(self):
        listed = subprocess.run(["wrestool", "-l", game_exe], capture_output=True, check=True,
                                timeout=60).stdout.decode()
        for kind in ("type=group_icon", "type=version", "--type=24 "):
            self.assertIn(kind, listed)
        version = subprocess.run(["wrestool", "-x", "--raw", "--type=16", game_exe],
                                 capture_output=True, check=True, timeout=60).stdout
        for text in ("ProductName", "Glomba", "FileVersion", VERSION_LINE.split()[1].decode()):
            self.assertIn(text.encode("utf-16-le"), version)
        manifest = subprocess.run(["wrestool", "-x", "--raw", "--type=24", game_exe],
                                  capture_output=True, check=True, timeout=60).stdout
        self.assertIn(b"<activeCodePage", manifest)
        # The subsystem field of the PE header: 2 is a windowed program (3 would open a console).
        with open(game_exe, "rb") as f:
            head = f.read(4096)
        pe = int.from_bytes(head[0x3C:0x40], "little")
        self.assertEqual(int.from_bytes(head[pe + 24 + 68 : pe + 24 + 70], "little"), 2)


class Installer(unittest.TestCase):
    def test_installs_silently_with_a_start_menu_entry_and_the_uninstaller_removes_every_file(self):
        installed = wine(shipped("-setup.exe"), "/S", timeout=120)
        self.assertEqual(installed.returncode, 0, installed.stderr)
        wait_for_wine()
        users = os.path.join(wine_env["WINEPREFIX"], "drive_c", "users")
        (folder,) = glob.glob(os.path.join(users, "*", "AppData", "Local", "Programs", "Glomba"))
        (shortcut,) = glob.glob(os.path.join(users, "*", "AppData", "Roaming", "Microsoft",
                                             "Windows", "Start Menu", "Programs", "Glomba.lnk"))
        with zipfile.ZipFile(shipped(".zip")) as archive:
            in_zip = {name.split("/", 1)[1] for name in archive.namelist()
                      if not name.endswith("/")}
        files = {os.path.relpath(os.path.join(top, name), folder)
                 for top, _, names in os.walk(folder) for name in names}
        self.assertEqual(files, in_zip | {"uninstall.exe"})
        with open(shortcut, "rb") as f:
            self.assertIn(b"glomba.exe", f.read().lower().replace(b"\0", b""))

        listed = wine("reg", "query", UNINSTALL_KEY, "/v", "QuietUninstallString")
        self.assertEqual(listed.returncode, 0, "the uninstaller is not listed in Settings' apps")
        self.assertIn(b"uninstall.exe\" /S", listed.stdout)

        version = wine(windows_path(os.path.join(folder, "glomba.exe")), "--version")
        self.assertEqual((version.returncode, version.stdout), (0, VERSION_LINE))

        removed = wine(windows_path(os.path.join(folder, "uninstall.exe")), "/S")
        self.assertEqual(removed.returncode, 0, removed.stderr)
        wait_for_wine()  # the uninstaller runs on from a copy of itself
        self.assertFalse(os.path.exists(folder), os.listdir(folder) if os.path.exists(folder)
                         else "")
        self.assertFalse(os.path.exists(shortcut))
        self.assertNotEqual(wine("reg", "query", UNINSTALL_KEY).returncode, 0)


if __name__ == "__main__":
    unittest.main()
