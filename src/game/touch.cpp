// Turns the mouse into one touch sample per frame.
#include "game/touch.h"

#include <algorithm>

#include "platform/platform.h"

TouchState touchState;
int32_t windowWidth = 1;
int32_t windowHeight = 1;

void setWindowSize(int32_t width, int32_t height) {
  windowWidth = std::max(width, 1);
  windowHeight = std::max(height, 1);
}

int32_t touchFromPixel(int32_t pixel, int32_t windowSize, int32_t virtualSize) {
  // Product first, then the quotient truncated toward zero, so pixel -1 still gives 0.
  return std::clamp(pixel * virtualSize / windowSize, 0, virtualSize);
}

void sampleTouch() {
  TouchState& touch = touchState;
  bool pressed = takeLeftPress();
  touch.held = leftButtonDown();
  touch.tapped = pressed || (touch.held && !touch.tapLatch);
  touch.tapLatch = touch.held;
  if (!touch.held && !touch.tapped) {
    return;  // the last position stays
  }
  int32_t px, py;
  pointerPixels(px, py);
  touch.touchX = touchFromPixel(px, windowWidth, VirtualScreenWidth);
  touch.touchY = touchFromPixel(py, windowHeight, VirtualScreenHeight);
}

void spendHeldPress() {
  takeLeftPress();
  touchState.tapLatch = leftButtonDown();
}
