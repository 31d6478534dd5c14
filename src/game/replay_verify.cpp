// The verify run: the game as main starts it, minus the window, with the replay's taps.
#include "game/replay_verify.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/frame.h"
#include "game/game_state.h"
#include "game/replay_file.h"
#include "game/replay_session.h"

void verifyReplay(const Replay& replay) {
  std::srand(replay.seed);
  playReplay(&replay);
  initGameVariables();

  uint32_t levelsPlayed = 0;
  uint16_t highestLevel = 0;
  bool goesOn = true;
  while (goesOn) {
    bool levelStarts = levelState == LevelStartDue;  // the frame's level step starts one
    goesOn = runFrame(FrameKind::RulesOnly);
    levelsPlayed += levelStarts;
    highestLevel = std::max(highestLevel, level);
  }
  std::printf(
      "Replay checked: frames %u, levels played %u, highest level %u, total %d, "
      "level score %d\n",
      framesSampled() + 1, levelsPlayed, highestLevel, totalScore, levelScore);
  releaseLevel();
  playReplay(nullptr);
}
