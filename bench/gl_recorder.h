// Recording the OpenGL calls a frame's drawing makes, to replay them later without the game.
// frame_bench is linked with the linker's --wrap for each call the drawing makes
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
  uint32_t quads;         // four corners each
  uint32_t runs;          // glBegin..glEnd pairs, each one draw for the driver
  uint32_t colours;       // colour changes
  uint32_t stateChanges;  // glEnable, glDisable and texture bindings
  uint32_t calls;         // recorded calls in all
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
