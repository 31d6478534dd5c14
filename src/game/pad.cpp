// A gamepad's readings turned into the keyboard's presses.
#include "game/pad.h"

#include <cmath>

namespace {

constexpr uint16_t bit(PadButton button) { return uint16_t(1u << static_cast<int>(button)); }

// The buttons that press one of the game's keys once, when they go down.
struct PadKey {
  PadButton button;
  Key key;
};

constexpr PadKey padKeys[] = {
    {PadButton::South, Key::Space},  // lay the next piece on the cursor's square
    {PadButton::West, Key::Enter},   // release the goo
    {PadButton::North, Key::Enter},  // release the goo, for either hand
    {PadButton::Start, Key::Pause},  // pause and resume
    {PadButton::Back, Key::Help},    // the help
};

// The four directions, in the order of PadMemory::heldFor.
struct PadDirection {
  PadButton button;
  Key key;
};

constexpr PadDirection padDirections[] = {
    {PadButton::Up, Key::Up},        // cursor up
    {PadButton::Down, Key::Down},    // cursor down
    {PadButton::Left, Key::Left},    // cursor left
    {PadButton::Right, Key::Right},  // cursor right
};
static_assert(sizeof padDirections / sizeof padDirections[0] == sizeof PadMemory{}.heldFor,
              "one hold counter a direction");

// The stick's lean as d-pad bits: at most one direction, the way it leans more.
uint16_t stickDirection(float x, float y) {
  if (!(std::fabs(x) >= StickThreshold || std::fabs(y) >= StickThreshold)) {
    return 0;  // also a stick that reads as not a number
  }
  if (std::fabs(y) >= std::fabs(x)) {
    return y < 0 ? bit(PadButton::Up) : bit(PadButton::Down);
  }
  return x < 0 ? bit(PadButton::Left) : bit(PadButton::Right);
}

void press(PadPresses& presses, Key key) {
  if (presses.count < MostPadPresses) {
    presses.keys[presses.count++] = key;
  }
}

}  // namespace

PadPresses padPresses(PadMemory& memory, const PadState& pad, bool otherInput) {
  PadPresses presses{};
  if (otherInput) {
    memory.lastUsed = false;
  }
  if (!pad.connected) {
    presses.pause = memory.connected && memory.lastUsed;
    memory = PadMemory{};
    return presses;
  }

  uint16_t down = pad.buttons | stickDirection(pad.stickX, pad.stickY);
  uint16_t wentDown = down & ~memory.held;
  for (const PadKey& row : padKeys) {
    if (wentDown & bit(row.button)) {
      press(presses, row.key);
    }
  }

  for (int i = 0; i < 4; ++i) {
    const PadDirection& row = padDirections[i];
    if (!(down & bit(row.button))) {
      memory.heldFor[i] = 0;
      continue;
    }
    // Held: a move in the frame it went down, and one each time the count comes round to the
    // repeat delay, which each repeat sets back by the interval.
    uint8_t& frames = memory.heldFor[i];
    ++frames;
    if (frames == 1) {
      press(presses, row.key);
    } else if (frames == PadRepeatDelayFrames + 1) {
      press(presses, row.key);
      frames -= PadRepeatIntervalFrames;
    }
  }

  if (wentDown != 0) {
    memory.lastUsed = true;
  }
  memory.held = down;
  memory.connected = true;
  return presses;
}
