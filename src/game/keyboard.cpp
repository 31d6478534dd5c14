// The cursor keys, the tap keys and the pause key, and the gamepad's presses of them, turned
// into the touch sample.
#include "game/keyboard.h"

#include <algorithm>

#include "board/grid.h"
#include "game/level.h"
#include "game/pad.h"
#include "game/touch_state.h"
#include "platform/platform.h"

KeyCursor keyCursor;

namespace {

bool pauseRequested = false;
PadMemory padMemory;
bool helpRequested = false;
bool scoresRequested = false;

// Puts the cursor on a square, stopping at the board's edges.
void placeCursor(int column, int row) {
  keyCursor.column = static_cast<uint8_t>(std::clamp(column, 0, BoardColumns - 1));
  keyCursor.row = static_cast<uint8_t>(std::clamp(row, 0, BoardRows - 1));
}

// The mouse moving or clicking hides the cursor: the player has gone back to the mouse. True
// when it did.
bool followPointer() {
  bool used = takePointerActivity();
  if (used) {
    keyCursor.shown = false;
  }
  return used;
}

void tapAt(TouchState& touch, int32_t x, int32_t y) {
  if (touch.tapped) {
    return;  // one tap per sample: the mouse's, or the first tap key's
  }
  touch.tapped = true;
  touch.touchX = x;
  touch.touchY = y;
}

// One key's press in a sample; false for a pause key or a panel's key, which ends the sample's
// keys.
bool applyKey(Key key, TouchState& touch) {
  switch (key) {
    case Key::Up:
      placeCursor(keyCursor.column, keyCursor.row - 1);
      keyCursor.shown = true;
      break;
    case Key::Down:
      placeCursor(keyCursor.column, keyCursor.row + 1);
      keyCursor.shown = true;
      break;
    case Key::Left:
      placeCursor(keyCursor.column - 1, keyCursor.row);
      keyCursor.shown = true;
      break;
    case Key::Right:
      placeCursor(keyCursor.column + 1, keyCursor.row);
      keyCursor.shown = true;
      break;
    case Key::Space:
      tapAt(touch, BoardOriginX + SquareSize * keyCursor.column + SquareSize / 2,
            BoardOriginY + SquareSize * keyCursor.row + SquareSize / 2);
      keyCursor.shown = true;
      break;
    case Key::Enter:
      tapAt(touch, VirtualScreenWidth / 2, (TimerStripTop + TimerStripBottom) / 2);
      break;
    case Key::Pause:
      pauseRequested = true;
      return false;
    case Key::Help:
      helpRequested = true;
      return false;
    case Key::Scores:
      scoresRequested = true;
      return false;
    case Key::Other:
      break;
  }
  return true;
}

// One key's press while the game is held: the first key that resumes or opens a panel counts.
void holdKey(HeldInput& input, Key key) {
  input.any = true;
  if (input.resume || input.help || input.scores) {
    return;
  }
  input.resume = key == Key::Pause || key == Key::Space || key == Key::Enter;
  input.help = key == Key::Help;
  input.scores = key == Key::Scores;
}

}  // namespace

void resetKeyboard() {
  keyCursor = KeyCursor{};
  pauseRequested = false;
  padMemory = PadMemory{};
  helpRequested = false;
  scoresRequested = false;
}

void aimKeyCursor(uint8_t sourceX, uint8_t sourceY, uint8_t sourceType) {
  int8_t outlet = portDir[sourceType - SourceRight];
  placeCursor(sourceX + dirStep[outlet][0], sourceY + dirStep[outlet][1]);
}

void sampleKeys(TouchState& touch) {
  bool pointerUsed = followPointer();
  KeyPresses presses = takeKeyPresses();
  // The keyboard's presses came before this reading of the pad, so they go first.
  PadPresses pad = padPresses(padMemory, readPad(), pointerUsed || presses.count > 0);
  pauseRequested = pauseRequested || pad.pause;
  for (int i = 0; i < presses.count; ++i) {
    if (!applyKey(presses.keys[i], touch)) {
      return;
    }
  }
  for (int i = 0; i < pad.count; ++i) {
    if (!applyKey(pad.keys[i], touch)) {
      return;
    }
  }
}

bool takePauseRequest() {
  bool requested = pauseRequested;
  pauseRequested = false;
  return requested;
}

bool takeHelpRequest() {
  bool requested = helpRequested;
  helpRequested = false;
  return requested;
}

bool takeScoresRequest() {
  bool requested = scoresRequested;
  scoresRequested = false;
  return requested;
}

HeldInput takeHeldInput() {
  // The picture after the resume already shows the cursor as the mouse left it.
  bool pointerUsed = followPointer();
  HeldInput input{};
  input.resume = takeLeftPress();
  input.any = input.resume;
  KeyPresses presses = takeKeyPresses();
  for (int i = 0; i < presses.count; ++i) {
    holdKey(input, presses.keys[i]);
  }
  // A pad unplugged meanwhile leaves the game held.
  PadPresses pad = padPresses(padMemory, readPad(), pointerUsed || presses.count > 0);
  for (int i = 0; i < pad.count; ++i) {
    holdKey(input, pad.keys[i]);
  }
  return input;
}

bool padPluggedIn() { return padMemory.connected; }
