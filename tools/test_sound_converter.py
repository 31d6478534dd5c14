"""The sound converter: it turns the real effects into compiled-in four-bit ADPCM codes that decode
to the sounds as drawn, within the code's own small error, and fails the build with a message naming the file and the problem on a sound the game
cannot take.

Run by ctest, which sets SOUND_CONVERTER (the built converter) and SOUNDS_DIR (the real sounds):
  SOUND_CONVERTER=build/tools/sound_converter SOUNDS_DIR=assets/sounds \\
      python3 -m unittest -v test_sound_converter     (from tools/)
"""

import math
import os
import re
import struct
import subprocess
import tempfile
import unittest
import wave

CONVERTER = os.environ.get("SOUND_CONVERTER", "")
SOUNDS = os.environ.get("SOUNDS_DIR", "")
EFFECTS = ["lay", "replace", "refused", "release", "flow", "won", "lost", "hurry"]
RATE = 22050
# IMA ADPCM, as the game decodes it: the steps, and the step's move for each code's low 3 bits.
STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60,
         66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371,
         408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707,
         1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132,
         7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623,
         27086, 29794, 32767]
MOVES = [-1, -1, -1, -1, 2, 4, 6, 8]
# The least signal-to-error ratio of a decoded effect: white noise, in the scrape and the splash,
# is ADPCM's hardest case, and its error is noise under noise.
LEAST_DB = 17


def decode(codes, count):
    sample, step, out = 0, 0, []
    for i in range(count):
        code = codes[i // 2] >> (4 * (i % 2)) & 15
        size = STEPS[step]
        move = size >> 3
        move += size if code & 4 else 0
        move += size >> 1 if code & 2 else 0
        move += size >> 2 if code & 1 else 0
        sample = max(-32768, min(32767, sample - move if code & 8 else sample + move))
        step = max(0, min(88, step + MOVES[code & 7]))
        out.append(sample)
    return out


def wav_bytes(path, samples, channels=1, width=2, rate=RATE):
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(width)
        out.setframerate(rate)
        if width == 2:
            out.writeframes(b"".join(struct.pack("<h", s) for s in samples))
        else:
            out.writeframes(bytes((s >> 8) + 128 for s in samples))


def au_bytes(path, samples):
    """A Sun audio file of 16-bit mono samples: a sound, but not a WAV."""
    header = struct.pack(">4s5I", b".snd", 24, 2 * len(samples), 3, RATE, 1)
    with open(path, "wb") as out:
        out.write(header + b"".join(struct.pack(">h", s) for s in samples))


class SoundConverterTest(unittest.TestCase):
    def setUp(self):
        if not CONVERTER or not SOUNDS:
            self.fail("set SOUND_CONVERTER and SOUNDS_DIR (ctest does)")
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.output = os.path.join(self.dir.name, "effect_samples.cpp")

    def real(self, name):
        return os.path.join(SOUNDS, name + ".wav")

    def convert(self, files):
        return subprocess.run([CONVERTER, self.output, *files], capture_output=True, text=True,
                              timeout=60)

    def test_the_real_sounds_convert_to_a_quarter_of_their_size_and_decode_as_drawn(self):
        result = self.convert([self.real(name) for name in EFFECTS])
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.output) as f:
            source = f.read()
        arrays = re.findall(r"const uint8_t effect\d\[\] = \{([^}]*)\}", source)
        counts = [int(c) for c in re.findall(r"\{effect\d, (\d+)\}", source)]
        self.assertEqual(len(arrays), len(EFFECTS))
        for name, array, count in zip(EFFECTS, arrays, counts):
            with wave.open(self.real(name)) as w:
                self.assertEqual(count, w.getnframes(), name)
                drawn = list(struct.unpack(f"<{count}h", w.readframes(count)))
            codes = [int(v, 16) for v in array.split(",") if v.strip()]
            self.assertEqual(len(codes), (count + 1) // 2, name)
            decoded = decode(codes, count)
            signal = sum(v * v for v in drawn)
            error = sum((a - b) ** 2 for a, b in zip(drawn, decoded))
            self.assertGreater(10 * math.log10(signal / error), LEAST_DB, name)
            self.assertLessEqual(count, RATE * 3 // 2, f"{name} is a short cue")

    def test_a_sound_the_game_cannot_take_fails_the_build_naming_it(self):
        tone = [int(8000 * ((i // 20) % 2 * 2 - 1)) for i in range(2000)]
        cases = [  # (file name, how it is written, what the message says)
            ("stereo.wav", lambda p: wav_bytes(p, tone * 2, channels=2), "2 channels"),
            ("eight_bit.wav", lambda p: wav_bytes(p, tone, width=1), "not 16-bit PCM"),
            ("too_long.wav", lambda p: wav_bytes(p, [0] * (RATE * 2)), "lasts 2000 ms"),
            ("wrong_rate.wav", lambda p: wav_bytes(p, tone, rate=44100), "44100 Hz"),
            ("empty.wav", lambda p: wav_bytes(p, []), "holds no sound"),
            ("not_a_wav.wav", lambda p: open(p, "w").write("RIFF? no, a note\n"),
             "not a sound file"),
            ("sun_audio.wav", lambda p: au_bytes(p, tone), "not a WAV file"),
        ]
        for name, write, message in cases:
            with self.subTest(name):
                path = os.path.join(self.dir.name, name)
                write(path)
                files = [self.real(n) for n in EFFECTS]
                files[3] = path  # in the place of one real effect
                result = self.convert(files)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(f"sound_converter: {path}: ", result.stderr)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(self.output), "no partial source is left")

    def test_the_effects_come_one_for_each(self):
        result = self.convert([self.real("lay")])
        self.assertEqual(result.returncode, 2)
        self.assertIn("usage: sound_converter", result.stderr)


if __name__ == "__main__":
    unittest.main()
