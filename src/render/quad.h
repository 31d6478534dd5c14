// The one helper that draws a quad. It owns the corner order (x0, y0), (x0, y1), (x1, y1),
// (x1, y0) with x0 < x1 and y0 < y1 on the virtual screen, which the camera sees
// counter-clockwise: front-facing, so never culled.
#pragma once

#include <cstdint>

struct Rect {
  int32_t x0, y0, x1, y1;  // virtual-screen units, or atlas texels
};

// An untextured quad in the current colour on the given depth layer.
void drawQuad(Rect screen, int layer);

// A quad showing the atlas texels `texels`, on the given depth layer.
void drawTexturedQuad(Rect screen, Rect texels, int layer);
