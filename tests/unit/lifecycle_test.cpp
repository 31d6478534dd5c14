// Levels: how hard each one is, what is banked between them, the report of a lost series, the
// end of a level with its banner, and the taps that start the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "board_fixture.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "support/game_driver.h"

namespace {

TEST(Lifecycle, TheFirstFrameStartsLevelOne) {
  startScriptedGame(8);
  testing::internal::CaptureStdout();
  frame();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(level, 1);
  EXPECT_EQ(levelState, LevelPlaying);
  EXPECT_EQ(totalScore, 0);
  EXPECT_EQ(levelScore, 0);
  EXPECT_TRUE(survived);
  EXPECT_EQ(grid->timerStart, 3360u);
  EXPECT_EQ(grid->timer, 3360u - 1);  // the first frame already counted once
  EXPECT_EQ(pipeList->count, 235);
  EXPECT_EQ(pipeList->slide, 0);
  EXPECT_EQ(interface->fade, 0);
  EXPECT_EQ(interface->banner, BannerLoss);
}

TEST(Lifecycle, TheBoardTakesItsRandomDrawsBeforeTheQueue) {
  startScriptedGame(8);
  frame();
  seedRandom(8);
  Grid board(3360);
  PipeList queue(235);
  EXPECT_EQ(grid->sourceX, board.sourceX);
  EXPECT_EQ(grid->sourceY, board.sourceY);
  EXPECT_EQ(grid->drainX, board.drainX);
  EXPECT_EQ(grid->drainY, board.drainY);
  EXPECT_EQ(grid->cell(grid->sourceX, grid->sourceY).type,
            board.cell(board.sourceX, board.sourceY).type);
  EXPECT_EQ(grid->cell(grid->drainX, grid->drainY).type,
            board.cell(board.drainX, board.drainY).type);
  for (int i = 0; i < 235; ++i) {
    ASSERT_EQ(pipeList->pieces[i].type, queue.pieces[i].type) << "piece " << i;
  }
}

// Level -> countdown frames and pieces in the queue: each level up to 14 is four seconds
// (240 frames) shorter and has 15 pieces fewer; from level 14 on they stay at 240 and 50.
struct Difficulty {
  uint16_t level;
  uint32_t countdown;
  uint16_t pieces;
};

constexpr Difficulty difficulties[] = {
    {1, 3360, 235}, {2, 3120, 220}, {5, 2400, 175}, {10, 1200, 100},
    {13, 480, 55},  {14, 240, 50},  {15, 240, 50},  {30, 240, 50},
};

TEST(Lifecycle, LaterLevelsHaveAShorterCountdownAndFewerPiecesUntilLevelFourteen) {
  for (const Difficulty& d : difficulties) {
    SCOPED_TRACE(d.level);
    startScriptedGame(8);
    level = d.level - 1;
    frame();
    EXPECT_EQ(level, d.level);
    EXPECT_EQ(grid->timerStart, d.countdown);
    EXPECT_EQ(pipeList->count, d.pieces);
  }
}

// Runs the frames of the end-of-level countdown, after which a tap starts the next level.
void runOutTheCountdown() {
  for (int i = 0; i < 100 && levelState != LevelAwaitingTap; ++i) {
    frame();
  }
  ASSERT_EQ(levelState, LevelAwaitingTap);
}

struct EndCase {
  const char* name;
  uint16_t level;
  int32_t levelScore, totalScore;
  bool won;
  uint16_t nextLevel;
  int32_t nextTotal;
  uint32_t nextCountdown;  // frames
  const char* console;     // printed when the next level starts
};

const EndCase endCases[] = {
    {"a won level banks its score", 1, 40, 0, true, 2, 40, 3120, ""},
    {"a won level with a negative score banks nothing", 3, -25, 100, true, 4, 100, 2640, ""},
    {"a lost series reports its total with the last level's score", 7, 12, 300, false, 1, 0, 3360,
     "You died. Score: 312\n"},
    {"a lost level with a negative score adds nothing to the report", 7, -30, 300, false, 1, 0,
     3360, "You died. Score: 300\n"},
    {"losing level one starts level one again", 1, 5, 0, false, 1, 0, 3360, "You died. Score: 5\n"},
    {"winning level fourteen keeps the shortest countdown", 14, 9, 0, true, 15, 9, 240, ""},
};

TEST(Lifecycle, TheNextLevelBanksAPositiveScoreAndReportsALostSeries) {
  for (const EndCase& c : endCases) {
    SCOPED_TRACE(c.name);
    startScriptedGame(8);
    level = c.level - 1;
    frame();
    ASSERT_EQ(level, c.level);
    totalScore = c.totalScore;
    levelScore = c.levelScore;
    testing::internal::CaptureStdout();
    endLevel(c.won);
    runOutTheCountdown();
    tapSquare(3, 3);
    EXPECT_EQ(levelState, LevelStartDue);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // nothing at the end itself
    testing::internal::CaptureStdout();
    frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console);
    EXPECT_EQ(level, c.nextLevel);
    EXPECT_EQ(totalScore, c.nextTotal);
    EXPECT_EQ(levelScore, 0);
    EXPECT_TRUE(survived);
    EXPECT_EQ(levelState, LevelPlaying);
    EXPECT_EQ(grid->timerStart, c.nextCountdown);
    EXPECT_EQ(interface->fade, 0);
  }
}

struct WaitingTap {
  const char* name;
  int32_t x, y;
};

const WaitingTap waitingTaps[] = {
    {"on an empty square", squareCentreX(0), squareCentreY(0)},
    {"on the timer strip", 128, 19},
    {"off the board", 5, 100},
};

TEST(Lifecycle, ATapAfterTheCountdownOnlyStartsTheNextLevel) {
  for (const WaitingTap& tap : waitingTaps) {
    SCOPED_TRACE(tap.name);
    startScriptedGame(8);
    frame();
    endLevel(true);
    runOutTheCountdown();
    const Grid* board = grid;
    tapAt(tap.x, tap.y);
    EXPECT_EQ(levelState, LevelStartDue);
    EXPECT_EQ(grid, board);  // the level starts at the next frame
    EXPECT_EQ(grid->cell(0, 0).type, Empty);
    EXPECT_FALSE(grid->flowStarted);
    EXPECT_EQ(pipeList->count, 235);
    EXPECT_EQ(levelScore, 0);
    frame();
    EXPECT_EQ(level, 2);
    EXPECT_EQ(levelState, LevelPlaying);
  }
}

// Releases the goo on a fresh board, whose source faces an empty square, and runs the frames up
// to its spill.
void spillTheGoo() {
  tapTimerStrip();
  for (int i = 0; i < 100 && levelState == LevelPlaying; ++i) {
    frame();
  }
  ASSERT_EQ(levelState, LevelEndCountdown);
}

TEST(Lifecycle, TapsDuringTheCountdownStillActOnTheBoard) {
  startScriptedGame(8);
  frame();
  spillTheGoo();
  ASSERT_EQ(levelScore, 7);
  tapSquare(0, 0);
  EXPECT_EQ(grid->cell(0, 0).type, pipeList->pieces[234].type);
  EXPECT_EQ(levelScore, 7 - 1);
  frames(21);
  tapSquare(0, 0);  // the slide has ended: this replaces it
  EXPECT_EQ(levelScore, 7 - 1 - 16);
  EXPECT_EQ(pipeList->count, 233);
  const Pipe& source = grid->cell(grid->sourceX, grid->sourceY);
  tapTimerStrip();  // the goo is out already
  EXPECT_EQ(source.fillA, FILL_DONE);
  EXPECT_EQ(source.fillB, 0);
  EXPECT_EQ(levelScore, 7 - 1 - 16);
  EXPECT_EQ(levelState, 60 - 2 - 21 - 2 - 2);
}

struct OutcomeCase {
  const char* name;
  bool won;
};

constexpr OutcomeCase outcomes[] = {{"a win", true}, {"a loss", false}};

TEST(LevelEnd, TheLevelEndsOnceAndItsBannerFadesInAndStays) {
  for (const OutcomeCase& c : outcomes) {
    SCOPED_TRACE(c.name);
    startScriptedGame(9);
    frame();
    if (c.won) {
      layOut(*grid, {5, 4, SourceRight}, {6, 4, DrainLeft}, {});
    } else {
      layOut(*grid, {5, 4, SourceRight}, {12, 4, DrainLeft}, {});
    }
    tapTimerStrip();
    for (int i = 0; i < 100 && levelState == LevelPlaying; ++i) {
      frame();
    }
    // The frame that ended the level has already stepped the banner once.
    EXPECT_EQ(levelState, 60);  // a second of countdown before a tap can start the next level
    EXPECT_EQ(survived, c.won);
    EXPECT_EQ(interface->banner, c.won ? BannerWin : BannerLoss);
    EXPECT_EQ(interface->fade, 29);
    EXPECT_EQ(interface->fadeLength, 30);
    for (int i = 1; i <= 200; ++i) {
      frame();
      ASSERT_EQ(levelState, std::max(0, 60 - i));  // the drain filling ends nothing
      ASSERT_EQ(interface->fade, std::max(2, 29 - i));
      ASSERT_EQ(survived, c.won);
    }
    EXPECT_EQ(levelScore, c.won ? 14 : 7);
  }
}

}  // namespace
