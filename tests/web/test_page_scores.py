"""The best scores in the page: a series lost there is kept in the browser's storage with its
replay, shown proven when the page is opened again, and its replay, downloaded from the table,
verifies on the desktop to the same total. ?seed=N plays from seed N, and a bad one is refused
as the desktop refuses it."""

import re
import subprocess
import time
import unittest

from page_harness import Page, PageTestCase, wait_until, xharness
from xharness import LEFT_FRAME, timer_bar_shown

from test_page import desktop_game


class PageScores(PageTestCase):
    def test_a_lost_series_is_kept_shown_after_a_reload_and_its_replay_verifies_natively(self):
        page = self.open_page("?seed=7")
        page.wait_for_picture(timer_bar_shown)
        self.assertTrue(self.browser.evaluate("document.getElementById('scores').hidden"))
        page.tap(*xharness.TIMER_STRIP)
        page.wait_for_picture(lambda p: not timer_bar_shown(p), timeout=3,
                              what="the timer bar to vanish")
        deadline = time.monotonic() + 15
        while "You died. Score: " not in page.page_lines():
            self.assertLess(time.monotonic(), deadline, "no loss line on the page")
            page.tap(*LEFT_FRAME, settle=0.3)
        total = int(re.search(r"You died. Score: (\d+)", page.page_lines())[1])
        table = wait_until(lambda: self.browser.evaluate(
            "localStorage.getItem('glomba-scores/scores')"), 5, what="the table in storage")
        self.assertRegex(table.splitlines()[1], rf"^{total} 1 \S+Z 7 lost series-\S+\.rp$")

        page = self.open_page("?seed=7")  # the page opened again: the table read and checked
        rows = wait_until(lambda: self.browser.evaluate(
            "[...document.querySelectorAll('#scores tbody tr')].map(r => r.innerText)"), 5,
            what="the table on the page")
        self.assertEqual(len(rows), 1, rows)
        cells = rows[0].split("\t")
        self.assertEqual(cells[:3], ["1", str(total), "1"])
        self.assertEqual(cells[4:7], ["7", "lost", "proven"])
        self.assertFalse(self.browser.evaluate("document.getElementById('scores').hidden"))

        x, y = self.browser.evaluate(
            "(() => { const r = document.querySelector('#scores button').getBoundingClientRect();"
            " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        self.browser.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        page.mouse("mousePressed", x, y)
        page.mouse("mouseReleased", x, y)
        replay = page.wait_for_download()
        checked = subprocess.run([desktop_game(), "--verify", replay], stdin=subprocess.DEVNULL,
                                 capture_output=True, timeout=60)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        self.assertEqual(checked.stdout.decode().splitlines()[-2], f"You died. Score: {total}")

    def test_a_bad_seed_in_the_address_is_refused_as_the_command_line_refuses_it(self):
        page = Page(self.browser, self.server.url + "index.html?seed=-3")
        wait_until(lambda: "status 2" in page.page_lines(), 20, what="the game to stop")
        self.assertIn("glomba: option '--seed' takes a whole number", page.page_lines())


if __name__ == "__main__":
    unittest.main()
