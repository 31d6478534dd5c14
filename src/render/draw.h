// Drawing one frame of the game: the board, the queue column and the head-up display.
#pragma once

#include <cstdint>

class Grid;
class PipeList;
class Interface;

// A full countdown bar: it spans x 4..250 of the top strip.
constexpr int TimerBarLength = 246;

// The board's 140 squares: tiles on the tiles layer, goo above them.
void drawBoard(const Grid& grid, uint16_t level);
// The visible window of the queue, with its slide.
void drawQueue(const PipeList& pipeList, uint16_t level);
// Background, frame, bevels, timer bar, outcome banner and the three numbers.
void drawHud(uint8_t barLength, const Interface& interface, int32_t totalScore, int32_t levelScore,
             uint16_t level);
