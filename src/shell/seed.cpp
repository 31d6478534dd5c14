// Seeds from the command line, the date and the clock.
#include "shell/seed.h"

#include <charconv>

bool readSeed(std::string_view text, uint32_t& seed) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != text.npos) {
    return false;
  }
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > UINT32_MAX) {
    return false;
  }
  seed = static_cast<uint32_t>(value);
  return true;
}

uint32_t dailySeed(std::time_t now) {
  const std::tm* day = std::gmtime(&now);
  if (day == nullptr) {
    return 0;  // a clock beyond what the calendar can say
  }
  return static_cast<uint32_t>(day->tm_year + 1900) * 10000u +
         static_cast<uint32_t>(day->tm_mon + 1) * 100u + static_cast<uint32_t>(day->tm_mday);
}

uint32_t clockSeed(std::time_t now) { return static_cast<uint32_t>(now) & 0xFFFFu; }
