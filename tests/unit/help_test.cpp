// The help over the game: F1 or H holds the game as the pause does, any key or click closes it
// and does nothing else, and the game goes on only if it was not paused before; the messages'
// turns; the total the loss banner shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/keyboard.h"
#include "game/level.h"
#include "game/messages.h"
#include "game/panel.h"
#include "platform/platform.h"
#include "support/game_driver.h"
#include "support/null_sound.h"
#include "support/scripted_platform.h"

namespace {

// What the rules keep, for telling whether anything moved.
std::string playState() {
  return std::to_string(gameTick) + " " + std::to_string(grid->timer) + " " +
         std::to_string(levelScore) + " " + std::to_string(pipeList->count) + " " +
         std::to_string(grid->cell(4, 4).type);
}

// A level under way, the column at rest, the cursor and the pointer over a free square.
void startPlaying() {
  startScriptedGame(21);
  frames(30);
  scripted.pointerX = squareCentreX(4);
  scripted.pointerY = squareCentreY(4);
  aimKeyCursor(3, 4, SourceRight);
  ASSERT_EQ(grid->cell(4, 4).type, Empty);
}

struct CloseCase {
  const char* name;
  std::vector<Key> keys;
  std::vector<bool> button;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ClosingTheHelp : public testing::TestWithParam<CloseCase> {};

TEST_P(ClosingTheHelp, AnyKeyOrClickClosesItDoingNothingElseAndPlayGoesOn) {
  startPlaying();
  scripted.keys = {Key::Help};
  frame();  // sampled here: the help shows from the next frame
  ASSERT_EQ(panel, Panel::Help);
  ASSERT_TRUE(gamePaused);
  std::string held = playState();
  frames(120);
  EXPECT_EQ(playState(), held) << "the game moved under the help";

  scripted.keys = GetParam().keys;
  scripted.buttonEvents = GetParam().button;
  frame();
  EXPECT_EQ(panel, Panel::None);
  EXPECT_FALSE(gamePaused) << "the game was not paused before the help";
  frames(5);
  scripted.buttonEvents = {false};
  frames(3);
  EXPECT_EQ(grid->cell(4, 4).type, Empty) << "the closing press laid a piece";
  EXPECT_EQ(levelScore, 0);
  EXPECT_FALSE(grid->flowStarted);
  EXPECT_FALSE(soundLog.muted);
  EXPECT_NE(playState(), held) << "play did not go on";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClosingTheHelp,
    testing::Values(CloseCase{"Space", {Key::Space}, {}}, CloseCase{"Enter", {Key::Enter}, {}},
                    CloseCase{"P", {Key::Pause}, {}}, CloseCase{"F1Again", {Key::Help}, {}},
                    CloseCase{"AnyOtherKey", {Key::Other}, {}},
                    CloseCase{"ACursorKeyThenSpace", {Key::Right, Key::Space}, {}},
                    CloseCase{"AClickHeldOn", {}, {true}},
                    CloseCase{"AQuickClick", {}, {true, false}}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST(Help, OverThePauseItGoesBackToThePauseScreen) {
  startPlaying();
  scripted.keys = {Key::Pause};
  frame();
  ASSERT_TRUE(gamePaused);
  std::string held = playState();
  scripted.keys = {Key::Help};
  frame();
  EXPECT_EQ(panel, Panel::Help);
  scripted.keys = {Key::Space};  // closes the help; on the pause screen it would resume
  frame();
  EXPECT_EQ(panel, Panel::None);
  EXPECT_TRUE(gamePaused) << "the game was paused before the help";
  frames(30);
  EXPECT_EQ(playState(), held);
  scripted.keys = {Key::Pause};
  frame();
  EXPECT_FALSE(gamePaused);
}

TEST(Help, MClosesItAndLeavesTheSoundAsItWas) {
  startPlaying();
  scripted.keys = {Key::Help};
  frame();
  scripted.keys = {Key::Other};  // M: it reaches the game as another key and as the switch
  scripted.mutePresses = 1;
  frame();
  EXPECT_EQ(panel, Panel::None);
  frames(3);
  EXPECT_FALSE(soundLog.muted);
}

TEST(Messages, EachShowsForItsTimeFadingAtTheEndAndANewerOneTakesItsTurnSooner) {
  clearMessages();
  EXPECT_EQ(currentMessage().line, nullptr);
  showMessage("first");
  ASSERT_NE(currentMessage().line, nullptr);
  EXPECT_EQ(*currentMessage().line, "first");
  EXPECT_EQ(currentMessage().opacity, 1.0f);
  for (int i = 0; i < MessageFrames - MessageFadeFrames / 2; ++i) {
    stepMessages();
  }
  EXPECT_NEAR(currentMessage().opacity, 0.5f, 0.02f);  // half way through its fade
  for (int i = 0; i < MessageFadeFrames / 2; ++i) {
    stepMessages();
  }
  EXPECT_EQ(currentMessage().line, nullptr);

  showMessage("second");
  showMessage("third");
  for (int i = 0; i < MessageFramesBeforeOthers; ++i) {
    stepMessages();
  }
  ASSERT_NE(currentMessage().line, nullptr);
  EXPECT_EQ(*currentMessage().line, "third");
  clearMessages();
}

TEST(LossBanner, ItsTotalIsTheOneTheLossLinePrints) {
  struct Case {
    int32_t total, levelScore, printed;
  };
  const Case cases[] = {
      {0, 7, 7},       // the lost level's positive score is banked
      {120, -5, 120},  // a negative one is not
      {40, 0, 40},
  };
  for (const Case& c : cases) {
    totalScore = c.total;
    levelScore = c.levelScore;
    EXPECT_EQ(lossLineTotal(), c.printed) << c.total << " " << c.levelScore;
  }
}

}  // namespace
