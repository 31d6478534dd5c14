// The scripted windowing system behind platform.h.
#include "support/scripted_platform.h"

#include "game/frame.h"

// This one object holds the whole simulated platform. Tests set its fields, a buffer swap or a
// wait turns the pending ones into delivered input, and the take functions hand that input over
// and clear it. Swaps, waits, sleeps and pad readings are recorded for tests to inspect.
ScriptedPlatform scripted;

void resetScriptedPlatform(int32_t width, int32_t height) {
  // Must come first: initWindow stores the resize handler in this object and reads its clock, and
  // a later reset would lose both.
  scripted = ScriptedPlatform{};
  double firstClock = 0;
  initWindow(onResize, firstClock);
  prevTime = firstClock;
  onResize(width, height);
}

bool initWindow(ResizeHandler onResize, double& firstClock, bool) {
  scripted.onResize = onResize;
  firstClock = readClock();
  return true;
}

double readClock() {
  double now = scripted.clock;
  // The caller gets the time before the step: from 0 with a step of 0.5, successive reads give 0,
  // 0.5 and 1.
  scripted.clock += scripted.clockStep;
  return now;
}

namespace {

void processEvents() {
  // Played in order, so a press and release in one batch leave the button up but still latch the
  // press.
  for (bool down : scripted.buttonEvents) {
    scripted.button = down;
    scripted.leftPressed = scripted.leftPressed || down;
    scripted.pointerActive = scripted.pointerActive || down;
  }
  scripted.buttonEvents.clear();
  scripted.pointerActive = scripted.pointerActive || scripted.pointerMoves;
  scripted.pointerMoves = false;
  for (Key key : scripted.keys) {
    // Presses beyond the limit are dropped, which bounds how far takeKeyPresses writes into its
    // array.
    if (scripted.deliveredKeys.size() < MostKeyPresses) {
      scripted.deliveredKeys.push_back(key);
    }
  }
  scripted.keys.clear();
  scripted.wasMinimised = scripted.wasMinimised || scripted.minimised;
  scripted.exposed = scripted.exposed || scripted.exposeAtNextEvents;
  scripted.exposeAtNextEvents = false;
  // Zero in both dimensions means no request is pending; requestWindowSize only notes the size,
  // and the handler runs here.
  if (scripted.resizeWidth != 0 || scripted.resizeHeight != 0) {
    scripted.onResize(scripted.resizeWidth, scripted.resizeHeight);
    scripted.resizeWidth = scripted.resizeHeight = 0;
  }
  if (scripted.closeAtNextSwap) {
    scripted.open = false;
    scripted.closeAtNextSwap = false;
  }
}

}  // namespace

void swapBuffers() {
  ++scripted.swaps;
  processEvents();
}

void waitForEvents(double seconds) {
  scripted.waits.push_back(seconds);
  processEvents();
}

bool takeExposed() {
  bool was = scripted.exposed;
  scripted.exposed = false;
  return was;
}

void sleepSeconds(double seconds) {
  scripted.sleeps.push_back(seconds);
  if (scripted.sleepTakesTime) {
    scripted.clock += sleepMilliseconds(seconds) / 1000.0;
  }
}

bool windowIsOpen() { return scripted.open; }

bool takeMuteKeyPress() {
  // Presses are counted, not latched: two pending presses answer true twice.
  if (scripted.mutePresses == 0) {
    return false;
  }
  --scripted.mutePresses;
  return true;
}

bool leftButtonDown() { return scripted.open && scripted.button; }

bool takeLeftPress() {
  bool pressed = scripted.leftPressed;
  scripted.leftPressed = false;
  return pressed;
}

bool takePointerActivity() {
  bool active = scripted.pointerActive;
  scripted.pointerActive = false;
  return active;
}

KeyPresses takeKeyPresses() {
  KeyPresses presses{};
  for (Key key : scripted.deliveredKeys) {
    presses.keys[presses.count++] = key;
  }
  scripted.deliveredKeys.clear();
  return presses;
}

PadState readPad() {
  ++scripted.padReadings;
  return scripted.pad;
}

bool takeMinimised() {
  // Clearing the latch does not hide a window that is still minimised; it goes on answering true
  // until restored.
  bool was = scripted.wasMinimised || scripted.minimised;
  scripted.wasMinimised = false;
  return was;
}

void pointerPixels(int32_t& x, int32_t& y) {
  x = scripted.pointerX;
  y = scripted.pointerY;
}

void requestWindowSize(int32_t width, int32_t height) {
  scripted.resizeWidth = width;
  scripted.resizeHeight = height;
}

void setWindowIcon(int32_t, const uint8_t*) {}

void shutDownWindowing() { scripted.open = false; }
