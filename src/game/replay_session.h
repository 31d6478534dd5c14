// The running game's replay: the frames counted, a replay shown in place of the mouse while it
// lasts, and the taps written to the recording. Idle unless main starts a replay or a recording.
#pragma once

#include <cstdint>

struct Replay;
struct TouchState;

// Frames whose touch sample has been taken: the number of the frame now running, less one.
uint32_t framesSampled();

// Plays replay from the next frame on; it must outlive the game. nullptr plays none.
void playReplay(const Replay* replay);

// Frame step 11, after the mouse has been sampled: counts the frame; while a replay lasts, puts
// its sample in place of the mouse's; writes a tap to the recording, if one is made.
void takeReplaySample(TouchState& touch);

// The replay closed in the frame now running: a run without a window ends here.
bool replayClosesThisFrame();

// Forgets the frames and the replay, for a game started afresh.
void resetReplaySession();
