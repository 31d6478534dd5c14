// The window's opening size from the monitor's content scale and the room its work area leaves.
#include "platform/window_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

// One row of the table: the inputs to scaledWindowSize and the exact size it must return.
struct SizeCase {
  const char* name;
  float scale;
  int32_t usableWidth, usableHeight;  // the work area less the window's frame, pixels
  int32_t width, height;
};

// GoogleTest finds this by argument lookup; without it a failing row would be printed as raw
// bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

// Sizes are 4k by 3k pixels. Scale 1.1 gives 512 * 1.1 / 4 = 140.8, so k is 141 and the size 564 x
// 423; a usable height of 1000 caps k at 333, so 1332 x 999.
const SizeCase sizeCases[] = {
    {"AnOrdinaryMonitorKeeps512By384", 1.0f, 1920, 1050, 512, 384},
    {"ADoubleScaleDoubles", 2.0f, 2560, 1400, 1024, 768},
    {"AQuarterMoreGives640By480", 1.25f, 1920, 1050, 640, 480},
    {"HalfAgainGives768By576", 1.5f, 1920, 1050, 768, 576},
    {"AnOddScaleRoundsToTheNearestWhole4By3", 1.1f, 1920, 1050, 564, 423},
    {"TwoThirdsMoreRoundsToo", 1.6667f, 2560, 1400, 852, 639},
    {"AScaleJustBelowOneKeeps512By384", 0.96f, 1920, 1050, 512, 384},
    {"TripleOnANarrowWorkAreaTakesTheWidthThatFits", 3.0f, 1000, 2000, 1000, 750},
    {"TripleUnderAPanelTakesTheHeightThatFits", 3.0f, 2560, 1000, 1332, 999},
    {"ASmallScreenShrinksEvenTheUnscaledWindow", 1.0f, 500, 400, 500, 375},
    {"AWorkAreaOfNothingStillGivesAWindow", 2.0f, 0, -20, 4, 3},
    {"AScaleThatIsNotANumberCountsAsOne", std::nanf(""), 1920, 1050, 512, 384},
    {"AnAbsurdScaleIsHeldToTheWorkArea", 1e30f, 3840, 2100, 2800, 2100},
};

class WindowSize : public testing::TestWithParam<SizeCase> {};

TEST_P(WindowSize, IsWhole4By3PixelsInsideTheWorkArea) {
  const SizeCase& c = GetParam();
  PixelSize size = scaledWindowSize(c.scale, c.usableWidth, c.usableHeight);
  EXPECT_EQ(size.width, c.width);
  EXPECT_EQ(size.height, c.height);
  // Checks the shape apart from the table, so a mistyped row cannot let a skewed window pass.
  EXPECT_EQ(size.width * 3, size.height * 4);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowSize, testing::ValuesIn(sizeCases),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                           // GoogleTest accepts letters, digits and underscores in these names and
                           // needs them unique within the suite.
                           return info.param.name;
                         });

}  // namespace
