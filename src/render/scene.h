// The OpenGL state, projection and camera that map the 256 x 192 virtual screen, with its depth
// layers, onto the window.
#pragma once

#include <cstdint>

// Depth layers: a larger layer lies nearer the viewer. The frame draws them from the back to the
// front (background, tiles, goo, frame, text), so what lies nearer also comes later and covers
// what lies behind; the depth test is left off.
constexpr int LayerBackground = -1;
constexpr int LayerTiles = 0;
constexpr int LayerGoo = 1;
constexpr int LayerFrame = 2;
constexpr int LayerText = 3;

// What a run of quads needs of the OpenGL state.
enum class QuadStyle : uint8_t {
  Flat,         // plain colour, opaque: goo, frame, bevels and timer bar
  Tiles,        // atlas texels, transparent ones discarded: board and queue tiles
  Translucent,  // atlas texels blended by their alpha and the colour's: digits and banner
};

// Sets the OpenGL state that holds for the whole run; prints "Setting up OpenGL".
void setUpOpenGl();
// Texturing, the alpha test and blending as a run of quads in this style needs them.
void useQuadStyle(QuadStyle style);
// Loads the orthographic box that shows world x 0..256 and z 0..192; leaves the projection
// matrix current.
void applyProjection();
// Follows a new window size: the viewport covers it all and the projection is loaded afresh.
void resizeViewport(int32_t width, int32_t height);
// Starts a frame: fills the window with the level's background colour and looks straight down
// at the board.
void beginFrame(uint16_t level);
