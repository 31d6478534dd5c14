// Quads in the virtual screen: screen (x, y) is the world point (x, 0, y). A run's
// corners are gathered in a small fixed store and handed to the driver as vertex arrays, one
// glDrawArrays for the run (or for each full store of it), instead of a call per corner: the
// frame's 256 quads then cost the main thread a handful of calls, and nothing is allocated.
#include "render/quad.h"

#include <GL/gl.h>

#include "render/atlas.h"

namespace {

struct Rgba {
  GLfloat red, green, blue, alpha;
};

// One corner as the driver reads it. Whole virtual-screen units are exact in a float, as they
// were when each corner was its own call.
struct Corner {
  GLfloat x, y, z;  // world point
  GLfloat s, t;     // atlas coordinates; unused by untextured runs
  Rgba colour;
};

// Enough for the board's 140 tiles in one draw; a board full of goo takes two or three.
constexpr int StoreQuads = 256;
Corner store[StoreQuads * 4];
int stored = 0;  // corners waiting in the store

// The colour the next corners take, as setQuadColour left it.
Rgba colour = {1.0f, 1.0f, 1.0f, 1.0f};

void drawStored() {
  if (stored == 0) {
    return;
  }
  // Quads reach the driver as arrays of corners: position, atlas coordinates and colour.
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(Corner), &store[0].x);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Corner), &store[0].s);
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(4, GL_FLOAT, sizeof(Corner), &store[0].colour);
  glDrawArrays(GL_QUADS, 0, stored);
  stored = 0;
}

void addCorner(int32_t x, int32_t y, float s, float t) {
  auto unit = [](int32_t value) { return static_cast<GLfloat>(value); };
  store[stored++] = {unit(x), 0.0f, unit(y), s, t, colour};
}

// A full store is drawn before the next quad: the run goes on in a second draw, in order.
void makeRoomForQuad() {
  if (stored + 4 > StoreQuads * 4) {
    drawStored();
  }
}

}  // namespace

void beginQuads(QuadStyle style) {
  useQuadStyle(style);
  stored = 0;
}

void endQuads() { drawStored(); }

void setQuadColour(float red, float green, float blue, float alpha) {
  colour = {red, green, blue, alpha};
}

void setColour(Colour c, float opacity) { setQuadColour(c.red, c.green, c.blue, opacity); }

void setTint(uint16_t level, uint8_t red, uint8_t green, uint8_t blue) {
  setColour(tintColour(level, red, green, blue));
}

void drawQuad(Rect s) {
  makeRoomForQuad();
  addCorner(s.x0, s.y0, 0, 0);
  addCorner(s.x0, s.y1, 0, 0);
  addCorner(s.x1, s.y1, 0, 0);
  addCorner(s.x1, s.y0, 0, 0);
}

void drawTexturedQuad(Rect s, Rect t) {
  const float texel = 1.0f / AtlasSize;
  makeRoomForQuad();
  addCorner(s.x0, s.y0, t.x0 * texel, t.y0 * texel);
  addCorner(s.x0, s.y1, t.x0 * texel, t.y1 * texel);
  addCorner(s.x1, s.y1, t.x1 * texel, t.y1 * texel);
  addCorner(s.x1, s.y0, t.x1 * texel, t.y0 * texel);
}
