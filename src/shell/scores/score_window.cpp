// The table as the window shows it: read and checked each time the panel opens (in processes
// of their own, never in the game being played), and the banner's note from the totals read
// once per loss.
#include "shell/scores/score_window.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/frame.h"
#include "game/panel.h"
#include "shell/scores/score_check.h"
#include "shell/scores/score_folder.h"
#include "shell/scores/score_keeper.h"
#include "shell/scores/score_table.h"

namespace {

const ScoreKeepingFeed* keeping = nullptr;

// The table as it stands now, unchecked; false when it cannot be read.
bool readTable(ScoreFolder& folder, ScoreTable& table) {
  std::string path, why, text;
  bool missing = false;
  if (!scoreFolderPath(path, why) || !openScoreFolder(path, false, false, folder, why, missing)) {
    return missing;
  }
  if (!readScoreFile(folder, "scores", text, missing, why) && !missing) {
    return false;
  }
  table = parseScoreTable(text);
  return true;
}

// At most MostPanelLines: the title, the columns, ten entries (or nine and the count of the
// unproven, for which the table has room only when fewer than ten are proven), and the close.
std::vector<std::string> panelLines() {
  std::vector<std::string> lines = {"Best scores, checked by their replays"};
  ScoreFolder folder;
  ScoreTable table;
  if (!readTable(folder, table)) {
    lines.push_back("The table cannot be read.");
  }
  if (table.entries.size() > ScoreTableSize) {
    table.entries.resize(ScoreTableSize);
  }
  std::vector<Proof> proofs = checkScoreEntries(folder, table.entries, true);
  closeScoreFolder(folder);
  if (table.entries.empty()) {
    lines.push_back("None yet: a series enters when it");
    lines.push_back("is lost or its window is closed.");
  }
  if (!table.entries.empty()) {
    lines.push_back("  #   total level date             seed");
  }
  size_t rank = 0, unproven = 0;
  char line[64];
  for (size_t i = 0; i < table.entries.size(); ++i) {
    const ScoreEntry& e = table.entries[i];
    if (proofs[i] != Proof::Proven) {
      ++unproven;
      continue;
    }
    std::snprintf(line, sizeof line, "%3zu %7d %5u %.10s %10u", ++rank, e.total, e.level,
                  e.date.c_str(), e.seed);
    lines.push_back(line);
  }
  if (unproven > 0) {
    lines.push_back(std::to_string(unproven) + " unproven: see glomba --scores");
  }
  lines.push_back("Any key or click closes this.");
  return lines;
}

// The table as it stood at the loss, read once for each series the banner shows the end of.
ScoreTable tableAtLoss;
uint32_t seriesRead = UINT32_MAX;  // the keeper's count of series ended when it was read
int32_t noteTotal = -1;            // the total the note was made for
std::string note;

const char* bannerNote(int32_t total) {
  if (!keeping->keeps() || !keeping->seriesIsOwn() || total <= 0) {
    return nullptr;
  }
  if (seriesRead != keeping->seriesEnded) {
    seriesRead = keeping->seriesEnded;
    ScoreFolder folder;
    tableAtLoss = ScoreTable{};
    readTable(folder, tableAtLoss);
    closeScoreFolder(folder);
    noteTotal = -1;
  }
  if (total != noteTotal) {
    noteTotal = total;
    size_t rank = rankForTotal(tableAtLoss, total);
    note = rank < ScoreTableSize ? "New best: " + ordinal(rank + 1) : "";
  }
  return note.empty() ? nullptr : note.c_str();
}

}  // namespace

void showScoresInWindow(const ScoreKeepingFeed* keeper) {
  keeping = keeper;
  scoresPanelLines = panelLines;
  if (keeper != nullptr) {
    lossBannerNote = bannerNote;
  }
}
