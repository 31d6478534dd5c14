"""Glomba installed the way a player installs it: `cmake --install` into a fresh prefix, the
files a desktop needs checked with the desktop's own tools, the installed game started from
another folder, and the Debian package as tools/package makes it, checked by Debian's own
lintian."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import xharness
from xharness import GameTestCase

APP_ID = "org.orvane.Glomba"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
VERSION = re.search(rb"Welcome to Glomba (\S+)\n", xharness.WELCOME).group(1).decode()

# Every file the install puts in its prefix, and nothing else: no test or tool binaries.
INSTALLED = sorted([
    "bin/glomba",
    f"share/applications/{APP_ID}.desktop",
    *(f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES),
    "share/man/man6/glomba.6.gz",
    f"share/metainfo/{APP_ID}.metainfo.xml",
    "share/doc/glomba/LICENSE",
    "share/doc/glomba/README.md",
    "share/doc/glomba/changelog.gz",
    "share/doc/glomba/copyright",
])
# The package keeps the game where Debian keeps games.
PACKAGED = sorted(path.replace("bin/", "games/") for path in INSTALLED)


def build_dir():
    path = os.environ.get("GLOMBA_BUILD_DIR")
    if not path:
        raise RuntimeError("GLOMBA_BUILD_DIR must name the build tree (ctest sets it)")
    return path


def build_tool(name, fallback):
    """The cmake or cpack that configured the build tree, as its cache records it."""
    with open(os.path.join(build_dir(), "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith(f"{name}:"):
                return line.split("=", 1)[1].strip()
    return fallback


def run(*command, env=None, timeout=120):
    """Runs a command to its end; its status and output, with stderr kept apart."""
    return subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          env=env, timeout=timeout)


def files_under(top):
    return sorted(os.path.relpath(os.path.join(folder, name), top)
                  for folder, _, names in os.walk(top) for name in names)


class InstalledGame(GameTestCase):
    @classmethod
    def setUpClass(cls):
        # A folder name with spaces and a non-ASCII letter, as home folders may have.
        cls.scratch = tempfile.mkdtemp(prefix="glomba install ü ")
        cls.prefix = os.path.join(cls.scratch, "prefix")
        result = run(build_tool("CMAKE_COMMAND", "cmake"), "--install", build_dir(),
                     "--prefix", cls.prefix)
        if result.returncode != 0:
            shutil.rmtree(cls.scratch)
            raise AssertionError(f"cmake --install failed: {result.stdout}{result.stderr}")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def installed(self, relative):
        return os.path.join(self.prefix, relative)

    def test_the_prefix_holds_every_file_and_nothing_else(self):
        self.assertEqual(files_under(self.prefix), INSTALLED)
        self.assertTrue(os.access(self.installed("bin/glomba"), os.X_OK))

    def test_the_menu_entry_passes_the_desktop_check_and_starts_the_game(self):
        entry = self.installed(f"share/applications/{APP_ID}.desktop")
        result = run("desktop-file-validate", entry)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(entry, encoding="utf-8") as f:
            keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        for key, value in [
            ("Type", "Application"),
            ("Name", "Glomba"),
            ("Exec", "glomba"),
            ("Icon", APP_ID),
            ("Terminal", "false"),
            ("Categories", "Game;LogicGame;"),
            ("StartupWMClass", "Glomba"),  # the class of the game's window, for the task bar
        ]:
            with self.subTest(key=key):
                self.assertEqual(keys.get(key), value)
        for key in ("GenericName", "Comment", "Keywords"):
            with self.subTest(key=key):
                self.assertTrue(keys.get(key), f"the entry has no {key}")

    def test_the_metadata_passes_the_software_centre_check(self):
        metainfo = self.installed(f"share/metainfo/{APP_ID}.metainfo.xml")
        # The whole tree, so that the menu entry it launches is checked to be installed too.
        result = run("appstreamcli", "validate-tree", "--no-net", self.prefix)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        component = ElementTree.parse(metainfo).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable[@type='desktop-id']"), f"{APP_ID}.desktop")
        self.assertEqual(component.find("releases/release").get("version"), VERSION)
        self.assertIsNotNone(component.find("content_rating[@type='oars-1.1']"))
        self.assertTrue(component.findtext("screenshots/screenshot/image", "").endswith(".png"))

    def test_the_manual_page_renders_without_warnings_and_documents_the_options(self):
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MANPAGER="cat", PAGER="cat")
        result = run("man", "--warnings", "-l", self.installed("share/man/man6/glomba.6.gz"),
                     env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "", "man warned about the page")
        page = result.stdout
        for text in ["GLOMBA(6)", "SYNOPSIS", "OPTIONS", "EXIT STATUS", "FILES", "--fullscreen",
                     "--help", "--version", "KEYS", "F11", f"Glomba {VERSION}"]:
            with self.subTest(text=text):
                self.assertIn(text, page)

    def test_each_icon_is_the_source_tile_enlarged_to_the_size_its_folder_names(self):
        atlas = xharness.atlas()
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = self.installed(f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
                width, height, rgba = xharness.read_png(path)
                self.assertEqual((width, height), (size, size))
                # Texel for texel: every texel of the tile at x 0..15, y 16..31 fills a square.
                scale = size // 16
                wrong = [(x, y) for y in range(size) for x in range(size)
                         if tuple(rgba[4 * (y * size + x): 4 * (y * size + x) + 4])
                         != atlas.texel(x // scale, 16 + y // scale)]
                self.assertEqual(wrong[:5], [], f"{len(wrong)} pixels differ from the art")

    def test_the_installed_game_runs_from_another_folder_and_closes_cleanly(self):
        elsewhere = tempfile.mkdtemp(dir=self.scratch)
        game = self.start_game(program=self.installed("bin/glomba"), cwd=elsewhere)
        game.send_close()
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.stderr, b"")
        self.assertEqual(os.listdir(elsewhere), [], "the game left files behind")


class DebianPackage(unittest.TestCase):
    def test_the_package_holds_the_game_under_usr_with_its_dependencies_and_passes_lintian(self):
        arch = run("dpkg", "--print-architecture").stdout.strip()
        with tempfile.TemporaryDirectory(prefix="glomba package ü ") as out:
            # The package's own build, with its layout and hardening flags, in a folder of the
            # test's own.
            result = run(os.path.join(os.environ["GLOMBA_SOURCE_DIR"], "tools", "package"), out,
                         timeout=240)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            package = os.path.join(out, f"glomba_{VERSION}_{arch}.deb")
            self.assertTrue(os.path.isfile(package), f"no {package}: {os.listdir(out)}")

            fields = run("dpkg-deb", "-f", package, "Package", "Version", "Section",
                         "Architecture").stdout.splitlines()
            self.assertEqual(fields, ["Package: glomba", f"Version: {VERSION}",
                                      "Section: games", f"Architecture: {arch}"])
            # From dpkg-shlibdeps: the libraries the binary links, each with a version floor.
            depends = run("dpkg-deb", "-f", package, "Depends").stdout
            for library in ("libc6 (>=", "libglfw3 (>=", "libstdc++6 (>=", "libopenal1 (>=",
                            "libasound2 (>="):
                with self.subTest(library=library):
                    self.assertIn(library, depends)

            listing = run("dpkg-deb", "-c", package).stdout.splitlines()
            files = sorted(line.split()[-1] for line in listing if not line.startswith("d"))
            self.assertEqual(files, [f"./usr/{path}" for path in PACKAGED])

            # No error and no warning; and none of the notes on missing hardening either.
            checked = run("lintian", "--display-info", "--fail-on", "error,warning", package)
            tags = checked.stdout.splitlines()
            self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
            self.assertEqual([t for t in tags if t.startswith(("E:", "W:")) or "hardening" in t],
                             [], checked.stdout)


if __name__ == "__main__":
    unittest.main()
