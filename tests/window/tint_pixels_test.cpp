// The level's tint as the player sees it: on tinted levels the background, frame, bevels and
// timer bar come out of the window in the colours of that level's palette row, written here as
// the 8-bit values a colour picker shows on the screen.
#include <gtest/gtest.h>

#include "render/draw.h"
#include "window/window_fixture.h"

namespace {

using TintOnScreen = GameWindow;

TEST_F(TintOnScreen, TintedLevelsColourTheHudByTheirPaletteRow) {
  struct Case {
    uint16_t level;
    Rgb8 background, frame, lightBevel, darkBevel, bar;
  };
  const Case cases[] = {
      // palette row 2 (20, 31, 23): greenish
      {12, {8, 25, 8}, {107, 173, 123}, {148, 230, 165}, {49, 82, 58}, {107, 0, 0}},
      // palette row 5 (27, 12, 13): reddish
      {25, {8, 8, 0}, {148, 66, 66}, {197, 82, 90}, {66, 25, 33}, {148, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "level " << k.level);
    Picture picture = renderFrame(k.level, [&] { drawHud(246, 0, 0, 30, 0, 0, k.level); });
    EXPECT_TRUE(showsColour(picture, {26, 27, 250, 187}, k.background)) << "the board's opening";
    EXPECT_TRUE(showsColour(picture, {0, 188, 256, 192}, k.frame)) << "the bottom strip";
    EXPECT_TRUE(showsColour(picture, {250, 26, 251, 188}, k.lightBevel)) << "right of the board";
    EXPECT_TRUE(showsColour(picture, {25, 26, 250, 27}, k.darkBevel)) << "over the board";
    EXPECT_TRUE(showsColour(picture, {4, 23, 250, 25}, k.bar)) << "a full timer bar";
  }
}

}  // namespace
