// The mouse as a touch screen: pointer pixels to virtual-screen units, and one tap per press.
#include "game/touch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/game_state.h"
#include "scripted_samples.h"
#include "support/game_driver.h"
#include "support/scripted_platform.h"

namespace {

struct MappingCase {
  const char* name;
  int32_t windowW, windowH, px, py, touchX, touchY;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class TouchMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(TouchMapping, PointerPixelMapsToVirtualScreen) {
  const MappingCase& c = GetParam();
  resetScriptedPlatform(c.windowW, c.windowH);
  touchState = TouchState{};
  scripted.button = true;
  scripted.pointerX = c.px;
  scripted.pointerY = c.py;
  sampleTouch();
  EXPECT_EQ(touchState.touchX, c.touchX);
  EXPECT_EQ(touchState.touchY, c.touchY);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TouchMapping,
    testing::Values(MappingCase{"TopLeftCorner", 512, 384, 0, 0, 0, 0},
                    MappingCase{"Centre", 512, 384, 256, 192, 128, 96},
                    MappingCase{"LastPixel", 512, 384, 511, 383, 255, 191},
                    MappingCase{"StretchedWindow", 800, 600, 100, 100, 32, 32},
                    MappingCase{"LargerWindowLastPixel", 1024, 768, 1023, 767, 255, 191},
                    MappingCase{"JustLeftTruncatesTowardZero", 512, 384, -1, 0, 0, 0},
                    MappingCase{"DraggedOffTheLeftIsClamped", 512, 384, -40, 0, 0, 0},
                    MappingCase{"FarEdgesAreValid", 512, 384, 512, 384, 256, 192},
                    MappingCase{"DraggedPastTheFarEdgesIsClamped", 512, 384, 600, 500, 256, 192},
                    MappingCase{"OnePixelWindow", 1, 1, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

TEST(WindowSize, MinimisedWindowIsStoredAsOnePixelAndRecovers) {
  resetScriptedPlatform(512, 384);
  EXPECT_EQ(windowWidth, 512);
  EXPECT_EQ(windowHeight, 384);
  scripted.onResize(0, 0);
  EXPECT_EQ(windowWidth, 1);
  EXPECT_EQ(windowHeight, 1);
  scripted.onResize(800, 600);
  EXPECT_EQ(windowWidth, 800);
  EXPECT_EQ(windowHeight, 600);
}

TEST(WindowSize, PointerWhileMinimisedDoesNotDivideByZero) {
  resetScriptedPlatform(512, 384);
  scripted.onResize(0, 0);
  touchState = TouchState{};
  scripted.button = true;
  scripted.pointerX = 3;
  scripted.pointerY = 5;
  sampleTouch();
  EXPECT_EQ(touchState.touchX, 256);
  EXPECT_EQ(touchState.touchY, 192);
}

constexpr bool Press = true;
constexpr bool Release = false;

// One sample per step: the presses and releases the swap before it handled, where the pointer
// is, and what the sample must report.
struct Step {
  std::vector<bool> events;
  int32_t px, py;
  bool held, tapped;
  int32_t touchX, touchY;
};

void runSteps(const std::vector<Step>& steps) {
  resetScriptedPlatform(256, 192);
  touchState = TouchState{};
  runSamples(
      steps,
      [](const Step& s) {
        scripted.buttonEvents = s.events;
        scripted.pointerX = s.px;
        scripted.pointerY = s.py;
      },
      sampleTouch,
      [](const Step& s) {
        EXPECT_EQ(touchState.held, s.held);
        EXPECT_EQ(touchState.tapped, s.tapped);
        EXPECT_EQ(touchState.touchX, s.touchX);
        EXPECT_EQ(touchState.touchY, s.touchY);
        EXPECT_EQ(touchState.tapLatch, touchState.held);
      });
}

TEST(TapLatch, HoldingTapsOnceWhileThePositionFollowsThePointer) {
  runSteps({
      {{}, 10, 10, false, false, 0, 0},       // nothing before the press
      {{Press}, 40, 50, true, true, 40, 50},  // the press taps
      {{}, 41, 52, true, false, 41, 52},      // held: no tap, the position follows
      {{}, 60, 70, true, false, 60, 70},
      {{Release}, 90, 90, false, false, 60, 70},  // released: the last held position stays
      {{}, 95, 95, false, false, 60, 70},
      {{Press}, 100, 110, true, true, 100, 110},  // the next press taps again, where it is
  });
}

TEST(TapLatch, APressBetweenTwoSamplesTapsOnceWhereThePointerIsAtTheSample) {
  // A click quicker than the pacer's sleep still taps; several of them in one frame tap once.
  runSteps({
      {{Press, Release}, 20, 20, false, true, 20, 20},  // a quick click taps, at the sample
      {{}, 30, 30, false, false, 20, 20},               // once
      {{Press, Release, Press, Release}, 40, 50, false, true, 40, 50},  // two clicks: one tap
      {{Press}, 60, 70, true, true, 60, 70},
      {{Release, Press}, 80, 80, true, true, 80, 80},  // let go and pressed again: a new tap
      {{}, 90, 90, true, false, 90, 90},               // held on: no more
      {{Release}, 95, 95, false, false, 90, 90},
  });
}

TEST(TapLatch, AQuickClickOnTheBoardLaysAPieceAndOnlyOne) {
  startScriptedGame(6);
  frame();
  scripted.pointerX = squareCentreX(0);
  scripted.pointerY = squareCentreY(0);
  scripted.buttonEvents = {Press, Release};  // both handled by this frame's swap
  frames(2);
  EXPECT_NE(grid->cell(0, 0).type, Empty);
  EXPECT_EQ(pipeList->count, 234);
  EXPECT_EQ(levelScore, -1);
  frames(30);
  EXPECT_EQ(pipeList->count, 234);
  EXPECT_EQ(levelScore, -1);
}

}  // namespace
