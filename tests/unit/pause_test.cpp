// Pausing: nothing of the game moves and nothing counts while paused, the game goes on exactly
// where it stood, and the paused loop draws its picture once and then only when the picture is
// lost or changed, waiting for the window system in between.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/keyboard.h"
#include "game/level.h"
#include "game/pacer.h"
#include "game/touch.h"
#include "platform/platform.h"
#include "support/game_driver.h"
#include "support/null_sound.h"
#include "support/scripted_platform.h"

namespace {

// Everything the rules and the loop keep.
std::string gameState() {
  std::ostringstream state;
  state << "tick " << gameTick << " level " << level << " state " << levelState << " total "
        << totalScore << " score " << levelScore << " survived " << survived << " queue "
        << pipeList->count << " slide " << int(pipeList->slide) << " timer " << grid->timer
        << " flowing " << grid->flowStarted << " banner " << int(interface->banner) << '/'
        << int(interface->fade) << " board";
  for (int i = 0; i < BoardColumns * BoardRows; ++i) {
    state << ' ' << int(grid->cells[i].type) << '/' << int(grid->cells[i].fillA) << '/'
          << int(grid->cells[i].fillB);
  }
  return state.str();
}

// A game at 60 frames a second: a piece laid, the countdown half run.
void startMidCountdown() {
  startScriptedGame(21);
  frames(100);
  tapSquare(0, 0);
  frames(3);  // the column still slides
}

// The same play on from the middle of the countdown: a piece, the goo released, a spill.
void playOn() {
  frames(30);
  tapSquare(13, 9);
  tapTimerStrip();
  frames(400);
}

TEST(Pause, SixHundredPausedFramesInTheMiddleOfACountdownChangeNothing) {
  startMidCountdown();
  frame();
  playOn();
  std::string unpaused = gameState();
  double unpausedDebt = sleepDebt;

  startMidCountdown();
  scripted.keys = {Key::Pause};
  frame();  // sampled here: the next frame is paused
  std::string before = gameState();
  double debtBefore = sleepDebt;
  int swaps = scripted.swaps;
  ASSERT_TRUE(gamePaused);
  for (int i = 0; i < 600; ++i) {
    ASSERT_TRUE(frame());
    scripted.clock += 1.0 / 60;  // the wall clock goes on meanwhile
  }
  EXPECT_EQ(gameState(), before);
  EXPECT_EQ(sleepDebt, debtBefore);
  EXPECT_EQ(scripted.swaps, swaps + 1);                     // the paused picture, shown once
  EXPECT_EQ(scripted.waits, std::vector<double>(599, -1));  // then waits for the window system
  EXPECT_TRUE(soundLog.paused);                             // and the sound's mixing waits too

  scripted.keys = {Key::Pause};  // resumes, and does nothing else
  frame();
  EXPECT_FALSE(gamePaused);
  EXPECT_FALSE(soundLog.paused);
  EXPECT_EQ(gameState(), before);
  playOn();
  EXPECT_EQ(gameState(), unpaused);  // the frame counter too: replays never see the pause
  // The pacer owes nothing for the pause (the later clock readings only round differently).
  EXPECT_NEAR(sleepDebt, unpausedDebt, 1e-7);
}

TEST(Pause, ThePacerResumesAsIfThePreviousFrameHadBeenASixtiethOfASecond) {
  // No vertical sync, 1 ms of work per frame, sleeps that take their time. The pause lasts a
  // fifth of a second, less than a stall: it still piles up no debt, and the game keeps its
  // pace afterwards.
  startScriptedGame(5);
  scripted.clockStep = 0.001;
  scripted.sleepTakesTime = true;
  frames(60);
  scripted.keys = {Key::Pause};
  frame();
  double debt = sleepDebt;
  frames(5);
  scripted.clock += 0.2;  // a short pause: shorter than a stall
  scripted.keys = {Key::Space};
  frame();  // resumes
  frame();  // the first frame after the pause
  EXPECT_NEAR(sleepDebt, debt + (16.66667 - SixtyHertzFrameMs) / 500, 1e-9);
  double start = scripted.clock;
  frames(60);
  EXPECT_NEAR(scripted.clock - start, 1.0, 0.05);
}

struct ResumeCase {
  const char* name;
  std::vector<Key> keys;
  std::vector<bool> button;
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class Resuming : public testing::TestWithParam<ResumeCase> {};

TEST_P(Resuming, TheResumingPressDoesNothingElse) {
  startMidCountdown();
  frames(20);  // the column at rest: a tap would lay a piece
  scripted.keys = {Key::Pause};
  frame();
  scripted.pointerX = squareCentreX(4);  // a click, or the cursor, over a free square
  scripted.pointerY = squareCentreY(4);
  aimKeyCursor(3, 4, SourceRight);
  ASSERT_EQ(grid->cell(4, 4).type, Empty);
  std::string before = gameState();
  frames(10);
  scripted.keys = GetParam().keys;
  scripted.buttonEvents = GetParam().button;
  frame();  // resumes
  EXPECT_FALSE(gamePaused);
  frames(5);  // a click that resumed is still held here
  scripted.buttonEvents = {false};
  frames(2);
  EXPECT_EQ(grid->cell(4, 4).type, Empty);
  EXPECT_FALSE(grid->flowStarted);
  EXPECT_EQ(pipeList->count, 234);
  EXPECT_EQ(levelScore, -1);
  EXPECT_NE(gameState(), before);  // the game runs again
}

INSTANTIATE_TEST_SUITE_P(
    Table, Resuming,
    testing::Values(ResumeCase{"P", {Key::Pause}, {}}, ResumeCase{"Space", {Key::Space}, {}},
                    ResumeCase{"Enter", {Key::Enter}, {}}, ResumeCase{"AClickHeldOn", {}, {true}},
                    ResumeCase{"AQuickClick", {}, {true, false}},
                    ResumeCase{"SpaceThenOtherKeys", {Key::Space, Key::Right, Key::Space}, {}}),
    [](const testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

TEST(Pause, CursorKeysDoNothingWhilePaused) {
  startMidCountdown();
  scripted.keys = {Key::Pause};
  frame();
  std::string before = gameState();
  KeyCursor cursor = keyCursor;
  scripted.keys = {Key::Right, Key::Down};
  frames(3);
  EXPECT_TRUE(gamePaused);
  EXPECT_EQ(gameState(), before);
  EXPECT_EQ(keyCursor.column, cursor.column);
  EXPECT_EQ(keyCursor.row, cursor.row);
}

TEST(Pause, TheMouseMovingWhilePausedHidesTheCursorFromTheFirstPictureAfterTheResume) {
  startMidCountdown();
  scripted.keys = {Key::Up};
  frame();
  ASSERT_TRUE(keyCursor.shown);
  scripted.keys = {Key::Pause};
  frame();
  ASSERT_TRUE(gamePaused);
  frames(3);
  scripted.pointerMoves = true;
  frames(3);
  scripted.keys = {Key::Pause};
  frame();  // resumes: the next frame's picture is drawn from here
  ASSERT_FALSE(gamePaused);
  EXPECT_FALSE(keyCursor.shown);
}

TEST(Pause, AMinimisedWindowPausesAndStaysPausedWhenRestoredUntilThePlayerResumes) {
  startMidCountdown();
  scripted.minimised = true;
  frame();
  std::string before = gameState();
  EXPECT_TRUE(gamePaused);
  frames(30);
  scripted.minimised = false;
  frames(30);
  EXPECT_TRUE(gamePaused);
  EXPECT_EQ(gameState(), before);
  scripted.keys = {Key::Pause};
  frame();
  EXPECT_FALSE(gamePaused);
  frames(30);
  EXPECT_FALSE(gamePaused);
  EXPECT_NE(gameState(), before);
}

TEST(Pause, ThePausedPictureIsDrawnAgainOnlyWhenLostOrChanged) {
  startMidCountdown();
  scripted.keys = {Key::Pause};
  frame();
  frames(5);
  int swaps = scripted.swaps;
  struct Case {
    const char* what;
    std::function<void()> cause;
    int pictures;  // paused pictures shown in the next ten paused frames
  };
  const Case cases[] = {
      {"the pointer moves", [] { scripted.pointerMoves = true; }, 0},
      {"a cursor key", [] { scripted.keys = {Key::Right}; }, 0},
      {"the window is exposed", [] { scripted.exposeAtNextEvents = true; }, 1},
      {"the window is resized",
       [] {
         scripted.resizeWidth = 640;
         scripted.resizeHeight = 480;
       },
       1},
      {"what is shown over the paused game changes", [] { redrawPausedPicture(); }, 1},
  };
  for (const Case& c : cases) {
    c.cause();
    frames(10);
    EXPECT_EQ(scripted.swaps - swaps, c.pictures) << c.what;
    swaps = scripted.swaps;
  }
  EXPECT_TRUE(gamePaused);
}

TEST(Pause, ResizingAndClosingWorkWhilePaused) {
  startMidCountdown();
  scripted.keys = {Key::Pause};
  frame();
  uint32_t tick = gameTick;
  scripted.resizeWidth = 800;
  scripted.resizeHeight = 600;
  frame();
  EXPECT_EQ(windowWidth, 800);
  EXPECT_EQ(windowHeight, 600);
  scripted.closeAtNextSwap = true;
  EXPECT_TRUE(frame());   // the paused frame whose event processing handles the close
  EXPECT_FALSE(frame());  // one last frame of play ends the run, as a close always does
  EXPECT_EQ(gameTick, tick);
}

TEST(Pause, AReplayCheckedWithoutAWindowNeverPauses) {
  // Only a shown game reads the keys and the window: a check runs the rules alone.
  startScriptedGame(21);
  frame();
  scripted.minimised = true;
  struct Unshown : FrameFeed {
    bool shown() const override { return false; }
    bool endsIn(uint32_t) override { return false; }
    void sample(uint32_t, TouchState& touch) override { touch.tapped = false; }
  } unshown;
  useFeed(unshown);
  frames(5);
  EXPECT_FALSE(gamePaused);
  EXPECT_EQ(gameTick, 6u);
}

}  // namespace
