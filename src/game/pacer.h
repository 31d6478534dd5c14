// The frame pacer's arithmetic. Frames average 16.67 ms: each frame adds its shortfall to a
// sleep debt, and the loop sleeps the whole debt once it exceeds 30 ms.
#pragma once

#include "game/pacing.h"

constexpr double PacerSleepThreshold = 0.03;  // seconds

// A stall (game/pacing.h) is counted as one frame at 60 Hz and repays nothing. Start-ups and
// short hitches are caught up as they come.

// The previous frame's length in milliseconds, in single precision.
float measureFrameMs(double now, double previous);

// The sleep debt after a frame of frameMs. Sleeping does not pay the debt off: only the
// measured length of the frames that follow pulls it back.
double nextSleepDebt(double sleepDebt, float frameMs);
