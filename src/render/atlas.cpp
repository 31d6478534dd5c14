// Placeholder until the art lands: the atlas is not created yet.
#include "render/atlas.h"

uint32_t atlasTexture = 0;

void createAtlas() {}
