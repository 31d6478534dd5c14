// Random play through the real frame loop, checking after every frame what must always hold of
// the board, the goo, the queue and the level state. By default a short run; a long one is
//   GLOMBA_FUZZ_SEEDS=1000 GLOMBA_FUZZ_FRAMES=10000 unit_tests --gtest_filter='Fuzz.*'
// (tools/fuzz builds the sanitizer build and runs it so).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/level.h"
#include "game/touch_state.h"
#include "support/game_driver.h"
#include "support/scripted_platform.h"

namespace {

// A positive count from the environment, the fallback when unset, 0 when it is not a count.
long fromEnvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') {
    return fallback;
  }
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  return *end == '\0' && value > 0 ? value : 0;
}

constexpr int BoardSquares = BoardColumns * BoardRows;

bool onBoard(int x, int y) { return x >= 0 && x < BoardColumns && y >= 0 && y < BoardRows; }

// What a level looked like when it started, for the checks that it keeps.
struct LevelStart {
  uint8_t sourceX, sourceY, sourceType, drainX, drainY, drainType;
  uint16_t queueLeft;  // the queue's count at the last frame
};

LevelStart recordLevelStart() {
  return {grid->sourceX,  grid->sourceY, grid->cell(grid->sourceX, grid->sourceY).type,
          grid->drainX,   grid->drainY,  grid->cell(grid->drainX, grid->drainY).type,
          pipeList->count};
}

// The first rule the game breaks after this frame, or nullptr.
const char* brokenRule(LevelStart& start) {
  if (levelState < LevelPlaying || levelState > LevelEndCountdown) {
    return "levelState out of -2..60";
  }
  if (grid == nullptr || pipeList == nullptr || interface == nullptr) {
    return "a level object is missing";
  }
  if (grid->sourceX != start.sourceX || grid->sourceY != start.sourceY ||
      grid->drainX != start.drainX || grid->drainY != start.drainY) {
    return "the source or the drain moved";
  }
  int filling = 0;
  for (int x = 0; x < grid->width; ++x) {
    for (int y = 0; y < grid->height; ++y) {
      const Pipe& square = grid->cell(x, y);
      if (x == start.sourceX && y == start.sourceY) {
        if (square.type != start.sourceType) {
          return "the source changed type";
        }
      } else if (x == start.drainX && y == start.drainY) {
        if (square.type != start.drainType) {
          return "the drain changed type";
        }
      } else if (square.type > Cross) {
        return "a source or drain appeared on an ordinary square";
      }
      if (square.fillA > FILL_DONE || square.fillB > FILL_DONE) {
        return "a fill beyond 61";
      }
      if (square.fillB != 0 && square.fillA == 0) {
        return "stream B in use without stream A";
      }
      if (!grid->flowStarted && (square.fillA != 0 || square.fillB != 0)) {
        return "goo before the release";
      }
      filling += (square.fillA >= 1 && square.fillA <= FILL_FULL) +
                 (square.fillB >= 1 && square.fillB <= FILL_FULL);
    }
  }
  if (filling > 1) {
    return "more than one stream filling";
  }
  if (grid->timer > grid->timerStart || (grid->flowStarted && grid->timer != 0)) {
    return "the countdown is off";
  }
  if (pipeList->count > start.queueLeft) {
    return "the queue grew within a level";
  }
  start.queueLeft = pipeList->count;
  if (pipeList->slide < 0 || pipeList->slide > 60) {
    return "the slide counter is out of 0..60";
  }
  if (levelState == LevelPlaying ? interface->fade != 0 || !survived
                                 : interface->fade < 2 || interface->fade > 29) {
    return "the banner does not match the level state";
  }
  return nullptr;
}

// Where the goo will go: from its front (or the source, before the release) along the pieces
// already laid, to the first square that does not carry it on.
struct Walk {
  bool open = false;  // the walk ends at a board square that could take a piece
  int x = 0, y = 0;   // that square
  int8_t entry = NoDirection;
  bool onPath[BoardSquares] = {};
};

Walk followGoo() {
  Walk walk;
  const Pipe* at = &grid->cell(grid->sourceX, grid->sourceY);
  int8_t exit = exitSide(at->type, NoDirection);
  for (int i = 0; i < BoardSquares; ++i) {
    const Pipe& square = grid->cells[i];
    bool onA = square.fillA >= 1 && square.fillA <= FILL_FULL;
    if (onA || (square.fillB >= 1 && square.fillB <= FILL_FULL)) {
      at = &square;
      exit = exitSide(square.type, onA ? square.entryA : square.entryB);
      break;
    }
  }
  for (int steps = 0; steps < BoardSquares && exit >= 0; ++steps) {
    walk.x = at->x + dirStep[exit][0];
    walk.y = at->y + dirStep[exit][1];
    walk.entry = oppositeDir[exit];
    if (!onBoard(walk.x, walk.y)) {
      return walk;
    }
    walk.onPath[walk.x + BoardColumns * walk.y] = true;
    at = &grid->cell(walk.x, walk.y);
    exit = pipeExit[at->type][walk.entry];
  }
  walk.open = exit == NoDirection && at->fillA == 0;
  return walk;
}

// Whether the next piece, laid at the end of the walk, would carry the goo a step nearer the
// drain, going round the source, the drain and the squares with goo.
bool leadsOn(const Walk& walk) {
  const Pipe* piece = walk.open ? pipeList->nextPiece() : nullptr;
  if (piece == nullptr || pipeExit[piece->type][walk.entry] < 0) {
    return false;
  }
  int8_t exit = pipeExit[piece->type][walk.entry];
  int8_t opening = portDir[grid->cell(grid->drainX, grid->drainY).type - 8];
  int goal =
      grid->drainX + dirStep[opening][0] + BoardColumns * (grid->drainY + dirStep[opening][1]);
  int here = walk.x + BoardColumns * walk.y;
  if (here == goal) {
    return exit == oppositeDir[opening];
  }
  int distance[BoardSquares], queue[BoardSquares], head = 0, tail = 0;
  std::fill(std::begin(distance), std::end(distance), 1000);
  distance[goal] = 0;
  queue[tail++] = goal;
  while (head < tail) {
    int at = queue[head++];
    for (int8_t side = 0; side < SideCount; ++side) {
      int x = at % BoardColumns + dirStep[side][0], y = at / BoardColumns + dirStep[side][1];
      int next = x + BoardColumns * y;
      if (onBoard(x, y) && distance[next] == 1000 && grid->cells[next].type <= Cross &&
          (grid->cells[next].fillA == 0 || next == here)) {
        distance[next] = distance[at] + 1;
        queue[tail++] = next;
      }
    }
  }
  int x = walk.x + dirStep[exit][0], y = walk.y + dirStep[exit][1];
  return onBoard(x, y) && distance[x + BoardColumns * y] < distance[here];
}

// A pointer position for a press: anywhere at all (also off the window), the timer strip, a
// square of the board, or, as a player would, the end of the goo's way when the next piece
// leads on. A patient player leaves the release to the countdown, rarely taps off the board and
// keeps its pieces off the goo's way.
void aimPress(std::mt19937& rng, bool patient) {
  auto between = [&](int lo, int hi) { return int(rng() % unsigned(hi - lo + 1)) + lo; };
  int choice = between(0, 99);
  if (choice < (patient ? 0 : 2)) {
    scripted.pointerX = between(0, VirtualScreenWidth - 1);
    scripted.pointerY = between(TimerStripTop, TimerStripBottom);
    return;
  }
  if (choice < (patient ? 2 : 17)) {
    scripted.pointerX = between(-20, VirtualScreenWidth + 19);
    scripted.pointerY = between(-20, VirtualScreenHeight + 19);
    return;
  }
  Walk walk = grid != nullptr ? followGoo() : Walk{};
  if (choice < 80 && leadsOn(walk)) {
    scripted.pointerX = squareCentreX(walk.x);
    scripted.pointerY = squareCentreY(walk.y);
    return;
  }
  for (int tries = 0; tries < 10; ++tries) {
    scripted.pointerX = between(BoardOriginX, BoardOriginX + SquareSize * BoardColumns - 1);
    scripted.pointerY = between(BoardOriginY, BoardOriginY + SquareSize * BoardRows - 1);
    int square = (scripted.pointerX - BoardOriginX) / SquareSize +
                 BoardColumns * ((scripted.pointerY - BoardOriginY) / SquareSize);
    if (!patient || !walk.onPath[square]) {
      return;
    }
  }
}

// Level -> countdown frames and pieces in the queue, for levels 1 to 14; every later level plays
// like level 14.
struct Difficulty {
  uint32_t countdown;
  uint16_t pieces;
};

constexpr Difficulty difficulties[] = {
    {3360, 235},  // level 1
    {3120, 220},  // level 2
    {2880, 205},  // level 3
    {2640, 190},  // level 4
    {2400, 175},  // level 5
    {2160, 160},  // level 6
    {1920, 145},  // level 7
    {1680, 130},  // level 8
    {1440, 115},  // level 9
    {1200, 100},  // level 10
    {960, 85},    // level 11
    {720, 70},    // level 12
    {480, 55},    // level 13
    {240, 50},    // level 14 and every level after it
};
static_assert(std::size(difficulties) == 14);

// The game variables just before a level start.
struct BeforeStart {
  uint16_t level;
  int32_t levelScore, totalScore;
  bool survived;
};

// The first rule a level start broke, or nullptr: the next level after a win, level 1 after a
// loss, the positive score banked, and the countdown and queue of the new level.
const char* brokenLevelStart(const BeforeStart& before) {
  int32_t banked = before.totalScore + std::max(0, before.levelScore);
  if (level != (before.survived ? before.level + 1 : 1) || levelScore != 0 ||
      totalScore != (before.survived ? banked : 0) || !survived) {
    return "the level start kept the wrong level or totals";
  }
  const Difficulty& expected = difficulties[std::min<int>(level, 14) - 1];
  if (grid->timerStart != expected.countdown || pipeList->count != expected.pieces ||
      pipeList->slide != 0) {
    return "the new level has the wrong countdown or queue";
  }
  return nullptr;
}

// Takes the console for one game and gives it back however the game ends.
struct ConsoleCapture {
  ConsoleCapture() { testing::internal::CaptureStdout(); }
  ~ConsoleCapture() {
    if (!taken) {
      testing::internal::GetCapturedStdout();
    }
  }
  std::string take() {
    taken = true;
    return testing::internal::GetCapturedStdout();
  }
  bool taken = false;
};

TEST(Fuzz, RandomTapsNeverBreakTheRules) {
  const long seeds = fromEnvironment("GLOMBA_FUZZ_SEEDS", 16);
  const long framesPerSeed = fromEnvironment("GLOMBA_FUZZ_FRAMES", 4000);
  ASSERT_GT(seeds, 0) << "GLOMBA_FUZZ_SEEDS is not a positive whole number";
  ASSERT_GT(framesPerSeed, 0) << "GLOMBA_FUZZ_FRAMES is not a positive whole number";
  long levels = 0, wins = 0, losses = 0, secondStreams = 0, furthest = 0, frameCount = 0;
  for (long seed = 1; seed <= seeds; ++seed) {
    startScriptedGame(static_cast<unsigned>(seed));
    std::mt19937 rng{static_cast<unsigned>(seed)};
    bool patient = seed % 2 == 0;
    level = seed % 16;  // as if the series had already won its way up to here
    ConsoleCapture console;
    std::string expectedConsole;  // one line per lost series, with its total
    LevelStart start{};
    for (long f = 1; f <= framesPerSeed; ++f) {
      bool starting = levelState == LevelStartDue;
      bool playing = levelState == LevelPlaying;
      BeforeStart before{level, levelScore, totalScore, survived};
      if (starting && !survived) {
        expectedConsole +=
            "You died. Score: " + std::to_string(totalScore + std::max(0, levelScore)) + "\n";
      }
      if (scripted.button ? rng() % 3 == 0 : rng() % 5 == 0) {
        scripted.button = !scripted.button;
        if (scripted.button) {
          aimPress(rng, patient);
        }
      }
      frame();
      ++frameCount;
      if (starting) {
        const char* broken = brokenLevelStart(before);
        ASSERT_EQ(broken, nullptr) << broken << " (seed " << seed << ", frame " << f << ")";
        start = recordLevelStart();
        ++levels;
        furthest = std::max<long>(furthest, level);
      }
      if (playing && levelState == LevelEndCountdown) {
        (survived ? wins : losses) += 1;
        for (int i = 0; i < BoardSquares; ++i) {
          secondStreams += grid->cells[i].fillB != 0;
        }
      }
      const char* broken = brokenRule(start);
      ASSERT_EQ(broken, nullptr) << broken << " (seed " << seed << ", frame " << f << ")";
    }
    ASSERT_EQ(console.take(), expectedConsole) << "seed " << seed;
  }
  std::printf(
      "fuzz: %ld frames over %ld seeds, %ld levels, %ld won, %ld lost, %ld second passes through"
      " a square, up to level %ld\n",
      frameCount, seeds, levels, wins, losses, secondStreams, furthest);
  EXPECT_GT(wins, 0);  // the run reached both kinds of level end
  EXPECT_GT(losses, 0);
}

}  // namespace
