// One board square or queued piece, the sides of a square, and the tables that say how pieces
// connect, how to step to a neighbour and where goo is drawn inside a square.
#pragma once

#include <cstdint>

// A side of a square. Board y grows downward, so Up is toward the top of the screen.
using Direction = int8_t;
constexpr Direction Up = 0;
constexpr Direction Right = 1;
constexpr Direction Down = 2;
constexpr Direction Left = 3;
constexpr Direction NoDirection = -1;   // no side: goo that started in a source; or "spills"
constexpr Direction DrainReached = -2;  // only from pipeExit: the goo is inside a drain

// What a square holds. Types 1..7 are the pieces a player lays; 8..15 are fixed board features.
enum PieceType : uint8_t {
  Empty = 0,
  Vertical = 1,         // up - down
  Horizontal = 2,       // right - left
  CornerDownLeft = 3,   // down - left
  CornerUpLeft = 4,     // up - left
  CornerUpRight = 5,    // up - right
  CornerRightDown = 6,  // right - down
  Cross = 7,            // up - down and right - left, independently
  SourceRight = 8,      // sources: goo starts here, accepts nothing
  SourceDown = 9,
  SourceLeft = 10,
  SourceUp = 11,
  DrainRight = 12,  // drains: accept goo only through their opening
  DrainDown = 13,
  DrainLeft = 14,
  DrainUp = 15,
};
constexpr int PieceTypeCount = 16;
constexpr int SideCount = 4;

// Fill values of a stream: 0 no goo, 1..59 filling, then these two.
constexpr uint8_t FILL_FULL = 60;  // full: hands its goo over in this frame
constexpr uint8_t FILL_DONE = 61;  // handed over; never changes again

// The side of a square in virtual-screen units: a board square, a queue slot and a tile of the
// atlas are all this size.
constexpr uint8_t SquareSize = 16;

class Pipe {
 public:
  virtual ~Pipe() = default;

  // Lays the piece on this square, charging levelScore 1 point, or 16 if it covers another
  // piece. Refuses (false, nothing charged) a missing piece, a source, a drain, or a square the
  // goo has reached.
  bool place(const Pipe* piece, int32_t& levelScore);

  uint8_t width = SquareSize;   // cell width, virtual-screen units
  uint8_t height = SquareSize;  // cell height, virtual-screen units
  uint8_t x = 0;                // board column; 0 for queued pieces
  uint8_t y = 0;                // board row; 0 for queued pieces
  uint8_t type = Empty;
  uint8_t fillA = 0;  // stream A, always taken first
  uint8_t fillB = 0;  // stream B: the second pass through a cross
  int8_t entryA = NoDirection;
  int8_t entryB = NoDirection;
};

// pipeExit[type][entry]: the side goo leaves through after entering through `entry`;
// -1 means the square refuses goo from that side, -2 that the goo has reached a drain.
constexpr int8_t pipeExit[PieceTypeCount][SideCount] = {
    // up right down left
    {-1, -1, -1, -1},  // Empty
    {2, -1, 0, -1},    // Vertical
    {-1, 3, -1, 1},    // Horizontal
    {-1, -1, 3, 2},    // CornerDownLeft
    {3, -1, -1, 0},    // CornerUpLeft
    {1, 0, -1, -1},    // CornerUpRight
    {-1, 2, 1, -1},    // CornerRightDown
    {2, 3, 0, 1},      // Cross
    {-1, -1, -1, -1},  // SourceRight
    {-1, -1, -1, -1},  // SourceDown
    {-1, -1, -1, -1},  // SourceLeft
    {-1, -1, -1, -1},  // SourceUp
    {-1, -2, -1, -1},  // DrainRight
    {-1, -1, -2, -1},  // DrainDown
    {-1, -1, -1, -2},  // DrainLeft
    {-2, -1, -1, -1},  // DrainUp
};

// dirStep[side]: the step (dx, dy) to the neighbour on that side.
constexpr int8_t dirStep[SideCount][2] = {
    {0, -1},  // Up
    {1, 0},   // Right
    {0, 1},   // Down
    {-1, 0},  // Left
};

constexpr int8_t oppositeDir[SideCount] = {
    Down,   // Up
    Left,   // Right
    Up,     // Down
    Right,  // Left
};

// portDir[type - 8]: the open side of a source (its outlet) or a drain (its opening).
constexpr int8_t portDir[8] = {
    Right, Down, Left, Up,  // SourceRight, SourceDown, SourceLeft, SourceUp
    Right, Down, Left, Up,  // DrainRight, DrainDown, DrainLeft, DrainUp
};

// gooRect[side]: the half-channel of goo for that side inside a 16 x 16 square, as (x0, y0, x1,
// y1) offsets from its top-left corner. Each runs from its side to 2 units past the centre line,
// so all four overlap in the centre (6..10, 6..10).
constexpr int8_t gooRect[SideCount][4] = {
    {6, 0, 10, 10},  // Up
    {6, 6, 16, 10},  // Right
    {6, 6, 10, 16},  // Down
    {0, 6, 10, 10},  // Left
};

static_assert(sizeof(pipeExit) == PieceTypeCount * SideCount);
static_assert(sizeof(dirStep) == SideCount * 2);
static_assert(sizeof(oppositeDir) == SideCount);
static_assert(sizeof(portDir) == 8);
static_assert(sizeof(gooRect) == SideCount * 4);

// The side a stream leaves a square of this type through: pipeExit for goo that came in through
// a real side, the outlet for goo that started in a source (entry NoDirection).
constexpr int8_t exitSide(uint8_t type, int8_t entry) {
  return entry == NoDirection ? portDir[type - 8] : pipeExit[type][entry];
}
