// The wrapped OpenGL calls, their recording and their replay. Each wrapper stores the call while
// a recording is on, then makes the real call.
#include "gl_recorder.h"

#include <GL/gl.h>

#include <cstring>

namespace {

enum Op : uint8_t { Begin, End, Vertex3i, TexCoord2f, Color4f, BindTexture, Enable, Disable };

GlRecording* recording = nullptr;

void record(Op op, const int32_t* ints, const float* floats, int count) {
  if (recording == nullptr) {
    return;
  }
  GlCall call{};
  call.op = op;
  for (int i = 0; i < count; ++i) {
    if (ints != nullptr) {
      call.ints[i] = ints[i];
    } else {
      call.floats[i] = floats[i];
    }
  }
  recording->calls.push_back(call);
}

}  // namespace

bool GlCall::operator==(const GlCall& other) const {
  return op == other.op && std::memcmp(ints, other.ints, sizeof(ints)) == 0;
}

void GlRecording::startFrame() {
  recording = this;
  frameStarts.push_back(calls.size());
}

void stopRecording() { recording = nullptr; }

bool GlRecording::operator==(const GlRecording& other) const {
  return calls == other.calls && frameStarts == other.frameStarts;
}

void GlRecording::replayFrame(size_t frame) const {
  size_t end = frame + 1 < frameStarts.size() ? frameStarts[frame + 1] : calls.size();
  for (size_t i = frameStarts[frame]; i < end; ++i) {
    const GlCall& c = calls[i];
    const int32_t* n = c.ints;
    const float* f = c.floats;
    switch (c.op) {
      case Begin:
        glBegin(static_cast<GLenum>(n[0]));
        break;
      case End:
        glEnd();
        break;
      case Vertex3i:
        glVertex3i(n[0], n[1], n[2]);
        break;
      case TexCoord2f:
        glTexCoord2f(f[0], f[1]);
        break;
      case Color4f:
        glColor4f(f[0], f[1], f[2], f[3]);
        break;
      case BindTexture:
        glBindTexture(static_cast<GLenum>(n[0]), static_cast<GLuint>(n[1]));
        break;
      case Enable:
        glEnable(static_cast<GLenum>(n[0]));
        break;
      case Disable:
        glDisable(static_cast<GLenum>(n[0]));
        break;
    }
  }
}

DrawCounts GlRecording::counts(size_t frame) const {
  DrawCounts counts{};
  size_t end = frame + 1 < frameStarts.size() ? frameStarts[frame + 1] : calls.size();
  int corners = 0;
  for (size_t i = frameStarts[frame]; i < end; ++i) {
    ++counts.calls;
    switch (calls[i].op) {
      case Begin:
        ++counts.runs;
        break;
      case Vertex3i:
        counts.quads += ++corners % 4 == 0;
        break;
      case Color4f:
        ++counts.colours;
        break;
      case BindTexture:
      case Enable:
      case Disable:
        ++counts.stateChanges;
        break;
      default:
        break;
    }
  }
  return counts;
}

// The wrappers the linker sends the drawing's calls to.
extern "C" {
void __real_glBegin(GLenum mode);
void __real_glEnd();
void __real_glVertex3i(GLint x, GLint y, GLint z);
void __real_glTexCoord2f(GLfloat s, GLfloat t);
void __real_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void __real_glBindTexture(GLenum target, GLuint texture);
void __real_glEnable(GLenum capability);
void __real_glDisable(GLenum capability);

void __wrap_glBegin(GLenum mode) {
  const int32_t n[] = {static_cast<int32_t>(mode)};
  record(Begin, n, nullptr, 1);
  __real_glBegin(mode);
}
void __wrap_glEnd() {
  record(End, nullptr, nullptr, 0);
  __real_glEnd();
}
void __wrap_glVertex3i(GLint x, GLint y, GLint z) {
  const int32_t n[] = {x, y, z};
  record(Vertex3i, n, nullptr, 3);
  __real_glVertex3i(x, y, z);
}
void __wrap_glTexCoord2f(GLfloat s, GLfloat t) {
  const float f[] = {s, t};
  record(TexCoord2f, nullptr, f, 2);
  __real_glTexCoord2f(s, t);
}
void __wrap_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  const float f[] = {r, g, b, a};
  record(Color4f, nullptr, f, 4);
  __real_glColor4f(r, g, b, a);
}
void __wrap_glBindTexture(GLenum target, GLuint texture) {
  const int32_t n[] = {static_cast<int32_t>(target), static_cast<int32_t>(texture)};
  record(BindTexture, n, nullptr, 2);
  __real_glBindTexture(target, texture);
}
void __wrap_glEnable(GLenum capability) {
  const int32_t n[] = {static_cast<int32_t>(capability)};
  record(Enable, n, nullptr, 1);
  __real_glEnable(capability);
}
void __wrap_glDisable(GLenum capability) {
  const int32_t n[] = {static_cast<int32_t>(capability)};
  record(Disable, n, nullptr, 1);
  __real_glDisable(capability);
}
}  // extern "C"
