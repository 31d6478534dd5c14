// Laying pieces and running the goo on the running level, as the game's rules do them.
#include "support/level_play.h"

#include "board/grid.h"
#include "game/game_state.h"
#include "game/level.h"

// These helpers work on the global grid and level state, so a level must already be running.
// Placement takes screen positions rather than squares, so pieces go in through the centres
// computed here.
int32_t squareCentreX(int column) { return BoardOriginX + SquareSize * column + SquareSize / 2; }

int32_t squareCentreY(int row) { return BoardOriginY + SquareSize * row + SquareSize / 2; }

void moveSourceAndDrain(int sourceX, int sourceY, uint8_t sourceType, int drainX, int drainY,
                        uint8_t drainType) {
  // Both old squares are emptied before either new one is written, so a new position may reuse an
  // old one without being wiped.
  grid->cell(grid->sourceX, grid->sourceY).type = Empty;
  grid->cell(grid->drainX, grid->drainY).type = Empty;
  grid->sourceX = static_cast<uint8_t>(sourceX);
  grid->sourceY = static_cast<uint8_t>(sourceY);
  grid->cell(sourceX, sourceY).type = sourceType;
  grid->drainX = static_cast<uint8_t>(drainX);
  grid->drainY = static_cast<uint8_t>(drainY);
  grid->cell(drainX, drainY).type = drainType;
}

bool layPiece(int column, int row, uint8_t type) {
  Pipe piece;
  piece.type = type;
  return grid->placeAt(squareCentreX(column), squareCentreY(row), &piece, levelScore);
}

int flowInto(int column, int row, int mostFrames) {
  grid->startFlow();
  const Pipe& square = grid->cell(column, row);
  // The square is checked before each step, so goo already there gives 0, and goo entering on the
  // last allowed step still gives -1.
  for (int frames = 0; frames < mostFrames && levelState == LevelPlaying; ++frames) {
    if (square.fillA > 0) {
      return frames;
    }
    advanceGoo();
  }
  return -1;
}
