// The game's one pseudo-random generator: the C library's, seeded once at start from the clock.
// Board and queue generation take the draw function as a parameter so that tests can script it.
#pragma once

#include <cstdlib>

// One draw: a non-negative integer, reduced modulo a small count by the caller.
using RandomDraw = int (*)();

inline int drawRandom() { return std::rand(); }
