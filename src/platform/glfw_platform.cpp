// The GLFW back end of the platform layer: with glfw_input.cpp (the pointer and the keys) and
// glfw_pad.cpp (the gamepad), the only code in the game that includes GLFW.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/glfw_input.h"
#include "platform/platform.h"
#include "platform/window_size.h"

namespace {

GLFWwindow* window = nullptr;
ResizeHandler resizeHandler = nullptr;

constexpr int WindowWidth = UnscaledWindow.width;
constexpr int WindowHeight = UnscaledWindow.height;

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

// Framebuffer pixels per screen coordinate: 1 where the window system counts in pixels (X11,
// Windows), the content scale where it counts in points (macOS, Wayland).
double pixelsPerCoordinate() {
  int width, height, pixelWidth, pixelHeight;
  glfwGetWindowSize(window, &width, &height);
  glfwGetFramebufferSize(window, &pixelWidth, &pixelHeight);
  return width > 0 && pixelWidth > 0 ? static_cast<double>(pixelWidth) / width : 1.0;
}

// The windowed size and place for a monitor, in screen coordinates: 512 x 384 pixels times the
// monitor's content scale, or the largest 4 : 3 size whose window, with a frame of frameWidth x
// frameHeight around it, fits the monitor's work area; centred in the work area.
Placement scaledPlacement(GLFWmonitor* monitor, int frameWidth, int frameHeight) {
  float scaleX = 1, scaleY = 1;
  int left = 0, top = 0, width = 0, height = 0;
  if (monitor != nullptr) {
    glfwGetMonitorContentScale(monitor, &scaleX, &scaleY);
    glfwGetMonitorWorkarea(monitor, &left, &top, &width, &height);
  }
  // Without a work area to be had, the scaled size is not fitted to one.
  bool knownArea = width > 0 && height > 0;
  double perCoordinate = pixelsPerCoordinate();
  int32_t usableWidth =
      knownArea ? static_cast<int32_t>((width - frameWidth) * perCoordinate) : INT32_MAX;
  int32_t usableHeight =
      knownArea ? static_cast<int32_t>((height - frameHeight) * perCoordinate) : INT32_MAX;
  PixelSize size = scaledWindowSize(std::max(scaleX, scaleY), usableWidth, usableHeight);
  int coordWidth = static_cast<int>(std::lround(size.width / perCoordinate));
  int coordHeight = static_cast<int>(std::lround(size.height / perCoordinate));
  if (!knownArea) {
    return {left, top, coordWidth, coordHeight};
  }
  return {left + (width - coordWidth) / 2, top + (height - coordHeight) / 2, coordWidth,
          coordHeight};
}

// GLFW has already scaled the new window by its monitor's content scale where screen
// coordinates are pixels; this rounds the size to whole 4 : 3 pixels and keeps it inside the
// work area. The window manager keeps its place.
void fitWindowToMonitor() {
  int left = 0, top = 0, right = 0, bottom = 0;
  glfwGetWindowFrameSize(window, &left, &top, &right, &bottom);
  Placement fitted = scaledPlacement(monitorUnderWindow(), left + right, top + bottom);
  int width, height;
  glfwGetWindowSize(window, &width, &height);
  if (width != fitted.width || height != fitted.height) {
    glfwSetWindowSize(window, fitted.width, fitted.height);
  }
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
  // On a HiDPI monitor the window opens larger by the monitor's content scale, and follows the
  // scale of a monitor it is moved to where the window system tells (Windows).
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  GLFWmonitor* monitor = fullScreen ? glfwGetPrimaryMonitor() : nullptr;
  const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
  if (mode != nullptr) {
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
  if (mode != nullptr) {
    windowed = scaledPlacement(monitor, 0, 0);  // where leaving full screen goes
  } else {
    fitWindowToMonitor();
  }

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
