#!/usr/bin/python3
"""The paused game's CPU: the real game in the current X display, paused with P at three window
sizes and minimised at its own, each in a fresh process; the share of one core it uses over the
measured seconds (every thread: the rasterisers and the sound's mixer too), with the playing game
at 512 x 384 beside them for scale. Then how long a paused game takes to exit once asked to
close. bench/run runs it in its private Xvfb.

Usage: GLOMBA_BINARY=build-bench/glomba bench/paused_cpu.py [--seconds S]   (default 10)
"""

import argparse
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "e2e"))
import xharness  # noqa: E402  the end-to-end tests' game runner, X input and readers

# Beyond the screen: X lets a window be larger, and the game's buffers are as large as it is.
SIZES = [(512, 384), (1920, 1080), (10000, 8000)]
TARGET = 1.0  # % of a core


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def share(game, seconds):
    """% of one core the game uses over `seconds`, after a second to settle."""
    time.sleep(1)
    start, at = cpu_seconds(game.proc.pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(game.proc.pid) - start) / (time.monotonic() - at)


def started(size):
    env = dict(os.environ, ALSOFT_DRIVERS="null")  # a sound device that plays nowhere
    game = xharness.Game(env=env).start()
    game.wait_for_picture(xharness.timer_bar_shown)
    if size != (512, 384):
        game.resize(*size)
        game.wait_for_size(*size, timeout=20)
    return game


def minimise(game):
    """Iconic, as a window manager marks it (there is none here)."""
    wm_state = game.display.intern_atom("WM_STATE")
    game.window.change_property(wm_state, wm_state, 32, [3, 0])
    game.display.sync()


def measure(what, size, pause, seconds, target=True):
    with started(size) as game:
        pause(game)
        cpu = share(game, seconds)
        verdict = f"; target <= {TARGET:.0f} %: {'met' if cpu <= TARGET else 'MISSED'}"
        print(f"  {what:34s} {cpu:7.2f} % of a core{verdict if target else ''}", flush=True)
        asked = time.monotonic()
        game.send_close()
        game.wait_exit(timeout=10)
        return time.monotonic() - asked


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=10)
    seconds = parser.parse_args().seconds
    print(f"\n== paused_cpu\nCPU over {seconds:.0f} s, each in a fresh game:", flush=True)
    measure("playing, 512 x 384 (for scale)", (512, 384), lambda game: None, seconds, False)
    closes = []
    for width, height in SIZES:
        closes.append(measure(f"paused, {width} x {height}", (width, height),
                              lambda game: game.press_key("p"), seconds))
    closes.append(measure("minimised, 512 x 384", (512, 384), minimise, seconds))
    print(f"  a paused game asked to close exits within {max(closes) * 1000:.0f} ms", flush=True)


if __name__ == "__main__":
    main()
