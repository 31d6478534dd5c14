// The page's side of the run: the browser's animation frames call the game's frames, as many as
// are due, and the page's "download replay" link is answered from inside a frame, so that the
// replay it gets closes in that frame exactly as a desktop recording closes with its window.
#include "shell/page.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/frame.h"
#include "game/step_clock.h"
#include "platform/page_bridge.h"
#include "platform/platform.h"
#include "shell/replay/recorder.h"
#include "shell/replay/replay_file.h"
#include "shell/replay/verify.h"

namespace {

std::string recordingPath;
StepClock stepClock;
bool replayAsked = false;  // the page's link was followed; answered in the next frame

// The recording so far and the closing line of a game that closes in this frame: what the
// desktop game leaves when its window is closed there. The page's script reads the recording
// from the game's files itself.
void offerRecording(uint32_t frame) {
  struct stat recording {};
  if (stat(recordingPath.c_str(), &recording) != 0 || recording.st_size == 0) {
    std::fprintf(stderr, "glomba: this game is not being recorded\n");
    return;
  }
  // A recording that stopped early ends at its last whole line, as the desktop's file does.
  char line[MaxReplayLine] = "";
  if (recordingWhole()) {
    formatClosingLine(line, frame, currentOutcome());
  }
  pageOfferReplay(recordingPath.c_str(), line);
}

// The run's own feed, and at frame step 9, where a closing window would end it, the page's
// request for the replay so far.
class PageFeed : public FrameFeed {
 public:
  explicit PageFeed(FrameFeed& inner) : inner_(inner) {}
  bool shown() const override { return inner_.shown(); }
  bool endsIn(uint32_t frame) override {
    if (replayAsked) {
      replayAsked = false;
      offerRecording(frame);
    }
    return inner_.endsIn(frame);
  }
  void sample(uint32_t frame, TouchState& touch) override { inner_.sample(frame, touch); }

 private:
  FrameFeed& inner_;
};

PageFeed* pageFeed = nullptr;

void animationFrame() {
  for (int steps = stepsDue(stepClock, readClock()); steps > 0; --steps) {
    runFrame(*pageFeed);
  }
}

}  // namespace

// A paused game reaches no frame of play until the player resumes.
bool pageAskForReplay() {
  replayAsked = true;
  return !gamePaused;
}

uint32_t pageGameTick() { return gameTick; }

void runInPage(FrameFeed& feed, const std::string& recordPath) {
  static PageFeed page(feed);
  pageFeed = &page;
  recordingPath = recordPath;
  // Frame rate 0: the browser's animation frames; true: main's start-up ends here for good.
  emscripten_set_main_loop(animationFrame, 0, true);
  __builtin_unreachable();
}
