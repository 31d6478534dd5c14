// What the player hears: the events the rules note in each frame, and when the frame loop hands
// them to the sound.
#include <gtest/gtest.h>

#include <map>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/events.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/touch_state.h"
#include "platform/platform.h"
#include "support/game_driver.h"
#include "support/null_sound.h"
#include "support/scripted_platform.h"

namespace {

// Every frame's events, by frame number (the first frame is 1); frames without any are left out.
std::map<uint32_t, uint16_t> heard;

void step(int n = 1) {
  for (int i = 0; i < n; ++i) {
    frame();
    if (frameEvents != 0) {
      heard[gameTick] = frameEvents;
    }
  }
}

// A press sampled at the end of one frame and acted on in the next.
void tap(int32_t x, int32_t y) {
  scripted.button = true;
  scripted.pointerX = x;
  scripted.pointerY = y;
  step();
  scripted.button = false;
  step();
}

void tapSquareAt(int column, int row) { tap(squareCentreX(column), squareCentreY(row)); }

void tapStrip() { tap(VirtualScreenWidth / 2, (TimerStripTop + TimerStripBottom) / 2); }

constexpr int SlideFrames = 30;  // more than the queue's slide takes

void startHeardGame(uint16_t firstLevel = 1) {
  startScriptedGame(8);
  openSound(false);
  level = firstLevel - 1;
  heard.clear();
  step();  // frame 1 starts the level, which makes no sound
  // Source on (1, 4) pointing right, the drain three squares on, opening left; the queue's next
  // pieces are horizontal straights.
  moveSourceAndDrain(1, 4, SourceRight, 4, 4, DrainLeft);
  for (int i = 1; i <= 3; ++i) {
    pipeList->pieces[pipeList->count - i].type = Horizontal;
  }
}

TEST(SoundEvents, AScriptedLevelIsHeardInTheFramesItsEventsHappen) {
  startHeardGame();
  tapSquareAt(2, 4);  // frames 2-3
  step(SlideFrames);  // 4-33
  tapSquareAt(2, 4);  // 34-35: over the piece just laid
  step(SlideFrames);  // 36-65
  tapSquareAt(3, 4);  // 66-67
  tapSquareAt(1, 4);  // 68-69: the source
  tapSquareAt(5, 4);  // 70-71: an empty square, while the queue still slides
  tap(2, 100);        // 72-73: the frame left of the board touches nothing
  step(SlideFrames);  // 74-103
  tapStrip();         // 104-105: the goo comes out
  tapStrip();         // 106-107: it is out already
  step(260);          // 108-367: the goo runs through (2, 4) and (3, 4) into the drain

  const std::map<uint32_t, uint16_t> expected = {
      {3, EventLay},
      {35, EventReplace},
      {67, EventLay},
      {69, EventRefused},
      {71, EventRefused},
      {105, EventRelease},
      {105 + 59, EventFlow},           // the source hands over 59 frames after the release
      {105 + 59 + 58, EventFlow},      // a square entered from the left 58 frames later
      {105 + 59 + 58 + 58, EventWon},  // the drain's entry is the win, not a hand-over sound
  };
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(levelState, LevelAwaitingTap);
}

TEST(SoundEvents, TheCountdownTicksThroughItsLastSecondsAndTheSpillIsHeard) {
  startHeardGame(14);  // a countdown of four seconds; nothing lies at the source's outlet
  step(400);
  const std::map<uint32_t, uint16_t> expected = {
      {60, EventHurry},       // three seconds left
      {120, EventHurry},      // two
      {180, EventHurry},      // one
      {241, EventRelease},    // the countdown has run out
      {241 + 59, EventLost},  // the source's goo spills onto the empty square
  };
  EXPECT_EQ(heard, expected);
}

TEST(SoundEvents, ATapIsHeardInTheNextFrameBeforeItsPictureIsShown) {
  startHeardGame();
  tapSquareAt(2, 4);  // laid in frame 3, after that frame's picture
  EXPECT_TRUE(soundLog.played.empty());
  step();
  ASSERT_EQ(soundLog.played, std::vector<Effect>{Effect::Lay});
  EXPECT_EQ(soundLog.swapsBefore, 3);  // before frame 4's swap, which shows the piece
  step(SlideFrames);
  tapStrip();
  step();
  EXPECT_EQ(soundLog.played, (std::vector<Effect>{Effect::Lay, Effect::Release}));
}

TEST(SoundEvents, TheGoosSoundsComeJustBeforeThePictureThatFirstShowsThem) {
  // The goo moves after the frame's picture is drawn, as a tap is handled after it: the next
  // frame's picture is the first to show the bar's tick, the goo coming out and the spill, and
  // each is heard just before that picture's swap.
  startHeardGame(14);
  std::map<uint32_t, int> soundsAt;  // frame: the swaps made before its sounds started
  size_t played = 0;
  for (int i = 0; i < 400; ++i) {
    step();
    if (soundLog.played.size() != played) {
      played = soundLog.played.size();
      soundsAt[gameTick] = soundLog.swapsBefore;
    }
  }
  // The rules' frames are 60, 120, 180, 241 and 300, each frame swaps once, the first is 1.
  const std::map<uint32_t, int> expected = {
      {61, 60}, {121, 120}, {181, 180}, {242, 241}, {301, 300}};
  EXPECT_EQ(soundsAt, expected);
  EXPECT_EQ(soundLog.played, (std::vector<Effect>{Effect::Hurry, Effect::Hurry, Effect::Hurry,
                                                  Effect::Release, Effect::Lost}));
}

TEST(SoundEvents, ATapActedOnInTheFrameThatPausesIsHeardWithThePausedPicture) {
  startHeardGame();
  scripted.button = true;
  scripted.pointerX = squareCentreX(2);
  scripted.pointerY = squareCentreY(4);
  step();  // frame 2 samples the tap
  scripted.button = false;
  scripted.keys = {Key::Pause};
  step();  // frame 3 lays the piece after its picture, and its sample pauses
  ASSERT_TRUE(gamePaused);
  EXPECT_TRUE(soundLog.played.empty());
  int swaps = scripted.swaps;
  step();  // the first paused picture shows the piece
  EXPECT_EQ(soundLog.played, std::vector<Effect>{Effect::Lay});
  EXPECT_EQ(soundLog.swapsBefore, swaps);
  step(60);
  scripted.keys = {Key::Pause};
  step(3);  // resumed: the lay is not heard a second time
  EXPECT_FALSE(gamePaused);
  EXPECT_EQ(soundLog.played, std::vector<Effect>{Effect::Lay});
}

TEST(SoundEvents, TheMuteKeySilencesTheGameUntilItIsPressedAgain) {
  startHeardGame();
  scripted.mutePresses = 1;
  tapSquareAt(2, 4);
  step(SlideFrames);
  EXPECT_TRUE(soundLog.muted);
  EXPECT_TRUE(soundLog.played.empty());
  EXPECT_EQ(heard.at(3), EventLay);  // the rules go on as ever
  scripted.mutePresses = 1;
  tapSquareAt(2, 4);
  step();
  EXPECT_FALSE(soundLog.muted);
  EXPECT_EQ(soundLog.played, std::vector<Effect>{Effect::Replace});
}

}  // namespace
