// The queue of pieces for one level: only the last piece can be laid next, and the column
// slides down one slot after each placement.
#pragma once

#include <cstdint>
#include <memory>

#include "board/pipe.h"
#include "board/random.h"

// The queue column's top-left corner in the virtual screen, left of the board and level with it.
constexpr uint8_t QueueOriginX = 5;
constexpr uint8_t QueueOriginY = 27;
// Slots the column shows; the next piece is in the bottom one.
constexpr uint16_t QueueSlots = 10;
// The slide counter's value right after a placement: the column is drawn one slot higher.
constexpr int8_t SlideStart = 60;

class PipeList {
 public:
  explicit PipeList(uint16_t length, RandomDraw draw = drawRandom);
  virtual ~PipeList() = default;
  PipeList(const PipeList&) = delete;
  PipeList& operator=(const PipeList&) = delete;

  // The piece that can be laid now: none while the column slides or when the queue is empty.
  const Pipe* nextPiece() const;
  // Drops the next piece after it was laid and starts the slide.
  void consume();
  // One frame of the slide animation.
  void stepSlide();

  // The visible window of at most QueueSlots pieces: pieces firstVisible() .. count - 1 are shown
  // from top to bottom under blankSlots() empty slots; slotTop(k) is the top edge of the k-th
  // shown.
  uint16_t firstVisible() const;
  uint16_t blankSlots() const;
  int32_t slotTop(uint16_t k) const;

  uint16_t count;                  // pieces still in the queue; pieces[count - 1] is the next one
  uint8_t originX = QueueOriginX;  // left edge of the queue column, virtual-screen units
  uint8_t originY = QueueOriginY;  // top edge of the queue column, virtual-screen units
  std::unique_ptr<Pipe[]> pieces;
  int8_t slide = 0;  // slide animation counter; 0 = at rest
};
