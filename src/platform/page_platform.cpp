// The page's back end of the platform layer: Emscripten's GLFW gives the OpenGL context in the
// page's canvas, the clock, the mouse and the keys; the page itself sizes the canvas, goes full
// screen and shows each frame when the browser's call of it returns. With glfw_input.cpp, the
// only web code that includes GLFW.
#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

#include "platform/glfw_input.h"
#include "platform/page_bridge.h"
#include "platform/platform.h"

namespace {

GLFWwindow* window = nullptr;
ResizeHandler resizeHandler = nullptr;

constexpr int WindowWidth = 512;
constexpr int WindowHeight = 384;

// The canvas size the page asked for, handed to the game at the next swap, where the desktop's
// size changes reach it too.
bool resizePending = false;
int32_t pendingWidth = WindowWidth;
int32_t pendingHeight = WindowHeight;

// Hiding, kept until the game takes it.
bool hidden = false;     // the page is hidden now (another tab, a minimised browser)
bool wasHidden = false;  // hidden since the game last asked

// The browser's calls of the frames are stopped for a paused game (waitForEvents), until the
// player or the page does something that may matter to it.
bool framesStopped = false;
bool wokenSinceWait = false;  // such an event came since the last wait

// The picture in the canvas was lost or may be stale: the page was shown again.
bool exposed = false;

void startFramesAgain() {
  wokenSinceWait = true;
  if (framesStopped) {
    framesStopped = false;
    emscripten_resume_main_loop();
    pageReleaseRuntime();
  }
}

// A hidden page is the page's minimised window: the game pauses, and stays paused when the page
// is shown again until the player resumes.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  hidden = event->hidden;
  wasHidden = wasHidden || hidden;
  exposed = exposed || !hidden;
  startFramesAgain();
  return EM_FALSE;
}

}  // namespace

void pageCanvasResized(int32_t width, int32_t height) {
  pendingWidth = width;
  pendingHeight = height;
  resizePending = true;
  startFramesAgain();
}

void pageWake() { startFramesAgain(); }

void pageMuteSwitch() {
  noteMutePress();
  startFramesAgain();
}

void pageHelpButton() { noteHelpPress(); }

// The page can neither start full screen without the player's click nor switch modes: the
// full-screen button and F11 belong to the page, so fullScreen is not used here.
bool initWindow(ResizeHandler onResize, double& firstClock, bool) {
  glfwInit();
  int major, minor, revision;
  glfwGetVersion(&major, &minor, &revision);
  std::printf("GLFW Version: %d.%d.%d\n", major, minor, revision);

  // No alpha in the canvas: the picture is opaque, as the desktop's window is, and the page
  // behind it never shows through where the banner's blending leaves alpha below 1.
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  glfwWindowHint(GLFW_ALPHA_BITS, 0);
  window = glfwCreateWindow(WindowWidth, WindowHeight, "Glomba", nullptr, nullptr);
  if (window == nullptr) {
    std::printf("GLFW window creation failed\n");
    std::fflush(stdout);
    std::fprintf(stderr, "glomba: this browser gives the page no WebGL\n");
    glfwTerminate();
    return false;
  }
  glfwMakeContextCurrent(window);
  watchInput(window, nullptr);  // F11 is the page's, with its full-screen button
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
  pageWakeOnPresses();  // a key, a button or a touch may resume a paused game
  resizeHandler = onResize;
  int width = 0, height = 0;
  emscripten_get_canvas_element_size("#canvas", &width, &height);
  onResize(width, height);
  // No swap interval: the browser's animation frames set the pace of the page.
  firstClock = glfwGetTime();
  return true;
}

double readClock() { return glfwGetTime(); }

// The browser shows the picture when the frame hands control back; the page's events have
// already been delivered by then, all but the canvas size, which is handed over here.
void swapBuffers() {
  if (resizePending) {
    resizePending = false;
    resizeHandler(pendingWidth, pendingHeight);
  }
}

// The browser calls a frame only when a game step is due, so the page never sleeps.
void sleepSeconds(double) {}

// A page is never closed from inside: leaving it simply stops everything.
bool windowIsOpen() { return true; }

bool leftButtonDown() { return glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS; }

bool takeMinimised() {
  bool was = wasHidden;
  wasHidden = hidden;
  return was;
}

// The page's events come between frames, so one that came since the last wait is this wait's
// event. Otherwise the browser stops calling the frames: a paused page does nothing at all until
// an event of the player's or the page's starts them again, and the browser keeps showing the
// last picture.
void waitForEvents(double seconds) {
  if (seconds >= 0) {
    return;
  }
  if (wokenSinceWait) {
    wokenSinceWait = false;
    return;
  }
  framesStopped = true;
  pageHoldRuntime();
  emscripten_pause_main_loop();
}

// A canvas size the page has asked for is handed to the game here too, so a paused game draws
// its picture at the new size; a page shown again draws it afresh.
bool takeExposed() {
  if (resizePending) {
    resizePending = false;
    resizeHandler(pendingWidth, pendingHeight);
  }
  bool was = exposed;
  exposed = false;
  return was;
}

// GLFW gives the pointer in canvas pixels, the size the game is given; it is asked, since in
// the page only a move, not a press, reaches the cursor callback.
void pointerPixels(int32_t& x, int32_t& y) {
  double pointerX = 0, pointerY = 0;
  glfwGetCursorPos(window, &pointerX, &pointerY);
  x = static_cast<int32_t>(std::floor(pointerX));
  y = static_cast<int32_t>(std::floor(pointerY));
}

void requestWindowSize(int32_t width, int32_t height) {
  emscripten_set_canvas_element_size("#canvas", width, height);
  pageCanvasResized(width, height);
}

// The page's icon in the browser's tab, drawn from the same pixels as the window's.
void setWindowIcon(int32_t size, const uint8_t* rgba) { pageSetIcon(size, rgba); }

void shutDownWindowing() {
  glfwTerminate();
  window = nullptr;
}
