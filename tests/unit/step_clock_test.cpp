// The page's steps: 60 a second from animation frames at any display rate, evenly spread, and a
// hidden page's gap not made up for.
#include "game/step_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Display {
  const char* name;
  double hertz;
  double jitterSeconds;  // each frame arrives this much early or late, alternately
  int fewestSteps;       // per animation frame, after the first
  int mostSteps;
};

// The steps of one minute of animation frames at the display's rate.
std::vector<int> minuteOfFrames(const Display& display) {
  StepClock clock;
  std::vector<int> steps;
  int frames = static_cast<int>(std::lround(60 * display.hertz));
  for (int i = 0; i <= frames; ++i) {
    double jitter = i % 2 == 0 ? display.jitterSeconds : -display.jitterSeconds;
    steps.push_back(stepsDue(clock, 100.0 + i / display.hertz + (i > 0 ? jitter : 0)));
  }
  return steps;
}

TEST(StepClock, EveryDisplayRateGivesSixtyStepsASecondEvenlySpread) {
  const Display displays[] = {
      {"60 Hz", 60, 0, 1, 1},       {"60 Hz, frames 2 ms early or late", 60, 0.002, 1, 1},
      {"59.94 Hz", 59.94, 0, 1, 2}, {"75 Hz", 75, 0, 0, 1},
      {"120 Hz", 120, 0, 0, 1},     {"144 Hz", 144, 0.0005, 0, 1},
      {"240 Hz", 240, 0, 0, 1},     {"30 Hz", 30, 0, 2, 2},
  };
  for (const Display& display : displays) {
    std::vector<int> steps = minuteOfFrames(display);
    EXPECT_EQ(steps[0], 1) << display.name << ": the first frame";
    int total = 0;
    for (size_t i = 1; i < steps.size(); ++i) {
      total += steps[i];
      EXPECT_GE(steps[i], display.fewestSteps) << display.name << ", frame " << i;
      EXPECT_LE(steps[i], display.mostSteps) << display.name << ", frame " << i;
    }
    EXPECT_NEAR(total, 3600, 1) << display.name;
  }
}

TEST(StepClock, AHiddenPageStopsAndIsNotMadeToCatchUp) {
  StepClock clock;
  stepsDue(clock, 10.0);
  EXPECT_EQ(stepsDue(clock, 10.0 + StepSeconds), 1);
  // Five minutes in a background tab, then a stall of half a second: one step each.
  EXPECT_EQ(stepsDue(clock, 310.0), 1);
  EXPECT_EQ(stepsDue(clock, 310.5), 1);
  // Then the usual pace again.
  for (int i = 1; i <= 60; ++i) {
    EXPECT_EQ(stepsDue(clock, 310.5 + i * StepSeconds), 1) << "frame " << i;
  }
}

TEST(StepClock, ADisplayTooSlowForSixtyGetsNoBurstsOfSteps) {
  StepClock clock;
  stepsDue(clock, 0.0);
  int total = 0;
  for (int i = 1; i <= 100; ++i) {  // 10 Hz: six steps' worth a frame
    int steps = stepsDue(clock, i * 0.1);
    EXPECT_EQ(steps, MaxStepsPerFrame);
    total += steps;
  }
  EXPECT_EQ(total, 100 * MaxStepsPerFrame);
}

TEST(StepClock, AClockThatGoesBackRunsNoSteps) {
  StepClock clock;
  stepsDue(clock, 5.0);
  EXPECT_EQ(stepsDue(clock, 4.0), 0);
  EXPECT_EQ(stepsDue(clock, 4.0 + StepSeconds), 1);
}

}  // namespace
