// The queue of pieces and its slide animation.
#include "board/pipe_list.h"

// Draws every piece up front, with types 1 to 7, then uses them up from the array's end by
// lowering count, so none is moved.
PipeList::PipeList(uint16_t length, RandomDraw draw) : count(length), pieces(new Pipe[length]) {
  for (int i = 0; i < length; ++i) {
    pieces[i].type = draw() % 7 + 1;
  }
}

const Pipe* PipeList::nextPiece() const {
  if (count == 0 || slide > 0) {
    return nullptr;
  }
  return &pieces[count - 1];
}

void PipeList::consume() {
  // Needs a non-empty queue: at 0 the unsigned count would wrap to 65535.
  --count;
  slide = SlideStart;
}

void PipeList::stepSlide() {
  // Eases out: 60, 53, 47, ... 2, 1, 0 over 23 frames.
  if (slide > 0) {
    slide = slide - slide / 10 - 1;
  } else {
    slide = 0;
  }
}

uint16_t PipeList::firstVisible() const { return count > QueueSlots ? count - QueueSlots : 0; }

uint16_t PipeList::blankSlots() const { return count < QueueSlots ? QueueSlots - count : 0; }

int32_t PipeList::slotTop(uint16_t k) const {
  // At slide 30 of 60, a piece sits half a square above its resting slot.
  return originY + SquareSize * (blankSlots() + k) - (SquareSize * slide) / SlideStart;
}
