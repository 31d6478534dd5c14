// The scene: one orthographic camera looking down the world y axis at the virtual screen, which
// lies in the x-z plane; the height above that plane is the depth layer.
#include "render/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

void setUpOpenGl() {
  std::printf("Setting up OpenGL\n");
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepth(1.0);
  // Less-or-equal, so within one layer what is drawn later covers what came before.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  // Transparent atlas texels and a banner early in its fade leave colour and depth untouched.
  glAlphaFunc(GL_GREATER, 0.1f);
  glEnable(GL_ALPHA_TEST);
  glEnable(GL_TEXTURE_2D);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glMatrixMode(GL_MODELVIEW);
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

void beginFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Eye high above the screen's centre; world -z is up on screen, so screen y grows downward.
  gluLookAt(128.0, 830.0, 96.0, 128.0, 0.0, 96.0, 0.0, 0.0, -1.0);
}
