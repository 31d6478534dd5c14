// The game's sound: a short effect for each moment of play, from samples compiled into the
// program. The OpenAL back end implements these calls for the game; the tests link one that
// plays nothing. With no sound device every call simply does nothing.
#pragma once

#include <cstdint>

enum class Effect : uint8_t { Lay, Replace, Refused, Release, Flow, Won, Lost, Hurry };
constexpr int EffectCount = 8;

// Opens the default sound device, or none: with no usable device, one line on standard error says
// so, the game plays on in silence, and the answer is false. Started muted, nothing is heard until
// toggleMute.
bool openSound(bool muted);

// Starts the effect now; several may sound at once.
void playEffect(Effect effect);

// Switches the sound off (stopping what is playing) or back on.
void toggleMute();

// Whether an effect is still sounding.
bool soundPlaying();

// Stops the device's mixing while the game is paused (what was sounding then waits), and starts
// it again when the game goes on.
void pauseSound(bool paused);

// Releases the device; the game is silent from here on.
void closeSound();
