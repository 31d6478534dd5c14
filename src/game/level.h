// The level lifecycle: starting levels with their difficulty, the end-of-level countdown, the
// player's taps and the scoring between levels.
#pragma once

#include <cstdint>

#include "game/pacing.h"

struct TouchState;

// The timer strip: a tap on these virtual-screen rows, at any x, releases the goo.
constexpr int32_t TimerStripTop = 13;
constexpr int32_t TimerStripBottom = 25;

// Laying a piece on an empty square costs this; covering one costs more.
constexpr int32_t LayCost = 1;

// The countdown ticks audibly once a second through its last seconds.
constexpr uint32_t HurryTicks = 3;

// Frames before the goo is released, and pieces in the queue, at a level.
int32_t countdownFrames(uint16_t level);
int32_t queueLength(uint16_t level);

// Starts a level if one is due, else counts the end-of-level countdown down.
void levelStep();

// Starts the next level: banks a positive level score and, after a loss, reports the series'
// total and starts over at level 1.
void startLevel();

// The total the loss line ("You died. Score: N") prints when the next level starts: the series'
// total with the lost level's score banked, if positive.
int32_t lossLineTotal();

// One frame of goo; a spill while playing loses the level, the drain wins it.
void advanceGoo();

// Acts on the tap of the last sample: starts the next level once the countdown is over, else
// releases the goo from the timer strip or lays the queue's next piece on the board.
void handleTap(const TouchState& touch);

// Whether the countdown, with this many frames left, starts one of its last seconds.
bool isHurryTick(uint32_t framesLeft);

// The timer bar's length in units when the countdown is full.
constexpr uint32_t TimerBarLength = 246;

// The timer bar's length in units, 0..TimerBarLength, as the countdown runs down.
uint8_t timerBarLength();
