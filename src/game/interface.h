// The end of a level and the outcome banner that fades in over the board.
#pragma once

#include <cstdint>

constexpr uint8_t BannerLoss = 0;
constexpr uint8_t BannerWin = 1;

class Interface {
 public:
  virtual ~Interface() = default;

  uint8_t banner = BannerLoss;  // which banner the atlas shows
  uint8_t fade = 0;             // animation counter; 0 = no banner
  uint8_t fadeLength = 30;      // the counter's start value
};

// Ends the running level as won or lost: shows the banner and starts the end-of-level countdown.
// Only while the level is being played, so only the first end of a level counts.
void endLevel(bool won);

// One frame of the banner: it rises and grows opaque until the counter rests at 2.
void stepBanner(Interface& banner);
