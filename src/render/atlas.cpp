// Placeholder until the art lands: no texels and no texture yet.
#include "render/atlas.h"

const uint16_t atlasTexels[AtlasSize * AtlasSize] = {};
uint32_t atlasTexture = 0;

Texel8 decodeTexel(uint16_t) {
  return {};
}

void createAtlas() {}
