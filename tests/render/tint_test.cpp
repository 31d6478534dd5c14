// The level tint: which palette row a level uses, and how components are scaled and rounded.
#include "render/tint.h"

#include <gtest/gtest.h>

namespace {

TEST(Tint, PaletteRowChangesEveryFiveLevelsAndWrapsAfterEleven) {
  struct Case {
    uint16_t level;
    int row;
  };
  for (Case c : {Case{1, 0},
                 {4, 0},
                 {5, 1},
                 {9, 1},
                 {10, 2},
                 {50, 10},
                 {54, 10},
                 {55, 0},
                 {59, 0},
                 {60, 1}}) {
    Colour colour = tintColour(c.level, 31, 31, 31);
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    EXPECT_FLOAT_EQ(colour.red, tintPalette[c.row][0] / 31.0f);
    EXPECT_FLOAT_EQ(colour.green, tintPalette[c.row][1] / 31.0f);
    EXPECT_FLOAT_EQ(colour.blue, tintPalette[c.row][2] / 31.0f);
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
