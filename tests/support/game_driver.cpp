// Driving whole games frame by frame.
#include "support/game_driver.h"

#include "game/frame.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/touch_state.h"
#include "support/scripted_platform.h"

namespace {

FrameFeed* feed = &liveFeed;

}  // namespace

void startScriptedGame(unsigned seed) {
  resetScriptedPlatform();
  frameMs = 0;
  sleepDebt = 0;
  startGame(seed);
  feed = &liveFeed;
}

void useFeed(FrameFeed& next) { feed = &next; }

bool frame() { return runFrame(*feed); }

void frames(int n) {
  for (int i = 0; i < n; ++i) {
    frame();
  }
}

void tapAt(int32_t x, int32_t y) {
  scripted.button = true;
  scripted.pointerX = x;
  scripted.pointerY = y;
  frame();  // sampled as a tap at the end of this frame
  scripted.button = false;
  frame();  // acted on here
}

void tapSquare(int column, int row) { tapAt(squareCentreX(column), squareCentreY(row)); }

void tapTimerStrip() { tapAt(VirtualScreenWidth / 2, (TimerStripTop + TimerStripBottom) / 2); }
