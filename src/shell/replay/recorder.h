// Recording the running game as a replay. Every line goes to the file with its own write(2) the
// moment it is known, so the file on disk always holds everything played so far: a game that is
// closed, killed or loses its X server leaves a replay that plays up to its last tap.
#pragma once

#include <cstdint>
#include <string>

#include "game/frame.h"

struct ReplayOutcome;

// Creates the file at path and writes the header and the seed. An existing file is kept and
// refused unless overwrite is set. False with message "glomba: PATH: reason".
bool startRecording(const std::string& path, bool overwrite, unsigned seed, std::string& message);

// One line for a tap sampled at the end of frame (the first frame is 1), in virtual units.
// Nothing is allocated. A failed write stops the recording with one line on standard error.
void recordTap(uint32_t frame, int32_t x, int32_t y);

// The closing line: the frame in which the game closed and what the game showed then. Then the
// file is closed.
void finishRecording(uint32_t frames, const ReplayOutcome& outcome);

// The game never started: the file holds no play, so it is removed.
void abandonRecording();

// False once a write has failed: the file then ends at the last line written before it.
bool recordingWhole();

// Recording as a feed of the frame loop: the samples of another feed (the mouse, or a replay
// being shown), each tap also written to the recording as it is sampled.
class RecordingFeed : public FrameFeed {
 public:
  explicit RecordingFeed(FrameFeed& inner) : inner_(inner) {}
  bool shown() const override { return inner_.shown(); }
  bool endsIn(uint32_t frame) override { return inner_.endsIn(frame); }
  void sample(uint32_t frame, TouchState& touch) override;

 private:
  FrameFeed& inner_;
};
