// Driving whole games frame by frame.
#include "support/game_driver.h"

#include <cstdlib>

#include "game/frame.h"
#include "game/game_state.h"
#include "game/level.h"
#include "platform/touch.h"
#include "support/scripted_platform.h"

void startScriptedGame(unsigned seed) {
  std::srand(seed);
  resetScriptedPlatform();
  touchState = TouchState{};
  frameMs = 0;
  sleepDebt = 0;
  initGameVariables();
}

bool frame() { return runFrame(); }

void frames(int n) {
  for (int i = 0; i < n; ++i) {
    runFrame();
  }
}

void tapAt(int32_t x, int32_t y) {
  scripted.button = true;
  scripted.pointerX = x;
  scripted.pointerY = y;
  runFrame();  // sampled as a tap at the end of this frame
  scripted.button = false;
  runFrame();  // acted on here
}

void tapSquare(int column, int row) { tapAt(squareCentreX(column), squareCentreY(row)); }

void tapTimerStrip() { tapAt(VirtualScreenWidth / 2, (TimerStripTop + TimerStripBottom) / 2); }
