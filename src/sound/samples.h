// The compiled-in sounds: one mono recording for each effect, made by the build from the WAV
// files in assets/sounds and kept as four-bit ADPCM codes (sound/adpcm.h), a quarter of their
// 16-bit size; the sound decodes them once, when it opens.
#pragma once

#include <cstdint>

#include "sound/sound.h"

// Every effect is recorded at this rate; the build refuses a file at another.
constexpr int32_t EffectSampleRate = 22050;
// No effect lasts longer than this, so each one stays a short cue.
constexpr int32_t MaxEffectSamples = EffectSampleRate * 3 / 2;

struct EffectSamples {
  const uint8_t* codes;  // two samples a byte
  uint32_t count;        // samples
};

// In the order of Effect.
extern const EffectSamples effectSamples[EffectCount];
