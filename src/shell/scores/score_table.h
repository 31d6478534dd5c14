// The table of best scores as text: one line per series, best first, and what it takes to
// place a new series in it. Pure: the files are score_folder's.
//
//   glomba-scores 1
//   312 3 2026-12-25T23:47:22Z 40213 lost series-20261225T234722Z-1.rp
//   TOTAL LEVEL DATE SEED END REPLAY
//
// TOTAL the series' total, LEVEL the highest level it reached, DATE when it ended (UTC, ISO
// 8601), SEED the seed it was played from, END "lost" or "closed" (the window was closed
// mid-series), REPLAY the name of its replay file beside the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* ScoreTableHeader = "glomba-scores 1";
constexpr size_t ScoreTableSize = 10;  // the best totals kept

struct ScoreEntry {
  int32_t total = 0;
  uint16_t level = 0;  // the highest level the series reached
  std::string date;    // "2026-12-25T23:47:22Z"
  uint32_t seed = 0;
  bool lost = true;        // false: cut short by closing the window
  std::string replayName;  // its replay, a name the game made in the table's folder
};

struct ScoreTable {
  std::vector<ScoreEntry> entries;  // best first; among equal totals the earlier first
  // Lines that could not be read, as they stand: kept at the end of every rewrite, so that no
  // entry is ever lost to a damaged line.
  std::vector<std::string> damaged;
  std::vector<int> damagedLineNumbers;  // where each was, for the message naming it
};

// Reads the table's text. A line that is not an entry (or a first line that is not the header)
// goes to damaged. Entries come out best first.
ScoreTable parseScoreTable(std::string_view text);

// The table's text, header first, then at most ScoreTableSize entries, then the damaged lines.
std::string formatScoreTable(const ScoreTable& table);

// Where a new series with this total would rank, from 0; ScoreTableSize if it would not make
// the table. A tie goes to the entry already there.
size_t rankForTotal(const ScoreTable& table, int32_t total);

// Whether a name is one the game gives a replay in the folder: "series-", letters, digits and
// dashes, ".rp"; never a path, never hidden. Names read from the table are checked with it
// before any file is opened or removed by them.
bool isSeriesReplayName(std::string_view name);

// "1st", "2nd", "3rd", "4th", ... for a rank counted from 1.
std::string ordinal(size_t rank);
