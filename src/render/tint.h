// The level's colour tint: most colours are 5-bit components scaled by one row of the palette,
// which changes every five levels.
#pragma once

#include <cstdint>

constexpr int TintRows = 11;

// Rows of 5-bit (red, green, blue).
constexpr uint8_t tintPalette[TintRows][3] = {
    {31, 31, 31},  // levels 1-4: neutral
    {31, 28, 28},  // levels 5-9
    {20, 31, 23},  // levels 10-14
    {31, 18, 19},  // levels 15-19
    {10, 28, 28},  // levels 20-24
    {27, 12, 13},  // levels 25-29
    {15, 15, 26},  // levels 30-34
    {25, 25, 10},  // levels 35-39
    {10, 20, 20},  // levels 40-44
    {14, 12, 12},  // levels 45-49
    {14, 6, 6},    // levels 50-54, then the palette starts over
};
static_assert(sizeof(tintPalette) == TintRows * 3);

struct Colour {
  float red, green, blue;
};

// The colour (0..1 per channel) of 5-bit components (0..31) under the level's tint row.
Colour tintColour(uint16_t level, uint8_t red, uint8_t green, uint8_t blue);

// The colour of the numbers and the banner, which the level's tint never touches.
constexpr Colour Untinted = {1.0f, 1.0f, 1.0f};
