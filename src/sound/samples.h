// The compiled-in sounds: one mono recording of 16-bit samples for each effect, made by the
// build from the WAV files in assets/sounds.
#pragma once

#include <cstdint>

#include "sound/sound.h"

// Every effect is recorded at this rate; the build refuses a file at another.
constexpr int32_t EffectSampleRate = 22050;
// No effect lasts longer than this, so each one stays a short cue.
constexpr int32_t MaxEffectSamples = EffectSampleRate * 3 / 2;

struct EffectSamples {
  const int16_t* samples;
  uint32_t count;
};

// In the order of Effect.
extern const EffectSamples effectSamples[EffectCount];
