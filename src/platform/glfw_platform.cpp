// The GLFW back end of the platform layer: with glfw_input.cpp (the pointer and the keys), the
// only code in the game that includes GLFW.
#include <GLFW/glfw3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/glfw_input.h"
#include "platform/platform.h"

namespace {

GLFWwindow* window = nullptr;
ResizeHandler resizeHandler = nullptr;

constexpr int WindowWidth = 512;
constexpr int WindowHeight = 384;

// Where the window goes back to when it leaves full screen, in screen coordinates.
struct Placement {
  int x, y, width, height;
};
Placement windowed{0, 0, WindowWidth, WindowHeight};

// The library's first complaint while the window is not yet open: the reason a start failed.
std::string startError;

// Some window systems (Wayland) let no program set its window's icon; the desktop entry gives
// it there, so the library's complaint about it is not passed on.
bool settingIcon = false;

// Window coordinates (pointer, window size) and framebuffer pixels differ on HiDPI screens. The
// game is given framebuffer sizes, so the pointer is brought to framebuffer pixels too.
int windowCoordWidth = 1;
int windowCoordHeight = 1;
int framebufferWidth = 1;
int framebufferHeight = 1;

// Minimising, kept until the game takes it.
bool minimised = false;     // minimised now
bool wasMinimised = false;  // minimised since the game last asked

// The window's picture was lost (exposed, restored) since the game last asked.
bool exposed = false;

void windowSizeChanged(GLFWwindow*, int width, int height) {
  windowCoordWidth = width;
  windowCoordHeight = height;
}

void framebufferSizeChanged(GLFWwindow*, int width, int height) {
  framebufferWidth = width;
  framebufferHeight = height;
  resizeHandler(width, height);
}

void iconifyChanged(GLFWwindow*, int iconified) {
  minimised = iconified == GLFW_TRUE;
  wasMinimised = wasMinimised || minimised;
  exposed = true;
}

void refreshNeeded(GLFWwindow*) { exposed = true; }

void reportError(int, const char* description) {
  if (settingIcon) {
    return;
  }
  if (window == nullptr) {
    if (startError.empty()) {
      startError = description;
    }
    return;
  }
  std::fprintf(stderr, "glomba: %s\n", description);
}

// The monitor that holds the window's centre, or the primary one.
GLFWmonitor* monitorUnderWindow() {
  int x, y, width, height;
  glfwGetWindowPos(window, &x, &y);
  glfwGetWindowSize(window, &width, &height);
  int centreX = x + width / 2;
  int centreY = y + height / 2;
  int count = 0;
  GLFWmonitor** monitors = glfwGetMonitors(&count);
  for (int i = 0; i < count; ++i) {
    int left, top;
    glfwGetMonitorPos(monitors[i], &left, &top);
    const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
    if (mode != nullptr && centreX >= left && centreX < left + mode->width && centreY >= top &&
        centreY < top + mode->height) {
      return monitors[i];
    }
  }
  return glfwGetPrimaryMonitor();
}

// Full screen keeps the monitor's current video mode, so the display never switches modes.
void toggleFullScreen() {
  if (glfwGetWindowMonitor(window) != nullptr) {
    glfwSetWindowMonitor(window, nullptr, windowed.x, windowed.y, windowed.width, windowed.height,
                         GLFW_DONT_CARE);
    return;
  }
  GLFWmonitor* monitor = monitorUnderWindow();
  const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
  if (mode == nullptr) {
    return;
  }
  glfwGetWindowPos(window, &windowed.x, &windowed.y);
  glfwGetWindowSize(window, &windowed.width, &windowed.height);
  glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

// A window started full-screen goes back to the usual size, centred on its monitor.
void placeWindowedOn(GLFWmonitor* monitor, const GLFWvidmode* mode) {
  int left, top;
  glfwGetMonitorPos(monitor, &left, &top);
  windowed = {left + (mode->width - WindowWidth) / 2, top + (mode->height - WindowHeight) / 2,
              WindowWidth, WindowHeight};
}

int32_t toFramebufferPixel(double position, int framebufferSize, int windowSize) {
  double scale = windowSize > 0 ? static_cast<double>(framebufferSize) / windowSize : 1.0;
  return static_cast<int32_t>(std::floor(position * scale));
}

}  // namespace

bool initWindow(ResizeHandler onResize, double& firstClock, bool fullScreen) {
  glfwSetErrorCallback(reportError);
  glfwInit();  // a failed start shows up as a failed window open below
  int major, minor, revision;
  glfwGetVersion(&major, &minor, &revision);
  std::printf("GLFW Version: %d.%d.%d\n", major, minor, revision);

  // Double-buffered RGBA 8/8/8/8 and no stencil are GLFW's defaults or asked for here; the
  // depth buffer keeps GLFW's default of 24 bits, enough to keep five layers apart.
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  GLFWmonitor* monitor = fullScreen ? glfwGetPrimaryMonitor() : nullptr;
  const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
  if (mode != nullptr) {
    placeWindowedOn(monitor, mode);
    glfwWindowHint(GLFW_REFRESH_RATE, mode->refreshRate);
    window = glfwCreateWindow(mode->width, mode->height, "Glomba", monitor, nullptr);
  } else {
    // Without a monitor to fill, a full-screen start opens the usual window instead.
    window = glfwCreateWindow(WindowWidth, WindowHeight, "Glomba", nullptr, nullptr);
  }
  if (window == nullptr) {
    std::printf("GLFW window creation failed\n");
    std::fflush(stdout);
    std::fprintf(stderr, "glomba: %s\n",
                 startError.empty() ? "no window could be opened" : startError.c_str());
    glfwTerminate();
    return false;
  }
  glfwMakeContextCurrent(window);

  glfwGetWindowSize(window, &windowCoordWidth, &windowCoordHeight);
  glfwSetWindowSizeCallback(window, windowSizeChanged);
  watchInput(window, toggleFullScreen);
  glfwSetWindowIconifyCallback(window, iconifyChanged);
  glfwSetWindowRefreshCallback(window, refreshNeeded);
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

bool takeMinimised() {
  bool was = wasMinimised;
  wasMinimised = minimised;
  return was;
}

void waitForEvents(double seconds) {
  seconds < 0 ? glfwWaitEvents() : glfwWaitEventsTimeout(seconds);
}

bool takeExposed() {
  bool was = exposed;
  exposed = false;
  return was;
}

void pointerPixels(int32_t& x, int32_t& y) {
  double cursorX, cursorY;
  lastCursor(cursorX, cursorY);
  x = toFramebufferPixel(cursorX, framebufferWidth, windowCoordWidth);
  y = toFramebufferPixel(cursorY, framebufferHeight, windowCoordHeight);
}

void requestWindowSize(int32_t width, int32_t height) { glfwSetWindowSize(window, width, height); }

void setWindowIcon(int32_t size, const uint8_t* rgba) {
  GLFWimage icon{size, size, const_cast<unsigned char*>(rgba)};
  settingIcon = true;
  glfwSetWindowIcon(window, 1, &icon);
  settingIcon = false;
}

void shutDownWindowing() {
  glfwTerminate();
  window = nullptr;
}
