// A new board: one source and one drain, off the border and at least seven squares apart, and
// the order in which the board takes its random draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "board/grid.h"
#include "board_fixture.h"

namespace {

TEST(BoardGeneration, EveryBoardHasOneSourceAndOneDrainFarApartOffTheBorder) {
  for (unsigned seed = 1; seed <= 2000; ++seed) {
    SCOPED_TRACE(seed);
    seedRandom(seed);
    Grid grid(500);
    ASSERT_EQ(grid.width, 14);
    ASSERT_EQ(grid.height, 10);
    EXPECT_EQ(grid.timer, 500u);
    EXPECT_EQ(grid.timerStart, 500u);
    EXPECT_FALSE(grid.flowStarted);
    ASSERT_GE(grid.sourceX, 1);
    ASSERT_LE(grid.sourceX, 12);
    ASSERT_GE(grid.sourceY, 1);
    ASSERT_LE(grid.sourceY, 8);
    ASSERT_GE(grid.drainX, 1);
    ASSERT_LE(grid.drainX, 12);
    ASSERT_GE(grid.drainY, 1);
    ASSERT_LE(grid.drainY, 8);
    int dx = grid.sourceX - grid.drainX;
    int dy = grid.sourceY - grid.drainY;
    ASSERT_GE(dx * dx + dy * dy, 49);

    for (int x = 0; x < grid.width; ++x) {
      for (int y = 0; y < grid.height; ++y) {
        const Pipe& square = grid.cell(x, y);
        ASSERT_EQ(square.x, x);
        ASSERT_EQ(square.y, y);
        ASSERT_EQ(square.fillA, 0);
        ASSERT_EQ(square.fillB, 0);
        ASSERT_EQ(square.entryA, NoDirection);
        ASSERT_EQ(square.entryB, NoDirection);
        if (x == grid.sourceX && y == grid.sourceY) {
          ASSERT_GE(square.type, SourceRight);
          ASSERT_LE(square.type, SourceUp);
        } else if (x == grid.drainX && y == grid.drainY) {
          ASSERT_GE(square.type, DrainRight);
          ASSERT_LE(square.type, DrainUp);
        } else {
          ASSERT_EQ(square.type, Empty) << "square " << x << "," << y;
        }
      }
    }
  }
}

struct DrawCase {
  const char* name;
  std::vector<int> draws;  // every draw the board may take, in order
  int sourceX, sourceY, drainX, drainY;
  uint8_t sourceType, drainType;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class BoardDraws : public testing::TestWithParam<DrawCase> {};

TEST_P(BoardDraws, TakesEachDrawInOrder) {
  const DrawCase& c = GetParam();
  scriptDraws(c.draws);
  Grid grid(100, scriptedDraw);
  EXPECT_EQ(scriptedDrawsTaken, c.draws.size());
  EXPECT_EQ(grid.sourceX, c.sourceX);
  EXPECT_EQ(grid.sourceY, c.sourceY);
  EXPECT_EQ(grid.drainX, c.drainX);
  EXPECT_EQ(grid.drainY, c.drainY);
  EXPECT_EQ(grid.cell(c.sourceX, c.sourceY).type, c.sourceType);
  EXPECT_EQ(grid.cell(c.drainX, c.drainY).type, c.drainType);
}

// A position draw r gives column r % 12 + 1 and row r % 8 + 1; an orientation draw r gives
// r % 4 added to the first source or drain type.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardDraws,
    testing::Values(
        // (1,1) and (7,4) are 45 apart squared: too close, so all four are drawn again.
        DrawCase{"TooCloseRedrawsAllFourPositions",
                 {0, 0, 6, 3, /* retry */ 14, 11, 23, 15, /* types */ 5, 6},
                 3,
                 4,
                 12,
                 8,
                 SourceDown,
                 DrainLeft},
        DrawCase{"SourceInAnEarlierColumnDrawsItsOrientationFirst",
                 {1, 4, 9, 2, 3, 0},
                 2,
                 5,
                 10,
                 3,
                 SourceUp,
                 DrainRight},
        DrawCase{"DrainInAnEarlierColumnDrawsItsOrientationFirst",
                 {9, 2, 1, 4, 3, 0},
                 10,
                 3,
                 2,
                 5,
                 SourceRight,
                 DrainUp},
        // Seven rows apart in one column is exactly far enough; the upper square comes first.
        DrawCase{"SameColumnTheUpperOneDrawsFirst",
                 {4, 7, 4, 0, 1, 2},
                 5,
                 8,
                 5,
                 1,
                 SourceLeft,
                 DrainDown}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

}  // namespace
