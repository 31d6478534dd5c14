// The frame pacer: sleeping only when frames run short, never on frames of 16.67 ms or more, and
// repaying nothing after a stall.
#include "game/pacer.h"

#include <gtest/gtest.h>

#include "game/frame.h"
#include "platform/platform.h"
#include "support/game_driver.h"
#include "support/scripted_platform.h"

namespace {

TEST(Pacer, FramesAtSixtyHertzNeverSleep) {
  double debt = 0;
  for (int i = 0; i < 100000; ++i) {
    debt = nextSleepDebt(debt, measureFrameMs(1.0 + 0.01666667, 1.0));
    ASSERT_LE(debt, PacerSleepThreshold);
  }
  EXPECT_GE(debt, 0);
  EXPECT_LT(debt, 1e-3);  // grows only by the single-precision rounding
}

TEST(Pacer, SlowFramesPullTheDebtDown) {
  double debt = nextSleepDebt(0, 20.0f);
  EXPECT_NEAR(debt, -0.00667, 1e-5);
  EXPECT_NEAR(nextSleepDebt(debt, 20.0f), -0.01333, 1e-5);
}

TEST(Pacer, OneMillisecondFramesSleepEveryOtherFrame) {
  // No vertical sync: each frame's work takes 1 ms, and a frame that slept lasts the sleep too.
  double debt = 0;
  std::vector<double> sleeps;
  double frame = 0.001;
  double total = 0;
  for (int i = 0; i < 200; ++i) {
    debt = nextSleepDebt(debt, measureFrameMs(frame, 0));
    total += frame;
    if (debt > PacerSleepThreshold) {
      sleeps.push_back(debt);
      frame = 0.001 + sleepMilliseconds(debt) / 1000.0;
    } else {
      sleeps.push_back(0);
      frame = 0.001;
    }
  }
  EXPECT_NEAR(sleeps[0], 0.0313, 1e-4);
  EXPECT_EQ(sleepMilliseconds(sleeps[0]), 31);
  EXPECT_EQ(sleeps[1], 0);  // the 32 ms frame brings the debt back near 0
  for (size_t i = 2; i + 1 < sleeps.size(); i += 2) {
    EXPECT_GT(sleeps[i], 0) << "frame " << i;
    EXPECT_EQ(sleeps[i + 1], 0) << "frame " << i + 1;
  }
  EXPECT_NEAR(total / 200 * 1000, 16.7, 0.1);
}

TEST(Pacer, SlowStartUpDelaysSleepingUntilShortFramesCatchUp) {
  double debt = nextSleepDebt(0, measureFrameMs(0.2, 0));
  EXPECT_NEAR(debt, -0.367, 1e-3);
}

TEST(Pacer, SleepRoundsToTheNearestMillisecond) {
  EXPECT_EQ(sleepMilliseconds(0.0312), 31);
  EXPECT_EQ(sleepMilliseconds(0.0318), 32);
  EXPECT_EQ(sleepMilliseconds(0.0305), 31);  // halves upward
}

TEST(Pacer, FrameLoopSleepsTheDebtAndTheSleepDoesNotPayItOff) {
  startScriptedGame(1);
  scripted.clockStep = 0.001;  // 1 ms frames; the scripted sleep takes no clock time
  scripted.clock = prevTime + 0.001;
  frames(2);
  ASSERT_EQ(scripted.sleeps.size(), 2u);
  EXPECT_NEAR(scripted.sleeps[0], (16.66667 - 1) / 500, 1e-6);
  EXPECT_NEAR(scripted.sleeps[1], 2 * (16.66667 - 1) / 500, 1e-6);
}

TEST(Pacer, AStallCountsAsOneFrameAtSixtyHertzAndShorterHitchesAreCaughtUp) {
  struct Case {
    float frameMs;
    double debt;  // after that frame, from 0
  };
  const Case cases[] = {
      {200.0f, (16.66667 - 200) / 500},                // a slow start-up: caught up as always
      {250.0f, (16.66667 - 250) / 500},                // a quarter of a second is still a hitch
      {250.5f, (16.66667 - SixtyHertzFrameMs) / 500},  // longer is a stall: nothing repaid
      {10000.0f, (16.66667 - SixtyHertzFrameMs) / 500},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(nextSleepDebt(0, c.frameMs), c.debt, 1e-12) << c.frameMs << " ms";
  }
}

TEST(Pacer, AfterATenSecondStallTheNextSixtyFramesTakeASecond) {
  // No vertical sync: 1 ms of work per frame, and sleeps that take the time they ask for. The
  // process was stopped for 10 s: the game must not race through the following frames.
  startScriptedGame(1);
  scripted.clockStep = 0.001;
  scripted.sleepTakesTime = true;
  scripted.clock = prevTime + 0.001;
  frames(120);
  scripted.clock += 10;
  frame();  // the frame that measures the stall
  double start = scripted.clock;
  frames(60);
  EXPECT_NEAR(scripted.clock - start, 1.0, 0.05);
}

}  // namespace
