// The frame as the game drew it before it drew back to front: every piece of OpenGL state on at
// once (depth test, blending, alpha test, texturing), a black clear of colour and depth, each
// square's tile then its goo, a glBegin and a texture binding for every quad, and the background
// as a quad drawn after the board, kept behind it by the depth test. The pixel-identity test
// draws the same states both ways and compares.
#pragma once

#include <cstdint>

class Grid;
class PipeList;

struct ReferenceFrame {
  const Grid* grid;
  const PipeList* pipeList;
  uint8_t barLength;
  uint8_t banner, fade, fadeLength;
  int32_t totalScore, levelScore;
  uint16_t level;
};

// Clears, sets the camera and draws the whole frame the old way; leaves the OpenGL state as it
// found it.
void drawReferenceFrame(const ReferenceFrame& frame);
