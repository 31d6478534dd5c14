// Replay files: a whole series told by its seed and its taps, as plain text. The rules see
// nothing else, so the seed and the taps are enough to play the series again exactly.
//
//   glomba-replay 2      the format and its version
//   seed 40213           the seed of the game's generator
//   412 130 96           one line per tap: the frame whose touch sample it is, x and y
//   ...
//   end 9210 total 312 level 3 score -5
//                        the frame in which the game closed, and the total, the level and the
//                        level score it showed then
//
// Version 1 files close with "end F" alone: they play as well, but claim no outcome.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/game_state.h"

// The first line of every replay this game writes, and of the first version's.
constexpr const char* ReplayHeader = "glomba-replay 2";
constexpr const char* ReplayHeaderVersion1 = "glomba-replay 1";

// A replay holds at most a day of play at 60 frames a second, so checking one ends in seconds.
constexpr uint32_t MaxReplayFrames = 24 * 60 * 60 * 60;

// No line of a replay is longer than this; a longer one is noise, and reading stops at it.
constexpr int MaxReplayLine = 64;

struct ReplayTap {
  uint32_t frame;  // the frame at whose end the tap was sampled; the first frame is 1
  int16_t x;       // virtual-screen units, 0..256
  int16_t y;       // virtual-screen units, 0..192
};

struct Replay {
  unsigned seed = 0;
  std::vector<ReplayTap> taps;  // in rising frame order
  // The frame in which the game closed: it runs the frame's steps up to the window check and
  // acts on no tap. A replay cut short (no closing line) closes two frames after its last tap:
  // one frame acts on the tap, the next starts any level that the tap asked for.
  uint32_t frames = 0;
  bool cutShort = false;
  bool claimsOutcome = false;  // a whole version 2 file: its closing line holds `outcome`
  GameOutcome outcome;         // what the game showed when it closed
};

// Reads and checks a whole replay from in; name is the file's name for the messages, which print
// it with its control characters escaped. False
// when the replay cannot be played, with message "glomba: NAME: line N: what is wrong". A replay
// cut short is played up to its last whole line: true, with cutShort set and a warning in
// message.
bool readReplay(std::FILE* in, const std::string& name, Replay& replay, std::string& message);

// The name that stands for standard input.
constexpr const char* StandardInputName = "-";

// How the messages name the replay at path: "standard input" for "-", else the path with its
// control characters escaped.
std::string replayName(const std::string& path);

// Opens the regular file at path and reads it with readReplay, or with path "-" reads standard
// input. Anything else (a directory, a device, a pipe, a socket) is refused without being
// opened, and a file that cannot be opened gives "glomba: PATH: reason".
bool loadReplay(const std::string& path, Replay& replay, std::string& message);
