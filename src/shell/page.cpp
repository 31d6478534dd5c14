// The page's side of the run: the browser's animation frames call the game's frames, as many as
// are due, and the page's "download replay" link is answered from inside a frame, so that the
// replay it gets closes in that frame exactly as a desktop recording closes with its window.
#include "shell/page.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/frame.h"
#include "game/step_clock.h"
#include "platform/platform.h"
#include "shell/replay/recorder.h"
#include "shell/replay/replay_file.h"
#include "shell/replay/verify.h"

namespace {

std::string recordingPath;
StepClock stepClock;
bool replayAsked = false;  // the page's link was followed; answered in the next frame

// The page turns the text into a file for the player to keep.
EM_JS(void, offerReplay, (const char* text), { glombaPage.offerReplay(UTF8ToString(text)); });

// The recording so far and the closing line of a game that closes in this frame: what the
// desktop game leaves when its window is closed there.
void offerRecording(uint32_t frame) {
  std::string text;
  if (std::FILE* in = std::fopen(recordingPath.c_str(), "r")) {
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
      text.append(chunk, got);
    }
    std::fclose(in);
  }
  if (text.empty()) {
    std::fprintf(stderr, "glomba: this game is not being recorded\n");
    return;
  }
  // A recording that stopped early ends at its last whole line, as the desktop's file does.
  if (recordingWhole()) {
    char line[MaxReplayLine];
    text.append(line, static_cast<size_t>(formatClosingLine(line, frame, currentOutcome())));
  }
  offerReplay(text.c_str());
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

// Answered at frame step 9 of the next frame of play; a paused game reaches none until the
// player resumes, so then the page is told to say so. True when the replay comes at once.
extern "C" EMSCRIPTEN_KEEPALIVE bool pageAskForReplay() {
  replayAsked = true;
  return !gamePaused;
}

// The game tick, for the page's own timing.
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t pageGameTick() { return gameTick; }

void runInPage(FrameFeed& feed, const std::string& recordPath) {
  static PageFeed page(feed);
  pageFeed = &page;
  recordingPath = recordPath;
  // Frame rate 0: the browser's animation frames; true: main's start-up ends here for good.
  emscripten_set_main_loop(animationFrame, 0, true);
  __builtin_unreachable();
}
