// The head-up display: the bevelled frame around the queue column and the board, the timer bar,
// the outcome banner and the three numbers of the top strip. The background behind them all is
// the frame's clear colour.
#include "render/draw.h"
#include "render/layout.h"
#include "render/quad.h"
#include "render/scene.h"
#include "render/tint.h"

namespace {

void drawNumber(int16_t x, int32_t value) {
  AtlasQuad glyphs[MostGlyphs];
  int count = numberGlyphs(x, value, glyphs);
  for (int i = 0; i < count; ++i) {
    drawTexturedQuad(glyphs[i].screen, glyphs[i].texels);
  }
}

}  // namespace

// The bevels and the bar cover the frame because they come later.
void drawHud(uint8_t barLength, uint8_t banner, uint8_t fade, uint8_t fadeLength,
             int32_t totalScore, int32_t levelScore, uint16_t level) {
  beginQuads(QuadStyle::Flat);
  setTint(level, 21, 21, 21);
  for (Rect r : frameRects) {
    drawQuad(r);
  }
  setTint(level, 28, 28, 28);
  for (Rect r : lightBevelRects) {
    drawQuad(r);
  }
  setTint(level, 10, 10, 10);
  for (Rect r : darkBevelRects) {
    drawQuad(r);
  }
  // A released countdown has length 0: the quad has no area and shows nothing.
  setTint(level, 21, 0, 0);
  drawQuad({TimerBarLeft, TimerBarTop, TimerBarLeft + barLength, TimerBarBottom});
  endQuads();

  // The banner and the numbers are never tinted.
  beginQuads(QuadStyle::Translucent);
  if (fade > 0) {
    BannerLook look = bannerLook(banner, fade, fadeLength);
    setColour(Untinted, look.opacity);
    drawTexturedQuad(look.quad.screen, look.quad.texels);
  }
  setColour(Untinted);
  drawNumber(TotalScoreX, totalScore);
  drawNumber(LevelScoreX, levelScore);
  drawNumber(LevelNumberX, level);
  endQuads();
}
