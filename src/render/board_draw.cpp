// Drawing the board's squares and the queue column: each square or queued piece is one tile
// with the goo of its two streams over it. All the tiles go first and then all
// the goo, two runs of quads instead of a texture change at every square.
#include <algorithm>

#include "board/grid.h"
#include "board/pipe.h"
#include "board/pipe_list.h"
#include "render/draw.h"
#include "render/layout.h"
#include "render/quad.h"
#include "render/scene.h"
#include "render/tint.h"

namespace {

// The top-left corner of a square or queued piece, from the origin of the board or of its slot.
// Unsigned 8-bit, as the screen's coordinates are.
struct Corner {
  uint8_t left, top;
};
Corner cornerOf(const Pipe& pipe, uint8_t leftOrigin, uint8_t topOrigin) {
  return {static_cast<uint8_t>(leftOrigin + pipe.x * pipe.width),
          static_cast<uint8_t>(topOrigin + pipe.y * pipe.height)};
}

void drawTile(const Pipe& pipe, uint8_t leftOrigin, uint8_t topOrigin, uint16_t level) {
  auto [left, top] = cornerOf(pipe, leftOrigin, topOrigin);
  drawTexturedQuad({left, top, left + pipe.width, top + pipe.height}, tileTexels(pipe.type, level));
}

// The goo of one stream. The whole path through the square shows as soon as the stream has any
// goo; only its brightness tells how far it has filled.
void drawGoo(int8_t entry, uint8_t type, uint8_t fill, int32_t left, int32_t top, uint16_t level) {
  Rect halves[2];
  int count = gooHalves(entry, type, fill, left, top, halves);
  if (count > 0) {
    setTint(level, 0, gooGreen(fill), 0);
  }
  // A stream straight through has its two halves in one line, overlapping in the middle: their
  // union is one quad, with the same pixels, and half the triangles for the driver to set up.
  bool inLine = count == 2 && ((halves[0].x0 == halves[1].x0 && halves[0].x1 == halves[1].x1) ||
                               (halves[0].y0 == halves[1].y0 && halves[0].y1 == halves[1].y1));
  if (inLine) {
    drawQuad({std::min(halves[0].x0, halves[1].x0), std::min(halves[0].y0, halves[1].y0),
              std::max(halves[0].x1, halves[1].x1), std::max(halves[0].y1, halves[1].y1)});
    return;
  }
  for (int i = 0; i < count; ++i) {
    drawQuad(halves[i]);
  }
}

// Stream A, then stream B.
void drawStreams(const Pipe& pipe, uint8_t leftOrigin, uint8_t topOrigin, uint16_t level) {
  auto [left, top] = cornerOf(pipe, leftOrigin, topOrigin);
  drawGoo(pipe.entryA, pipe.type, pipe.fillA, left, top, level);
  drawGoo(pipe.entryB, pipe.type, pipe.fillB, left, top, level);
}

// All the tiles of the cells that eachCell(draw) visits, in one run, then all their goo in
// another.
template <typename EachCell>
void drawTilesThenGoo(EachCell eachCell, uint16_t level) {
  beginQuads(QuadStyle::Tiles);
  setTint(level, 31, 31, 31);
  eachCell(drawTile);
  endQuads();
  beginQuads(QuadStyle::Flat);
  eachCell(drawStreams);
  endQuads();
}

// The board's squares, column by column, then the visible window of the queue (with fewer than
// ten pieces the column fills from the bottom; slotTop includes the slide).
template <typename Draw>
void eachBoardCell(const Grid& grid, uint16_t level, Draw draw) {
  for (int x = 0; x < grid.width; ++x) {
    for (int y = 0; y < grid.height; ++y) {
      draw(grid.cell(x, y), grid.originX, grid.originY, level);
    }
  }
}
template <typename Draw>
void eachQueueCell(const PipeList& pipeList, uint16_t level, Draw draw) {
  uint16_t first = pipeList.firstVisible();
  for (uint16_t k = 0; first + k < pipeList.count; ++k) {
    draw(pipeList.pieces[first + k], pipeList.originX, static_cast<uint8_t>(pipeList.slotTop(k)),
         level);
  }
}

}  // namespace

void drawBoard(const Grid& grid, uint16_t level) {
  drawTilesThenGoo([&](auto draw) { eachBoardCell(grid, level, draw); }, level);
}

void drawQueue(const PipeList& pipeList, uint16_t level) {
  drawTilesThenGoo([&](auto draw) { eachQueueCell(pipeList, level, draw); }, level);
}

// The board and the queue column never overlap, so their tiles can share one run and their goo
// another: two draws fewer, the same pixels.
void drawBoardAndQueue(const Grid& grid, const PipeList& pipeList, uint16_t level) {
  drawTilesThenGoo(
      [&](auto draw) {
        eachBoardCell(grid, level, draw);
        eachQueueCell(pipeList, level, draw);
      },
      level);
}
