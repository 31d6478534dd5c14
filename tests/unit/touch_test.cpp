// The mouse as a touch screen: pointer pixels to virtual-screen units, and one tap per press.
#include "platform/touch.h"

#include <gtest/gtest.h>

#include <ostream>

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

// One sample per step: the button's level and the pointer, and what the sample must report.
struct Step {
  bool button;
  int32_t px, py;
  bool held, tapped;
  int32_t touchX, touchY;
};

void runSteps(const std::vector<Step>& steps) {
  resetScriptedPlatform(256, 192);
  touchState = TouchState{};
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    scripted.button = s.button;
    scripted.pointerX = s.px;
    scripted.pointerY = s.py;
    sampleTouch();
    SCOPED_TRACE(testing::Message() << "sample " << i);
    EXPECT_EQ(touchState.held, s.held);
    EXPECT_EQ(touchState.tapped, s.tapped);
    EXPECT_EQ(touchState.touchX, s.touchX);
    EXPECT_EQ(touchState.touchY, s.touchY);
    EXPECT_EQ(touchState.tapLatch, touchState.held);
  }
}

TEST(TapLatch, HoldingTapsOnceWhileThePositionFollowsThePointer) {
  runSteps({
      {false, 10, 10, false, false, 0, 0},  // nothing before the press
      {true, 40, 50, true, true, 40, 50},   // the press taps
      {true, 41, 52, true, false, 41, 52},  // held: no tap, the position follows
      {true, 60, 70, true, false, 60, 70},
      {false, 90, 90, false, false, 60, 70},  // released: the last held position stays
      {false, 95, 95, false, false, 60, 70},
      {true, 100, 110, true, true, 100, 110},  // the next press taps again, where it is
  });
}

TEST(TapLatch, ClickBetweenTwoSamplesLeavesNoTrace) {
  // The button is a level: a press and its release both handled between samples are never seen.
  runSteps({
      {false, 10, 10, false, false, 0, 0},
      {false, 20, 20, false, false, 0, 0},
  });
}

}  // namespace
