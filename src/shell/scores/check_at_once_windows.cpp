// Running the checks on Windows, which cannot give a process a copy of the running game (there
// is no fork): each check runs here, one after another, where that is allowed; where it is not
// (a game is being played in this process), it is reported as not checked.
#include "shell/scores/score_check.h"

std::vector<uint8_t> runAtOnce(size_t count, uint8_t (*job)(size_t i, const void* context),
                               const void* context, bool orHere, uint8_t failed) {
  std::vector<uint8_t> results(count, failed);
  if (orHere) {
    for (size_t i = 0; i < count; ++i) {
      results[i] = job(i, context);
    }
  }
  return results;
}
