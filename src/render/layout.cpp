// The arithmetic of where the numbers, the banner, the tiles and the goo lie.
#include "render/layout.h"

#include "board/pipe.h"

int numberGlyphs(int16_t x, int32_t value, AtlasQuad glyphs[MostGlyphs]) {
  bool negative = value < 0;
  // In unsigned arithmetic, so that the most negative score has a magnitude too.
  uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  // Counting starts at 1 so that a value of 0 still gets one digit.
  int digits = 1;
  for (uint32_t rest = magnitude / 10; rest > 0; rest /= 10) {
    ++digits;
  }
  int count = 0;
  auto glyph = [&](int32_t left, int texelLeft) {
    glyphs[count++] = {{left, NumberTop, left + GlyphWidth, NumberBottom},
                       {texelLeft, GlyphTexelTop, texelLeft + GlyphWidth, GlyphTexelBottom}};
  };
  if (negative) {
    glyph(x, MinusTexelLeft);
  }
  for (int i = 0; i < digits; ++i) {
    int digit = magnitude % 10;
    magnitude /= 10;
    // The lowest digit comes off first and goes furthest right: -42 at x = 3 puts the minus at 3,
    // the 2 at 19 and the 4 at 11.
    glyph(x + GlyphWidth * (digits - i), GlyphWidth * digit);
  }
  return count;
}

BannerLook bannerLook(uint8_t banner, uint8_t fade, uint8_t fadeLength) {
  // Both divisions need a fadeLength above 0. With fade 30 of 60 the banner sits 7 units low at
  // opacity 16/31; at 60 of 60, 15 units low and invisible.
  int shift = fade * 15 / fadeLength;
  int step = fade * 31 / fadeLength;
  int texelLeft = BannerWidth * banner;
  return {
      {{BannerLeft, BannerTop + shift, BannerLeft + BannerWidth, BannerTop + BannerHeight + shift},
       {texelLeft, BannerTexelTop, texelLeft + BannerWidth, BannerTexelTop + BannerHeight}},
      (31 - step) / 31.0f};
}

Rect tileTexels(uint8_t type, uint16_t level) {
  int x = (type & 7) * SquareSize;
  int y = type > Cross ? SquareSize : 0;
  if (level % 2 == 0) {
    y += SetBOffset;
  }
  return {x, y, x + SquareSize, y + SquareSize};
}

// The product is computed as an int, so it does not wrap at 8 bits before the division.
uint8_t gooGreen(uint8_t fill) { return static_cast<uint8_t>(fill * 31 / FILL_FULL); }

int gooHalves(int8_t entry, uint8_t type, uint8_t fill, int32_t left, int32_t top, Rect halves[2]) {
  if (fill == 0) {
    return 0;
  }
  int count = 0;
  auto half = [&](int8_t side) {
    const int8_t* r = gooRect[side];
    halves[count++] = {left + r[0], top + r[1], left + r[2], top + r[3]};
  };
  // A negative side has no rectangle and must not index gooRect; the exit is looked up even when
  // the entry is negative.
  if (entry >= 0) {
    half(entry);
  }
  int8_t exit = exitSide(type, entry);
  if (exit >= 0) {
    half(exit);
  }
  return count;
}
