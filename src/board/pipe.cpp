// Laying a piece on one square.
#include "board/pipe.h"

bool Pipe::place(const Pipe* piece, int32_t& levelScore) {
  if (piece == nullptr || type > Cross || fillA != 0) {
    return false;
  }
  levelScore -= 1;
  if (type != Empty) {
    levelScore -= 15;  // covering a piece costs 16 in all, even with an identical one
  }
  type = piece->type;
  return true;
}
