// A scripted stand-in for the windowing system: tests set the clock, the mouse, the keys and the
// window's fate, and read back what the frame loop asked of it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

struct ScriptedPlatform {
  double clock = 0;             // the next clock reading
  double clockStep = 1.0 / 60;  // added to the clock after each reading
  bool button = false;          // the left button's level
  // Presses (true) and releases (false) for the next swap's event processing, in order: the
  // button's level afterwards is the last of them, and the ones before it leave no trace.
  std::vector<bool> buttonEvents;
  int32_t pointerX = 0;  // pointer, window pixels
  int32_t pointerY = 0;
  bool pointerMoves = false;    // the next swap's event processing sees the pointer move
  std::vector<Key> keys;        // key presses for the next swap's event processing, in order
  PadState pad{};               // the gamepad as readPad finds it
  int padReadings = 0;          // calls of readPad
  bool minimised = false;       // the window is minimised
  bool sleepTakesTime = false;  // each sleep moves the clock on by the milliseconds it sleeps
  bool open = true;
  bool closeAtNextSwap = false;  // a close request, handled by the next swap's event processing
  int32_t resizeWidth = 0;       // a size change delivered by the next swap, when non-zero
  int32_t resizeHeight = 0;
  ResizeHandler onResize = nullptr;
  int mutePresses = 0;              // presses of M not yet taken by the game
  bool exposeAtNextEvents = false;  // the window's picture is lost at the next event processing
  int swaps = 0;
  std::vector<double> sleeps;  // seconds asked of each sleep
  std::vector<double> waits;   // seconds asked of each wait for events; -1 for as long as it takes

  // What the event processing has delivered and the game has not taken yet.
  bool leftPressed = false;
  bool pointerActive = false;
  bool wasMinimised = false;
  bool exposed = false;
  std::vector<Key> deliveredKeys;
};

extern ScriptedPlatform scripted;

// A fresh script: window open at width x height (registered with the game's onResize), clock at 0.
void resetScriptedPlatform(int32_t width = 256, int32_t height = 192);
