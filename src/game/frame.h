// The frame loop: one game step per displayed frame.
#pragma once

#include <cstdint>

extern double prevTime;   // clock reading of the previous frame, seconds
extern float frameMs;     // length of the previous frame, milliseconds
extern double sleepDebt;  // accumulated pacing correction, seconds

// The window-size handler: stores the size for the touch screen and fits the picture to it.
void onResize(int32_t width, int32_t height);

// Runs one frame; false once the window has been closed, which ends the game.
bool runFrame();
