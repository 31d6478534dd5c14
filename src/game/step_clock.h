// Pacing where the display calls the frames (the page): whatever the display's refresh, the
// game gets 60 steps a second. Each animation frame adds its length to a credit of time, and a
// step is due for each whole step's worth of it, to the nearest step; a 60 Hz display thus
// gives one step a frame despite its jitter, a 144 Hz display a step on some frames only. A gap
// longer than a quarter of a second (a background tab, a stall) counts as one step: the game
// stops while the page is hidden, as a minimised window does, and is not made to catch up.
#pragma once

#include "game/pacing.h"

// A display slower than 20 Hz gets fewer steps, rather than bursts of them.
constexpr int MaxStepsPerFrame = 3;

struct StepClock {
  bool started = false;
  double last = 0;    // the previous animation frame's time, seconds
  double credit = 0;  // time not yet turned into steps, seconds; within half a step
};

// The steps due in the animation frame at time now (seconds, rising). The first frame has one.
int stepsDue(StepClock& clock, double now);
