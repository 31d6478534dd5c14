// The folder of the best scores and the few file operations the table needs, each one call
// here so that every system has a file of its own for them (score_folder_posix.cpp,
// score_folder_windows.cpp; what is the same on every system is in score_folder.cpp). Names
// inside the folder are plain names the game made, never paths; nothing in the folder is
// reached through a symbolic link, and nothing but the game's own names is ever touched.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The folder, opened: its path for the messages and the system's handles on it and its lock
// (descriptors on POSIX systems, handles on Windows).
struct ScoreFolder {
  std::string path;    // as the messages name it, with a trailing separator
  intptr_t dir = -1;   // the open folder
  intptr_t lock = -1;  // the open lock file, locked while it is not -1
};

// The folder's path: $XDG_DATA_HOME/glomba/, or ~/.local/share/glomba/ when XDG_DATA_HOME is
// not set to an absolute path; on Windows %APPDATA%\Glomba\. False with the reason when there
// is no home to keep it in.
bool scoreFolderPath(std::string& path, std::string& why);

// Opens the folder at path, made first (with its parents) if create is set and it is not
// there, and takes its lock: exclusive to change the table, shared to read it. A game that
// holds the lock is waited for, a few seconds at most. False with the reason; missing is set
// when the folder is simply not there (and create was not).
bool openScoreFolder(const std::string& path, bool create, bool exclusive, ScoreFolder& folder,
                     std::string& why, bool& missing);

// Releases the lock and closes the folder.
void closeScoreFolder(ScoreFolder& folder);

// The whole of the regular file name in the folder, into text. False with missing set when
// there is no such file, or with the reason when it cannot be read.
bool readScoreFile(const ScoreFolder& folder, const char* name, std::string& text, bool& missing,
                   std::string& why);

// Opens the regular file name in the folder for reading, or nullptr.
std::FILE* openScoreFile(const ScoreFolder& folder, const char* name);

// Writes text to a new file beside and then moves it to name: the file at name is always
// either the old one whole or the new one whole. With replace unset, a file already at name
// is left alone and the call fails with taken set. False with the reason.
bool writeScoreFile(const ScoreFolder& folder, const char* name, const std::string& text,
                    bool replace, bool& taken, std::string& why);

// Removes the file name from the folder, if it is there.
void removeScoreFile(const ScoreFolder& folder, const char* name);

// A random name for a new file beside the others, hidden and not one the game reads: each
// system's writeScoreFile writes there first.
std::string scoreBesideName();
