// Splitting one line of a file the game wrote into its words, strictly: the replays and the
// best scores' table both read their lines through it, so a damaged line is refused alike.
#pragma once

#include <cstddef>
#include <string_view>

// Splits a line at single spaces into exactly count words; false for another count, or for a
// doubled, leading or trailing space.
bool splitWords(std::string_view line, std::string_view* words, size_t count);
