// Frame pacing arithmetic.
#include "game/pacer.h"

float measureFrameMs(double now, double previous) {
  return static_cast<float>(now - previous) * 1000.0f;
}

double nextSleepDebt(double sleepDebt, float frameMs) {
  return (16.66667 - frameMs) / 500 + sleepDebt;
}
