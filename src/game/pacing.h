// The game's one rate, 60 steps a second, and what follows from it: the desktop's frame pacer
// and the page's step clock both read these.
#pragma once

#include <cstdint>

constexpr uint32_t FramesPerSecond = 60;
constexpr double StepSeconds = 1.0 / FramesPerSecond;
constexpr float SixtyHertzFrameMs = 1000.0f / FramesPerSecond;

// The frame length the pacer aims at, to five decimals: its debt grows by the shortfall of each
// frame against it.
constexpr double PacerTargetMs = 16.66667;

// A gap longer than this is a stall (the process stopped, the machine overloaded or suspended,
// a page in a background tab): it counts as one frame at 60 Hz, and the game does not race to
// catch up afterwards.
constexpr double StallSeconds = 0.25;
constexpr float StallMs = static_cast<float>(StallSeconds * 1000);
