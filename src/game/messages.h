// What the game tells the player in the window (no sound device, a replay's start and end, a
// replay that could not be read): one line at a time over the bottom of the picture, each for a
// few seconds of play, fading out at the end. What the console says is said there as before.
#pragma once

#include <cstdint>
#include <string>

// How long a message shows, in frames of play, and the last part of it in which it fades. A
// message that others wait behind gives way sooner, so the newest news is not held back long.
constexpr uint16_t MessageFrames = 300;
constexpr uint16_t MessageFadeFrames = 60;
constexpr uint16_t MessageFramesBeforeOthers = 120;

// Shows the message after those already waiting.
void showMessage(const std::string& line);

// One frame of play: the message shown counts down, and the next follows when it is done.
void stepMessages();

// The message shown now, and its opacity (0 when none shows).
struct MessageLook {
  const std::string* line;  // nullptr when none shows
  float opacity;
};
MessageLook currentMessage();

// No message shown or waiting.
void clearMessages();
