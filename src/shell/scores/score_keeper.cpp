// Entering series in the table: the replay first, the table after, so that a table never
// names a replay that is not there yet.
#include "shell/scores/score_keeper.h"

#include <algorithm>
#include <cstdio>

#include "game/game_state.h"
#include "game/touch_state.h"
#include "shell/printable.h"
#include "shell/replay/recorder.h"
#include "shell/scores/score_folder.h"

void (*scoresChanged)() = nullptr;

namespace {

constexpr size_t TapsHeld = 1 << 16;  // held from the start, so play does not allocate for them

std::string utcDate(std::time_t when, const char* format) {
  char text[32] = "";
  if (const std::tm* t = std::gmtime(&when)) {
    std::strftime(text, sizeof text, format, t);
  }
  return text;
}

// Whether any line of the new table still names the replay.
bool stillNamed(const ScoreTable& table, const std::string& name) {
  for (size_t i = 0; i < table.entries.size() && i < ScoreTableSize; ++i) {
    if (table.entries[i].replayName == name) {
      return true;
    }
  }
  return std::any_of(table.damaged.begin(), table.damaged.end(),
                     [&name](const std::string& line) { return line.find(name) != line.npos; });
}

}  // namespace

std::string seriesReplayText(uint32_t seed, const std::vector<ReplayTap>& taps, uint32_t frames,
                             const GameOutcome& closing) {
  std::string text = std::string(ReplayHeader) + "\nseed " + std::to_string(seed) + "\n";
  char line[MaxReplayLine];
  for (const ReplayTap& tap : taps) {
    if (tap.frame < frames) {
      text.append(line, static_cast<size_t>(std::snprintf(line, sizeof line, "%u %d %d\n",
                                                          tap.frame, tap.x, tap.y)));
    }
  }
  text.append(line, static_cast<size_t>(formatClosingLine(line, frames, closing)));
  return text;
}

size_t enterSeries(const std::string& folderPath, ScoreEntry entry, const std::string& replayText,
                   std::time_t when, std::string& why, std::vector<std::string>& warnings) {
  ScoreFolder folder;
  bool missing = false;
  if (!openScoreFolder(folderPath, true, true, folder, why, missing)) {
    return 0;
  }
  std::string text;
  if (!readScoreFile(folder, "scores", text, missing, why) && !missing) {
    why = "its table cannot be read: " + why;
    closeScoreFolder(folder);
    return 0;
  }
  ScoreTable table = parseScoreTable(text);
  for (int line : table.damagedLineNumbers) {
    warnings.push_back("glomba: " + printable(folderPath) + "scores: line " + std::to_string(line) +
                       " is not an entry: skipped, and kept in the table as it is");
  }
  size_t rank = rankForTotal(table, entry.total);
  if (rank == ScoreTableSize) {
    why.clear();  // not among the best: nothing to write, and nothing wrong
    closeScoreFolder(folder);
    return 0;
  }
  entry.date = utcDate(when, "%Y-%m-%dT%H:%M:%SZ");
  // The replay under a new name: the end's date, then the first number free.
  bool written = false, taken = true;
  for (int n = 1; !written && taken && n < 1000; ++n) {
    entry.replayName =
        "series-" + utcDate(when, "%Y%m%dT%H%M%SZ") + "-" + std::to_string(n) + ".rp";
    written = writeScoreFile(folder, entry.replayName.c_str(), replayText, false, taken, why);
  }
  if (!written) {
    why = "the series' replay cannot be written: " + why;
    closeScoreFolder(folder);
    return 0;
  }
  table.entries.insert(table.entries.begin() + static_cast<std::ptrdiff_t>(rank), entry);
  if (!writeScoreFile(folder, "scores", formatScoreTable(table), true, taken, why)) {
    why = "the table cannot be written: " + why;
    removeScoreFile(folder, entry.replayName.c_str());
    closeScoreFolder(folder);
    return 0;
  }
  // Entries pushed out of the table take their replays with them, once the table is in place.
  for (size_t i = ScoreTableSize; i < table.entries.size(); ++i) {
    const std::string& name = table.entries[i].replayName;
    if (isSeriesReplayName(name) && !stillNamed(table, name)) {
      removeScoreFile(folder, name.c_str());
    }
  }
  closeScoreFolder(folder);
  return rank + 1;
}

ScoreKeepingFeed::ScoreKeepingFeed(FrameFeed& inner, uint32_t seed, uint32_t ownPlayFrom)
    : inner_(inner), seed_(seed), ownPlayFrom_(ownPlayFrom) {
  taps_.reserve(TapsHeld);
}

void ScoreKeepingFeed::sample(uint32_t frame, TouchState& touch) {
  inner_.sample(frame, touch);
  if (touch.tapped) {
    taps_.push_back(
        {frame, static_cast<int16_t>(touch.touchX), static_cast<int16_t>(touch.touchY)});
  }
  // The next frame's level step reports the lost series, and starts level 1 afresh.
  if (levelState == LevelStartDue && !survived) {
    keep(true, frame + 1, totalScore + std::max(levelScore, 0), level, GameOutcome{0, 1, 0});
  }
}

void ScoreKeepingFeed::keepClosedSeries(uint32_t frames) {
  keep(false, frames, totalScore + std::max(levelScore, 0), level,
       GameOutcome{totalScore, level, levelScore});
}

void ScoreKeepingFeed::keep(bool lost, uint32_t frames, int32_t total, uint16_t highest,
                            const GameOutcome& closing) {
  lastRank = 0;
  ++seriesEnded;
  bool own = seriesIsOwn();
  seriesFrom_ = frames;  // a lost series' last frame starts the next one at level 1
  // A series that scored nothing is no best score, and a replay holds at most a day of play.
  if (!own || givenUp_ || total <= 0 || frames > MaxReplayFrames) {
    return;
  }
  std::string folder, why;
  std::vector<std::string> warnings;
  if (scoreFolderPath(folder, why)) {
    ScoreEntry entry;
    entry.total = total;
    entry.level = highest;
    entry.seed = seed_;
    entry.lost = lost;
    lastRank = enterSeries(folder, entry, seriesReplayText(seed_, taps_, frames, closing),
                           std::time(nullptr), why, warnings);
    if (lastRank > 0 && scoresChanged != nullptr) {
      scoresChanged();
    }
  }
  for (const std::string& warning : warnings) {
    std::fprintf(stderr, "%s\n", warning.c_str());
  }
  if (lastRank == 0 && !why.empty()) {
    std::fprintf(stderr, "glomba: %s%sno best scores are kept: %s\n", printable(folder).c_str(),
                 folder.empty() ? "" : ": ", why.c_str());
    givenUp_ = true;
  }
}
