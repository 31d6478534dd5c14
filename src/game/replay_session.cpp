// The replay of the running game. The rules see only the touch sample, so replacing the sample
// is all a replay needs; the mouse is still sampled underneath, so that a button already held
// when the replay ends gives no tap when play goes live.
#include "game/replay_session.h"

#include <cstddef>

#include "game/replay_file.h"
#include "game/replay_record.h"
#include "platform/touch.h"

namespace {

uint32_t sampled = 0;
const Replay* playing = nullptr;
size_t nextTap = 0;  // index of the replay's next tap

}  // namespace

uint32_t framesSampled() { return sampled; }

void playReplay(const Replay* replay) {
  playing = replay;
  nextTap = 0;
}

void takeReplaySample(TouchState& touch) {
  uint32_t frame = ++sampled;
  // The closing frame takes no sample of its own, so the replay lasts up to the one before.
  if (playing != nullptr && frame < playing->frames) {
    touch.tapped = false;
    if (nextTap < playing->taps.size() && playing->taps[nextTap].frame == frame) {
      touch.tapped = true;
      touch.touchX = playing->taps[nextTap].x;
      touch.touchY = playing->taps[nextTap].y;
      ++nextTap;
    }
  }
  if (touch.tapped) {
    recordTap(frame, touch.touchX, touch.touchY);
  }
}

bool replayClosesThisFrame() { return playing != nullptr && sampled + 1 >= playing->frames; }

void resetReplaySession() {
  sampled = 0;
  playReplay(nullptr);
}
