"""The page as an app: a gamepad the browser reports (this test's navigator.getGamepads, in the
standard layout) moves the cursor and lays a piece, and pauses the game when unplugged; the manifest makes the page installable;
after one load the page plays with its server stopped; and after a rebuild with a change, a
reload serves the new files and the old build's cache is gone."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from page_harness import PageTestCase, wait_until, web_dir, xharness
from xharness import board_types, numbers, timer_bar_shown
from test_keys import cursor_shown, source_and_cursor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# A pad in the standard layout, all buttons up, stick at rest; testPad.press(n) and
# testPad.release(n) move button n (0 South, 12 up, 13 down, 14 left, 15 right), and
# testPad.unplug() takes it away.
PROVIDE_PAD = """(() => {
  const pad = {
    id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
  };
  const set = (n, down) => {
    pad.buttons[n] = {pressed: down, touched: down, value: down ? 1 : 0};
    pad.timestamp = performance.now();
  };
  let plugged = true;
  window.testPad = {press: (n) => set(n, true), release: (n) => set(n, false),
                    unplug: () => { plugged = false; }};
  Object.defineProperty(navigator, 'getGamepads',
                        {value: () => [plugged ? pad : null, null, null, null],
                         configurable: true});
  return true;
})()"""

SOUTH, UP, DOWN, LEFT, RIGHT = 0, 12, 13, 14, 15


def page_cache(browser):
    """The names of the page's caches and the paths each keeps."""
    return browser.evaluate("""(async () => {
      const kept = {};
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        kept[name] = (await cache.keys()).map((r) => new URL(r.url).pathname);
      }
      return kept;
    })()""")


class Gamepad(PageTestCase):
    def press(self, page, button):
        page.browser.evaluate(f"testPad.press({button})")
        time.sleep(0.1)  # several frames: the game reads the pad once a frame
        page.browser.evaluate(f"testPad.release({button})")
        time.sleep(0.1)

    def test_a_pad_moves_the_cursor_and_lays_a_piece_and_unplugged_pauses(self):
        page = self.open_page()
        first = page.wait_for_picture(timer_bar_shown)
        self.assertTrue(page.browser.evaluate(PROVIDE_PAD))
        board, _ = board_types(first)
        source, start = source_and_cursor(board)
        # One square along, away from the source and the board's edge.
        step = RIGHT if start[0] >= source[0] and start[0] < 13 else LEFT
        target = (start[0] + (1 if step == RIGHT else -1), start[1])
        if board[target[0]][target[1]] != 0 or target == source:
            step, target = (DOWN, (start[0], start[1] + 1)) if start[1] < 9 else (UP, (start[0], start[1] - 1))
        self.assertEqual(board[target[0]][target[1]], 0)

        self.press(page, step)
        page.wait_for_picture(lambda p: cursor_shown(p, *target), what="the pad to move the cursor")
        self.press(page, SOUTH)
        page.wait_for_picture(lambda p: numbers(p) == (0, -1, 1), what="South to lay a piece")
        time.sleep(0.6)  # the queue's slide
        after, _ = board_types(page.grab())
        self.assertIn(after[target[0]][target[1]], range(1, 8))
        after[target[0]][target[1]] = 0
        self.assertEqual(after, board, "only the cursor's square changed")

        page.browser.evaluate("testPad.unplug()")
        time.sleep(0.2)
        paused = page.game_tick()
        time.sleep(0.5)
        self.assertLessEqual(page.game_tick() - paused, 1, "unplugging the pad did not pause")


class Installed(PageTestCase):
    def wait_for_worker(self, page):
        """Waits until the page's service worker controls it and its cache is filled: every file
        of the page's folder but the worker itself and the gzip twins, and './'."""
        whole = len([name for name in os.listdir(web_dir()) if not name.endswith(".gz")])
        wait_until(lambda: self.browser.evaluate(
            "navigator.serviceWorker.controller !== null"), 20, interval=0.1,
            what="the service worker to take over the page")
        return wait_until(lambda: {name: paths for name, paths in page_cache(self.browser).items()
                                   if len(paths) >= whole}, 10, interval=0.1,
                          what="the page's files in the cache")

    def test_the_page_is_installable(self):
        page = self.open_page()
        self.wait_for_worker(page)
        errors = self.browser.send("Page.getInstallabilityErrors")["installabilityErrors"]
        self.assertEqual(errors, [])
        manifest = self.browser.send("Page.getAppManifest")
        self.assertFalse(manifest.get("errors"), manifest.get("errors"))

    def test_after_one_load_the_page_plays_with_its_server_stopped(self):
        page = self.open_page("?mute")
        page.wait_for_picture(timer_bar_shown)
        kept = self.wait_for_worker(page)
        self.assertEqual(len(kept), 1, kept)
        (paths,) = kept.values()
        loaded = self.browser.evaluate(
            "[location.pathname, ...performance.getEntriesByType('resource')"
            ".map((e) => new URL(e.name)).filter((u) => u.origin === location.origin)"
            ".map((u) => u.pathname)]")
        missing = {path for path in loaded if path not in paths and path != "/index.html"}
        self.assertEqual(missing, set(), "files the page loaded that the cache does not keep")

        self.server.httpd.shutdown()
        self.server.httpd.server_close()
        self.browser.send("Page.reload")
        page.wait_started()
        picture = page.wait_for_picture(timer_bar_shown, what="the first picture offline")
        self.assertEqual(numbers(picture), (0, 0, 1))
        self.assertLessEqual(board_types(picture)[1], 4)

    def test_after_a_rebuild_with_a_change_a_reload_serves_the_new_files(self):
        page = self.open_page()
        page.wait_for_picture(timer_bar_shown)
        (old_cache,) = self.wait_for_worker(page).keys()
        self.assertFalse(self.browser.evaluate("'rebuilt' in window"))

        # The build's own last step on a copy of the page with page.js changed: a new service
        # worker for the new files; then the server serves the copy.
        build = tempfile.mkdtemp(prefix="glomba-rebuilt-")
        self.addCleanup(shutil.rmtree, build, ignore_errors=True)
        files = sorted(set(os.listdir(self.server.folder)) - {"service-worker.js"})
        for name in files:
            shutil.copy(os.path.join(self.server.folder, name), build)
        with open(os.path.join(build, "page.js"), "a") as script:
            script.write("\nwindow.rebuilt = true;\n")
        subprocess.run(["cmake", f"-DDIR={build}", f"-DFILES={','.join(files)}",
                        f"-DTEMPLATE={ROOT}/web/service-worker.js.in",
                        f"-DOUTPUT={build}/service-worker.js", "-P",
                        f"{ROOT}/cmake/page_worker.cmake"], check=True, timeout=60)
        for name in files + ["service-worker.js"]:
            os.unlink(os.path.join(self.server.folder, name))
            os.symlink(os.path.join(build, name), os.path.join(self.server.folder, name))

        self.browser.send("Page.reload")
        page.wait_started()
        self.assertTrue(self.browser.evaluate("window.rebuilt === true"),
                        "the reload did not serve the new page.js")
        kept = wait_until(lambda: (lambda k: k if old_cache not in k and len(k) == 1 else None)(
            page_cache(self.browser)), 20, interval=0.1, what="the new build's cache alone")
        (new_cache,) = kept.keys()
        self.assertNotEqual(new_cache, old_cache)

        # Offline now, the new build's files come from its cache.
        self.server.httpd.shutdown()
        self.server.httpd.server_close()
        self.browser.send("Page.reload")
        page.wait_started()
        self.assertTrue(self.browser.evaluate("window.rebuilt === true"),
                        "offline, the cache served the old page.js")


if __name__ == "__main__":
    unittest.main()
