// The whole frame in a real window against floors on the same window with no game: a loop that
// only clears and swaps, one that replays the OpenGL calls the game made in the same frame of
// play, and one that shows the game's picture, composed at 256 x 192 on the CPU, as one
// window-filling texture. Then the game against that last floor at four window sizes, the real
// pacer (here, and at two large sizes with 1, 2 and 4 rasteriser threads), the start-up time,
// peak memory and the heap allocations of the frame loop during play. Usage (bench/run does it
// under Xvfb):
//   frame_bench [--frames N] [--rounds N] [--size-frames N] [--pacer-seconds S] [--startups N]
//   frame_bench --profile game|replayed|composed|bare [--frames N]
// The second form only sets up and runs that loop, for a profiler.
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
#include <functional>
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
  int sizeFrames = 480;  // per loop and round at each window size
  std::string profile;   // the one loop to run for a profiler, if any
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
  beginFrame(level);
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

struct AllocationRun {
  AllocationCount count;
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
  run.sameLevel = grid == level7;
  return run;
}

// Allocations per frame on the main thread: the game's (operator new) and the driver's.
struct LoopAllocations {
  double newPerFrame, mallocPerFrame;
};

template <typename Frame>
LoopAllocations countLoopAllocations(int frames, Frame frame) {
  startCountingAllocations();
  for (int i = 0; i < frames; ++i) {
    frame(i);
  }
  AllocationCount count = stopCountingAllocations();
  return {static_cast<double>(count.operatorNew) / frames,
          static_cast<double>(count.malloc) / frames};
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

void startBusyLevel();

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
  startBusyLevel();
  int64_t firstFrameNs = monotonicNs();
  long firstFrameKb = peakResidentKb();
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

// Starts this program afresh with `flags` and the extra environment `env` (NAME=value, or empty),
// and returns its standard output; empty if it failed.
std::string runChild(std::vector<std::string> flags, const std::string& env) {
  char self[4096];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  int channel[2];
  if (length <= 0 || pipe(channel) != 0) {
    return "";
  }
  self[length] = '\0';
  std::vector<char*> argv = {self};
  for (std::string& flag : flags) {
    argv.push_back(flag.data());
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  std::string extra = env;
  if (!extra.empty()) {
    envp.push_back(extra.data());
  }
  for (char** e = environ; *e != nullptr; ++e) {
    envp.push_back(*e);
  }
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  pid_t child;
  int spawned = posix_spawn(&child, self, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  if (spawned != 0) {
    close(channel[0]);
    return "";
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
  bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return ok ? output : "";
}

// Starts this program afresh and reads its start-up line.
bool spawnStartup(Startup& result) {
  std::string output = runChild({"--startup", std::to_string(monotonicNs())}, "");
  size_t line = output.rfind("startup ");
  if (line == std::string::npos) {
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
    } else if (name == "--frames") {
      options.frames = std::max(1, static_cast<int>(value));
    } else if (name == "--size-frames") {
      options.sizeFrames = std::max(BusyCycle, static_cast<int>(value));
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

// Brings the window's client area to width x height; the new size arrives in a swap.
void resizeWindow(int32_t width, int32_t height) {
  requestWindowSize(width, height);
  for (int i = 0; i < 500 && (windowWidth != width || windowHeight != height); ++i) {
    swapBuffers();
  }
  if (windowWidth != width || windowHeight != height) {
    std::fprintf(stderr, "frame_bench: the window stayed at %d x %d\n", windowWidth, windowHeight);
    std::exit(1);
  }
}

// The cheapest way to show the game's picture through the same stack: the picture of each frame
// of the cycle, composed once at one pixel per virtual unit; every frame copies it into the
// upload buffer, uploads it and stretches it over the window as one quad with only texturing on.
class ComposedFloor {
 public:
  static constexpr int Width = 256, Height = 192;

  // Draws each frame of the cycle as the game does into the window's bottom-left 256 x 192
  // pixels and keeps the picture.
  void capture(const GlRecording& recording) {
    pictures.resize(size_t{BusyCycle} * Width * Height * 4);
    glViewport(0, 0, Width, Height);
    for (int k = 0; k < BusyCycle; ++k) {
      beginFrame(level);
      recording.replayFrame(k);
      glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, &pictures[frameOffset(k)]);
    }
    glViewport(0, 0, windowWidth, windowHeight);
    upload.resize(size_t{Width} * Height * 4);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }

  void frame(int frame) {
    std::memcpy(upload.data(), &pictures[frameOffset(frame % BusyCycle)], upload.size());
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE,
                    upload.data());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Read back bottom row first, so t = 0 is the picture's bottom.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3i(-1, -1, 0);
    glTexCoord2f(1, 0);
    glVertex3i(1, -1, 0);
    glTexCoord2f(1, 1);
    glVertex3i(1, 1, 0);
    glTexCoord2f(0, 1);
    glVertex3i(-1, 1, 0);
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    swapBuffers();
  }

 private:
  static size_t frameOffset(int k) { return size_t(k) * Width * Height * 4; }
  std::vector<uint8_t> pictures, upload;
  GLuint texture = 0;
};

// Plays the cycle again: it must make the same calls, and at a few frames the game's picture,
// drawn as runFrame's drawing step draws it, must equal its replayed calls' pixel for pixel.
struct ReplayCheck {
  bool sameCalls = true, samePictures = true;
};

ReplayCheck checkReplay(const GlRecording& recording) {
  ReplayCheck check;
  GlRecording again;
  again.calls.reserve(recording.calls.size());
  for (int k = 0; k < BusyCycle; ++k) {
    if (k == 0) {
      restoreBusyBoard();
    }
    if (k % (BusyCycle / 2) == 0 || k == BusyCycle - 1) {
      beginFrame(level);
      drawBoard(*grid, level);
      drawQueue(*pipeList, level);
      drawHud(timerBarLength(), interface->banner, interface->fade, interface->fadeLength,
              totalScore, levelScore, level);
      std::vector<uint8_t> game = readBackBuffer();
      beginFrame(level);
      recording.replayFrame(k);
      check.samePictures = check.samePictures && game == readBackBuffer();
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

void printDrawCounts(const GlRecording& recording, const ReplayCheck& check) {
  uint32_t fewest = ~0u, most = 0;
  double runs = 0, colours = 0, states = 0, calls = 0;
  for (size_t k = 0; k < recording.frames(); ++k) {
    DrawCounts c = recording.counts(k);
    fewest = std::min(fewest, c.quads);
    most = std::max(most, c.quads);
    runs += c.runs;
    colours += c.colours;
    states += c.stateChanges;
    calls += c.calls;
  }
  double n = static_cast<double>(recording.frames());
  std::printf(
      "a game frame draws %u..%u quads in %.1f runs (glBegin..glEnd), with %.1f colour changes, "
      "%.1f state changes (enable, disable, binding), %.0f recorded calls\n",
      fewest, most, runs / n, colours / n, states / n, calls / n);
  std::printf(
      "the game makes the same calls each cycle: %s; replaying them draws its picture pixel for "
      "pixel: %s\n",
      check.sameCalls ? "yes" : "NO", check.samePictures ? "yes" : "NO");
}

// Times the loops in turn a cycle at a time, `rounds` times over `frames` frames each, so that
// a busy spell of the machine touches all of them alike.
template <typename Loop>
std::vector<std::vector<Cost>> timeInTurns(const std::vector<Loop>& loops, int frames, int rounds) {
  for (const Loop& loop : loops) {
    timeFrames(BusyCycle, loop);  // settle the driver's shader variants and buffers
  }
  std::vector<std::vector<Cost>> costs(loops.size());
  int cycles = std::max(1, frames / BusyCycle);
  for (int round = 0; round < rounds; ++round) {
    std::vector<Cost> sums(loops.size());
    for (int cycle = 0; cycle < cycles; ++cycle) {
      for (size_t l = 0; l < loops.size(); ++l) {
        Cost c = timeFrames(BusyCycle, loops[l]);
        sums[l].cpu += c.cpu / cycles;
        sums[l].mainCpu += c.mainCpu / cycles;
        sums[l].wall += c.wall / cycles;
      }
    }
    for (size_t l = 0; l < loops.size(); ++l) {
      costs[l].push_back(sums[l]);
    }
  }
  return costs;
}

void printRow(const char* name, const std::vector<Cost>& costs) {
  std::vector<double> cpu = column(costs, &Cost::cpu);
  std::printf("  %-26s %8.4f  (%.4f..%.4f)  %8.4f  %8.4f\n", name, median(cpu), smallest(cpu),
              largest(cpu), median(column(costs, &Cost::mainCpu)),
              median(column(costs, &Cost::wall)));
}

// The game's median CPU over the floor's, with the spread of the rounds' own ratios.
double printRatio(const char* name, const std::vector<Cost>& game, const std::vector<Cost>& floor,
                  double target) {
  std::vector<double> rounds;
  for (size_t i = 0; i < game.size(); ++i) {
    rounds.push_back(game[i].cpu / floor[i].cpu);
  }
  double cpu = median(column(game, &Cost::cpu)) / median(column(floor, &Cost::cpu));
  std::printf("game / %-20s %.3f CPU (rounds %.3f..%.3f), %.3f main CPU, %.3f wall", name, cpu,
              smallest(rounds), largest(rounds),
              median(column(game, &Cost::mainCpu)) / median(column(floor, &Cost::mainCpu)),
              median(column(game, &Cost::wall)) / median(column(floor, &Cost::wall)));
  if (target > 0) {
    std::printf("; target <= %.2f: %s", target, verdict(cpu <= target));
  }
  std::printf("\n");
  return cpu;
}

// The level the benchmark plays, with a fixed seed so that every run plays the same one: the
// game's start-up list, the first frame (which starts level 7), then the busy board.
void startBusyLevel() {
  std::srand(1);
  initGameVariables();
  prepareBusySeries();
  sleepDebt = NoPacing;
  requireOpenWindow(runFrame());
  layBusyBoard();
}

bool openWindow() {
  if (!initWindow(onResize, prevTime)) {
    return false;
  }
  setUpOpenGl();
  createAtlas();
  applyProjection();
  return true;
}

// A child started with LP_NUM_THREADS set: the real pacer at one window size. Prints "paced"
// and the frames per second.
int pacedChild(int32_t width, int32_t height, double seconds) {
  if (!openWindow()) {
    return 1;
  }
  resizeWindow(width, height);
  startBusyLevel();
  PacerRun run = pacedPlay(seconds);
  std::printf("paced %.3f %.1f\n", run.fps, run.longestMs);
  std::fflush(stdout);
  releaseLevel();
  shutDownWindowing();
  return 0;
}

struct Size {
  int32_t width, height;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--startup") == 0) {
    return startupChild(std::atoll(argv[2]));
  }
  if (argc == 5 && std::strcmp(argv[1], "--paced") == 0) {
    return pacedChild(std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]));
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

  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  if (!openWindow()) {
    return 1;
  }
  // A level start, without the drawing of its first frame: its allocations show that the count
  // sees the game's.
  startBusyLevel();
  prepareBusySeries();
  startCountingAllocations();
  levelStep();
  AllocationCount levelStart = stopCountingAllocations();
  layBusyBoard();

  GlRecording recording = recordCycle();
  ReplayCheck check = checkReplay(recording);
  ComposedFloor composed;
  composed.capture(recording);

  std::function<void(int)> game = gameFrame;
  std::function<void(int)> replayed = [&recording](int i) { quadFloorFrame(recording, i); };
  std::function<void(int)> composedFloor = [&composed](int i) { composed.frame(i); };
  std::function<void(int)> bare = [](int) { bareFrame(); };

  if (!options.profile.empty()) {
    const std::pair<const char*, std::function<void(int)>*> loops[] = {
        {"game", &game}, {"replayed", &replayed}, {"composed", &composedFloor}, {"bare", &bare}};
    for (const auto& [name, loop] : loops) {
      if (options.profile == name) {
        Cost cost = timeFrames(options.frames, *loop);
        std::printf("%s: %.4f ms CPU, %.4f ms main CPU, %.4f ms wall per frame over %d frames\n",
                    name, cost.cpu, cost.mainCpu, cost.wall, options.frames);
        return 0;
      }
    }
    std::fprintf(stderr, "frame_bench: no loop called %s\n", options.profile.c_str());
    return 2;
  }

  std::vector<std::vector<Cost>> costs =
      timeInTurns(std::vector{game, replayed, composedFloor, bare}, options.frames, options.rounds);

  constexpr int CountedFrames = 4 * BusyCycle;
  LoopAllocations gameAllocations = countLoopAllocations(CountedFrames, game);
  LoopAllocations replayedAllocations = countLoopAllocations(CountedFrames, replayed);
  LoopAllocations composedAllocations = countLoopAllocations(CountedFrames, composedFloor);
  LoopAllocations bareAllocations = countLoopAllocations(CountedFrames, bare);
  AllocationRun allocations = countAllocations();

  PacerRun pacer = pacedPlay(options.pacerSeconds);

  std::printf("\n== frame_bench\n");
  std::printf("renderer: %s | %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  std::printf(
      "window: %d x %d pixels; level %u on the busy board (goo through %d of %d path "
      "squares, a tap every frame), a cycle of %d frames\n",
      windowWidth, windowHeight, level, BusyGooHead, PathLength, BusyCycle);
  printDrawCounts(recording, check);
  std::printf(
      "\nms per frame, median of %d rounds of %d frames of each loop, the loops taking "
      "turns a cycle at a time (the rounds' spread):\n",
      options.rounds, std::max(1, options.frames / BusyCycle) * BusyCycle);
  std::printf("  %-26s %8s  %-18s  %8s  %8s\n", "", "CPU", "", "main CPU", "wall");
  printRow("game frame", costs[0]);
  printRow("quad floor, replayed calls", costs[1]);
  printRow("composed picture, one quad", costs[2]);
  printRow("bare clear + swap", costs[3]);
  printRatio("replayed calls:", costs[0], costs[1], 1.05);
  printRatio("composed picture:", costs[0], costs[2], 1.35);
  printRatio("bare:", costs[0], costs[3], 0);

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
      "\nheap allocations per frame on the main thread, %d frames of each loop, operator new + "
      "malloc family: game %.2f + %.2f, replayed calls %.2f + %.2f, composed picture %.2f + "
      "%.2f, bare %.2f + %.2f\n",
      CountedFrames, gameAllocations.newPerFrame, gameAllocations.mallocPerFrame,
      replayedAllocations.newPerFrame, replayedAllocations.mallocPerFrame,
      composedAllocations.newPerFrame, composedAllocations.mallocPerFrame,
      bareAllocations.newPerFrame, bareAllocations.mallocPerFrame);
  std::printf(
      "heap allocations on the main thread while a level is played to a won and to a lost end "
      "(%d frames, a tap every frame; %s, %s; the same level throughout: %s): operator new %llu "
      "(target 0: %s), malloc family %llu\n",
      allocations.frames, allocations.won ? "won" : "NOT WON",
      allocations.lost ? "lost" : "NOT LOST", allocations.sameLevel ? "yes" : "NO",
      static_cast<unsigned long long>(allocations.count.operatorNew),
      verdict(allocations.count.operatorNew == 0 && gameAllocations.newPerFrame == 0),
      static_cast<unsigned long long>(allocations.count.malloc));
  std::printf(
      "  (the count sees the game's allocations: the frame that started the level made %llu "
      "operator new, the board, its squares, the queue, its pieces and the banner state)\n",
      static_cast<unsigned long long>(levelStart.operatorNew));

  // The game against the composed picture as the window grows.
  std::printf(
      "\nms of CPU per frame as the window grows, median of %d rounds of %d frames (main CPU, "
      "wall):\n",
      options.rounds, std::max(1, options.sizeFrames / BusyCycle) * BusyCycle);
  const Size sizes[] = {{512, 384}, {1024, 768}, {1920, 1080}, {2560, 1440}};
  for (Size size : sizes) {
    resizeWindow(size.width, size.height);
    std::vector<std::vector<Cost>> grown =
        timeInTurns(std::vector{game, composedFloor}, options.sizeFrames, options.rounds);
    std::printf("  %4d x %4d: game %.3f (%.3f, %.3f), composed picture %.3f (%.3f, %.3f); ",
                size.width, size.height, median(column(grown[0], &Cost::cpu)),
                median(column(grown[0], &Cost::mainCpu)), median(column(grown[0], &Cost::wall)),
                median(column(grown[1], &Cost::cpu)), median(column(grown[1], &Cost::mainCpu)),
                median(column(grown[1], &Cost::wall)));
    printRatio("composed:", grown[0], grown[1], 1.35);
  }
  releaseLevel();
  shutDownWindowing();

  // The real pacer on large windows with few rasteriser threads, each in a fresh process, as
  // the driver reads LP_NUM_THREADS when it starts.
  std::printf("\npacer with LP_NUM_THREADS, frames per second over %.0f s:\n",
              options.pacerSeconds);
  for (Size size : {Size{1920, 1080}, Size{2560, 1440}}) {
    for (int threads : {1, 2, 4}) {
      std::string output =
          runChild({"--paced", std::to_string(size.width), std::to_string(size.height),
                    std::to_string(options.pacerSeconds)},
                   "LP_NUM_THREADS=" + std::to_string(threads));
      double fps = 0, longest = 0;
      size_t line = output.rfind("paced ");
      if (line == std::string::npos ||
          std::sscanf(output.c_str() + line, "paced %lf %lf", &fps, &longest) != 2) {
        std::fprintf(stderr, "frame_bench: the paced run failed\n");
        return 1;
      }
      std::printf("  %4d x %4d, %d thread%s: %.2f (longest frame %.1f ms)", size.width, size.height,
                  threads, threads == 1 ? " " : "s", fps, longest);
      if (size.width == 1920 && threads == 2) {
        std::printf("; target 60.0 +/- 0.5: %s", verdict(std::fabs(fps - 60.0) <= 0.5));
      }
      std::printf("\n");
    }
  }
  return 0;
}
