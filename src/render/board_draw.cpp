// Placeholder until the board is drawn.
#include "render/draw.h"

void drawBoard(const Grid&, uint16_t) {}
void drawQueue(const PipeList&, uint16_t) {}
