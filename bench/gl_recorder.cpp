// The wrapped OpenGL calls, their recording and their replay. Each wrapper stores the call while
// a recording is on, then makes the real call; the array pointers are only noted, and stored
// with the draw that reads them.
#include "gl_recorder.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum Op : uint8_t { Enable, Disable, BindTexture, Draw };

GlRecording* recording = nullptr;

// The positions, atlas coordinates and colours as the last pointer calls set them.
struct ArrayPointer {
  GLint size;
  GLenum type;
  GLsizei stride;
  const void* pointer;
};
ArrayPointer arrays[3];

void record(Op op, uint32_t first, uint32_t second = 0) {
  if (recording != nullptr) {
    recording->calls.push_back({op, first, second, {}, 0});
  }
}

// A draw with a copy of its corners: the three arrays must interleave in one store.
void recordDraw(GLenum mode, GLint first, GLsizei count) {
  if (recording == nullptr) {
    return;
  }
  GlCall call{Draw, mode, static_cast<uint32_t>(count), {}, recording->corners.size()};
  const auto* base = static_cast<const uint8_t*>(arrays[0].pointer) + first * arrays[0].stride;
  for (int i = 0; i < 3; ++i) {
    int64_t offset =
        static_cast<const uint8_t*>(arrays[i].pointer) + first * arrays[i].stride - base;
    if (arrays[i].stride != arrays[0].stride || offset < 0 || offset >= arrays[0].stride) {
      std::fprintf(stderr, "gl_recorder: the vertex arrays do not share one store\n");
      std::exit(1);
    }
    call.arrays[i] = {arrays[i].size, arrays[i].type, arrays[i].stride, offset};
  }
  recording->corners.insert(recording->corners.end(), base, base + count * arrays[0].stride);
  recording->calls.push_back(call);
}

}  // namespace

void GlRecording::startFrame() {
  recording = this;
  frameStarts.push_back(calls.size());
}

void stopRecording() { recording = nullptr; }

void GlRecording::replayFrame(size_t frame) const {
  size_t end = frame + 1 < frameStarts.size() ? frameStarts[frame + 1] : calls.size();
  for (size_t i = frameStarts[frame]; i < end; ++i) {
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
  size_t end = frame + 1 < frameStarts.size() ? frameStarts[frame + 1] : calls.size();
  const uint8_t* colour = nullptr;  // the previous quad's
  for (size_t i = frameStarts[frame]; i < end; ++i) {
    const GlCall& c = calls[i];
    if (c.op != Draw) {
      ++counts.stateChanges;
      continue;
    }
    ++counts.draws;
    size_t colourBytes = static_cast<size_t>(c.arrays[2].size) * sizeof(GLfloat);
    for (uint32_t q = 0; q < c.second / 4; ++q) {
      const uint8_t* next =
          corners.data() + c.data + 4 * q * c.arrays[2].stride + c.arrays[2].offset;
      counts.colours += colour == nullptr || std::memcmp(colour, next, colourBytes) != 0;
      colour = next;
      ++counts.quads;
    }
  }
  return counts;
}

// The wrappers the linker sends the drawing's calls to.
extern "C" {
void __real_glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void __real_glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void __real_glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glBindTexture(GLenum target, GLuint texture);
void __real_glEnable(GLenum capability);
void __real_glDisable(GLenum capability);

void __wrap_glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  arrays[0] = {size, type, stride, pointer};
  __real_glVertexPointer(size, type, stride, pointer);
}
void __wrap_glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  arrays[1] = {size, type, stride, pointer};
  __real_glTexCoordPointer(size, type, stride, pointer);
}
void __wrap_glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  arrays[2] = {size, type, stride, pointer};
  __real_glColorPointer(size, type, stride, pointer);
}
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
