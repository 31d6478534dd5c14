// Building a state of play on the running level through the game's own rules, with no platform
// and no window: pieces laid by the board's placement, the goo run by the frame's goo step. The
// tests and the benchmarks both set up their boards with it.
#pragma once

#include <cstdint>

// The middle of board square (column, row), in virtual-screen units.
int32_t squareCentreX(int column);
int32_t squareCentreY(int row);

// Moves the running level's source and drain to the given squares, with the given types; the
// squares they stood on become empty.
void moveSourceAndDrain(int sourceX, int sourceY, uint8_t sourceType, int drainX, int drainY,
                        uint8_t drainType);

// Lays a piece of `type` on square (column, row) as a tap there would, charging the level score
// as the game does; false if the square refuses it.
bool layPiece(int column, int row, uint8_t type);

// Releases the goo and runs the frame's goo step until the goo has entered square (column, row);
// the frames it took, or -1 if the level ended or `mostFrames` passed first.
int flowInto(int column, int row, int mostFrames);
