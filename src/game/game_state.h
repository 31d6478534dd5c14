// The game variables: the level, the scores, the level state machine and the running level's
// objects. Read and written directly by the level lifecycle, the flow and the drawing.
#pragma once

#include <cstdint>

class Grid;
class PipeList;
class Interface;

// levelState values; 1..60 is the end-of-level countdown.
constexpr int16_t LevelPlaying = -2;
constexpr int16_t LevelStartDue = -1;
constexpr int16_t LevelAwaitingTap = 0;
constexpr int16_t LevelEndCountdown = 60;

extern uint16_t level;      // current level number; 0 before the first
extern int32_t levelScore;  // the running level's score; may be negative
extern int32_t totalScore;  // sum of the positive level scores since the last loss
extern int16_t levelState;
extern bool survived;  // false once the running series has been lost

// Whether a loss prints its console line; off while the game checks a kept score's replay,
// which plays the series again without a word.
extern bool lossLinePrinted;

// The running level's objects, owned here: made at each level start, released at the next
// one and at exit.
extern Grid* grid;
extern PipeList* pipeList;
extern Interface* interface;

// What the game shows: its total, its level and the running level's score. A replay's closing
// line keeps the one its game closed with, and checking the replay compares against it.
struct GameOutcome {
  int32_t total = 0;       // totalScore
  uint16_t level = 0;      // the level being played
  int32_t levelScore = 0;  // the running level's score
  bool operator==(const GameOutcome&) const = default;
};

// What the game shows now.
GameOutcome currentOutcome();

// Gives every game variable its initial value: no level yet, and the first frame starts one.
void initGameVariables();

// Releases the running level's objects, where present.
void releaseLevel();
