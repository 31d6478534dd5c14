// Plays the game through the real frame loop with the scripted platform: a seeded generator,
// the game variables as main leaves them, and taps in virtual-screen units on a 256 x 192 window
// (one pixel per unit).
#pragma once

#include <cstdint>

#include "support/level_play.h"  // squareCentreX and squareCentreY

class FrameFeed;

// Starts a fresh game as main does after the window opens, fed by the mouse; the first frame
// starts level 1.
void startScriptedGame(unsigned seed);

// Feeds the following frames from `feed` (a recording, a replay) until the next game starts.
void useFeed(FrameFeed& feed);

// Runs one frame; false once the feed has ended the run.
bool frame();

// Runs n frames.
void frames(int n);

// Presses at (x, y) for one frame and releases it in the next, so the tap is acted on by the
// time this returns (two frames).
void tapAt(int32_t x, int32_t y);

// Taps the middle of a board square, or the timer strip above the board (two frames each).
void tapSquare(int column, int row);
void tapTimerStrip();
