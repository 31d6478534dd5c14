// Boards laid out by hand and a generator that replays written-out draws, for the board, flow
// and level tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "board/grid.h"

// The draws a scripted generator hands out, in order, and how many it has handed out. Past the
// end it repeats draws that place a source and a drain in far corners, so that a board taking
// more draws than written still comes out and the count shows it.
inline std::vector<int> scriptedDrawValues;
inline size_t scriptedDrawsTaken = 0;

inline int scriptedDraw() {
  size_t i = scriptedDrawsTaken++;
  constexpr int farCorners[] = {0, 0, 11, 7};
  return i < scriptedDrawValues.size() ? scriptedDrawValues[i]
                                       : farCorners[(i - scriptedDrawValues.size()) % 4];
}

inline void scriptDraws(std::vector<int> values) {
  scriptedDrawValues = std::move(values);
  scriptedDrawsTaken = 0;
}

// One square of a hand-made board.
struct Square {
  int x;
  int y;
  uint8_t type;
};

// Empties the board and lays it out again: the source, the drain and then the pieces, with no
// goo anywhere and the countdown untouched.
inline void layOut(Grid& grid, Square source, Square drain, std::initializer_list<Square> pieces) {
  for (int x = 0; x < grid.width; ++x) {
    for (int y = 0; y < grid.height; ++y) {
      Pipe& square = grid.cell(x, y);
      square.type = Empty;
      square.fillA = square.fillB = 0;
      square.entryA = square.entryB = NoDirection;
    }
  }
  grid.sourceX = source.x;
  grid.sourceY = source.y;
  grid.cell(source.x, source.y).type = source.type;
  grid.drainX = drain.x;
  grid.drainY = drain.y;
  grid.cell(drain.x, drain.y).type = drain.type;
  for (const Square& piece : pieces) {
    grid.cell(piece.x, piece.y).type = piece.type;
  }
}
