// An entry's proof: its replay read, checked for its seed, and played to its last series.
#include "shell/scores/score_check.h"

#include <map>
#include <string>

#include "game/game_state.h"
#include "shell/replay/replay_file.h"
#include "shell/replay/verify.h"

const char* proofText(Proof proof) {
  switch (proof) {
    case Proof::Proven:
      return "proven";
    case Proof::Missing:
      return "its replay is missing";
    case Proof::Unplayable:
      return "its replay cannot be played";
    case Proof::Differs:
      return "its replay does not reach it";
    case Proof::Unchecked:
      return "it could not be checked now";
  }
  return "";
}

// The cheap tests come first: only a replay that opens, reads whole and has the entry's seed is
// played, since playing overwrites the game's variables.
Proof checkScoreEntry(const ScoreFolder& folder, const ScoreEntry& entry) {
  std::FILE* in = openScoreFile(folder, entry.replayName.c_str());
  if (in == nullptr) {
    return Proof::Missing;
  }
  Replay replay;
  std::string message;
  bool playable = readReplay(in, entry.replayName, replay, message);
  std::fclose(in);
  if (!playable || replay.cutShort || !replay.claimsOutcome) {
    return Proof::Unplayable;
  }
  if (replay.seed != entry.seed) {
    return Proof::Differs;
  }
  // The flag is shared with the running game, so it is put back after the silent play.
  bool printing = lossLinePrinted;
  lossLinePrinted = false;
  ReplayPlay play = playReplay(replay);
  lossLinePrinted = printing;
  releaseLevel();
  // Reaching the replay's own claim is not enough: if it ends at 480 and the entry says 500, the
  // result is Differs.
  bool reached = play.claimReached && play.seriesLost == entry.lost &&
                 play.seriesTotal == entry.total && play.seriesHighest == entry.level;
  return reached ? Proof::Proven : Proof::Differs;
}

namespace {

std::map<std::string, Proof> remembered;  // the page's checks before its game started

struct CheckJob {
  const ScoreFolder* folder;
  const std::vector<ScoreEntry>* entries;
};

// The verdict travels as one byte, which a check in another process can hand back.
uint8_t checkOne(size_t i, const void* context) {
  const CheckJob& job = *static_cast<const CheckJob*>(context);
  return static_cast<uint8_t>(checkScoreEntry(*job.folder, (*job.entries)[i]));
}

}  // namespace

std::vector<Proof> checkScoreEntries(const ScoreFolder& folder,
                                     const std::vector<ScoreEntry>& entries, bool duringPlay) {
  CheckJob job{&folder, &entries};
  std::vector<Proof> proofs;
  // Unchecked is the last Proof, 4, so it also bounds the valid bytes: 3 becomes Differs, 7
  // becomes Unchecked. A new Proof belongs before it.
  constexpr auto unchecked = static_cast<uint8_t>(Proof::Unchecked);
  for (uint8_t result : runAtOnce(entries.size(), checkOne, &job, !duringPlay, unchecked)) {
    proofs.push_back(result <= unchecked ? static_cast<Proof>(result) : Proof::Unchecked);
    // Results come in the entries' order, so after the third push the index is 2.
    auto found = remembered.find(entries[proofs.size() - 1].replayName);
    // A fresh verdict wins; the remembered one only fills in for Unchecked.
    if (proofs.back() == Proof::Unchecked && found != remembered.end()) {
      proofs.back() = found->second;
    }
  }
  return proofs;
}

void rememberProof(const std::string& replayName, Proof proof) { remembered[replayName] = proof; }
