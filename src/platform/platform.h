// The few calls the game makes into the windowing system: one window, its clock, the buffer
// swap, a sleep, the window-open query, the mouse and the keys the game plays with. The GLFW back
// end implements them for the game; the tests link a scripted one instead.
#pragma once

#include <cmath>
#include <cstdint>

// Called once inside initWindow with the current size in pixels and again, from inside
// swapBuffers, after every change of size.
using ResizeHandler = void (*)(int32_t width, int32_t height);

// Starts the windowing library, prints its version, opens the 512 x 384 window titled "Glomba"
// (or, with fullScreen, a window covering the primary monitor at its current video mode),
// registers onResize, sets the swap interval and reads the clock into firstClock. On failure it
// prints "GLFW window creation failed", puts the library's own reason on standard error, shuts
// the library down and returns false. While the game runs, F11 switches between full screen and
// the window, which gets back its size and place; onResize follows each switch.
bool initWindow(ResizeHandler onResize, double& firstClock, bool fullScreen = false);

// Seconds since the library started, from a high-resolution counter.
double readClock();

// Processes every pending window event (resizes, pointer, buttons, keys, minimising, close
// requests), then shows
// the back buffer if the window is still open. The game handles events nowhere else.
void swapBuffers();

// Suspends the thread for the time rounded to the nearest millisecond, halves upward.
void sleepSeconds(double seconds);
inline int64_t sleepMilliseconds(double seconds) {
  return static_cast<int64_t>(std::floor(seconds * 1000.0 + 0.5));
}

// True until the event processing that handled a close request.
bool windowIsOpen();

// The left button as a level, as of the last event processing; a window that lost focus reads
// as released.
bool leftButtonDown();

// Whether the left button went down since the last call, even if it is up again by now: a
// press between two samples is not lost.
bool takeLeftPress();

// Whether the pointer moved, or a button went down, since the last call.
bool takePointerActivity();

// The keys the game plays with. P and the Pause key are both Pause; both Enter keys are Enter;
// F1 and H are both Help; S is the best scores. Other is any other key but the modifiers and F11 (M
// too, which also switches the sound): it only closes a panel of words.
enum class Key : uint8_t { Up, Down, Left, Right, Space, Enter, Pause, Help, Scores, Other };

// The presses since the last call, oldest first; held cursor keys repeat at the desktop's rate.
// Presses beyond the first MostKeyPresses between two calls are dropped.
constexpr int MostKeyPresses = 16;
struct KeyPresses {
  Key keys[MostKeyPresses];
  uint8_t count;
};
KeyPresses takeKeyPresses();

// A gamepad's controls, named by the standard layout that GLFW's and the browser's mappings give
// every pad: South is A on one maker's pads and the cross on another's.
enum class PadButton : uint8_t { South, West, North, Back, Start, Up, Down, Left, Right };
constexpr int PadButtonCount = 9;

// One reading of a gamepad; all false and zero when none is plugged in.
struct PadState {
  bool connected;
  uint16_t buttons;  // bit (1 << PadButton) set for each button down
  float stickX;      // the left stick, -1 (left) to 1 (right)
  float stickY;      // the left stick, -1 (up) to 1 (down)
};

// The first gamepad plugged in, as it stands now. A pad plugged in mid-game is read from the
// next call on. The window system posts no event for a pad, so a wait for events does not end
// at a press: whoever waits while a pad is plugged in has to wake up to read it.
PadState readPad();

// Whether the window is minimised, or was minimised since the last call.
bool takeMinimised();

// Processes window events as swapBuffers does, waiting for the first one for up to `seconds`, or
// with no time given as long as it takes: a loop with nothing to show uses no CPU while the
// window system is quiet. In the page, a wait without a time stops the browser's calls of the
// frames instead, until the next event of the player's or the page's; a timed one returns at
// once, and the next frame comes with the next animation frame.
void waitForEvents(double seconds = -1);

// Whether the window's picture was lost (the window exposed, restored or resized) since the
// last call, so that a game that draws only on demand must draw it again.
bool takeExposed();

// The pointer in whole pixels on the same scale as the size given to onResize, relative to the
// client area's top-left corner; outside the window (negative, or past the size) while a press
// holds it captured.
void pointerPixels(int32_t& x, int32_t& y);

// Whether M, the player's mute switch, has a press not yet taken (as of the last event
// processing). Each press is taken once, one a call.
bool takeMuteKeyPress();

// Asks the window system for a new client size; onResize follows during a later swap. The game
// never resizes its own window: this is for the window tests, which need a real window of a
// given size and can reach the windowing library only through this layer.
void requestWindowSize(int32_t width, int32_t height);

// Gives the window an icon: square RGBA8 pixels, rows from the top.
void setWindowIcon(int32_t size, const uint8_t* rgba);

// Closes the window and releases the library; the last thing main does.
void shutDownWindowing();
