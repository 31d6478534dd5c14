// The standard descriptors on POSIX systems: closed ones filled with /dev/null; broken pipes.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "shell/standard_streams.h"

namespace {

// Standard output was closed when the game started: what it printed there went to /dev/null.
bool outputWasClosed = false;

}  // namespace

void ensureStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    outputWasClosed = outputWasClosed || fd == 1;
    // The lower descriptors are open by now, so open() returns exactly this one.
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) {
      close(opened);  // cannot happen, but never leave a stray descriptor
    }
  }
}

bool outputClosedAtStart() { return outputWasClosed; }

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

void bufferConsoleLines() { std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ); }
