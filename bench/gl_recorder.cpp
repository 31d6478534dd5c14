// The wrapped OpenGL calls, their recording and their replay. Each wrapper stores the call while
// a recording is on, then makes the real call; a draw reads the vertex arrays it uses back from
// OpenGL.
#include "gl_recorder.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Tells replayFrame which call to make. Only Draw fills a call's arrays and data, and counts()
// takes every other value for a state change.
enum Op : uint8_t { Enable, Disable, BindTexture, Draw };

// Not owned: the GlRecording that startFrame last ran on must stay alive and in place until
// stopRecording. While null, the wrappers only pass calls through.
GlRecording* recording = nullptr;

void record(Op op, uint32_t first, uint32_t second = 0) {
  if (recording != nullptr) {
    recording->calls.push_back({op, first, second, {}, 0});
  }
}

// A draw with a copy of its corners: the positions, atlas coordinates and colours must
// interleave in one store.
void recordDraw(GLenum mode, GLint first, GLsizei count) {
  if (recording == nullptr) {
    return;
  }
  constexpr GLenum Queries[3][4] = {
      {GL_VERTEX_ARRAY_POINTER, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE},
      {GL_TEXTURE_COORD_ARRAY_POINTER, GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE,
       GL_TEXTURE_COORD_ARRAY_STRIDE},
      {GL_COLOR_ARRAY_POINTER, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE},
  };
  // The start is kept as an index, taken before the insert below, because growing corners may move
  // its bytes.
  GlCall call{Draw, mode, static_cast<uint32_t>(count), {}, recording->corners.size()};
  const uint8_t* starts[3];
  for (int i = 0; i < 3; ++i) {
    void* pointer = nullptr;
    glGetPointerv(Queries[i][0], &pointer);
    GlArray& a = call.arrays[i];
    glGetIntegerv(Queries[i][1], &a.size);
    glGetIntegerv(Queries[i][2], &a.type);
    glGetIntegerv(Queries[i][3], &a.stride);
    // Skips to the draw's first corner, which is why the replay can draw from 0.
    starts[i] = static_cast<const uint8_t*>(pointer) + first * a.stride;
    a.offset = starts[i] - starts[0];
    // The positions must come first and the rest lie within one stride of them: with stride 32,
    // offsets 0, 8 and 16 pass, but 32 exits. A stride of 0 also exits, since offset 0 is not
    // below it.
    if (a.stride != call.arrays[0].stride || a.offset < 0 || a.offset >= a.stride) {
      std::fprintf(stderr, "gl_recorder: the vertex arrays do not share one store\n");
      std::exit(1);
    }
  }
  recording->corners.insert(recording->corners.end(), starts[0],
                            starts[0] + count * call.arrays[0].stride);
  recording->calls.push_back(call);
}

}  // namespace

void GlRecording::startFrame() {
  recording = this;
  frameStarts.push_back(calls.size());
}

void stopRecording() { recording = nullptr; }

// With frameStarts {0, 5} and 9 calls, frame 0 ends at 5 and frame 1 at 9.
size_t GlRecording::frameEnd(size_t frame) const {
  return frame + 1 < frameStarts.size() ? frameStarts[frame + 1] : calls.size();
}

// Call it after stopRecording: these calls pass through the wrappers too, and would be appended to
// the vector being read. The client arrays must already be enabled, as that state is not recorded.
void GlRecording::replayFrame(size_t frame) const {
  for (size_t i = frameStarts[frame]; i < frameEnd(frame); ++i) {
    const GlCall& c = calls[i];
    const GlArray* a = c.arrays;
    const uint8_t* base = corners.data() + c.data;
    switch (c.op) {
      case Enable:
        glEnable(c.first);
        break;
      case Disable:
        glDisable(c.first);
        break;
      case BindTexture:
        glBindTexture(c.first, c.second);
        break;
      case Draw:
        // Set for each draw, since each has its own copy; afterwards OpenGL still points into
        // corners.
        glVertexPointer(a[0].size, a[0].type, a[0].stride, base + a[0].offset);
        glTexCoordPointer(a[1].size, a[1].type, a[1].stride, base + a[1].offset);
        glColorPointer(a[2].size, a[2].type, a[2].stride, base + a[2].offset);
        glDrawArrays(c.first, 0, static_cast<GLsizei>(c.second));
        break;
    }
  }
}

DrawCounts GlRecording::counts(size_t frame) const {
  DrawCounts counts{};
  const uint8_t* colour = nullptr;  // the previous quad's
  for (size_t i = frameStarts[frame]; i < frameEnd(frame); ++i) {
    const GlCall& c = calls[i];
    if (c.op != Draw) {
      ++counts.stateChanges;
      continue;
    }
    ++counts.draws;
    size_t colourBytes = static_cast<size_t>(c.arrays[2].size) * sizeof(GLfloat);
    for (uint32_t q = 0; q < c.second / 4; ++q) {
      // Only a quad's first corner is compared: with stride 32, quad 2 starts 256 bytes in.
      const uint8_t* next =
          corners.data() + c.data + 4 * q * c.arrays[2].stride + c.arrays[2].offset;
      // The first quad counts as a change, and the comparison carries over between draws: colours
      // A, A, B, A give 3.
      counts.colours += colour == nullptr || std::memcmp(colour, next, colourBytes) != 0;
      colour = next;
      ++counts.quads;
    }
  }
  return counts;
}

// The wrappers the linker sends the drawing's calls to.
extern "C" {
// The linker binds these names to the real functions; calling the plain name in a wrapper would
// re-enter it.
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glBindTexture(GLenum target, GLuint texture);
void __real_glEnable(GLenum capability);
void __real_glDisable(GLenum capability);

void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  recordDraw(mode, first, count);
  __real_glDrawArrays(mode, first, count);
}
void __wrap_glBindTexture(GLenum target, GLuint texture) {
  record(BindTexture, target, texture);
  __real_glBindTexture(target, texture);
}
void __wrap_glEnable(GLenum capability) {
  record(Enable, capability);
  __real_glEnable(capability);
}
void __wrap_glDisable(GLenum capability) {
  record(Disable, capability);
  __real_glDisable(capability);
}
}  // extern "C"
