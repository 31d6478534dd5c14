// What recording a replay costs the frame loop: nanoseconds per frame of the whole frame loop
// on the busy board with and without a recording, the mouse tapping every other frame (as often
// as a tap can come), and the allocations the frame loop asks for while it records.
// Usage: record_bench [Google Benchmark options]; bench/run runs it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "alloc_counter.h"
#include "busy_board.h"
#include "game/frame.h"
#include "game/replay_record.h"
#include "game/replay_session.h"
#include "platform/touch.h"
#include "support/game_driver.h"
#include "support/scripted_platform.h"

namespace {

std::string recordingPath() {
  char pattern[] = "/tmp/glomba-record-bench-XXXXXX";
  return std::string(mkdtemp(pattern)) + "/bench.rp";
}

void startRecordedLevel() {
  resetReplaySession();
  startScriptedGame(1);
  startBusyLevel();
}

// One frame of the cycle: the mouse is pressed in one frame and released in the next, so every
// other sample is a tap (and a line, when recording); the busy board's own tap is handled.
void busyFrame(int& frame) {
  int k = nextBusyFrame(frame);
  scripted.button = k % 2 == 0;
  scripted.pointerX = 40 + k % 200;
  scripted.pointerY = 100;
  sleepDebt = NoPacing;
  runFrame();
  injectBusyTap(k);
  touchState.tapLatch = false;  // the busy board's tap leaves the mouse's next press a tap
}

void runFrames(benchmark::State& state, bool recording) {
  std::string path = recordingPath();
  startRecordedLevel();
  std::string message;
  if (recording && !startRecording(path, false, 1, message)) {
    state.SkipWithError(message.c_str());
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    busyFrame(frame);
  }
  finishRecording(framesSampled() + 1);
  std::remove(path.c_str());
  rmdir(path.substr(0, path.rfind('/')).c_str());
  state.SetItemsProcessed(state.iterations());
}

void WholeFrame(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(WholeFrame);

void WholeFrameRecording(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(WholeFrameRecording);

// Allocations asked for over frames of recorded play, after the level has started.
void countAllocations() {
  std::string path = recordingPath();
  startRecordedLevel();
  std::string message;
  if (!startRecording(path, false, 1, message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
  }
  constexpr int Frames = 4800;
  int frame = 0;
  startCountingAllocations();
  for (int i = 0; i < Frames; ++i) {
    busyFrame(frame);
  }
  AllocationCount count = stopCountingAllocations();
  finishRecording(framesSampled() + 1);
  int lines = 0;
  if (std::FILE* file = std::fopen(path.c_str(), "r")) {
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
      lines += c == '\n';
    }
    std::fclose(file);
  }
  std::printf("recording, %d frames, %d lines written: %llu operator new, %llu malloc\n", Frames,
              lines, static_cast<unsigned long long>(count.operatorNew),
              static_cast<unsigned long long>(count.malloc));
  std::remove(path.c_str());
  rmdir(path.substr(0, path.rfind('/')).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  countAllocations();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
