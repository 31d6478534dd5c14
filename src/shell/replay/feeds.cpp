// The replay feeds.
#include "shell/replay/feeds.h"

#include "game/messages.h"
#include "game/touch_state.h"
#include "shell/replay/replay_file.h"

void ReplayTaps::put(uint32_t frame, TouchState& touch) {
  touch.tapped = false;
  if (next_ < replay_.taps.size() && replay_.taps[next_].frame == frame) {
    touch.tapped = true;
    touch.touchX = replay_.taps[next_].x;
    touch.touchY = replay_.taps[next_].y;
    ++next_;
  }
}

void ShownReplayFeed::sample(uint32_t frame, TouchState& touch) {
  liveFeed.sample(frame, touch);
  // The closing frame takes no sample of its own, so the replay lasts up to the one before.
  if (frame < replay_.frames) {
    put(frame, touch);
  }
  if (frame + 1 == replay_.frames) {
    showMessage("the replay has ended: your turn");  // the next sample is the player's
  }
}

bool CheckedReplayFeed::endsIn(uint32_t frame) { return frame >= replay_.frames; }
