// The rules' input: one sample of the emulated touch screen per frame, in virtual-screen units.
// Live play fills it from the mouse and the keys, a replay from its file; the rules, the
// recorder and the replays read nothing else.
#pragma once

#include <cstdint>

// The virtual screen, in units: all drawing and all touches are in these.
constexpr int32_t VirtualScreenWidth = 256;
constexpr int32_t VirtualScreenHeight = 192;

struct TouchState {
  bool held;       // the button was down at the last sample
  bool tapped;     // a press since the sample before, or down now and up then: once per press
  int32_t touchX;  // 0..256 inclusive; changes only in samples with held or tapped
  int32_t touchY;  // 0..192 inclusive; changes only in samples with held or tapped
  bool tapLatch;   // the current press has been reported; equals held after every sample
};

extern TouchState touchState;
