// The window's opening size on a HiDPI screen: 512 x 384 times the monitor's content scale, in
// whole pixels and exactly 4 : 3, no larger than the monitor's work area. Plain arithmetic, so
// the sizes are tested with plain numbers; glfw_platform.cpp asks GLFW for the figures.
#pragma once

#include <cstdint>

struct PixelSize {
  int32_t width;
  int32_t height;
};

// The window at a content scale of 1: twice the virtual screen each way.
constexpr PixelSize UnscaledWindow{512, 384};

// The client size in pixels for a monitor of content scale `scale` whose work area leaves
// usableWidth x usableHeight pixels for the client area (its window frame taken off). The size
// is 4 : 3 steps of 4 x 3 pixels, the nearest to 512 x 384 times the scale, or the largest that
// fits the usable area; a scale below 1 (a monitor's millimetres read slightly off) keeps the
// window at 512 x 384 where that fits. Never below 4 x 3.
PixelSize scaledWindowSize(float scale, int32_t usableWidth, int32_t usableHeight);
