// The page's table: checked in the game's own process before play starts, then handed to the
// page as JSON through the page's bridge. The page keeps the files in its storage
// (web/scores.js).
#include "shell/scores/page_scores.h"

#include <string>
#include <vector>

#include "platform/page_bridge.h"
#include "shell/scores/score_check.h"
#include "shell/scores/score_folder.h"
#include "shell/scores/score_keeper.h"
#include "shell/scores/score_table.h"

namespace {

// A JSON string: the game's own names and dates need no escapes but these.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace

void showScoresInPage() {
  scoresChanged = pageSaveScores;
  std::string path, why, text;
  ScoreFolder folder;
  bool missing = false;
  if (!scoreFolderPath(path, why) || !openScoreFolder(path, false, false, folder, why, missing)) {
    pageShowScores("[]");
    return;
  }
  readScoreFile(folder, "scores", text, missing, why);
  ScoreTable table = parseScoreTable(text);
  if (table.entries.size() > ScoreTableSize) {
    table.entries.resize(ScoreTableSize);
  }
  std::vector<Proof> proofs = checkScoreEntries(folder, table.entries);
  closeScoreFolder(folder);
  std::string json = "[";
  for (size_t i = 0; i < table.entries.size(); ++i) {
    const ScoreEntry& e = table.entries[i];
    rememberProof(e.replayName, proofs[i]);
    json +=
        std::string(i > 0 ? "," : "") + "{\"total\":" + std::to_string(e.total) +
        ",\"level\":" + std::to_string(e.level) + ",\"date\":" + quoted(e.date) +
        ",\"seed\":" + std::to_string(e.seed) + ",\"end\":" + (e.lost ? "\"lost\"" : "\"closed\"") +
        ",\"proven\":" + (proofs[i] == Proof::Proven ? "true" : "false") +
        ",\"why\":" + quoted(proofText(proofs[i])) + ",\"replay\":" + quoted(e.replayName) + "}";
  }
  pageShowScores((json + "]").c_str());
}
