// Lost standard output. The standard descriptors themselves are the system's:
// standard_streams_posix.cpp and standard_streams_windows.cpp.
#include "shell/standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shell/exit_status.h"

int statusAfterOutput(int status) {
  // The stream's error flag stays set from a write that failed earlier, so a lost line counts
  // even when the last flush has nothing left to write; the reason is known only from a flush
  // that fails now. A standard output that was closed took everything without an error, into
  // /dev/null: all of it is lost.
  errno = 0;
  bool flushed = std::fflush(stdout) == 0;
  int reason = errno;
  if (outputClosedAtStart()) {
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
