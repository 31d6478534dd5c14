// Checking the best scores when they are read: each entry's replay played again as --verify
// plays it, so an entry edited by hand, or whose replay is gone, never shows as proven.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/scores/score_folder.h"
#include "shell/scores/score_table.h"

enum class Proof : uint8_t {
  Proven,      // the replay's last series ends as the entry says, with its total and level
  Missing,     // no replay file by the entry's name
  Unplayable,  // the replay cannot be read, or stops without its closing line
  Differs,     // its play does not reach what the entry says
  Unchecked,   // no process could be had to check it, and the running game may not be touched
};

// What the player is told of an unproven entry: "its replay is missing" and the like.
const char* proofText(Proof proof);

// Plays one entry's replay from the folder silently and says whether it proves the entry. The
// game's variables are left as the replay closed.
Proof checkScoreEntry(const ScoreFolder& folder, const ScoreEntry& entry);

// Checks every entry, all at once where the system allows: each in a process of its own, so
// the running game's state is never touched and the checks share the machine's processors.
// With duringPlay set, a check is never run in this process, which holds a game being played:
// one that cannot have a process of its own is Unchecked.
std::vector<Proof> checkScoreEntries(const ScoreFolder& folder,
                                     const std::vector<ScoreEntry>& entries,
                                     bool duringPlay = false);

// A check made before the game started (the page's, which has no processes to spare), kept
// for the checks made during play: an entry that cannot be checked then shows as it was found.
void rememberProof(const std::string& replayName, Proof proof);

// Runs job(i) for i in [0, count), each in a process of its own at the same time, and returns
// the byte each gives; one that cannot be given its own process runs here, or with orHere unset
// gives `failed`. (Per system: POSIX in check_at_once_posix.cpp.)
std::vector<uint8_t> runAtOnce(size_t count, uint8_t (*job)(size_t i, const void* context),
                               const void* context, bool orHere, uint8_t failed);
