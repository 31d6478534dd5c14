// The game's one texture: 128 x 128 texels of art compiled into the program.
#pragma once

#include <cstdint>

constexpr int AtlasSize = 128;

// The compiled-in art: 16-bit texels, row 0 (the top) first, each row left to right. Bits 0-4
// red, 5-9 green, 10-14 blue (0..31 each); bit 15 set = opaque, clear = fully transparent.
extern const uint16_t atlasTexels[AtlasSize * AtlasSize];

struct Texel8 {
  uint8_t red, green, blue, alpha;
};

// One stored texel as 8-bit RGBA: channel * 255 / 31, truncating; alpha 255 or 0.
Texel8 decodeTexel(uint16_t stored);

// Decodes the size x size square of the atlas whose top-left texel is (x, y) into `rgba`, 4 bytes
// a texel, rows from the top: the window's icon is taken from a tile this way. Texels of the
// square that fall outside the atlas come out transparent.
void decodeAtlasRegion(int x, int y, int size, uint8_t* rgba);

// The texture name of the atlas once it is created; 0 draws untextured.
extern uint32_t atlasTexture;

// Decodes the compiled-in texels, uploads them as the atlas and reports it on the console.
void createAtlas();
