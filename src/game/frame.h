// The frame loop: one game step per displayed frame.
#pragma once

#include <cstdint>

struct TouchState;

extern double prevTime;   // clock reading of the previous frame, seconds
extern float frameMs;     // length of the previous frame, milliseconds
extern double sleepDebt;  // accumulated pacing correction, seconds

// The game tick: frames whose touch sample has been taken, which is the number of the frame now
// running, less one. Replays name their taps by it.
extern uint32_t gameTick;

// The line under the loss banner's total when the total makes the best scores ("New best:
// 2nd"), or nullptr: given by whoever keeps the table, asked each frame the banner
// shows.
extern const char* (*lossBannerNote)(int32_t total);

// The seed the game was started from: the help and the pause screen show it.
extern uint32_t gameSeed;

// The game is paused: the loop shows it dimmed under a pause sign and runs none of the rules'
// steps, the game tick does not count and the feed is not asked for anything.
extern bool gamePaused;

// Asks a paused game to draw its paused picture again, at its next paused frame: for a change of
// what is shown over the paused game. A resize or an exposed window asks for it by itself.
void redrawPausedPicture();

// The window-size handler: stores the size for the touch screen and fits the picture to it.
void onResize(int32_t width, int32_t height);

// What feeds the loop: where each frame's touch sample comes from, whether the frame is shown,
// and when the run ends. Playing live, recording, showing a replay and checking one differ only
// here; the frame's steps and their order are the same for all of them.
class FrameFeed {
 public:
  virtual ~FrameFeed() = default;

  // Whether the frame is drawn, shown and paced; a feed without a window runs the rules alone.
  virtual bool shown() const = 0;

  // Frame step 9: whether the run ends in frame `frame` (the first frame is 1), after its swap
  // and sleep and before its tap is handled.
  virtual bool endsIn(uint32_t frame) = 0;

  // Frame step 11: the touch sample taken at the end of frame `frame`.
  virtual void sample(uint32_t frame, TouchState& touch) = 0;
};

// Live play: the mouse, in the window, until the window is closed.
class LiveFeed : public FrameFeed {
 public:
  bool shown() const override { return true; }
  bool endsIn(uint32_t frame) override;
  void sample(uint32_t frame, TouchState& touch) override;
};

extern LiveFeed liveFeed;

// Starts a fresh game from a seed: the game's generator seeded with it, every game variable at
// its initial value, the game tick at 0, no touch yet and no pause. The first frame starts
// level 1.
void startGame(uint32_t seed);

// Runs one frame, or while paused the paused picture if it is due and a wait for the window
// system's next event; false
// once the feed ends the run, which ends the game. A shown game pauses after a sample with a
// pause key, or when its window is minimised, and resumes at a pause key, a tap key or a click.
bool runFrame(FrameFeed& feed = liveFeed);
