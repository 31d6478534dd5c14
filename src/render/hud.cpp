// The head-up display: the background, the bevelled frame around the queue column and the board,
// the timer bar, the outcome banner and the three numbers of the top strip.
#include <GL/gl.h>

#include "game/interface.h"
#include "render/draw.h"
#include "render/quad.h"
#include "render/scene.h"
#include "render/tint.h"

namespace {

// The frame, on the frame layer; it leaves openings over the queue column (5..21, 27..187) and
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

constexpr int BarLeft = 4;
constexpr int BarTop = 23;
constexpr int BarBottom = 25;

// Glyph cells in the atlas: digits 0..9 side by side, then the minus sign; 8 x 16 texels each.
constexpr int GlyphWidth = 8;
constexpr int GlyphTexelTop = 80;
constexpr int GlyphTexelBottom = 96;
constexpr int MinusTexelLeft = 80;
constexpr int NumberTop = 7;
constexpr int NumberBottom = 23;

// The banner: a 64 x 32 region of the atlas, loss then win, drawn in the middle of the screen.
constexpr int BannerWidth = 64;
constexpr int BannerHeight = 32;
constexpr int BannerTexelTop = 96;
constexpr int BannerLeft = 96;
constexpr int BannerTop = 80;

void drawGlyph(int32_t left, int texelLeft) {
  drawTexturedQuad({left, NumberTop, left + GlyphWidth, NumberBottom},
                   {texelLeft, GlyphTexelTop, texelLeft + GlyphWidth, GlyphTexelBottom}, LayerText);
}

// The banner rises by one unit and grows more opaque with each frame of its fade, from below the
// alpha test's threshold up to 29/31 when the counter rests at 2.
void drawBanner(const Interface& interface) {
  int shift = interface.fade * 15 / interface.fadeLength;
  int step = interface.fade * 31 / interface.fadeLength;
  int texelLeft = BannerWidth * interface.banner;
  glColor4f(1.0f, 1.0f, 1.0f, (31 - step) / 31.0f);
  drawTexturedQuad(
      {BannerLeft, BannerTop + shift, BannerLeft + BannerWidth, BannerTop + BannerHeight + shift},
      {texelLeft, BannerTexelTop, texelLeft + BannerWidth, BannerTexelTop + BannerHeight},
      LayerText);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// A signed decimal number in the top strip. The most significant digit always starts 8 units right
// of x, with or without the minus sign.
void drawNumber(int16_t x, int32_t value) {
  bool negative = value < 0;
  // In unsigned arithmetic, so that the most negative score has a magnitude too.
  uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  int digits = 1;
  for (uint32_t rest = magnitude / 10; rest > 0; rest /= 10) {
    ++digits;
  }
  if (negative) {
    drawGlyph(x, MinusTexelLeft);
  }
  for (int i = 0; i < digits; ++i) {
    int digit = magnitude % 10;
    magnitude /= 10;
    drawGlyph(x + GlyphWidth * (digits - i), GlyphWidth * digit);
  }
}

}  // namespace

// Background and frame are drawn after the board but lie behind or around it by their layers;
// the bevels and the bar share the frame's layer and cover it because they come later.
void drawHud(uint8_t barLength, const Interface& interface, int32_t totalScore, int32_t levelScore,
             uint16_t level) {
  setTint(level, 2, 3, 2);
  drawQuad({0, 0, 256, 192}, LayerBackground);

  setTint(level, 21, 21, 21);
  for (Rect r : frameRects) {
    drawQuad(r, LayerFrame);
  }
  setTint(level, 28, 28, 28);
  for (Rect r : lightBevelRects) {
    drawQuad(r, LayerFrame);
  }
  setTint(level, 10, 10, 10);
  for (Rect r : darkBevelRects) {
    drawQuad(r, LayerFrame);
  }

  // A released countdown has length 0: the quad has no area and shows nothing.
  setTint(level, 21, 0, 0);
  drawQuad({BarLeft, BarTop, BarLeft + barLength, BarBottom}, LayerFrame);

  if (interface.fade > 0) {
    drawBanner(interface);
  }

  // The numbers are never tinted.
  glColor3f(1.0f, 1.0f, 1.0f);
  drawNumber(3, totalScore);
  drawNumber(130, levelScore);
  drawNumber(220, level);
}
