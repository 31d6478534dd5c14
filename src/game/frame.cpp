// One frame, in the game's fixed order. A tap sampled at the end of frame n is acted on in
// frame n + 1, and a close request is noticed only after the frame's swap and sleep.
#include "game/frame.h"

#include "board/pipe_list.h"
#include "board/random.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/level.h"
#include "game/pacer.h"
#include "platform/platform.h"
#include "platform/touch.h"
#include "render/draw.h"
#include "render/scene.h"

double prevTime = 0;
float frameMs = 0;
double sleepDebt = 0;
uint32_t gameTick = 0;
LiveFeed liveFeed;

void onResize(int32_t width, int32_t height) {
  setWindowSize(width, height);
  resizeViewport(windowWidth, windowHeight);
}

bool LiveFeed::endsIn(uint32_t) { return !windowIsOpen(); }

void LiveFeed::sample(uint32_t, TouchState&) { sampleTouch(); }

void startGame(uint32_t seed) {
  seedRandom(seed);
  initGameVariables();
  gameTick = 0;
  touchState = TouchState{};
}

namespace {

// Steps 2 to 4: time the previous frame, clear, set the camera and draw.
void drawFrame() {
  double now = readClock();  // 2. time the previous frame
  frameMs = measureFrameMs(now, prevTime);
  prevTime = now;

  beginFrame(level);  // 3. clear and set the camera

  drawBoard(*grid, level);  // 4. draw
  drawQueue(*pipeList, level);
  drawHud(timerBarLength(), interface->banner, interface->fade, interface->fadeLength, totalScore,
          levelScore, level);
}

// Steps 7 and 8: show the picture and keep to 60 frames a second.
void showAndPace() {
  swapBuffers();  // 7. show the picture; window events are processed here

  sleepDebt = nextSleepDebt(sleepDebt, frameMs);  // 8. pace
  if (sleepDebt > PacerSleepThreshold) {
    sleepSeconds(sleepDebt);
  }
}

}  // namespace

bool runFrame(FrameFeed& feed) {
  bool shown = feed.shown();
  levelStep();  // 1. start a due level, or count the end of one down

  if (shown) {
    drawFrame();  // 2.-4. time the previous frame, clear, camera, board, queue and HUD
  }

  advanceGoo();  // 5. the goo; a spill loses the level

  pipeList->stepSlide();  // 6. animations
  stepBanner(*interface);

  if (shown) {
    showAndPace();  // 7.-8. show the picture (window events are processed here) and pace
  }

  // 9. the end: the window closed, or a replay checked without one reached its closing frame.
  // This frame's tap is never handled.
  if (feed.endsIn(gameTick + 1)) {
    return false;
  }

  handleTap(touchState);  // 10. the tap sampled last frame
  ++gameTick;
  feed.sample(gameTick, touchState);  // 11. sample for the next frame
  return true;
}
