// The pointer, buttons and keys of either GLFW back end, kept until the game takes them.
#include "platform/glfw_input.h"

#include <GLFW/glfw3.h>

#include "platform/platform.h"

namespace {

void (*f11Handler)() = nullptr;

// What happened between two samples, kept until the game takes it.
double cursorX = 0;
double cursorY = 0;
bool leftPressed = false;    // the left button went down
bool pointerActive = false;  // the pointer moved or a button went down
KeyPresses keyPresses{};

void cursorMoved(GLFWwindow*, double x, double y) {
  // The window system also reports the pointer where it already was (on entering, on focus).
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

// The keys the game plays with; only the cursor keys repeat while held.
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
    {GLFW_KEY_F1, Key::Help, false},         // the help
    {GLFW_KEY_H, Key::Help, false},          // the help, the same
    {GLFW_KEY_S, Key::Scores, false},        // the best scores
};

// Keys that are no key of their own to a player: held with others, or switched to other windows
// with. They neither close a panel nor count as Other.
bool isModifier(int glfwKey) {
  return (glfwKey >= GLFW_KEY_LEFT_SHIFT && glfwKey <= GLFW_KEY_RIGHT_SUPER) ||
         glfwKey == GLFW_KEY_CAPS_LOCK || glfwKey == GLFW_KEY_NUM_LOCK ||
         glfwKey == GLFW_KEY_SCROLL_LOCK || glfwKey == GLFW_KEY_UNKNOWN;
}

void addPress(Key key) {
  if (keyPresses.count < MostKeyPresses) {
    keyPresses.keys[keyPresses.count++] = key;
  }
}

void queueKey(int glfwKey, int action) {
  for (const GameKey& row : gameKeys) {
    if (row.glfwKey == glfwKey) {
      if (action == GLFW_PRESS || (action == GLFW_REPEAT && row.repeats)) {
        addPress(row.key);
      }
      return;
    }
  }
  if (action == GLFW_PRESS && !isModifier(glfwKey)) {
    addPress(Key::Other);
  }
}

// M switches the sound: counted here, taken by the frame loop once a frame.
int mutePresses = 0;

void noteMuteKey(int key, int action) {
  if (key == GLFW_KEY_M && action == GLFW_PRESS) {
    ++mutePresses;
  }
}

// F11 acts here and now; the keys the game plays with wait for its sample, and M for its sound
// step.
void keyChanged(GLFWwindow*, int key, int, int action, int) {
  if (key == GLFW_KEY_F11) {
    if (action == GLFW_PRESS && f11Handler != nullptr) {
      f11Handler();
    }
    return;
  }
  queueKey(key, action);
  noteMuteKey(key, action);
}

}  // namespace

void watchInput(GLFWwindow* window, void (*onF11)()) {
  f11Handler = onF11;
  glfwGetCursorPos(window, &cursorX, &cursorY);
  glfwSetCursorPosCallback(window, cursorMoved);
  glfwSetMouseButtonCallback(window, buttonChanged);
  glfwSetKeyCallback(window, keyChanged);
}

void lastCursor(double& x, double& y) {
  x = cursorX;
  y = cursorY;
}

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

void noteMutePress() { ++mutePresses; }

void noteHelpPress() { addPress(Key::Help); }

bool takeMuteKeyPress() {
  if (mutePresses == 0) {
    return false;
  }
  --mutePresses;
  return true;
}
