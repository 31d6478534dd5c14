// The recording file, written with write(2) from buffers on the stack: nothing waits in a
// buffer of the process, so whatever becomes of the process the lines it wrote are in the file.
#include "shell/replay/recorder.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/touch.h"
#include "shell/replay/replay_file.h"

namespace {

int recordFd = -1;               // the open recording, or -1
bool writeFailed = false;        // a line could not be written and the recording stopped
char recordPath[PATH_MAX] = "";  // its name, for the messages

// Writes all of it, again after an interrupted or partial write.
bool writeWhole(const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(recordFd, data, size);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

void writeLine(const char* line, int length) {
  if (recordFd < 0 || length <= 0) {
    return;
  }
  if (!writeWhole(line, static_cast<size_t>(length))) {
    std::fprintf(stderr, "glomba: %s: the recording stops here: %s\n", recordPath,
                 std::strerror(errno));
    close(recordFd);
    recordFd = -1;
    writeFailed = true;
  }
}

}  // namespace

bool startRecording(const std::string& path, bool overwrite, unsigned seed, std::string& message) {
  // O_EXCL: an existing file, or a link of any kind in its place, is never written through.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL);
  int fd = open(path.c_str(), flags, 0644);
  if (fd < 0) {
    message = "glomba: " + path + ": " + std::strerror(errno);
    if (errno == EEXIST) {
      message += " (--force overwrites it)";
    }
    return false;
  }
  recordFd = fd;
  writeFailed = false;
  std::snprintf(recordPath, sizeof recordPath, "%s", path.c_str());
  char lines[64];
  int length = std::snprintf(lines, sizeof lines, "%s\nseed %u\n", ReplayHeader, seed);
  if (!writeWhole(lines, static_cast<size_t>(length))) {
    message = "glomba: " + path + ": " + std::strerror(errno);
    abandonRecording();
    return false;
  }
  return true;
}

void recordTap(uint32_t frame, int32_t x, int32_t y) {
  char line[MaxReplayLine];
  writeLine(line, std::snprintf(line, sizeof line, "%u %d %d\n", frame, x, y));
}

void finishRecording(uint32_t frames, const ReplayOutcome& outcome) {
  char line[MaxReplayLine];
  writeLine(line, std::snprintf(line, sizeof line, "end %u total %d level %u score %d\n", frames,
                                outcome.total, outcome.level, outcome.levelScore));
  if (recordFd >= 0) {
    close(recordFd);
    recordFd = -1;
  }
}

bool recordingWhole() { return !writeFailed; }

void abandonRecording() {
  if (recordFd >= 0) {
    close(recordFd);
    recordFd = -1;
    unlink(recordPath);
  }
}

void RecordingFeed::sample(uint32_t frame, TouchState& touch) {
  inner_.sample(frame, touch);
  if (touch.tapped) {
    recordTap(frame, touch.touchX, touch.touchY);
  }
}
