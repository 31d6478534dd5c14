// The logic step alone, with no window and no OpenGL: nanoseconds per frame of the goo, the
// queue and the tap handling on the busy board, together and one by one, and of the whole frame
// loop against a scripted platform and a renderer that draws nothing.
// Usage: logic_bench [Google Benchmark options]; bench/run runs it.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "busy_board.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/level.h"
#include "platform/touch.h"
#include "support/scripted_platform.h"

namespace {

// The scripted clock advances a 60th of a second a reading, so the pacer would sleep only after
// hours of frames; held down anyway, because the scripted sleep records every sleep it is asked.
constexpr double NoPacing = -1e9;

// A fresh game through the real frame loop, whose first frame starts level 7, then the busy
// board over it.
void startBusyLevel() {
  std::srand(1);
  resetScriptedPlatform();
  touchState = TouchState{};
  frameMs = 0;
  sleepDebt = NoPacing;
  initGameVariables();
  prepareBusySeries();
  runFrame();
  layBusyBoard();
}

// The next frame of the cycle, putting the board back at the start of each cycle.
int nextFrame(int& frame) {
  if (frame == BusyCycle) {
    frame = 0;
  }
  if (frame == 0) {
    restoreBusyBoard();
  }
  return frame++;
}

// The whole frame loop, platform and (empty) drawing included.
void WholeFrame(benchmark::State& state) {
  startBusyLevel();
  int frame = 0;
  for (auto _ : state) {
    int k = nextFrame(frame);
    sleepDebt = NoPacing;
    runFrame();
    injectBusyTap(k);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WholeFrame);

// The frame's logic steps in their order: level step, goo, queue slide, banner, the tap.
void LogicStep(benchmark::State& state) {
  startBusyLevel();
  int frame = 0;
  for (auto _ : state) {
    int k = nextFrame(frame);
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
  startBusyLevel();
  int frame = 0;
  for (auto _ : state) {
    nextFrame(frame);
    bool drainEntered = false;
    benchmark::DoNotOptimize(grid->updateFlow(levelScore, drainEntered));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Flow);

// The queue's frame: the slide, and the next piece taken whenever the queue is ready.
void Queue(benchmark::State& state) {
  startBusyLevel();
  int frame = 0;
  for (auto _ : state) {
    nextFrame(frame);
    pipeList->stepSlide();
    if (pipeList->nextPiece() != nullptr) {
      pipeList->consume();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Queue);

// The cycle's taps, in turn: laid on the bottom rows when the queue is ready, else refused on a
// filled square, ignored on the timer strip, or off the board in the queue column.
void Taps(benchmark::State& state) {
  startBusyLevel();
  int frame = 0;
  for (auto _ : state) {
    int k = nextFrame(frame);
    pipeList->stepSlide();
    injectBusyTap(k);
    handleTap(touchState);
  }
  benchmark::DoNotOptimize(levelScore);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Taps);

// A tap that lays a piece every time: the queue is kept ready, and refilled before it runs out.
void TapThatLays(benchmark::State& state) {
  startBusyLevel();
  const int refill = pipeList->count - 10;
  int laid = 0;
  for (auto _ : state) {
    if (laid == refill) {
      restoreBusyBoard();
      laid = 0;
    }
    pipeList->slide = 0;
    injectBusyTap(2 * laid++);  // the even taps land on the bottom rows
    handleTap(touchState);
  }
  benchmark::DoNotOptimize(levelScore);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TapThatLays);

}  // namespace

BENCHMARK_MAIN();
