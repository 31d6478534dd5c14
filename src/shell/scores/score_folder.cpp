// The best scores' folder's operations that are the same on every system, built on the few
// calls each system's own file makes (score_folder_posix.cpp, score_folder_windows.cpp).
#include "shell/scores/score_folder.h"

#include <cerrno>
#include <cstring>
#include <random>

std::string scoreBesideName() {
  static std::random_device entropy;
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name = ".scores-new-";
  for (int i = 0; i < 12; ++i) {
    name += digits[entropy() % 36];
  }
  return name;
}

bool readScoreFile(const ScoreFolder& folder, const char* name, std::string& text, bool& missing,
                   std::string& why) {
  text.clear();
  missing = false;
  std::FILE* in = openScoreFile(folder, name);
  if (in == nullptr) {
    missing = errno == ENOENT;
    why = errno == ELOOP    ? "a link, which the game never follows"
          : errno == EINVAL ? "not a regular file"
                            : std::strerror(errno);
    return false;
  }
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
    text.append(chunk, got);
  }
  bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    why = std::strerror(EIO);
  }
  return !failed;
}
