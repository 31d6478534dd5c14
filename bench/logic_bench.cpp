// The logic step alone, with no window and no OpenGL: nanoseconds per frame of the whole frame
// loop against the tests' scripted platform and a renderer that draws nothing, of the frame's
// logic steps, and of the goo's flow, on the busy board.
// Usage: logic_bench [Google Benchmark options]; bench/run runs it.
#include <benchmark/benchmark.h>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "busy_board.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/level.h"
#include "platform/touch.h"
#include "support/game_driver.h"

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
    playBusyFrame(frame);
    frame = (frame + 1) % BusyCycle;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WholeFrame);

// The frame's logic steps in their order: level step, goo, queue slide, banner, the tap.
void LogicStep(benchmark::State& state) {
  startLevel7();
  int frame = 0;
  for (auto _ : state) {
    int k = nextBusyFrame(frame);
    levelStep();
    advanceGoo();
    pipeList->stepSlide();
    stepBanner(*interface);
    handleTap(touchState);
    injectBusyTap(k);
  }
  benchmark::DoNotOptimize(levelScore);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LogicStep);

// One frame of goo over the whole board, the head running along the path.
void Flow(benchmark::State& state) {
  startLevel7();
  int frame = 0;
  for (auto _ : state) {
    nextBusyFrame(frame);
    bool drainEntered = false;
    benchmark::DoNotOptimize(grid->updateFlow(levelScore, drainEntered));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Flow);

}  // namespace

BENCHMARK_MAIN();
