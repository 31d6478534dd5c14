// Splitting a line into its words, exactly as many as the line's kind has.
#include "shell/split_words.h"

bool splitWords(std::string_view line, std::string_view* words, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    size_t space = line.find(' ');
    bool last = i + 1 == count;
    if (last != (space == std::string_view::npos)) {
      return false;
    }
    words[i] = line.substr(0, space);
    if (words[i].empty()) {
      return false;
    }
    line.remove_prefix(last ? line.size() : space + 1);
  }
  return true;
}
