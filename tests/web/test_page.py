"""The web build in headless Chromium: the first picture, clicks and a finger's taps in a page of
any size, the loss line on the page and in the browser's console, the replays carried between
the page and the desktop game both ways, long ones too, and the files refused, the sound and its
switches with play going on, a fault told rather than a silent stop, full screen, the keys, 60
game steps a second, a page behind another tab paused, and the page's folder and bridge."""

import base64
import os
import re
import subprocess
import tempfile
import time
import unittest

import png
from page_harness import Page, PageTestCase, web_dir, wait_until, xharness  # xharness: the readers
from play_checks import check_first_picture, find, lay_and_check
import words  # noqa: E402  the words' reader, beside xharness in tests/e2e (page_harness's path)
from xharness import LEFT_FRAME, board_types, numbers, queue_types, square_centre, timer_bar_shown


ROOT = xharness.ROOT
PAGE_WORST = 4  # how far a square of the scaled picture may stray from its atlas tile
PAUSE_BAR = (230, 230, 230)  # the pause sign's bars, over the dimmed picture


def paused(picture):
    return (xharness.close(picture.at(120, 96), PAUSE_BAR, 8)
            and not xharness.close(picture.at(128, 96), PAUSE_BAR, 60))


# Counts the page's calls for an animation frame from here on: a running game asks for one a
# frame, a paused one for none.
COUNT_FRAMES = """(() => {
  window.framesAsked = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (call) => { ++window.framesAsked; return ask(call); };
})()"""


def empty_squares(board):
    return find(board, [0])


def desktop_game():
    path = os.environ.get("GLOMBA_BINARY")
    if not path:
        raise RuntimeError("GLOMBA_BINARY must name the desktop game (ctest sets it)")
    return path


def verify(path):
    return subprocess.run([desktop_game(), "--verify", path], stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60)


class FirstPicture(PageTestCase):
    def test_the_page_shows_the_games_first_picture_and_its_start_up_lines(self):
        page = self.open_page()
        picture = page.wait_for_picture(timer_bar_shown, what="the first picture")
        print(f"\nfirst frame {page.first_frame_ms():.0f} ms after the page was asked for",
              flush=True)
        self.assertAlmostEqual(picture.width / picture.height, 4 / 3, delta=0.01)
        check_first_picture(self, picture, tolerance=6, worst=PAGE_WORST)
        icon = page.browser.evaluate("document.querySelector('link[rel=icon]').href")
        self.assertTrue(icon.startswith("data:image/png;base64,"), icon[:40])
        width, height, rows, _ = png.Reader(bytes=base64.b64decode(icon.split(",", 1)[1])).asRGBA8()
        self.assertEqual((width, height), (16, 16))
        shown = [tuple(row[i:i + 4]) for row in rows for i in range(0, 64, 4)]
        source = xharness.atlas().tile(8)  # the page's icon is the window's: outlet right
        self.assertTrue(all(xharness.close(a, b, 2) for a, b in zip(shown, source)),
                        "the page's icon is not the source tile")
        lines = page.page_lines()
        self.assertIn("Setting up OpenGL\nTexture generated (size: 128x128", lines)
        self.assertIn(xharness.WELCOME.decode(), lines)
        self.assertIn("Welcome to Glomba", page.console_lines())


class Clicks(PageTestCase):
    def test_a_click_lays_the_next_piece_where_it_lands_in_any_size_of_page(self):
        page = self.open_page()
        lay_and_check(self, page, worst=PAGE_WORST)
        for width, height in [(1100, 500), (420, 900)]:
            page.resize(width, height)
            box = wait_until(lambda: (lambda b: b if b[2] <= width and b[3] <= height - 40
                                      else None)(page.canvas_box()), 5, what="the canvas to fit")
            self.assertGreater(max(box[2] / width, box[3] / (height - 120)), 0.95,
                               f"the canvas {box} does not fill the page")
            self.assertAlmostEqual(box[2] / box[3], 4 / 3, delta=0.02)
            time.sleep(0.5)  # the queue's slide ends before the next piece
            lay_and_check(self, page, worst=PAGE_WORST)


    def test_a_press_let_go_outside_the_canvas_does_not_swallow_the_next_click(self):
        page = self.open_page()
        first = page.wait_for_picture(timer_bar_shown)
        column, row = empty_squares(board_types(first)[0])[0]
        x, y = page.page_point(*square_centre(column, row))
        page.browser.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        page.mouse("mousePressed", x, y)
        time.sleep(xharness.HOLD)
        below = page.canvas_box()[1] + page.canvas_box()[3] + 20  # under the canvas
        page.browser.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=below, buttons=1)
        page.mouse("mouseReleased", x, below)
        page.wait_for_picture(lambda p: numbers(p)[1] == -1, what="the first piece laid")
        time.sleep(0.5)  # the queue's slide ends before the next piece
        lay_and_check(self, page, worst=PAGE_WORST)


    def test_taps_of_a_finger_lay_pieces_where_they_land(self):
        page = self.open_page()
        page.browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        first = page.wait_for_picture(timer_bar_shown)
        board, _ = board_types(first)
        queue, _ = queue_types(first)
        # Far apart: each tap must land where its finger is, not where the last one was.
        squares = [empty_squares(board)[0], empty_squares(board)[-1]]
        for laid, square in enumerate(squares, start=1):
            x, y = page.page_point(*square_centre(*square))
            point = [{"x": x, "y": y}]
            page.browser.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
            time.sleep(xharness.HOLD)
            page.browser.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
            page.wait_for_picture(lambda p, n=laid: numbers(p)[1] == -n, what="the piece laid")
            time.sleep(0.5)  # the queue's slide ends before the next piece
        shown = board_types(page.grab())[0]
        self.assertEqual([shown[c][r] for c, r in squares], [queue[9], queue[8]])


class Sound(PageTestCase):
    # Emscripten's OpenAL plays each effect on a source; AL_PLAYING is 0x1012.
    PLAYING = "Object.values(AL.currentCtx.sources).some((source) => source.state === 0x1012)"
    SOUND_BUTTON = "document.getElementById('sound').textContent"

    def heard_within(self, page, seconds=0.5):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if page.browser.evaluate(self.PLAYING):
                return True
            time.sleep(0.02)
        return False

    def test_mute_in_the_address_the_sound_button_and_m_switch_the_sound_as_mute_and_m_do(self):
        page = self.open_page("?mute")
        first = page.wait_for_picture(timer_bar_shown)
        squares = empty_squares(board_types(first)[0])
        sound = self.SOUND_BUTTON
        self.assertEqual(page.browser.evaluate(sound), "Sound: off")
        page.tap(*square_centre(*squares[0]), settle=0)
        self.assertFalse(self.heard_within(page), "a piece laid with ?mute was heard")

        time.sleep(0.5)  # the queue's slide ends before the next piece
        page.click_control("sound")
        self.assertEqual(page.browser.evaluate(sound), "Sound: on")
        page.tap(*square_centre(*squares[1]), settle=0)
        self.assertTrue(self.heard_within(page), "the sound button did not switch it on")

        time.sleep(0.5)
        for kind in ("rawKeyDown", "keyUp"):
            page.browser.send("Input.dispatchKeyEvent", type=kind, key="m", code="KeyM",
                              windowsVirtualKeyCode=77)
        self.assertEqual(page.browser.evaluate(sound), "Sound: off")
        time.sleep(0.1)
        page.tap(*square_centre(*squares[2]), settle=0)
        self.assertFalse(self.heard_within(page), "M did not switch the sound off")
        self.assertNotIn("no sound device", page.page_lines())

    def test_switched_off_by_the_button_by_m_or_after_mute_play_goes_on(self):
        switches = [
            ("the sound button", "", [lambda page: page.click_control("sound")]),
            ("M", "", [lambda page: press_key(page, "m", "KeyM", 77)]),
            ("M twice after ?mute", "?mute", [lambda page: press_key(page, "m", "KeyM", 77)] * 2),
        ]
        for how, query, presses in switches:
            with self.subTest(how):
                page = self.open_page(query)
                page.wait_for_picture(timer_bar_shown)
                for press in presses:
                    press(page)
                    time.sleep(0.2)
                self.assertEqual(page.browser.evaluate(self.SOUND_BUTTON), "Sound: off")
                ticked = page.game_tick()
                time.sleep(0.5)
                self.assertGreater(page.game_tick() - ticked, 20, "the game stopped stepping")
                lay_and_check(self, page, worst=PAGE_WORST)
                self.assertNotIn("The game stopped", page.page_lines())


class Faults(PageTestCase):
    def test_a_fault_that_escapes_a_frame_stops_the_game_with_a_line_on_the_page_and_console(self):
        page = self.open_page()
        page.wait_for_picture(timer_bar_shown)
        # The game hands the page its replay from inside a frame: a fault planted in the page's
        # side of that escapes the frame.
        page.browser.evaluate("glombaPage.offerReplay = () => { throw new Error('planted'); }")
        page.click_control("download")
        line = "The game stopped: Error: planted"
        wait_until(lambda: line in page.page_lines(), 5, what="the page to say the game stopped")
        self.assertEqual(page.page_lines().count("The game stopped"), 1)
        self.assertIn(line, page.console_lines())
        self.assertFalse(page.browser.evaluate("document.getElementById('new-game').hidden"))


class Site(PageTestCase):
    def test_the_pages_folder_holds_only_what_the_page_loads(self):
        page = self.open_page()
        page.wait_for_picture(timer_bar_shown)
        # What the page was given; the browser's own ask for a favicon.ico finds nothing.
        loaded = page.browser.evaluate(
            "performance.getEntriesByType('navigation').concat("
            "performance.getEntriesByType('resource'))"
            ".filter((entry) => entry.responseStatus === 200).map((entry) => entry.name)")
        names = {url[len(self.server.url):].split("?")[0] for url in loaded
                 if url.startswith(self.server.url)}
        folder = set(os.listdir(web_dir()))
        self.assertLessEqual(names, folder)
        # Beside what the page loads at once, only more of the page's own files, none of the
        # build's (web/'s CMakeLists.txt, the script linked into glomba.js, the service worker's
        # template); the build writes the game, the installed page's icons and its worker. Each
        # may have its gzip twin beside it, for a server that sends those.
        own = set(os.listdir(os.path.join(ROOT, "web"))) - {"CMakeLists.txt", "page_bridge.js",
                                                            "service-worker.js.in"}
        built = {"glomba.js", "glomba.wasm", "icon-192.png", "icon-512.png", "service-worker.js"}
        page_files = own | built
        self.assertLessEqual(folder, page_files | {name + ".gz" for name in page_files})
        self.assertGreaterEqual(names, {"index.html", "page.js", "page.css", "glomba.js",
                                        "glomba.wasm"})

    def test_tools_web_names_every_file_of_the_page(self):
        built = subprocess.run([os.path.join(ROOT, "tools", "web")], capture_output=True,
                               text=True, timeout=240)
        self.assertEqual(built.returncode, 0, built.stderr)
        last = built.stdout.splitlines()[-1]
        folder, listed = re.fullmatch(r"tools/web: the page is in (.*) \((.*)\)", last).groups()
        self.assertEqual(set(listed.split(", ")), set(os.listdir(folder)))
        self.assertEqual(os.path.realpath(folder), os.path.realpath(web_dir()))


class Bridge(PageTestCase):
    def test_every_call_between_the_game_and_the_page_is_declared_in_the_bridge_header(self):
        with open(os.path.join(ROOT, "src", "platform", "page_bridge.h")) as header:
            declared = header.read()
        exports = set(re.findall(r"EMSCRIPTEN_KEEPALIVE [\w ]+? (\w+)\(", declared))
        calls = set(re.findall(r"^void (\w+)\(", declared, re.MULTILINE))
        self.assertIn("pageGameTick", exports)
        with open(os.path.join(ROOT, "web", "page.js")) as script:
            used = set(re.findall(r"Module\._(\w+)", script.read()))
        self.assertLessEqual(used, exports, "the page calls the game outside its bridge")
        with open(os.path.join(ROOT, "web", "page_bridge.js")) as library:
            given = set(re.findall(r"^  (\w+): function", library.read(), re.MULTILINE))
        self.assertEqual(given, calls)
        # Nothing else of the game's source reaches into the page's script, or out to it.
        marks = ("EMSCRIPTEN_KEEPALIVE", "EM_JS", "EM_ASM", "emscripten_run_script")
        for folder, _, names in os.walk(os.path.join(ROOT, "src")):
            for name in set(names) - {"page_bridge.h"}:
                path = os.path.join(folder, name)
                with open(path) as source:
                    text = source.read()
                for mark in marks:
                    self.assertNotIn(mark, text, path)
        page = self.open_page()
        for name in sorted(exports):
            self.assertEqual(page.browser.evaluate(f"typeof Module._{name}"), "function", name)


class FullScreen(PageTestCase):
    def test_the_button_and_f11_switch_the_page_to_full_screen_and_back(self):
        page = self.open_page()

        def full_screen():
            return page.browser.evaluate("document.fullscreenElement?.id ?? null")

        page.click_control("fullscreen")
        self.assertEqual(wait_until(full_screen, 5, what="full screen"), "game")
        for kind in ("rawKeyDown", "keyUp"):
            page.browser.send("Input.dispatchKeyEvent", type=kind, key="F11", code="F11",
                              windowsVirtualKeyCode=122)
        wait_until(lambda: full_screen() is None, 5, what="the page out of full screen")
        self.assertFalse(page.browser.evaluate("document.pointerLockElement !== null"))
        time.sleep(0.3)
        self.assertTrue(timer_bar_shown(page.grab()))


class Loss(PageTestCase):
    def test_a_spill_then_a_click_prints_the_loss_on_the_page_and_in_the_console(self):
        page = self.open_page()
        page.wait_for_picture(timer_bar_shown)
        page.release_goo()
        page.wait_for_goo_released()
        page.lose_and_start_over()
        self.assertTrue(page.page_lines().endswith("You died. Score: 7\n"), page.page_lines())
        self.assertIn("You died. Score: 7", page.console_lines())
        fresh = page.wait_for_picture(lambda p: timer_bar_shown(p) and numbers(p) == (0, 0, 1),
                                      what="level 1 again")
        self.assertEqual(len(empty_squares(board_types(fresh)[0])), 138)


def press_key(page, key, code, key_code):
    """A key pressed and let go on the page, as a player's keyboard gives it."""
    for kind in ("rawKeyDown", "keyUp"):
        page.browser.send("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                          windowsVirtualKeyCode=key_code)
    time.sleep(0.1)


class Replays(PageTestCase):
    def test_a_replay_downloaded_from_the_page_verifies_on_the_desktop(self):
        page = self.open_page()
        first = page.wait_for_picture(timer_bar_shown)
        square = empty_squares(board_types(first)[0])[0]
        page.tap(*square_centre(*square))
        page.release_goo()
        page.wait_for_goo_released()
        page.lose_and_start_over()
        self.assertTrue(page.page_lines().endswith("You died. Score: 6\n"), page.page_lines())
        time.sleep(0.3)
        page.click_control("download")
        replay = page.wait_for_download()
        with open(replay) as text:
            lines = text.read().splitlines()
        self.assertEqual(lines[0], "glomba-replay 2")
        self.assertRegex(lines[-1], r"^end \d+ total 0 level 1 score 0$")

        checked = verify(replay)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        self.assertEqual(checked.stderr, b"")
        self.assertTrue(checked.stdout.startswith(b"You died. Score: 6\nReplay checked: "),
                        checked.stdout)

    def test_a_replay_asked_for_while_paused_comes_when_the_game_goes_on_and_verifies(self):
        page = self.open_page()
        first = page.wait_for_picture(timer_bar_shown)
        page.tap(*square_centre(*empty_squares(board_types(first)[0])[0]))
        press_key(page, "p", "KeyP", 80)
        page.click_control("download")
        wait_until(lambda: "The game is paused" in page.page_lines(), 2,
                   what="the page to say the replay waits")
        time.sleep(0.5)
        self.assertEqual(os.listdir(page.browser.downloads), [], "a replay came while paused")
        press_key(page, "p", "KeyP", 80)
        replay = page.wait_for_download()
        self.assertNotIn("The game is paused", page.page_lines(), "the replay came: the line stays")
        with open(replay) as text:
            self.assertRegex(text.read().splitlines()[-1], r"^end \d+ total 0 level 1 score -1$")
        checked = verify(replay)
        self.assertEqual(checked.returncode, 0, checked.stderr)

    def test_a_replay_checked_on_the_desktop_plays_the_same_in_the_page(self):
        # Seed 4242: the goo released at once on an empty board, and the click after the
        # spill's countdown; the desktop game checks it first.
        directory = tempfile.TemporaryDirectory(prefix="glomba replays ")
        self.addCleanup(directory.cleanup)
        # Named as the page's own recording is: the two must not meet.
        replay = os.path.join(directory.name, "series.rp")
        with open(replay, "w") as out:
            out.write("glomba-replay 2\nseed 4242\n5 128 19\n700 2 100\n"
                      "end 760 total 0 level 1 score 0\n")
        checked = verify(replay)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        self.assertTrue(checked.stdout.startswith(b"You died. Score: 7\n"), checked.stdout)

        page = self.open_page()
        page.open_replay(replay)
        wait_until(lambda: "You died. Score: 7" in page.page_lines(), 20,
                   what="the replay's loss line on the page")
        self.assertEqual(page.page_lines().count("You died."), 1)
        # When the replay has ended, the page plays on live.
        page.wait_for_picture(lambda p: timer_bar_shown(p) and numbers(p) == (0, 0, 1))


    def test_a_replay_named_in_the_url_is_shown_and_a_file_that_is_none_is_refused(self):
        self.server.add("released.rp", "glomba-replay 2\nseed 4242\n5 128 19\n")
        page = self.open_page("?replay=released.rp")
        # Its tap in frame 5 releases the goo at once; played live, the bar would stay.
        page.wait_for_picture(lambda p: not timer_bar_shown(p), timeout=2,
                              what="the replay's release of the goo")
        self.assertIn("glomba: released.rp: line 4: the replay stops without its closing line",
                      page.page_lines())  # the desktop game's warning, on the page

        directory = tempfile.TemporaryDirectory(prefix="glomba replays ")
        self.addCleanup(directory.cleanup)
        noise = os.path.join(directory.name, "noise.rp")
        with open(noise, "w") as out:
            out.write("not a replay\n")
        page.open_replay(noise, started=False)
        wait_until(lambda: "The game stopped (status 2)." in page.page_lines(), 10,
                   what="the page to say the game stopped")
        self.assertIn("glomba: noise.rp: line 1: not a replay", page.page_lines())
        self.assertFalse(page.browser.evaluate("document.getElementById('new-game').hidden"))


class LongReplays(PageTestCase):
    """A replay of 1.5 million taps: the first releases the goo at once, the rest touch nothing.
    The desktop checks it in about a second; the page must show it, however it gets it."""

    def setUp(self):
        super().setUp()
        directory = tempfile.TemporaryDirectory(prefix="glomba replays ")
        self.addCleanup(directory.cleanup)
        self.folder = directory.name

    def write(self, name, taps):
        path = os.path.join(self.folder, name)
        with open(path, "w") as out:
            out.write("glomba-replay 1\nseed 4242\n5 128 19\n")
            out.writelines(f"{frame} 2 100\n" for frame in range(7, 7 + 2 * taps, 2))
            out.write(f"end {7 + 2 * taps}\n")
        return path

    def test_a_replay_of_a_million_and_a_half_taps_is_shown_opened_or_named_in_the_url(self):
        path = self.write("long.rp", 1_500_000)
        self.assertGreater(os.path.getsize(path), 20_000_000)
        self.server.add_file("long.rp", path)
        for how in ("?replay=", "open replay"):
            with self.subTest(how):
                if how == "?replay=":
                    page = self.open_page("?replay=long.rp")
                else:
                    page = self.open_page()
                    page.open_replay(path)
                page.wait_for_picture(lambda p: not timer_bar_shown(p), timeout=3,
                                      what="the replay's release of the goo")
                ticked = page.game_tick()
                time.sleep(0.5)
                self.assertGreater(page.game_tick() - ticked, 20, "the replay stopped")
                self.assertNotIn("The game stopped", page.page_lines())
                self.assertNotIn("glomba:", page.page_lines())

    def test_a_file_longer_than_any_replay_is_refused_with_one_line(self):
        path = os.path.join(self.folder, "huge.rp")
        with open(path, "w") as out:
            out.truncate(65 * 1024 * 1024)  # no replay is as long as this
        self.server.add_file("huge.rp", path)
        cases = [
            ("?replay=", "glomba: huge.rp: more than 64 MB, longer than any replay"),
            ("open replay", "glomba: huge.rp: 65 MB, longer than any replay"),
        ]
        for how, line in cases:
            with self.subTest(how):
                if how == "?replay=":
                    page = Page(self.browser, self.server.url + "index.html?replay=huge.rp")
                else:
                    page = self.open_page()
                    page.pick_replay(path)
                wait_until(lambda: line in page.page_lines(), 10, what="the refusal")
                self.assertEqual(page.page_lines().count("glomba:"), 1, page.page_lines())
                self.assertFalse(page.browser.evaluate(
                    "document.getElementById('new-game').hidden"))

    def test_a_replay_that_cannot_be_fetched_is_named_in_one_line_as_the_game_names_it(self):
        cases = [
            ("javascript:alert(1)", "glomba: javascript_alert_1_: could not be fetched ("),
            ("missing.rp", "glomba: missing.rp: could not be fetched (404 File not found)"),
        ]
        for address, line in cases:
            with self.subTest(address):
                page = Page(self.browser, self.server.url + "index.html?replay=" + address)
                wait_until(lambda: "glomba:" in page.page_lines(), 10, what="the page's line")
                time.sleep(1)  # time for a second line, which must not come
                self.assertTrue(page.page_lines().endswith("\n"))
                lines = [shown for shown in page.page_lines().splitlines() if shown]
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(line), lines[0])
                self.assertFalse(page.browser.evaluate(
                    "document.getElementById('new-game').hidden"))


class Timing(PageTestCase):
    def test_the_game_takes_60_steps_a_second(self):
        page = self.open_page()
        steps, seconds = page.browser.evaluate(
            "new Promise((done) => { const t = Module._pageGameTick(), s = performance.now();"
            " setTimeout(() => done([Module._pageGameTick() - t,"
            " (performance.now() - s) / 1000]), 5000); })")
        rate = steps / seconds
        print(f"\n{steps} steps in {seconds:.2f} s: {rate:.1f} a second", flush=True)
        self.assertGreater(rate, 57)
        self.assertLess(rate, 62)


    def test_a_page_behind_another_tab_pauses_and_is_not_made_to_catch_up(self):
        page = self.open_page()
        browser = page.browser
        own = browser.send("Target.getTargetInfo")["targetInfo"]["targetId"]
        other = browser.send("Target.createTarget", url="about:blank")["targetId"]
        wait_until(lambda: browser.evaluate("document.visibilityState") == "hidden", 5,
                   what="the page to be hidden")
        hidden = page.game_tick()
        time.sleep(1.5)
        self.assertLessEqual(page.game_tick() - hidden, 1, "the game went on behind the tab")
        browser.send("Target.closeTarget", targetId=other)
        browser.send("Target.activateTarget", targetId=own)
        wait_until(lambda: browser.evaluate("document.visibilityState") == "visible", 5,
                   what="the page to be shown again")
        # Shown again, it stays paused, as a restored window does, until the player resumes.
        time.sleep(0.5)
        self.assertLessEqual(page.game_tick() - hidden, 2, "the game did not pause")
        page.tap(*LEFT_FRAME, settle=0)
        resumed = page.game_tick()
        time.sleep(0.5)
        steps = page.game_tick() - resumed
        self.assertLess(steps, 40, "the hidden time was made up for")
        self.assertGreater(steps, 20, "the click did not resume the game")


class Keys(PageTestCase):
    def test_enter_releases_the_goo_and_p_pauses_and_resumes_the_page_as_the_window(self):
        page = self.open_page()
        page.wait_for_picture(timer_bar_shown)
        page.click_control("fullscreen")  # a control clicked first must not take the keys
        page.click_control("fullscreen")
        press_key(page, "Enter", "Enter", 13)
        page.wait_for_picture(lambda p: not timer_bar_shown(p), timeout=2,
                              what="Enter to release the goo")
        self.assertIsNone(page.browser.evaluate("document.fullscreenElement"))
        press_key(page, "p", "KeyP", 80)
        paused = page.game_tick()
        time.sleep(0.5)
        self.assertLessEqual(page.game_tick() - paused, 1, "P did not pause")
        press_key(page, "p", "KeyP", 80)
        time.sleep(0.3)
        self.assertGreater(page.game_tick() - paused, 10, "P did not resume")

    def test_a_click_then_a_key_leaves_no_focus_ring_round_the_canvas(self):
        page = self.open_page()
        page.tap(*LEFT_FRAME)
        press_key(page, "ArrowLeft", "ArrowLeft", 37)
        focused, ringed, outline = page.browser.evaluate(
            "(() => { const canvas = document.getElementById('canvas');"
            " return [document.activeElement === canvas, canvas.matches(':focus-visible'),"
            " getComputedStyle(canvas).outlineStyle]; })()")
        self.assertTrue(focused and ringed, "the canvas is not focused as after a click")
        self.assertEqual(outline, "none")

    def test_a_paused_page_shows_its_dimmed_picture_and_asks_for_no_frames_until_resumed(self):
        page = self.open_page()
        page.wait_for_picture(timer_bar_shown)
        press_key(page, "p", "KeyP", 80)
        page.wait_for_picture(paused, what="the pause sign")
        page.browser.evaluate(COUNT_FRAMES)
        press_key(page, "ArrowRight", "ArrowRight", 39)  # wakes the page, and changes nothing
        page.mouse("mouseMoved", *page.page_point(100, 100))
        time.sleep(1)
        self.assertLessEqual(page.browser.evaluate("window.framesAsked"), 4,
                             "a paused page kept its frames running")
        self.assertTrue(paused(page.grab()), "the paused page does not show the paused picture")
        press_key(page, "p", "KeyP", 80)
        page.wait_for_picture(lambda p: not paused(p), what="the game to resume")
        time.sleep(0.5)
        self.assertGreater(page.browser.evaluate("window.framesAsked"), 15, "P did not resume")


class Words(PageTestCase):
    """The page's canvas says what the window says, read back by the font's own glyphs."""

    HELP_TITLE = "How to play Glomba"
    HELP_LAST = "Any key or click closes this help."

    def help_shown(self, picture):
        return words.shows(picture, self.HELP_TITLE) and words.shows(picture, self.HELP_LAST)

    def test_f1_and_the_help_button_show_the_help_and_a_key_closes_it(self):
        page = self.open_page()
        page.wait_for_picture(timer_bar_shown)
        for show in ("F1", "the Help button"):
            with self.subTest(show):
                if show == "F1":
                    press_key(page, "F1", "F1", 112)
                else:
                    page.click_control("help")
                page.wait_for_picture(self.help_shown, what=f"the help after {show}")
                held = page.game_tick()
                time.sleep(0.5)
                self.assertEqual(page.game_tick(), held, "the game ran under the help")
                press_key(page, "x", "KeyX", 88)
                page.wait_for_picture(lambda p: not self.help_shown(p) and timer_bar_shown(p),
                                      what="the help to close")
                self.assertEqual(numbers(page.grab()), (0, 0, 1))
                time.sleep(0.3)
                self.assertGreater(page.game_tick() - held, 10, "play did not go on")

    def test_a_browser_without_web_audio_is_told_in_the_canvas(self):
        self.browser.send("Page.addScriptToEvaluateOnNewDocument",
                          source="delete window.AudioContext; delete window.webkitAudioContext;")
        page = self.open_page()
        page.wait_for_picture(lambda p: words.shows(p, "No sound device: playing in silence"),
                              what="the sound message in the canvas")
        self.assertIn("glomba: no sound device; playing in silence", page.page_lines())


if __name__ == "__main__":
    unittest.main()
