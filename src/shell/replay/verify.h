// Checking a replay without a window: the recorded series played again as fast as the rules go.
#pragma once

#include <cstdint>
#include <string>

#include "shell/replay/replay_file.h"

// What a replay's play gives: the run as --verify sums it up, and the last series in it.
struct ReplayPlay {
  uint32_t frames = 0;        // frames run, the closing one included
  uint32_t levelsPlayed = 0;  // levels started
  uint16_t highestLevel = 0;  // the highest level number reached in the whole run
  GameOutcome reached;        // what the game showed when it closed
  bool claimReached = true;   // the closing line's outcome, if it claims one, is the play's
  // The last series: whether it was lost in the closing frame itself (its loss line the last
  // console line), its total (the loss line's number, or for a series cut short by the close
  // the total banked and the running level's score if positive) and its highest level.
  bool seriesLost = false;
  int32_t seriesTotal = 0;
  uint16_t seriesHighest = 0;
};

// Plays the whole replay with the rules' frame steps alone, printing what the game printed
// (unless lossLinePrinted is off) and nothing else. The game is left as it closed.
ReplayPlay playReplay(const Replay& replay);

// Plays the whole replay with the rules' frame steps alone. Standard output gets exactly the
// lines the game printed when it was played ("You died. Score: N"), then one summary line:
//   Replay checked: frames F, levels played L, highest level H, total T, level score S
// F the frames run, L the levels started, H the highest level number reached, T the total
// score and S the running level's score as the game shows them when it closes.
// False when the replay claims an outcome that its play does not reach, with message
// "glomba: NAME: ..." naming what it claims and what its play gives. The game is left as it
// closed.
bool verifyReplay(const Replay& replay, const std::string& name, std::string& message);
