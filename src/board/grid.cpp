// Board generation and piece placement.
#include "board/grid.h"

Grid::Grid(uint32_t countdown, RandomDraw draw)
    : cells(new Pipe[width * height]), timer(countdown), timerStart(countdown) {
  // Source and drain stay off the border so the square past each opening exists, and at least
  // seven squares apart; a failed attempt redraws all four coordinates.
  int dx, dy;
  do {
    sourceX = draw() % (width - 2) + 1;
    sourceY = draw() % (height - 2) + 1;
    drainX = draw() % (width - 2) + 1;
    drainY = draw() % (height - 2) + 1;
    dx = sourceX - drainX;
    dy = sourceY - drainY;
  } while (dx * dx + dy * dy < 49);

  // The orientations are drawn as the column-by-column scan reaches each square, so whichever
  // of source and drain comes first in that order draws first.
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      Pipe& square = cell(x, y);
      square.x = x;
      square.y = y;
      if (x == sourceX && y == sourceY) {
        square.type = SourceRight + draw() % 4;
      } else if (x == drainX && y == drainY) {
        square.type = DrainRight + draw() % 4;
      } else {
        square.type = Empty;
      }
    }
  }
}

bool Grid::placeAt(int32_t x, int32_t y, const Pipe* piece, int32_t& levelScore) {
  if (piece == nullptr) {
    return false;
  }
  if (!covers(x, y)) {
    return false;
  }
  return cell((x - originX) / SquareSize, (y - originY) / SquareSize).place(piece, levelScore);
}

bool Grid::covers(int32_t x, int32_t y) const {
  return x >= originX && x < originX + SquareSize * width && y >= originY &&
         y < originY + SquareSize * height;
}
