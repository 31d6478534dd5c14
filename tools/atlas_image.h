// Reading the atlas art for the build-time tools: the 128 x 128 PNG as 8-bit RGBA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int AtlasImageSize = 128;

// Reads the image at `path` into `rgba`, 4 bytes a texel, rows from the top. False when it cannot
// be read or is not 128 x 128, with `problem` saying which.
bool readAtlasImage(const std::string& path, std::vector<uint8_t>& rgba, std::string& problem);

// 8-bit to the atlas's 5-bit steps, to the nearest step.
inline uint8_t fiveBitStep(uint8_t value) { return static_cast<uint8_t>((value * 31 + 127) / 255); }
