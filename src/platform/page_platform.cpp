// The page's back end of the platform layer: Emscripten's GLFW gives the OpenGL context in the
// page's canvas, the clock, the mouse and the keys; the page itself sizes the canvas, goes full
// screen and shows each frame when the browser's call of it returns. The only web file that
// includes GLFW.
#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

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

// What happened between two samples, kept until the game takes it.
double cursorX = 0;
double cursorY = 0;
bool leftPressed = false;    // the left button went down
bool pointerActive = false;  // the pointer moved or a button went down
bool hidden = false;         // the page is hidden now (another tab, a minimised browser)
bool wasHidden = false;      // hidden since the game last asked
KeyPresses keyPresses{};

void cursorMoved(GLFWwindow*, double x, double y) {
  if (x != cursorX || y != cursorY) {
    pointerActive = true;
  }
  cursorX = x;
  cursorY = y;
}

void buttonChanged(GLFWwindow*, int button, int action, int) {
  if (action != GLFW_PRESS) {
    return;
  }
  pointerActive = true;
  if (button == GLFW_MOUSE_BUTTON_LEFT) {
    leftPressed = true;
  }
}

// The keys the game plays with; only the cursor keys repeat while held. F11 is the page's.
struct GameKey {
  int glfwKey;
  Key key;
  bool repeats;
};
constexpr GameKey gameKeys[] = {
    {GLFW_KEY_UP, Key::Up, true},            // cursor up
    {GLFW_KEY_DOWN, Key::Down, true},        // cursor down
    {GLFW_KEY_LEFT, Key::Left, true},        // cursor left
    {GLFW_KEY_RIGHT, Key::Right, true},      // cursor right
    {GLFW_KEY_SPACE, Key::Space, false},     // tap the cursor's square
    {GLFW_KEY_ENTER, Key::Enter, false},     // tap the timer strip
    {GLFW_KEY_KP_ENTER, Key::Enter, false},  // the keypad's Enter, the same
    {GLFW_KEY_P, Key::Pause, false},         // pause and resume
    {GLFW_KEY_PAUSE, Key::Pause, false},     // the Pause key, the same
};

void keyChanged(GLFWwindow*, int glfwKey, int, int action, int) {
  for (const GameKey& row : gameKeys) {
    if (row.glfwKey == glfwKey &&
        (action == GLFW_PRESS || (action == GLFW_REPEAT && row.repeats))) {
      if (keyPresses.count < MostKeyPresses) {
        keyPresses.keys[keyPresses.count++] = row.key;
      }
      return;
    }
  }
}

// A hidden page is the page's minimised window: the game pauses, and stays paused when the page
// is shown again until the player resumes.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  hidden = event->hidden;
  wasHidden = wasHidden || hidden;
  return EM_FALSE;
}

}  // namespace

// The page calls this whenever it gives the canvas a new size in pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void pageCanvasResized(int32_t width, int32_t height) {
  pendingWidth = width;
  pendingHeight = height;
  resizePending = true;
}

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
  glfwSetCursorPosCallback(window, cursorMoved);
  glfwSetMouseButtonCallback(window, buttonChanged);
  glfwSetKeyCallback(window, keyChanged);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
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

bool takeLeftPress() {
  bool pressed = leftPressed;
  leftPressed = false;
  return pressed;
}

bool takePointerActivity() {
  bool active = pointerActive;
  pointerActive = false;
  return active;
}

KeyPresses takeKeyPresses() {
  KeyPresses presses = keyPresses;
  keyPresses.count = 0;
  return presses;
}

bool takeMinimised() {
  bool was = wasHidden;
  wasHidden = hidden;
  return was;
}

// The browser calls the next frame when it is due; the page's events arrive between frames.
void waitForEvents(double) {}

// GLFW gives the pointer in canvas pixels, the size the game is given.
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
EM_JS(void, setPageIcon, (int32_t size, const uint8_t* rgba), {
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = size;
  const image =
      new ImageData(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + size * size * 4)), size, size);
  canvas.getContext('2d').putImageData(image, 0, 0);
  const link = document.querySelector('link[rel=icon]') || document.createElement('link');
  link.rel = 'icon';
  link.href = canvas.toDataURL();
  document.head.append(link);
});

void setWindowIcon(int32_t size, const uint8_t* rgba) { setPageIcon(size, rgba); }

void shutDownWindowing() {
  glfwTerminate();
  window = nullptr;
}
