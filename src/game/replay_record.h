// Recording the running game as a replay. Every line goes to the file with its own write(2) the
// moment it is known, so the file on disk always holds everything played so far: a game that is
// closed, killed or loses its X server leaves a replay that plays up to its last tap.
#pragma once

#include <cstdint>
#include <string>

// Creates the file at path and writes the header and the seed. An existing file is kept and
// refused unless overwrite is set. False with message "glomba: PATH: reason".
bool startRecording(const std::string& path, bool overwrite, unsigned seed, std::string& message);

// One line for a tap sampled at the end of frame (the first frame is 1), in virtual units.
// Nothing is allocated. A failed write stops the recording with one line on standard error.
void recordTap(uint32_t frame, int32_t x, int32_t y);

// The closing line: the frame in which the game closed. Then the file is closed.
void finishRecording(uint32_t frames);

// The game never started: the file holds no play, so it is removed.
void abandonRecording();

// False once a write has failed: the file then ends at the last line written before it.
bool recordingWhole();
