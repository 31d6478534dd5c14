// The page's gamepad: the first pad the browser's Gamepad API gives in its standard layout,
// sampled through Emscripten's HTML5 calls (its GLFW has no gamepad state).
#include <emscripten/html5.h>

#include <cstring>

#include "platform/platform.h"

namespace {

// The standard layout's button numbers, in the game's names.
struct StandardButton {
  int index;
  PadButton button;
};

constexpr StandardButton standardButtons[] = {
    {0, PadButton::South},   // A, cross
    {2, PadButton::West},    // X, square
    {3, PadButton::North},   // Y, triangle
    {8, PadButton::Back},    // Back, Select, Share
    {9, PadButton::Start},   // Start, Options
    {12, PadButton::Up},     // d-pad up
    {13, PadButton::Down},   // d-pad down
    {14, PadButton::Left},   // d-pad left
    {15, PadButton::Right},  // d-pad right
};
static_assert(sizeof standardButtons / sizeof standardButtons[0] == PadButtonCount,
              "every pad button has its place in the standard layout");

// A pad the browser cannot map to the standard layout has its buttons in the maker's order,
// which tells nothing; it is left alone, as GLFW leaves a joystick it has no mapping for.
bool readStandardPad(const EmscriptenGamepadEvent& state, PadState& pad) {
  if (!state.connected || std::strcmp(state.mapping, "standard") != 0) {
    return false;
  }
  pad = PadState{true, 0, 0, 0};
  if (state.numAxes >= 2) {
    pad.stickX = static_cast<float>(state.axis[0]);
    pad.stickY = static_cast<float>(state.axis[1]);
  }
  for (const StandardButton& row : standardButtons) {
    if (row.index < state.numButtons && state.digitalButton[row.index]) {
      pad.buttons |= static_cast<uint16_t>(1u << static_cast<int>(row.button));
    }
  }
  return true;
}

}  // namespace

PadState readPad() {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
    return PadState{};  // a browser without the Gamepad API
  }
  int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent state;
    PadState pad;
    if (emscripten_get_gamepad_status(i, &state) == EMSCRIPTEN_RESULT_SUCCESS &&
        readStandardPad(state, pad)) {
      return pad;
    }
  }
  return PadState{};
}
