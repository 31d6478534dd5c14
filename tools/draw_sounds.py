#!/usr/bin/python3
"""Draws the game's sound effects, one 16-bit mono WAV file each, into assets/sounds/.

Usage: tools/draw_sounds.py [DIRECTORY]   (default: assets/sounds beside this folder)

The WAV files are the sounds' source of truth: edit them in any sound editor afterwards (keep
them 16-bit PCM, mono, 22050 Hz, at most 1.5 s), or change this script and run it again (it
overwrites hand edits). Every effect is made of a few plain waves with short fades, like the
game's flat, bright art; each stays below half of full scale, so several can sound at once
without clipping.
"""

import math
import os
import struct
import sys
import wave

from shared import ROOT

RATE = 22050


def tone(seconds, start_hz, end_hz=None, wave_shape="sine", attack=0.004, decay=None, level=0.4):
    """A tone gliding from start_hz to end_hz, with a short attack and an exponential decay
    (decay seconds to fall to a tenth) or, without decay, a short release at the end."""
    end_hz = start_hz if end_hz is None else end_hz
    count = int(seconds * RATE)
    phase, out = 0.0, []
    for i in range(count):
        t = i / RATE
        hz = start_hz + (end_hz - start_hz) * i / count
        phase += hz / RATE
        cycle = phase % 1.0
        if wave_shape == "sine":
            value = math.sin(2 * math.pi * cycle)
        elif wave_shape == "triangle":
            value = 4 * abs(cycle - 0.5) - 1
        else:  # a square softened by its third harmonic only
            value = (math.sin(2 * math.pi * cycle) + math.sin(6 * math.pi * cycle) / 3) * 0.8
        envelope = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            envelope *= 0.1 ** (t / decay)
        envelope *= min(1.0, (count - i) / (0.006 * RATE))  # never ends on a click
        out.append(level * envelope * value)
    return out


def noise(seconds, level, decay, seed):
    """A burst of white noise from a fixed generator, so the files come out the same each run."""
    state, out = seed, []
    for i in range(int(seconds * RATE)):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        out.append(level * (state / 0x3FFFFFFF - 1) * 0.1 ** (i / RATE / decay))
    return out


def mix(*parts):
    """Sums (start seconds, samples) pairs into one sound."""
    length = max(int(start * RATE) + len(samples) for start, samples in parts)
    out = [0.0] * length
    for start, samples in parts:
        offset = int(start * RATE)
        for i, value in enumerate(samples):
            out[offset + i] += value
    return out


# Each effect: why it sounds the way it does is in its comment.
EFFECTS = {
    # A light wooden tap: the cheap, everyday move.
    "lay": lambda: tone(0.07, 900, 520, "triangle", decay=0.03, level=0.45),
    # Heavier than a lay, and with a scrape: the old piece is torn out (it costs sixteen times more).
    "replace": lambda: mix((0, noise(0.06, 0.25, 0.02, 7)),
                           (0.02, tone(0.12, 420, 210, "triangle", decay=0.05, level=0.45))),
    # A low double buzz that says no: nothing was laid.
    "refused": lambda: mix((0, tone(0.07, 140, 130, "square", level=0.3)),
                           (0.1, tone(0.07, 120, 110, "square", level=0.3))),
    # A rising gurgle: the goo bursts out of the source.
    "release": lambda: mix((0, tone(0.45, 180, 620, "sine", decay=0.4, level=0.45)),
                           (0, tone(0.45, 360, 1240, "sine", decay=0.25, level=0.12)),
                           (0, noise(0.12, 0.12, 0.05, 11))),
    # A soft bubble at each hand-over: it comes once a second, so it stays quiet and short.
    "flow": lambda: tone(0.09, 300, 480, "sine", decay=0.06, level=0.3),
    # A bright rising arpeggio: the drain is reached.
    "won": lambda: mix(*[(0.09 * i, tone(0.25, hz, None, "square", decay=0.2, level=0.22))
                         for i, hz in enumerate((523.25, 659.25, 783.99, 1046.5))]),
    # A splash, then a sagging tone: the goo spills and the series is over.
    "lost": lambda: mix((0, noise(0.2, 0.35, 0.08, 23)),
                        (0.05, tone(0.7, 420, 90, "triangle", decay=0.5, level=0.4))),
    # A dry clock tick for the countdown's last seconds.
    "hurry": lambda: tone(0.04, 1600, 1500, "sine", attack=0.001, decay=0.012, level=0.35),
}


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        clipped = (max(-32767, min(32767, round(v * 32767))) for v in samples)
        out.writeframes(b"".join(struct.pack("<h", v) for v in clipped))


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "sounds")
    os.makedirs(directory, exist_ok=True)
    for name, draw in EFFECTS.items():
        write_wav(os.path.join(directory, name + ".wav"), draw())


if __name__ == "__main__":
    main()
