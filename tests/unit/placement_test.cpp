// Laying the queue's next piece: where a tap lands on the board, what it costs, and the squares
// that refuse a piece.
#include <gtest/gtest.h>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "board_fixture.h"
#include "game/game_state.h"
#include "support/game_driver.h"

namespace {

struct TapCase {
  const char* name;
  int32_t x, y;
  int column, row;  // the square the piece lands on; -1 for none
};

constexpr TapCase tapCases[] = {
    {"one unit left of the board", 25, 100, -1, -1},
    {"one unit above the board", 100, 26, -1, -1},
    {"the board's top-left corner", 26, 27, 0, 0},
    {"the last unit of the first square", 41, 42, 0, 0},
    {"the first unit of the second square", 42, 43, 1, 1},
    {"the board's bottom-right corner", 249, 186, 13, 9},
    {"the first unit right of the board", 250, 100, -1, -1},
    {"the first unit below the board", 100, 187, -1, -1},
    {"the far corner of the screen", 256, 192, -1, -1},
    {"the queue column", 10, 100, -1, -1},
};

TEST(Placement, TapLandsOnTheSquareUnderIt) {
  Pipe piece;
  piece.type = Cross;
  for (const TapCase& tap : tapCases) {
    SCOPED_TRACE(tap.name);
    Grid grid(100);
    layOut(grid, {4, 4, SourceRight}, {11, 7, DrainLeft}, {});
    int32_t score = 0;
    bool laid = grid.placeAt(tap.x, tap.y, &piece, score);
    EXPECT_EQ(laid, tap.column >= 0);
    EXPECT_EQ(score, laid ? -1 : 0);
    for (int x = 0; x < grid.width; ++x) {
      for (int y = 0; y < grid.height; ++y) {
        if ((x == 4 && y == 4) || (x == 11 && y == 7)) {
          continue;  // the source and the drain
        }
        bool target = x == tap.column && y == tap.row;
        EXPECT_EQ(grid.cell(x, y).type, target ? Cross : Empty) << x << "," << y;
      }
    }
  }
}

struct CostCase {
  const char* name;
  uint8_t before, piece;
  int32_t cost;
};

constexpr CostCase costCases[] = {
    {"a piece on an empty square", Empty, CornerUpLeft, 1},
    {"a piece over another piece", Horizontal, Vertical, 16},
    {"a piece over an identical one", Vertical, Vertical, 16},
    {"a corner over a cross", Cross, CornerRightDown, 16},
};

TEST(Placement, LayingCostsOneOnAnEmptySquareAndSixteenOverAPiece) {
  for (const CostCase& c : costCases) {
    SCOPED_TRACE(c.name);
    Grid grid(100);
    layOut(grid, {4, 4, SourceRight}, {11, 7, DrainLeft}, {{2, 2, c.before}});
    Pipe piece;
    piece.type = c.piece;
    int32_t score = 5;
    ASSERT_TRUE(grid.placeAt(squareCentreX(2), squareCentreY(2), &piece, score));
    EXPECT_EQ(score, 5 - c.cost);
    EXPECT_EQ(grid.cell(2, 2).type, c.piece);
    EXPECT_EQ(grid.cell(2, 2).fillA, 0);
    EXPECT_EQ(grid.cell(2, 2).entryA, NoDirection);
  }
}

TEST(Placement, NoPieceLaysNothing) {
  Grid grid(100);
  int32_t score = 0;
  EXPECT_FALSE(grid.placeAt(squareCentreX(0), squareCentreY(0), nullptr, score));
  EXPECT_EQ(score, 0);
  EXPECT_EQ(grid.cell(0, 0).type, Empty);
}

// Through the real tap handling: the refused piece stays next in the queue and costs nothing.
void expectTapRefused(int column, int row) {
  uint16_t count = pipeList->count;
  uint8_t type = grid->cell(column, row).type;
  int32_t score = levelScore;
  ASSERT_NE(pipeList->nextPiece(), nullptr);  // the queue is at rest: only the square refuses
  tapSquare(column, row);
  EXPECT_EQ(pipeList->count, count);
  EXPECT_EQ(pipeList->slide, 0);
  EXPECT_EQ(grid->cell(column, row).type, type);
  EXPECT_EQ(levelScore, score);
}

TEST(Placement, TapsOnTheSourceOrTheDrainLayNothing) {
  startScriptedGame(3);
  frame();
  {
    SCOPED_TRACE("source");
    expectTapRefused(grid->sourceX, grid->sourceY);
  }
  {
    SCOPED_TRACE("drain");
    expectTapRefused(grid->drainX, grid->drainY);
  }
  tapSquare(0, 0);  // the same piece is still next, and lays on an ordinary square
  EXPECT_EQ(pipeList->count, 234);
  EXPECT_EQ(levelScore, -1);
}

TEST(Placement, ASquareTheGooHasReachedCannotBeChanged) {
  startScriptedGame(3);
  frame();
  // A source pointing right at (4, 4), and the straight that carries its goo on at (5, 4).
  layOut(*grid, {4, 4, SourceRight}, {11, 7, DrainLeft}, {});
  pipeList->pieces[pipeList->count - 1].type = Horizontal;
  tapSquare(5, 4);
  ASSERT_EQ(levelScore, -1);
  tapTimerStrip();
  while (grid->cell(5, 4).fillA == 0) {
    ASSERT_EQ(levelState, LevelPlaying);
    frame();
  }
  EXPECT_EQ(grid->cell(5, 4).entryA, Left);
  expectTapRefused(5, 4);
}

}  // namespace
