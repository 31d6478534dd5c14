// Placeholder until the head-up display is drawn.
#include "render/draw.h"

void drawHud(uint8_t, const Interface&, int32_t, int32_t, uint16_t) {}
