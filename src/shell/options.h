// The command line: a few options, read before anything else runs. With none the game simply
// starts in its window.
#pragma once

#include <cstdint>
#include <string>

struct Options {
  enum class Action {
    Play,         // open the window and play
    ShowHelp,     // print the usage on standard output and exit 0
    ShowVersion,  // print the name and version and exit 0
    Refuse,       // print `error` and the usage on standard error and exit 2
    Verify,       // play the replay at verifyPath without a window and print its outcome
    ShowScores,   // print the best scores, each checked against its replay, and exit
  };
  Action action = Action::Play;
  bool fullScreen = false;  // start full-screen on the primary monitor
  bool mute = false;        // start with the sound off
  std::string recordPath;   // record the game as a replay to this file, when not empty
  bool force = false;       // the recording may overwrite an existing file
  std::string replayPath;   // show this replay in the window, then play on live
  std::string verifyPath;   // the replay that Verify plays
  bool seedGiven = false;   // --seed N: play from `seed`
  bool daily = false;       // --daily: play from today's seed
  uint32_t seed = 0;
  bool keepScores = true;  // false with --no-scores: no series enters the best scores
  std::string error;       // why the command line was refused, one line without its newline
};

// Reads argv[1..argc-1]. Options may come in any order; anything that is not an option is
// refused, since the game takes no operands.
Options parseOptions(int argc, char** argv);

// The usage text, several lines ending in a newline.
const char* usageText();

// "glomba VERSION", without a newline.
std::string versionLine();
