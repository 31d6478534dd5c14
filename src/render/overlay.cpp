// What the game draws over the board for the keyboard and the pause: the keyboard's cursor, a
// frame around its square, and the paused picture's dimming and pause sign.
#include "board/grid.h"
#include "render/draw.h"
#include "render/quad.h"
#include "render/scene.h"
#include "render/tint.h"

namespace {

// The cursor is two rings just inside the square's edge, dark outside and bright inside, in
// colours the level's tint never touches: one of the two stands out on any tile of either set.
constexpr Colour CursorDark = {0.0f, 0.0f, 0.0f};
constexpr Colour CursorBright = {1.0f, 0.85f, 0.0f};

// The four sides of a ring of width 1 around the inside of `box`.
void drawRing(Rect box) {
  drawQuad({box.x0, box.y0, box.x1, box.y0 + 1});          // top
  drawQuad({box.x0, box.y1 - 1, box.x1, box.y1});          // bottom
  drawQuad({box.x0, box.y0 + 1, box.x0 + 1, box.y1 - 1});  // left
  drawQuad({box.x1 - 1, box.y0 + 1, box.x1, box.y1 - 1});  // right
}

// The dimming is black laid over the picture at half opacity, from a patch of atlas texels
// that are all opaque (inside the empty square's tile), so the colour's opacity alone decides.
constexpr Rect OpaqueTexels = {4, 4, 12, 12};

// The pause sign: two upright bars in the middle of the screen.
constexpr Rect pauseBars[] = {
    {116, 80, 124, 112},  // left bar
    {132, 80, 140, 112},  // right bar
};
constexpr Colour PauseBar = {0.9f, 0.9f, 0.9f};

}  // namespace

void drawKeyCursor(uint8_t column, uint8_t row) {
  int32_t left = BoardOriginX + SquareSize * column;
  int32_t top = BoardOriginY + SquareSize * row;
  Rect square = {left, top, left + SquareSize, top + SquareSize};
  beginQuads(QuadStyle::Flat);
  setColour(CursorDark);
  drawRing(square);
  setColour(CursorBright);
  drawRing({square.x0 + 1, square.y0 + 1, square.x1 - 1, square.y1 - 1});
  endQuads();
}

void drawShade(Rect area, float opacity) {
  beginQuads(QuadStyle::Translucent);
  setColour(CursorDark, opacity);
  drawTexturedQuad(area, OpaqueTexels);
  endQuads();
}

void drawPauseSign() {
  drawShade(WholeScreen, DimOpacity);
  beginQuads(QuadStyle::Flat);
  setColour(PauseBar);
  for (Rect bar : pauseBars) {
    drawQuad(bar);
  }
  endQuads();
}
