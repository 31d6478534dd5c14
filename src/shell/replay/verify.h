// Checking a replay without a window: the recorded series played again as fast as the rules go.
#pragma once

#include <string>

#include "shell/replay/replay_file.h"

// Plays the whole replay with the rules' frame steps alone. Standard output gets exactly the
// lines the game printed when it was played ("You died. Score: N"), then one summary line:
//   Replay checked: frames F, levels played L, highest level H, total T, level score S
// F the frames run, L the levels started, H the highest level number reached, T the total
// score and S the running level's score as the game shows them when it closes.
// False when the replay claims an outcome that its play does not reach, with message
// "glomba: NAME: ..." naming what it claims and what its play gives. The game is left as it
// closed.
bool verifyReplay(const Replay& replay, const std::string& name, std::string& message);
