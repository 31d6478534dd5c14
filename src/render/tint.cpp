// Tinting a 5-bit colour by the level's palette row.
#include "render/tint.h"

namespace {

// The product is floored in integers before the division by 31 in floating point.
float tintChannel(uint8_t component, uint8_t rowChannel) {
  return static_cast<float>(component * rowChannel / 31) / 31.0f;
}

}  // namespace

Colour tintColour(uint16_t level, uint8_t red, uint8_t green, uint8_t blue) {
  const uint8_t* row = tintPalette[(level / 5) % TintRows];
  return {tintChannel(red, row[0]), tintChannel(green, row[1]), tintChannel(blue, row[2])};
}
