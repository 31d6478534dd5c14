// The frame drawn back to front, in runs, over the level's clear colour, against the frame drawn
// the old way (everything on, depth-tested, a glBegin a quad, the background as a quad): the
// same game states at several window sizes must give the same pixels, every one of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/level.h"
#include "render/draw.h"
#include "render/tint.h"
#include "window/reference_render.h"
#include "window/window_fixture.h"

namespace {

// One state of play: a level started by the game itself, then changed by `arrange`.
struct State {
  std::string name;
  uint16_t level;
  std::function<void()> arrange;
};

void setStream(Pipe& square, uint8_t type, int8_t entryA, uint8_t fillA, int8_t entryB = 0,
               uint8_t fillB = 0) {
  square.type = type;
  square.entryA = entryA;
  square.fillA = fillA;
  square.entryB = entryB;
  square.fillB = fillB;
}

// Goo through crosses (one stream and both), corners of every kind, straights, the source and a
// drain, at fills from a trickle to done.
void flowingGoo() {
  Grid& g = *grid;
  setStream(g.cell(0, 0), SourceRight, NoDirection, FILL_DONE);
  setStream(g.cell(1, 0), Horizontal, Left, FILL_DONE);
  setStream(g.cell(2, 0), Cross, Left, FILL_DONE, Up, 45);
  setStream(g.cell(3, 0), CornerDownLeft, Left, 30);
  setStream(g.cell(3, 1), CornerUpRight, Up, 12);
  setStream(g.cell(4, 1), Cross, Left, 1);
  setStream(g.cell(5, 5), CornerUpLeft, Left, FILL_FULL);
  setStream(g.cell(6, 5), CornerRightDown, Down, 59);
  setStream(g.cell(7, 5), Vertical, Up, 20);
  setStream(g.cell(8, 5), Cross, Up, 33, Right, 7);
  setStream(g.cell(13, 9), DrainLeft, Right, 40);
  g.timer = 0;
}

// Every square a cross with goo in both streams: 560 quads of goo, more than one draw takes.
void crossesEverywhere() {
  for (int x = 0; x < grid->width; ++x) {
    for (int y = 0; y < grid->height; ++y) {
      setStream(grid->cell(x, y), Cross, Left, FILL_DONE, Up, static_cast<uint8_t>(1 + 4 * y));
    }
  }
}

void banner(uint8_t which, uint8_t fade) {
  interface->banner = which;
  interface->fade = fade;
}

std::vector<State> states() {
  std::vector<State> all = {
      {"the first picture of level 1", 1, [] {}},
      {"goo through crosses and corners", 3, flowingGoo},
      {"the second tile set, on level 2", 2, flowingGoo},
      {"the tinted level 25, with goo", 25, flowingGoo},
      {"a board of crosses full of goo", 6, crossesEverywhere},
      {"the loss banner hidden by the alpha test (fade 28)", 1, [] { banner(BannerLoss, 28); }},
      {"the loss banner first showing (fade 27)", 1, [] { banner(BannerLoss, 27); }},
      {"the win banner half way (fade 15)", 4, [] { banner(BannerWin, 15); }},
      {"the win banner at rest over goo (fade 2)", 3,
       [] {
         flowingGoo();
         banner(BannerWin, 2);
       }},
      {"a full queue sliding in, a negative score", 1,
       [] {
         pipeList->slide = 30;
         levelScore = -417;
         totalScore = 123456;
       }},
  };
  // An empty queue column shows the background, on every row of the tint palette.
  for (uint16_t level = 1; level <= 54; level += level == 1 ? 4 : 5) {
    all.push_back(
        {"an empty queue on level " + std::to_string(level), level, [] { pipeList->count = 0; }});
  }
  return all;
}

// Starts the state's level as the frame loop does, then arranges it.
void enter(const State& state) {
  startGame(7);
  level = state.level - 1;
  levelStep();
  state.arrange();
}

struct Size {
  int32_t width, height;
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }

class SamePicture : public testing::TestWithParam<Size> {};

TEST_P(SamePicture, BackToFrontDrawsTheOldFramePixelForPixel) {
  Size size = GetParam();
  ASSERT_TRUE(openGameWindow(size.width, size.height));
  for (const State& state : states()) {
    SCOPED_TRACE(state.name);
    enter(state);
    drawReferenceFrame({grid, pipeList, timerBarLength(), interface->banner, interface->fade,
                        interface->fadeLength, totalScore, levelScore, level});
    Picture before = readPicture();
    Picture after = renderFrame(level, [] {
      drawBoardAndQueue(*grid, *pipeList, level);
      drawHud(timerBarLength(), interface->banner, interface->fade, interface->fadeLength,
              totalScore, levelScore, level);
    });
    Rgb8 frame = toRgb8(tintColour(level, 21, 21, 21));
    Rgb8 corner = before.pixel(0, 0);
    EXPECT_TRUE(corner.red == frame.red && corner.green == frame.green && corner.blue == frame.blue)
        << "the old frame was drawn";
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < before.rgba.size(); i += 4) {
      if (before.rgba[i] != after.rgba[i] || before.rgba[i + 1] != after.rgba[i + 1] ||
          before.rgba[i + 2] != after.rgba[i + 2]) {
        first = differing++ == 0 ? i / 4 : first;
      }
    }
    EXPECT_EQ(differing, 0u) << "first at pixel (" << first % size.width << ", "
                             << first / size.width << ")";
  }
  releaseLevel();
  closeGameWindow();
}

// Twice the game's window, an odd size that no whole scale fits, and a large screen: at 2560 x
// 1440 some tile-edge pixels sample the texel row below a tile, which the alpha test must hide.
INSTANTIATE_TEST_SUITE_P(WindowSizes, SamePicture,
                         testing::Values(Size{512, 384}, Size{700, 501}, Size{2560, 1440}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
