// The table's lines: read strictly, so that a damaged line is never taken for an entry.
#include "shell/scores/score_table.h"

#include <algorithm>
#include <charconv>

#include "shell/split_words.h"

namespace {

// Ten digits hold every 32-bit value, and even 9999999999 fits in 64 bits, so the conversion
// cannot overflow. Narrower limits are the caller's to check.
bool readNumber(std::string_view text, uint64_t& value) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != text.npos) {
    return false;
  }
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// "2026-12-25T23:47:22Z": digits where digits go, the separators where they go.
bool isDate(std::string_view text) {
  constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != shape.size()) {
    return false;
  }
  for (size_t i = 0; i < shape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // Shape alone is compared, not the calendar: a slash at index 4 is refused, while any two
    // digits do for a month.
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) {
      return false;
    }
  }
  return true;
}

bool readEntry(std::string_view line, ScoreEntry& entry) {
  std::string_view words[6];
  uint64_t total = 0, level = 0, seed = 0;
  // splitWords goes first because the later tests read the words it fills. Ranges are tested on
  // the 64-bit values, before the casts below could wrap them: a level of 65536 would become 0. A
  // refused line leaves entry untouched.
  if (!splitWords(line, words, 6) || !readNumber(words[0], total) || total > INT32_MAX ||
      !readNumber(words[1], level) || level < 1 || level > UINT16_MAX || !isDate(words[2]) ||
      !readNumber(words[3], seed) || seed > UINT32_MAX ||
      (words[4] != "lost" && words[4] != "closed") || !isSeriesReplayName(words[5])) {
    return false;
  }
  entry.total = static_cast<int32_t>(total);
  entry.level = static_cast<uint16_t>(level);
  entry.date = words[2];
  entry.seed = static_cast<uint32_t>(seed);
  entry.lost = words[4] == "lost";
  entry.replayName = words[5];
  return true;
}

}  // namespace

ScoreTable parseScoreTable(std::string_view text) {
  ScoreTable table;
  int lineNumber = 0;
  while (!text.empty()) {
    size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A last line without a newline takes all that is left; npos + 1 would wrap to 0, remove
    // nothing and loop forever.
    text.remove_prefix(newline == text.npos ? text.size() : newline + 1);
    ++lineNumber;
    ScoreEntry entry;
    if (lineNumber == 1 && line == ScoreTableHeader) {
      continue;
    }
    // A first line that is not the header counts as damaged even if it reads as an entry. Blank
    // lines are dropped, but still counted in the line numbers.
    if (lineNumber > 1 && readEntry(line, entry)) {
      table.entries.push_back(entry);
    } else if (!line.empty()) {
      table.damaged.emplace_back(line);
      table.damagedLineNumbers.push_back(lineNumber);
    }
  }
  // A table edited by hand may be out of order; equal totals keep the file's order.
  std::stable_sort(table.entries.begin(), table.entries.end(),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.total > b.total; });
  return table;
}

std::string formatScoreTable(const ScoreTable& table) {
  std::string text = std::string(ScoreTableHeader) + "\n";
  // The limit cuts from the end, so entries must already be best first; damaged lines do not count
  // towards it.
  for (size_t i = 0; i < table.entries.size() && i < ScoreTableSize; ++i) {
    const ScoreEntry& e = table.entries[i];
    text += std::to_string(e.total) + " " + std::to_string(e.level) + " " + e.date + " " +
            std::to_string(e.seed) + " " + (e.lost ? "lost" : "closed") + " " + e.replayName + "\n";
  }
  for (const std::string& line : table.damaged) {
    text += line + "\n";
  }
  return text;
}

size_t rankForTotal(const ScoreTable& table, int32_t total) {
  size_t rank = 0;
  // Passing equal totals puts a tie below them: against 300, 200, 200, a new 200 gets 3 and a new
  // 250 gets 1.
  while (rank < table.entries.size() && table.entries[rank].total >= total) {
    ++rank;
  }
  return std::min(rank, ScoreTableSize);
}

bool isSeriesReplayName(std::string_view name) {
  constexpr std::string_view prefix = "series-", suffix = ".rp";
  // At exactly ten characters the middle would be empty, so "series-.rp" is refused.
  if (name.size() <= prefix.size() + suffix.size() || name.size() > 64 ||
      name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - suffix.size()) != suffix) {
    return false;
  }
  std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  return std::all_of(middle.begin(), middle.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
  });
}

std::string ordinal(size_t rank) {
  const char* suffix = "th";
  // 11, 12 and 13 keep "th", as does 111 (111 % 100 is 11), while 21 becomes "21st".
  if (rank % 100 < 11 || rank % 100 > 13) {
    suffix = rank % 10 == 1 ? "st" : rank % 10 == 2 ? "nd" : rank % 10 == 3 ? "rd" : "th";
  }
  return std::to_string(rank) + suffix;
}
