// Quads in the virtual screen: screen (x, y) on layer L is the world point (x, L, y).
#include "render/quad.h"

#include <GL/gl.h>

#include "render/atlas.h"

void drawQuad(Rect s, int layer) {
  glBindTexture(GL_TEXTURE_2D, 0);
  glBegin(GL_QUADS);
  glVertex3i(s.x0, layer, s.y0);
  glVertex3i(s.x0, layer, s.y1);
  glVertex3i(s.x1, layer, s.y1);
  glVertex3i(s.x1, layer, s.y0);
  glEnd();
}

void drawTexturedQuad(Rect s, Rect t, int layer) {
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
