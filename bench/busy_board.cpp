// The busy board: a winding path over rows 0..7 from the source in the top-left corner to the
// drain at the start of row 7, and pieces in rows 8 and 9 where the taps land.
#include "busy_board.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/level.h"
#include "game/touch_state.h"
#include "support/level_play.h"

namespace {

constexpr int Squares = BoardColumns * BoardRows;
constexpr int MaxQueue = 250;
constexpr int TapRows = 2;  // rows 8 and 9 lie off the path

// The running level as the start of every cycle.
struct SavedLevel {
  Pipe squares[Squares];
  uint8_t queueTypes[MaxQueue];
  uint32_t timer;
  bool flowStarted;
  uint16_t queueCount;
  int8_t slide;
  Interface banner;
  int32_t levelScore, totalScore;
  int16_t levelState;
  bool survived;
};
SavedLevel saved;

// Even rows run right, odd rows run left; each row hands over to the next at its far end.
int rowOf(int index) { return index / BoardColumns; }
int stepInRow(int index) { return index % BoardColumns; }
bool runsRight(int index) { return rowOf(index) % 2 == 0; }

// The piece that carries the goo on from the square before to the square after.
uint8_t pathPiece(int index) {
  bool fromAbove = stepInRow(index) == 0;
  bool downNext = stepInRow(index) == BoardColumns - 1;
  if (fromAbove) {
    return runsRight(index) ? CornerUpRight : CornerUpLeft;
  }
  if (downNext) {
    return runsRight(index) ? CornerDownLeft : CornerRightDown;
  }
  return index % 5 == 0 ? Cross : Horizontal;  // a cross carries straight-through goo as well
}

void fail(const char* what) {
  std::fprintf(stderr, "busy board: %s\n", what);
  std::exit(1);
}

void touchAt(int32_t x, int32_t y) { touchState = TouchState{true, true, x, y, true}; }

}  // namespace

int pathX(int index) {
  return runsRight(index) ? stepInRow(index) : BoardColumns - 1 - stepInRow(index);
}

int pathY(int index) { return rowOf(index); }

namespace {

// Lays the busy board over the running level and saves it.
void layBusyBoard() {
  if (grid == nullptr || pipeList == nullptr || pipeList->count > MaxQueue) {
    fail("no running level of the expected size");
  }
  constexpr int Drain = PathLength - 1;
  moveSourceAndDrain(0, 0, SourceRight, pathX(Drain), pathY(Drain), DrainRight);
  bool laid = true;
  for (int index = 1; index < Drain; ++index) {
    laid = laid && layPiece(pathX(index), pathY(index), pathPiece(index));
  }
  for (int y = BoardRows - TapRows; y < BoardRows; ++y) {
    for (int x = 0; x < BoardColumns; ++x) {
      laid = laid && layPiece(x, y, 1 + (x + 3 * y) % 7);
    }
  }
  if (!laid || flowInto(pathX(BusyGooHead), pathY(BusyGooHead), 100000) < 0) {
    fail("the game refused a piece, or the goo did not reach its square");
  }
  touchState = TouchState{};
  std::copy_n(grid->cells.get(), Squares, saved.squares);
  for (int i = 0; i < pipeList->count; ++i) {
    saved.queueTypes[i] = pipeList->pieces[i].type;
  }
  saved.timer = grid->timer;
  saved.flowStarted = grid->flowStarted;
  saved.queueCount = pipeList->count;
  saved.slide = pipeList->slide;
  saved.banner = *interface;
  saved.levelScore = levelScore;
  saved.totalScore = totalScore;
  saved.levelState = levelState;
  saved.survived = survived;
}

}  // namespace

AllocationCount startBusyLevel() {
  level = 6;
  totalScore = 2741;
  levelScore = 0;
  levelState = LevelStartDue;
  survived = true;
  startCountingAllocations();
  levelStep();
  AllocationCount levelStart = stopCountingAllocations();
  sleepDebt = NoPacing;
  if (!runFrame()) {
    fail("the window was closed");
  }
  layBusyBoard();
  return levelStart;
}

void restoreBusyBoard() {
  std::copy_n(saved.squares, Squares, grid->cells.get());
  for (int i = 0; i < saved.queueCount; ++i) {
    pipeList->pieces[i].type = saved.queueTypes[i];
  }
  grid->timer = saved.timer;
  grid->flowStarted = saved.flowStarted;
  pipeList->count = saved.queueCount;
  pipeList->slide = saved.slide;
  *interface = saved.banner;
  levelScore = saved.levelScore;
  totalScore = saved.totalScore;
  levelState = saved.levelState;
  survived = saved.survived;
  touchState = TouchState{};
}

int startBusyFrame(int frame) {
  int inCycle = frame % BusyCycle;
  if (inCycle == 0) {
    restoreBusyBoard();
  }
  return inCycle;
}

void playBusyFrame(int frame, bool paced) {
  int inCycle = startBusyFrame(frame);
  if (!paced) {
    sleepDebt = NoPacing;
  }
  if (!runFrame()) {
    fail("the window was closed");
  }
  injectBusyTap(inCycle);
}

void injectBusyTap(int frame) {
  int turn = frame / 2;
  if (frame % 2 == 0) {
    int x = turn % BoardColumns;
    int y = BoardRows - TapRows + (turn / BoardColumns) % TapRows;
    touchAt(squareCentreX(x), squareCentreY(y));
    return;
  }
  switch (turn % 3) {
    case 0:
      injectPathTap(5 + turn % 30);  // well behind the goo head: refused
      break;
    case 1:
      touchAt(VirtualScreenWidth / 2, TimerStripTop);  // the strip, after the goo is out: no-op
      break;
    default:
      touchAt(QueueOriginX + SquareSize / 2, 100);  // the queue column: off the board
      break;
  }
}

void injectPathTap(int index) { touchAt(squareCentreX(pathX(index)), squareCentreY(pathY(index))); }
