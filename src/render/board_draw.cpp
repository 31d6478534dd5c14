// Drawing the board's squares and the queue column: each square or queued piece is one tile on
// the tiles layer with the goo of its two streams above it.
#include "board/grid.h"
#include "board/pipe.h"
#include "board/pipe_list.h"
#include "render/draw.h"
#include "render/quad.h"
#include "render/scene.h"
#include "render/tint.h"

namespace {

// Even levels draw their tiles from the second set, 32 texel rows below the first.
constexpr int SetBOffset = 32;

// The goo of one stream. The whole path through the square shows as soon as the stream has any
// goo; only its brightness tells how far it has filled.
void drawGoo(int8_t entry, uint8_t type, uint8_t left, uint8_t top, uint8_t fill, uint16_t level) {
  if (fill == 0) {
    return;
  }
  setTint(level, 0, fill * 31 / FILL_FULL, 0);
  auto drawHalf = [&](int8_t side) {
    const int8_t* r = gooRect[side];
    drawQuad({left + r[0], top + r[1], left + r[2], top + r[3]}, LayerGoo);
  };
  // A source's stream came from nowhere, so it shows only its outlet half; a drain's stream
  // leaves nowhere (DrainReached), so it shows only the half it came in through.
  if (entry >= 0) {
    drawHalf(entry);
  }
  int8_t exit = exitSide(type, entry);
  if (exit >= 0) {
    drawHalf(exit);
  }
}

// One square or queued piece: its tile, then stream A and stream B.
void drawCell(const Pipe& pipe, uint8_t leftOrigin, uint8_t topOrigin, uint16_t level) {
  // The low three bits pick the column; sources and drains lie one row below the pieces.
  int tileX = (pipe.type & 7) * pipe.width;
  int tileY = pipe.type > Cross ? pipe.height : 0;
  if (level % 2 == 0) {
    tileY += SetBOffset;
  }
  uint8_t left = leftOrigin + pipe.x * pipe.width;
  uint8_t top = topOrigin + pipe.y * pipe.height;

  setTint(level, 31, 31, 31);
  drawTexturedQuad({left, top, left + pipe.width, top + pipe.height},
                   {tileX, tileY, tileX + pipe.width, tileY + pipe.height}, LayerTiles);

  drawGoo(pipe.entryA, pipe.type, left, top, pipe.fillA, level);
  drawGoo(pipe.entryB, pipe.type, left, top, pipe.fillB, level);
}

}  // namespace

void drawBoard(const Grid& grid, uint16_t level) {
  for (int x = 0; x < grid.width; ++x) {
    for (int y = 0; y < grid.height; ++y) {
      drawCell(grid.cell(x, y), grid.originX, grid.originY, level);
    }
  }
}

void drawQueue(const PipeList& pipeList, uint16_t level) {
  // With fewer than ten pieces the column fills from the bottom; slotTop includes the slide.
  uint16_t first = pipeList.firstVisible();
  for (uint16_t k = 0; first + k < pipeList.count; ++k) {
    drawCell(pipeList.pieces[first + k], pipeList.originX, pipeList.slotTop(k), level);
  }
}
