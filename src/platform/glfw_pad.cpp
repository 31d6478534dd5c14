// The desktop's gamepad: the first joystick that GLFW's built-in database of pads' mappings
// (SDL's) knows as a gamepad, read through GLFW's gamepad state.
#include <GLFW/glfw3.h>

#include "platform/platform.h"

namespace {

// GLFW's gamepad buttons, from its built-in database of pads' mappings, in the game's names.
struct GlfwPadButton {
  int glfwButton;
  PadButton button;
};

constexpr GlfwPadButton glfwPadButtons[] = {
    {GLFW_GAMEPAD_BUTTON_A, PadButton::South},           // A, cross
    {GLFW_GAMEPAD_BUTTON_X, PadButton::West},            // X, square
    {GLFW_GAMEPAD_BUTTON_Y, PadButton::North},           // Y, triangle
    {GLFW_GAMEPAD_BUTTON_BACK, PadButton::Back},         // Back, Select, Share
    {GLFW_GAMEPAD_BUTTON_START, PadButton::Start},       // Start, Options
    {GLFW_GAMEPAD_BUTTON_DPAD_UP, PadButton::Up},        // d-pad up
    {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, PadButton::Down},    // d-pad down
    {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, PadButton::Left},    // d-pad left
    {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, PadButton::Right},  // d-pad right
};
static_assert(sizeof glfwPadButtons / sizeof glfwPadButtons[0] == PadButtonCount,
              "every pad button has its GLFW button");

}  // namespace

// Joysticks that GLFW's database does not know as gamepads are left alone.
PadState readPad() {
  for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
    GLFWgamepadstate state;
    if (glfwGetGamepadState(joystick, &state) != GLFW_TRUE) {
      continue;
    }
    PadState pad{true, 0, state.axes[GLFW_GAMEPAD_AXIS_LEFT_X],
                 state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]};
    for (const GlfwPadButton& row : glfwPadButtons) {
      if (state.buttons[row.glfwButton] == GLFW_PRESS) {
        pad.buttons |= static_cast<uint16_t>(1u << static_cast<int>(row.button));
      }
    }
    return pad;
  }
  return PadState{};
}
