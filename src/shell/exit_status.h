// The game's exit statuses.
#pragma once

constexpr int ExitSuccess = 0;        // played and closed, help shown, or a replay checked
constexpr int ExitNoWindow = 1;       // the game could not start, or lost its display
constexpr int ExitUsage = 2;          // the command line, or a replay or recording file, refused
constexpr int ExitOutputCut = 3;      // the recording, or the standard output asked for, is cut
constexpr int ExitReplayDiffers = 4;  // a checked replay's play does not reach its outcome
