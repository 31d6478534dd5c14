// A renderer that draws nothing, so the game's logic runs with no window and no OpenGL.
#include "render/draw.h"
#include "render/scene.h"

void resizeViewport(int32_t, int32_t) {}
void beginFrame(uint16_t) {}
void drawBoard(const Grid&, uint16_t) {}
void drawQueue(const PipeList&, uint16_t) {}
void drawBoardAndQueue(const Grid&, const PipeList&, uint16_t) {}
void drawHud(uint8_t, uint8_t, uint8_t, uint8_t, int32_t, int32_t, uint16_t) {}
void drawKeyCursor(uint8_t, uint8_t) {}
void drawPauseSign() {}
