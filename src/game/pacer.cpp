// Frame pacing arithmetic.
#include "game/pacer.h"

// Turns timestamps in seconds into frame milliseconds, then into a running sleep debt.
float measureFrameMs(double now, double previous) {
  return static_cast<float>(now - previous) * 1000.0f;
}

double nextSleepDebt(double sleepDebt, float frameMs) {
  float counted = frameMs > StallMs ? SixtyHertzFrameMs : frameMs;
  // A 10 ms frame adds about 0.0133 seconds.
  return (PacerTargetMs - counted) / 500 + sleepDebt;
}
