// Quads in the virtual screen: screen (x, y) on layer L is the world point (x, L, y).
#include "render/quad.h"

#include <GL/gl.h>

#include "render/atlas.h"

void beginQuads(QuadStyle style) {
  useQuadStyle(style);
  glBegin(GL_QUADS);
}

void endQuads() { glEnd(); }

void drawQuad(Rect s, int layer) {
  glVertex3i(s.x0, layer, s.y0);
  glVertex3i(s.x0, layer, s.y1);
  glVertex3i(s.x1, layer, s.y1);
  glVertex3i(s.x1, layer, s.y0);
}

void drawTexturedQuad(Rect s, Rect t, int layer) {
  const float texel = 1.0f / AtlasSize;
  glTexCoord2f(t.x0 * texel, t.y0 * texel);
  glVertex3i(s.x0, layer, s.y0);
  glTexCoord2f(t.x0 * texel, t.y1 * texel);
  glVertex3i(s.x0, layer, s.y1);
  glTexCoord2f(t.x1 * texel, t.y1 * texel);
  glVertex3i(s.x1, layer, s.y1);
  glTexCoord2f(t.x1 * texel, t.y0 * texel);
  glVertex3i(s.x1, layer, s.y0);
}
