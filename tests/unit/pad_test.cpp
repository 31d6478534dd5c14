// The gamepad through the real frame loop, one scripted reading of the pad a frame: the d-pad and
// the stick move the cursor and repeat while held, South lays, West and North release the goo,
// Start pauses and resumes, Back opens the help, and a pad unplugged while in use pauses the game.
#include "game/pad.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

#include "board/grid.h"
#include "board/pipe.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/keyboard.h"
#include "game/panel.h"
#include "game/touch_state.h"
#include "support/game_driver.h"
#include "support/scripted_platform.h"

namespace {

using B = PadButton;

PadState pad(std::initializer_list<PadButton> buttons, float stickX = 0, float stickY = 0) {
  PadState state{true, 0, stickX, stickY};
  for (PadButton button : buttons) {
    state.buttons |= static_cast<uint16_t>(1u << static_cast<int>(button));
  }
  return state;
}

const PadState Unplugged{};
const PadState Idle = pad({});

// One step: the pad as it reads for `frames` frames (with, in the first, the mouse moving when
// mouse is set), then what the last of them shows.
struct PadStep {
  PadState pad;
  int frames;
  bool mouse;
  int column, row;  // the cursor's square
  bool tapped;      // a sample of the step tapped (the last: a tap is kept until sampled over)...
  int32_t x, y;     // ...here, in virtual-screen units
  bool paused;      // the game is paused from the next frame on
};

struct PadCase {
  const char* name;
  std::vector<PadStep> steps;
};

void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }

constexpr int32_t centreX(int column) { return BoardOriginX + SquareSize * column + 8; }
constexpr int32_t centreY(int row) { return BoardOriginY + SquareSize * row + 8; }
constexpr int32_t StripX = 128;  // the middle of the timer strip, where Enter taps
constexpr int32_t StripY = 19;

// Every case starts on level 1 with the cursor on square (2, 4) and an idle pad plugged in.
const PadCase padCases[] = {
    {"TheDpadMovesTheCursorOneSquareAPress",
     {{pad({B::Right}), 1, false, 3, 4, false, 0, 0, false},
      {Idle, 1, false, 3, 4, false, 0, 0, false},
      {pad({B::Down}), 1, false, 3, 5, false, 0, 0, false},
      {Idle, 1, false, 3, 5, false, 0, 0, false},
      {pad({B::Left}), 1, false, 2, 5, false, 0, 0, false},
      {pad({}), 1, false, 2, 5, false, 0, 0, false},
      {pad({B::Up}), 1, false, 2, 4, false, 0, 0, false}}},
    {"TheStickMovesTheWayItLeansMostAndNotBeforeHalfway",
     {{pad({}, 0.4f, -0.45f), 1, false, 2, 4, false, 0, 0, false},
      {pad({}, 0.9f, 0.3f), 1, false, 3, 4, false, 0, 0, false},
      {pad({}, 0.95f, 0.3f), 1, false, 3, 4, false, 0, 0, false},  // still leaning: held
      {pad({}, 0.1f, 0), 1, false, 3, 4, false, 0, 0, false},
      {pad({}, -0.6f, -0.8f), 1, false, 3, 3, false, 0, 0, false},
      {Idle, 1, false, 3, 3, false, 0, 0, false},
      {pad({}, -1, 0), 1, false, 2, 3, false, 0, 0, false}}},
    {"AHeldDirectionRepeatsAfterHalfASecondThenTwentyTimesASecond",
     {{pad({B::Right}), 1, false, 3, 4, false, 0, 0, false},
      {pad({B::Right}), 29, false, 3, 4, false, 0, 0, false},
      {pad({B::Right}), 1, false, 4, 4, false, 0, 0, false},
      {pad({B::Right}), 2, false, 4, 4, false, 0, 0, false},
      {pad({B::Right}), 1, false, 5, 4, false, 0, 0, false},
      {pad({B::Right}), 6, false, 7, 4, false, 0, 0, false},
      {Idle, 1, false, 7, 4, false, 0, 0, false},
      {pad({}, 1, 0), 30, false, 8, 4, false, 0, 0, false},  // the stick, let go: from the start
      {pad({}, 1, 0), 1, false, 9, 4, false, 0, 0, false}}},
    {"AHeldDirectionStopsAtTheBoardsEdge", {{pad({B::Left}), 90, false, 0, 4, false, 0, 0, false}}},
    {"SouthTapsTheCursorsSquareOnceAPress",
     {{pad({B::South}), 1, false, 2, 4, true, centreX(2), centreY(4), false},
      {pad({B::South}), 40, false, 2, 4, false, 0, 0, false},
      {Idle, 1, false, 2, 4, false, 0, 0, false},
      {pad({B::South, B::Down}), 1, false, 2, 5, true, centreX(2), centreY(4), false}}},
    {"WestAndNorthTapTheTimerStrip",
     {{pad({B::West}), 1, false, 2, 4, true, StripX, StripY, false},
      {Idle, 1, false, 2, 4, false, 0, 0, false},
      {pad({B::North}), 1, false, 2, 4, true, StripX, StripY, false}}},
    {"StartPausesNothingMovesWhilePausedAndStartResumes",
     {{pad({B::Start}), 1, false, 2, 4, false, 0, 0, true},
      {pad({B::Start}), 10, false, 2, 4, false, 0, 0, true},  // held: pressed once
      {pad({B::Right}), 1, false, 2, 4, false, 0, 0, true},
      {Idle, 1, false, 2, 4, false, 0, 0, true},
      {pad({B::Start}), 1, false, 2, 4, false, 0, 0, false},
      {Idle, 2, false, 2, 4, false, 0, 0, false}}},
    {"SouthResumesAndLaysNothingHowEverLongItIsHeld",
     {{pad({B::Start}), 1, false, 2, 4, false, 0, 0, true},
      {Idle, 1, false, 2, 4, false, 0, 0, true},
      {pad({B::South}), 1, false, 2, 4, false, 0, 0, false},
      {pad({B::South}), 5, false, 2, 4, false, 0, 0, false}}},
    {"UnpluggingThePadInUsePauses",
     {{pad({B::Right}), 1, false, 3, 4, false, 0, 0, false},
      {Idle, 3, false, 3, 4, false, 0, 0, false},
      {Unplugged, 1, false, 3, 4, false, 0, 0, true},
      {Unplugged, 3, false, 3, 4, false, 0, 0, true}}},
    {"UnpluggingAPadAfterTheMouseWasUsedDoesNotPause",
     {{pad({B::Right}), 1, false, 3, 4, false, 0, 0, false},
      {Idle, 1, true, 3, 4, false, 0, 0, false},
      {Unplugged, 1, false, 3, 4, false, 0, 0, false}}},
    {"UnpluggingAnUntouchedPadDoesNotPause", {{Unplugged, 2, false, 2, 4, false, 0, 0, false}}},
    {"APadPluggedInMidGameWorksAtOnce",
     {{Unplugged, 5, false, 2, 4, false, 0, 0, false},
      {pad({B::Down}), 1, false, 2, 5, false, 0, 0, false},
      {pad({B::South}), 1, false, 2, 5, true, centreX(2), centreY(5), false}}},
    {"APadUnpluggedWhilePausedLeavesItPaused",
     {{pad({B::Start}), 1, false, 2, 4, false, 0, 0, true},
      {Unplugged, 3, false, 2, 4, false, 0, 0, true},
      {pad({B::South}), 1, false, 2, 4, false, 0, 0, false}}},
};

class PadFrames : public testing::TestWithParam<PadCase> {};

TEST_P(PadFrames, EachFramesReadingGivesItsSample) {
  startScriptedGame(7);
  scripted.pad = Idle;
  frame();  // level 1 starts
  keyCursor.column = 2;
  keyCursor.row = 4;
  const std::vector<PadStep>& steps = GetParam().steps;
  for (size_t i = 0; i < steps.size(); ++i) {
    const PadStep& s = steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i);
    scripted.pad = s.pad;
    scripted.pointerMoves = s.mouse;
    bool tapped = false;
    for (int f = 0; f < s.frames; ++f) {
      frame();
      tapped = tapped || touchState.tapped;
    }
    EXPECT_EQ(keyCursor.column, s.column);
    EXPECT_EQ(keyCursor.row, s.row);
    EXPECT_EQ(tapped, s.tapped);
    if (s.tapped) {
      EXPECT_EQ(touchState.touchX, s.x);
      EXPECT_EQ(touchState.touchY, s.y);
    }
    EXPECT_EQ(gamePaused, s.paused);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PadFrames, testing::ValuesIn(padCases),
                         [](const testing::TestParamInfo<PadCase>& info) {
                           return info.param.name;
                         });

TEST(PadPlay, TheDpadAndSouthLayAPieceOnTheBoard) {
  startScriptedGame(7);
  scripted.pad = Idle;
  frame();
  int column = keyCursor.column + (keyCursor.column < 7 ? 2 : -2);
  int row = keyCursor.row;
  ASSERT_EQ(grid->cell(column, row).type, Empty);
  scripted.pad = pad({column > keyCursor.column ? B::Right : B::Left});
  frame();
  scripted.pad = Idle;
  frame();
  scripted.pad = pad({column > keyCursor.column ? B::Right : B::Left});
  frame();
  scripted.pad = pad({B::South});
  frames(2);  // sampled, then acted on
  EXPECT_NE(grid->cell(column, row).type, Empty);
  EXPECT_EQ(levelScore, -1);
}

TEST(PadPlay, BackOpensTheHelpAndTheNextPressClosesItBackToPlay) {
  startScriptedGame(7);
  scripted.pad = Idle;
  frame();
  scripted.pad = pad({B::Back});
  frame();
  EXPECT_EQ(panel, Panel::Help);
  frames(5);  // Back held: the help stays
  EXPECT_EQ(panel, Panel::Help);
  uint32_t tick = gameTick;
  uint8_t column = keyCursor.column;
  scripted.pad = pad({B::Right});
  frames(2);
  EXPECT_EQ(panel, Panel::None);
  EXPECT_EQ(keyCursor.column, column);  // the press that closed it did nothing else
  EXPECT_FALSE(gamePaused);
  EXPECT_EQ(gameTick, tick + 1);  // held until the press that closed it, then one frame of play
}

TEST(PadPlay, APausedGameWithAPadPluggedInReadsItTwentyTimesASecond) {
  startScriptedGame(7);
  frame();
  scripted.keys = {Key::Pause};
  frames(3);
  ASSERT_TRUE(gamePaused);
  EXPECT_EQ(scripted.waits.back(), -1);  // no pad: the window system's events wake it
  scripted.pad = Idle;
  frames(2);
  EXPECT_EQ(scripted.waits.back(), 0.05);
  int readings = scripted.padReadings;
  frame();
  EXPECT_EQ(scripted.padReadings, readings + 1);
  scripted.pad = pad({B::Start});
  frame();
  EXPECT_FALSE(gamePaused);
}

}  // namespace
