// The keyboard as a second stylus: the cursor keys move a square cursor over the board, Space
// taps the cursor's square and Enter the timer strip. The keys join the frame's touch sample, so
// to the rules a key's tap is a tap like any other; P pauses. A gamepad presses the same keys
// (game/pad.h).
#pragma once

#include <cstdint>

struct TouchState;

struct KeyCursor {
  uint8_t column;  // board square, 0..BoardColumns - 1
  uint8_t row;     // board square, 0..BoardRows - 1
  bool shown;      // drawn from the first cursor key or Space until the mouse moves or clicks
};

extern KeyCursor keyCursor;

// A fresh game: the cursor hidden and no pause asked for.
void resetKeyboard();

// Puts the cursor on a new level's board, on the square the source's goo leaves into (a source
// never lies on the board's border). sourceType is one of the four sources.
void aimKeyCursor(uint8_t sourceX, uint8_t sourceY, uint8_t sourceType);

// Adds the keys pressed since the last sample, then the gamepad's, to the mouse's sample just
// taken, in the order they were pressed. A sample holds one tap: the mouse's if it tapped, else the
// first tap key's at the cursor as it stood when the key went down. A pause key ends the sample's
// keys: the ones after it were pressed with the game paused.
void sampleKeys(TouchState& touch);

// Whether a pause key came in the last sample, or the gamepad in use was unplugged; asking clears
// it.
bool takePauseRequest();

// Whether a help key came in the last sample; asking clears it. Like a pause key, it ends the
// sample's keys.
bool takeHelpRequest();

// Whether the best scores' key came in the last sample; asking clears it. It ends the sample's
// keys as the help key does.
bool takeScoresRequest();

// While the game is held (paused, or under a panel): what the player pressed since the last
// call, on the keys or the gamepad. Every key and click is taken, and none does anything else.
// The mouse moving or clicking meanwhile hides the cursor, as in play.
struct HeldInput {
  bool any;     // a click or any key: it closes a panel
  bool resume;  // a click, a pause key or a tap key came first: the pause screen goes on
  bool help;    // a help key came first: the help opens
  bool scores;  // the best scores' key came first: the table opens
};
HeldInput takeHeldInput();

// Whether a gamepad was plugged in at the last reading: a held game then has to read it often,
// since the window system posts no event for a pad's press.
bool padPluggedIn();
