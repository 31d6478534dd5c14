// The busy board: a winding path over rows 0..7, laid square by square from the source at the
// top-left corner to the drain at the start of row 7, and a free area in rows 8 and 9 for taps.
#include "busy_board.h"

#include <cstdio>
#include <cstdlib>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "platform/touch.h"

namespace {

constexpr int BoardWidth = 14;
constexpr int BoardHeight = 10;
constexpr int BoardSquares = BoardWidth * BoardHeight;
constexpr int MaxQueue = 250;
constexpr int TapRows = 2;  // rows 8 and 9 lie off the path
constexpr int PiecesLaid = PathLength - 2 + TapRows * BoardWidth;

// The running level as the start of every cycle.
struct SavedLevel {
  Pipe squares[BoardSquares];
  uint8_t queueTypes[MaxQueue];
  uint32_t timer;
  bool flowStarted;
  uint16_t queueCount;
  int8_t slide;
  uint8_t banner, fade, fadeLength;
  int32_t levelScore, totalScore;
  int16_t levelState;
  bool survived;
  TouchState touch;
};
SavedLevel saved;

// Even rows run right, odd rows run left; each row hands over to the next at its far end.
int rowOf(int index) { return index / BoardWidth; }
int stepInRow(int index) { return index % BoardWidth; }

// The side goo enters path square `index` through: the side facing the square before it.
int8_t entrySide(int index) {
  if (index == 0) {
    return NoDirection;
  }
  if (stepInRow(index) == 0) {
    return Up;
  }
  return rowOf(index) % 2 == 0 ? Left : Right;
}

// The virtual-screen point at the centre of a board square.
int32_t centreX(int x) { return BoardOriginX + SquareSize * x + SquareSize / 2; }
int32_t centreY(int y) { return BoardOriginY + SquareSize * y + SquareSize / 2; }

// The side it leaves through: the side facing the square after it.
int8_t pathExitSide(int index) {
  if (stepInRow(index) == BoardWidth - 1) {
    return Down;
  }
  return rowOf(index) % 2 == 0 ? Right : Left;
}

uint8_t pathPiece(int index) {
  if (index == 0) {
    return SourceRight;
  }
  if (index == PathLength - 1) {
    return DrainRight;  // entered from the square to its right
  }
  int8_t in = entrySide(index);
  int8_t out = pathExitSide(index);
  if (in == Up) {
    return out == Left ? CornerUpLeft : CornerUpRight;
  }
  if (out == Down) {
    return in == Left ? CornerDownLeft : CornerRightDown;
  }
  return index % 5 == 0 ? Cross : Horizontal;  // a cross carries straight-through goo as well
}

void touchAt(int32_t x, int32_t y) { touchState = TouchState{true, true, x, y, true}; }

}  // namespace

int pathX(int index) {
  int step = stepInRow(index);
  return rowOf(index) % 2 == 0 ? step : BoardWidth - 1 - step;
}

int pathY(int index) { return rowOf(index); }

void prepareBusySeries() {
  level = 6;
  totalScore = 2741;
  levelScore = 0;
  levelState = LevelStartDue;
  survived = true;
}

void layBusyBoard() {
  if (grid == nullptr || grid->width != BoardWidth || grid->height != BoardHeight ||
      pipeList == nullptr || pipeList->count > MaxQueue) {
    std::fprintf(stderr, "busy board: no running level of the expected size\n");
    std::exit(1);
  }
  for (int index = 0; index < PathLength; ++index) {
    Pipe& square = grid->cell(pathX(index), pathY(index));
    square.type = pathPiece(index);
    square.fillA = square.fillB = 0;
    square.entryA = square.entryB = NoDirection;
    if (index < BusyGooHead) {
      square.fillA = FILL_DONE;
      square.entryA = entrySide(index);
    } else if (index == BusyGooHead) {
      square.fillA = 1;
      square.entryA = entrySide(index);
    }
  }
  for (int y = BoardHeight - TapRows; y < BoardHeight; ++y) {
    for (int x = 0; x < BoardWidth; ++x) {
      Pipe& square = grid->cell(x, y);
      square = Pipe{};
      square.x = x;
      square.y = y;
      square.type = 1 + (x + 3 * y) % 7;
    }
  }
  grid->sourceX = 0;
  grid->sourceY = 0;
  grid->drainX = pathX(PathLength - 1);
  grid->drainY = pathY(PathLength - 1);
  grid->flowStarted = true;
  grid->timer = 0;
  pipeList->slide = 0;
  levelScore = 7 * BusyGooHead - PiecesLaid;
  levelState = LevelPlaying;
  touchState = TouchState{};

  for (int i = 0; i < BoardSquares; ++i) {
    saved.squares[i] = grid->cells[i];
  }
  for (int i = 0; i < pipeList->count; ++i) {
    saved.queueTypes[i] = pipeList->pieces[i].type;
  }
  saved.timer = grid->timer;
  saved.flowStarted = grid->flowStarted;
  saved.queueCount = pipeList->count;
  saved.slide = pipeList->slide;
  saved.banner = interface->banner;
  saved.fade = interface->fade;
  saved.fadeLength = interface->fadeLength;
  saved.levelScore = levelScore;
  saved.totalScore = totalScore;
  saved.levelState = levelState;
  saved.survived = survived;
  saved.touch = touchState;
}

void restoreBusyBoard() {
  for (int i = 0; i < BoardSquares; ++i) {
    grid->cells[i] = saved.squares[i];
  }
  for (int i = 0; i < saved.queueCount; ++i) {
    pipeList->pieces[i].type = saved.queueTypes[i];
  }
  grid->timer = saved.timer;
  grid->flowStarted = saved.flowStarted;
  pipeList->count = saved.queueCount;
  pipeList->slide = saved.slide;
  interface->banner = saved.banner;
  interface->fade = saved.fade;
  interface->fadeLength = saved.fadeLength;
  levelScore = saved.levelScore;
  totalScore = saved.totalScore;
  levelState = saved.levelState;
  survived = saved.survived;
  touchState = saved.touch;
}

void injectBusyTap(int frame) {
  int turn = frame / 2;
  if (frame % 2 == 0) {
    int x = turn % BoardWidth;
    int y = BoardHeight - TapRows + (turn / BoardWidth) % TapRows;
    touchAt(centreX(x), centreY(y));
    return;
  }
  switch (turn % 3) {
    case 0:
      injectPathTap(5 + turn % 30);  // well behind the goo head: refused
      break;
    case 1:
      touchAt(128, 20);  // the timer strip, after the goo is out: nothing happens
      break;
    default:
      touchAt(12, 100);  // the queue column: off the board, nothing laid
      break;
  }
}

void injectPathTap(int index) { touchAt(centreX(pathX(index)), centreY(pathY(index))); }
