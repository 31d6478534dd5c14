// The goo: its release, its run from square to square with the points it earns, the spills that
// lose a level and the drain that wins it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "board_fixture.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/level.h"
#include "support/game_driver.h"

namespace {

// What a run of frames did to the board.
struct FlowRun {
  int spilledAt = 0;       // the frame whose step returned false; 0 if none did
  int drainEnteredAt = 0;  // the first frame that reported the drain's entry; 0 if none did
  int32_t score = 0;
};

// Runs up to `frames` steps of goo, stopping after a spill, or at the drain's entry if asked.
FlowRun runFlow(Grid& grid, int frames, int32_t score = 0, bool untilDrain = false) {
  FlowRun run;
  run.score = score;
  for (int i = 1; i <= frames; ++i) {
    bool drainEntered = false;
    bool flowing = grid.updateFlow(run.score, drainEntered);
    if (drainEntered && run.drainEnteredAt == 0) {
      run.drainEnteredAt = i;
      if (untilDrain) {
        break;
      }
    }
    if (!flowing) {
      run.spilledAt = i;
      break;
    }
  }
  return run;
}

TEST(Flow, GooComesOutOneFrameAfterTheCountdownRunsOut) {
  for (uint32_t countdown : {0u, 1u, 5u, 240u}) {
    SCOPED_TRACE(countdown);
    seedRandom(2);
    Grid grid(countdown);
    const Pipe& source = grid.cell(grid.sourceX, grid.sourceY);
    int32_t score = 0;
    bool drainEntered = false;
    for (uint32_t call = 1; call <= countdown; ++call) {
      ASSERT_TRUE(grid.updateFlow(score, drainEntered));
      ASSERT_EQ(grid.timer, countdown - call);
      ASSERT_FALSE(grid.flowStarted);
      ASSERT_EQ(source.fillA, 0);
    }
    ASSERT_TRUE(grid.updateFlow(score, drainEntered));  // call N + 1 releases at its end
    EXPECT_TRUE(grid.flowStarted);
    EXPECT_EQ(grid.timer, 0u);
    EXPECT_EQ(source.fillA, 1);
    EXPECT_EQ(source.entryA, NoDirection);
    EXPECT_EQ(source.fillB, 0);
    // A new board has nothing in front of the source: it spills 59 frames after the release.
    FlowRun run = runFlow(grid, 100, score);
    EXPECT_EQ(run.spilledAt, 59);
    EXPECT_EQ(run.score, 7);
    EXPECT_EQ(source.fillA, FILL_DONE);
  }
}

TEST(Flow, TheTimerBarShrinksWithTheCountdownAndIsEmptyOnceTheGooIsOut) {
  startScriptedGame(2);
  frame();
  EXPECT_EQ(timerBarLength(), 245);  // 3359 of 3360 frames left: 245.9 of 246 units
  frames(1679);
  EXPECT_EQ(grid->timer, 1680u);
  EXPECT_EQ(timerBarLength(), 123);
  tapTimerStrip();
  EXPECT_EQ(timerBarLength(), 0);
}

TEST(Flow, SourceFacingAnEmptySquareSpillsWithSevenPointsAndThenNothingMoves) {
  Grid grid(100);
  layOut(grid, {5, 5, SourceRight}, {12, 8, DrainLeft}, {{5, 4, Vertical}, {4, 5, Horizontal}});
  grid.startFlow();
  FlowRun run = runFlow(grid, 200, 10);
  EXPECT_EQ(run.spilledAt, 59);
  EXPECT_EQ(run.score, 17);
  EXPECT_EQ(grid.cell(6, 5).fillA, 0);  // the empty square takes no goo
  FlowRun after = runFlow(grid, 200, run.score);
  EXPECT_EQ(after.spilledAt, 0);
  EXPECT_EQ(after.score, 17);
}

struct EdgeCase {
  const char* name;
  Square source, border;
  int spillFrame;  // a square entered moving right or down is advanced in its entry frame
};

constexpr EdgeCase edgeCases[] = {
    {"off the left edge", {1, 4, SourceLeft}, {0, 4, Horizontal}, 59 + 59},
    {"off the top edge", {4, 1, SourceUp}, {4, 0, Vertical}, 59 + 59},
    {"off the right edge", {12, 4, SourceRight}, {13, 4, Horizontal}, 59 + 58},
    {"off the bottom edge", {4, 8, SourceDown}, {4, 9, Vertical}, 59 + 58},
};

TEST(Flow, GooRunningOffTheBoardSpills) {
  for (const EdgeCase& c : edgeCases) {
    SCOPED_TRACE(c.name);
    Grid grid(100);
    layOut(grid, c.source, {7, 6, DrainUp}, {c.border});
    grid.startFlow();
    FlowRun run = runFlow(grid, 300);
    EXPECT_EQ(run.spilledAt, c.spillFrame);
    EXPECT_EQ(run.score, 14);  // both hand-overs earn, the one off the board too
    EXPECT_EQ(grid.cell(c.border.x, c.border.y).fillA, FILL_DONE);
  }
}

TEST(Flow, FourStraightsIntoTheDrainAddThirtyFiveAndTheFullDrainDoubles) {
  for (int32_t start : {0, 40, -20, -100}) {
    SCOPED_TRACE(start);
    Grid grid(100);
    layOut(grid, {2, 4, SourceRight}, {7, 4, DrainLeft},
           {{3, 4, Horizontal}, {4, 4, Horizontal}, {5, 4, Horizontal}, {6, 4, Horizontal}});
    grid.startFlow();
    FlowRun toEntry = runFlow(grid, 1000, start, true);
    ASSERT_NE(toEntry.drainEnteredAt, 0);
    EXPECT_EQ(toEntry.score, start + 35);  // the source and the four straights hand over
    FlowRun rest = runFlow(grid, 1000, toEntry.score);
    EXPECT_EQ(rest.spilledAt, 0);
    EXPECT_EQ(rest.score, 2 * (start + 35));
    EXPECT_EQ(grid.cell(7, 4).fillA, FILL_DONE);
  }
}

struct DrainCase {
  const char* name;
  Square source, drain;
  int fillFrames;  // frames from the drain's entry to its doubling
};

constexpr DrainCase drainCases[] = {
    {"drain open to the left", {5, 4, SourceRight}, {6, 4, DrainLeft}, 58},
    {"drain open above", {5, 3, SourceDown}, {5, 4, DrainUp}, 58},
    {"drain open to the right", {6, 4, SourceLeft}, {5, 4, DrainRight}, 59},
    {"drain open below", {5, 5, SourceUp}, {5, 4, DrainDown}, 59},
};

TEST(Flow, TheWinCountsAtTheDrainsEntryAndTheDoublingComesWhenItIsFull) {
  for (const DrainCase& c : drainCases) {
    SCOPED_TRACE(c.name);
    startScriptedGame(4);
    frame();
    layOut(*grid, c.source, c.drain, {});
    tapTimerStrip();
    ASSERT_TRUE(grid->flowStarted);
    int entryFrame = 0;
    for (int frameNumber = 1; frameNumber <= 200 && levelScore != 14; ++frameNumber) {
      frame();
      if (entryFrame == 0 && levelState == LevelEndCountdown) {
        entryFrame = frameNumber;
        EXPECT_EQ(levelScore, 7);  // the source's hand-over, not yet doubled
        EXPECT_TRUE(survived);
        EXPECT_EQ(interface->banner, BannerWin);
      }
      if (levelScore == 14) {
        EXPECT_EQ(frameNumber - entryFrame, c.fillFrames);
        EXPECT_GT(levelState, 0);  // while the end-of-level countdown still runs
      }
    }
    EXPECT_NE(entryFrame, 0);
    EXPECT_EQ(levelScore, 14);
  }
}

TEST(Flow, GooCrossingACrossASecondTimeTakesItsSecondStream) {
  // Right through the cross, round three corners, down through the cross into the drain.
  Grid grid(100);
  layOut(grid, {2, 5, SourceRight}, {3, 7, DrainUp},
         {{3, 5, Cross},
          {4, 5, CornerUpLeft},
          {4, 4, CornerDownLeft},
          {3, 4, CornerRightDown},
          {3, 6, Vertical}});
  grid.startFlow();
  FlowRun run = runFlow(grid, 1000);
  EXPECT_EQ(run.spilledAt, 0);
  EXPECT_NE(run.drainEnteredAt, 0);
  EXPECT_EQ(run.score, 2 * 7 * 7);  // seven hand-overs, the cross's two among them
  const Pipe& cross = grid.cell(3, 5);
  EXPECT_EQ(cross.entryA, Left);
  EXPECT_EQ(cross.fillA, FILL_DONE);
  EXPECT_EQ(cross.entryB, Up);
  EXPECT_EQ(cross.fillB, FILL_DONE);
  EXPECT_EQ(grid.cell(3, 6).fillA, FILL_DONE);
}

TEST(Flow, GooHandedIntoASquareWithBothStreamsInUseSpills) {
  Grid grid(100);
  layOut(grid, {2, 4, SourceRight}, {9, 8, DrainUp}, {{3, 4, Cross}});
  Pipe& cross = grid.cell(3, 4);
  cross.fillA = FILL_DONE;
  cross.entryA = Up;
  cross.fillB = FILL_DONE;  // the goo has passed it both ways already
  cross.entryB = Left;
  grid.startFlow();
  FlowRun run = runFlow(grid, 100);
  EXPECT_EQ(run.spilledAt, 59);
  EXPECT_EQ(run.score, 7);
  EXPECT_EQ(cross.fillA, FILL_DONE);
  EXPECT_EQ(cross.entryA, Up);
  EXPECT_EQ(cross.fillB, FILL_DONE);
  EXPECT_EQ(cross.entryB, Left);
}

TEST(Flow, ACrossWhoseTwoStreamsFillUpTogetherHandsThemOverOneFrameApart) {
  Grid grid(100);
  layOut(grid, {1, 1, SourceRight}, {12, 8, DrainUp},
         {{4, 4, Cross}, {5, 4, Horizontal}, {4, 5, Vertical}});
  grid.flowStarted = true;  // the goo is out: the countdown stays put
  grid.timer = 0;
  Pipe& cross = grid.cell(4, 4);
  cross.fillA = 59;
  cross.entryA = Left;
  cross.fillB = 59;
  cross.entryB = Up;
  FlowRun first = runFlow(grid, 1);
  EXPECT_EQ(first.score, 7);
  EXPECT_EQ(cross.fillA, FILL_DONE);
  EXPECT_EQ(cross.fillB, FILL_FULL);  // waits for the next frame
  EXPECT_GT(grid.cell(5, 4).fillA, 0);
  EXPECT_EQ(grid.cell(4, 5).fillA, 0);
  FlowRun second = runFlow(grid, 1, first.score);
  EXPECT_EQ(second.score, 14);
  EXPECT_EQ(cross.fillB, FILL_DONE);
  EXPECT_EQ(grid.cell(4, 5).entryA, Up);
}

struct ReplaceCase {
  const char* name;
  uint8_t replacement;
  bool spills;
  int takenX, takenY;  // a square that the goo reaches after the replaced one
};

constexpr ReplaceCase replaceCases[] = {
    {"a corner turns the goo up", CornerUpLeft, false, 4, 3},
    {"a cross carries it straight on", Cross, false, 5, 4},
    {"a piece that refuses it makes it spill", Vertical, true, 0, 0},
};

TEST(Flow, ReplacingTheSquareAheadOfTheGooChangesItsPath) {
  for (const ReplaceCase& c : replaceCases) {
    SCOPED_TRACE(c.name);
    Grid grid(100);
    layOut(grid, {2, 4, SourceRight}, {9, 8, DrainUp},
           {{3, 4, Horizontal}, {4, 4, Horizontal}, {5, 4, Horizontal}, {4, 3, Vertical}});
    grid.startFlow();
    FlowRun run = runFlow(grid, 80);  // the goo is filling (3, 4)
    ASSERT_EQ(run.spilledAt, 0);
    ASSERT_GT(grid.cell(3, 4).fillA, 0);
    ASSERT_EQ(grid.cell(4, 4).fillA, 0);
    Pipe piece;
    piece.type = c.replacement;
    EXPECT_FALSE(grid.placeAt(squareCentreX(3), squareCentreY(4), &piece, run.score));
    ASSERT_TRUE(grid.placeAt(squareCentreX(4), squareCentreY(4), &piece, run.score));
    EXPECT_EQ(run.score, 7 - 16);
    FlowRun rest = runFlow(grid, 150, run.score);
    if (c.spills) {
      EXPECT_EQ(rest.spilledAt, 117 - 80);
      EXPECT_EQ(rest.score, 7 + 7 - 16);
      EXPECT_EQ(grid.cell(4, 4).fillA, 0);
    } else {
      EXPECT_EQ(rest.spilledAt, 0);
      EXPECT_GT(grid.cell(c.takenX, c.takenY).fillA, 0);
      EXPECT_EQ(grid.cell(4, 4).entryA, Left);
    }
  }
}

struct StripCase {
  const char* name;
  int32_t x, y;
  bool releases;
};

constexpr StripCase stripCases[] = {
    {"top of the strip at the left edge", 0, 13, true},
    {"bottom of the strip at the right edge", 255, 25, true},
    {"middle of the strip", 128, 19, true},
    {"just above the strip", 128, 12, false},
    {"just below the strip", 128, 26, false},
};

TEST(Flow, TappingTheTimerStripReleasesTheGoo) {
  for (const StripCase& c : stripCases) {
    SCOPED_TRACE(c.name);
    startScriptedGame(5);
    frame();
    uint16_t pieces = pipeList->count;
    tapAt(c.x, c.y);
    EXPECT_EQ(grid->flowStarted, c.releases);
    EXPECT_EQ(grid->cell(grid->sourceX, grid->sourceY).fillA, c.releases ? 1 : 0);
    EXPECT_EQ(grid->timer, c.releases ? 0u : 3360u - 3);
    EXPECT_EQ(pipeList->count, pieces);
  }
}

TEST(Flow, TappingTheTimerStripAgainReleasesNothingMore) {
  startScriptedGame(5);
  frame();
  tapTimerStrip();
  tapTimerStrip();
  const Pipe& source = grid->cell(grid->sourceX, grid->sourceY);
  EXPECT_EQ(source.fillA, 3);  // two frames of filling since the first release
  EXPECT_EQ(source.fillB, 0);
  EXPECT_EQ(grid->timer, 0u);
}

TEST(Flow, TappingTheTimerStripAfterTheCountdownRanOutChangesNothing) {
  startScriptedGame(5);
  frames(3360 + 1);  // the first frame made the board; the goo is out at the end of this one
  const Pipe& source = grid->cell(grid->sourceX, grid->sourceY);
  ASSERT_TRUE(grid->flowStarted);
  ASSERT_EQ(source.fillA, 1);
  tapTimerStrip();
  EXPECT_EQ(source.fillA, 3);
  EXPECT_EQ(source.fillB, 0);
}

}  // namespace
