// The cursor keys, the tap keys and the pause key turned into the touch sample.
#include "game/keyboard.h"

#include <algorithm>

#include "board/grid.h"
#include "game/level.h"
#include "game/touch_state.h"
#include "platform/platform.h"

KeyCursor keyCursor;

namespace {

bool pauseRequested = false;
bool helpRequested = false;
bool scoresRequested = false;

// Puts the cursor on a square, stopping at the board's edges.
void placeCursor(int column, int row) {
  keyCursor.column = static_cast<uint8_t>(std::clamp(column, 0, BoardColumns - 1));
  keyCursor.row = static_cast<uint8_t>(std::clamp(row, 0, BoardRows - 1));
}

// The mouse moving or clicking hides the cursor: the player has gone back to the mouse.
void followPointer() {
  if (takePointerActivity()) {
    keyCursor.shown = false;
  }
}

void tapAt(TouchState& touch, int32_t x, int32_t y) {
  if (touch.tapped) {
    return;  // one tap per sample: the mouse's, or the first tap key's
  }
  touch.tapped = true;
  touch.touchX = x;
  touch.touchY = y;
}

}  // namespace

void resetKeyboard() {
  keyCursor = KeyCursor{};
  pauseRequested = false;
  helpRequested = false;
  scoresRequested = false;
}

void aimKeyCursor(uint8_t sourceX, uint8_t sourceY, uint8_t sourceType) {
  int8_t outlet = portDir[sourceType - SourceRight];
  placeCursor(sourceX + dirStep[outlet][0], sourceY + dirStep[outlet][1]);
}

void sampleKeys(TouchState& touch) {
  followPointer();
  KeyPresses presses = takeKeyPresses();
  for (int i = 0; i < presses.count; ++i) {
    switch (presses.keys[i]) {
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
        return;
      case Key::Help:
        helpRequested = true;
        return;
      case Key::Scores:
        scoresRequested = true;
        return;
      case Key::Other:
        break;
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
  followPointer();  // the picture after the resume already shows the cursor as the mouse left it
  HeldInput input{};
  input.resume = takeLeftPress();
  input.any = input.resume;
  KeyPresses presses = takeKeyPresses();
  for (int i = 0; i < presses.count; ++i) {
    Key key = presses.keys[i];
    input.any = true;
    if (input.resume || input.help || input.scores) {
      continue;  // the first of them counts
    }
    input.resume = key == Key::Pause || key == Key::Space || key == Key::Enter;
    input.help = key == Key::Help;
    input.scores = key == Key::Scores;
  }
  return input;
}
