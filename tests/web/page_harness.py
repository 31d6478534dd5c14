"""Plays the web build of Glomba the way a player does: its page's folder (build-web/site)
served on 127.0.0.1 by python3's http.server, the page opened in headless Chromium, driven
through the DevTools protocol with real mouse and key events, the picture read back from
screenshots of the canvas and the console lines from the page and from the browser's console.
Every wait has a timeout.
"""

import base64
import functools
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.request

import png
import websocket

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
import xharness  # noqa: E402  the picture's readers, shared with the desktop tests
from xharness import Picture, Screen, wait_until  # noqa: E402,F401


def web_dir():
    path = os.environ.get("GLOMBA_WEB_DIR")
    if not path:
        raise RuntimeError("GLOMBA_WEB_DIR must name the web build's page folder (ctest sets it)")
    return path


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """python3 -m http.server's own handler, as the README serves the page, without its log."""

    def log_message(self, *args):
        pass


class Server:
    """The page's folder on 127.0.0.1 at a free port, in a thread of this process, from a folder of
    links to its files that tests can add files of their own to."""

    def __init__(self, directory):
        self.folder = tempfile.mkdtemp(prefix="glomba-site-")
        for name in os.listdir(directory):
            os.symlink(os.path.join(directory, name), os.path.join(self.folder, name))
        handler = functools.partial(QuietHandler, directory=self.folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def add(self, name, text):
        with open(os.path.join(self.folder, name), "w") as out:
            out.write(text)

    def add_file(self, name, path):
        os.symlink(path, os.path.join(self.folder, name))

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        shutil.rmtree(self.folder, ignore_errors=True)


def chromium_flags(profile):
    flags = [
        "--headless=new",
        "--enable-unsafe-swiftshader",  # WebGL on the CPU where there is no GPU
        "--use-angle=swiftshader",  # the same renderer on a machine with a GPU
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-extensions",
        "--mute-audio",
        f"--user-data-dir={profile}",
        "--remote-debugging-port=0",
        "--window-size=800,700",
    ]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses to start its sandbox as root
    return flags


def read_port(port_file):
    """The port in Chromium's DevTools file, once it has written its first line."""
    try:
        with open(port_file) as lines:
            text = lines.read()
    except FileNotFoundError:
        return None
    return text.split("\n")[0] if "\n" in text else None


class Browser:
    """One headless Chromium with a fresh profile, and its DevTools connection to one page."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="glomba-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.mkdir(self.downloads)
        # In a process group of its own, so that closing takes its renderer and GPU processes too.
        self.proc = subprocess.Popen(["chromium", *chromium_flags(self.profile), "about:blank"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
        self.ws = None
        try:
            self._connect()
        except BaseException:
            self.close()
            raise
        self.next_id = 0
        self.console = []  # the browser console's lines, as the page logged them
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=self.downloads,
                  eventsEnabled=True)

    def _connect(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        port = wait_until(lambda: read_port(port_file), 15, interval=0.05,
                          what="Chromium's DevTools port")

        def pages():
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json") as answer:
                return [t for t in json.load(answer) if t["type"] == "page"]

        targets = wait_until(pages, 10, what="Chromium's page")
        self.ws = websocket.create_connection(targets[0]["webSocketDebuggerUrl"],
                                              suppress_origin=True, timeout=30)

    def close(self):
        try:
            if self.ws is not None:
                self.ws.close()
        finally:
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.proc.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def _take(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", "")) for a in args))

    def send(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._take(message)

    def pump(self):
        """Takes the events that arrived meanwhile."""
        self.evaluate("0")

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")


class Page(Screen):
    """The game's page in the browser: its canvas, its controls, its console lines."""

    def __init__(self, browser, url):
        self.browser = browser
        self.pointer = (0, 0)  # CSS pixels
        self.opened_at = time.monotonic()
        browser.send("Page.navigate", url=url)

    def wait_started(self, timeout=20):
        wait_until(lambda: self.browser.evaluate(
            "(() => { try { return Module.calledRun && Module._pageGameTick() > 2; }"
            " catch (notYet) { return false; } })()"),
            timeout, interval=0.05, what="the game's first frames")

    def game_tick(self):
        return self.browser.evaluate("Module._pageGameTick()")

    def first_frame_ms(self):
        """When the first frame ran, in milliseconds from the start of the page's navigation."""
        return self.browser.evaluate("glombaPage.firstFrameAt")

    def wait_for_download(self, timeout=10):
        """The path of the one file the page gave to download, once it is whole."""
        def whole():
            names = os.listdir(self.browser.downloads)
            done = [n for n in names if not n.endswith(".crdownload")]
            return os.path.join(self.browser.downloads, done[0]) if done and done == names else None

        return wait_until(whole, timeout, what="the download")

    def open_replay(self, path, started=True):
        """Picks the file in the page's "open replay" control, as a player does; the page then
        starts afresh to show it (or, not started, to refuse it)."""
        self.browser.evaluate("window.replacedByReload = true")
        self.pick_replay(path)
        wait_until(lambda: not self.browser.evaluate("window.replacedByReload === true"), 10,
                   interval=0.05, what="the page to start afresh")
        if started:
            self.wait_started()

    def pick_replay(self, path):
        """Picks the file in the page's "open replay" control, as a player does."""
        document = self.browser.send("DOM.getDocument")
        node = self.browser.send("DOM.querySelector", nodeId=document["root"]["nodeId"],
                                 selector="#open-file")
        self.browser.send("DOM.setFileInputFiles", files=[path], nodeId=node["nodeId"])

    def page_lines(self):
        """The lines the page shows; none yet while the new document has not reached them."""
        return self.browser.evaluate(
            "(document.getElementById('console') || {textContent: ''}).textContent")

    def printed(self):
        return self.page_lines()

    def console_lines(self):
        self.browser.pump()
        return "\n".join(self.browser.console)

    def canvas_box(self):
        """The canvas's place in the page, CSS pixels: x, y, width, height."""
        return self.browser.evaluate(
            "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
            " return [r.x, r.y, r.width, r.height]; })()")

    def grab(self):
        """The canvas as the page shows it, one pixel per CSS pixel."""
        x, y, width, height = self.canvas_box()
        shot = self.browser.send("Page.captureScreenshot", format="png",
                                 clip={"x": x, "y": y, "width": width, "height": height,
                                       "scale": 1})
        w, h, rows, info = png.Reader(bytes=base64.b64decode(shot["data"])).asRGB8()
        rgb = bytearray()
        for row in rows:
            rgb += bytes(row)
        return Picture(w, h, bytes(rgb))

    def page_point(self, vx, vy):
        """The page's CSS point in the middle of virtual unit (vx, vy)."""
        x, y, width, height = self.canvas_box()
        return x + (vx + 0.5) * width / 256, y + (vy + 0.5) * height / 192

    def mouse(self, kind, x, y):
        self.browser.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                          buttons=1 if kind == "mousePressed" else 0, clickCount=1)

    def move(self, vx, vy):
        """The pointer to the middle of virtual unit (vx, vy), where the next press is."""
        self.pointer = self.page_point(vx, vy)
        self.browser.send("Input.dispatchMouseEvent", type="mouseMoved", x=self.pointer[0],
                          y=self.pointer[1])

    def press(self):
        self.mouse("mousePressed", *self.pointer)

    def release(self):
        self.mouse("mouseReleased", *self.pointer)

    def click_control(self, element_id):
        """A click on one of the page's controls, where it is on the page."""
        x, y = self.browser.evaluate(
            f"(() => {{ const r = document.getElementById('{element_id}').getBoundingClientRect();"
            " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        self.browser.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y)

    def resize(self, width, height):
        self.browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                          deviceScaleFactor=1, mobile=False)


class PageTestCase(unittest.TestCase):
    """Each test gets the page served afresh in a browser of its own."""

    def setUp(self):
        self.server = Server(web_dir())
        self.addCleanup(self.server.close)
        self.browser = Browser()
        self.addCleanup(self.browser.close)

    def open_page(self, query=""):
        page = Page(self.browser, self.server.url + "index.html" + query)
        page.wait_started()
        return page
