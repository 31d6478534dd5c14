// Filling closed standard descriptors with /dev/null; broken pipes; lost standard output.
#include "shell/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "shell/exit_status.h"

namespace {

// Standard output was closed when the game started: what it printed there went to /dev/null.
bool outputClosedAtStart = false;

}  // namespace

void ensureStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    outputClosedAtStart = outputClosedAtStart || fd == 1;
    // The lower descriptors are open by now, so open() returns exactly this one.
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) {
      close(opened);  // cannot happen, but never leave a stray descriptor
    }
  }
}

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

int statusAfterOutput(int status) {
  // The stream's error flag stays set from a write that failed earlier, so a lost line counts
  // even when the last flush has nothing left to write; the reason is known only from a flush
  // that fails now. A standard output that was closed took everything without an error, into
  // /dev/null: all of it is lost.
  errno = 0;
  bool flushed = std::fflush(stdout) == 0;
  int reason = errno;
  if (outputClosedAtStart) {
    flushed = false;
    reason = EBADF;
  } else if (flushed && !std::ferror(stdout)) {
    return status;
  }
  if (flushed || reason == 0) {
    std::fprintf(stderr, "glomba: standard output: it could not be written in full\n");
  } else {
    std::fprintf(stderr, "glomba: standard output: %s\n", std::strerror(reason));
  }
  return status == ExitSuccess ? ExitOutputCut : status;
}
