// The whole frame in a real window against floors on the same window with no game, at four
// window sizes: a loop that replays the OpenGL calls the game made in the same frame of play, one
// that shows the game's picture, composed at 256 x 192 on the CPU, as one window-filling texture,
// and one that only clears and swaps. Then the heap allocations of the frame loop during play,
// and, each in a fresh process, the start-up, peak memory and the real pacer (at 512 x 384, and
// at two large sizes with 1, 2 and 4 rasteriser threads). bench/run runs it under Xvfb.
// Usage: frame_bench [--frames N] [--rounds N] [--pacer-seconds S] [--profile WxH [--loop N]]
#include <GL/gl.h>
#include <fcntl.h>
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
#include <memory>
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
#include "game/pacer.h"
#include "game/touch.h"
#include "gl_recorder.h"
#include "platform/platform.h"
#include "render/atlas.h"
#include "render/draw.h"
#include "render/font.h"
#include "render/scene.h"

extern char** environ;

namespace {

struct Options {
  int frames = 960;  // per loop, round and window size: four cycles of busy play
  int rounds = 5;    // also the fresh processes timed at 512 x 384
  double pacerSeconds = 10;
  // --profile WxH: only the loops at that size, once each for `frames` frames, untimed and with
  // no fresh processes: for a run under valgrind --tool=callgrind.
  int profileWidth = 0, profileHeight = 0;
  int profileLoop = -1;  // --loop N: only loop N (0 game, 1 replayed calls, 2 composed, 3 bare)
};

struct Size {
  int32_t width, height;
};

double seconds(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

double peakResidentKb() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }
bool sixtyFps(double fps) { return std::fabs(fps - 60.0) <= 0.5; }

void fail(const char* what) {
  std::fprintf(stderr, "frame_bench: %s\n", what);
  std::exit(1);
}

// Milliseconds per frame: process CPU (every thread, the driver's rasterisers too), the main
// thread's CPU alone, and the wall clock.
struct Cost {
  double cpu, mainCpu, wall;
};

using Loop = std::function<void(int)>;

Cost timeFrames(int frames, const Loop& frame) {
  const clockid_t clocks[] = {CLOCK_PROCESS_CPUTIME_ID, CLOCK_THREAD_CPUTIME_ID, CLOCK_MONOTONIC};
  double start[3], scale = 1000.0 / frames;
  for (int c = 0; c < 3; ++c) {
    start[c] = seconds(clocks[c]);
  }
  for (int i = 0; i < frames; ++i) {
    frame(i);
  }
  return {(seconds(clocks[0]) - start[0]) * scale, (seconds(clocks[1]) - start[1]) * scale,
          (seconds(clocks[2]) - start[2]) * scale};
}

// The median of the values, with the smallest and the largest.
struct Spread {
  double median, low, high;
};
Spread spread(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}
template <class Row>
Spread spread(const std::vector<Row>& rows, double Row::*field) {
  std::vector<double> values;
  for (const Row& row : rows) {
    values.push_back(row.*field);
  }
  return spread(values);
}

// The game's drawing as runFrame's drawing step makes it, without the rest of the frame.
void drawGamePicture() {
  beginFrame(level);
  drawBoardAndQueue(*grid, *pipeList, level);
  drawHud(timerBarLength(), interface->banner, interface->fade, interface->fadeLength, totalScore,
          levelScore, level);
}

std::vector<uint8_t> readBackBuffer(int32_t width, int32_t height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Records one cycle of the game's frames, each as runFrame draws it. With `check`, three frames'
// pictures are also drawn by the game and by `check`'s replay, and must be the same.
GlRecording recordCycle(const GlRecording* check, bool& samePictures) {
  GlRecording recording;
  for (int k = 0; k < BusyCycle; ++k) {
    if (check != nullptr && k % (BusyCycle / 3) == BusyCycle / 3 - 1) {
      drawGamePicture();
      std::vector<uint8_t> game = readBackBuffer(windowWidth, windowHeight);
      beginFrame(level);
      check->replayFrame(k);
      samePictures = samePictures && game == readBackBuffer(windowWidth, windowHeight);
    }
    recording.startFrame();
    playBusyFrame(k);
    stopRecording();
  }
  return recording;
}

// The cheapest way to show the game's picture through the same stack: the picture of each frame
// of the cycle, composed once at one pixel per virtual unit; every frame copies it into the
// upload buffer, uploads it and stretches it over the window as one quad with only texturing on.
class ComposedFloor {
 public:
  static constexpr int Width = 256, Height = 192;

  // Draws each frame of the cycle as the game does into the window's bottom-left 256 x 192
  // pixels and keeps the picture.
  explicit ComposedFloor(const GlRecording& recording) : upload(Bytes) {
    glViewport(0, 0, Width, Height);
    for (int k = 0; k < BusyCycle; ++k) {
      beginFrame(level);
      recording.replayFrame(k);
      std::vector<uint8_t> picture = readBackBuffer(Width, Height);
      pictures.insert(pictures.end(), picture.begin(), picture.end());
    }
    glViewport(0, 0, windowWidth, windowHeight);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }

  void frame(int frame) {
    std::memcpy(upload.data(), &pictures[(frame % BusyCycle) * Bytes], Bytes);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE,
                    upload.data());
    // The quad in clip space, so no matrix of the game's applies; its projection is loaded again.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& [s, t] : corners) {
      glTexCoord2i(s, t);  // read back bottom row first, so t = 0 is the picture's bottom
      glVertex2i(2 * s - 1, 2 * t - 1);
    }
    glEnd();
    applyProjection();
    swapBuffers();
  }

 private:
  static constexpr size_t Bytes = size_t{Width} * Height * 4;
  std::vector<uint8_t> pictures, upload;
  GLuint texture = 0;
};

// Times the loops in turn a cycle at a time, `rounds` times over `frames` frames each, so that
// a busy spell of the machine touches all of them alike.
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
        sums[l] = {sums[l].cpu + c.cpu / cycles, sums[l].mainCpu + c.mainCpu / cycles,
                   sums[l].wall + c.wall / cycles};
      }
    }
    for (size_t l = 0; l < loops.size(); ++l) {
      costs[l].push_back(sums[l]);
    }
  }
  return costs;
}

// The game's median CPU over the floor's, with the spread of the rounds' own ratios.
void printRatio(const char* name, const std::vector<Cost>& game, const std::vector<Cost>& floor,
                double target) {
  std::vector<double> rounds;
  for (size_t i = 0; i < game.size(); ++i) {
    rounds.push_back(game[i].cpu / floor[i].cpu);
  }
  double ratio = spread(game, &Cost::cpu).median / spread(floor, &Cost::cpu).median;
  Spread r = spread(rounds);
  std::printf("  game / %-21s %.3f CPU (rounds %.3f..%.3f); target <= %.2f: %s\n", name, ratio,
              r.low, r.high, target, verdict(ratio <= target));
}

void printDrawCounts(const GlRecording& recording) {
  uint32_t fewest = ~0u, most = 0;
  double draws = 0, colours = 0, states = 0;
  for (size_t k = 0; k < recording.frames(); ++k) {
    DrawCounts c = recording.counts(k);
    fewest = std::min(fewest, c.quads);
    most = std::max(most, c.quads);
    draws += c.draws;
    colours += c.colours;
    states += c.stateChanges;
  }
  double n = static_cast<double>(recording.frames());
  std::printf(
      "a game frame draws %u..%u quads in %.1f draws (glDrawArrays), %.1f colour changes between "
      "quads, %.1f state changes (enable, disable, binding)\n",
      fewest, most, draws / n, colours / n, states / n);
}

// Brings the window's client area to the size; the new size arrives in a swap.
void resizeWindow(Size size) {
  requestWindowSize(size.width, size.height);
  for (int i = 0; i < 500 && (windowWidth != size.width || windowHeight != size.height); ++i) {
    swapBuffers();
  }
  if (windowWidth != size.width || windowHeight != size.height) {
    fail("the window did not take the size asked for");
  }
}

// Plays on until the level has ended and the game has waited two seconds for the tap that
// would start the next one, tapping every frame until then; `frames` counts them.
void playToLevelEnd(int& frames) {
  for (int k = 0, waiting = 0; waiting < 120; ++k, ++frames) {
    sleepDebt = NoPacing;
    if (!runFrame()) {
      fail("the window was closed");
    }
    // A tap acted on once the countdown has run out would start the next level: none then.
    if (levelState == LevelPlaying || levelState > 2) {
      injectBusyTap(k);
    }
    waiting += levelState == LevelAwaitingTap;
  }
}

// From the busy board the goo runs the rest of the path into the drain and the banner rises;
// then, from the busy board again, a vertical piece laid across the path just ahead of the goo
// makes it spill. Thousands of frames with taps, and neither crosses a level start. Returns
// the frames played, or 0 if either ending did not come.
int playBothEndings() {
  int frames = 0;
  restoreBusyBoard();
  playToLevelEnd(frames);
  bool won = survived && interface->banner == BannerWin;

  restoreBusyBoard();
  constexpr int Ahead = BusyGooHead + 3;
  if (grid->cell(pathX(Ahead), pathY(Ahead)).type != Horizontal) {
    fail("the square ahead of the goo is not a straight run");
  }
  pipeList->pieces[pipeList->count - 1].type = Vertical;
  injectPathTap(Ahead);
  playToLevelEnd(frames);
  bool lost = !survived && interface->banner == BannerLoss;
  restoreBusyBoard();
  return won && lost ? frames : 0;
}

// The level the benchmark plays, with a fixed seed so that every run plays the same one: the
// game's start-up list, the first frame (which starts level 7), then the busy board.
AllocationCount startLevel7() {
  startGame(1);
  return startBusyLevel();
}

// Opens the window and sets up OpenGL and the atlas as main does; returns the monotonic time at
// which the window was open.
double openWindow() {
  if (!initWindow(onResize, prevTime)) {
    fail("no window");
  }
  double openAt = seconds(CLOCK_MONOTONIC);
  setUpOpenGl();
  createAtlas();
  createFontTexture();
  applyProjection();
  return openAt;
}

// What a fresh process reports: milliseconds from its spawn to the window open, to the atlas
// made and to the end of the first frame; peak kB after the first frame and after the play; and
// the real pacer's frames per second.
struct ChildRun {
  double windowMs, atlasMs, firstFrameMs, firstFrameKb, playKb, fps;
};

// A fresh process: the start-up as main does it, up to the end of the first frame, then the real
// pacer at the size for `length` seconds after one to settle: the game's frame with its sleep,
// or with `limit` the composed picture of the same frames paced by the same arithmetic, the
// most frames a second the stack can give this picture. Writes its ChildRun to fd 3.
int child(Size size, double length, double spawned, bool limit) {
  double windowAt = openWindow();
  double atlasAt = seconds(CLOCK_MONOTONIC);
  startLevel7();
  double firstFrameAt = seconds(CLOCK_MONOTONIC);
  double firstFrameKb = peakResidentKb();
  resizeWindow(size);
  std::unique_ptr<ComposedFloor> composed;
  if (limit) {
    bool samePictures = true;
    composed = std::make_unique<ComposedFloor>(recordCycle(nullptr, samePictures));
  }
  restoreBusyBoard();
  prevTime = readClock();
  sleepDebt = 0;
  auto frame = [&](int k) {
    if (!limit) {
      playBusyFrame(k, true);
      return;
    }
    double now = readClock();
    frameMs = measureFrameMs(now, prevTime);
    prevTime = now;
    composed->frame(k);
    sleepDebt = nextSleepDebt(sleepDebt, frameMs);
    if (sleepDebt > PacerSleepThreshold) {
      sleepSeconds(sleepDebt);
    }
  };
  int k = 0, frames = 0;
  for (double settle = seconds(CLOCK_MONOTONIC) + 1.0; seconds(CLOCK_MONOTONIC) < settle;) {
    frame(k++);
  }
  double start = seconds(CLOCK_MONOTONIC), now = start;
  for (; now - start < length; ++frames) {
    frame(k++);
    now = seconds(CLOCK_MONOTONIC);
  }
  auto ms = [spawned](double at) { return (at - spawned) * 1000; };
  dprintf(3, "%f %f %f %f %f %f\n", ms(windowAt), ms(atlasAt), ms(firstFrameAt), firstFrameKb,
          peakResidentKb(), frames / (now - start));
  composed.reset();
  releaseLevel();
  shutDownWindowing();
  return 0;
}

// Starts this program afresh as a child, its console lines dropped, with LP_NUM_THREADS set
// when `threads` > 0, and reads what it reports.
ChildRun runChild(Size size, double length, int threads, bool limit = false) {
  int channel[2];
  if (pipe(channel) != 0) {
    fail("cannot start a child");
  }
  std::string args[] = {"frame_bench",
                        "--child",
                        std::to_string(size.width),
                        std::to_string(size.height),
                        std::to_string(length),
                        std::to_string(seconds(CLOCK_MONOTONIC)),
                        limit ? "limit" : "game"};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                  args[4].data(), args[5].data(), args[6].data(), nullptr};
  if (threads > 0) {
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, channel[0]);  // first: it may be fd 3
  posix_spawn_file_actions_adddup2(&actions, channel[1], 3);
  pid_t pid;
  int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  unsetenv("LP_NUM_THREADS");
  close(channel[1]);
  ChildRun run{};
  std::FILE* report = fdopen(channel[0], "r");
  int got = std::fscanf(report, "%lf %lf %lf %lf %lf %lf", &run.windowMs, &run.atlasMs,
                        &run.firstFrameMs, &run.firstFrameKb, &run.playKb, &run.fps);
  std::fclose(report);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0 || got != 6) {
    fail("a child run failed");
  }
  return run;
}

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; i += 2) {
    std::string name = argv[i];
    double value = i + 1 < argc ? std::atof(argv[i + 1]) : 0;
    if (name == "--frames" && value >= 1) {
      options.frames = static_cast<int>(value);
    } else if (name == "--rounds" && value >= 1) {
      options.rounds = static_cast<int>(value);
    } else if (name == "--pacer-seconds" && value >= 0.1) {
      options.pacerSeconds = value;
    } else if (name == "--loop" && i + 1 < argc) {
      options.profileLoop = std::atoi(argv[i + 1]);
    } else if (name == "--profile" && i + 1 < argc &&
               std::sscanf(argv[i + 1], "%dx%d", &options.profileWidth, &options.profileHeight) ==
                   2) {
    } else {
      std::fprintf(stderr,
                   "usage: frame_bench [--frames N] [--rounds N] [--pacer-seconds S] "
                   "[--profile WxH [--loop N]]\n");
      std::exit(2);
    }
  }
  return options;
}

// The heap allocations on the main thread: of the level start, of each loop's frames, and while
// a level is played to a won and to a lost end.
void printAllocations(const std::vector<Loop>& loops, const char* const names[],
                      AllocationCount levelStart) {
  constexpr int Frames = 4 * BusyCycle;
  std::printf("  allocations per frame on the main thread over %d frames, new + malloc family:",
              Frames);
  for (size_t l = 0; l < loops.size(); ++l) {
    startCountingAllocations();
    timeFrames(Frames, loops[l]);
    AllocationCount count = stopCountingAllocations();
    std::printf("%s %s %.2f + %.2f", l == 0 ? "" : ",", names[l],
                static_cast<double>(count.operatorNew) / Frames,
                static_cast<double>(count.malloc) / Frames);
  }
  // The endings once uncounted, so that the driver has compiled what the banner needs, as it
  // has after the first level end of a session; then counted.
  const Grid* level7 = grid;
  playBothEndings();
  startCountingAllocations();
  int frames = playBothEndings();
  AllocationCount count = stopCountingAllocations();
  if (frames == 0 || grid != level7) {
    fail("the level did not end both ways, or another level started");
  }
  std::printf(
      "\n  allocations on the main thread while the level is played to a won and to a lost end "
      "(%d frames, a tap every frame): operator new %llu (target 0: %s), malloc family %llu\n"
      "  (the count sees the game's: the level start made %llu operator new)\n",
      frames, static_cast<unsigned long long>(count.operatorNew), verdict(count.operatorNew == 0),
      static_cast<unsigned long long>(count.malloc),
      static_cast<unsigned long long>(levelStart.operatorNew));
}

// The game frame and its floors at four window sizes, in this process's window.
void timeFrameLoops(const Options& options) {
  openWindow();
  AllocationCount levelStart = startLevel7();

  bool samePictures = true;
  GlRecording recording = recordCycle(nullptr, samePictures);
  bool sameCalls = recordCycle(&recording, samePictures) == recording;
  ComposedFloor composed(recording);

  std::printf("\n== frame_bench\nrenderer: %s | %s\n", glGetString(GL_RENDERER),
              glGetString(GL_VERSION));
  std::printf("level %u on the busy board (goo through %d of %d path squares), %d frames a cycle\n",
              level, BusyGooHead, PathLength, BusyCycle);
  printDrawCounts(recording);
  std::printf("the same calls each cycle: %s; their replay draws the game's picture: %s\n",
              sameCalls ? "yes" : "NO", samePictures ? "yes" : "NO");

  const std::vector<Loop> loops = {[](int i) { playBusyFrame(i); },
                                   [&recording](int i) {
                                     beginFrame(level);
                                     recording.replayFrame(i % BusyCycle);
                                     swapBuffers();
                                   },
                                   [&composed](int i) { composed.frame(i); },
                                   [](int) {
                                     glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                                     swapBuffers();
                                   }};
  const char* const names[] = {"game frame", "quad floor, replayed calls",
                               "composed picture, one quad", "bare clear + swap"};
  std::printf(
      "\nms per frame, median of %d rounds of %d frames of each loop, taking turns a cycle at a "
      "time:\n  %-28s %8s  %-14s  %7s  %7s\n",
      options.rounds, std::max(1, options.frames / BusyCycle) * BusyCycle, "", "CPU", "(rounds)",
      "main", "wall");
  if (options.profileWidth > 0) {
    resizeWindow({options.profileWidth, options.profileHeight});
    for (size_t l = 0; l < loops.size(); ++l) {
      if (options.profileLoop < 0 || static_cast<size_t>(options.profileLoop) == l) {
        timeFrames(options.frames, loops[l]);
      }
    }
    releaseLevel();
    shutDownWindowing();
    return;
  }
  for (Size size : {Size{512, 384}, Size{1024, 768}, Size{1920, 1080}, Size{2560, 1440}}) {
    resizeWindow(size);
    std::printf("%d x %d:\n", size.width, size.height);
    std::vector<std::vector<Cost>> costs = timeInTurns(loops, options.frames, options.rounds);
    for (size_t l = 0; l < loops.size(); ++l) {
      Spread cpu = spread(costs[l], &Cost::cpu);
      std::printf("  %-28s %8.3f  (%.3f..%.3f)  %7.3f  %7.3f\n", names[l], cpu.median, cpu.low,
                  cpu.high, spread(costs[l], &Cost::mainCpu).median,
                  spread(costs[l], &Cost::wall).median);
    }
    printRatio("replayed calls:", costs[0], costs[1], 1.05);
    // Where the fill dominates the game must come nearer the limit than at the game's own size.
    printRatio("composed picture:", costs[0], costs[2], size.width == 512 ? 1.20 : 1.10);
    if (size.width == 512) {
      printAllocations(loops, names, levelStart);
    }
  }
  releaseLevel();
  shutDownWindowing();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 7 && std::strcmp(argv[1], "--child") == 0) {
    return child({std::atoi(argv[2]), std::atoi(argv[3])}, std::atof(argv[4]), std::atof(argv[5]),
                 std::strcmp(argv[6], "limit") == 0);
  }
  Options options = parseOptions(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  if (options.profileWidth > 0) {
    timeFrameLoops(options);
    return 0;
  }
  // The start-up and the pacer at the game's own size, each in a fresh process, started while
  // this one is small: a spawned process's peak memory counts its parent's from before the exec.
  std::vector<ChildRun> fresh;
  for (int i = 0; i < options.rounds; ++i) {
    fresh.push_back(runChild({512, 384}, options.pacerSeconds, 0));
  }
  timeFrameLoops(options);

  Spread startup = spread(fresh, &ChildRun::firstFrameMs), fps = spread(fresh, &ChildRun::fps);
  std::printf(
      "\nstart-up, process start to the end of the first frame: %.1f ms, median of %d "
      "(%.1f..%.1f); medians: the window open at %.1f ms, OpenGL set up and the atlas made at "
      "%.1f\n",
      startup.median, options.rounds, startup.low, startup.high,
      spread(fresh, &ChildRun::windowMs).median, spread(fresh, &ChildRun::atlasMs).median);
  std::printf("peak resident memory: %.0f kB at the first frame, %.0f kB after %.0f s of play\n",
              spread(fresh, &ChildRun::firstFrameKb).high, spread(fresh, &ChildRun::playKb).high,
              options.pacerSeconds + 1);
  std::printf(
      "pacer, the real frame with its sleep, 512 x 384: %.3f frames per second, median of %d "
      "(%.3f..%.3f); target 60.0 +/- 0.5: %s\n",
      fps.median, options.rounds, fps.low, fps.high, verdict(sixtyFps(fps.median)));
  // The driver reads LP_NUM_THREADS when it starts, so each count runs in a fresh process.
  std::printf("pacer with LP_NUM_THREADS, frames per second over %.0f s:\n", options.pacerSeconds);
  for (Size size : {Size{1920, 1080}, Size{2560, 1440}}) {
    for (int threads : {1, 2, 4}) {
      double fps = runChild(size, options.pacerSeconds, threads).fps;
      bool target = threads == 2;  // a 2-core machine
      std::printf("  %4d x %4d, %d thread%s: %.2f%s%s\n", size.width, size.height, threads,
                  threads == 1 ? " " : "s", fps, target ? "; target 60.0 +/- 0.5: " : "",
                  target ? verdict(sixtyFps(fps)) : "");
    }
  }
  // 2560 x 1440 on two threads, the game and the composed picture taking turns, each run in a
  // fresh process: the game must hold 60 in every run, where the limit gets about 61.
  std::printf("2560 x 1440, 2 threads, %d runs each, game and limit taking turns:\n",
              options.rounds);
  std::vector<double> game, limit;
  for (int i = 0; i < options.rounds; ++i) {
    game.push_back(runChild({2560, 1440}, options.pacerSeconds, 2).fps);
    limit.push_back(runChild({2560, 1440}, options.pacerSeconds, 2, true).fps);
  }
  Spread g = spread(game), l = spread(limit);
  std::printf(
      "  game %.2f..%.2f frames per second (median %.2f), limit (composed picture) %.2f..%.2f "
      "(median %.2f); every run 60.0 +/- 0.5: %s\n",
      g.low, g.high, g.median, l.low, l.high, l.median,
      verdict(sixtyFps(g.low) && sixtyFps(g.high)));
  return 0;
}
