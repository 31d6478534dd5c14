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

ReplayPlay playReplay(const Replay& replay) {
  CheckedReplayFeed feed(replay);
  startGame(replay.seed);

  ReplayPlay play;
  bool goesOn = true;
  while (goesOn) {
    bool levelStarts = levelState == LevelStartDue;  // the frame's level step starts one
    bool lossReported = levelStarts && !survived;    // and reports the lost series first
    // Read before runFrame, like the flags above, because the frame may change these values. A
    // negative level score takes nothing off: total 312 with level score -5 gives 312, with 5 it
    // gives 317.
    int32_t lostTotal = totalScore + std::max(levelScore, 0);
    uint16_t lostHighest = play.seriesHighest;
    goesOn = runFrame(feed);
    play.levelsPlayed += levelStarts;
    play.highestLevel = std::max(play.highestLevel, level);
    // Set afresh in each frame, so only the closing frame's value outlasts the loop; after an
    // earlier loss it ends false, and the total is worked out below.
    play.seriesLost = lossReported && !goesOn;
    if (play.seriesLost) {
      play.seriesTotal = lostTotal;
      play.seriesHighest = lostHighest;
    } else {
      // A loss that does not close the game starts the next series' highest from the current
      // level: 7 before and level 1 now give 1, while highestLevel stays 7.
      play.seriesHighest = lossReported ? level : std::max(play.seriesHighest, level);
    }
  }
  play.frames = gameTick + 1;
  play.reached = currentOutcome();
  if (!play.seriesLost) {
    play.seriesTotal = totalScore + std::max(levelScore, 0);
  }
  // A replay that claims no outcome, version 1 or cut short, passes here whatever its play gave.
  play.claimReached = !replay.claimsOutcome || play.reached == replay.outcome;
  return play;
}

bool verifyReplay(const Replay& replay, const std::string& name, std::string& message) {
  ReplayPlay play = playReplay(replay);
  // Printed before the claim is judged, so a replay that fails still gets its summary line.
  std::printf(
      "Replay checked: frames %u, levels played %u, highest level %u, total %d, "
      "level score %d\n",
      play.frames, play.levelsPlayed, play.highestLevel, totalScore, levelScore);
  message.clear();
  if (!play.claimReached) {
    message = "glomba: " + replayName(name) + ": the replay claims " + describe(replay.outcome) +
              ", but its play gives " + describe(play.reached);
    return false;
  }
  return true;
}
