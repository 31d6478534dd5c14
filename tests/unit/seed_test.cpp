// Seeds: what --seed and --daily accept and refuse, the daily formula, and whole 32-bit seeds
// giving the C library's numbers.
#include "shell/seed.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/random.h"
#include "shell/options.h"

namespace {

// Builds an argv as main would get it: the program's name first, a null pointer last and not
// counted. The name is inserted before any pointer is taken, because inserting moves the strings.
Options parse(std::vector<std::string> words) {
  words.insert(words.begin(), "glomba");
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  return parseOptions(static_cast<int>(words.size()), argv.data());
}

struct SeedLine {
  std::vector<std::string> words;
  bool refused;
  // Compared when the line is accepted with a seed; for refused lines the 0 is a filler.
  uint32_t seed;
};

// Leading zeros are allowed, so ten digits can still mean 42. 4294967296 is one past the largest
// 32-bit value and must be refused, not wrapped round to 0. A second seed is refused even if it
// equals the first, and so is one beside a replay, which carries its own.
TEST(Seed, TheCommandLineTakesAWholeNumberFrom0To4294967295AndOneSeedOnly) {
  const SeedLine lines[] = {
      {{"--seed", "0"}, false, 0},
      {{"--seed", "7"}, false, 7},
      {{"--seed=4294967295"}, false, 4294967295u},
      {{"--seed", "0000000042"}, false, 42},
      {{"--seed", "4294967296"}, true, 0},   // too large
      {{"--seed", "-1"}, true, 0},           // negative
      {{"--seed", "+1"}, true, 0},           // a sign
      {{"--seed", "7x"}, true, 0},           // not a number
      {{"--seed", " 7"}, true, 0},           // a space
      {{"--seed="}, true, 0},                // empty
      {{"--seed", "99999999999"}, true, 0},  // eleven digits
      {{"--seed", "1", "--seed", "1"}, true, 0},
      {{"--seed", "1", "--daily"}, true, 0},
      {{"--daily", "--daily"}, true, 0},
      {{"--seed", "1", "--replay", "a.rp"}, true, 0},
      {{"--daily", "--verify", "a.rp"}, true, 0},
  };
  for (const SeedLine& line : lines) {
    std::string shown;
    for (const std::string& word : line.words) {
      shown += word + " ";
    }
    SCOPED_TRACE(shown);
    Options options = parse(line.words);
    EXPECT_EQ(options.action == Options::Action::Refuse, line.refused) << options.error;
    if (!line.refused && options.seedGiven) {
      EXPECT_EQ(options.seed, line.seed);
    }
  }
  EXPECT_TRUE(parse({"--daily"}).daily);
  EXPECT_FALSE(parse({"--no-scores"}).keepScores);
  EXPECT_EQ(parse({"--scores"}).action, Options::Action::ShowScores);
  EXPECT_EQ(parse({"--scores", "--mute"}).action, Options::Action::Refuse);
}

// The seed is year * 10000 + month * 100 + day: 2026, 12 and 25 give 20261225. Going by UTC, it
// changes at the same moment everywhere.
TEST(Seed, TheDailySeedIsTheUtcDateWrittenAsYyyymmdd) {
  EXPECT_EQ(dailySeed(0), 19700101u);
  EXPECT_EQ(dailySeed(1798243199), 20261225u);  // 2026-12-25T23:59:59Z
  EXPECT_EQ(dailySeed(1798243200), 20261226u);  // one second later, the next day
}

// The seeds lie just past 16 bits, on both sides of the signed 32-bit limit and at the unsigned
// maximum, where a narrowed or signed seed would go wrong.
TEST(Seed, EveryThirtyTwoBitSeedGivesTheCLibrarysNumbers) {
  for (unsigned seed : {65536u, 20261225u, 2147483647u, 2147483648u, 4294967295u}) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    RandomGenerator game(seed);
    for (int i = 0; i < 1000; ++i) {
      // Both sequences advance one draw at a time, so after one mismatch the rest would mean
      // little; ASSERT ends the test there.
      ASSERT_EQ(game.next(), std::rand()) << "draw " << i;
    }
  }
}

}  // namespace
