// A sound that plays nothing and notes what it was asked, so the tests can hear the game
// without a device.
#pragma once

#include <vector>

#include "sound/sound.h"

// Notes are taken only after openSound, which starts them afresh: the tests that listen open the
// sound, and the others' games note nothing.
struct SoundLog {
  bool open = false;
  std::vector<Effect> played;  // every effect started, in order
  int swapsBefore = 0;         // buffer swaps the scripted platform had made at the last start
  bool muted = false;
  bool paused = false;  // the device's mixing is paused
};

extern SoundLog soundLog;
