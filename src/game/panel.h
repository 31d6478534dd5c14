// What shows over the held game: the pause screen, or a panel of words in front of it or in
// front of play. A panel holds the game as the pause does; closing it goes back to where it was
// opened from: the pause screen if the game was paused, else play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Panel : uint8_t {
  None,    // play, or the pause screen when the game is paused
  Help,    // how to play: F1 or H
  Scores,  // the best scores: S
};

extern Panel panel;

// Shows a panel over the game, which holds still under it.
void openPanel(Panel which);

// Takes the panel away: the game goes on unless it was paused when the panel opened.
void closePanel();

// The help's lines, its title first; the seed of the game being played among them.
std::vector<std::string> helpLines();

// The best scores' lines, its title first: given by whoever keeps the table (nullptr: none is
// kept, and the panel says so). Asked once each time the panel opens.
extern std::vector<std::string> (*scoresPanelLines)();

// Draws over the finished picture of a held game what the state asks for: the open panel, or
// the pause sign and the pause screen's words.
void drawHeldOverlay();
