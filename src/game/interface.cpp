// Ending a level and animating its banner.
#include "game/interface.h"

#include "game/game_state.h"

void endLevel(bool won) {
  interface->banner = won ? BannerWin : BannerLoss;
  interface->fade = 30;
  interface->fadeLength = 30;
  levelState = LevelEndCountdown;
  survived = won;
}

void stepBanner(Interface& banner) {
  if (banner.fade > 2) {
    --banner.fade;
  }
}
