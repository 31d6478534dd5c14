// The wrapped OpenGL calls, their recording and their replay. Each wrapper stores the call while
// a recording is on, then makes the real call.
#include "gl_recorder.h"

#include <GL/gl.h>

#include <cstring>

namespace {

enum Op : uint8_t {
  Begin,
  End,
  Vertex2i,
  Vertex3i,
  Vertex2f,
  Vertex3f,
  TexCoord2f,
  TexCoord2i,
  Color3f,
  Color4f,
  Color3ub,
  Color4ub,
  BindTexture,
  Enable,
  Disable,
};

GlRecording* recording = nullptr;

void recordInts(Op op, int32_t a, int32_t b = 0, int32_t c = 0, int32_t d = 0) {
  if (recording == nullptr) {
    return;
  }
  GlCall call{};
  call.op = op;
  call.ints[0] = a;
  call.ints[1] = b;
  call.ints[2] = c;
  call.ints[3] = d;
  recording->calls.push_back(call);
}

void recordFloats(Op op, float a, float b, float c = 0, float d = 0) {
  if (recording == nullptr) {
    return;
  }
  GlCall call{};
  call.op = op;
  call.floats[0] = a;
  call.floats[1] = b;
  call.floats[2] = c;
  call.floats[3] = d;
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
      case Vertex2i:
        glVertex2i(n[0], n[1]);
        break;
      case Vertex3i:
        glVertex3i(n[0], n[1], n[2]);
        break;
      case Vertex2f:
        glVertex2f(f[0], f[1]);
        break;
      case Vertex3f:
        glVertex3f(f[0], f[1], f[2]);
        break;
      case TexCoord2f:
        glTexCoord2f(f[0], f[1]);
        break;
      case TexCoord2i:
        glTexCoord2i(n[0], n[1]);
        break;
      case Color3f:
        glColor3f(f[0], f[1], f[2]);
        break;
      case Color4f:
        glColor4f(f[0], f[1], f[2], f[3]);
        break;
      case Color3ub:
        glColor3ub(static_cast<GLubyte>(n[0]), static_cast<GLubyte>(n[1]),
                   static_cast<GLubyte>(n[2]));
        break;
      case Color4ub:
        glColor4ub(static_cast<GLubyte>(n[0]), static_cast<GLubyte>(n[1]),
                   static_cast<GLubyte>(n[2]), static_cast<GLubyte>(n[3]));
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
  bool textured = false;  // the texture the frame finds bound, as the game binds before use
  bool texturing = true;  // GL_TEXTURE_2D, which the game's set-up enables
  bool bound = false;     // a binding seen in this frame
  uint32_t mode = 0;
  int corners = 0;
  for (size_t i = frameStarts[frame]; i < end; ++i) {
    const GlCall& c = calls[i];
    ++counts.calls;
    switch (c.op) {
      case Begin:
        mode = static_cast<uint32_t>(c.ints[0]);
        corners = 0;
        break;
      case Vertex2i:
      case Vertex3i:
      case Vertex2f:
      case Vertex3f:
        ++corners;
        break;
      case End:
        if (mode == GL_QUADS && corners == 4) {
          ++(textured && texturing ? counts.texturedQuads : counts.untexturedQuads);
        } else {
          ++counts.otherPrimitives;
        }
        break;
      case Color3f:
      case Color4f:
      case Color3ub:
      case Color4ub:
        ++counts.colours;
        break;
      case BindTexture:
        if (bound && textured != (c.ints[1] != 0)) {
          ++counts.textureSwitches;
        }
        textured = c.ints[1] != 0;
        bound = true;
        break;
      case Enable:
      case Disable:
        if (c.ints[0] == GL_TEXTURE_2D) {
          texturing = c.op == Enable;
        }
        break;
      default:
        break;
    }
  }
  return counts;
}

namespace {

struct Quad {
  GlCall colour;
  GlCall texCoords[4];
  GlCall corners[4];
};

void emitBatch(GlRecording& out, const std::vector<Quad>& quads, uint32_t texture, bool textured) {
  if (quads.empty()) {
    return;
  }
  GlCall bind{};
  bind.op = BindTexture;
  bind.ints[0] = GL_TEXTURE_2D;
  bind.ints[1] = static_cast<int32_t>(texture);
  out.calls.push_back(bind);
  GlCall begin{};
  begin.op = Begin;
  begin.ints[0] = GL_QUADS;
  out.calls.push_back(begin);
  GlCall colour{};
  for (const Quad& q : quads) {
    if (!(q.colour == colour)) {
      out.calls.push_back(q.colour);
      colour = q.colour;
    }
    for (int corner = 0; corner < 4; ++corner) {
      if (textured) {
        out.calls.push_back(q.texCoords[corner]);
      }
      out.calls.push_back(q.corners[corner]);
    }
  }
  GlCall end{};
  end.op = End;
  out.calls.push_back(end);
}

}  // namespace

GlRecording groupedByTexture(const GlRecording& game, bool& exact) {
  exact = true;
  GlRecording grouped;
  GlCall colour{};  // white until the game's first colour call
  colour.op = Color4f;
  colour.floats[0] = colour.floats[1] = colour.floats[2] = colour.floats[3] = 1.0f;
  uint32_t bound = 0;
  uint32_t atlas = 0;
  for (size_t frame = 0; frame < game.frames(); ++frame) {
    std::vector<Quad> untextured, textured;
    Quad quad{};
    GlCall texCoord{};
    int corners = -1;  // -1 outside glBegin
    size_t end = frame + 1 < game.frames() ? game.frameStarts[frame + 1] : game.calls.size();
    for (size_t i = game.frameStarts[frame]; i < end; ++i) {
      const GlCall& c = game.calls[i];
      switch (c.op) {
        case Begin:
          exact = exact && c.ints[0] == GL_QUADS && corners < 0;
          quad = Quad{};
          quad.colour = colour;
          corners = 0;
          break;
        case TexCoord2f:
          texCoord = c;
          break;
        case Vertex3i:
          if (corners >= 0 && corners < 4) {
            quad.texCoords[corners] = texCoord;
            quad.corners[corners] = c;
          }
          ++corners;
          break;
        case End:
          exact = exact && corners == 4;
          (bound != 0 ? textured : untextured).push_back(quad);
          corners = -1;
          break;
        case Color3f:
        case Color4f:
          colour = c;
          colour.op = Color4f;
          if (c.op == Color3f) {
            colour.floats[3] = 1.0f;
          }
          break;
        case BindTexture:
          exact = exact && c.ints[0] == GL_TEXTURE_2D;
          bound = static_cast<uint32_t>(c.ints[1]);
          atlas = bound != 0 ? bound : atlas;
          break;
        default:
          exact = false;
          break;
      }
    }
    grouped.frameStarts.push_back(grouped.calls.size());
    emitBatch(grouped, untextured, 0, false);
    emitBatch(grouped, textured, atlas, true);
    // Leave the colour and binding as the game's frame leaves them.
    grouped.calls.push_back(colour);
    GlCall bind{};
    bind.op = BindTexture;
    bind.ints[0] = GL_TEXTURE_2D;
    bind.ints[1] = static_cast<int32_t>(bound);
    grouped.calls.push_back(bind);
  }
  return grouped;
}

GlRecording reorderedByTexture(const GlRecording& game, bool& exact) {
  exact = true;
  GlRecording reordered;
  GlCall colour{};
  colour.op = Color4f;
  colour.floats[0] = colour.floats[1] = colour.floats[2] = colour.floats[3] = 1.0f;
  GlCall bind{};
  bind.op = BindTexture;
  bind.ints[0] = GL_TEXTURE_2D;
  for (size_t frame = 0; frame < game.frames(); ++frame) {
    // Each quad as its colour, its binding and the calls from its glBegin to its glEnd.
    std::vector<GlCall> untextured, textured;
    size_t begin = 0;
    size_t end = frame + 1 < game.frames() ? game.frameStarts[frame + 1] : game.calls.size();
    for (size_t i = game.frameStarts[frame]; i < end; ++i) {
      const GlCall& c = game.calls[i];
      switch (c.op) {
        case Begin:
          begin = i;
          break;
        case End: {
          std::vector<GlCall>& to = bind.ints[1] != 0 ? textured : untextured;
          to.push_back(colour);
          to.push_back(bind);
          to.insert(to.end(), game.calls.begin() + begin, game.calls.begin() + i + 1);
          break;
        }
        case Color3f:
        case Color4f:
          colour = c;
          colour.op = Color4f;
          if (c.op == Color3f) {
            colour.floats[3] = 1.0f;
          }
          break;
        case BindTexture:
          bind = c;
          break;
        case Vertex3i:
        case TexCoord2f:
          break;
        default:
          exact = false;
          break;
      }
    }
    reordered.frameStarts.push_back(reordered.calls.size());
    reordered.calls.insert(reordered.calls.end(), untextured.begin(), untextured.end());
    reordered.calls.insert(reordered.calls.end(), textured.begin(), textured.end());
    reordered.calls.push_back(colour);
    reordered.calls.push_back(bind);
  }
  return reordered;
}

// The wrappers: the linker sends the drawing code's calls here and ours on to the real ones.
extern "C" {

void __real_glBegin(GLenum mode);
void __real_glEnd();
void __real_glVertex2i(GLint x, GLint y);
void __real_glVertex3i(GLint x, GLint y, GLint z);
void __real_glVertex2f(GLfloat x, GLfloat y);
void __real_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void __real_glTexCoord2f(GLfloat s, GLfloat t);
void __real_glTexCoord2i(GLint s, GLint t);
void __real_glColor3f(GLfloat r, GLfloat g, GLfloat b);
void __real_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void __real_glColor3ub(GLubyte r, GLubyte g, GLubyte b);
void __real_glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void __real_glBindTexture(GLenum target, GLuint texture);
void __real_glEnable(GLenum cap);
void __real_glDisable(GLenum cap);

void __wrap_glBegin(GLenum mode) {
  recordInts(Begin, static_cast<int32_t>(mode));
  __real_glBegin(mode);
}
void __wrap_glEnd() {
  recordInts(End, 0);
  __real_glEnd();
}
void __wrap_glVertex2i(GLint x, GLint y) {
  recordInts(Vertex2i, x, y);
  __real_glVertex2i(x, y);
}
void __wrap_glVertex3i(GLint x, GLint y, GLint z) {
  recordInts(Vertex3i, x, y, z);
  __real_glVertex3i(x, y, z);
}
void __wrap_glVertex2f(GLfloat x, GLfloat y) {
  recordFloats(Vertex2f, x, y);
  __real_glVertex2f(x, y);
}
void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  recordFloats(Vertex3f, x, y, z);
  __real_glVertex3f(x, y, z);
}
void __wrap_glTexCoord2f(GLfloat s, GLfloat t) {
  recordFloats(TexCoord2f, s, t);
  __real_glTexCoord2f(s, t);
}
void __wrap_glTexCoord2i(GLint s, GLint t) {
  recordInts(TexCoord2i, s, t);
  __real_glTexCoord2i(s, t);
}
void __wrap_glColor3f(GLfloat r, GLfloat g, GLfloat b) {
  recordFloats(Color3f, r, g, b);
  __real_glColor3f(r, g, b);
}
void __wrap_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  recordFloats(Color4f, r, g, b, a);
  __real_glColor4f(r, g, b, a);
}
void __wrap_glColor3ub(GLubyte r, GLubyte g, GLubyte b) {
  recordInts(Color3ub, r, g, b);
  __real_glColor3ub(r, g, b);
}
void __wrap_glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
  recordInts(Color4ub, r, g, b, a);
  __real_glColor4ub(r, g, b, a);
}
void __wrap_glBindTexture(GLenum target, GLuint texture) {
  recordInts(BindTexture, static_cast<int32_t>(target), static_cast<int32_t>(texture));
  __real_glBindTexture(target, texture);
}
void __wrap_glEnable(GLenum cap) {
  recordInts(Enable, static_cast<int32_t>(cap));
  __real_glEnable(cap);
}
void __wrap_glDisable(GLenum cap) {
  recordInts(Disable, static_cast<int32_t>(cap));
  __real_glDisable(cap);
}

}  // extern "C"
