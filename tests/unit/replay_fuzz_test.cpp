// The replay reader against random and mutated files: it never crashes, refuses with one
// printable line, and whatever it accepts is a replay the game can play. By default a short run;
// the long one is part of tools/fuzz (GLOMBA_FUZZ_SEEDS files of each kind).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "game/touch_state.h"
#include "shell/replay/replay_file.h"
#include "shell/replay/verify.h"

namespace {

long casesFromEnvironment() {
  const char* text = std::getenv("GLOMBA_FUZZ_SEEDS");
  long cases = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
  return cases > 0 ? cases : 200;
}

// A replay as the game writes it: taps in rising frames, then the closing line.
std::string wellFormed(std::mt19937& random) {
  std::string text = "glomba-replay 1\nseed " + std::to_string(random() % 65536) + "\n";
  uint32_t frame = 0;
  int taps = static_cast<int>(random() % 40);
  for (int i = 0; i < taps; ++i) {
    frame += 2 + random() % 300;
    text += std::to_string(frame) + " " + std::to_string(random() % 257) + " " +
            std::to_string(random() % 193) + "\n";
  }
  return text + "end " + std::to_string(frame + 1 + random() % 500) + "\n";
}

// Bytes flipped, dropped, doubled or cut, and lines swapped in.
std::string mutated(std::string text, std::mt19937& random) {
  const std::string pieces[] = {"\n",
                                " ",
                                "-",
                                "0",
                                "9999999999",
                                "end ",
                                "\r",
                                std::string(1, '\0'),
                                "glomba-replay 1\n",
                                "4294967296"};
  int changes = 1 + static_cast<int>(random() % 6);
  for (int i = 0; i < changes && !text.empty(); ++i) {
    size_t at = random() % text.size();
    switch (random() % 5) {
      case 0:
        text[at] = static_cast<char>(random() % 256);
        break;
      case 1:
        text.erase(at, 1 + random() % 8);
        break;
      case 2:
        text.insert(at, pieces[random() % std::size(pieces)]);
        break;
      case 3:
        text.insert(at, text.substr(at, random() % 40));
        break;
      case 4:
        text.resize(at);
        break;
    }
  }
  return text;
}

std::string noise(std::mt19937& random) {
  std::string text(random() % 2000, '\0');
  for (char& c : text) {
    c = static_cast<char>(random() % 4 == 0 ? '\n' : random() % 256);
  }
  return text;
}

// Reads text; checks what any answer must be. A short accepted replay is also played.
void check(const std::string& text) {
  std::FILE* in = text.empty() ? std::fopen("/dev/null", "r")
                               : fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  ASSERT_NE(in, nullptr);
  Replay replay;
  std::string message;
  bool playable = readReplay(in, "f.rp", replay, message);
  std::fclose(in);
  for (char c : message) {
    ASSERT_TRUE(c >= ' ' && c < 127) << "unprintable byte in: " << message;
  }
  if (!playable) {
    ASSERT_EQ(message.rfind("glomba: f.rp: line ", 0), 0u) << message;
    return;
  }
  ASSERT_EQ(replay.cutShort, !message.empty()) << message;
  uint32_t last = 0;
  for (const ReplayTap& tap : replay.taps) {
    ASSERT_GT(tap.frame, last);
    ASSERT_TRUE(tap.x >= 0 && tap.x <= VirtualScreenWidth && tap.y >= 0 &&
                tap.y <= VirtualScreenHeight);
    last = tap.frame;
  }
  ASSERT_GT(replay.frames, last);
  ASSERT_LE(replay.frames, MaxReplayFrames + 2);
  if (replay.frames <= 20000) {
    testing::internal::CaptureStdout();
    std::string why;
    verifyReplay(replay, "run.rp", why);
    std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_NE(printed.find("Replay checked: frames " + std::to_string(replay.frames) + ","),
              std::string::npos)
        << printed;
  }
}

TEST(ReplayFuzz, RandomAndMutatedReplaysAreReadSafely) {
  long cases = casesFromEnvironment();
  for (long seed = 1; seed <= cases; ++seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    std::string good = wellFormed(random);
    SCOPED_TRACE("seed " + std::to_string(seed));
    check(good);
    check(mutated(good, random));
    check(noise(random));
    if (testing::Test::HasFatalFailure()) {
      return;
    }
  }
}

}  // namespace
