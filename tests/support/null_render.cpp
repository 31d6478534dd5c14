// A renderer that draws nothing, so the game's logic runs with no window and no OpenGL.
#include "render/draw.h"
#include "render/scene.h"

void resizeViewport(int32_t, int32_t) {}
void beginFrame() {}
void drawBoard(const Grid&, uint16_t) {}
void drawQueue(const PipeList&, uint16_t) {}
void drawHud(uint8_t, const Interface&, int32_t, int32_t, uint16_t) {}
