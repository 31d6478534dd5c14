// The recording file, written with write(2) from buffers on the stack: nothing waits in a
// buffer of the process, so whatever becomes of the process the lines it wrote are in the file.
// A file the recording replaces stays as it was until play has started; the recording is locked
// with flock(2) so that two games never write into one file.
#include "shell/replay/recorder.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/touch_state.h"
#include "shell/printable.h"
#include "shell/replay/replay_file.h"

namespace {

int recordFd = -1;               // the open recording, or -1
int replacedFd = -1;             // the file the recording replaces, locked until it is replaced
bool stoppedEarly = false;       // the recording stopped before its closing line
char recordPath[PATH_MAX] = "";  // its name, for the messages
char besidePath[PATH_MAX] = "";  // the new file beside the one it replaces, until it is moved

// Why a file of this kind is not recorded into, or nullptr for a regular file.
const char* refusedKind(mode_t mode) {
  if (S_ISREG(mode)) {
    return nullptr;
  }
  if (S_ISLNK(mode)) {
    return "a symbolic link; the game records into a regular file or a new name, and never "
           "through a link";
  }
  if (S_ISDIR(mode)) {
    return "a directory; --record needs the name of a file";
  }
  return "not a regular file (a device, a pipe or a socket); the game records into a regular "
         "file or a new name";
}

std::string problem(const std::string& path, const std::string& why) {
  return "glomba: " + printable(path) + ": " + why;
}

const char* const InUse = "another game is recording into it";

// Whether path names the open file itself, not a file put there since.
bool namesOpenFile(const char* path, int fd) {
  struct stat opened, named;
  return fstat(fd, &opened) == 0 && lstat(path, &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// Takes the lock on an open file and checks that path still names it: a game that replaced
// the file meanwhile holds the lock on the one now there.
bool lockAsNamed(int fd, const char* path) {
  return flock(fd, LOCK_EX | LOCK_NB) == 0 && namesOpenFile(path, fd);
}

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

void closeFiles() {
  if (recordFd >= 0) {
    close(recordFd);
    recordFd = -1;
  }
  if (replacedFd >= 0) {
    close(replacedFd);
    replacedFd = -1;
  }
}

// The recording ends here, with one line on standard error saying why. The file keeps every
// line written so far.
void stopRecording(const char* why) {
  std::fprintf(stderr, "glomba: %s: the recording stops here: %s\n", printable(recordPath).c_str(),
               why);
  if (besidePath[0] != '\0') {
    unlink(besidePath);  // never put in place: it holds no play
    besidePath[0] = '\0';
  }
  closeFiles();
  stoppedEarly = true;
}

void writeLine(const char* line, int length) {
  if (recordFd < 0 || length <= 0) {
    return;
  }
  if (!writeWhole(line, static_cast<size_t>(length))) {
    stopRecording(std::strerror(errno));
  }
}

// A replay holds no frame past MaxReplayFrames: the recording stops before it would write one.
bool withinReplayLimit(uint32_t frame) {
  if (frame <= MaxReplayFrames || recordFd < 0) {
    return true;
  }
  char why[96];
  std::snprintf(why, sizeof why, "a replay holds at most %u frames (a day of play)",
                MaxReplayFrames);
  stopRecording(why);
  return false;
}

// Opens the file that replaces path, in path's own folder so that rename(2) can move it into
// place, with the permissions of the file it replaces. Its name goes to besidePath.
int openBeside(const std::string& path, mode_t mode) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  int length =
      std::snprintf(besidePath, sizeof besidePath, "%s/.glomba-recording-XXXXXX", folder.c_str());
  if (length < 0 || static_cast<size_t>(length) >= sizeof besidePath) {
    errno = ENAMETOOLONG;
    besidePath[0] = '\0';
    return -1;
  }
  int fd = mkostemp(besidePath, O_CLOEXEC);
  if (fd < 0) {
    besidePath[0] = '\0';
    return -1;
  }
  fchmod(fd, mode & 0777);       // the permissions alone, never set-user-ID and the like
  flock(fd, LOCK_EX | LOCK_NB);  // a new name: nobody else has it open
  return fd;
}

// Opens the recording's file: a new one at path, or one beside the regular file there. False
// with message when the name is refused.
bool openRecording(const std::string& path, bool overwrite, std::string& message) {
  const char* name = path.c_str();
  struct stat found;
  if (lstat(name, &found) != 0) {
    if (errno != ENOENT) {
      message = problem(path, std::strerror(errno));
      return false;
    }
    // A new name. O_EXCL and O_NOFOLLOW: a file or a link that appeared meanwhile is never
    // written through.
    recordFd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (recordFd < 0) {
      message = problem(path, std::strerror(errno));
      return false;
    }
    if (!lockAsNamed(recordFd, name)) {
      closeFiles();  // another game took it the moment it was made, and records into it
      message = problem(path, InUse);
      return false;
    }
    return true;
  }
  if (const char* why = refusedKind(found.st_mode)) {
    message = problem(path, why);
    return false;
  }
  // A regular file: opened (never truncated) only to hold its lock, and O_NONBLOCK so that a
  // pipe put in its place meanwhile does not wait for a reader.
  replacedFd = open(name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (replacedFd < 0 || fstat(replacedFd, &found) != 0) {
    message = problem(path, std::strerror(errno));
    closeFiles();
    return false;
  }
  if (const char* why = refusedKind(found.st_mode)) {
    message = problem(path, why);
    closeFiles();
    return false;
  }
  if (!lockAsNamed(replacedFd, name)) {
    message = problem(path, InUse);
    closeFiles();
    return false;
  }
  if (!overwrite) {
    message = problem(path, "File exists (--force overwrites it)");
    closeFiles();
    return false;
  }
  recordFd = openBeside(path, found.st_mode);
  if (recordFd < 0) {
    message =
        problem(path, std::string("no new file can be made beside it: ") + std::strerror(errno));
    closeFiles();
    return false;
  }
  return true;
}

}  // namespace

bool startRecording(const std::string& path, bool overwrite, unsigned seed, std::string& message) {
  closeFiles();
  besidePath[0] = '\0';
  stoppedEarly = false;
  if (path.size() >= sizeof recordPath) {
    message = problem(path, std::strerror(ENAMETOOLONG));
    return false;
  }
  if (!openRecording(path, overwrite, message)) {
    return false;
  }
  std::snprintf(recordPath, sizeof recordPath, "%s", path.c_str());
  char lines[64];
  int length = std::snprintf(lines, sizeof lines, "%s\nseed %u\n", ReplayHeader, seed);
  if (!writeWhole(lines, static_cast<size_t>(length))) {
    message = problem(path, std::strerror(errno));
    abandonRecording();
    return false;
  }
  return true;
}

void placeRecording() {
  if (besidePath[0] == '\0') {
    return;  // recording straight into a new name, or stopped
  }
  if (rename(besidePath, recordPath) != 0) {
    char why[160];
    std::snprintf(why, sizeof why, "it cannot take the old file's place: %s", std::strerror(errno));
    stopRecording(why);
    return;
  }
  besidePath[0] = '\0';
  // The new file, locked, is at the name now: the old one needs no lock.
  close(replacedFd);
  replacedFd = -1;
}

void recordTap(uint32_t frame, int32_t x, int32_t y) {
  if (!withinReplayLimit(frame)) {
    return;
  }
  char line[MaxReplayLine];
  writeLine(line, std::snprintf(line, sizeof line, "%u %d %d\n", frame, x, y));
}

int formatClosingLine(char* line, uint32_t frames, const GameOutcome& outcome) {
  return std::snprintf(line, MaxReplayLine, "end %u total %d level %u score %d\n", frames,
                       outcome.total, outcome.level, outcome.levelScore);
}

void finishRecording(uint32_t frames, const GameOutcome& outcome) {
  if (withinReplayLimit(frames)) {
    char line[MaxReplayLine];
    writeLine(line, formatClosingLine(line, frames, outcome));
  }
  closeFiles();
}

bool recordingWhole() { return !stoppedEarly; }

void abandonRecording() {
  if (besidePath[0] != '\0') {
    unlink(besidePath);
    besidePath[0] = '\0';
  } else if (recordFd >= 0 && namesOpenFile(recordPath, recordFd)) {
    unlink(recordPath);  // the new file it made at the name
  }
  closeFiles();
}

bool RecordingFeed::endsIn(uint32_t frame) {
  withinReplayLimit(frame);  // the closing line names this frame, or a later tap does
  return inner_.endsIn(frame);
}

void RecordingFeed::sample(uint32_t frame, TouchState& touch) {
  inner_.sample(frame, touch);
  if (touch.tapped) {
    recordTap(frame, touch.touchX, touch.touchY);
  }
}
