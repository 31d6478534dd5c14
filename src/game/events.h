// What happened in a frame, as the player hears it: the rules note each event where they act,
// and the frame loop hands the notes to the sound once a shown frame, as plain values.
#pragma once

#include <cstdint>

// One bit each in frameEvents.
enum GameEvent : uint16_t {
  EventLay = 1 << 0,      // a piece laid on an empty square (the -1)
  EventReplace = 1 << 1,  // a piece laid over another piece (the -16)
  EventRefused = 1 << 2,  // a tap on the board that lays nothing
  EventRelease = 1 << 3,  // the goo comes out of the source
  EventFlow = 1 << 4,     // the goo handed over into the next square
  EventWon = 1 << 5,      // the goo entered the drain
  EventLost = 1 << 6,     // the goo spilled
  EventHurry = 1 << 7,    // one of the countdown's last three seconds begins
};

// The events of the frame now running; cleared as each frame starts.
extern uint16_t frameEvents;

// Hands the events to the sound: each one plays its effect.
void soundEvents(uint16_t events);
