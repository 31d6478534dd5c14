// Where each piece of the picture lies on the virtual screen and in the atlas: the frame and its
// bevels, the glyphs of a number, the banner at each step of its fade, a square's tile and its
// goo. Plain arithmetic, shared by everything that draws them.
#pragma once

#include <cstdint>

#include "render/quad.h"

// The frame; it leaves openings over the queue column (5..21, 27..187) and
// the board (26..250, 27..187), and hides queue pieces sliding in above the column.
constexpr Rect frameRects[] = {
    {0, 0, 256, 27},     // top strip
    {0, 0, 5, 192},      // left of the queue column
    {21, 0, 26, 192},    // between the queue column and the board
    {250, 0, 256, 192},  // right of the board
    {0, 187, 256, 193},  // bottom strip
};

// The bevels outline both openings: light on the bottom and right edges.
constexpr Rect lightBevelRects[] = {
    {4, 187, 21, 188},    // under the queue column
    {21, 26, 22, 188},    // right of the queue column
    {25, 187, 251, 188},  // under the board
    {250, 26, 251, 188},  // right of the board
};

// Dark on the top and left edges.
constexpr Rect darkBevelRects[] = {
    {4, 26, 21, 27},    // over the queue column
    {4, 26, 5, 187},    // left of the queue column
    {25, 26, 250, 27},  // over the board
    {25, 26, 26, 187},  // left of the board
};

// Where the three numbers of the top strip start.
constexpr int16_t TotalScoreX = 3;
constexpr int16_t LevelScoreX = 130;
constexpr int16_t LevelNumberX = 220;

// Glyph cells in the atlas: digits 0..9 side by side, then the minus sign; 8 x 16 texels each,
// drawn one texel per unit.
constexpr int GlyphWidth = 8;
constexpr int GlyphTexelTop = 80;
constexpr int GlyphTexelBottom = 96;
constexpr int MinusTexelLeft = 80;
constexpr int NumberTop = 7;
constexpr int NumberBottom = 23;

// A minus sign and the ten digits of the largest magnitude a signed 32-bit score can have.
constexpr int MostGlyphs = 11;

// The banner: a 64 x 32 region of the atlas, loss then win, drawn in the middle of the screen.
constexpr int BannerWidth = 64;
constexpr int BannerHeight = 32;
constexpr int BannerTexelTop = 96;
constexpr int BannerLeft = 96;
constexpr int BannerTop = 80;

// Even levels draw their tiles from the second set, 32 texel rows below the first.
constexpr int SetBOffset = 32;

// One textured quad: where it lies on the screen and which atlas texels it shows.
struct AtlasQuad {
  Rect screen;
  Rect texels;
};

// The glyphs of a signed decimal number starting at x, minus sign first, then the digits from
// the least significant; returns how many. The most significant digit always starts 8 units
// right of x, with or without the minus sign.
int numberGlyphs(int16_t x, int32_t value, AtlasQuad glyphs[MostGlyphs]);

// The banner at one step of its fade: it rises by one unit and grows more opaque with each
// frame, from below the alpha test's threshold up to 29/31 when the counter rests at 2.
struct BannerLook {
  AtlasQuad quad;
  float opacity;
};
BannerLook bannerLook(uint8_t banner, uint8_t fade, uint8_t fadeLength);

// The atlas tile of a piece type on a level: the low three bits pick the column, sources and
// drains lie one row below the pieces, and even levels use the second set.
Rect tileTexels(uint8_t type, uint16_t level);

// The 5-bit green of a stream's goo: it brightens from 0 to 31 as the stream fills.
uint8_t gooGreen(uint8_t fill);

// The goo of one stream inside the square whose top-left corner is (left, top): the half-channel
// it came in through and the one it leaves by; returns how many (0 when the stream is empty).
// A source's stream came from nowhere, so it shows only its outlet half; a drain's stream leaves
// nowhere, so it shows only the half it came in through.
int gooHalves(int8_t entry, uint8_t type, uint8_t fill, int32_t left, int32_t top, Rect halves[2]);
