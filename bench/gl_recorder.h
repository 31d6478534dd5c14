// Recording the OpenGL calls a frame's drawing makes, to replay them later without the game.
// frame_bench is linked with the linker's --wrap for the draws and state changes
// (bench/CMakeLists.txt), so each of them, from the game's drawing or from a replay, passes
// through a wrapper here and costs the same in both. A draw is stored with a copy of the corners
// it read, since the game fills the same store again for its next run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One vertex array as a draw read it; `offset` is from the draw's first corner in the
// recording's copy.
struct GlArray {
  int32_t size;
  int32_t type;
  int32_t stride;
  int64_t offset;
  bool operator==(const GlArray&) const = default;
};

struct GlCall {
  uint8_t op;
  uint32_t first, second;  // capability; target and texture; or mode and corners of a draw
  GlArray arrays[3];       // a draw's positions, atlas coordinates and colours
  size_t data;             // where a draw's corners start in GlRecording::corners
  bool operator==(const GlCall&) const = default;
};

// What one recorded frame draws.
struct DrawCounts {
  uint32_t quads;         // four corners each
  uint32_t draws;         // glDrawArrays calls, each one draw for the driver
  uint32_t colours;       // quads whose colour differs from the quad before
  uint32_t stateChanges;  // glEnable, glDisable and texture bindings
};

class GlRecording {
 public:
  // Starts the next frame: calls from now on are stored in it until stopRecording().
  void startFrame();
  void replayFrame(size_t frame) const;
  size_t frames() const { return frameStarts.size(); }
  DrawCounts counts(size_t frame) const;
  bool operator==(const GlRecording&) const = default;

  std::vector<GlCall> calls;
  std::vector<size_t> frameStarts;  // index in calls of each frame's first call
  std::vector<uint8_t> corners;     // the corners each draw read, as it read them

 private:
  size_t frameEnd(size_t frame) const;
};

void stopRecording();
