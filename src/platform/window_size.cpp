// The window's opening size from the monitor's content scale and work area.
#include "platform/window_size.h"

#include <algorithm>
#include <cmath>

namespace {

// 512 x 384 is 128 steps of 4 x 3 pixels; every size the window opens at is a whole number of
// such steps, so it is exactly 4 : 3 at any scale.
constexpr int32_t StepWidth = 4;
constexpr int32_t StepHeight = 3;
constexpr int32_t UnscaledSteps = UnscaledWindow.width / StepWidth;
static_assert(UnscaledSteps * StepHeight == UnscaledWindow.height, "the window is 4 : 3");

}  // namespace

PixelSize scaledWindowSize(float scale, int32_t usableWidth, int32_t usableHeight) {
  double wanted = std::max(1.0, static_cast<double>(scale)) * UnscaledSteps;
  int32_t steps = static_cast<int32_t>(std::lround(std::min(wanted, 1e6)));
  steps = std::min({steps, usableWidth / StepWidth, usableHeight / StepHeight});
  steps = std::max(steps, int32_t{1});
  return {steps * StepWidth, steps * StepHeight};
}
