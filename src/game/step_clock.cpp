// The page's step arithmetic.
#include "game/step_clock.h"

#include <algorithm>
#include <cmath>

// Banks elapsed time as credit and spends it in whole steps, rounding to nearest.
int stepsDue(StepClock& clock, double now) {
  if (!clock.started) {
    clock.started = true;
    clock.last = now;
    return 1;
  }
  double elapsed = std::max(0.0, now - clock.last);
  clock.last = now;
  if (elapsed > StallSeconds) {
    elapsed = StepSeconds;
  }
  clock.credit += elapsed;
  int steps = static_cast<int>(std::floor(clock.credit / StepSeconds + 0.5));
  steps = std::min(steps, MaxStepsPerFrame);
  // Rounding up leaves negative credit; a 100 ms gap runs three steps and keeps only 8.3 ms.
  clock.credit = std::min(clock.credit - steps * StepSeconds, StepSeconds / 2);
  return steps;
}
