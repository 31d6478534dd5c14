// The gamepad as a third hand beside the mouse and the keys: the d-pad and the left stick move
// the keyboard's cursor, repeating while held as the cursor keys do; South lays the next piece
// as Space does; West or North releases the goo as Enter does; Start pauses; Back (Select) opens
// the help as F1 does.
// Each frame's reading of the pad becomes the same key presses the keyboard gives, so the cursor,
// the taps and the pause treat both alike.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// What the pad did since the last reading.
constexpr int MostPadPresses = 8;
struct PadPresses {
  Key keys[MostPadPresses];  // oldest first, as the keyboard's
  uint8_t count;
  bool pause;  // the pad in use was unplugged: the game pauses, as minimising does
};

// What the mapping keeps between readings.
struct PadMemory {
  bool connected;      // a pad was plugged in at the last reading
  uint16_t held;       // PadButton bits down at the last reading, the stick's directions included
  uint8_t heldFor[4];  // frames each direction has been held: Up, Down, Left, Right
  bool lastUsed;       // the pad, not the mouse or the keys, was the last input the player used
};

// A held direction moves once when it goes down, again after RepeatDelayFrames, and then every
// RepeatIntervalFrames: the pace of a desktop's key repeat, at 60 frames a second.
constexpr uint8_t PadRepeatDelayFrames = 30;
constexpr uint8_t PadRepeatIntervalFrames = 3;

// How far the left stick must lean, out of 1, to count as a direction; a stick leaning both ways
// counts as the way it leans more.
constexpr float StickThreshold = 0.5f;

// One frame's reading of the pad turned into presses. otherInput: the mouse or the keys were used
// since the last reading, so the pad is no longer the last input in use.
PadPresses padPresses(PadMemory& memory, const PadState& pad, bool otherInput);
