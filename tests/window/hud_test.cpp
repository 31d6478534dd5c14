// The head-up display on real pixels: the frame and its bevels around the two openings, the
// timer bar, the three numbers, the outcome banner's fade, and what the level's tint changes;
// each at one pixel per virtual unit, and in the game's own 512 x 384 window, where the same
// picture is stretched twice over.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <type_traits>
#include <vector>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/interface.h"
#include "render/draw.h"
#include "render/tint.h"
#include "window/window_fixture.h"

namespace {

// A suite sharing one window of 256 x 192 pixels times Scale.
template <class Scale>
class HudDrawing : public GameWindow {
 public:
  // Hides the fixture's own version, so each scale opens one window for its whole suite. The tests
  // keep using virtual units, from 0 to 256 and 0 to 192, at both scales.
  static void SetUpTestSuite() {
    windowOpen = openGameWindow(256 * Scale::value, 192 * Scale::value);
  }
};
using Scales = testing::Types<std::integral_constant<int, 1>, std::integral_constant<int, 2>>;
// Runs every typed test below twice, at 256 x 192 and at 512 x 384.
TYPED_TEST_SUITE(HudDrawing, Scales);

// The HUD's flat colours after the level's tint, as they should be read back from the window.
struct HudColours {
  Rgb8 background, frame, lightBevel, darkBevel, bar;
};

// The values must stay in the order of the struct's fields, because they are matched by position.
HudColours hudColours(uint16_t level) {
  return {toRgb8(tintColour(level, 2, 3, 2)), toRgb8(tintColour(level, 21, 21, 21)),
          toRgb8(tintColour(level, 28, 28, 28)), toRgb8(tintColour(level, 10, 10, 10)),
          toRgb8(tintColour(level, 21, 0, 0))};
}

// The bar's full width, from x 4 to x 250. It still fits the uint8_t length used in the timer
// cases.
constexpr int FullBar = 246;

// The areas cover the whole screen without gaps, except for the three digit cells at x 11, 138 and
// 228. The corners settle which bevel wins: the light one owns the top right and bottom left
// pixels of each opening, so the dark bevel over the queue stops at x 21.
TYPED_TEST(HudDrawing, FrameAndBevelsOutlineTheQueueColumnAndTheBoard) {
  // The bevels and the bar lie on the frame's own layer: they show only because they are drawn
  // after it.
  Picture picture = renderFrame(1, [&] { drawHud(FullBar, BannerLoss, 0, 30, 0, 0, 1); });
  HudColours c = hudColours(1);
  struct Case {
    const char* name;
    Rect area;
    Rgb8 colour;
  };
  const Case cases[] = {
      {"top strip above the numbers", {0, 0, 256, 7}, c.frame},
      {"top strip left of the total score", {0, 7, 11, 23}, c.frame},
      {"top strip between the total and the level score", {19, 7, 138, 23}, c.frame},
      {"top strip between the level score and the level", {146, 7, 228, 23}, c.frame},
      {"top strip right of the level", {236, 7, 256, 23}, c.frame},
      {"a full timer bar", {4, 23, 250, 25}, c.bar},
      {"frame left of the bar", {0, 23, 4, 25}, c.frame},
      {"frame right of the bar", {250, 23, 256, 25}, c.frame},
      {"frame under the bar", {0, 25, 256, 26}, c.frame},
      {"frame left of the queue column", {0, 26, 4, 192}, c.frame},
      {"dark bevel over the queue column", {4, 26, 21, 27}, c.darkBevel},
      {"dark bevel left of the queue column", {4, 27, 5, 187}, c.darkBevel},
      {"the queue column's opening", {5, 27, 21, 187}, c.background},
      {"light bevel right of the queue column", {21, 26, 22, 188}, c.lightBevel},
      {"light bevel under the queue column", {4, 187, 21, 188}, c.lightBevel},
      {"frame between the queue column and the board", {22, 26, 25, 192}, c.frame},
      {"dark bevel over the board", {25, 26, 250, 27}, c.darkBevel},
      {"dark bevel left of the board", {25, 27, 26, 187}, c.darkBevel},
      {"the board's opening", {26, 27, 250, 187}, c.background},
      {"light bevel right of the board", {250, 26, 251, 188}, c.lightBevel},
      {"light bevel under the board", {25, 187, 250, 188}, c.lightBevel},
      {"frame right of the board", {251, 26, 256, 192}, c.frame},
      {"bottom strip", {0, 188, 256, 192}, c.frame},
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(showsColour(picture, k.area, k.colour)) << k.name;
  }
}

// The bar ends at x 4 + length, so 123 gives 127. For length 0 the bar's area has no width, and it
// is the frame check starting at x 4 that shows the bar is gone.
TYPED_TEST(HudDrawing, TimerBarGrowsFromTheLeftAndVanishesOnceReleased) {
  struct Case {
    const char* name;
    uint8_t length;
    int32_t barEnd;
  };
  const Case cases[] = {
      {"a full countdown spans x 4 to 250", FullBar, 250},
      {"half the countdown left", 123, 127},
      {"one unit", 1, 5},
      {"a released countdown draws nothing", 0, 4},
  };
  HudColours c = hudColours(1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Picture picture = renderFrame(1, [&] { drawHud(k.length, BannerLoss, 0, 30, 0, 0, 1); });
    EXPECT_TRUE(showsColour(picture, {4, 23, k.barEnd, 25}, c.bar));
    EXPECT_TRUE(showsColour(picture, {k.barEnd, 23, 256, 25}, c.frame));
    EXPECT_TRUE(showsColour(picture, {0, 22, 256, 23}, c.frame)) << "above the bar";
    EXPECT_TRUE(showsColour(picture, {0, 25, 256, 26}, c.frame)) << "below the bar";
  }
}

// One glyph cell of the top strip: the digit 0..9, or Minus.
constexpr int Minus = 10;
// A glyph fills a cell 8 units wide and 16 high, from y 7 to y 23; left is the cell's left edge.
struct Glyph {
  int32_t left;
  int glyph;
};

// The first digits stay at x 11, 138 and 228, and longer numbers grow to the right; a minus takes
// the cell at x 130 and moves no digit. INT32_MIN is the hard case, as its magnitude 2147483648
// does not fit an int32_t. Its last digit ends at x 218, still clear of the level at 228.
TYPED_TEST(HudDrawing, NumbersStartOneGlyphRightOfTheirPlaceWithTheMinusInFront) {
  struct Case {
    const char* name;
    int32_t totalScore, levelScore;
    uint16_t level;
    std::vector<Glyph> glyphs;
    std::vector<Rect> plain;  // frame only
  };
  const Case cases[] = {
      {"a level score of -17",
       0,
       -17,
       1,
       {{130, Minus}, {138, 1}, {146, 7}},
       {{122, 7, 130, 23}, {154, 7, 228, 23}}},
      {"a total score of 0 is a single 0", 0, 0, 1, {{11, 0}}, {{0, 7, 11, 23}, {19, 7, 138, 23}}},
      {"a positive level score has no minus",
       0,
       42,
       1,
       {{138, 4}, {146, 2}},
       {{19, 7, 138, 23}, {154, 7, 228, 23}}},
      {"level 12", 0, 0, 12, {{228, 1}, {236, 2}}, {{146, 7, 228, 23}, {244, 7, 256, 23}}},
      {"a total of 1234567890 fills ten cells",
       1234567890,
       0,
       1,
       {{11, 1}, {19, 2}, {27, 3}, {35, 4}, {43, 5}, {51, 6}, {59, 7}, {67, 8}, {75, 9}, {83, 0}},
       {{0, 7, 11, 23}, {91, 7, 138, 23}}},
      {"the most negative level score",
       0,
       INT32_MIN,
       1,
       {{130, Minus},
        {138, 2},
        {146, 1},
        {154, 4},
        {162, 7},
        {170, 4},
        {178, 8},
        {186, 3},
        {194, 6},
        {202, 4},
        {210, 8}},
       {{19, 7, 130, 23}, {218, 7, 228, 23}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rgb8 frame = hudColours(k.level).frame;
    Picture picture = renderFrame(
        k.level, [&] { drawHud(0, BannerLoss, 0, 30, k.totalScore, k.levelScore, k.level); });
    for (Glyph g : k.glyphs) {
      // The digits lie side by side in the atlas, 8 texels each from row 80, and the minus comes
      // right after the 9.
      int texelX = g.glyph == Minus ? 80 : 8 * g.glyph;
      // White is expected on every level, because the numbers do not take the tint that colours
      // the frame behind them.
      EXPECT_TRUE(showsAtlas(picture, {g.left, 7, g.left + 8, 23}, texelX, 80, White, frame))
          << "glyph " << g.glyph << " at x " << g.left;
    }
    // These areas catch stray glyphs, such as a leading zero, a minus on a positive score or one
    // digit too many.
    for (Rect r : k.plain) {
      EXPECT_TRUE(showsColour(picture, r, frame)) << "nothing drawn";
    }
  }
}

// Fade counts down as the banner appears. Its top is 80 + fade / 2, rounded down, and its opacity
// (31 - fade) / 31, so fade 15 gives y 87 and 16 / 31. The alpha test drops 3 / 31, at fade 28,
// and lets 4 / 31 through, at fade 27.
TYPED_TEST(HudDrawing, BannerRisesAndFadesInPastTheAlphaTest) {
  struct Case {
    const char* name;
    uint8_t fade;
    uint8_t banner;
    bool shown;
    int32_t top;
    float opacity;
  };
  const Case cases[] = {
      {"its first frame (fade 29) is hidden by the alpha test", 29, BannerWin, false, 0, 0},
      {"still hidden at fade 28", 28, BannerLoss, false, 0, 0},
      {"first shows at fade 27, at y 93", 27, BannerLoss, true, 93, 4 / 31.0f},
      {"half way, at fade 15", 15, BannerWin, true, 87, 16 / 31.0f},
      {"rests at fade 2, at y 81", 2, BannerWin, true, 81, 29 / 31.0f},
      {"the loss banner at rest", 2, BannerLoss, true, 81, 29 / 31.0f},
  };
  Rgb8 background = hudColours(1).background;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Picture picture = renderFrame(1, [&] { drawHud(0, k.banner, k.fade, 30, 0, 0, 1); });
    if (!k.shown) {
      // A hidden banner must leave the whole opening untouched, so the row's top and opacity are
      // not used.
      EXPECT_TRUE(showsColour(picture, {26, 27, 250, 187}, background));
      continue;
    }
    int32_t top = k.top;
    // The banner pictures are 64 texels wide and side by side, so the banner's value picks the
    // column. It is blended with the plain background, as no board is drawn here.
    EXPECT_TRUE(showsAtlas(picture, {96, top, 160, top + 32}, 64 * k.banner, 96, White, background,
                           k.opacity));
    EXPECT_TRUE(showsColour(picture, {26, 27, 250, top}, background)) << "above it";
    EXPECT_TRUE(showsColour(picture, {26, top + 32, 250, 187}, background)) << "below it";
    EXPECT_TRUE(showsColour(picture, {26, top, 96, top + 32}, background)) << "left of it";
    EXPECT_TRUE(showsColour(picture, {160, top, 250, top + 32}, background)) << "right of it";
  }
}

// Compares three levels with the same HUD. The frame, bevels, bar and tiles follow the level's
// colours, while the digits and the banner are expected in plain White. Level 10 also brings in
// tile set B and a second digit.
TYPED_TEST(HudDrawing, LevelTintColoursTheFrameAndTilesButNeverTheNumbersOrTheBanner) {
  struct Case {
    uint16_t level;
    int tileY;  // the tile set
    std::vector<Glyph> levelGlyphs;
  };
  const Case cases[] = {
      {1, 0, {{228, 1}}},
      {5, 0, {{228, 5}}},
      {10, 32, {{228, 1}, {236, 0}}},
  };
  auto pipeList = std::make_unique<PipeList>(3);
  for (int i = 0; i < 3; ++i) {
    // Gives the pieces a known type, so the next piece can be checked against a fixed tile at
    // texel 32.
    pipeList->pieces[i].type = Horizontal;
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "level " << k.level);
    Picture picture = renderFrame(k.level, [&] {
      drawQueue(*pipeList, k.level);
      drawHud(FullBar, BannerWin, 2, 30, 0, 0, k.level);
    });
    HudColours c = hudColours(k.level);
    Colour tileTint = tintColour(k.level, 31, 31, 31);
    // Three pieces take up the lowest 48 units, so the column is blank from y 27 to 187 - 48 =
    // 139.
    EXPECT_TRUE(showsColour(picture, {5, 27, 21, 139}, c.background)) << "blank queue slots";
    // Stops at y 81, where the banner begins at fade 2.
    EXPECT_TRUE(showsColour(picture, {26, 27, 250, 81}, c.background)) << "the board's opening";
    EXPECT_TRUE(showsColour(picture, {0, 0, 256, 7}, c.frame));
    EXPECT_TRUE(showsColour(picture, {25, 187, 250, 188}, c.lightBevel));
    EXPECT_TRUE(showsColour(picture, {25, 26, 250, 27}, c.darkBevel));
    EXPECT_TRUE(showsColour(picture, {4, 23, 250, 25}, c.bar));
    EXPECT_TRUE(showsAtlas(picture, {5, 171, 21, 187}, 32, k.tileY, tileTint, Black))
        << "the next piece";
    for (Glyph g : k.levelGlyphs) {
      EXPECT_TRUE(showsAtlas(picture, {g.left, 7, g.left + 8, 23}, 8 * g.glyph, 80, White, c.frame))
          << "glyph " << g.glyph << " of the level";
    }
    EXPECT_TRUE(showsAtlas(picture, {96, 81, 160, 113}, 64, 96, White, c.background, 29 / 31.0f))
        << "the banner";
  }
}

// drawHud runs last here, so drawing order alone would let a background painted with it cover both
// openings. The board, its goo and the queue must still show through.
TYPED_TEST(HudDrawing, TheBackgroundNeverCoversTheBoardOrTheQueue) {
  auto grid = emptyBoard();
  Pipe& square = grid->cell(2, 8);
  square.type = Vertical;
  square.fillA = 30;
  square.entryA = Up;
  auto pipeList = std::make_unique<PipeList>(3);
  Picture picture = renderFrame(1, [&] {
    drawBoard(*grid, 1);
    drawQueue(*pipeList, 1);
    drawHud(FullBar, BannerLoss, 0, 30, 0, 0, 1);
  });
  int left = 26 + 16 * 2;
  int top = 27 + 16 * 8;
  // A fill of 30 gives green 15, and the stream entering at the top runs the full height of the
  // vertical channel.
  EXPECT_TRUE(
      showsColour(picture, {left + 6, top, left + 10, top + 16}, toRgb8(tintColour(1, 0, 15, 0))))
      << "the goo";
  EXPECT_TRUE(showsAtlas(picture, {left, top, left + 6, top + 16}, 16, 0, White, Black))
      << "the tile beside the goo";
  EXPECT_TRUE(showsAtlas(picture, {26, 27, 42, 43}, 0, 0, White, Black)) << "an empty square";
  // This is square (13, 9), the corner opposite the one before, at 26 + 13 * 16 = 234 and 27 + 9 *
  // 16 = 171.
  EXPECT_TRUE(showsAtlas(picture, {234, 171, 250, 187}, 0, 0, White, Black)) << "another";
  // The test sets no piece types, so the expected tile is read from the queue itself; index 2 is
  // the next of three.
  EXPECT_TRUE(
      showsAtlas(picture, {5, 171, 21, 187}, 16 * pipeList->pieces[2].type, 0, White, Black))
      << "the next piece";
}

// Puts board, goo, queue, HUD and banner into one frame, to check that they keep their places
// together at either scale.
TYPED_TEST(HudDrawing, TheWholeFrameFillsTheWindowAtItsScale) {
  auto grid = emptyBoard();
  Pipe& square = grid->cell(13, 0);
  square.type = CornerRightDown;
  square.fillA = 60;
  square.entryA = Down;
  auto pipeList = std::make_unique<PipeList>(12);
  uint8_t fade = 2;
  // Captures fade by reference, so the same drawing can be repeated after fade changes.
  auto drawFrame = [&] {
    drawBoard(*grid, 3);
    drawQueue(*pipeList, 3);
    drawHud(100, BannerLoss, fade, 30, 0, -5, 3);
  };
  Picture picture = renderFrame(3, drawFrame);
  // Fade 0 draws no banner, so the second picture holds exactly what lies beneath it.
  fade = 0;
  Picture withoutBanner = renderFrame(3, drawFrame);
  // Stops the test at once if the window has the wrong scale, before any area is compared.
  ASSERT_EQ(picture.scale, TypeParam::value);

  Rgb8 frame = toRgb8(tintColour(3, 21, 21, 21));
  Rgb8 goo = toRgb8(tintColour(3, 0, 31, 0));
  EXPECT_TRUE(showsAtlas(picture, {234, 27, 240, 43}, 96, 0, White, Black)) << "the corner";
  EXPECT_TRUE(showsAtlas(picture, {240, 27, 250, 33}, 102, 0, White, Black)) << "above the goo";
  // The goo enters from below and leaves to the right; the two areas overlap in the 4 x 4 centre
  // of square (13, 0).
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
  // A length of 100 ends the bar at x 104, and the frame goes on from there.
  EXPECT_TRUE(showsColour(picture, {4, 23, 104, 25}, toRgb8(tintColour(3, 21, 0, 0))));
  EXPECT_TRUE(showsColour(picture, {104, 23, 256, 25}, frame));
  EXPECT_TRUE(showsAtlas(picture, {130, 7, 138, 23}, 80, 80, White, frame)) << "the minus";
  EXPECT_TRUE(showsAtlas(picture, {138, 7, 146, 23}, 40, 80, White, frame)) << "the 5";
  EXPECT_TRUE(showsAtlas(picture, {228, 7, 236, 23}, 24, 80, White, frame)) << "the level";
  // The banner lies over patterned plates and not over one colour, so its blend is worked out from
  // the picture without it.
  EXPECT_TRUE(showsAtlasOver(picture, {96, 81, 160, 113}, 0, 96, White, withoutBanner, 29 / 31.0f))
      << "the banner over the empty plates";
}

}  // namespace
