// The whole frame in a real window: the game's frame against floors on the same window, with no
// game: a loop that only clears and swaps, and two that draw exactly the quads the game drew in
// the same frame of play (one replaying the game's OpenGL calls as they were made, one drawing
// the same quads grouped by texture); and the game's own calls, quad by quad, with the untextured
// quads of each frame moved ahead of the textured ones, which shows what drawing each texture's
// quads together would save. Then the real pacer, the start-up time, peak memory and the heap
// allocations of the frame loop during play. Usage (bench/run does it under Xvfb):
//   frame_bench [--frames N] [--rounds N] [--pacer-seconds S] [--startups N]
//   frame_bench --profile game|grouped|reordered|replayed|bare [--frames N]
// The second form only sets up and runs that loop, for a profiler. --pictures DIR also saves the
// game's pictures of the checked frames there, as frame-K.ppm.
#include <GL/gl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "board/grid.h"
#include "board/pipe_list.h"
#include "busy_board.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/level.h"
#include "gl_recorder.h"
#include "platform/platform.h"
#include "platform/touch.h"
#include "render/atlas.h"
#include "render/draw.h"
#include "render/scene.h"

extern char** environ;

namespace {

// Held before every timed frame so the pacer never sleeps: each frame raises it by at most a
// few milliseconds.
constexpr double NoPacing = -1e9;

struct Options {
  int frames = 2400;  // per timed phase and round: ten cycles of busy play
  int rounds = 5;
  double pacerSeconds = 10;
  int startups = 5;
  std::string profile;   // the one loop to run for a profiler, if any
  std::string pictures;  // where to save the checked frames' pictures, if anywhere
};

double seconds(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

int64_t monotonicNs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

long peakResidentKb() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Milliseconds per frame: process CPU (every thread, the driver's rasterisers too), the main
// thread's CPU alone, and the wall clock.
struct Cost {
  double cpu, mainCpu, wall;
};

class Stopwatch {
 public:
  Stopwatch()
      : cpu(seconds(CLOCK_PROCESS_CPUTIME_ID)),
        mainCpu(seconds(CLOCK_THREAD_CPUTIME_ID)),
        wall(seconds(CLOCK_MONOTONIC)) {}
  Cost perFrame(int frames) const {
    double scale = 1000.0 / frames;
    return {(seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * scale,
            (seconds(CLOCK_THREAD_CPUTIME_ID) - mainCpu) * scale,
            (seconds(CLOCK_MONOTONIC) - wall) * scale};
  }

 private:
  double cpu, mainCpu, wall;
};

void requireOpenWindow(bool open) {
  if (!open) {
    std::fprintf(stderr, "frame_bench: the window was closed\n");
    std::exit(1);
  }
}

// One busy frame of the game, pacer held off; `frame` counts from the start of a phase.
void gameFrame(int frame) {
  int inCycle = frame % BusyCycle;
  if (inCycle == 0) {
    restoreBusyBoard();
  }
  sleepDebt = NoPacing;
  requireOpenWindow(runFrame());
  injectBusyTap(inCycle);
}

// The floor that draws what the game drew in the same frame of the cycle, with no game.
void quadFloorFrame(const GlRecording& recording, int frame) {
  beginFrame();
  recording.replayFrame(frame % BusyCycle);
  swapBuffers();
}

void bareFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  swapBuffers();
}

template <typename Frame>
Cost timeFrames(int frames, Frame frame) {
  Stopwatch watch;
  for (int i = 0; i < frames; ++i) {
    frame(i);
  }
  return watch.perFrame(frames);
}

std::vector<uint8_t> readBackBuffer() {
  std::vector<uint8_t> pixels(static_cast<size_t>(windowWidth) * windowHeight * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// A binary PPM, rows from the top (OpenGL reads them from the bottom).
void savePicture(const std::string& path, const std::vector<uint8_t>& rgba) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "frame_bench: cannot write %s\n", path.c_str());
    return;
  }
  std::fprintf(file, "P6\n%d %d\n255\n", windowWidth, windowHeight);
  for (int y = windowHeight - 1; y >= 0; --y) {
    for (int x = 0; x < windowWidth; ++x) {
      std::fwrite(&rgba[(static_cast<size_t>(y) * windowWidth + x) * 4], 1, 3, file);
    }
  }
  std::fclose(file);
}

size_t distinctColours(const std::vector<uint8_t>& pixels) {
  std::vector<uint32_t> colours(pixels.size() / 4);
  std::memcpy(colours.data(), pixels.data(), colours.size() * 4);
  std::sort(colours.begin(), colours.end());
  return std::unique(colours.begin(), colours.end()) - colours.begin();
}

// Records one cycle of the game's drawing, frame by frame, as runFrame makes it.
GlRecording recordCycle() {
  GlRecording recording;
  recording.calls.reserve(size_t{BusyCycle} * 4096);
  for (int k = 0; k < BusyCycle; ++k) {
    if (k == 0) {
      restoreBusyBoard();
    }
    recording.startFrame();
    sleepDebt = NoPacing;
    requireOpenWindow(runFrame());
    stopRecording();
    injectBusyTap(k);
  }
  return recording;
}

struct ReplayCheck {
  bool sameCalls = true;      // a second cycle made exactly the same calls
  bool samePictures = true;   // the replays drew exactly the game's pictures
  bool sameGrouped = true;    // and so did the same quads grouped by texture
  bool sameReordered = true;  // and the game's calls reordered by texture
  size_t fewestColours = ~size_t{0};
};

// Plays the cycle again: it must make the same calls, and at a few frames the game's picture,
// drawn as runFrame's drawing step draws it, must equal each floor's, pixel for pixel.
ReplayCheck checkReplay(const GlRecording& recording, const GlRecording& grouped,
                        const GlRecording& reordered, const std::string& pictures) {
  ReplayCheck check;
  GlRecording again;
  again.calls.reserve(recording.calls.size());
  const int checkedFrames[] = {0, BusyCycle / 2, BusyCycle - 1};
  for (int k = 0; k < BusyCycle; ++k) {
    if (k == 0) {
      restoreBusyBoard();
    }
    if (std::find(std::begin(checkedFrames), std::end(checkedFrames), k) !=
        std::end(checkedFrames)) {
      beginFrame();
      drawBoard(*grid, level);
      drawQueue(*pipeList, level);
      drawHud(timerBarLength(), *interface, totalScore, levelScore, level);
      std::vector<uint8_t> game = readBackBuffer();
      if (!pictures.empty()) {
        savePicture(pictures + "/frame-" + std::to_string(k) + ".ppm", game);
      }
      beginFrame();
      recording.replayFrame(k);
      std::vector<uint8_t> replay = readBackBuffer();
      beginFrame();
      grouped.replayFrame(k);
      std::vector<uint8_t> regrouped = readBackBuffer();
      beginFrame();
      reordered.replayFrame(k);
      check.sameReordered = check.sameReordered && game == readBackBuffer();
      check.samePictures = check.samePictures && game == replay;
      check.sameGrouped = check.sameGrouped && game == regrouped;
      check.fewestColours = std::min(check.fewestColours, distinctColours(game));
    }
    again.startFrame();
    sleepDebt = NoPacing;
    requireOpenWindow(runFrame());
    stopRecording();
    injectBusyTap(k);
  }
  check.sameCalls = recording == again;
  return check;
}

struct AllocationRun {
  AllocationCount count;
  uint64_t fromGame;
  int frames;
  bool won, lost, sameLevel;
};

// Plays on until the level has ended and the game has waited two seconds for the tap that
// would start the next one, tapping every frame until then; `frames` counts them.
void playToLevelEnd(int& frames) {
  int waiting = 0;
  for (int k = 0; waiting < 120; ++k, ++frames) {
    sleepDebt = NoPacing;
    requireOpenWindow(runFrame());
    // A tap acted on once the countdown has run out would start the next level: none then.
    if (levelState == LevelPlaying || levelState > 2) {
      injectBusyTap(k);
    }
    if (levelState == LevelAwaitingTap) {
      ++waiting;
    }
  }
}

// From the busy board the goo runs the rest of the path into the drain and the banner rises;
// then, from the busy board again, a vertical piece laid across the path just ahead of the goo
// makes it spill. Thousands of frames with taps, and neither crosses a level start.
void playBothEndings(AllocationRun& run) {
  restoreBusyBoard();
  playToLevelEnd(run.frames);
  run.won = survived && interface->banner == BannerWin;

  restoreBusyBoard();
  constexpr int Ahead = BusyGooHead + 3;
  if (grid->cell(pathX(Ahead), pathY(Ahead)).type != Horizontal) {
    std::fprintf(stderr, "frame_bench: the square ahead of the goo is not a straight run\n");
    std::exit(1);
  }
  pipeList->pieces[pipeList->count - 1].type = Vertical;
  injectPathTap(Ahead);
  playToLevelEnd(run.frames);
  run.lost = !survived && interface->banner == BannerLoss;
  restoreBusyBoard();
}

// The endings once uncounted, so that the driver has compiled what the banner needs, as it
// has after the first level end of a session; then counted.
AllocationRun countAllocations() {
  const Grid* level7 = grid;
  AllocationRun warmUp{};
  playBothEndings(warmUp);
  AllocationRun run{};
  startCountingAllocations();
  playBothEndings(run);
  run.count = stopCountingAllocations();
  run.fromGame = allocationsFromGameCode();
  run.sameLevel = grid == level7;
  return run;
}

struct LoopAllocations {
  double perFrame;          // every allocation on the main thread
  double fromGamePerFrame;  // those the game's own code asked for
};

template <typename Frame>
LoopAllocations countLoopAllocations(int frames, Frame frame) {
  startCountingAllocations();
  for (int i = 0; i < frames; ++i) {
    frame(i);
  }
  AllocationCount count = stopCountingAllocations();
  return {static_cast<double>(count.operatorNew + count.malloc) / frames,
          static_cast<double>(allocationsFromGameCode()) / frames};
}

struct PacerRun {
  double fps;
  int frames;
  double seconds;
  double longestMs;
};

// The real frame with its pacer, by the wall clock: one second to settle, then `length`.
PacerRun pacedPlay(double length) {
  restoreBusyBoard();
  prevTime = readClock();
  sleepDebt = 0;
  int k = 0;
  auto frame = [&k]() {
    int inCycle = k++ % BusyCycle;
    if (inCycle == 0) {
      restoreBusyBoard();
    }
    requireOpenWindow(runFrame());
    injectBusyTap(inCycle);
  };
  double settle = seconds(CLOCK_MONOTONIC) + 1.0;
  while (seconds(CLOCK_MONOTONIC) < settle) {
    frame();
  }
  PacerRun run{};
  double start = seconds(CLOCK_MONOTONIC);
  double last = start;
  while (last - start < length) {
    frame();
    double now = seconds(CLOCK_MONOTONIC);
    run.longestMs = std::max(run.longestMs, (now - last) * 1000);
    last = now;
    ++run.frames;
  }
  run.seconds = last - start;
  run.fps = run.frames / run.seconds;
  return run;
}

// The start-up as main does it, up to the end of the first frame, then some busy play to reach
// the game's peak memory. Prints "startup" and the nanoseconds since it was spawned to the end
// of the first frame, to main, to the window open and to the atlas made, then the peak kB after
// the first frame and after the play.
int startupChild(int64_t spawnedNs) {
  int64_t mainNs = monotonicNs();
  std::srand(1);
  if (!initWindow(onResize, prevTime)) {
    return 1;
  }
  int64_t windowNs = monotonicNs();
  setUpOpenGl();
  createAtlas();
  applyProjection();
  int64_t atlasNs = monotonicNs();
  initGameVariables();
  prepareBusySeries();
  runFrame();
  int64_t firstFrameNs = monotonicNs();
  long firstFrameKb = peakResidentKb();
  layBusyBoard();
  for (int i = 0; i < 2 * BusyCycle; ++i) {
    gameFrame(i);
  }
  std::printf(
      "startup %lld %lld %lld %lld %ld %ld\n", static_cast<long long>(firstFrameNs - spawnedNs),
      static_cast<long long>(mainNs - spawnedNs), static_cast<long long>(windowNs - spawnedNs),
      static_cast<long long>(atlasNs - spawnedNs), firstFrameKb, peakResidentKb());
  std::fflush(stdout);
  releaseLevel();
  shutDownWindowing();
  return 0;
}

struct Startup {
  double ms;                         // to the end of the first frame
  double mainMs, windowMs, atlasMs;  // to main, to the window open, to the atlas made
  long firstFrameKb, playKb;
};

// Starts this program afresh and reads its start-up line.
bool spawnStartup(Startup& result) {
  char self[4096];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) {
    return false;
  }
  self[length] = '\0';
  int channel[2];
  if (pipe(channel) != 0) {
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  char startupFlag[] = "--startup";
  std::string when = std::to_string(monotonicNs());
  char* argv[] = {self, startupFlag, when.data(), nullptr};
  pid_t child;
  int spawned = posix_spawn(&child, self, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  if (spawned != 0) {
    close(channel[0]);
    return false;
  }
  std::string output;
  char buffer[4096];
  ssize_t got;
  while ((got = read(channel[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<size_t>(got));
  }
  close(channel[0]);
  int status;
  waitpid(child, &status, 0);
  size_t line = output.rfind("startup ");
  if (line == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return false;
  }
  long long ns, mainNs, windowNs, atlasNs;
  if (std::sscanf(output.c_str() + line, "startup %lld %lld %lld %lld %ld %ld", &ns, &mainNs,
                  &windowNs, &atlasNs, &result.firstFrameKb, &result.playKb) != 6) {
    return false;
  }
  result.ms = ns / 1e6;
  result.mainMs = mainNs / 1e6;
  result.windowMs = windowNs / 1e6;
  result.atlasMs = atlasNs / 1e6;
  return true;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double smallest(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

double largest(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

std::vector<double> column(const std::vector<Cost>& costs, double Cost::*field) {
  std::vector<double> values;
  for (const Cost& c : costs) {
    values.push_back(c.*field);
  }
  return values;
}

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; i += 2) {
    std::string name = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "frame_bench: %s needs a value\n", argv[i]);
      std::exit(2);
    }
    double value = std::atof(argv[i + 1]);
    if (name == "--profile") {
      options.profile = argv[i + 1];
    } else if (name == "--pictures") {
      options.pictures = argv[i + 1];
    } else if (name == "--frames") {
      options.frames = std::max(1, static_cast<int>(value));
    } else if (name == "--rounds") {
      options.rounds = std::max(1, static_cast<int>(value));
    } else if (name == "--pacer-seconds") {
      options.pacerSeconds = std::max(0.1, value);
    } else if (name == "--startups") {
      options.startups = std::max(1, static_cast<int>(value));
    } else {
      std::fprintf(stderr, "frame_bench: unknown option %s\n", argv[i]);
      std::exit(2);
    }
  }
  return options;
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

void printDrawCounts(const GlRecording& recording, const ReplayCheck& check, bool regrouped,
                     bool reordered) {
  uint32_t fewest = ~0u, most = 0, other = 0;
  double textured = 0, untextured = 0, colours = 0, calls = 0, switches = 0;
  for (size_t k = 0; k < recording.frames(); ++k) {
    DrawCounts c = recording.counts(k);
    uint32_t all = c.texturedQuads + c.untexturedQuads;
    fewest = std::min(fewest, all);
    most = std::max(most, all);
    textured += c.texturedQuads;
    untextured += c.untexturedQuads;
    colours += c.colours;
    calls += c.calls;
    switches += c.textureSwitches;
    other += c.otherPrimitives;
  }
  double n = static_cast<double>(recording.frames());
  std::printf(
      "a game frame draws %.1f textured + %.1f untextured quads (%u..%u a frame), "
      "%.1f colour changes, %.1f switches between the atlas and no texture, %.0f recorded "
      "calls; other primitives: %u\n",
      textured / n, untextured / n, fewest, most, colours / n, switches / n, calls / n, other);
  std::printf(
      "the game makes the same calls each cycle: %s; these draw its picture pixel for "
      "pixel: grouped quads %s, reordered calls %s, replayed calls %s (the picture has "
      "%zu colours or more)\n",
      check.sameCalls ? "yes" : "NO", regrouped && check.sameGrouped ? "yes" : "NO",
      reordered && check.sameReordered ? "yes" : "NO", check.samePictures ? "yes" : "NO",
      check.fewestColours);
}

struct Loops {
  std::vector<Cost> game, grouped, reordered, replayed, bare;
};

void printCosts(const Options& options, const Loops& loops) {
  auto row = [](const char* name, const std::vector<Cost>& costs) {
    std::vector<double> cpu = column(costs, &Cost::cpu);
    std::printf("  %-26s %8.4f  (%.4f..%.4f)  %8.4f  %8.4f\n", name, median(cpu), smallest(cpu),
                largest(cpu), median(column(costs, &Cost::mainCpu)),
                median(column(costs, &Cost::wall)));
  };
  std::printf(
      "\nms per frame, median of %d rounds of %d frames of each loop, the loops taking "
      "turns a cycle at a time (the rounds' spread):\n",
      options.rounds, options.frames);
  std::printf("  %-26s %8s  %-18s  %8s  %8s\n", "", "CPU", "", "main CPU", "wall");
  row("game frame", loops.game);
  row("quad floor, grouped quads", loops.grouped);
  row("game's calls, reordered", loops.reordered);
  row("quad floor, replayed calls", loops.replayed);
  row("bare clear + swap", loops.bare);

  auto ratio = [&](const char* name, const std::vector<Cost>& floor, bool target) {
    std::vector<double> rounds;
    for (size_t i = 0; i < loops.game.size(); ++i) {
      rounds.push_back(loops.game[i].cpu / floor[i].cpu);
    }
    double cpu = median(column(loops.game, &Cost::cpu)) / median(column(floor, &Cost::cpu));
    std::printf("game / %-20s %.3f CPU (rounds %.3f..%.3f), %.3f main CPU, %.3f wall", name, cpu,
                smallest(rounds), largest(rounds),
                median(column(loops.game, &Cost::mainCpu)) / median(column(floor, &Cost::mainCpu)),
                median(column(loops.game, &Cost::wall)) / median(column(floor, &Cost::wall)));
    if (target) {
      std::printf("; target <= 1.05: %s", verdict(cpu <= 1.05));
    }
    std::printf("\n");
  };
  ratio("grouped quads:", loops.grouped, true);
  ratio("reordered calls:", loops.reordered, false);
  ratio("replayed calls:", loops.replayed, false);
  ratio("bare:", loops.bare, false);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--startup") == 0) {
    return startupChild(std::atoll(argv[2]));
  }
  Options options = parseOptions(argc, argv);

  std::vector<Startup> startups;
  for (int i = 0; options.profile.empty() && i < options.startups; ++i) {
    Startup startup;
    if (!spawnStartup(startup)) {
      std::fprintf(stderr, "frame_bench: the start-up run failed\n");
      return 1;
    }
    startups.push_back(startup);
  }

  // The game's start-up list, with a fixed seed so that every run plays the same level.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  std::srand(1);
  if (!initWindow(onResize, prevTime)) {
    return 1;
  }
  setUpOpenGl();
  createAtlas();
  applyProjection();
  initGameVariables();
  prepareBusySeries();

  // The first frame starts level 7; its allocations show that the count sees the game's.
  startCountingAllocations();
  sleepDebt = NoPacing;
  requireOpenWindow(runFrame());
  AllocationCount levelStart = stopCountingAllocations();
  uint64_t levelStartFromGame = allocationsFromGameCode();

  layBusyBoard();
  GlRecording recording = recordCycle();
  bool regrouped = false, wasReordered = false;
  GlRecording grouped = groupedByTexture(recording, regrouped);
  GlRecording reordered = reorderedByTexture(recording, wasReordered);
  ReplayCheck check = checkReplay(recording, grouped, reordered, options.pictures);

  auto replayedFloor = [&recording](int i) { quadFloorFrame(recording, i); };
  auto groupedFloor = [&grouped](int i) { quadFloorFrame(grouped, i); };
  auto reorderedCalls = [&reordered](int i) { quadFloorFrame(reordered, i); };
  auto bareLoop = [](int) { bareFrame(); };

  if (!options.profile.empty()) {
    Cost cost{};
    if (options.profile == "game") {
      cost = timeFrames(options.frames, gameFrame);
    } else if (options.profile == "grouped") {
      cost = timeFrames(options.frames, groupedFloor);
    } else if (options.profile == "reordered") {
      cost = timeFrames(options.frames, reorderedCalls);
    } else if (options.profile == "replayed") {
      cost = timeFrames(options.frames, replayedFloor);
    } else if (options.profile == "bare") {
      cost = timeFrames(options.frames, bareLoop);
    } else {
      std::fprintf(stderr, "frame_bench: no loop called %s\n", options.profile.c_str());
      return 2;
    }
    std::printf("%s: %.4f ms CPU, %.4f ms main CPU, %.4f ms wall per frame over %d frames\n",
                options.profile.c_str(), cost.cpu, cost.mainCpu, cost.wall, options.frames);
    releaseLevel();
    shutDownWindowing();
    return 0;
  }

  // Settle the driver (its shader variants, its buffers) before anything is timed.
  timeFrames(BusyCycle, gameFrame);
  timeFrames(BusyCycle, groupedFloor);
  timeFrames(BusyCycle, reorderedCalls);
  timeFrames(BusyCycle, replayedFloor);
  timeFrames(BusyCycle, bareLoop);

  // Each round runs the loops in turn a cycle at a time, so that a busy spell of the machine
  // touches all of them alike.
  Loops loops;
  int cycles = std::max(1, options.frames / BusyCycle);
  options.frames = cycles * BusyCycle;
  for (int round = 0; round < options.rounds; ++round) {
    Cost game{}, grouped{}, reorderedCost{}, replayed{}, bare{};
    auto add = [cycles](Cost& sum, Cost cycle) {
      sum.cpu += cycle.cpu / cycles;
      sum.mainCpu += cycle.mainCpu / cycles;
      sum.wall += cycle.wall / cycles;
    };
    for (int cycle = 0; cycle < cycles; ++cycle) {
      add(game, timeFrames(BusyCycle, gameFrame));
      add(grouped, timeFrames(BusyCycle, groupedFloor));
      add(reorderedCost, timeFrames(BusyCycle, reorderedCalls));
      add(replayed, timeFrames(BusyCycle, replayedFloor));
      add(bare, timeFrames(BusyCycle, bareLoop));
    }
    loops.game.push_back(game);
    loops.grouped.push_back(grouped);
    loops.reordered.push_back(reorderedCost);
    loops.replayed.push_back(replayed);
    loops.bare.push_back(bare);
  }

  // Allocations per frame of each loop, then over both endings of a level.
  constexpr int CountedFrames = 4 * BusyCycle;
  LoopAllocations gameAllocations = countLoopAllocations(CountedFrames, gameFrame);
  LoopAllocations groupedAllocations = countLoopAllocations(CountedFrames, groupedFloor);
  LoopAllocations reorderedAllocations = countLoopAllocations(CountedFrames, reorderedCalls);
  LoopAllocations replayedAllocations = countLoopAllocations(CountedFrames, replayedFloor);
  LoopAllocations bareAllocations = countLoopAllocations(CountedFrames, bareLoop);
  AllocationRun allocations = countAllocations();

  PacerRun pacer = pacedPlay(options.pacerSeconds);

  std::printf("\n== frame_bench\n");
  std::printf("renderer: %s | %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  std::printf(
      "window: %d x %d pixels; level %u on the busy board (goo through %d of %d path "
      "squares, a tap every frame), a cycle of %d frames\n",
      windowWidth, windowHeight, level, BusyGooHead, PathLength, BusyCycle);
  printDrawCounts(recording, check, regrouped, wasReordered);
  printCosts(options, loops);

  std::printf(
      "\npacer, the real frame with its sleep: %.3f frames per second (%d frames in "
      "%.3f s, longest frame %.1f ms); target 60.0 +/- 0.5: %s\n",
      pacer.fps, pacer.frames, pacer.seconds, pacer.longestMs,
      verdict(std::fabs(pacer.fps - 60.0) <= 0.5));

  std::vector<double> startupMs, mainMs, windowMs, atlasMs;
  long firstFrameKb = 0, playKb = 0;
  for (const Startup& s : startups) {
    startupMs.push_back(s.ms);
    mainMs.push_back(s.mainMs);
    windowMs.push_back(s.windowMs);
    atlasMs.push_back(s.atlasMs);
    firstFrameKb = std::max(firstFrameKb, s.firstFrameKb);
    playKb = std::max(playKb, s.playKb);
  }
  std::printf(
      "start-up, process start to the end of the first frame: %.1f ms, median of %d "
      "(%.1f..%.1f)\n",
      median(startupMs), options.startups, smallest(startupMs), largest(startupMs));
  std::printf(
      "  medians: main entered at %.1f ms, the window open at %.1f, OpenGL set up and the "
      "atlas made at %.1f, the first frame (level start, drawing, swap) done at %.1f\n",
      median(mainMs), median(windowMs), median(atlasMs), median(startupMs));
  std::printf(
      "peak resident memory: %ld kB at the first frame, %ld kB after %d frames of busy "
      "play\n",
      firstFrameKb, playKb, 2 * BusyCycle);

  std::printf(
      "\nheap allocations per frame on the main thread, %d frames of each loop: game "
      "%.2f (%.2f from the game's own code), grouped quads %.2f, reordered calls %.2f, "
      "replayed calls %.2f, bare %.2f\n",
      CountedFrames, gameAllocations.perFrame, gameAllocations.fromGamePerFrame,
      groupedAllocations.perFrame, reorderedAllocations.perFrame, replayedAllocations.perFrame,
      bareAllocations.perFrame);
  std::printf(
      "heap allocations while a level is played to a won and to a lost end (%d frames, "
      "a tap every frame; %s, %s; the same level throughout: %s):\n",
      allocations.frames, allocations.won ? "won" : "NOT WON",
      allocations.lost ? "lost" : "NOT LOST", allocations.sameLevel ? "yes" : "NO");
  std::printf("  main thread: operator new %llu, malloc family %llu; other threads: %llu\n",
              static_cast<unsigned long long>(allocations.count.operatorNew),
              static_cast<unsigned long long>(allocations.count.malloc),
              static_cast<unsigned long long>(allocations.count.otherThreads));
  std::printf("  asked for by the game's own code: %llu; target 0: %s\n",
              static_cast<unsigned long long>(allocations.fromGame),
              verdict(allocations.fromGame == 0 && gameAllocations.fromGamePerFrame == 0));
  std::printf(
      "  where they come from (count, the code that asked, the game's call that led "
      "there):\n");
  printAllocationSites(stdout);
  std::printf(
      "  (the count sees the game's allocations: the frame that started the level made "
      "%llu from the game's own code, of %llu operator new and %llu malloc)\n",
      static_cast<unsigned long long>(levelStartFromGame),
      static_cast<unsigned long long>(levelStart.operatorNew),
      static_cast<unsigned long long>(levelStart.malloc));

  releaseLevel();
  shutDownWindowing();
  return 0;
}
