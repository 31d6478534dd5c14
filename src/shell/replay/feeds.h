// Replays as feeds of the frame loop. The rules see only the touch sample, so putting a
// replay's taps in its place is all a replay needs: shown in the window, or checked without one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/frame.h"

struct Replay;

// Walks a replay's taps in frame order, putting each in the touch sample of its frame.
class ReplayTaps {
 public:
  explicit ReplayTaps(const Replay& replay) : replay_(replay) {}

  // The sample of frame `frame`: the replay's tap there, else no tap (the position stays).
  void put(uint32_t frame, TouchState& touch);

 protected:
  const Replay& replay_;

 private:
  size_t next_ = 0;  // index of the next tap
};

// --replay: the replay in the window in place of the mouse while it lasts, then live play. The
// mouse is sampled underneath all along, so that a button already held when the replay ends
// gives no tap when play goes live.
class ShownReplayFeed : public FrameFeed, private ReplayTaps {
 public:
  explicit ShownReplayFeed(const Replay& replay) : ReplayTaps(replay) {}
  bool shown() const override { return true; }
  bool endsIn(uint32_t frame) override { return liveFeed.endsIn(frame); }
  void sample(uint32_t frame, TouchState& touch) override;
};

// --verify: the replay without a window, as fast as the rules go, up to the frame in which it
// closed.
class CheckedReplayFeed : public FrameFeed, private ReplayTaps {
 public:
  explicit CheckedReplayFeed(const Replay& replay) : ReplayTaps(replay) {}
  bool shown() const override { return false; }
  bool endsIn(uint32_t frame) override;
  void sample(uint32_t frame, TouchState& touch) override { put(frame, touch); }
};
