// Recording the OpenGL calls a frame's drawing makes, to replay them later without the game.
// The frame benchmark is linked with the linker's --wrap for each call of recordedGlCalls
// (bench/CMakeLists.txt), so every such call, from the game's drawing or from a replay, passes
// through a wrapper here and costs the same in both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GlCall {
  uint8_t op;
  union {
    int32_t ints[4];
    float floats[4];
  };
  bool operator==(const GlCall& other) const;
};

// What one recorded frame draws.
struct DrawCounts {
  uint32_t texturedQuads;    // quads drawn with a texture bound
  uint32_t untexturedQuads;  // quads drawn with texture 0
  uint32_t otherPrimitives;  // anything begun that is not a quad of four corners
  uint32_t colours;          // colour changes
  uint32_t textureSwitches;  // bindings that change the bound texture
  uint32_t calls;            // recorded calls in all
};

class GlRecording {
 public:
  // Starts the next frame: calls from now on are stored in it until stopRecording().
  void startFrame();
  void replayFrame(size_t frame) const;
  size_t frames() const { return frameStarts.size(); }
  DrawCounts counts(size_t frame) const;
  bool operator==(const GlRecording& other) const;

  std::vector<GlCall> calls;
  std::vector<size_t> frameStarts;  // index in calls of each frame's first call
};

void stopRecording();

// The same quads as each frame of `game`, in the same colours, drawn in two batches: first the
// untextured ones, then the textured ones, each batch in the game's order, with one texture
// binding for each. The depth layers keep the picture the same. `exact` is false if the game's
// frames made calls this cannot regroup.
GlRecording groupedByTexture(const GlRecording& game, bool& exact);

// The game's own calls for each quad (its colour, its texture binding, its glBegin..glEnd), but
// the untextured quads of a frame first and the textured ones after, each in the game's order:
// what the game's drawing would make if it drew each texture's quads together.
GlRecording reorderedByTexture(const GlRecording& game, bool& exact);
