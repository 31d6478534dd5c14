// The game's one pseudo-random generator, seeded at the start of each game. Its state is the
// game's own, so nothing else in the process can move the sequence, and every C library gives
// the same boards for the same seed: the numbers are those of glibc's random(3), which the game
// drew before it had its own generator, so old seeds and replays still play the same.
// Board and queue generation take the draw function as a parameter so that tests can script it.
#pragma once

#include <cstdint>

// glibc's random(3) in its default form: 31 words seeded by a linear congruential step, then an
// additive lagged-Fibonacci recurrence, r[i] = r[i - 3] + r[i - 31], the lowest bit dropped,
// with the first 310 outputs thrown away.
class RandomGenerator {
 public:
  // Seeded at its first draw, with 1 as the C library's is: so the game's instance needs no
  // code run before main.
  constexpr RandomGenerator() = default;
  explicit RandomGenerator(uint32_t value) { seed(value); }

  void seed(uint32_t seed);

  // A non-negative integer below 2^31.
  int32_t next();

 private:
  static constexpr int Degree = 31;     // words in the table
  static constexpr int Separation = 3;  // the recurrence's shorter lag
  uint32_t table_[Degree] = {};
  int front_ = Separation;  // where the next sum is written
  int rear_ = 0;            // the word added to it
  bool seeded_ = false;
};

// One draw: a non-negative integer, reduced modulo a small count by the caller.
using RandomDraw = int (*)();

// Seeds the game's generator; a new game starts with this.
void seedRandom(uint32_t seed);

// The next draw from the game's generator.
int drawRandom();
