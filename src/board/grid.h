// The board of one level: 14 x 10 squares with one source and one drain, the countdown that
// releases the goo, piece placement and the goo's flow.
#pragma once

#include <cstdint>
#include <memory>

#include "board/pipe.h"
#include "board/random.h"

constexpr uint8_t BoardColumns = 14;
constexpr uint8_t BoardRows = 10;
// The board's top-left corner in the virtual screen; it covers x 26..250, y 27..187.
constexpr uint8_t BoardOriginX = 26;
constexpr uint8_t BoardOriginY = 27;

class Grid {
 public:
  // Generates a board whose goo is released after `countdown` frames.
  explicit Grid(uint32_t countdown, RandomDraw draw = drawRandom);
  virtual ~Grid() = default;
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  Pipe& cell(int x, int y) { return cells[x + width * y]; }
  const Pipe& cell(int x, int y) const { return cells[x + width * y]; }

  // Lays the piece on the square under the virtual-screen point (x, y); false if there is no
  // piece, the point misses the board, or the square refuses it.
  bool placeAt(int32_t x, int32_t y, const Pipe* piece, int32_t& levelScore);
  // Whether the virtual-screen point (x, y) lies on one of the board's squares.
  bool covers(int32_t x, int32_t y) const;

  // Releases the goo now; does nothing once it is out.
  void startFlow();
  // One frame of goo: false if it spilled in this frame. Points earned go to levelScore;
  // drainEntered is set when the goo enters the drain through its opening (the level is won).
  bool updateFlow(int32_t& levelScore, bool& drainEntered);
  // Goo arrives at the square through `side`; false if it spills there.
  bool enterCell(Pipe& square, int8_t side, bool& drainEntered);

  uint8_t width = BoardColumns;
  uint8_t height = BoardRows;
  uint8_t originX = BoardOriginX;  // left edge of the board, virtual-screen units
  uint8_t originY = BoardOriginY;  // top edge of the board, virtual-screen units
  std::unique_ptr<Pipe[]> cells;   // square (x, y) is element x + width * y
  uint8_t sourceX = 0;
  uint8_t sourceY = 0;
  uint8_t drainX = 0;
  uint8_t drainY = 0;
  uint32_t timer;       // frames left before the goo is released
  uint32_t timerStart;  // the countdown's length, for the timer bar
  bool flowStarted = false;
  uint32_t squaresEntered = 0;  // times the goo has passed into a square, the drain included

 private:
  bool handOver(Pipe& square, uint8_t& fill, int8_t entry, int32_t& levelScore, bool& drainEntered);
};
