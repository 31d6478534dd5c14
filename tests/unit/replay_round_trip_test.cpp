// Replays through the real frame loop: what a recording writes, a recorded game checked again
// without a window, and a replay shown in place of the mouse that hands over to live play.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/frame.h"
#include "game/game_state.h"
#include "game/keyboard.h"
#include "game/level.h"
#include "game/touch_state.h"
#include "platform/platform.h"
#include "shell/replay/feeds.h"
#include "shell/replay/recorder.h"
#include "shell/replay/replay_file.h"
#include "shell/replay/verify.h"
#include "support/game_driver.h"
#include "support/scripted_platform.h"

namespace {

// A feed that gives the same sample every frame and never ends.
class StillFeed : public FrameFeed {
 public:
  explicit StillFeed(const TouchState& touch) : touch_(touch) {}
  bool shown() const override { return false; }
  bool endsIn(uint32_t) override { return false; }
  void sample(uint32_t, TouchState& touch) override { touch = touch_; }

 private:
  TouchState touch_;
};

// What `run` writes to standard error.
template <typename Run>
std::string stderrOf(Run run) {
  testing::internal::CaptureStderr();
  run();
  return testing::internal::GetCapturedStderr();
}

class Replays : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/glomba-replay-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory = pattern;
    path = directory + "/run.rp";
  }
  void TearDown() override {
    abandonRecording();  // closes a recording a failed test left open
    std::remove(path.c_str());
    rmdir(directory.c_str());
  }

  // A fresh game with its recording, as main starts them.
  void startRecordedGame(unsigned seed) {
    std::string message;
    ASSERT_TRUE(startRecording(path, false, seed, message)) << message;
    placeRecording();
    startScriptedGame(seed);
    useFeed(recording);
  }

  // The window closes in the next frame; the recording gets its closing line.
  void closeGame() {
    scripted.closeAtNextSwap = true;
    while (frame()) {
    }
    finishRecording(gameTick + 1, currentOutcome());
  }

  std::string fileText() {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  int filesInDirectory() {
    int count = 0;
    if (DIR* folder = opendir(directory.c_str())) {
      while (dirent* entry = readdir(folder)) {
        count += entry->d_name[0] != '.' || std::string(entry->d_name).size() > 2;
      }
      closedir(folder);
    }
    return count;
  }

  Replay load() {
    Replay replay;
    std::string message;
    EXPECT_TRUE(loadReplay(path, replay, message)) << message;
    return replay;
  }

  // What --verify prints for the file at `file`; the game is left as the check closed it.
  std::string verified(const std::string& file) {
    Replay replay;
    std::string message;
    EXPECT_TRUE(loadReplay(file, replay, message)) << message;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(verifyReplay(replay, file, message)) << message;
    return testing::internal::GetCapturedStdout();
  }
  std::string verified() { return verified(path); }

  RecordingFeed recording{liveFeed};
  std::string directory, path;
};

TEST_F(Replays, ARecordingHoldsTheSeedEachTapWithTheFrameItWasSampledInAndTheClosingFrame) {
  startRecordedGame(7);
  frames(2);
  tapTimerStrip();  // pressed in frame 3: sampled as a tap at its end, on the strip's middle
  frames(100);
  tapSquare(0, 0);  // pressed in frame 105, on the middle of the top-left square
  scripted.button = true;
  frames(5);  // pressed again in frame 107 and held: one tap
  scripted.button = false;
  closeGame();  // frame 112 notices the close
  EXPECT_EQ(fileText(),
            "glomba-replay 2\nseed 7\n3 128 19\n105 34 35\n107 34 35\n"
            "end 112 total 0 level 1 score 6\n");
}

TEST_F(Replays, AnExistingFileIsReplacedOnlyWhenOverwriteIsAskedAndPlayHasStarted) {
  { std::ofstream(path) << "a player's notes\n"; }
  std::string message;
  EXPECT_FALSE(startRecording(path, false, 7, message));
  EXPECT_EQ(message, "glomba: " + path + ": File exists (--force overwrites it)");
  EXPECT_EQ(fileText(), "a player's notes\n");

  // A game that never starts leaves the file as it was, and nothing beside it.
  ASSERT_TRUE(startRecording(path, true, 7, message)) << message;
  EXPECT_EQ(fileText(), "a player's notes\n");
  abandonRecording();
  EXPECT_EQ(fileText(), "a player's notes\n");
  EXPECT_EQ(filesInDirectory(), 1);

  ASSERT_TRUE(startRecording(path, true, 7, message)) << message;
  placeRecording();
  finishRecording(1, {});
  EXPECT_EQ(fileText(), "glomba-replay 2\nseed 7\nend 1 total 0 level 0 score 0\n");
  EXPECT_EQ(filesInDirectory(), 1);

  // A new name that is never played is removed again.
  std::remove(path.c_str());
  ASSERT_TRUE(startRecording(path, false, 7, message)) << message;
  abandonRecording();
  EXPECT_EQ(filesInDirectory(), 0);
}

TEST_F(Replays, ARecordingStopsAtTheLongestReplayThereCanBeAndReadsBackWhole) {
  startRecordedGame(7);
  TouchState touch{};
  touch.tapped = true;
  touch.touchX = 40;
  touch.touchY = 50;
  StillFeed still(touch);
  RecordingFeed atLimit(still);
  std::string said = stderrOf([&] {
    EXPECT_FALSE(atLimit.endsIn(MaxReplayFrames));
    atLimit.sample(MaxReplayFrames, touch);  // the last frame a replay may name
  });
  EXPECT_EQ(said, "");
  said = stderrOf([&] { atLimit.endsIn(MaxReplayFrames + 1); });
  EXPECT_EQ(said, "glomba: " + path +
                      ": the recording stops here: a replay holds at most 5184000 frames (a day "
                      "of play)\n");
  EXPECT_FALSE(recordingWhole());
  atLimit.sample(MaxReplayFrames + 1, touch);
  finishRecording(MaxReplayFrames + 2, currentOutcome());
  EXPECT_EQ(fileText(), "glomba-replay 2\nseed 7\n5184000 40 50\n");
  Replay replay = load();
  EXPECT_TRUE(replay.cutShort);
  ASSERT_EQ(replay.taps.size(), 1u);
  EXPECT_EQ(replay.taps[0].frame, MaxReplayFrames);
}

TEST_F(Replays, AWriteThatFailsStopsTheRecordingAtItsLastWholeLineAndSaysSo) {
  startRecordedGame(7);
  // Files may grow no further than the header and the seed already written, so the first tap's
  // line cannot be written (as on a full disk).
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit unlimited = limit;
  limit.rlim_cur = fileText().size();
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Standard error goes to a pipe meanwhile: a capture file would be held to the limit too.
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  int savedStderr = dup(STDERR_FILENO);
  std::fflush(stderr);
  dup2(errors[1], STDERR_FILENO);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  tapTimerStrip();
  setrlimit(RLIMIT_FSIZE, &unlimited);
  std::fflush(stderr);
  dup2(savedStderr, STDERR_FILENO);
  close(savedStderr);
  close(errors[1]);
  std::signal(SIGXFSZ, oldHandler);
  char text[512];
  ssize_t length = read(errors[0], text, sizeof text);
  close(errors[0]);
  std::string said(text, length > 0 ? static_cast<size_t>(length) : 0);

  EXPECT_EQ(said, "glomba: " + path + ": the recording stops here: File too large\n");
  EXPECT_FALSE(recordingWhole());
  frames(10);
  closeGame();
  EXPECT_EQ(fileText(), "glomba-replay 2\nseed 7\n");
  EXPECT_FALSE(recordingWhole()) << "the closing line must not make the recording whole again";

  std::remove(path.c_str());
  startRecordedGame(8);  // the next recording starts whole
  EXPECT_TRUE(recordingWhole());
}

// Random presses and releases over the whole screen: levels lost, banners, series started over.
void playRandomly(int frameCount, std::mt19937& mouse) {
  std::uniform_int_distribution<int> x(0, VirtualScreenWidth), y(0, VirtualScreenHeight);
  for (int i = 0; i < frameCount; ++i) {
    if (mouse() % 4 == 0) {
      scripted.button = !scripted.button;
      scripted.pointerX = x(mouse);
      scripted.pointerY = y(mouse);
    }
    frame();
  }
}

// What the rules know at the end of a game.
std::string rulesState() {
  std::ostringstream state;
  state << "level " << level << " state " << levelState << " total " << totalScore << " score "
        << levelScore << " queue " << pipeList->count << " timer " << grid->timer << " board";
  for (int i = 0; i < BoardColumns * BoardRows; ++i) {
    state << ' ' << int(grid->cells[i].type) << '/' << int(grid->cells[i].fillA);
  }
  return state.str();
}

TEST_F(Replays, AVerifiedRecordingPrintsWhatThePlayedGamePrintedThenItsOutcome) {
  startRecordedGame(4242);
  std::mt19937 mouse(99);
  testing::internal::CaptureStdout();
  unsigned levelsPlayed = 0, highestLevel = 0;
  for (int i = 0; i < 20000; ++i) {
    levelsPlayed += levelState == LevelStartDue;
    playRandomly(1, mouse);
    highestLevel = std::max<unsigned>(highestLevel, level);
  }
  closeGame();
  std::string played = testing::internal::GetCapturedStdout();
  std::string closedIn = rulesState();
  ASSERT_NE(played.find("You died. Score: "), std::string::npos) << "no series was lost";
  std::string outcome = "Replay checked: frames 20001, levels played " +
                        std::to_string(levelsPlayed) + ", highest level " +
                        std::to_string(highestLevel) + ", total " + std::to_string(totalScore) +
                        ", level score " + std::to_string(levelScore) + "\n";
  EXPECT_EQ(verified(), played + outcome);
  EXPECT_EQ(rulesState(), closedIn);
}

TEST_F(Replays, AReplayOfTheFirstVersionStillVerifiesAsItDidWhenItWasMade) {
  // Recorded before the game had its own generator; this is what checking it printed then.
  EXPECT_EQ(verified(GLOMBA_TEST_FIXTURES "/version1.rp"),
            "You died. Score: 6\nYou died. Score: 5\n"
            "Replay checked: frames 900, levels played 3, highest level 1, total 0, "
            "level score 7\n");
}

TEST_F(Replays, AReplayWhosePlayDoesNotReachTheOutcomeItClaimsFailsItsCheck) {
  startRecordedGame(40213);
  frames(2);
  tapTimerStrip();
  frames(400);
  tapSquare(3, 3);
  closeGame();
  std::string text = fileText();
  size_t total = text.find(" total ");
  ASSERT_NE(total, std::string::npos) << text;
  std::string claimed =
      text.substr(0, total) + " total 999 level 1 score " + std::to_string(levelScore) + "\n";
  { std::ofstream(path) << claimed; }

  Replay replay = load();
  std::string message;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(verifyReplay(replay, path, message));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(message, "glomba: " + path + ": the replay claims total 999, level 1, level score " +
                         std::to_string(levelScore) + ", but its play gives total " +
                         std::to_string(totalScore) + ", level 1, level score " +
                         std::to_string(levelScore));
}

TEST_F(Replays, AShownReplayIgnoresTheMouseAndEndsInTheStateThePlayedGameClosedIn) {
  startRecordedGame(31);
  std::mt19937 playerMouse(5);
  testing::internal::CaptureStdout();
  playRandomly(3000, playerMouse);
  closeGame();
  std::string played = testing::internal::GetCapturedStdout();
  std::string closedIn = rulesState();
  Replay replay = load();
  ASSERT_EQ(replay.frames, 3001u);
  ASSERT_GT(replay.taps.size(), 100u);

  ShownReplayFeed shown(replay);
  startScriptedGame(replay.seed);
  useFeed(shown);
  std::mt19937 otherMouse(6);
  testing::internal::CaptureStdout();
  playRandomly(3000, otherMouse);
  scripted.closeAtNextSwap = true;
  EXPECT_FALSE(frame());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), played);
  EXPECT_EQ(rulesState(), closedIn);
}

// Random keys, and now and then a pause of a few frames, resumed with P.
void playWithKeys(int frameCount, std::mt19937& keyboard) {
  const Key keys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Space, Key::Enter};
  for (int i = 0; i < frameCount; ++i) {
    if (keyboard() % 3 == 0) {
      scripted.keys.push_back(keys[keyboard() % 6]);
    }
    if (keyboard() % 200 == 0) {
      scripted.keys.push_back(Key::Pause);
    }
    frame();
    if (gamePaused) {
      frames(1 + static_cast<int>(keyboard() % 30));
      scripted.keys = {Key::Pause};
      frame();
    }
  }
}

TEST_F(Replays, AGamePlayedWithTheKeysAndPausedRecordsVerifiesAndReplaysAsOnePlayedWithTheMouse) {
  startRecordedGame(777);
  std::mt19937 keyboard(3);
  testing::internal::CaptureStdout();
  unsigned levelsPlayed = 0, highestLevel = 0;
  for (int i = 0; i < 20000; ++i) {
    levelsPlayed += levelState == LevelStartDue;
    playWithKeys(1, keyboard);
    highestLevel = std::max<unsigned>(highestLevel, level);
  }
  closeGame();
  std::string played = testing::internal::GetCapturedStdout();
  std::string closedIn = rulesState();
  ASSERT_NE(played.find("You died. Score: "), std::string::npos) << "no series was lost";
  ASSERT_GT(scripted.waits.size(), 100u) << "the game was hardly ever paused";
  Replay replay = load();
  ASSERT_EQ(replay.frames, 20001u);  // paused frames are not counted
  ASSERT_GT(replay.taps.size(), 1000u);
  std::string outcome = "Replay checked: frames 20001, levels played " +
                        std::to_string(levelsPlayed) + ", highest level " +
                        std::to_string(highestLevel) + ", total " + std::to_string(totalScore) +
                        ", level score " + std::to_string(levelScore) + "\n";
  EXPECT_EQ(verified(), played + outcome);

  // Shown without a key pressed, the replay ends where the played game closed.
  ShownReplayFeed shown(replay);
  startScriptedGame(replay.seed);
  useFeed(shown);
  testing::internal::CaptureStdout();
  frames(20000);
  scripted.closeAtNextSwap = true;
  EXPECT_FALSE(frame());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), played);
  EXPECT_EQ(rulesState(), closedIn);
}

TEST_F(Replays, AGameClosedWhilePausedVerifiesToTheOutcomeItClosedWith) {
  startRecordedGame(12);
  frames(10);
  tapTimerStrip();
  frames(55);
  scripted.keys = {Key::Pause};
  frame();  // frame 68
  frames(20);
  ASSERT_TRUE(gamePaused);
  closeGame();
  testing::internal::CaptureStdout();
  Replay replay = load();
  std::string message;
  bool same = verifyReplay(replay, path, message);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(same) << message;
  // Closed in the frame after the last one played: the paused ones do not count.
  EXPECT_NE(printed.find("Replay checked: frames 69,"), std::string::npos) << printed;
}

TEST_F(Replays, WhenAShownReplayEndsTheMouseTakesOverAndAHeldButtonGivesNoTap) {
  { std::ofstream(path) << "glomba-replay 1\nseed 3\n10 34 35\nend 40\n"; }
  Replay replay = load();
  ShownReplayFeed shown(replay);
  startScriptedGame(replay.seed);
  useFeed(shown);
  for (int i = 0; i < 17; ++i) {
    tapTimerStrip();  // ignored: the replay's taps stand in for the mouse
  }
  EXPECT_FALSE(grid->flowStarted);
  EXPECT_EQ(levelScore, -1);  // the replay's tap laid a piece on the top-left square
  EXPECT_NE(grid->cell(0, 0).type, 0);

  scripted.button = true;  // pressed on the strip before the end and held past it
  scripted.pointerX = 128;
  scripted.pointerY = 19;
  frames(10);
  EXPECT_FALSE(grid->flowStarted);
  scripted.button = false;
  frame();
  tapTimerStrip();
  EXPECT_TRUE(grid->flowStarted);
}

}  // namespace
