// The goo: released from the source, it fills each square over 59 frames and then passes
// through the square's exit into the neighbour, until it spills or fills the drain.
#include "board/grid.h"

namespace {

// Goo takes stream A first, and stream B only when A is already in use (the second pass through
// a cross). The caller has made sure B is free.
void takeStream(Pipe& square, int8_t entry) {
  if (square.fillA == 0) {
    square.fillA = 1;
    square.entryA = entry;
  } else {
    square.fillB = 1;
    square.entryB = entry;
  }
}

// Whether a stream's goo is still filling its square or hands it over this frame (1..60): the
// scan does nothing for any other value, empty or handed over.
bool isFilling(uint8_t fill) { return static_cast<uint8_t>(fill - 1) < FILL_FULL; }

}  // namespace

void Grid::startFlow() {
  if (flowStarted) {
    return;
  }
  timer = 0;
  flowStarted = true;
  Pipe& source = cell(sourceX, sourceY);
  if (source.fillB != 0) {
    return;
  }
  takeStream(source, NoDirection);
}

bool Grid::enterCell(Pipe& square, int8_t side, bool& drainEntered) {
  int8_t result = pipeExit[square.type][side];
  if (result == NoDirection) {
    return false;
  }
  if (result == DrainReached) {
    drainEntered = true;  // the win counts at the drain's entry, not when it is full
  }
  if (square.fillB != 0) {
    return false;  // both streams already in use
  }
  takeStream(square, side);
  ++squaresEntered;
  return true;
}

bool Grid::handOver(Pipe& square, uint8_t& fill, int8_t entry, int32_t& levelScore,
                    bool& drainEntered) {
  fill = FILL_DONE;
  int8_t exit = exitSide(square.type, entry);
  if (exit == NoDirection) {
    return false;
  }
  if (exit == DrainReached) {
    levelScore *= 2;  // the drain is full
    return true;
  }
  levelScore += 7;  // earned even when the goo then spills
  int nx = square.x + dirStep[exit][0];
  int ny = square.y + dirStep[exit][1];
  if (nx < 0 || nx >= width || ny < 0 || ny >= height) {
    return false;
  }
  return enterCell(cell(nx, ny), oppositeDir[exit], drainEntered);
}

bool Grid::updateFlow(int32_t& levelScore, bool& drainEntered) {
  // Column by column, so a square entered from its left or upper side is advanced in the very
  // frame it was entered. The board's size and squares are read once: every square's goo is
  // a byte, and a byte written could be anything to the compiler, the size included. Checking
  // a replay plays every frame of it, so this scan is most of what checking costs.
  const int columns = width, rows = height;
  Pipe* const squares = cells.get();
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      Pipe& square = squares[x + columns * y];
      if (!isFilling(square.fillA) && !isFilling(square.fillB)) {
        continue;  // no goo moving here: nearly every square, every frame
      }
      if (square.fillA > 0 && square.fillA < FILL_FULL) {
        ++square.fillA;
      }
      if (square.fillB > 0 && square.fillB < FILL_FULL) {
        ++square.fillB;
      }
      // At most one hand-over per square per frame: B waits a frame if both are full.
      bool flowing = true;
      if (square.fillA == FILL_FULL) {
        flowing = handOver(square, square.fillA, square.entryA, levelScore, drainEntered);
      } else if (square.fillB == FILL_FULL) {
        flowing = handOver(square, square.fillB, square.entryB, levelScore, drainEntered);
      }
      if (!flowing) {
        return false;  // a spill stops the scan and leaves the countdown alone
      }
    }
  }
  if (timer > 0) {
    --timer;
  } else {
    startFlow();
  }
  return true;
}
