// The game's generator and its one instance, private to this file.
#include "board/random.h"

namespace {

RandomGenerator gameRandom;

}  // namespace

void RandomGenerator::seed(uint32_t value) {
  // The seeding works in signed 32-bit words as glibc's does: a seed of 0 is taken as 1, and
  // each word is 16807 times the one before it modulo 2^31 - 1, by Schrage's method so that
  // nothing overflows.
  int32_t word = value == 0 ? 1 : static_cast<int32_t>(value);
  table_[0] = static_cast<uint32_t>(word);
  for (int i = 1; i < Degree; ++i) {
    int32_t hi = word / 127773;
    int32_t lo = word % 127773;
    word = 16807 * lo - 2836 * hi;
    if (word < 0) {
      word += 2147483647;
    }
    table_[i] = static_cast<uint32_t>(word);
  }
  front_ = Separation;
  rear_ = 0;
  seeded_ = true;
  for (int i = 0; i < 10 * Degree; ++i) {
    next();
  }
}

int32_t RandomGenerator::next() {
  if (!seeded_) {
    seed(1);
  }
  uint32_t sum = table_[front_] + table_[rear_];  // wraps modulo 2^32, as glibc's sum does
  table_[front_] = sum;
  front_ = (front_ + 1) % Degree;
  rear_ = (rear_ + 1) % Degree;
  return static_cast<int32_t>(sum >> 1);
}

void seedRandom(uint32_t seed) { gameRandom.seed(seed); }

int drawRandom() { return gameRandom.next(); }
