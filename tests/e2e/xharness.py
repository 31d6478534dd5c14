"""Plays the real Glomba binary the way a player does: real X pointer input through XTest,
the picture read back from the window, the console captured. Nothing here looks inside the
process. Every wait has a timeout, so a game that hangs fails a test instead of stalling it.

The game samples the mouse once per frame (about 60 a second), so a press is held for several
frames before its release, as a player's click is (a press and release inside one frame is one
tap too).
"""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.ext import xtest
from Xlib.protocol import event as xevent

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ATLAS_PNG = os.path.join(ROOT, "assets", "atlas.png")

# The games the tests play keep their best scores in a scratch data folder, never the
# player's own; a test that looks at the scores gives its game a folder of its own.
SCRATCH_DATA = tempfile.mkdtemp(prefix="glomba-data-")
atexit.register(shutil.rmtree, SCRATCH_DATA, ignore_errors=True)
os.environ["XDG_DATA_HOME"] = SCRATCH_DATA

VIRTUAL_W, VIRTUAL_H = 256, 192
HOLD = 0.1  # seconds a press is held: about six frames
SETTLE = 0.1  # seconds after a release before the next input

# The console's start-up text after the version line, as the game prints it.
SETTING_UP = b"Setting up OpenGL\n"
WELCOME = (
    b"\n\nWelcome to Glomba 0.1\nCreated by Orvane\n\n"
    b"The leftmost number is your total score.\n"
    b"The middle number is your score for this level.\n"
    b"The rightmost number is the current level.\n\n"
    b"Press the red timer bar to start the goo right away.\n\n"
)


def binary():
    path = os.environ.get("GLOMBA_BINARY")
    if not path:
        raise RuntimeError("GLOMBA_BINARY must name the game binary (ctest sets it)")
    return path


def wait_until(predicate, timeout, interval=0.02, what="condition"):
    """Polls predicate until it returns something true; that value is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Picture:
    """One grab of the window: 8-bit RGB pixels."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb  # bytes, 3 per pixel, rows from the top

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i : i + 3])

    def at(self, vx, vy):
        """The colour at the centre of virtual-screen unit (vx, vy), stretched like the game."""
        return self.pixel(*virtual_to_pixel(vx, vy, self.width, self.height))

    def region(self, vx, vy, w, h):
        """Colours at the centres of a w x h block of virtual units, row by row."""
        return [self.at(vx + i, vy + j) for j in range(h) for i in range(w)]


def virtual_to_pixel(vx, vy, width, height):
    """The window pixel in the middle of virtual unit (vx, vy): the game maps it back to it."""
    return ((2 * vx + 1) * width) // (2 * VIRTUAL_W), ((2 * vy + 1) * height) // (2 * VIRTUAL_H)


# HUD colours at levels 1-4, whose tint is neutral: 5-bit greys and the red of the timer bar.
def tint_colour(red, green, blue):
    return tuple(round(c * 255 / 31) for c in (red, green, blue))


BACKGROUND = tint_colour(2, 3, 2)
FRAME = tint_colour(21, 21, 21)
LIGHT_BEVEL = tint_colour(28, 28, 28)
DARK_BEVEL = tint_colour(10, 10, 10)
TIMER_BAR = tint_colour(21, 0, 0)

# The rows where the game's messages show over the bottom of the picture for a few seconds (a
# shown replay's start and end among them); a replay's pictures are the same everywhere else.
MESSAGE_ROWS = range(160, 188)

# Places on the virtual screen that tell the game's state whatever the board.
TIMER_STRIP = (128, 19)  # a tap here (y 13..25, any x) releases the goo
LEFT_FRAME = (2, 100)  # a tap here touches nothing: neither board, strip nor queue
BAR_PROBE = (10, 24)  # inside the timer bar until it has shrunk to 6 units


def timer_bar_shown(picture):
    """The countdown bar is there; it vanishes once the goo is released."""
    return close(picture.at(*BAR_PROBE), TIMER_BAR, 8)


def close(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


_display = None


def shared_display(timeout=10.0):
    """This process's one connection to the X server, kept open for all its games: an X server
    that resets when its last client leaves refuses connections while it does."""
    global _display
    if _display is None:

        def connect():
            try:
                return xdisplay.Display()
            except xerror.ConnectionClosedError:
                return None

        _display = wait_until(connect, timeout, interval=0.1, what="a connection to the display")
    return _display


class Screen:
    """What a test does to the game through its picture, the same in the window and in the
    page: taps at virtual-screen units, and pictures waited for. A subclass grabs the picture
    and moves and presses the pointer."""

    def grab(self):
        raise NotImplementedError

    def move(self, vx, vy):
        raise NotImplementedError

    def press(self):
        raise NotImplementedError

    def release(self):
        raise NotImplementedError

    def printed(self):
        """The game's console lines so far, as text."""
        raise NotImplementedError

    def still_playing(self):
        return True

    def wait_for_picture(self, predicate, timeout=5.0, what="picture"):
        """Grabs until predicate(picture) is true; returns that picture."""
        def grab_if_shown():
            picture = self.grab()
            return picture if predicate(picture) else None

        return wait_until(grab_if_shown, timeout, what=what)

    def tap(self, vx, vy, hold=HOLD, settle=SETTLE):
        """A stylus tap on virtual-screen unit (vx, vy), held for several frames."""
        self.move(vx, vy)
        time.sleep(0.03)  # the motion reaches the game before the press does
        self.press()
        time.sleep(hold)
        self.release()
        time.sleep(settle)

    def release_goo(self):
        self.tap(*TIMER_STRIP)

    def wait_for_goo_released(self, timeout=3.0):
        self.wait_for_picture(lambda p: not timer_bar_shown(p), timeout,
                              what="the timer bar to vanish")

    def lose_and_start_over(self, timeout=15.0):
        """From a released goo on a board without laid pieces: taps the left frame, which
        touches nothing, until the tap after the spill's countdown starts level 1 again."""
        deadline = time.monotonic() + timeout
        while "You died. Score: " not in self.printed():
            if time.monotonic() > deadline or not self.still_playing():
                raise AssertionError(f"no loss line on the console: {self.printed()!r}")
            self.tap(*LEFT_FRAME, settle=0.3)


class Game(Screen):
    """One run of the game binary under the current DISPLAY. Its console is read here, unless
    stdout names a descriptor of the caller's for it."""

    def __init__(self, env=None, args=(), program=None, cwd=None, stdout=subprocess.PIPE):
        self.proc = subprocess.Popen(
            [program or binary(), *args],
            cwd=cwd,
            stdin=subprocess.DEVNULL,
            stdout=stdout,
            stderr=subprocess.PIPE,
            env=env,
        )
        self._out = bytearray()
        self._err = bytearray()
        self._lock = threading.Lock()
        pipes = [(self.proc.stdout, self._out), (self.proc.stderr, self._err)]
        self._readers = [threading.Thread(target=self._drain, args=(pipe, into), daemon=True)
                         for pipe, into in pipes if pipe is not None]
        for reader in self._readers:
            reader.start()
        self.display = None
        self.window = None

    def _drain(self, pipe, into):
        while True:
            chunk = pipe.read1(65536)
            if not chunk:
                return
            with self._lock:
                into.extend(chunk)

    # The console.

    @property
    def stdout(self):
        with self._lock:
            return bytes(self._out)

    @property
    def stderr(self):
        with self._lock:
            return bytes(self._err)

    def wait_for_output(self, text, timeout=5.0, count=1):
        """Waits until the console holds text (bytes) at least count times."""
        wait_until(
            lambda: self.stdout.count(text) >= count or self.proc.poll() is not None,
            timeout,
            what=f"{text!r} on the console",
        )
        if self.stdout.count(text) < count:
            raise AssertionError(
                f"the game exited ({self.proc.returncode}) without printing {text!r}; "
                f"console: {self.stdout!r}; errors: {self.stderr!r}"
            )

    # Its life.

    def wait_exit(self, timeout=5.0):
        """The exit status, once the process has ended and its console has been read."""
        try:
            status = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise TimeoutError(f"the game did not exit within {timeout} s")
        for reader in self._readers:
            reader.join(timeout)
        return status

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(10)
        for reader in self._readers:
            reader.join(5)
        for pipe in (self.proc.stdout, self.proc.stderr):
            if pipe is not None:
                pipe.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()

    # Its window.

    def find_window(self, timeout=10.0):
        """Connects to the display and waits for the game's top-level window "Glomba"."""
        if self.display is None:
            self.display = shared_display()
        pid_atom = self.display.intern_atom("_NET_WM_PID")

        def search():
            if self.proc.poll() is not None:
                raise AssertionError(
                    f"the game exited ({self.proc.returncode}) before opening its window; "
                    f"console: {self.stdout!r}; errors: {self.stderr!r}"
                )
            root = self.display.screen().root
            for child in root.query_tree().children:
                try:
                    if child.get_wm_name() != "Glomba":
                        continue
                    pid = child.get_full_property(pid_atom, Xatom.CARDINAL)
                    attrs = child.get_attributes()
                except xerror.BadWindow:
                    continue
                if pid and pid.value[0] == self.proc.pid and attrs.map_state == X.IsViewable:
                    return child
            return None

        self.window = wait_until(search, timeout, what="the game's window")
        return self.window

    def start(self, timeout=10.0):
        """Waits for the window and the welcome text: the game is in its frame loop."""
        self.find_window(timeout)
        self.wait_for_output(WELCOME, timeout)
        return self

    def size(self):
        geometry = self.window.get_geometry()
        return geometry.width, geometry.height

    def origin(self):
        """The window's top-left corner on the root window."""
        root = self.display.screen().root
        coords = self.window.translate_coords(root, 0, 0)
        return -coords.x, -coords.y

    def resize(self, width, height):
        self.window.configure(width=width, height=height)
        self.display.sync()

    def wait_for_size(self, width, height, timeout=5.0):
        wait_until(lambda: self.size() == (width, height), timeout, what=f"size {width}x{height}")

    def send_close(self):
        """A window manager's close button: WM_PROTOCOLS / WM_DELETE_WINDOW to the window."""
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        message = xevent.ClientMessage(
            window=self.window,
            client_type=protocols,
            data=(32, [delete, X.CurrentTime, 0, 0, 0]),
        )
        self.window.send_event(message, event_mask=X.NoEventMask)
        self.display.sync()

    # Real input: the one pointer of the display, moved and pressed through XTest.

    def move_pixel(self, x, y):
        ox, oy = self.origin()
        xtest.fake_input(self.display, X.MotionNotify, x=ox + x, y=oy + y)
        self.display.sync()

    def move(self, vx, vy):
        """Puts the pointer over virtual-screen unit (vx, vy) at the window's current size."""
        self.move_pixel(*virtual_to_pixel(vx, vy, *self.size()))

    def press(self):
        xtest.fake_input(self.display, X.ButtonPress, 1)
        self.display.sync()

    def release(self):
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def press_key(self, keysym_name):
        """A key pressed and released on the keyboard, with the game's window focused as a
        window manager would focus it."""
        from Xlib import XK

        keycode = self.display.keysym_to_keycode(XK.string_to_keysym(keysym_name))
        self.window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.display.sync()
        xtest.fake_input(self.display, X.KeyPress, keycode)
        self.display.sync()
        time.sleep(0.05)
        xtest.fake_input(self.display, X.KeyRelease, keycode)
        self.display.sync()

    def printed(self):
        return self.stdout.decode(errors="replace")

    def still_playing(self):
        return self.proc.poll() is None

    # The picture.

    def grab(self):
        width, height = self.size()
        image = self.window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        if isinstance(data, str):
            data = data.encode("latin-1")
        stride = len(data) // height
        rgb = bytearray(width * height * 3)
        for y in range(height):
            row = data[y * stride : y * stride + 4 * width]
            rgb[y * width * 3 : (y + 1) * width * 3 : 3] = row[2::4]  # pixels are B, G, R, X
            rgb[y * width * 3 + 1 : (y + 1) * width * 3 : 3] = row[1::4]
            rgb[y * width * 3 + 2 : (y + 1) * width * 3 : 3] = row[0::4]
        return Picture(width, height, bytes(rgb))


# What the picture shows, told from the atlas's own pixels (assets/atlas.png, which the build
# compiles into the game). Levels 1-4 draw tiles and numbers untinted from the first tile set.

BOARD_LEFT, BOARD_TOP = 26, 27  # 14 x 10 squares of 16 x 16 units
SQUARE = 16  # a square's side, units
QUEUE_LEFT, QUEUE_TOP = 5, 27  # ten slots, the next piece at the bottom
NUMBER_X = {"total": 3, "level score": 130, "level": 220}
BANNER_LEFT, BANNER_REST_TOP = 96, 81
LOSS_BANNER, WIN_BANNER = 0, 1


class Atlas:
    def __init__(self, path=ATLAS_PNG):
        width, height, self.rgba = read_png(path)
        if (width, height) != (128, 128):
            raise ValueError(f"{path} is {width}x{height}, not 128x128")

    def texel(self, x, y):
        i = 4 * (128 * y + x)
        return tuple(self.rgba[i : i + 4])

    def block(self, x, y, w, h):
        return [self.texel(x + i, y + j) for j in range(h) for i in range(w)]

    def tile(self, piece_type, second_set=False):
        y = (16 if piece_type > 7 else 0) + (32 if second_set else 0)
        return self.block(16 * (piece_type & 7), y, 16, 16)

    def glyph(self, index):
        """Digits 0..9; index 10 is the minus sign."""
        return self.block(8 * index, 80, 8, 16)

    def banner(self, which):
        return self.block(64 * which, 96, 64, 32)


_atlas = None


def atlas():
    global _atlas
    if _atlas is None:
        _atlas = Atlas()
    return _atlas


def distance(shown, expected, behind=None):
    """Summed channel difference between units shown and atlas texels expected; a transparent
    texel expects the colour behind it."""
    total = 0
    for colour, texel in zip(shown, expected):
        want = texel[:3] if texel[3] else behind
        if want is not None:
            total += sum(abs(a - b) for a, b in zip(colour, want))
    return total


def best_match(shown, candidates, behind=None):
    """(index, distance per unit) of the candidate that the units look most like."""
    scored = [(distance(shown, c, behind), i) for i, c in enumerate(candidates)]
    best, index = min(scored)
    return index, best / len(shown)


def square_corner(column, row):
    """The virtual-screen unit at the top-left of board square (column, row)."""
    return BOARD_LEFT + SQUARE * column, BOARD_TOP + SQUARE * row


def square_centre(column, row):
    """The virtual-screen unit in the middle of board square (column, row)."""
    left, top = square_corner(column, row)
    return left + SQUARE // 2, top + SQUARE // 2


def square_units(picture, column, row):
    return picture.region(*square_corner(column, row), SQUARE, SQUARE)


def slot_units(picture, slot):
    return picture.region(QUEUE_LEFT, QUEUE_TOP + 16 * slot, 16, 16)


def tile_type(units, level=1):
    """Which of the sixteen tiles the 16 x 16 units show, and how closely."""
    return best_match(units, [atlas().tile(t, level % 2 == 0) for t in range(16)])


def board_types(picture):
    """The type of every square, as board[column][row], and the worst match distance."""
    board, worst = [], 0
    for column in range(14):
        board.append([])
        for row in range(10):
            t, d = tile_type(square_units(picture, column, row))
            board[-1].append(t)
            worst = max(worst, d)
    return board, worst


def queue_types(picture):
    """The ten slots of the queue column, top to bottom, and the worst match distance."""
    types, worst = [], 0
    for slot in range(10):
        t, d = tile_type(slot_units(picture, slot))
        types.append(t)
        worst = max(worst, d)
    return types, worst


def read_glyph(picture, x):
    """The glyph cell whose left edge is at x in the top strip: '0'..'9', '-', or ' '."""
    units = picture.region(x, 7, 8, 16)
    candidates = [atlas().glyph(i) for i in range(11)] + [[(0, 0, 0, 0)] * 128]
    index, per_unit = best_match(units, candidates, behind=FRAME)
    if per_unit > 12:
        return "?"
    return "0123456789- "[index]


def read_number(picture, x):
    """The number drawn at x (minus sign at x, digits from x + 8), or None if unreadable."""
    text = read_glyph(picture, x)
    for cell in range(x + 8, 256 - 7, 8):
        glyph = read_glyph(picture, cell)
        if glyph == " ":
            break
        text += glyph
    text = text.strip()
    try:
        return int(text)
    except ValueError:
        return None


def numbers(picture):
    """(total, level score, level) as the top strip shows them."""
    return tuple(read_number(picture, NUMBER_X[n]) for n in ("total", "level score", "level"))


def level_score_is(value):
    return lambda picture: read_number(picture, NUMBER_X["level score"]) == value


def banner_match(picture, which, top=BANNER_REST_TOP, tolerance=32):
    """The share of the banner's opaque texels that the picture shows at (96, top)."""
    texels = atlas().banner(which)
    shown = picture.region(BANNER_LEFT, top, 64, 32)
    opaque = [(s, t) for s, t in zip(shown, texels) if t[3]]
    hits = sum(close(s, t[:3], tolerance) for s, t in opaque)
    return hits / len(opaque)


def banner_at_rest(which):
    return lambda picture: banner_match(picture, which) > 0.95


class GameTestCase(unittest.TestCase):
    """A test that plays the game; every game it starts is ended when the test ends."""

    def start_game(self, env=None, wait=True, args=(), program=None, cwd=None,
                   stdout=subprocess.PIPE):
        game = Game(env, args=args, program=program, cwd=cwd, stdout=stdout)
        self.addCleanup(game.__exit__, None, None, None)
        return game.start() if wait else game

    def assertColour(self, actual, expected, tolerance=3, what="colour"):
        if not close(actual, expected, tolerance):
            self.fail(f"{what}: {actual} is not {expected} (within {tolerance})")


class FolderTestCase(GameTestCase):
    """A game test with a folder of its own for the files it writes, removed when it ends. The
    folder's name starts with folder_prefix; a space and a non-ASCII letter in it put them in
    every path the game is given."""

    folder_prefix = "glomba é "

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory(prefix=self.folder_prefix)
        self.addCleanup(self.directory.cleanup)

    def path(self, name):
        return os.path.join(self.directory.name, name)


class PrivateXvfb:
    """An X server of the test's own, with extra arguments (say, without GLX): a context manager
    whose value is the DISPLAY name. Xvfb picks a free display number itself."""

    def __init__(self, *arguments):
        self.arguments = arguments

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", *self.arguments],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()  # written once the server accepts clients
        if not number:
            self.proc.kill()
            self.proc.wait()
            raise RuntimeError(f"Xvfb {' '.join(self.arguments)} did not start")
        return f":{number}"

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait(10)


def environment_without_display():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    return env


# PNG files are read by the helpers the tools share (tools/shared.py): the atlas above, and
# the tests' pictures on disk, through xharness.read_png.
sys.path.insert(0, os.path.join(ROOT, "tools"))
from shared import read_png  # noqa: E402
