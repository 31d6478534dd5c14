// The recording: what is written and when. Each line goes to the file the moment it is known, from
// a buffer on the stack (recording_file.h keeps nothing in a buffer of the process). A file the
// recording replaces stays as it was until play has started; the recording's file is locked so
// that two games never write into one file.
#include "shell/replay/recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/touch_state.h"
#include "shell/printable.h"
#include "shell/replay/recording_file.h"
#include "shell/replay/replay_file.h"

namespace {

// Long enough for any name the system takes.
constexpr size_t MaxRecordPath = 4096;

bool stoppedEarly = false;            // the recording stopped before its closing line
char recordPath[MaxRecordPath] = "";  // its name, for the messages

std::string problem(const std::string& path, const std::string& why) {
  return "glomba: " + printable(path) + ": " + why;
}

// The recording ends here, with one line on standard error saying why. The file keeps every
// line written so far.
void stopRecording(const char* why) {
  std::fprintf(stderr, "glomba: %s: the recording stops here: %s\n", printable(recordPath).c_str(),
               why);
  discardBesideFile();  // never put in place: it holds no play
  closeRecordingFiles();
  stoppedEarly = true;
}

void writeLine(const char* line, int length) {
  if (!recordingFileOpen() || length <= 0) {
    return;
  }
  if (!writeRecordingFile(line, static_cast<size_t>(length))) {
    stopRecording(recordingFileError());
  }
}

// A replay holds no frame past MaxReplayFrames: the recording stops before it would write one.
bool withinReplayLimit(uint32_t frame) {
  if (frame <= MaxReplayFrames || !recordingFileOpen()) {
    return true;
  }
  char why[96];
  std::snprintf(why, sizeof why, "a replay holds at most %u frames (a day of play)",
                MaxReplayFrames);
  stopRecording(why);
  return false;
}

}  // namespace

bool startRecording(const std::string& path, bool overwrite, unsigned seed, std::string& message) {
  stoppedEarly = false;
  if (path.size() >= sizeof recordPath) {
    message = problem(path, std::strerror(ENAMETOOLONG));
    return false;
  }
  std::string why;
  if (!openRecordingFile(path, overwrite, why)) {
    message = problem(path, why);
    return false;
  }
  std::snprintf(recordPath, sizeof recordPath, "%s", path.c_str());
  char lines[64];
  int length = std::snprintf(lines, sizeof lines, "%s\nseed %u\n", ReplayHeader, seed);
  if (!writeRecordingFile(lines, static_cast<size_t>(length))) {
    message = problem(path, recordingFileError());
    abandonRecording();
    return false;
  }
  return true;
}

void placeRecording() {
  if (!replacingFile()) {
    return;  // recording straight into a new name, or stopped
  }
  if (!moveRecordingIntoPlace(recordPath)) {
    char why[160];
    std::snprintf(why, sizeof why, "it cannot take the old file's place: %s", recordingFileError());
    stopRecording(why);
  }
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
  closeRecordingFiles();
}

bool recordingWhole() { return !stoppedEarly; }

void abandonRecording() { removeRecordingFile(recordPath); }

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
