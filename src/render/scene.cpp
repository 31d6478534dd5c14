// The scene: one orthographic camera looking down the world y axis at the virtual screen, which
// lies in the x-z plane.
#include "render/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>

#include "render/atlas.h"
#include "render/font.h"
#include "render/tint.h"

void checkOpenGlErrors() {
#ifndef NDEBUG
  // In debug and sanitizer builds a call the driver refused stops the game where it is seen, so
  // a mistake in the drawing cannot pass for a picture that merely looks a little off.
  bool failed = false;
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    std::fprintf(stderr, "glomba: OpenGL error 0x%04x in the last frame\n", error);
    failed = true;
  }
  if (failed) {
    std::abort();
  }
#endif
}

void setUpOpenGl() {
  std::printf("Setting up OpenGL\n");
  glShadeModel(GL_SMOOTH);
  // Everything is drawn from the back to the front, so the order alone decides what covers what.
  glDisable(GL_DEPTH_TEST);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent atlas texels and a banner early in its fade leave the picture untouched.
  glAlphaFunc(GL_GREATER, 0.1f);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glMatrixMode(GL_MODELVIEW);
}

// Plain colours have alpha 1 and tiles only fully opaque or fully transparent texels, so neither
// needs blending, and plain colours pass the alpha test anyway: both are left to the quads whose
// picture depends on them. The atlas stays bound; a plain quad turns texturing off instead.
void useQuadStyle(QuadStyle style) {
  auto set = [](GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); };
  bool textured = style != QuadStyle::Flat;
  if (textured) {
    glBindTexture(GL_TEXTURE_2D, style == QuadStyle::Text ? fontTexture : atlasTexture);
  }
  set(GL_TEXTURE_2D, textured);
  set(GL_ALPHA_TEST, textured);
  set(GL_BLEND, style == QuadStyle::Translucent || style == QuadStyle::Text);
}

void applyProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-128.0, 128.0, -96.0, 96.0, 100.0, 1500.0);
}

void resizeViewport(int32_t width, int32_t height) {
  glViewport(0, 0, width, height);
  applyProjection();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void beginFrame(uint16_t level) {
  checkOpenGlErrors();
  // The background, the level's tint of (2, 3, 2), is the clear colour itself: every pixel the
  // rest of the frame leaves alone shows it.
  Colour background = tintColour(level, 2, 3, 2);
  glClearColor(background.red, background.green, background.blue, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Eye high above the screen's centre; world -z is up on screen, so screen y grows downward.
  gluLookAt(128.0, 830.0, 96.0, 128.0, 0.0, 96.0, 0.0, 0.0, -1.0);
}
