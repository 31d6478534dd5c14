// The game's one texture: 128 x 128 texels of art compiled into the program.
#pragma once

#include <cstdint>

constexpr int AtlasSize = 128;

// The texture name of the atlas once it is created; 0 draws untextured.
extern uint32_t atlasTexture;

// Decodes the compiled-in texels, uploads them as the atlas and reports it on the console.
void createAtlas();
