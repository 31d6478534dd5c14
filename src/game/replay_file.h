// Replay files: a whole series told by its seed and its taps, as plain text. The rules see
// nothing else, so the seed and the taps are enough to play the series again exactly.
//
//   glomba-replay 1      the format and its version
//   seed 40213           the seed the game gave the C library's generator
//   412 130 96           one line per tap: the frame whose touch sample it is, x and y
//   ...
//   end 9210             the frame in which the game closed
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The first line of every replay.
constexpr const char* ReplayHeader = "glomba-replay 1";

// A replay holds at most a day of play at 60 frames a second, so checking one ends in seconds.
constexpr uint32_t MaxReplayFrames = 24 * 60 * 60 * 60;

// No line of a replay is longer than this; a longer one is noise, and reading stops at it.
constexpr int MaxReplayLine = 40;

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
};

// Reads and checks a whole replay from in; name is the file's name for the messages. False
// when the replay cannot be played, with message "glomba: NAME: line N: what is wrong". A replay
// cut short is played up to its last whole line: true, with cutShort set and a warning in
// message.
bool readReplay(std::FILE* in, const std::string& name, Replay& replay, std::string& message);

// Opens the file at path and reads it with readReplay; a file that cannot be opened gives
// "glomba: PATH: reason".
bool loadReplay(const std::string& path, Replay& replay, std::string& message);
