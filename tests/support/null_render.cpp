// A renderer that draws nothing, so the game's logic runs with no window and no OpenGL.
#include "render/draw.h"
#include "render/scene.h"
#include "render/text.h"

void resizeViewport(int32_t, int32_t) {}
void beginFrame(uint16_t) {}
void drawBoard(const Grid&, uint16_t) {}
void drawQueue(const PipeList&, uint16_t) {}
void drawBoardAndQueue(const Grid&, const PipeList&, uint16_t) {}
void drawHud(uint8_t, uint8_t, uint8_t, uint8_t, int32_t, int32_t, uint16_t) {}
void drawKeyCursor(uint8_t, uint8_t) {}
void drawPauseSign() {}
void drawShade(Rect, float) {}
void drawText(int32_t, int32_t, const std::string&, Colour, float, TextEdge) {}
void drawTextCentred(int32_t, int32_t, const std::string&, Colour, float, TextEdge) {}
void drawPanel(const std::vector<std::string>&) {}
void drawMessage(const std::string&, float) {}
void drawUnderBanner(const std::vector<std::string>&, uint8_t, uint8_t) {}
