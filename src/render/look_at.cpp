// The look-at camera for the web build, where the GL emulation's own gluLookAt leaves the camera
// where it was. The desktop build takes GLU's. The same formula as GLU: a rotation that turns
// the view direction to -z and up to +y, then the eye moved to the origin.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

struct Vector {
  double x, y, z;
};

Vector cross(Vector a, Vector b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector normalised(Vector v) {
  double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? Vector{v.x / length, v.y / length, v.z / length} : v;
}

}  // namespace

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
               GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
  Vector forward = normalised({centreX - eyeX, centreY - eyeY, centreZ - eyeZ});
  Vector side = normalised(cross(forward, {upX, upY, upZ}));
  Vector up = cross(side, forward);
  auto f = [](double value) { return static_cast<GLfloat>(value); };
  // Column by column: the rows of the rotation are side, up and the reversed view direction.
  const GLfloat rotation[4][4] = {
      {f(side.x), f(up.x), f(-forward.x), 0},  // column 0
      {f(side.y), f(up.y), f(-forward.y), 0},  // column 1
      {f(side.z), f(up.z), f(-forward.z), 0},  // column 2
      {0, 0, 0, 1},                            // column 3
  };
  glMultMatrixf(&rotation[0][0]);
  glTranslated(-eyeX, -eyeY, -eyeZ);
}
