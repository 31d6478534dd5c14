// A busy board for the benchmarks: level 7 of a series in full play, pieces on every square of a
// long winding path from the source to the drain, goo running along it, more pieces in the
// bottom two rows, and a tap every frame. It is laid with the tests' level_play helpers, through
// the game's own placement and goo. Every benchmark replays the same cycle of frames from the
// same saved state, so every run measures the same play.
#pragma once

#include "alloc_counter.h"

// Frames in one cycle of play; the goo moves on about four squares in that time and never
// reaches the drain, so the level is played throughout.
constexpr int BusyCycle = 240;

// Squares on the winding path, source first and drain last; it covers rows 0..7.
constexpr int PathLength = 112;

// The path square the goo is entering when a cycle starts: every square before it is full.
constexpr int BusyGooHead = 40;

// Held in the pacer's debt before a timed frame so that it never sleeps.
constexpr double NoPacing = -1e9;

// On a fresh game (seeded and set up by the caller): starts level 7 of a series with 2741 points
// banked, runs its first frame and lays the busy board over it, saved as the start of every
// cycle; exits with a message if the game refuses any of it. Returns the allocations of the
// level start, which show that the count sees the game's.
AllocationCount startBusyLevel();

// Puts the running level back as startBusyLevel left it, without allocating.
void restoreBusyBoard();

// Frame `frame` of busy play, counted from any start of a cycle, begins: the board is put back
// at each start of a cycle. Returns the frame's place in the cycle, for injectBusyTap.
int startBusyFrame(int frame);

// Frame `frame` of busy play through runFrame: the pacer held off unless `paced`, and the
// frame's tap set for the next.
void playBusyFrame(int frame, bool paced = false);

// Sets the touch sample that the frame after `frame` of a cycle acts on: every frame a tap,
// alternately on the bottom rows (laying the next piece whenever the queue is ready) and on a
// square the goo has filled, the timer strip or the queue column (each refused or a no-op).
void injectBusyTap(int frame);

// A tap on the path square `index` (0 = the source), and that square's column and row.
void injectPathTap(int index);
int pathX(int index);
int pathY(int index);
