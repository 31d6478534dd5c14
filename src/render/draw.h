// Drawing one frame of the game: the board, the queue column and the head-up display.
#pragma once

#include <cstdint>

#include "render/quad.h"

class Grid;
class PipeList;

// The countdown bar in the top strip: a full one (TimerBarLength in game/level.h, 246 units)
// spans x 4..250, rows 23..25.
constexpr int TimerBarLeft = 4;
constexpr int TimerBarTop = 23;
constexpr int TimerBarBottom = 25;
// (The rows where a tap releases the goo are the game's rule: TimerStripTop/Bottom in
// game/level.h.)

// The board's 140 squares: their tiles, then the goo over them.
void drawBoard(const Grid& grid, uint16_t level);
// The visible window of the queue, with its slide.
void drawQueue(const PipeList& pipeList, uint16_t level);
// Both, as the frame draws them: the same picture as drawBoard then drawQueue, in fewer draws.
void drawBoardAndQueue(const Grid& grid, const PipeList& pipeList, uint16_t level);
// The keyboard's cursor: a frame around board square (column, row), drawn over the board and
// the queue and under the head-up display.
void drawKeyCursor(uint8_t column, uint8_t row);
// Frame, bevels, timer bar, outcome banner and the three numbers. The banner (0 loss, 1 win)
// shows while `fade` > 0, rising and growing opaque as it counts down from `fadeLength`.
void drawHud(uint8_t barLength, uint8_t banner, uint8_t fade, uint8_t fadeLength,
             int32_t totalScore, int32_t levelScore, uint16_t level);
// Over a finished picture: the whole of it dimmed, and the pause sign on top.
void drawPauseSign();
// Black laid over part of the picture at the given opacity: the pause and the panels dim the
// whole screen by half.
constexpr Rect WholeScreen = {0, 0, 256, 192};
constexpr float DimOpacity = 0.5f;
void drawShade(Rect area, float opacity);
