// The frame loop: one game step per displayed frame.
#pragma once

#include <cstdint>

extern double prevTime;   // clock reading of the previous frame, seconds
extern float frameMs;     // length of the previous frame, milliseconds
extern double sleepDebt;  // accumulated pacing correction, seconds

// The window-size handler: stores the size for the touch screen and fits the picture to it.
void onResize(int32_t width, int32_t height);

// What a frame does: everything, in the window; or, checking a replay without a window, only the
// rules' steps, in the same order, with no drawing, clock, swap or pacing.
enum class FrameKind { Shown, RulesOnly };

// Runs one frame; false once the window has been closed (a replay checked without one: once its
// closing frame has run), which ends the game.
bool runFrame(FrameKind kind = FrameKind::Shown);
