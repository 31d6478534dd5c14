// The keyboard as a second stylus: the cursor keys, Space and Enter turned into touch samples,
// the cursor on a new board, and a whole level won without the mouse.
#include "game/keyboard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/level.h"
#include "game/touch_state.h"
#include "platform/platform.h"
#include "scripted_samples.h"
#include "support/game_driver.h"
#include "support/scripted_platform.h"

namespace {

constexpr bool Press = true;
constexpr bool Release = false;

// The pointer rests here through every case; a mouse tap lands here.
constexpr int32_t PointerX = 50;
constexpr int32_t PointerY = 60;

// One sample: the keys pressed and the button's presses and releases since the last one, and
// what the sample and the cursor must then show. Positions are checked in samples that tap.
struct KeySample {
  std::vector<Key> keys;
  std::vector<bool> button;
  bool pointerMoves;
  bool tapped;
  int32_t x, y;  // the tap, virtual-screen units
  int column, row;
  bool shown;
};

struct KeyCase {
  const char* name;
  std::vector<KeySample> samples;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// The middle of square (column, row), where Space taps.
constexpr int32_t centreX(int column) { return BoardOriginX + SquareSize * column + 8; }
constexpr int32_t centreY(int row) { return BoardOriginY + SquareSize * row + 8; }
constexpr int32_t StripX = 128;  // where Enter taps: the middle of the timer strip
constexpr int32_t StripY = 19;

const std::vector<Key> EightLeft(8, Key::Left), SixUp(6, Key::Up), SixteenRight(16, Key::Right),
    TwelveDown(12, Key::Down);

// Every case starts with the cursor hidden on square (5, 4).
const KeyCase keyCases[] = {
    {"SpaceTapsTheMiddleOfTheCursorsSquare",
     {{{Key::Space}, {}, false, true, centreX(5), centreY(4), 5, 4, true},
      {{}, {}, false, false, 0, 0, 5, 4, true}}},  // pressed and let go in one frame: one tap
    {"TheCursorKeysMoveOneSquareAPressWithoutTapping",
     {{{Key::Right}, {}, false, false, 0, 0, 6, 4, true},
      {{Key::Down, Key::Down}, {}, false, false, 0, 0, 6, 6, true},
      {{Key::Left, Key::Up}, {}, false, false, 0, 0, 5, 5, true}}},
    {"AHeldCursorKeyRepeatsAcrossFrames",
     {{{Key::Right}, {}, false, false, 0, 0, 6, 4, true},
      {{}, {}, false, false, 0, 0, 6, 4, true},  // held, before the desktop's repeat starts
      {{Key::Right}, {}, false, false, 0, 0, 7, 4, true},
      {{Key::Right}, {}, false, false, 0, 0, 8, 4, true},
      {{Key::Space}, {}, false, true, centreX(8), centreY(4), 8, 4, true}}},
    {"SpaceTapsWhereTheCursorStoodWhenItWentDown",
     {{{Key::Right, Key::Space, Key::Right}, {}, false, true, centreX(6), centreY(4), 7, 4, true}}},
    {"TheCursorStopsAtTheBoardsEdgesAndDoesNotWrap",
     {{EightLeft, {}, false, false, 0, 0, 0, 4, true},
      {SixUp, {}, false, false, 0, 0, 0, 0, true},
      {{Key::Space}, {}, false, true, centreX(0), centreY(0), 0, 0, true},
      {SixteenRight, {}, false, false, 0, 0, 13, 0, true},
      {TwelveDown, {}, false, false, 0, 0, 13, 9, true},
      {{Key::Space}, {}, false, true, centreX(13), centreY(9), 13, 9, true}}},
    {"EnterTapsTheTimerStripWithoutShowingTheCursor",
     {{{Key::Enter}, {}, false, true, StripX, StripY, 5, 4, false}}},
    {"TwoTapKeysInOneFrameTapOnceTheFirst",
     {{{Key::Enter, Key::Space}, {}, false, true, StripX, StripY, 5, 4, true},
      {{Key::Space, Key::Enter}, {}, false, true, centreX(5), centreY(4), 5, 4, true}}},
    {"AKeyAndAClickInOneFrameTapOnceAtThePointer",
     {{{Key::Space}, {Press, Release}, false, true, PointerX, PointerY, 5, 4, true},
      {{}, {}, false, false, 0, 0, 5, 4, true}}},
    {"SpaceWhileTheButtonIsHeldTapsTheCursorsSquare",
     {{{}, {Press}, false, true, PointerX, PointerY, 5, 4, false},
      {{Key::Space}, {}, false, true, centreX(5), centreY(4), 5, 4, true},
      {{}, {Release}, false, false, 0, 0, 5, 4, true}}},
    {"TheMouseMovingOrClickingHidesTheCursorAndAnArrowKeyOrSpaceShowsItAgain",
     {{{Key::Up}, {}, false, false, 0, 0, 5, 3, true},
      {{}, {}, true, false, 0, 0, 5, 3, false},
      {{Key::Up}, {}, true, false, 0, 0, 5, 2, true},  // a key in the same frame shows it
      {{}, {Press, Release}, false, true, PointerX, PointerY, 5, 2, false},
      // Space lays where the cursor stands: the player sees where that was.
      {{Key::Space}, {}, false, true, centreX(5), centreY(2), 5, 2, true}}},
    {"APauseKeyEndsTheFramesKeys",
     {{{Key::Right, Key::Pause, Key::Right, Key::Space}, {}, false, false, 0, 0, 6, 4, true}}},
};

class KeysToSamples : public testing::TestWithParam<KeyCase> {};

TEST_P(KeysToSamples, EachFramesKeysGiveItsSample) {
  resetScriptedPlatform();
  touchState = TouchState{};
  resetKeyboard();
  aimKeyCursor(4, 4, SourceRight);
  scripted.pointerX = PointerX;
  scripted.pointerY = PointerY;
  runSamples(
      GetParam().samples,
      [](const KeySample& s) {
        scripted.keys = s.keys;
        scripted.buttonEvents = s.button;
        scripted.pointerMoves = s.pointerMoves;
      },
      [] { liveFeed.sample(0, touchState); },
      [](const KeySample& s) {
        EXPECT_EQ(touchState.tapped, s.tapped);
        if (s.tapped) {
          EXPECT_EQ(touchState.touchX, s.x);
          EXPECT_EQ(touchState.touchY, s.y);
        }
        EXPECT_EQ(keyCursor.column, s.column);
        EXPECT_EQ(keyCursor.row, s.row);
        EXPECT_EQ(keyCursor.shown, s.shown);
      });
}

INSTANTIATE_TEST_SUITE_P(Table, KeysToSamples, testing::ValuesIn(keyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                           return info.param.name;
                         });

TEST(KeyCursor, EachNewBoardPutsItHiddenOnTheSquareTheSourceLeavesInto) {
  // Seeds until every direction of source has been seen.
  std::set<uint8_t> sourceTypes;
  for (unsigned seed = 1; sourceTypes.size() < 4 && seed < 200; ++seed) {
    startScriptedGame(seed);
    frame();
    uint8_t type = grid->cell(grid->sourceX, grid->sourceY).type;
    sourceTypes.insert(type);
    int dx = type == SourceRight ? 1 : type == SourceLeft ? -1 : 0;
    int dy = type == SourceDown ? 1 : type == SourceUp ? -1 : 0;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    EXPECT_EQ(keyCursor.column, grid->sourceX + dx);
    EXPECT_EQ(keyCursor.row, grid->sourceY + dy);
    EXPECT_FALSE(keyCursor.shown);
  }
  EXPECT_EQ(sourceTypes.size(), 4u);
}

TEST(KeyCursor, TheNextLevelPutsItBackInFrontOfItsSource) {
  startScriptedGame(3);
  frame();
  scripted.keys = {Key::Down, Key::Down, Key::Left};
  frame();
  scripted.keys = {Key::Enter};  // the goo now, to reach the level's end quickly
  frames(2);
  while (levelState != LevelAwaitingTap) {
    frame();
  }
  scripted.keys = {Key::Space};  // after a level's end a tap key starts the next, as any tap
  frames(3);                     // sampled, acted on, and the level starts
  EXPECT_EQ(levelState, LevelPlaying);
  uint8_t type = grid->cell(grid->sourceX, grid->sourceY).type;
  int dx = type == SourceRight ? 1 : type == SourceLeft ? -1 : 0;
  int dy = type == SourceDown ? 1 : type == SourceUp ? -1 : 0;
  EXPECT_EQ(keyCursor.column, grid->sourceX + dx);
  EXPECT_EQ(keyCursor.row, grid->sourceY + dy);
}

// Lays a piece with the keys alone: the cursor walked to the square, then Space.
void layWithKeys(int column, int row) {
  std::vector<Key> keys;
  for (int c = keyCursor.column; c < column; ++c)
    keys.push_back(Key::Right);
  for (int c = keyCursor.column; c > column; --c)
    keys.push_back(Key::Left);
  for (int r = keyCursor.row; r < row; ++r)
    keys.push_back(Key::Down);
  for (int r = keyCursor.row; r > row; --r)
    keys.push_back(Key::Up);
  keys.push_back(Key::Space);
  scripted.keys = keys;
  frames(2);  // sampled, then acted on
}

// Runs frames until levelState reaches `state`, at most `limit` of them.
void playUntil(int16_t state, int limit) {
  for (int i = 0; i < limit && levelState != state; ++i) {
    frame();
  }
  ASSERT_EQ(levelState, state);
}

TEST(KeyboardPlay, AWholeLevelIsWonAndTheNextStartedWithoutTheMouse) {
  startScriptedGame(11);
  frame();
  // Two straight pieces carry the goo from the source into the drain; every other piece the
  // queue hands out goes on a spare square at the bottom of the board.
  moveSourceAndDrain(1, 1, SourceRight, 4, 1, DrainLeft);
  std::vector<std::pair<int, int>> path = {{3, 1}, {2, 1}};
  int spare = 0;
  int32_t spent = 0;
  while (!path.empty()) {
    ASSERT_FALSE(grid->flowStarted) << "the countdown ran out before the path was laid";
    uint8_t next = pipeList->pieces[pipeList->count - 1].type;
    if (next == Horizontal || next == Cross) {
      layWithKeys(path.back().first, path.back().second);
      path.pop_back();
    } else {
      layWithKeys(spare % BoardColumns, 6 + spare / BoardColumns);
      ++spare;
    }
    ASSERT_EQ(levelScore, -++spent);
    frames(21);  // the column's slide
  }
  scripted.keys = {Key::Enter};
  frames(2);
  ASSERT_TRUE(grid->flowStarted);
  playUntil(LevelEndCountdown, 60 * 4);
  EXPECT_TRUE(survived);
  EXPECT_EQ(interface->banner, BannerWin);
  playUntil(LevelAwaitingTap, 60);
  int32_t won = levelScore;
  EXPECT_GT(won, 0);
  scripted.keys = {Key::Space};
  frames(3);
  EXPECT_EQ(level, 2);
  EXPECT_EQ(totalScore, won);
  EXPECT_EQ(levelState, LevelPlaying);
}

}  // namespace
