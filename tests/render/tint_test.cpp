// The level tint: which palette row a level uses, and how components are scaled and rounded.
#include "render/tint.h"

#include <gtest/gtest.h>

namespace {

// Full white under each level's tint, in 31sts of full brightness per channel: the colours a
// player sees on a plain white part of the art. Every row of the palette appears, and the
// palette starts over after level 54.
struct LevelColour {
  uint16_t level;
  int red, green, blue;
};

constexpr LevelColour levelColours[] = {
    {1, 31, 31, 31},     // levels 1-4: untinted
    {4, 31, 31, 31},     // levels 1-4
    {5, 31, 28, 28},     // levels 5-9
    {9, 31, 28, 28},     // levels 5-9
    {10, 20, 31, 23},    // levels 10-14
    {15, 31, 18, 19},    // levels 15-19
    {20, 10, 28, 28},    // levels 20-24
    {25, 27, 12, 13},    // levels 25-29
    {30, 15, 15, 26},    // levels 30-34
    {35, 25, 25, 10},    // levels 35-39
    {40, 10, 20, 20},    // levels 40-44
    {45, 14, 12, 12},    // levels 45-49
    {50, 14, 6, 6},      // levels 50-54, the last row
    {54, 14, 6, 6},      // levels 50-54
    {55, 31, 31, 31},    // levels 55-59: untinted again
    {57, 31, 31, 31},    // levels 55-59
    {60, 31, 28, 28},    // levels 60-64, as 5-9
    {1000, 20, 31, 23},  // far past the table: as levels 10-14
};

TEST(Tint, WhiteTakesTheLevelsColourChangingEveryFiveLevelsAndStartingOverAtFiftyFive) {
  for (const LevelColour& c : levelColours) {
    Colour colour = tintColour(c.level, 31, 31, 31);
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    EXPECT_FLOAT_EQ(colour.red, c.red / 31.0f);
    EXPECT_FLOAT_EQ(colour.green, c.green / 31.0f);
    EXPECT_FLOAT_EQ(colour.blue, c.blue / 31.0f);
  }
}

TEST(Tint, ComponentIsFlooredBeforeTheDivision) {
  EXPECT_FLOAT_EQ(tintColour(1, 21, 0, 0).red, 21 / 31.0f);
  EXPECT_FLOAT_EQ(tintColour(10, 21, 0, 0).red, 13 / 31.0f);  // floor(21 * 20 / 31) = 13
  EXPECT_FLOAT_EQ(tintColour(10, 21, 0, 0).green, 0.0f);
  EXPECT_FLOAT_EQ(tintColour(10, 0, 15, 0).green, 15 / 31.0f);  // row 2 keeps green whole
  EXPECT_FLOAT_EQ(tintColour(50, 2, 3, 2).green, 0.0f);         // floor(3 * 6 / 31) = 0
}

}  // namespace
