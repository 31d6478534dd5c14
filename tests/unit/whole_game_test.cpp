// A whole game played through the real frame loop, tap by tap: a path laid from the pieces as
// the queue hands them out, a win, a loss, and the series starting over.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <queue>
#include <vector>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "support/game_driver.h"

namespace {

struct PathSquare {
  int x, y;
  uint8_t piece;  // the piece that carries the goo on
  bool laid = false;
};

// The side of square a that faces its neighbour b.
int8_t sideFacing(int ax, int ay, int bx, int by) {
  for (int8_t side = 0; side < SideCount; ++side) {
    if (ax + dirStep[side][0] == bx && ay + dirStep[side][1] == by) {
      return side;
    }
  }
  return NoDirection;
}

// The shortest run of squares from the one in front of the source's outlet to the one in front
// of the drain's opening, with the piece each needs; empty if there is none.
std::vector<PathSquare> planPath(const Grid& board) {
  int8_t outlet = portDir[board.cell(board.sourceX, board.sourceY).type - 8];
  int8_t opening = portDir[board.cell(board.drainX, board.drainY).type - 8];
  int startX = board.sourceX + dirStep[outlet][0], startY = board.sourceY + dirStep[outlet][1];
  int endX = board.drainX + dirStep[opening][0], endY = board.drainY + dirStep[opening][1];

  std::array<int, BoardColumns * BoardRows> cameFrom;
  cameFrom.fill(-1);
  auto index = [&](int x, int y) { return x + board.width * y; };
  std::queue<int> frontier;
  frontier.push(index(startX, startY));
  cameFrom[index(startX, startY)] = index(startX, startY);
  while (!frontier.empty()) {
    int at = frontier.front();
    frontier.pop();
    for (int8_t side = 0; side < SideCount; ++side) {
      int x = at % board.width + dirStep[side][0], y = at / board.width + dirStep[side][1];
      bool special =
          (x == board.sourceX && y == board.sourceY) || (x == board.drainX && y == board.drainY);
      if (x < 0 || x >= board.width || y < 0 || y >= board.height || special ||
          cameFrom[index(x, y)] >= 0) {
        continue;
      }
      cameFrom[index(x, y)] = at;
      frontier.push(index(x, y));
    }
  }
  std::vector<PathSquare> path;
  if (cameFrom[index(endX, endY)] < 0) {
    return path;
  }
  for (int at = index(endX, endY);; at = cameFrom[at]) {
    path.push_back({at % board.width, at / board.width, Empty});
    if (at == index(startX, startY)) {
      break;
    }
  }
  std::reverse(path.begin(), path.end());

  for (size_t i = 0; i < path.size(); ++i) {
    PathSquare& square = path[i];
    int8_t entry =
        i == 0 ? oppositeDir[outlet] : sideFacing(square.x, square.y, path[i - 1].x, path[i - 1].y);
    int8_t exit = i + 1 == path.size()
                      ? oppositeDir[opening]
                      : sideFacing(square.x, square.y, path[i + 1].x, path[i + 1].y);
    for (uint8_t type = Vertical; type <= CornerRightDown; ++type) {
      if (pipeExit[type][entry] == exit) {
        square.piece = type;
      }
    }
  }
  return path;
}

// Runs frames until levelState reaches `state`, at most `limit` of them.
void playUntil(int16_t state, int limit) {
  for (int i = 0; i < limit && levelState != state; ++i) {
    frame();
  }
  ASSERT_EQ(levelState, state);
}

TEST(WholeGame, WinLevelOneLoseLevelTwoAndStartOver) {
  startScriptedGame(2024);
  frame();
  ASSERT_EQ(level, 1);

  // Level 1: lay the path with the pieces in the order they come; a piece the path cannot use
  // yet goes on a spare empty square off the path.
  std::vector<PathSquare> path = planPath(*grid);
  ASSERT_FALSE(path.empty());
  auto onPath = [&](int x, int y) {
    return std::any_of(path.begin(), path.end(),
                       [&](const PathSquare& s) { return s.x == x && s.y == y; });
  };
  int32_t spent = 0;
  while (std::any_of(path.begin(), path.end(), [](const PathSquare& s) { return !s.laid; })) {
    ASSERT_FALSE(grid->flowStarted) << "the countdown ran out before the path was laid";
    ASSERT_GT(pipeList->count, 0);
    uint8_t next = pipeList->pieces[pipeList->count - 1].type;
    auto fits = [&](const PathSquare& s) {
      bool straight = s.piece == Vertical || s.piece == Horizontal;
      return !s.laid && (s.piece == next || (straight && next == Cross));
    };
    auto target = std::find_if(path.begin(), path.end(), fits);
    if (target != path.end()) {
      tapSquare(target->x, target->y);
      target->laid = true;
    } else {
      int spare = 0;
      while (grid->cells[spare].type != Empty ||
             onPath(spare % BoardColumns, spare / BoardColumns)) {
        ++spare;
      }
      tapSquare(spare % BoardColumns, spare / BoardColumns);
    }
    spent += 1;
    ASSERT_EQ(levelScore, -spent);
    frames(21);  // the column's slide: the next tap can lay a piece
  }
  EXPECT_EQ(pipeList->count, 235 - spent);

  tapTimerStrip();
  ASSERT_TRUE(grid->flowStarted);
  int32_t atEntry = -spent + 7 * int32_t(path.size() + 1);
  ASSERT_GT(atEntry, 0);  // so the win has something to bank
  playUntil(LevelEndCountdown, 60 * int(path.size() + 2));
  EXPECT_EQ(levelScore, atEntry);
  EXPECT_TRUE(survived);
  EXPECT_EQ(interface->banner, BannerWin);
  tapTimerStrip();  // the goo is out: this changes nothing
  EXPECT_EQ(levelState, LevelEndCountdown - 2);
  playUntil(LevelAwaitingTap, 60);
  EXPECT_EQ(levelScore, 2 * atEntry);
  EXPECT_EQ(grid->cell(grid->drainX, grid->drainY).fillA, FILL_DONE);

  // Level 2 starts with the win banked.
  testing::internal::CaptureStdout();
  tapSquare(5, 5);
  frame();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  int32_t banked = 2 * atEntry;
  EXPECT_EQ(level, 2);
  EXPECT_EQ(totalScore, banked);
  EXPECT_EQ(levelScore, 0);
  EXPECT_EQ(grid->timerStart, 3120u);
  EXPECT_EQ(pipeList->count, 220);

  // Level 2: one piece in a corner, then the goo at once, which spills out of the source.
  tapSquare(0, 0);
  EXPECT_EQ(levelScore, -1);
  tapTimerStrip();
  playUntil(LevelEndCountdown, 100);
  EXPECT_FALSE(survived);
  EXPECT_EQ(interface->banner, BannerLoss);
  EXPECT_EQ(levelScore, 6);
  playUntil(LevelAwaitingTap, 60);

  // The tap after the loss reports the series and starts over at level 1.
  testing::internal::CaptureStdout();
  tapSquare(5, 5);
  frame();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "You died. Score: " + std::to_string(banked + 6) + "\n");
  EXPECT_EQ(level, 1);
  EXPECT_EQ(totalScore, 0);
  EXPECT_EQ(levelScore, 0);
  EXPECT_TRUE(survived);
  EXPECT_EQ(grid->timerStart, 3360u);
  EXPECT_EQ(pipeList->count, 235);
  EXPECT_EQ(interface->fade, 0);
}

}  // namespace
