// Running the checks at once on POSIX systems: one fork(2) per check, its one byte of result
// sent back through a pipe. The child has its own copy of the game, so a check played there
// moves nothing in the game that asked for it.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "shell/scores/score_check.h"

namespace {

struct Child {
  pid_t pid = -1;
  int pipe = -1;  // its result comes through here
};

}  // namespace

std::vector<uint8_t> runAtOnce(size_t count, uint8_t (*job)(size_t i, const void* context),
                               const void* context, bool orHere, uint8_t failed) {
  auto here = [&](size_t i) { return orHere ? job(i, context) : failed; };
  std::vector<uint8_t> results(count, 0);
  std::vector<Child> children(count);
  for (size_t i = 0; i < count; ++i) {
    int ends[2];
    if (pipe(ends) != 0) {
      results[i] = here(i);
      continue;
    }
    pid_t pid = fork();
    if (pid == 0) {
      close(ends[0]);
      uint8_t result = job(i, context);
      ssize_t sent = write(ends[1], &result, 1);
      _exit(sent == 1 ? 0 : 1);  // no exit handlers, no buffers of the parent's flushed twice
    }
    close(ends[1]);
    if (pid < 0) {
      close(ends[0]);
      results[i] = here(i);
      continue;
    }
    children[i] = {pid, ends[0]};
  }
  for (size_t i = 0; i < count; ++i) {
    if (children[i].pid < 0) {
      continue;
    }
    uint8_t result = 0;
    ssize_t got;
    do {
      got = read(children[i].pipe, &result, 1);
    } while (got < 0 && errno == EINTR);
    close(children[i].pipe);
    while (waitpid(children[i].pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    // A child that died without a word (killed, out of memory) is checked here instead, where
    // that is allowed.
    results[i] = got == 1 ? result : here(i);
  }
  return results;
}
