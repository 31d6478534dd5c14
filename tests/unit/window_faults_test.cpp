// Window faults that a real X server cannot produce on demand, played through the real frame
// loop with the scripted platform: a window minimised to nothing and back, and a press whose
// pointer leaves the window, at exact pixel positions.
#include <gtest/gtest.h>

#include "board/grid.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/touch.h"
#include "support/game_driver.h"
#include "support/scripted_platform.h"

namespace {

// The middle of the timer strip at 512 x 384, where each virtual unit is two pixels.
constexpr int32_t StripPixelY = TimerStripTop + TimerStripBottom;

void startAt512By384() {
  startScriptedGame(11);
  scripted.onResize(512, 384);
  frame();  // level 1 starts
}

TEST(WindowFaults, MinimisedToNothingTheGameRunsOnAndPressesTouchNothing) {
  startAt512By384();
  // What the library reports for a minimised window, between two frames.
  scripted.onResize(0, 0);
  EXPECT_EQ(windowWidth, 1);
  EXPECT_EQ(windowHeight, 1);
  uint32_t timerBefore = grid->timer;

  // A press while minimised maps to the screen's far edges, which touch nothing.
  scripted.pointerX = 300;
  scripted.pointerY = 20;
  scripted.button = true;
  frames(3);
  scripted.button = false;
  frames(3);
  EXPECT_EQ(touchState.touchX, 256);
  EXPECT_EQ(touchState.touchY, 192);
  EXPECT_FALSE(grid->flowStarted);
  EXPECT_EQ(levelScore, 0);
  EXPECT_EQ(grid->timer, timerBefore - 6);  // the countdown goes on meanwhile

  // Restored: the pointer maps to the full window again.
  scripted.onResize(512, 384);
  tapAt(256, StripPixelY);
  EXPECT_TRUE(grid->flowStarted);
}

TEST(WindowFaults, PressDraggedOffTheWindowIsClampedAndItsReleaseCounts) {
  startAt512By384();
  scripted.button = true;
  // The board's top-left square: on the border, so never the source or drain.
  scripted.pointerX = 2 * squareCentreX(0);
  scripted.pointerY = 2 * squareCentreY(0);
  frames(2);  // sampled as a tap, then a piece is laid on the corner square
  EXPECT_EQ(levelScore, -1);

  struct Drag {
    int32_t px, py, touchX, touchY;
  };
  const Drag drags[] = {
      {-40, 100, 0, 50},     // off the left
      {-1, -1, 0, 0},        // just past the top-left corner: truncates toward zero
      {700, -300, 256, 0},   // off the top right
      {512, 384, 256, 192},  // exactly the far corner
      {900, 900, 256, 192},  // far past it
  };
  for (const Drag& d : drags) {
    scripted.pointerX = d.px;
    scripted.pointerY = d.py;
    frame();
    EXPECT_TRUE(touchState.held);
    EXPECT_FALSE(touchState.tapped);
    EXPECT_EQ(touchState.touchX, d.touchX) << d.px << ", " << d.py;
    EXPECT_EQ(touchState.touchY, d.touchY) << d.px << ", " << d.py;
  }
  EXPECT_EQ(levelScore, -1);  // a held press taps once, wherever it goes

  scripted.button = false;  // released outside the window
  frame();
  EXPECT_FALSE(touchState.held);
  EXPECT_EQ(touchState.touchX, 256);  // the last held position stays
  EXPECT_EQ(touchState.touchY, 192);

  tapAt(256, StripPixelY);  // the next press taps
  EXPECT_TRUE(grid->flowStarted);
}

}  // namespace
