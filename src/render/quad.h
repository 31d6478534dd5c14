// The one helper that draws quads. It owns the corner order (x0, y0), (x0, y1), (x1, y1),
// (x1, y0) with x0 < x1 and y0 < y1 on the virtual screen, which the camera sees
// counter-clockwise: front-facing, so never culled. Quads are drawn in runs of one style, each
// run one draw from vertex arrays, because every change of texture or blending makes the driver
// start a draw of its own.
#pragma once

#include <cstdint>

#include "render/scene.h"
#include "render/tint.h"

struct Rect {
  int32_t x0, y0, x1, y1;  // virtual-screen units, or atlas texels
};

// Opens a run of quads in one style, up to endQuads(), which draws them. Only colour changes may
// come in between.
void beginQuads(QuadStyle style);
void endQuads();

// The colour (0..1 per channel) and opacity of the quads that follow, in this run and later ones.
void setQuadColour(float red, float green, float blue, float alpha);

// Makes the colour, with the given opacity, the colour of the quads that follow.
void setColour(Colour colour, float opacity = 1.0f);

// Makes the level's tint of a 5-bit colour the colour of the quads that follow, opaque.
void setTint(uint16_t level, uint8_t red, uint8_t green, uint8_t blue);

// An untextured quad in the current colour, inside a Flat run.
void drawQuad(Rect screen);

// A quad showing the atlas texels `texels`, inside a Tiles or Translucent run.
void drawTexturedQuad(Rect screen, Rect texels);
