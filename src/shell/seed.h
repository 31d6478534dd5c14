// The seed a game is played from: one given on the command line, today's date in UTC, or the
// clock's. The same seed gives the same boards and queues, so a seed names a game to share.
#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>

// A seed as the player types it: decimal digits only, 0 to 4294967295. False for anything else
// (a sign, a space, an empty word, a number too large).
bool readSeed(std::string_view text, uint32_t& seed);

// The seed of a day: its UTC date written as the number YYYYMMDD (25 December 2026 is
// 20261225), so everyone who plays --daily on that day plays the same boards.
uint32_t dailySeed(std::time_t now);

// The seed of a game started with none given: the clock's seconds, low 16 bits.
uint32_t clockSeed(std::time_t now);
