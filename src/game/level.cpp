// The level state machine: -1 a level start is due, -2 playing, 60..1 the end-of-level
// countdown, 0 waiting for the tap that starts the next level.
#include "game/level.h"

#include <algorithm>
#include <cstdio>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/events.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/touch_state.h"

int32_t countdownFrames(uint16_t level) { return std::max(240, (15 - level) * 240); }

int32_t queueLength(uint16_t level) { return std::max(50, 250 - 15 * level); }

void levelStep() {
  if (levelState == LevelStartDue) {
    startLevel();
  } else if (levelState > 0) {
    --levelState;
  }
}

int32_t lossLineTotal() { return totalScore + std::max(levelScore, 0); }

void startLevel() {
  levelState = LevelPlaying;
  releaseLevel();
  ++level;
  if (levelScore > 0) {
    totalScore += levelScore;
  }
  levelScore = 0;
  if (!survived) {
    // A loss is reported only now, after the player's tap, with the lost level's score banked.
    survived = true;
    if (lossLinePrinted) {
      std::printf("You died. Score: %d\n", totalScore);
    }
    totalScore = 0;
    level = 1;
  }
  // The board draws its random numbers before the queue does.
  grid = new Grid(countdownFrames(level));
  pipeList = new PipeList(queueLength(level));
  interface = new Interface;
}

void advanceGoo() {
  bool drainEntered = false;
  bool wasOut = grid->flowStarted;
  uint32_t entered = grid->squaresEntered;
  bool flowing = grid->updateFlow(levelScore, drainEntered);
  if (!wasOut && grid->flowStarted) {
    frameEvents |= EventRelease;  // the countdown ran out
  }
  if (!grid->flowStarted && isHurryTick(grid->timer)) {
    frameEvents |= EventHurry;
  }
  if (grid->squaresEntered != entered && !drainEntered) {
    frameEvents |= EventFlow;  // the drain's entry is heard as the win instead
  }
  if (drainEntered && levelState == LevelPlaying) {
    endLevel(true);
    frameEvents |= EventWon;
  }
  if (!flowing && levelState == LevelPlaying) {
    endLevel(false);
    frameEvents |= EventLost;
  }
}

void handleTap(const TouchState& touch) {
  if (!touch.tapped) {
    return;
  }
  if (levelState == LevelAwaitingTap) {
    levelState = LevelStartDue;
    return;
  }
  if (touch.touchY >= TimerStripTop && touch.touchY <= TimerStripBottom) {
    if (!grid->flowStarted) {
      grid->startFlow();  // the timer strip, at any x
      frameEvents |= EventRelease;
    }
    return;
  }
  int32_t scoreBefore = levelScore;
  if (grid->placeAt(touch.touchX, touch.touchY, pipeList->nextPiece(), levelScore)) {
    pipeList->consume();
    frameEvents |= scoreBefore - levelScore > LayCost ? EventReplace : EventLay;
  } else if (grid->covers(touch.touchX, touch.touchY)) {
    frameEvents |= EventRefused;
  }
}

bool isHurryTick(uint32_t framesLeft) {
  return framesLeft > 0 && framesLeft <= HurryTicks * FramesPerSecond &&
         framesLeft % FramesPerSecond == 0;
}

uint8_t timerBarLength() {
  return static_cast<uint8_t>(grid->timer * TimerBarLength / grid->timerStart);
}
