// The logic with no window and no OpenGL, on the busy board, against the tests' scripted
// platform and a renderer that draws nothing: nanoseconds per frame of the whole frame loop, of
// its logic steps and of the goo's flow. Then what recording a replay costs the frame loop, with
// the mouse tapping every other frame (as often as a tap can come): the allocations of 4800 such
// frames while recording, and the frame without and with a recording. Last, the same frame with
// the sound on, each tap's effect started through OpenAL on its null device (which mixes on its
// own thread as a real one does, and plays nowhere), against the frame with no sound device.
// Usage: logic_bench [Google Benchmark options]; bench/run runs it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "alloc_counter.h"
#include "board/grid.h"
#include "board/pipe_list.h"
#include "busy_board.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/level.h"
#include "game/touch_state.h"
#include "shell/replay/recorder.h"
#include "shell/replay/verify.h"
#include "sound/sound.h"
#include "support/game_driver.h"
#include "support/scripted_platform.h"

namespace {

// A fresh game through the real frame loop, whose first frame starts level 7, then the busy
// board over it. The pacer is held off, as the scripted sleep records every sleep it is asked.
void startLevel7() {
  startScriptedGame(1);
  startBusyLevel();
}

// The whole frame loop, platform and (empty) drawing included.
void WholeFrame(benchmark::State& state) {
  startLevel7();
  int frame = 0;
  for (auto _ : state) {
    playBusyFrame(frame++);
  }
}
BENCHMARK(WholeFrame);

// The frame's logic steps in their order: level step, goo, queue slide, banner, the tap.
void LogicStep(benchmark::State& state) {
  startLevel7();
  int frame = 0;
  for (auto _ : state) {
    int inCycle = startBusyFrame(frame++);
    levelStep();
    advanceGoo();
    pipeList->stepSlide();
    stepBanner(*interface);
    handleTap(touchState);
    injectBusyTap(inCycle);
  }
  benchmark::DoNotOptimize(levelScore);
}
BENCHMARK(LogicStep);

// One frame of goo over the whole board, the head running along the path.
void Flow(benchmark::State& state) {
  startLevel7();
  int frame = 0;
  for (auto _ : state) {
    startBusyFrame(frame++);
    bool drainEntered = false;
    benchmark::DoNotOptimize(grid->updateFlow(levelScore, drainEntered));
  }
}
BENCHMARK(Flow);

// The recording's file, in a fresh folder of its own that main makes and removes.
std::string recordingPath;

// A fresh level 7 that records its taps when `recording`; exits if the file cannot be made.
void startTappingGame(bool recording) {
  startLevel7();
  std::string message;
  if (recording && !startRecording(recordingPath, true, 1, message)) {
    std::fprintf(stderr, "logic_bench: %s\n", message.c_str());
    std::exit(1);
  }
  static RecordingFeed recordingFeed(liveFeed);
  if (recording) {
    useFeed(recordingFeed);
  }
}

// One frame of the cycle: the mouse is pressed in one frame and released in the next, so every
// other sample is a tap (and a line, when recording); the busy board's own tap is handled too.
void tappingFrame(int index) {
  int inCycle = startBusyFrame(index);
  scripted.button = inCycle % 2 == 0;
  scripted.pointerX = 40 + inCycle % 200;
  scripted.pointerY = 100;
  sleepDebt = NoPacing;
  frame();
  injectBusyTap(inCycle);
  touchState.tapLatch = false;  // the busy board's tap leaves the mouse's next press a tap
}

void TappingFrame(benchmark::State& state, bool recording) {
  startTappingGame(recording);
  int frame = 0;
  for (auto _ : state) {
    tappingFrame(frame++);
  }
  finishRecording(gameTick + 1, currentOutcome());
}
BENCHMARK_CAPTURE(TappingFrame, NotRecording, false);
BENCHMARK_CAPTURE(TappingFrame, Recording, true);

// The tapping frame heard, or in silence as with no sound device. Process CPU time, so the
// sound library's mixing thread is counted as well as the game's.
void SoundedFrame(benchmark::State& state, bool sounding) {
  if (sounding) {
    openSound(false);
  }
  startTappingGame(false);
  int frame = 0;
  for (auto _ : state) {
    tappingFrame(frame++);
  }
  closeSound();
}
BENCHMARK_CAPTURE(SoundedFrame, NoDevice, false)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(SoundedFrame, Sounding, true)->MeasureProcessCPUTime()->UseRealTime();

// What the sound step allocates in 4800 tapping frames, each tap's effect started.
void countSoundingAllocations() {
  constexpr int Frames = 4800;
  openSound(false);
  startTappingGame(false);
  startCountingAllocations();
  for (int i = 0; i < Frames; ++i) {
    tappingFrame(i);
  }
  AllocationCount count = stopCountingAllocations();
  closeSound();
  std::printf("sounding, %d frames: %llu operator new, %llu malloc\n", Frames,
              static_cast<unsigned long long>(count.operatorNew),
              static_cast<unsigned long long>(count.malloc));
}

void countRecordedAllocations() {
  constexpr int Frames = 4800;
  startTappingGame(true);
  startCountingAllocations();
  for (int i = 0; i < Frames; ++i) {
    tappingFrame(i);
  }
  AllocationCount count = stopCountingAllocations();
  finishRecording(gameTick + 1, currentOutcome());
  std::ifstream file(recordingPath);
  long lines = std::count(std::istreambuf_iterator<char>(file), {}, '\n');
  std::printf("recording, %d frames, %ld lines written: %llu operator new, %llu malloc\n", Frames,
              lines, static_cast<unsigned long long>(count.operatorNew),
              static_cast<unsigned long long>(count.malloc));
}

}  // namespace

int main(int argc, char** argv) {
  char folder[] = "/tmp/glomba-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    std::perror("logic_bench: a folder for the recording");
    return 1;
  }
  recordingPath = std::string(folder) + "/bench.rp";
  // Sound, where the benchmarks start it, goes to OpenAL's null device: every machine has it.
  setenv("ALSOFT_DRIVERS", "null", 0);
  countRecordedAllocations();
  countSoundingAllocations();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(recordingPath.c_str());
  rmdir(folder);
  return 0;
}
