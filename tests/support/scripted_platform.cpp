// The scripted windowing system behind platform.h.
#include "support/scripted_platform.h"

#include "game/frame.h"

ScriptedPlatform scripted;

void resetScriptedPlatform(int32_t width, int32_t height) {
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
  scripted.clock += scripted.clockStep;
  return now;
}

void swapBuffers() {
  ++scripted.swaps;
  for (bool down : scripted.buttonEvents) {
    scripted.button = down;
  }
  scripted.buttonEvents.clear();
  if (scripted.resizeWidth != 0 || scripted.resizeHeight != 0) {
    scripted.onResize(scripted.resizeWidth, scripted.resizeHeight);
    scripted.resizeWidth = scripted.resizeHeight = 0;
  }
  if (scripted.closeAtNextSwap) {
    scripted.open = false;
    scripted.closeAtNextSwap = false;
  }
}

void sleepSeconds(double seconds) { scripted.sleeps.push_back(seconds); }

bool windowIsOpen() { return scripted.open; }

bool leftButtonDown() { return scripted.open && scripted.button; }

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
