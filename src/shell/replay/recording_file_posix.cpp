// The recording's file on POSIX systems, written with write(2) from buffers on the stack: nothing
// waits in a buffer of the process, so whatever becomes of the process the lines it wrote are in
// the file. The recording is locked with flock(2) so that two games never write into one file.
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shell/replay/recording_file.h"

namespace {

int recordFd = -1;               // the open recording, or -1
int replacedFd = -1;             // the file the recording replaces, locked until it is replaced
char besidePath[PATH_MAX] = "";  // the new file beside the one it replaces, until it is moved
const char* lastError = "";      // why the last write or move failed

// Why a file of this kind is not recorded into, or nullptr for a regular file.
const char* refusedKind(mode_t mode) {
  if (S_ISREG(mode)) {
    return nullptr;
  }
  if (S_ISLNK(mode)) {
    return RefusedLink;
  }
  if (S_ISDIR(mode)) {
    return RefusedDirectory;
  }
  return RefusedOtherKind;
}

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

}  // namespace

bool openRecordingFile(const std::string& path, bool overwrite, std::string& why) {
  closeRecordingFiles();
  besidePath[0] = '\0';
  const char* name = path.c_str();
  struct stat found;
  if (lstat(name, &found) != 0) {
    if (errno != ENOENT) {
      why = std::strerror(errno);
      return false;
    }
    // A new name. O_EXCL and O_NOFOLLOW: a file or a link that appeared meanwhile is never
    // written through.
    recordFd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (recordFd < 0) {
      why = std::strerror(errno);
      return false;
    }
    if (!lockAsNamed(recordFd, name)) {
      closeRecordingFiles();  // another game took it the moment it was made, and records into it
      why = RecordingInUse;
      return false;
    }
    return true;
  }
  if (const char* kind = refusedKind(found.st_mode)) {
    why = kind;
    return false;
  }
  // A regular file: opened (never truncated) only to hold its lock, and O_NONBLOCK so that a
  // pipe put in its place meanwhile does not wait for a reader.
  replacedFd = open(name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (replacedFd < 0 || fstat(replacedFd, &found) != 0) {
    why = std::strerror(errno);
    closeRecordingFiles();
    return false;
  }
  if (const char* kind = refusedKind(found.st_mode)) {
    why = kind;
    closeRecordingFiles();
    return false;
  }
  if (!lockAsNamed(replacedFd, name)) {
    why = RecordingInUse;
    closeRecordingFiles();
    return false;
  }
  if (!overwrite) {
    why = RefusedExisting;
    closeRecordingFiles();
    return false;
  }
  recordFd = openBeside(path, found.st_mode);
  if (recordFd < 0) {
    why = std::string("no new file can be made beside it: ") + std::strerror(errno);
    closeRecordingFiles();
    return false;
  }
  return true;
}

bool recordingFileOpen() { return recordFd >= 0; }

bool writeRecordingFile(const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(recordFd, data, size);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      lastError = std::strerror(errno);
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool replacingFile() { return besidePath[0] != '\0'; }

bool moveRecordingIntoPlace(const char* path) {
  if (rename(besidePath, path) != 0) {
    lastError = std::strerror(errno);
    return false;
  }
  besidePath[0] = '\0';
  // The new file, locked, is at the name now: the old one needs no lock.
  close(replacedFd);
  replacedFd = -1;
  return true;
}

void discardBesideFile() {
  if (besidePath[0] != '\0') {
    unlink(besidePath);
    besidePath[0] = '\0';
  }
}

void removeRecordingFile(const char* path) {
  if (besidePath[0] != '\0') {
    discardBesideFile();
  } else if (recordFd >= 0 && namesOpenFile(path, recordFd)) {
    unlink(path);  // the new file it made at the name
  }
  closeRecordingFiles();
}

void closeRecordingFiles() {
  if (recordFd >= 0) {
    close(recordFd);
    recordFd = -1;
  }
  if (replacedFd >= 0) {
    close(replacedFd);
    replacedFd = -1;
  }
}

const char* recordingFileError() { return lastError; }
