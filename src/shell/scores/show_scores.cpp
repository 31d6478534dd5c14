// The printed table. Proven entries are ranked among themselves; entries that their replays do
// not prove are listed apart below them, with the reason and no rank, so that an edited or
// orphaned line can never stand among the proven.
#include "shell/scores/show_scores.h"

#include <cstdio>
#include <string>

#include "shell/exit_status.h"
#include "shell/printable.h"
#include "shell/scores/score_check.h"
#include "shell/scores/score_folder.h"
#include "shell/scores/score_table.h"
#include "shell/standard_streams.h"

namespace {

// The rank is text so that an unranked entry can show a dash. The folder is printed straight
// before the replay's name, so it must bring its own trailing separator.
void printEntry(const std::string& rank, const ScoreEntry& e, const char* proof,
                const std::string& folder) {
  std::printf("%4s %8d %5u  %-20s  %10u  %-6s  %-8s  %s%s\n", rank.c_str(), e.total, e.level,
              e.date.c_str(), e.seed, e.lost ? "lost" : "closed", proof, folder.c_str(),
              e.replayName.c_str());
}

}  // namespace

int showScores() {
  std::string folderPath, why;
  if (!scoreFolderPath(folderPath, why)) {
    std::printf("No best scores: %s.\n", why.c_str());
    return statusAfterOutput(ExitSuccess);
  }
  const std::string path = printable(folderPath);  // as the messages name it
  ScoreFolder folder;
  bool missing = false;
  std::string text;
  // A missing folder or table is no error: text stays empty, parses to no entries and ends in the
  // "none yet" line. Other failures are named on standard error, then take the same path.
  if (!openScoreFolder(folderPath, false, false, folder, why, missing)) {
    if (!missing) {
      std::fprintf(stderr, "glomba: %s: %s\n", path.c_str(), why.c_str());
    }
  } else if (!readScoreFile(folder, "scores", text, missing, why) && !missing) {
    std::fprintf(stderr, "glomba: %sscores: %s\n", path.c_str(), why.c_str());
  }
  ScoreTable table = parseScoreTable(text);
  for (int line : table.damagedLineNumbers) {
    std::fprintf(stderr, "glomba: %sscores: line %d is not an entry: skipped\n", path.c_str(),
                 line);
  }
  // The parser keeps every entry it can read, sorted best first, so this drops the lowest totals
  // before any replay is checked.
  if (table.entries.size() > ScoreTableSize) {
    table.entries.resize(ScoreTableSize);
  }
  // The proofs are matched to the entries by index, so the entries must not be reordered or
  // resized after this. The folder stays open until the check is done.
  std::vector<Proof> proofs = checkScoreEntries(folder, table.entries);
  closeScoreFolder(folder);

  std::printf("Best scores in %s, each checked against its replay:\n", path.c_str());
  if (table.entries.empty()) {
    std::printf("none yet: a series enters when it is lost or its window is closed.\n");
    return statusAfterOutput(ExitSuccess);
  }
  std::printf("%4s %8s %5s  %-20s  %10s  %-6s  %-8s  %s\n", "rank", "total", "level", "date (UTC)",
              "seed", "end", "proof", "replay");
  // Only proven entries advance the rank: proven, unproven, proven gives ranks 1 and 2. The final
  // count of 2, below the 3 entries, then shows that some are left for the unproven list.
  size_t rank = 0;
  for (size_t i = 0; i < table.entries.size(); ++i) {
    if (proofs[i] == Proof::Proven) {
      printEntry(std::to_string(++rank), table.entries[i], "proven", path);
    }
  }
  if (rank < table.entries.size()) {
    std::printf("Unproven, not ranked:\n");
    for (size_t i = 0; i < table.entries.size(); ++i) {
      if (proofs[i] != Proof::Proven) {
        printEntry("-", table.entries[i], "unproven", path);
        std::printf("       (%s)\n", proofText(proofs[i]));
      }
    }
  }
  // Unproven entries do not change the status.
  return statusAfterOutput(ExitSuccess);
}
