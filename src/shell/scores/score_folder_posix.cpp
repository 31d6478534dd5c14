// The best scores' folder on POSIX systems: openat(2) under one folder descriptor opened with
// O_NOFOLLOW, so no name inside it is ever followed through a link; flock(2) on a lock file;
// files written beside under a random name, synced, and renamed or linked into place.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "shell/scores/score_folder.h"

namespace {

constexpr const char* LockName = "scores.lock";
constexpr int LockWaitTries = 300;  // every 10 ms: three seconds for another game to finish

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Makes each missing folder of path, as mkdir -p does, each new one private to the player.
bool makeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      return false;
    }
  }
  return true;
}

bool writeAll(int fd, const std::string& text) {
  const char* data = text.data();
  size_t size = text.size();
  while (size > 0) {
    ssize_t written = write(fd, data, size);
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

// Puts the file beside at the new name, leaving any file already there alone (EEXIST). A
// file system without hard links (the page's memory, which answers EMLINK) gets a rename once the
// name is seen to be free: under the folder's lock no other game can take it meanwhile.
bool linkNew(int dir, const char* beside, const char* name) {
  if (linkat(dir, beside, dir, name, 0) == 0) {
    return true;
  }
  if (errno != EPERM && errno != EMLINK && errno != ENOSYS && errno != EOPNOTSUPP) {
    return false;
  }
  struct stat found;
  if (fstatat(dir, name, &found, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) {
    errno = EEXIST;
    return false;
  }
  return renameat(dir, beside, dir, name) == 0;
}

}  // namespace

bool scoreFolderPath(std::string& path, std::string& why) {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (absolute(data)) {
    path = std::string(data) + "/glomba/";
    return true;
  }
  const char* home = std::getenv("HOME");
  if (!absolute(home)) {
    why = "no home folder (HOME is not an absolute path) to keep the best scores in";
    return false;
  }
  path = std::string(home) + "/.local/share/glomba/";
  return true;
}

bool openScoreFolder(const std::string& path, bool create, bool exclusive, ScoreFolder& folder,
                     std::string& why, bool& missing) {
  folder = ScoreFolder{};
  folder.path = path;
  missing = false;
  std::string bare = path.substr(0, path.find_last_not_of('/') + 1);
  folder.dir = open(bare.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder.dir < 0 && errno == ENOENT && create) {
    if (!makeFolders(path)) {
      why = std::string("it cannot be made: ") + std::strerror(errno);
      return false;
    }
    folder.dir = open(bare.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (folder.dir < 0) {
    missing = errno == ENOENT;
    why = errno == ELOOP || errno == ENOTDIR ? "not a folder (a link or a file stands there)"
                                             : std::strerror(errno);
    return false;
  }
  // The lock file is opened for reading, which any folder the game may read allows.
  folder.lock = openat(folder.dir, LockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (folder.lock < 0 && errno == ENOENT && exclusive) {
    folder.lock =
        openat(folder.dir, LockName, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (folder.lock < 0 && errno == EEXIST) {
      folder.lock = openat(folder.dir, LockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
  }
  if (folder.lock < 0) {
    if (errno == ENOENT && !exclusive) {
      return true;  // no game has written here yet, so none is writing now
    }
    why = std::string("its lock cannot be opened: ") + std::strerror(errno);
    closeScoreFolder(folder);
    return false;
  }
  for (int tries = 0; flock(folder.lock, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0; ++tries) {
    if (errno != EWOULDBLOCK || tries == LockWaitTries) {
      why = errno == EWOULDBLOCK ? "another game has held its lock for seconds"
                                 : std::string("it cannot be locked: ") + std::strerror(errno);
      closeScoreFolder(folder);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void closeScoreFolder(ScoreFolder& folder) {
  if (folder.lock >= 0) {
    close(folder.lock);  // releases the lock
  }
  if (folder.dir >= 0) {
    close(folder.dir);
  }
  folder.lock = folder.dir = -1;
}

std::FILE* openScoreFile(const ScoreFolder& folder, const char* name) {
  int fd = openat(folder.dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat found;
  if (fd < 0) {
    return nullptr;
  }
  if (fstat(fd, &found) != 0 || !S_ISREG(found.st_mode)) {
    close(fd);
    errno = EINVAL;
    return nullptr;
  }
  std::FILE* in = fdopen(fd, "rb");
  if (in == nullptr) {
    close(fd);
  }
  return in;
}

bool writeScoreFile(const ScoreFolder& folder, const char* name, const std::string& text,
                    bool replace, bool& taken, std::string& why) {
  taken = false;
  std::string beside = scoreBesideName();
  int fd = openat(folder.dir, beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool written = writeAll(fd, text) && fsync(fd) == 0;
  int error = errno;
  close(fd);
  if (written) {
    // A new name is linked, never renamed, so a file already there stays as it is.
    written = replace ? renameat(folder.dir, beside.c_str(), folder.dir, name) == 0
                      : linkNew(folder.dir, beside.c_str(), name);
    error = errno;
    taken = !written && !replace && error == EEXIST;
  }
  if (!written || !replace) {
    unlinkat(folder.dir, beside.c_str(), 0);  // gone already if it was renamed to the name
  }
  if (written) {
    fsync(folder.dir);  // the new name itself survives a crash
  }
  why = written ? "" : std::strerror(error);
  return written;
}

void removeScoreFile(const ScoreFolder& folder, const char* name) { unlinkat(folder.dir, name, 0); }
