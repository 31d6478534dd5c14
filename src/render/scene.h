// The OpenGL state, projection and camera that map the 256 x 192 virtual screen onto the
// window.
#pragma once

#include <cstdint>

// The picture is drawn from the back to the front, over a clear to the background: the tiles,
// then the goo, then the frame, then the banner and the numbers. What lies nearer comes later
// and covers what lies behind, so no depth test is needed and the quads all lie in one plane.

// What a run of quads needs of the OpenGL state.
enum class QuadStyle : uint8_t {
  Flat,         // plain colour, opaque: goo, frame, bevels and timer bar
  Tiles,        // atlas texels, transparent ones discarded: board and queue tiles
  Translucent,  // atlas texels blended by their alpha and the colour's: digits and banner
  Text,         // the font's texels, blended like Translucent: words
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
// In debug and sanitizer builds, reports every OpenGL error since the last check on standard
// error and aborts; in release builds it does nothing.
void checkOpenGlErrors();
// Starts a frame: checks the last frame for OpenGL errors (see above), fills the window with the
// level's background colour and looks straight down at the board.
void beginFrame(uint16_t level);
