// The board, the queue column and the goo on real pixels: which tile each square shows, where
// the goo lies and how bright it is, and where the queued pieces sit while the column slides.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/interface.h"
#include "render/draw.h"
#include "render/tint.h"
#include "window/window_fixture.h"

namespace {

using BoardDrawing = GameWindow;

// The screen rectangle of board square (x, y), or of part of it given in offsets.
Rect squareRect(int x, int y, Rect part = {0, 0, 16, 16}) {
  // The board's top-left corner is at (26, 27) and squares are 16 units wide, so square (5, 3)
  // spans x 106 to 122 and y 75 to 91. The right and bottom edges are exclusive.
  int left = 26 + 16 * x;
  int top = 27 + 16 * y;
  return {left + part.x0, top + part.y0, left + part.x1, top + part.y1};
}

// Tiles are expected at full brightness, 31 in each channel, before the level's tint is applied.
Colour tileTint(uint16_t level) { return tintColour(level, 31, 31, 31); }

// Puts one tile among empty squares and compares it with its place in the atlas. The set follows
// the level's parity: even levels read 32 texels lower, so the down drain at row 16 of set A is
// expected at row 48 on level 2.
TEST_F(BoardDrawing, EachSquareShowsItsTileFromTheLevelsSet) {
  struct Case {
    const char* name;
    uint16_t level;
    uint8_t type;
    int tileX, tileY;
  };
  const Case cases[] = {
      {"an empty square on level 1 shows the set A plate", 1, Empty, 0, 0},
      {"an empty square on level 2 shows the set B plate", 2, Empty, 0, 32},
      {"a drain opening down on level 2", 2, DrainDown, 80, 48},
      {"a source with its outlet up on level 1", 1, SourceUp, 48, 16},
      {"a cross on level 3", 3, Cross, 112, 0},
      {"a corner up-right on level 4", 4, CornerUpRight, 80, 32},
      {"a drain opening right on level 7, tinted", 7, DrainRight, 64, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto grid = emptyBoard();
    grid->cell(5, 3).type = c.type;
    Picture picture = renderFrame(c.level, [&] { drawBoard(*grid, c.level); });
    EXPECT_TRUE(showsAtlas(picture, squareRect(5, 3), c.tileX, c.tileY, tileTint(c.level), Black));
    int plateY = c.level % 2 == 0 ? 32 : 0;
    // The neighbours on both sides must still be plates, which catches a tile drawn too wide or
    // one column off.
    EXPECT_TRUE(showsAtlas(picture, squareRect(4, 3), 0, plateY, tileTint(c.level), Black));
    EXPECT_TRUE(showsAtlas(picture, squareRect(6, 3), 0, plateY, tileTint(c.level), Black));
  }
}

// The four corner squares prove that all 14 columns and 10 rows are in place: 26 + 14 * 16 = 250
// and 27 + 10 * 16 = 187. The four strips outside those edges must keep the background colour.
TEST_F(BoardDrawing, TheBoardFillsItsOpeningAndNothingElse) {
  auto grid = emptyBoard();
  Picture picture = renderFrame(1, [&] { drawBoard(*grid, 1); });
  EXPECT_TRUE(showsAtlas(picture, squareRect(0, 0), 0, 0, White, Black));
  EXPECT_TRUE(showsAtlas(picture, squareRect(13, 0), 0, 0, White, Black));
  EXPECT_TRUE(showsAtlas(picture, squareRect(0, 9), 0, 0, White, Black));
  EXPECT_TRUE(showsAtlas(picture, squareRect(13, 9), 0, 0, White, Black));
  Rgb8 background = backgroundOf(1);
  EXPECT_TRUE(showsColour(picture, {0, 0, 256, 27}, background)) << "above the board";
  EXPECT_TRUE(showsColour(picture, {0, 187, 256, 192}, background)) << "below the board";
  EXPECT_TRUE(showsColour(picture, {0, 27, 26, 187}, background)) << "left of the board";
  EXPECT_TRUE(showsColour(picture, {250, 27, 256, 187}, background)) << "right of the board";
}

// The state of one of the two streams a square can carry, copied into its fillA and entryA or
// fillB and entryB. The entry is the side the goo came in through.
struct Stream {
  uint8_t fill;
  int8_t entry;
};
// The fill of 0 is what means no goo here; NoDirection alone does not, since the source case below
// has goo with no entry side.
constexpr Stream NoGoo = {0, NoDirection};
// Lies outside the greens 0 to 31, so it cannot be mistaken for a brightness.
constexpr int ShowsTile = -1;

// Part of a square, in offsets from its top-left corner, and the green (0..31, before the tint)
// of the goo it shows, or ShowsTile.
struct Region {
  Rect part;
  int green;
};

// Lays goo in one square and checks it region by region. The channel is 4 units wide, offsets 6 to
// 10. The expected greens agree with fill * 31 / 60 rounded down: 20 gives 10, 45 gives 23 and 59
// gives 30. In the cross, stream B is dimmer than stream A, so the green of 10 at the centre shows
// that B is drawn over A.
TEST_F(BoardDrawing, GooFollowsEachStreamsPathAtItsOwnBrightness) {
  struct Case {
    const char* name;
    uint16_t level;
    uint8_t type;
    int tileX, tileY;
    Stream a, b;
    std::vector<Region> regions;
  };
  const Case cases[] = {
      {"stream A at fill 30 runs the whole channel at green 15",
       1,
       Horizontal,
       32,
       0,
       {30, Left},
       NoGoo,
       {{{0, 6, 16, 10}, 15}, {{0, 0, 16, 6}, ShowsTile}, {{0, 10, 16, 16}, ShowsTile}}},
      {"a stream that has handed over still shines at 31",
       1,
       Vertical,
       16,
       0,
       {FILL_DONE, Down},
       NoGoo,
       {{{6, 0, 10, 16}, 31}, {{0, 0, 6, 16}, ShowsTile}, {{10, 0, 16, 16}, ShowsTile}}},
      {"a cross carrying both streams lights both channels, the later one over the centre",
       1,
       Cross,
       112,
       0,
       {FILL_FULL, Up},
       {20, Right},
       {{{6, 0, 10, 6}, 31},
        {{6, 10, 10, 16}, 31},
        {{0, 6, 6, 10}, 10},
        {{10, 6, 16, 10}, 10},
        {{6, 6, 10, 10}, 10},
        {{0, 0, 6, 6}, ShowsTile},
        {{10, 10, 16, 16}, ShowsTile}}},
      {"a corner lights the side the goo came in through and the side it leaves by",
       3,
       CornerDownLeft,
       48,
       0,
       {45, Down},
       NoGoo,
       {{{6, 6, 10, 16}, 23},
        {{0, 6, 10, 10}, 23},
        {{10, 6, 16, 10}, ShowsTile},
        {{6, 0, 10, 6}, ShowsTile}}},
      {"a drain's stream shows only the half it came in through",
       1,
       DrainDown,
       80,
       16,
       {40, Down},
       NoGoo,
       {{{6, 6, 10, 16}, 20}, {{6, 0, 10, 6}, ShowsTile}, {{0, 6, 6, 10}, ShowsTile}}},
      {"a source's stream shows only its outlet half",
       1,
       SourceRight,
       0,
       16,
       {10, NoDirection},
       NoGoo,
       {{{6, 6, 16, 10}, 5}, {{0, 6, 6, 10}, ShowsTile}, {{6, 0, 10, 6}, ShowsTile}}},
      {"on level 2 the goo lies over the set B tile",
       2,
       Horizontal,
       32,
       32,
       {59, Right},
       NoGoo,
       {{{0, 6, 16, 10}, 30}, {{0, 0, 16, 6}, ShowsTile}}},
      {"on level 5 the goo and the tile take the level's tint",
       5,
       Vertical,
       16,
       0,
       {30, Up},
       NoGoo,
       {{{6, 0, 10, 16}, 15}, {{0, 0, 6, 16}, ShowsTile}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto grid = emptyBoard();
    Pipe& square = grid->cell(9, 6);
    square.type = c.type;
    square.fillA = c.a.fill;
    square.entryA = c.a.entry;
    square.fillB = c.b.fill;
    square.entryB = c.b.entry;
    Picture picture = renderFrame(c.level, [&] { drawBoard(*grid, c.level); });
    for (const Region& r : c.regions) {
      SCOPED_TRACE(testing::Message() << "green " << r.green);
      if (r.green == ShowsTile) {
        // The atlas position moves by the same offsets as the screen rectangle, so the region is
        // compared with its own part of the tile and not with the tile's corner.
        EXPECT_TRUE(showsAtlas(picture, squareRect(9, 6, r.part), c.tileX + r.part.x0,
                               c.tileY + r.part.y0, tileTint(c.level), Black));
      } else {
        // Goo is a flat colour with no red or blue before the tint, so one colour describes the
        // whole region.
        Rgb8 goo = toRgb8(tintColour(c.level, 0, r.green, 0));
        EXPECT_TRUE(showsColour(picture, squareRect(9, 6, r.part), goo));
      }
    }
  }
}

// A queue whose piece i has type i mod 7 + 1, so that neighbouring slots show different tiles.
std::unique_ptr<PipeList> queueOf(uint16_t length) {
  auto pipeList = std::make_unique<PipeList>(length);
  for (int i = 0; i < length; ++i) {
    // The types run from 1 to 7 and leave out 0, the empty plate, so a queued piece cannot look
    // like a blank square.
    pipeList->pieces[i].type = i % 7 + 1;
  }
  return pipeList;
}

// The next piece, at index count - 1, rests in the bottom slot at y 171, with up to nine more
// above it. The slide lifts the column by slide * 16 / 60 units, rounded down: 60 gives 16, 30
// gives 8 and 3 gives 0. Right after a placement the count has dropped by one and the lift is a
// full slot, so piece 48 is at y 155, just where it was before.
TEST_F(BoardDrawing, QueueShowsItsVisibleWindowFromTheBottomUpAndSlidesDown) {
  struct Case {
    const char* name;
    uint16_t length;
    uint16_t count;  // after the placements
    int8_t slide;
    uint16_t level;
    uint16_t firstShown;
    int32_t firstTop;  // of the first piece shown
  };
  const Case cases[] = {
      {"fifty pieces at rest show pieces 40 to 49, the next one at the bottom", 50, 50, 0, 1, 40,
       27},
      {"in the first frame after a placement every piece is where it was", 50, 49, 60, 1, 39, 11},
      {"mid-slide the column is drawn 8 units higher", 50, 49, 30, 1, 39, 19},
      {"from slide 3 down the column is drawn at rest", 50, 49, 3, 1, 39, 27},
      {"three pieces leave seven blank slots at the top", 20, 3, 0, 1, 0, 139},
      {"on level 2 the queue uses set B like the board", 12, 12, 0, 2, 2, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pipeList = queueOf(c.length);
    pipeList->count = c.count;
    pipeList->slide = c.slide;
    Picture picture = renderFrame(c.level, [&] { drawQueue(*pipeList, c.level); });
    int tileY = c.level % 2 == 0 ? 32 : 0;
    int32_t top = c.firstTop;
    // After the loop, top is the lower edge of the last piece: 187 at rest, but 171 at slide 60.
    // The check below the pieces therefore follows the slide too.
    for (uint16_t i = c.firstShown; i < c.count; ++i, top += 16) {
      SCOPED_TRACE(testing::Message() << "piece " << i);
      EXPECT_TRUE(showsAtlas(picture, {5, top, 21, top + 16}, 16 * pipeList->pieces[i].type, tileY,
                             tileTint(c.level), Black));
    }
    Rgb8 background = backgroundOf(c.level);
    EXPECT_TRUE(showsColour(picture, {5, 0, 21, c.firstTop}, background)) << "above the pieces";
    EXPECT_TRUE(showsColour(picture, {5, top, 21, 192}, background)) << "below the pieces";
    EXPECT_TRUE(showsColour(picture, {0, 0, 5, 192}, background)) << "left of the column";
    EXPECT_TRUE(showsColour(picture, {21, 0, 256, 192}, background)) << "right of the column";
  }
}

// At slide 30, piece 39 covers y 19 to 35. The frame and the dark bevel reach down to y 27, so
// they must hide its first 8 rows and leave the rest visible.
TEST_F(BoardDrawing, PieceSlidingInAtTheTopIsHiddenByTheFrameAboveTheColumn) {
  auto grid = emptyBoard();
  auto pipeList = queueOf(50);
  pipeList->count = 49;
  pipeList->slide = 30;  // every piece 8 units above its slot
  Picture picture = renderFrame(1, [&] {
    drawBoard(*grid, 1);
    drawQueue(*pipeList, 1);
    drawHud(0, BannerLoss, 0, 30, 0, 0, 1);
  });
  Rgb8 frame = toRgb8(tintColour(1, 21, 21, 21));
  Rgb8 darkBevel = toRgb8(tintColour(1, 10, 10, 10));
  // Piece 39 has type 39 mod 7 + 1 = 5, so its tile starts at texel 80.
  int tileX = 16 * pipeList->pieces[39].type;
  // The total score's 0 lies over the column's top edge, in front of the frame.
  EXPECT_TRUE(showsColour(picture, {5, 19, 11, 26}, frame));
  // The digit cell starts at y 7, so y 19 is its row 12, and its texels start at 80 + 12 = 92.
  EXPECT_TRUE(showsAtlas(picture, {11, 19, 19, 23}, 0, 92, White, frame));
  EXPECT_TRUE(showsColour(picture, {11, 23, 19, 26}, frame));
  EXPECT_TRUE(showsColour(picture, {19, 19, 21, 26}, frame));
  EXPECT_TRUE(showsColour(picture, {5, 26, 21, 27}, darkBevel));
  // The visible part starts 8 rows into the tile, hence the atlas row of 8.
  EXPECT_TRUE(showsAtlas(picture, {5, 27, 21, 35}, tileX, 8, White, Black)) << "its lower half";
}

}  // namespace
