// The verify run: the game as main starts it, minus the window, with the replay's taps.
#include "shell/replay/verify.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "game/frame.h"
#include "game/game_state.h"
#include "shell/replay/feeds.h"
#include "shell/replay/replay_file.h"

namespace {

std::string describe(const GameOutcome& outcome) {
  return "total " + std::to_string(outcome.total) + ", level " + std::to_string(outcome.level) +
         ", level score " + std::to_string(outcome.levelScore);
}

}  // namespace

bool verifyReplay(const Replay& replay, const std::string& name, std::string& message) {
  CheckedReplayFeed feed(replay);
  startGame(replay.seed);

  uint32_t levelsPlayed = 0;
  uint16_t highestLevel = 0;
  bool goesOn = true;
  while (goesOn) {
    bool levelStarts = levelState == LevelStartDue;  // the frame's level step starts one
    goesOn = runFrame(feed);
    levelsPlayed += levelStarts;
    highestLevel = std::max(highestLevel, level);
  }
  std::printf(
      "Replay checked: frames %u, levels played %u, highest level %u, total %d, "
      "level score %d\n",
      gameTick + 1, levelsPlayed, highestLevel, totalScore, levelScore);
  GameOutcome reached = currentOutcome();
  message.clear();
  if (replay.claimsOutcome && !(reached == replay.outcome)) {
    message = "glomba: " + replayName(name) + ": the replay claims " + describe(replay.outcome) +
              ", but its play gives " + describe(reached);
    return false;
  }
  return true;
}
