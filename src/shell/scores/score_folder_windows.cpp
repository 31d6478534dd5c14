// The best scores' folder on Windows, %APPDATA%\Glomba\: every file opened as itself, so a link
// or any other reparse point in the folder is refused, never followed; LockFileEx on a lock
// file; files written beside under a random name, flushed, and moved into place.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "shell/scores/score_folder.h"

namespace {

constexpr const char* LockName = "scores.lock";
constexpr int LockWaitTries = 300;  // every 10 ms: three seconds for another game to finish

HANDLE handleOf(intptr_t value) { return reinterpret_cast<HANDLE>(value); }

// Sets errno to the C library's word for the system's error, as the messages name it.
void setErrno(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      errno = ENOENT;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      errno = EACCES;
      break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      errno = EEXIST;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    default:
      errno = EIO;
      break;
  }
}

// Opened as itself even where it is a link, so that it can be refused; others may go on
// reading, writing, renaming or removing it.
HANDLE openAsItself(const std::string& path, DWORD access, DWORD disposition) {
  HANDLE file = CreateFileA(
      path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    setErrno(GetLastError());
  }
  return file;
}

// ELOOP for a link or other reparse point, EINVAL for anything else but a regular file.
bool regularFile(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info) || GetFileType(file) != FILE_TYPE_DISK ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    errno = EINVAL;
    return false;
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    errno = ELOOP;
    return false;
  }
  return true;
}

bool separator(char c) { return c == '\\' || c == '/'; }

// Makes each missing folder of path, as mkdir -p does.
bool makeFolders(const std::string& path) {
  for (size_t at = 3; at < path.size(); ++at) {
    if (!separator(path[at])) {
      continue;
    }
    if (!CreateDirectoryA(path.substr(0, at).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
      setErrno(GetLastError());
      return false;
    }
  }
  return true;
}

// The lock is on one byte far past the lock file's end: it keeps games apart and nothing else.
bool lockFile(HANDLE file, bool exclusive) {
  OVERLAPPED pastTheEnd = {};
  pastTheEnd.Offset = 0xFFFFFFFE;
  pastTheEnd.OffsetHigh = 0x7FFFFFFF;
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  return LockFileEx(file, flags, 0, 1, 0, &pastTheEnd);
}

}  // namespace

bool scoreFolderPath(std::string& path, std::string& why) {
  const char* data = std::getenv("APPDATA");
  if (data == nullptr || std::strlen(data) < 3 ||
      !((data[1] == ':' && separator(data[2])) || (separator(data[0]) && separator(data[1])))) {
    why =
        "no application data folder (APPDATA is not an absolute path) to keep the best "
        "scores in";
    return false;
  }
  path = std::string(data);
  if (!separator(path.back())) {
    path += '\\';
  }
  path += "Glomba\\";
  return true;
}

bool openScoreFolder(const std::string& path, bool create, bool exclusive, ScoreFolder& folder,
                     std::string& why, bool& missing) {
  folder = ScoreFolder{};
  folder.path = path;
  missing = false;
  std::string bare = path;
  while (bare.size() > 3 && separator(bare.back())) {
    bare.pop_back();
  }
  DWORD attributes = GetFileAttributesA(bare.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES && create) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      if (!makeFolders(path)) {
        why = std::string("it cannot be made: ") + std::strerror(errno);
        return false;
      }
      attributes = GetFileAttributesA(bare.c_str());
    }
  }
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    setErrno(GetLastError());
    missing = errno == ENOENT;
    why = std::strerror(errno);
    return false;
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    why = "not a folder (a link or a file stands there)";
    return false;
  }
  folder.dir = 0;  // open: its files are reached by their names under path
  HANDLE lock =
      openAsItself(path + LockName, GENERIC_READ, exclusive ? OPEN_ALWAYS : OPEN_EXISTING);
  if (lock == INVALID_HANDLE_VALUE) {
    if (errno == ENOENT && !exclusive) {
      return true;  // no game has written here yet, so none is writing now
    }
    why = std::string("its lock cannot be opened: ") + std::strerror(errno);
    closeScoreFolder(folder);
    return false;
  }
  if (!regularFile(lock)) {
    CloseHandle(lock);
    why = std::string("its lock cannot be opened: ") + std::strerror(errno);
    closeScoreFolder(folder);
    return false;
  }
  folder.lock = reinterpret_cast<intptr_t>(lock);
  for (int tries = 0; !lockFile(lock, exclusive); ++tries) {
    if (GetLastError() != ERROR_LOCK_VIOLATION || tries == LockWaitTries) {
      setErrno(GetLastError());
      why = GetLastError() == ERROR_LOCK_VIOLATION
                ? "another game has held its lock for seconds"
                : std::string("it cannot be locked: ") + std::strerror(errno);
      closeScoreFolder(folder);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void closeScoreFolder(ScoreFolder& folder) {
  if (folder.lock != -1) {
    CloseHandle(handleOf(folder.lock));  // releases the lock
  }
  folder.lock = folder.dir = -1;
}

std::FILE* openScoreFile(const ScoreFolder& folder, const char* name) {
  HANDLE file = openAsItself(folder.path + name, GENERIC_READ, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) {
    return nullptr;
  }
  if (!regularFile(file)) {
    int kind = errno;
    CloseHandle(file);
    errno = kind;
    return nullptr;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    return nullptr;
  }
  std::FILE* in = _fdopen(fd, "rb");
  if (in == nullptr) {
    _close(fd);
  }
  return in;
}

bool writeScoreFile(const ScoreFolder& folder, const char* name, const std::string& text,
                    bool replace, bool& taken, std::string& why) {
  taken = false;
  std::string beside = folder.path + scoreBesideName();
  HANDLE file = openAsItself(beside, GENERIC_WRITE, CREATE_NEW);
  if (file == INVALID_HANDLE_VALUE) {
    why = std::strerror(errno);
    return false;
  }
  bool written = true;
  for (size_t at = 0; written && at < text.size();) {
    DWORD wrote = 0;
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - at, 1 << 20));
    written = WriteFile(file, text.data() + at, chunk, &wrote, nullptr) != 0;
    at += wrote;
  }
  written = written && FlushFileBuffers(file);
  DWORD error = GetLastError();
  CloseHandle(file);
  if (written) {
    // Without MOVEFILE_REPLACE_EXISTING a file already at the name stays as it is.
    DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    written = MoveFileExA(beside.c_str(), (folder.path + name).c_str(), flags) != 0;
    error = GetLastError();
    taken = !written && !replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS);
  }
  if (!written) {
    DeleteFileA(beside.c_str());
    setErrno(error);
    why = std::strerror(errno);
    return false;
  }
  why = "";
  return true;
}

void removeScoreFile(const ScoreFolder& folder, const char* name) {
  DeleteFileA((folder.path + name).c_str());
}
