// The emulated touch screen: the left mouse button and the pointer, as the platform layer reports
// them, sampled once per frame into virtual-screen units. (The keyboard's taps join the same
// sample: game/keyboard.h.)
#pragma once

#include <cstdint>

#include "game/touch_state.h"

// The client area's size in pixels from the last resize, never below 1.
extern int32_t windowWidth;
extern int32_t windowHeight;

// Stores a new client size; a minimised window's 0 is stored as 1.
void setWindowSize(int32_t width, int32_t height);

// Maps a pointer pixel to the virtual screen, stretched like the picture and clamped to its
// edges (a press captures the pointer, so it can lie outside the window).
int32_t touchFromPixel(int32_t pixel, int32_t windowSize, int32_t virtualSize);

// Takes one sample of the button and pointer into touchState. A press since the last sample
// taps even when the button is up again by now (a quick click), at the pointer as it is now;
// several presses between two samples tap once.
void sampleTouch();

// The press that is down now has been used for something else (it resumed the game): holding
// it on gives no tap.
void spendHeldPress();
