// The effects' compact form: IMA ADPCM, four bits a sample, two samples a byte (the earlier one
// in the low four bits). Each code moves a predicted sample by a step that grows and shrinks
// with the sound, so a short cue keeps its shape at a quarter of its 16-bit size. The build's
// sound converter encodes with the same step as the game decodes with, so its choices see
// exactly the samples the game will play.
#pragma once

#include <cstdint>

constexpr int16_t adpcmSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767,
};
constexpr int8_t adpcmStepMoves[8] = {-1, -1, -1, -1, 2, 4, 6, 8};  // by the code's low 3 bits

// The decoder's state: each effect starts from silence and the smallest step.
struct AdpcmState {
  int32_t sample = 0;  // the last sample decoded
  int32_t step = 0;    // index into adpcmSteps
};

// Applies one 4-bit code and returns the sample it gives: bit 3 the sign, bits 0..2 the move in
// quarters of the step, plus an eighth.
inline int16_t decodeAdpcm(AdpcmState& state, uint8_t code) {
  int32_t step = adpcmSteps[state.step];
  int32_t move = step >> 3;
  if (code & 4)
    move += step;
  if (code & 2)
    move += step >> 1;
  if (code & 1)
    move += step >> 2;
  state.sample += (code & 8) ? -move : move;
  state.sample = state.sample < -32768 ? -32768 : state.sample > 32767 ? 32767 : state.sample;
  state.step += adpcmStepMoves[code & 7];
  state.step = state.step < 0 ? 0 : state.step > 88 ? 88 : state.step;
  return static_cast<int16_t>(state.sample);
}

// Decodes `count` samples from `codes` (count / 2 bytes, rounded up) into `samples`.
inline void decodeAdpcmSamples(const uint8_t* codes, uint32_t count, int16_t* samples) {
  AdpcmState state;
  for (uint32_t i = 0; i < count; ++i) {
    samples[i] = decodeAdpcm(state, static_cast<uint8_t>(codes[i / 2] >> (4 * (i % 2)) & 15));
  }
}
