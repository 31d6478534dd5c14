// The queue of pieces: what it holds, the slide after each placement that keeps the next piece
// out of reach, and the ten pieces the column shows.
#include <gtest/gtest.h>

#include <vector>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "board_fixture.h"
#include "game/game_state.h"
#include "game/touch_state.h"
#include "support/game_driver.h"

namespace {

TEST(Queue, EachPieceIsAPlainPipeFromItsOwnDraw) {
  scriptDraws({0, 1, 2, 3, 4, 5, 6, 7, 13, 19});
  PipeList queue(10, scriptedDraw);
  EXPECT_EQ(scriptedDrawsTaken, 10u);
  ASSERT_EQ(queue.count, 10);
  const uint8_t expected[] = {Vertical,      Horizontal,      CornerDownLeft, CornerUpLeft,
                              CornerUpRight, CornerRightDown, Cross,          Vertical,
                              Cross,         CornerRightDown};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(queue.pieces[i].type, expected[i]) << "piece " << i;
    EXPECT_EQ(queue.pieces[i].x, 0);
    EXPECT_EQ(queue.pieces[i].y, 0);
    EXPECT_EQ(queue.pieces[i].fillA, 0);
  }
  EXPECT_EQ(queue.nextPiece(), &queue.pieces[9]);  // the last piece is laid first
}

TEST(Queue, SlideRunsDownFromSixtyInTwentyThreeSteps) {
  PipeList queue(5);
  EXPECT_EQ(queue.slide, 0);
  queue.consume();
  EXPECT_EQ(queue.count, 4);
  std::vector<int> slides{queue.slide};
  while (queue.slide != 0 && slides.size() < 100) {
    queue.stepSlide();
    slides.push_back(queue.slide);
  }
  EXPECT_EQ(slides, (std::vector<int>{60, 53, 47, 42, 37, 33, 29, 26, 23, 20, 17, 15,
                                      13, 11, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0}));
  queue.stepSlide();
  EXPECT_EQ(queue.slide, 0);  // at rest it stays at rest
}

TEST(Queue, NoPieceWhileTheColumnSlidesOrWhenItIsEmpty) {
  PipeList queue(1);
  ASSERT_NE(queue.nextPiece(), nullptr);
  queue.consume();
  EXPECT_EQ(queue.nextPiece(), nullptr);
  for (int i = 0; i < 30; ++i) {
    queue.stepSlide();
  }
  EXPECT_EQ(queue.slide, 0);
  EXPECT_EQ(queue.nextPiece(), nullptr);
}

// Puts a tap into the touch sample the next frame acts on, as if it had been sampled at the end
// of the frame before. A real press cannot do this in the frame after another tap was handled:
// the button has to be seen up for one sample in between.
void sampleTapOn(int column, int row) {
  touchState.held = true;
  touchState.tapped = true;
  touchState.tapLatch = true;
  touchState.touchX = squareCentreX(column);
  touchState.touchY = squareCentreY(row);
}

TEST(Queue, AfterAPlacementTheNextPieceCanBeLaidOnlyTwentyThreeFramesLater) {
  for (int later = 1; later <= 23; ++later) {
    SCOPED_TRACE(later);
    startScriptedGame(6);
    frame();
    sampleTapOn(0, 0);
    frame();  // frame n lays the first piece
    ASSERT_EQ(pipeList->count, 234);
    ASSERT_EQ(levelScore, -1);
    frames(later - 1);
    sampleTapOn(0, 1);
    frame();  // frame n + later
    bool laid = later == 23;
    EXPECT_EQ(grid->cell(0, 1).type != Empty, laid);
    EXPECT_EQ(pipeList->count, laid ? 233 : 234);
    EXPECT_EQ(levelScore, laid ? -2 : -1);
  }
}

struct WindowCase {
  const char* name;
  uint16_t length;
  int placements;
  int8_t slide;
  uint16_t first, blank;
  int32_t topOfFirstShown;  // the top edge of the highest piece shown
};

constexpr WindowCase windowCases[] = {
    {"a full queue shows its last ten", 50, 0, 0, 40, 0, 27},
    {"after a placement it shows one further down", 50, 1, 0, 39, 0, 27},
    {"right after a placement the column is a slot higher", 50, 1, 60, 39, 0, 11},
    {"halfway through the slide it is half a slot higher", 50, 1, 30, 39, 0, 19},
    {"four steps from rest it is one unit higher", 50, 1, 4, 39, 0, 26},
    {"three steps from rest it is drawn at rest", 50, 1, 3, 39, 0, 27},
    {"ten pieces fill the column", 10, 0, 0, 0, 0, 27},
    {"three pieces sit at the bottom under seven blanks", 3, 0, 0, 0, 7, 27 + 7 * 16},
    {"three pieces mid-slide", 4, 1, 30, 0, 7, 27 + 7 * 16 - 8},
    {"an empty queue shows ten blanks", 0, 0, 0, 0, 10, 0},
};

TEST(Queue, TheColumnShowsTheTenPiecesNearestTheEnd) {
  for (const WindowCase& c : windowCases) {
    SCOPED_TRACE(c.name);
    PipeList queue(c.length);
    for (int i = 0; i < c.placements; ++i) {
      queue.consume();
    }
    queue.slide = c.slide;
    EXPECT_EQ(queue.firstVisible(), c.first);
    EXPECT_EQ(queue.blankSlots(), c.blank);
    int shown = queue.count - queue.firstVisible();
    EXPECT_EQ(shown + queue.blankSlots(), 10);
    if (shown > 0) {
      EXPECT_EQ(queue.slotTop(0), c.topOfFirstShown);
      // The next piece is always the bottom one: level with the board's bottom row at rest.
      EXPECT_EQ(queue.slotTop(shown - 1), c.topOfFirstShown + 16 * (shown - 1));
      EXPECT_EQ(queue.slotTop(shown - 1) + 16 * queue.slide / 60, 171);
    }
  }
}

TEST(Queue, AnEmptyQueueLaysNothing) {
  startScriptedGame(6);
  frame();
  delete pipeList;
  pipeList = new PipeList(0);
  tapSquare(0, 0);
  EXPECT_EQ(grid->cell(0, 0).type, Empty);
  EXPECT_EQ(levelScore, 0);
  EXPECT_EQ(pipeList->count, 0);
  EXPECT_EQ(pipeList->slide, 0);
}

struct MissCase {
  const char* name;
  int32_t x, y;
};

constexpr MissCase missCases[] = {
    {"left of the board", 25, 100},    {"right of the board", 250, 100},
    {"below the board", 100, 187},     {"between the strip and the board", 100, 26},
    {"the screen's top corner", 0, 0}, {"on the queue column", 12, 180},
};

TEST(Queue, ATapThatMissesTheBoardUsesNoPiece) {
  for (const MissCase& c : missCases) {
    SCOPED_TRACE(c.name);
    startScriptedGame(6);
    frame();
    tapAt(c.x, c.y);
    EXPECT_EQ(pipeList->count, 235);
    EXPECT_EQ(pipeList->slide, 0);
    EXPECT_EQ(levelScore, 0);
    EXPECT_FALSE(grid->flowStarted);
  }
}

}  // namespace
