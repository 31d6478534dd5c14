// The recording's file on Windows, written with WriteFile from buffers on the stack: nothing
// waits in a buffer of the process. The recording holds a lock (LockFileEx) so that two games
// never write into one file; a file is known by its volume and file index, not by its name; a
// link or any other reparse point is opened as itself and refused, never followed. Every byte is
// written as it is: no text mode turns a newline into two.
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shell/replay/recording_file.h"

namespace {

HANDLE recordFile = INVALID_HANDLE_VALUE;    // the open recording
HANDLE replacedFile = INVALID_HANDLE_VALUE;  // the file the recording replaces, locked until then
std::string besidePath;                      // the new file beside the one it replaces
char lastError[256] = "";                    // why the last write or move failed

// Opened as itself even where it is a link or a junction, and a folder opens too, so that it can
// be looked at; everyone else may still read, write, rename or delete it, as on POSIX systems,
// and the lock alone keeps two recordings apart.
HANDLE openAsItself(const char* path, DWORD access, DWORD disposition) {
  return CreateFileA(
      path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The system's error in the words the C library gives the same fault elsewhere, so that a
// message reads the same on every system; the system's own words for the rest.
const char* describe(DWORD error) {
  int code = 0;
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      code = ENOENT;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      code = EACCES;
      break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      code = EEXIST;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      code = ENOSPC;
      break;
    case ERROR_FILENAME_EXCED_RANGE:
      code = ENAMETOOLONG;
      break;
    case ERROR_INVALID_NAME:
      code = EINVAL;
      break;
    default:
      break;
  }
  if (code != 0) {
    std::snprintf(lastError, sizeof lastError, "%s", std::strerror(code));
  } else if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                            error, 0, lastError, sizeof lastError, nullptr) == 0) {
    std::snprintf(lastError, sizeof lastError, "system error %lu", error);
  } else {
    // The system ends its words with a full stop and a line end; the messages end with neither.
    size_t length = std::strlen(lastError);
    while (length > 0 && (lastError[length - 1] == '\n' || lastError[length - 1] == '\r' ||
                          lastError[length - 1] == '.' || lastError[length - 1] == ' ')) {
      lastError[--length] = '\0';
    }
  }
  return lastError;
}

// Why a file with these attributes and of this kind is not recorded into, or nullptr for a
// regular file on a disk.
const char* refusedKind(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) {
    return GetFileType(file) == FILE_TYPE_DISK ? describe(GetLastError()) : RefusedOtherKind;
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    return RefusedLink;  // a symbolic link, a junction or any other reparse point
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    return RefusedDirectory;
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    return RefusedOtherKind;
  }
  return nullptr;
}

// Whether path names the open file itself, not a file put there since: the same volume and
// the same file index.
bool namesOpenFile(const char* path, HANDLE file) {
  HANDLE named = openAsItself(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
  if (named == INVALID_HANDLE_VALUE) {
    return false;
  }
  BY_HANDLE_FILE_INFORMATION opened, found;
  bool same =
      GetFileInformationByHandle(file, &opened) && GetFileInformationByHandle(named, &found) &&
      opened.dwVolumeSerialNumber == found.dwVolumeSerialNumber &&
      opened.nFileIndexHigh == found.nFileIndexHigh && opened.nFileIndexLow == found.nFileIndexLow;
  CloseHandle(named);
  return same;
}

// The lock is on one byte far past any replay's end, so that it keeps other recordings out but
// never stops anyone reading the file.
bool lockFile(HANDLE file) {
  OVERLAPPED pastTheEnd = {};
  pastTheEnd.Offset = 0xFFFFFFFE;
  pastTheEnd.OffsetHigh = 0x7FFFFFFF;
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &pastTheEnd);
}

// Takes the lock on an open file and checks that path still names it: a game that replaced
// the file meanwhile holds the lock on the one now there.
bool lockAsNamed(HANDLE file, const char* path) {
  return lockFile(file) && namesOpenFile(path, file);
}

void closeHandle(HANDLE& file) {
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
  }
}

// Removes the open file itself, never whatever has taken its name since, and closes it.
void deleteOpenFile(HANDLE& file) {
  if (file == INVALID_HANDLE_VALUE) {
    return;
  }
  FILE_DISPOSITION_INFO disposition = {};
  disposition.DeleteFile = TRUE;
  SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
  closeHandle(file);
}

// Opens the file that replaces path, a new name in path's own folder so that it can be moved
// into place; its name goes to besidePath. The folder's permissions apply to it, as to any new
// file there.
HANDLE openBeside(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  if (slash == std::string::npos && path.size() >= 2 && path[1] == ':') {
    folder = path.substr(0, 2) + ".";  // C:name is in drive C's current folder
  }
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "\\.glomba-recording-%08lx%02x",
                  (GetCurrentProcessId() ^ GetTickCount()) & 0xFFFFFFFFul, attempt);
    besidePath = folder + name;
    HANDLE file = openAsItself(besidePath.c_str(), GENERIC_WRITE | DELETE, CREATE_NEW);
    if (file != INVALID_HANDLE_VALUE) {
      lockFile(file);  // a new name: nobody else has it open
      return file;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) {
      break;
    }
  }
  DWORD error = GetLastError();
  besidePath.clear();
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

bool openRecordingFile(const std::string& path, bool overwrite, std::string& why) {
  closeRecordingFiles();
  besidePath.clear();
  const char* name = path.c_str();
  HANDLE found = openAsItself(name, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
  if (found == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) {
      why = describe(error);
      return false;
    }
    // A new name. CREATE_NEW fails where a file or a link appeared meanwhile: nothing is ever
    // written through one.
    recordFile = openAsItself(name, GENERIC_WRITE | DELETE, CREATE_NEW);
    if (recordFile == INVALID_HANDLE_VALUE) {
      why = describe(GetLastError());
      return false;
    }
    if (!lockAsNamed(recordFile, name)) {
      closeRecordingFiles();  // another game took it the moment it was made, and records into it
      why = RecordingInUse;
      return false;
    }
    return true;
  }
  const char* kind = refusedKind(found);
  CloseHandle(found);
  if (kind != nullptr) {
    why = kind;
    return false;
  }
  // A regular file: opened (never truncated) only to hold its lock, and looked at again, since
  // another file may have taken its name meanwhile.
  replacedFile = openAsItself(name, GENERIC_WRITE, OPEN_EXISTING);
  if (replacedFile == INVALID_HANDLE_VALUE) {
    why = describe(GetLastError());
    return false;
  }
  if ((kind = refusedKind(replacedFile)) != nullptr) {
    why = kind;
    closeRecordingFiles();
    return false;
  }
  if (!lockAsNamed(replacedFile, name)) {
    why = RecordingInUse;
    closeRecordingFiles();
    return false;
  }
  if (!overwrite) {
    why = RefusedExisting;
    closeRecordingFiles();
    return false;
  }
  recordFile = openBeside(path);
  if (recordFile == INVALID_HANDLE_VALUE) {
    why = std::string("no new file can be made beside it: ") + describe(GetLastError());
    closeRecordingFiles();
    return false;
  }
  return true;
}

bool recordingFileOpen() { return recordFile != INVALID_HANDLE_VALUE; }

bool writeRecordingFile(const char* data, size_t size) {
  while (size > 0) {
    DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(recordFile, data, chunk, &written, nullptr)) {
      describe(GetLastError());
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

bool replacingFile() { return !besidePath.empty(); }

bool moveRecordingIntoPlace(const char* path) {
  // Windows does not let a rename replace a file that is open, and the old file stays open
  // (and locked) until the new one holds the name. So the old file steps aside to a name of its
  // own first, the new one takes the name (never replacing whatever might have appeared there
  // meanwhile), and only then is the old one removed.
  std::string aside = besidePath;
  aside.replace(aside.rfind(".glomba-recording-"), 18, ".glomba-replaced--");
  if (!MoveFileExA(path, aside.c_str(), MOVEFILE_WRITE_THROUGH)) {
    describe(GetLastError());
    return false;
  }
  if (!MoveFileExA(besidePath.c_str(), path, MOVEFILE_WRITE_THROUGH)) {
    DWORD error = GetLastError();
    MoveFileExA(aside.c_str(), path, MOVEFILE_WRITE_THROUGH);  // the old file back, if it can be
    describe(error);
    return false;
  }
  besidePath.clear();
  // The new file, locked, is at the name now: the old one is not needed. It is removed by its
  // own name once closed (Wine removes a file marked through a handle by the name it was
  // opened with, which is the recording's now).
  closeHandle(replacedFile);
  DeleteFileA(aside.c_str());
  return true;
}

void discardBesideFile() {
  if (!besidePath.empty()) {
    deleteOpenFile(recordFile);
    besidePath.clear();
  }
}

void removeRecordingFile(const char*) {
  // The file beside, or the new file it made at the name: the open file itself, whatever now
  // has its name.
  deleteOpenFile(recordFile);
  besidePath.clear();
  closeRecordingFiles();
}

void closeRecordingFiles() {
  closeHandle(recordFile);
  closeHandle(replacedFile);
}

const char* recordingFileError() { return lastError; }
