// Glomba's start-up and run: the command line, a replay to check or to show, the seed and the
// recording, window, OpenGL, atlas, projection, welcome text, sound, then one frame per loop
// iteration until the window is closed (in a page, the browser's animation frames call them).
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "game/frame.h"
#include "game/game_state.h"
#include "game/messages.h"
#include "platform/platform.h"
#include "render/atlas.h"
#include "render/font.h"
#include "render/scene.h"
#include "shell/exit_status.h"
#include "shell/options.h"
#include "shell/replay/feeds.h"
#include "shell/replay/recorder.h"
#include "shell/replay/replay_file.h"
#include "shell/replay/verify.h"
#include "shell/scores/score_keeper.h"
#include "shell/scores/score_window.h"
#include "shell/scores/show_scores.h"
#include "shell/seed.h"
#include "shell/standard_streams.h"
#include "shell/version.h"
#include "sound/sound.h"

#ifdef __EMSCRIPTEN__
#include "shell/page.h"
#include "shell/scores/page_scores.h"
#endif

namespace {

void printWelcome() {
  std::printf("\n\nWelcome to Glomba " GLOMBA_VERSION "\nCreated by Orvane\n\n");
  std::printf("The leftmost number is your total score.\n");
  std::printf("The middle number is your score for this level.\n");
  std::printf("The rightmost number is the current level.\n\n");
  std::printf("Press the red timer bar to start the goo right away.\n\n");
}

// A console line as the window shows it: without the program's name in front.
std::string windowLine(const std::string& line) {
  const std::string name = "glomba: ";
  return line.compare(0, name.size(), name) == 0 ? line.substr(name.size()) : line;
}

// The window's icon is a source tile from the game's own art.
void setIconFromArt() {
  constexpr int IconSize = 16;
  uint8_t rgba[IconSize * IconSize * 4];
  decodeAtlasRegion(0, 16, IconSize, rgba);
  setWindowIcon(IconSize, rgba);
}

}  // namespace

int main(int argc, char** argv) {
  ensureStandardDescriptors();
  ignoreBrokenPipes();
  Options options = parseOptions(argc, argv);
  switch (options.action) {
    case Options::Action::ShowHelp:
      std::fputs(usageText(), stdout);
      return statusAfterOutput(ExitSuccess);
    case Options::Action::ShowVersion:
      std::printf("%s\n", versionLine().c_str());
      return statusAfterOutput(ExitSuccess);
    case Options::Action::Refuse:
      std::fprintf(stderr, "%s\n%s", options.error.c_str(), usageText());
      return ExitUsage;
    case Options::Action::ShowScores:
      return showScores();
    case Options::Action::Play:
    case Options::Action::Verify:
      break;
  }

  // Line-buffered even into a pipe, so the loss line shows up when it happens.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);

  // A replay is read and checked whole before anything else, so a bad one opens no window.
  Replay replay;
  const std::string& replayPath =
      options.action == Options::Action::Verify ? options.verifyPath : options.replayPath;
  if (!replayPath.empty()) {
    std::string message;
    bool playable = loadReplay(replayPath, replay, message);
    if (!message.empty()) {
      std::fprintf(stderr, "%s\n", message.c_str());  // the reason, or that it was cut short
    }
    if (!playable) {
      return ExitUsage;
    }
    if (options.action == Options::Action::Play) {
      showMessage("Showing the replay " + replayPath.substr(replayPath.find_last_of('/') + 1));
      if (!message.empty()) {
        showMessage(windowLine(message));  // why it plays only so far
      }
    }
  }
  if (options.action == Options::Action::Verify) {
    std::string message;
    bool reached = verifyReplay(replay, replayPath, message);
    releaseLevel();
    if (!reached) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return statusAfterOutput(ExitReplayDiffers);
    }
    return statusAfterOutput(ExitSuccess);
  }

  // The seed of the run is the one a replay was played with, else the one asked for, else the
  // clock's.
  uint32_t seed = !options.replayPath.empty() ? replay.seed
                  : options.seedGiven         ? options.seed
                  : options.daily             ? dailySeed(std::time(nullptr))
                                              : clockSeed(std::time(nullptr));
  if (!options.recordPath.empty()) {
    std::string message;
    if (!startRecording(options.recordPath, options.force, seed, message)) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return ExitUsage;
    }
  }
  // Where the frames' touch samples come from: the mouse and the keys, or a replay shown in
  // their place; each tap also written to the recording, if one is made.
  ShownReplayFeed shownReplay(replay);
  FrameFeed* feed = options.replayPath.empty() ? static_cast<FrameFeed*>(&liveFeed) : &shownReplay;
  RecordingFeed recording(*feed);
  if (!options.recordPath.empty()) {
    feed = &recording;
  }
  // Each series played here enters the best scores as it ends; one that a replay shown began
  // enters nothing.
  ScoreKeepingFeed scoreKeeping(*feed, seed, options.replayPath.empty() ? 1 : replay.frames);
  bool keepingScores = options.keepScores;
  if (keepingScores) {
    feed = &scoreKeeping;
  }
  showScoresInWindow(keepingScores ? &scoreKeeping : nullptr);

  if (!initWindow(onResize, prevTime, options.fullScreen)) {
    abandonRecording();
    return ExitNoWindow;  // the windowing library's reason is on standard error
  }
  placeRecording();  // play starts: a file the recording replaces is replaced now
  setUpOpenGl();
  createAtlas();
  createFontTexture();
  setIconFromArt();
  applyProjection();
  printWelcome();
  if (!openSound(options.mute)) {
    showMessage("No sound device: playing in silence");
  }
#ifdef __EMSCRIPTEN__
  showScoresInPage();  // before the game starts: each check plays a game in its place
#endif
  startGame(seed);

#ifdef __EMSCRIPTEN__
  runInPage(*feed, options.recordPath);  // in a page, the browser calls the frames from here on
#endif
  while (runFrame(*feed)) {
  }
  finishRecording(gameTick + 1, currentOutcome());  // the frame in which the window closed
  if (keepingScores) {
    scoreKeeping.keepClosedSeries(gameTick + 1);
  }

  closeSound();
  releaseLevel();
  shutDownWindowing();  // GLFW must be shut down on the main thread, after the level objects
  return recordingWhole() ? ExitSuccess : ExitOutputCut;
}
