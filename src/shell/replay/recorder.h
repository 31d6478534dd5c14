// Recording the running game as a replay. Every line goes to the file with its own write(2) the
// moment it is known, so the file on disk always holds everything played so far: a game that is
// closed, killed or loses its X server leaves a replay that plays up to its last tap.
#pragma once

#include <cstdint>
#include <string>

#include "game/frame.h"

struct GameOutcome;

// Opens the recording for path and writes the header and the seed. The name must be new, or a
// regular file (replaced only with overwrite set); a symbolic link is never followed, and a
// directory, a device, a pipe or a socket is refused. The file is locked while the game records,
// so a second game recording the same file is refused. An existing file is not touched yet: the
// recording is written to a new file beside it, which takes its place in placeRecording. False
// with message "glomba: PATH: reason".
bool startRecording(const std::string& path, bool overwrite, unsigned seed, std::string& message);

// Play starts (the window is open): a recording that replaces a file takes that file's place
// now. If it cannot, the recording stops with one line on standard error.
void placeRecording();

// One line for a tap sampled at the end of frame (the first frame is 1), in virtual units.
// Nothing is allocated. A failed write stops the recording with one line on standard error.
void recordTap(uint32_t frame, int32_t x, int32_t y);

// The closing line: the frame in which the game closed and what the game showed then. Then the
// file is closed.
void finishRecording(uint32_t frames, const GameOutcome& outcome);

// The closing line's text, newline included, into line (MaxReplayLine bytes); its length.
int formatClosingLine(char* line, uint32_t frames, const GameOutcome& outcome);

// The game never started: the recording's own new file is removed, and a file it was to
// replace is left as it was.
void abandonRecording();

// False once the recording has stopped early (a write failed, or the game went on past the
// longest replay there can be): the file then ends at the last line written before it.
bool recordingWhole();

// Recording as a feed of the frame loop: the samples of another feed (the mouse, or a replay
// being shown), each tap also written to the recording as it is sampled. The recording stops
// when the game goes on past the frames a replay may hold, so that it always reads back.
class RecordingFeed : public FrameFeed {
 public:
  explicit RecordingFeed(FrameFeed& inner) : inner_(inner) {}
  bool shown() const override { return inner_.shown(); }
  bool endsIn(uint32_t frame) override;
  void sample(uint32_t frame, TouchState& touch) override;

 private:
  FrameFeed& inner_;
};
