// The old way of drawing a frame, call for call, over the same geometry as the game's drawing.
#include "window/reference_render.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "render/atlas.h"
#include "render/draw.h"
#include "render/layout.h"
#include "render/scene.h"
#include "render/tint.h"

namespace {

// The old way's depth layers: a larger layer lies nearer the viewer, and the depth test decides
// what covers what.
constexpr int LayerBackground = -1;
constexpr int LayerTiles = 0;
constexpr int LayerGoo = 1;
// The frame, both bevels and the timer bar share this layer, so among them the one drawn later
// wins.
constexpr int LayerFrame = 2;
constexpr int LayerText = 3;

void tint(uint16_t level, uint8_t red, uint8_t green, uint8_t blue) {
  Colour c = tintColour(level, red, green, blue);
  glColor3f(c.red, c.green, c.blue);
}

// Binds texture 0 in place of the atlas, because texturing stays enabled for the whole frame and
// the quad should show the current colour alone. Screen y goes into world z and the layer into
// world y, the axis the camera looks along.
void flatQuad(Rect s, int layer) {
  glBindTexture(GL_TEXTURE_2D, 0);
  glBegin(GL_QUADS);
  glVertex3i(s.x0, layer, s.y0);
  glVertex3i(s.x0, layer, s.y1);
  glVertex3i(s.x1, layer, s.y1);
  glVertex3i(s.x1, layer, s.y0);
  glEnd();
}

// Texture coordinates run from 0 to 1, so texel positions are divided by AtlasSize. Each texel
// corner is paired with the same corner of the screen rectangle, which keeps the image upright.
void atlasQuad(Rect s, Rect t, int layer) {
  const float texel = 1.0f / AtlasSize;
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  glBegin(GL_QUADS);
  glTexCoord2f(t.x0 * texel, t.y0 * texel);
  glVertex3i(s.x0, layer, s.y0);
  glTexCoord2f(t.x0 * texel, t.y1 * texel);
  glVertex3i(s.x0, layer, s.y1);
  glTexCoord2f(t.x1 * texel, t.y1 * texel);
  glVertex3i(s.x1, layer, s.y1);
  glTexCoord2f(t.x1 * texel, t.y0 * texel);
  glVertex3i(s.x1, layer, s.y0);
  glEnd();
}

// Serves both board squares and queue pieces, which differ in the origin passed in. Positions are
// held in 8 bits and would wrap past 255; the board's column 13 gives 26 + 13 * 16 = 234, which
// fits.
void cell(const Pipe& pipe, uint8_t leftOrigin, uint8_t topOrigin, uint16_t level) {
  uint8_t left = leftOrigin + pipe.x * pipe.width;
  uint8_t top = topOrigin + pipe.y * pipe.height;
  tint(level, 31, 31, 31);
  atlasQuad({left, top, left + pipe.width, top + pipe.height}, tileTexels(pipe.type, level),
            LayerTiles);
  const int8_t entries[] = {pipe.entryA, pipe.entryB};
  const uint8_t fills[] = {pipe.fillA, pipe.fillB};
  // Stream B is drawn after A on the same layer, so it covers A wherever the two overlap.
  for (int stream = 0; stream < 2; ++stream) {
    Rect halves[2];
    int count = gooHalves(entries[stream], pipe.type, fills[stream], left, top, halves);
    if (count > 0) {
      tint(level, 0, gooGreen(fills[stream]), 0);
    }
    for (int i = 0; i < count; ++i) {
      flatQuad(halves[i], LayerGoo);
    }
  }
}

// Sets no colour itself: the glyphs take whatever colour is current, so the caller must choose it
// first.
void number(int16_t x, int32_t value) {
  AtlasQuad glyphs[MostGlyphs];
  int count = numberGlyphs(x, value, glyphs);
  for (int i = 0; i < count; ++i) {
    atlasQuad(glyphs[i].screen, glyphs[i].texels, LayerText);
  }
}

void hud(const ReferenceFrame& f) {
  tint(f.level, 2, 3, 2);
  flatQuad({0, 0, 256, 192}, LayerBackground);
  struct Band {
    const Rect* rects;
    int count;
    uint8_t grey;
  };
  const Band bands[] = {{frameRects, 5, 21}, {lightBevelRects, 4, 28}, {darkBevelRects, 4, 10}};
  for (const Band& band : bands) {
    tint(f.level, band.grey, band.grey, band.grey);
    for (int i = 0; i < band.count; ++i) {
      flatQuad(band.rects[i], LayerFrame);
    }
  }
  tint(f.level, 21, 0, 0);
  // Lies on the frame's own layer and shows because it is drawn after the frame. Its length is in
  // virtual units, and a length of 0 gives an empty quad.
  flatQuad({TimerBarLeft, TimerBarTop, TimerBarLeft + f.barLength, TimerBarBottom}, LayerFrame);
  if (f.fade > 0) {
    BannerLook look = bannerLook(f.banner, f.fade, f.fadeLength);
    glColor4f(1.0f, 1.0f, 1.0f, look.opacity);
    atlasQuad(look.quad.screen, look.quad.texels, LayerText);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  }
  // The numbers are not tinted by the level. Without this reset they would come out in the timer
  // bar's red whenever no banner was drawn.
  glColor3f(1.0f, 1.0f, 1.0f);
  number(TotalScoreX, f.totalScore);
  number(LevelScoreX, f.levelScore);
  number(LevelNumberX, f.level);
}

}  // namespace

// Needs an open window with the atlas already created. The blend function, alpha threshold and
// projection are not set here, so the frame uses those already in force.
void drawReferenceFrame(const ReferenceFrame& f) {
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT |
               GL_CURRENT_BIT);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  // Equal depth must pass, or a later quad on the same layer, such as the timer bar over the
  // frame, would be rejected.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  glEnable(GL_ALPHA_TEST);
  glEnable(GL_TEXTURE_2D);

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The eye is straight above (128, 96), the middle of the 256 x 192 virtual screen, looking down
  // the y axis. With -z as up, larger z values appear lower, as screen rows do.
  gluLookAt(128.0, 830.0, 96.0, 128.0, 0.0, 96.0, 0.0, 0.0, -1.0);

  for (int x = 0; x < f.grid->width; ++x) {
    for (int y = 0; y < f.grid->height; ++y) {
      cell(f.grid->cell(x, y), f.grid->originX, f.grid->originY, f.level);
    }
  }
  // Piece first + k goes into slot k, up to the end of the list. With a count of 0 the loop draws
  // nothing.
  uint16_t first = f.pipeList->firstVisible();
  for (uint16_t k = 0; first + k < f.pipeList->count; ++k) {
    cell(f.pipeList->pieces[first + k], f.pipeList->originX,
         static_cast<uint8_t>(f.pipeList->slotTop(k)), f.level);
  }
  hud(f);
  glPopAttrib();
}
