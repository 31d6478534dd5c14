"""The game heard through the real audio library: OpenAL Soft's wave back end writes what the
game plays into a WAV file, where each effect is found by correlation with the sound the build
compiled in (assets/sounds), in order and in time. --mute and the M key leave the file silent;
--verify opens no device; --replay plays the sounds of the run it shows; with no usable device
the game plays on, closes with status 0 and prints the same console.

Times: the recording (--record) writes each tap's line the moment the tap is sampled, at the end
of a frame, so a poller that stats the files every millisecond sees when the frame that acts on
the tap begins; the same poller sees the WAV file grow, which dates its first sample. A sound is
in time when it starts no earlier than the frame its event happened in and within 50 ms of its
end."""

import os
import re
import struct
import subprocess
import threading
import time
import unittest
import wave

import xharness
from xharness import board_types, square_centre, timer_bar_shown

RATE = 22050  # the effects' rate: the device is asked for it, so nothing is resampled
SOUNDS = os.path.join(xharness.ROOT, "assets", "sounds")
EFFECTS = ["lay", "replace", "refused", "release", "flow", "won", "lost", "hurry"]
SOURCES = range(8, 12)
FRAME = 1 / 60  # seconds; the pacer holds the frames to it on average
# A sound starts at most this long after the frame its event happened in. A tap is acted on at
# the end of its frame, after the swap and the pacer's sleep, which under Xvfb (no vertical sync)
# make a frame up to two frame-times long.
IN_TIME = 0.050
FRAME_LENGTH = 2 * FRAME
# The wave device mixes 256 samples at a time, so a sound may land up to one such block before
# the moment it was started; the poller dates the file's first sample and the tap lines to
# within a few milliseconds, a little later on a busy machine.
EARLY = 256 / RATE + 0.010
SILENCE = RATE // 20  # this many zero samples part two sounds
MATCH = 0.9  # the least normalised correlation that counts as the effect


def read_samples(path):
    """The samples of one of the effects as drawn."""
    with wave.open(path) as w:
        data = w.readframes(w.getnframes())
    return list(struct.unpack(f"<{len(data) // 2}h", data))


def recorded_samples(path):
    """The samples the wave device has written so far. Its header is the extensible kind, and
    its sizes are filled in only when the device closes, so the chunks are read by hand and the
    data runs to the end of the file."""
    with open(path, "rb") as f:
        data = f.read()
    at, fmt = 12, None
    while at + 8 <= len(data):
        chunk, size = data[at : at + 4], struct.unpack("<I", data[at + 4 : at + 8])[0]
        if chunk == b"fmt ":
            fmt = struct.unpack("<HHIIHH", data[at + 8 : at + 24])
        elif chunk == b"data":
            if fmt is None or (fmt[1], fmt[2], fmt[5]) != (1, RATE, 16):
                raise AssertionError(f"{path}: not the 16-bit mono {RATE} Hz asked for: {fmt}")
            body = data[at + 8 :]
            body = body[: len(body) // 2 * 2]
            return list(struct.unpack(f"<{len(body) // 2}h", body))
        at += 8 + size
    return []


_effects = None


def effects():
    """The compiled-in sounds, as drawn in assets/sounds."""
    global _effects
    if _effects is None:
        _effects = {name: read_samples(os.path.join(SOUNDS, name + ".wav")) for name in EFFECTS}
    return _effects


def onsets(samples):
    """Where a sound starts: the first non-zero sample after a stretch of silence."""
    found, quiet = [], SILENCE
    for i, value in enumerate(samples):
        if value == 0:
            quiet += 1
            continue
        if quiet >= SILENCE:
            found.append(i)
        quiet = 0
    return found


def correlation(samples, start, template):
    n = min(len(template), 2048, len(samples) - start)
    if n <= 0:
        return 0.0
    a, b = samples[start : start + n], template[:n]
    dot = sum(x * y for x, y in zip(a, b))
    norm = (sum(x * x for x in a) * sum(y * y for y in b)) ** 0.5
    return dot / norm if norm else 0.0


def heard(samples):
    """Each sound in the recording: (effect, first sample), in order. A sound that matches no
    effect is named '?'."""
    result = []
    for onset in onsets(samples):
        scores = []
        for name, template in effects().items():
            # The template's own first samples may be near zero: look a little either side.
            best = max(correlation(samples, max(0, onset + lag), template)
                       for lag in range(-12, 13))
            scores.append((best, name))
        best, name = max(scores)
        result.append((name if best >= MATCH else "?", onset))
    return result


def wave_config(directory, wav_path):
    """An OpenAL Soft configuration whose only device writes into wav_path."""
    path = os.path.join(directory, "alsoft.conf")
    with open(path, "w") as f:
        f.write("[general]\ndrivers = wave\nfrequency = %d\nchannels = mono\n"
                "sample-type = int16\nperiod_size = 256\nperiods = 2\ndither = false\n"
                "[wave]\nfile = %s\n" % (RATE, wav_path))
    return path


class Poller:
    """Stats the WAV file and the recording every millisecond on a thread of its own: the
    earliest date of the WAV's first sample, and when each recorded tap line appeared."""

    def __init__(self, wav_path, recording):
        self.wav_path, self.recording = wav_path, recording
        self.first_sample = None  # time.monotonic() of the WAV's first sample
        self.tap_seen = {}  # frame of a recorded tap -> when its line appeared
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _data_offset(self):
        with open(self.wav_path, "rb") as f:
            head = f.read(256)
        at = head.find(b"data")
        return at + 8 if at >= 0 else None

    def _run(self):
        offset, seen_bytes = None, 0
        while not self._stop.is_set():
            now = time.monotonic()
            try:
                size = os.stat(self.wav_path).st_size
                offset = offset or self._data_offset()
                if offset and size > offset:
                    # What is in the file was mixed by now: its first sample is no later.
                    start = now - (size - offset) / (2 * RATE)
                    if self.first_sample is None or start < self.first_sample:
                        self.first_sample = start
            except OSError:
                pass
            if self.recording:
                try:
                    with open(self.recording, "rb") as f:
                        f.seek(seen_bytes)
                        more = f.read()
                    whole = more[: more.rfind(b"\n") + 1]
                    seen_bytes += len(whole)
                    for line in whole.decode().splitlines():
                        match = re.fullmatch(r"(\d+) -?\d+ -?\d+", line)
                        if match:
                            self.tap_seen[int(match.group(1))] = now
                except OSError:
                    pass
            time.sleep(0.001)

    def stop(self):
        self._stop.set()
        self._thread.join(5)


def far_squares(board, count):
    (sx, sy), = [(c, r) for c in range(14) for r in range(10) if board[c][r] in SOURCES]
    return [(c, r) for c in range(14) for r in range(10)
            if board[c][r] == 0 and abs(c - sx) + abs(r - sy) > 4][:count]


def source_square(board):
    (square,) = [(c, r) for c in range(14) for r in range(10) if board[c][r] in SOURCES]
    return square


class SoundCase(xharness.FolderTestCase):
    folder_prefix = "glomba sound "

    def sound_environment(self, wav_name="heard.wav"):
        env = dict(os.environ)
        env.pop("ALSOFT_DRIVERS", None)  # it would override the configuration's device
        env.pop("ALSOFT_LOGLEVEL", None)
        env["ALSOFT_CONF"] = wave_config(self.directory.name, self.path(wav_name))
        return env

    def play_a_short_level(self, game):
        """Lays a piece far from the source, lays another over it, taps the source, releases
        the goo, and waits until it has spilled out of the source. Returns the board."""
        board, _ = board_types(game.wait_for_picture(timer_bar_shown))
        square = far_squares(board, 1)[0]
        game.tap(*square_centre(*square), settle=0.4)  # lay; the queue slides for 23 frames
        game.tap(*square_centre(*square), settle=0.4)  # replace
        game.tap(*square_centre(*source_square(board)), settle=0.3)  # refused
        game.release_goo()  # release; the source spills 59 frames later
        time.sleep(1.6)
        return board

    def close(self, game):
        game.send_close()
        self.assertEqual(game.wait_exit(timeout=15), 0, game.stderr)
        self.assertEqual(game.stderr, b"", "a device that works says nothing")


class Heard(SoundCase):
    def test_each_effect_is_heard_in_order_within_50_ms_of_its_frame(self):
        wav, recording = self.path("heard.wav"), self.path("level.rp")
        game = self.start_game(env=self.sound_environment(), wait=False,
                               args=("--record", recording))
        poller = Poller(wav, recording)
        self.addCleanup(poller.stop)
        game.start()
        self.play_a_short_level(game)
        self.close(game)
        poller.stop()

        sounds = heard(recorded_samples(wav))
        self.assertEqual([name for name, _ in sounds],
                         ["lay", "replace", "refused", "release", "lost"], sounds)
        # The frame of each tap's event begins as the tap's line is written. The spill comes 59
        # frames after the release: the pacer holds that to 59 frame-times within 17 ms.
        taps = sorted(poller.tap_seen.items())
        self.assertEqual(len(taps), 4, taps)
        frames = [(seen, 0.0) for _, seen in taps] + [(taps[3][1] + 59 * FRAME, 0.017)]
        self.assertIsNotNone(poller.first_sample)
        delays = [poller.first_sample + onset / RATE - frame_start
                  for (_, onset), (frame_start, _) in zip(sounds, frames)]
        shown = [(name, round(delay * 1000, 1)) for (name, _), delay in zip(sounds, delays)]
        print("each sound's start after the start of its event's frame, ms:", shown)
        for (name, _), delay, (_, uncertain) in zip(sounds, delays, frames):
            self.assertGreaterEqual(delay, -EARLY - uncertain, f"{name} before its frame: {shown}")
            self.assertLessEqual(delay, FRAME_LENGTH + IN_TIME + uncertain, f"{name} late: {shown}")

        # --verify plays the rules alone: no device is opened, so no file is written.
        checked = self.path("checked.wav")
        env = self.sound_environment("checked.wav")
        run = subprocess.run([xharness.binary(), "--verify", recording], env=env,
                             stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr, b"")
        self.assertFalse(os.path.exists(checked), "--verify opened a sound device")

        # --replay shows the run again, and plays its sounds.
        shown = self.start_game(env=self.sound_environment("shown.wav"),
                                args=("--replay", recording))
        xharness.wait_until(lambda: len(heard_so_far(self.path("shown.wav"))) >= 5,
                            timeout=15, interval=0.5, what="the replay's five sounds")
        self.close(shown)
        self.assertEqual([name for name, _ in heard(recorded_samples(self.path("shown.wav")))],
                         ["lay", "replace", "refused", "release", "lost"])


def heard_so_far(path):
    """The sounds in a WAV file the device is still writing."""
    return heard(recorded_samples(path)) if os.path.exists(path) else []


class Silent(SoundCase):
    def test_mute_and_the_m_key_leave_the_recording_silent(self):
        muted = self.start_game(env=self.sound_environment("muted.wav"), args=("--mute",))
        self.play_a_short_level(muted)
        self.close(muted)
        samples = recorded_samples(self.path("muted.wav"))
        self.assertGreater(len(samples), RATE, "the device was open all along")
        self.assertFalse(any(samples), "--mute: something was heard")

        keyed = self.start_game(env=self.sound_environment("keyed.wav"))
        board, _ = board_types(keyed.wait_for_picture(timer_bar_shown))
        first, second = far_squares(board, 2)
        keyed.press_key("m")
        time.sleep(0.2)
        keyed.tap(*square_centre(*first), settle=0.4)  # lay
        keyed.tap(*square_centre(*first), settle=0.4)  # replace
        keyed.tap(*square_centre(*source_square(board)), settle=0.3)  # refused
        self.assertFalse(any(recorded_samples(self.path("keyed.wav"))), "M: something heard")
        keyed.press_key("m")  # and back on: the next piece is heard
        time.sleep(0.2)
        keyed.tap(*square_centre(*second), settle=0.4)
        self.close(keyed)
        self.assertEqual([name for name, _ in heard(recorded_samples(self.path("keyed.wav")))],
                         ["lay"])

    def test_with_no_device_the_game_plays_as_it_does_with_one(self):
        consoles = []
        no_device = dict(os.environ, ALSOFT_DRIVERS="none")  # a back end that does not exist
        no_device.pop("ALSOFT_CONF", None)
        for env in [self.sound_environment("one.wav"), no_device]:
            game = self.start_game(env=env)
            game.release_goo()
            game.lose_and_start_over()
            game.send_close()
            self.assertEqual(game.wait_exit(timeout=15), 0)
            consoles.append((game.stdout, game.stderr))
        (with_sound, quiet), (without, complaint) = consoles
        self.assertEqual(without, with_sound)
        self.assertIn(b"You died. Score: 7\n", without)
        self.assertEqual(quiet, b"")
        self.assertEqual(complaint, b"glomba: no sound device; playing in silence\n")


if __name__ == "__main__":
    unittest.main()
