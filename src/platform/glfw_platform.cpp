// The GLFW back end of the platform layer: the only file in the game that includes GLFW.
#include <GLFW/glfw3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "platform/platform.h"

namespace {

GLFWwindow* window = nullptr;
ResizeHandler resizeHandler = nullptr;

// Window coordinates (pointer, window size) and framebuffer pixels differ on HiDPI screens. The
// game is given framebuffer sizes, so the pointer is brought to framebuffer pixels too.
int windowCoordWidth = 1;
int windowCoordHeight = 1;
int framebufferWidth = 1;
int framebufferHeight = 1;
double cursorX = 0;
double cursorY = 0;

void windowSizeChanged(GLFWwindow*, int width, int height) {
  windowCoordWidth = width;
  windowCoordHeight = height;
}

void framebufferSizeChanged(GLFWwindow*, int width, int height) {
  framebufferWidth = width;
  framebufferHeight = height;
  resizeHandler(width, height);
}

void cursorMoved(GLFWwindow*, double x, double y) {
  cursorX = x;
  cursorY = y;
}

int32_t toFramebufferPixel(double position, int framebufferSize, int windowSize) {
  double scale = windowSize > 0 ? static_cast<double>(framebufferSize) / windowSize : 1.0;
  return static_cast<int32_t>(std::floor(position * scale));
}

}  // namespace

bool initWindow(ResizeHandler onResize, double& firstClock) {
  glfwInit();  // a failed start shows up as a failed window open below
  int major, minor, revision;
  glfwGetVersion(&major, &minor, &revision);
  std::printf("GLFW Version: %d.%d.%d\n", major, minor, revision);

  // Double-buffered RGBA 8/8/8/8 and no stencil are GLFW's defaults or asked for here; the
  // depth buffer keeps GLFW's default of 24 bits, enough to keep five layers apart.
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  window = glfwCreateWindow(512, 384, "Glomba", nullptr, nullptr);
  if (window == nullptr) {
    std::printf("GLFW window creation failed\n");
    glfwTerminate();
    return false;
  }
  glfwMakeContextCurrent(window);

  glfwGetWindowSize(window, &windowCoordWidth, &windowCoordHeight);
  glfwGetCursorPos(window, &cursorX, &cursorY);
  glfwSetWindowSizeCallback(window, windowSizeChanged);
  glfwSetCursorPosCallback(window, cursorMoved);
  // GLFW does not call a size handler when it is registered, so call it once here.
  resizeHandler = onResize;
  glfwSetFramebufferSizeCallback(window, framebufferSizeChanged);
  glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
  onResize(framebufferWidth, framebufferHeight);

  glfwSwapInterval(1);
  firstClock = glfwGetTime();
  return true;
}

double readClock() { return glfwGetTime(); }

void swapBuffers() {
  glfwPollEvents();
  if (!glfwWindowShouldClose(window)) {
    glfwSwapBuffers(window);
  }
}

void sleepSeconds(double seconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(sleepMilliseconds(seconds)));
}

bool windowIsOpen() { return !glfwWindowShouldClose(window); }

bool leftButtonDown() { return glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS; }

void pointerPixels(int32_t& x, int32_t& y) {
  x = toFramebufferPixel(cursorX, framebufferWidth, windowCoordWidth);
  y = toFramebufferPixel(cursorY, framebufferHeight, windowCoordHeight);
}

void requestWindowSize(int32_t width, int32_t height) { glfwSetWindowSize(window, width, height); }

void setWindowIcon(int32_t size, const uint8_t* rgba) {
  GLFWimage icon{size, size, const_cast<unsigned char*>(rgba)};
  glfwSetWindowIcon(window, 1, &icon);
}

void shutDownWindowing() {
  glfwTerminate();
  window = nullptr;
}
