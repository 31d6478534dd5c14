// Checking a full table of best scores: ten series of an hour each (216,000 frames), every one
// played again from its replay as --scores does before it shows them, against a target of
// 100 ms for the whole table. Each series is lost in its first minute and then waits an hour
// on the loss banner before its last tap: every frame costs the same whatever happens in it,
// since the goo's step scans all 140 squares each frame. Also the same checks one after another
// in this process, for what running them at once gains.
// Usage: scores_bench [rounds]; bench/run runs it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/scores/score_check.h"
#include "shell/scores/score_folder.h"
#include "shell/scores/score_keeper.h"
#include "shell/scores/score_table.h"

namespace {

constexpr uint32_t HourFrames = 60 * 60 * 60;
constexpr double TargetMs = 100;

// A series from seed: the goo released at once, the spill, an hour on the banner, the tap
// that starts over; the loss line comes in the replay's closing frame.
std::string hourReplay(uint32_t seed) {
  std::vector<ReplayTap> taps = {{1, 128, 19}, {HourFrames - 2, 2, 100}};
  return seriesReplayText(seed, taps, HourFrames, GameOutcome{0, 1, 0});
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  char pattern[] = "/tmp/glomba-scores-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  std::string folderPath = std::string(pattern) + "/glomba/";
  std::filesystem::create_directories(folderPath);

  // Each series' total is what its play gives: read back from one sequential check's play.
  ScoreTable table;
  for (uint32_t i = 0; i < ScoreTableSize; ++i) {
    ScoreEntry entry{0,        1,    "2026-12-25T12:00:00Z",
                     1000 + i, true, "series-bench-" + std::to_string(i) + ".rp"};
    std::ofstream(folderPath + entry.replayName) << hourReplay(entry.seed);
    table.entries.push_back(entry);
  }
  ScoreFolder folder;
  std::string why;
  bool missing = false;
  if (!openScoreFolder(folderPath, false, false, folder, why, missing)) {
    std::fprintf(stderr, "scores_bench: %s: %s\n", folderPath.c_str(), why.c_str());
    return 1;
  }
  for (ScoreEntry& entry : table.entries) {
    for (int32_t total = 0; total < 2000; total += 7) {  // the spill's few squares
      entry.total = total;
      if (checkScoreEntry(folder, entry) == Proof::Proven) {
        break;
      }
    }
  }

  std::vector<double> atOnce, oneByOne;
  size_t proven = 0;
  for (int round = 0; round < rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    std::vector<Proof> proofs = checkScoreEntries(folder, table.entries);
    atOnce.push_back(millisecondsSince(start));
    proven = 0;
    for (Proof proof : proofs) {
      proven += proof == Proof::Proven;
    }
    start = std::chrono::steady_clock::now();
    for (const ScoreEntry& entry : table.entries) {
      checkScoreEntry(folder, entry);
    }
    oneByOne.push_back(millisecondsSince(start));
  }
  closeScoreFolder(folder);
  std::filesystem::remove_all(pattern);

  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::printf("== scores_bench: %zu series of %u frames, %d rounds\n", ScoreTableSize, HourFrames,
              rounds);
  std::printf("proven: %zu of %zu\n", proven, ScoreTableSize);
  std::printf("whole table, checked at once:        %.1f ms median (target %.0f ms: %s)\n",
              median(atOnce), TargetMs, median(atOnce) < TargetMs ? "met" : "NOT MET");
  std::printf("whole table, one after another here: %.1f ms median (%.0f ns a frame)\n",
              median(oneByOne), median(oneByOne) * 1e6 / (ScoreTableSize * HourFrames));
  return proven == ScoreTableSize ? 0 : 1;
}
