"""The player's three guides to the keys agree: the "Keys:" list of `glomba --help`, the key
table of the README and the KEYS section of the manual name the same keys."""

import os
import re
import subprocess
import unittest

import xharness

# The manual names the four cursor keys one by one, where the others say "arrow keys".
ARROWS = "Up, Down, Left, Right"


def help_keys():
    usage = subprocess.run([xharness.binary(), "--help"], capture_output=True, text=True,
                           timeout=10).stdout
    listed = usage.split("\nKeys:\n", 1)[1]
    return [re.split(r"\s{2,}", line.strip())[0] for line in listed.splitlines() if line]


def readme_keys():
    with open(os.path.join(os.environ["GLOMBA_SOURCE_DIR"], "README.md"), encoding="utf-8") as f:
        table = f.read().split("| key | what it does |\n|---|---|\n", 1)[1].split("\n\n", 1)[0]
    return [row.split("|")[1].strip() for row in table.splitlines()]


def manual_keys():
    env = dict(os.environ, MANWIDTH="100", LC_ALL="C.UTF-8", MANPAGER="cat", PAGER="cat")
    page = subprocess.run(["man", "-l", os.path.join(os.environ["GLOMBA_BUILD_DIR"], "glomba.6")],
                          capture_output=True, text=True, env=env, timeout=30).stdout
    section = page.split("\nKEYS\n", 1)[1].split("\nEXIT STATUS\n", 1)[0]
    # Each key is a tag at the section's indent, with its text further in: on the tag's own line,
    # two spaces on, when the tag is short. The section's other paragraphs are whole sentences.
    tags = [re.split(r"\s{2,}", line.strip())[0] for line in section.splitlines()
            if re.match(r"^ {7}\S", line)]
    keys = [tag for tag in tags if len(tag) < 30]
    return ["arrow keys" if key == ARROWS else key for key in keys]


class Keys(unittest.TestCase):
    def test_help_readme_and_manual_name_the_same_keys(self):
        keys = help_keys()
        self.assertIn("M", keys)
        self.assertEqual(readme_keys(), keys)
        self.assertEqual(manual_keys(), keys)


if __name__ == "__main__":
    unittest.main()
