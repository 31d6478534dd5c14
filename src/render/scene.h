// The OpenGL state, projection and camera that map the 256 x 192 virtual screen, with its depth
// layers, onto the window.
#pragma once

#include <cstdint>

// Depth layers: a larger layer lies nearer the viewer, whatever the drawing order.
constexpr int LayerBackground = -1;
constexpr int LayerTiles = 0;
constexpr int LayerGoo = 1;
constexpr int LayerFrame = 2;
constexpr int LayerText = 3;

// Sets every piece of OpenGL state the drawing relies on; prints "Setting up OpenGL".
void setUpOpenGl();
// Loads the orthographic box that shows world x 0..256 and z 0..192; leaves the projection
// matrix current.
void applyProjection();
// Follows a new window size: the viewport covers it all and the projection is loaded afresh.
void resizeViewport(int32_t width, int32_t height);
// Starts a frame: clears colour and depth and looks straight down at the board.
void beginFrame();
