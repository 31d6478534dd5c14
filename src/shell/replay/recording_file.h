// The system's side of a recording: opening, locking, writing, moving into place and removing
// its file. recording_file_posix.cpp and recording_file_windows.cpp implement it; the recorder
// above it decides what is written and when. One recording at a time.
#pragma once

#include <cstddef>
#include <string>

// The reasons a name is refused, the same on every system.
constexpr const char* RecordingInUse = "another game is recording into it";
constexpr const char* RefusedLink =
    "a symbolic link; the game records into a regular file or a new name, and never through a "
    "link";
constexpr const char* RefusedDirectory = "a directory; --record needs the name of a file";
constexpr const char* RefusedOtherKind =
    "not a regular file (a device, a pipe or a socket); the game records into a regular file or "
    "a new name";
constexpr const char* RefusedExisting = "File exists (--force overwrites it)";

// Opens the recording for path: a new file at the name, or, with overwrite, a new file beside
// the regular file there, which stays untouched (and locked) until moveRecordingIntoPlace. A
// symbolic link is never followed, and a link, a directory, a device, a pipe, a socket or a file
// another game is recording into is refused. False with why, the reason without the name.
bool openRecordingFile(const std::string& path, bool overwrite, std::string& why);

// Whether a recording file is open.
bool recordingFileOpen();

// Writes all of data, again after an interrupted or partial write; nothing is kept in a buffer.
// False with the reason in recordingFileError.
bool writeRecordingFile(const char* data, size_t size);

// Whether the recording is written beside a file it is to replace.
bool replacingFile();

// The file beside takes the name path; the old file needs no lock after that. False with the
// reason in recordingFileError.
bool moveRecordingIntoPlace(const char* path);

// Removes the file beside, if there is one: it was never put in place and holds no play.
void discardBesideFile();

// Removes the recording's own file, the one beside or the new one it made at path (only if path
// still names it), and closes everything: a file it was to replace stays as it was.
void removeRecordingFile(const char* path);

// Closes the recording and the file it replaces, keeping what was written.
void closeRecordingFiles();

// Why the last write or move failed, in words.
const char* recordingFileError();
