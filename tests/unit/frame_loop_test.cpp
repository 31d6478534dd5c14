// The frame loop's order, driven frame by frame with a scripted clock and mouse.
#include <gtest/gtest.h>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/level.h"
#include "support/game_driver.h"
#include "support/scripted_platform.h"

namespace {

// The middle of the timer strip, in pixels of the 256 x 192 window that has one per unit.
constexpr int32_t TimerStripY = (TimerStripTop + TimerStripBottom) / 2;

TEST(FrameLoop, FirstFrameStartsLevelOneAndSeesNoTap) {
  startScriptedGame(7);
  scripted.button = true;  // already down before the first sample
  scripted.pointerY = TimerStripY;
  ASSERT_TRUE(frame());
  EXPECT_EQ(level, 1);
  EXPECT_EQ(levelState, LevelPlaying);
  EXPECT_FALSE(grid->flowStarted);  // the first sample is taken only at the end of frame 1
  EXPECT_EQ(scripted.swaps, 1);
}

TEST(FrameLoop, TapSampledInOneFrameIsActedOnInTheNext) {
  startScriptedGame(7);
  frame();
  scripted.button = true;
  scripted.pointerY = TimerStripY;
  frame();  // frame n: samples the tap
  EXPECT_FALSE(grid->flowStarted);
  scripted.button = false;
  frame();  // frame n + 1: acts on it
  EXPECT_TRUE(grid->flowStarted);
}

TEST(FrameLoop, CloseEndsTheLoopAfterSwapAndSleepWithoutHandlingTheTap) {
  startScriptedGame(7);
  frame();
  scripted.button = true;
  scripted.pointerY = TimerStripY;
  frame();  // the tap is sampled
  scripted.closeAtNextSwap = true;
  scripted.clockStep = 0.0001;  // a short frame, so this frame's pacer sleeps
  scripted.clock = prevTime + 0.0001;
  sleepDebt = 0.03;
  int swapsBefore = scripted.swaps;
  EXPECT_FALSE(frame());
  EXPECT_EQ(scripted.swaps, swapsBefore + 1);
  EXPECT_EQ(scripted.sleeps.size(), 1u);
  EXPECT_FALSE(grid->flowStarted);  // the last tap is never handled
}

TEST(FrameLoop, ClockMeasuresThePreviousFrame) {
  startScriptedGame(7);
  scripted.clockStep = 0.02;
  scripted.clock = prevTime + 0.25;  // a slow start-up: the first frame includes it
  frame();
  EXPECT_FLOAT_EQ(frameMs, 250.0f);
  frame();
  EXPECT_NEAR(frameMs, 20.0f, 1e-3);
}

TEST(FrameLoop, ResizeDeliveredBySwapChangesTheTouchMapping) {
  startScriptedGame(7);
  frame();
  scripted.resizeWidth = 512;
  scripted.resizeHeight = 384;
  frame();
  // At 512 x 384 the timer strip lies at pixel y 26..51.
  scripted.button = true;
  scripted.pointerY = 2 * TimerStripY;
  frame();
  scripted.button = false;
  frame();
  EXPECT_TRUE(grid->flowStarted);
}

}  // namespace
