// The game's own 512 x 384 window: the same picture, every virtual unit two pixels wide and tall.
#include <gtest/gtest.h>

#include <memory>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/interface.h"
#include "render/draw.h"
#include "render/tint.h"
#include "window/window_fixture.h"

namespace {

// Hides GameWindow's SetUpTestSuite with one that asks for 512 x 384, and inherits SetUp and
// TearDownTestSuite. Both fixtures keep the result in the same static windowOpen, which SetUp
// checks before each test.
class LargeWindow : public GameWindow {
 public:
  static void SetUpTestSuite() { windowOpen = openGameWindow(512, 384); }
};

TEST_F(LargeWindow, WholeFrameIsStretchedTwiceOver) {
  auto grid = emptyBoard();
  // Column 13 starts at 26 + 13 * 16 = 234 and row 0 at 27, so the checks on this square lie
  // within 234..250 by 27..43.
  Pipe& square = grid->cell(13, 0);
  square.type = CornerRightDown;
  square.fillA = 60;
  square.entryA = Down;
  auto pipeList = std::make_unique<PipeList>(12);
  uint8_t fade = 2;
  // Captures fade by reference, so the same drawing gives a second picture without the banner once
  // fade is 0.
  auto drawFrame = [&] {
    drawBoard(*grid, 3);
    drawQueue(*pipeList, 3);
    drawHud(100, BannerLoss, fade, 30, 0, -5, 3);
  };
  Picture picture = renderFrame(3, drawFrame);
  fade = 0;
  Picture withoutBanner = renderFrame(3, drawFrame);
  ASSERT_EQ(picture.scale, 2);

  Rgb8 frame = toRgb8(tintColour(3, 21, 21, 21));
  Rgb8 goo = toRgb8(tintColour(3, 0, 31, 0));
  EXPECT_TRUE(showsAtlas(picture, {234, 27, 240, 43}, 96, 0, White, Black)) << "the corner";
  EXPECT_TRUE(showsAtlas(picture, {240, 27, 250, 33}, 102, 0, White, Black)) << "above the goo";
  EXPECT_TRUE(showsColour(picture, {240, 33, 250, 37}, goo)) << "goo to the right side";
  EXPECT_TRUE(showsColour(picture, {240, 33, 244, 43}, goo)) << "goo from the lower side";
  EXPECT_TRUE(showsAtlas(picture, {26, 171, 42, 187}, 0, 0, White, Black)) << "a plate";
  EXPECT_TRUE(
      showsAtlas(picture, {5, 171, 21, 187}, 16 * pipeList->pieces[11].type, 0, White, Black))
      << "the next piece";
  EXPECT_TRUE(showsColour(picture, {0, 0, 256, 7}, frame));
  EXPECT_TRUE(showsColour(picture, {251, 26, 256, 192}, frame));
  EXPECT_TRUE(showsColour(picture, {25, 26, 250, 27}, toRgb8(tintColour(3, 10, 10, 10))));
  EXPECT_TRUE(showsColour(picture, {250, 26, 251, 188}, toRgb8(tintColour(3, 28, 28, 28))));
  // The bar length of 100 passed to drawHud ends the red at 4 + 100 = 104, where the frame's
  // colour takes over.
  EXPECT_TRUE(showsColour(picture, {4, 23, 104, 25}, toRgb8(tintColour(3, 21, 0, 0))));
  EXPECT_TRUE(showsColour(picture, {104, 23, 256, 25}, frame));
  EXPECT_TRUE(showsAtlas(picture, {130, 7, 138, 23}, 80, 80, White, frame)) << "the minus";
  // Each glyph is 8 texels wide, so digit 5 starts at 5 * 8 = 40 and the minus at 80, just past
  // the ten digits.
  EXPECT_TRUE(showsAtlas(picture, {138, 7, 146, 23}, 40, 80, White, frame)) << "the 5";
  EXPECT_TRUE(showsAtlas(picture, {228, 7, 236, 23}, 24, 80, White, frame)) << "the level";
  // Plates and gaps vary behind the banner, so each pixel is blended over the same pixel of the
  // picture without it.
  EXPECT_TRUE(showsAtlasOver(picture, {96, 81, 160, 113}, 0, 96, White, withoutBanner, 29 / 31.0f))
      << "the banner over the empty plates";
}

}  // namespace
