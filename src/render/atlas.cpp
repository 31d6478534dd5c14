// The atlas: the compiled-in texels decoded to 8-bit RGBA and uploaded as the game's one texture.
#include "render/atlas.h"

#include <GL/gl.h>

#include <cstdio>
#include <vector>

uint32_t atlasTexture = 0;

namespace {

constexpr uint16_t OpaqueBit = 0x8000;

uint8_t channel(uint16_t fiveBits) { return static_cast<uint8_t>(fiveBits * 255 / 31); }

}  // namespace

Texel8 decodeTexel(uint16_t stored) {
  return {channel(stored & 31), channel(stored >> 5 & 31), channel(stored >> 10 & 31),
          static_cast<uint8_t>(stored & OpaqueBit ? 255 : 0)};
}

void decodeAtlasRegion(int x, int y, int size, uint8_t* rgba) {
  for (int row = y; row < y + size; ++row) {
    for (int column = x; column < x + size; ++column) {
      bool inside = row >= 0 && row < AtlasSize && column >= 0 && column < AtlasSize;
      Texel8 texel = inside ? decodeTexel(atlasTexels[row * AtlasSize + column]) : Texel8{};
      *rgba++ = texel.red;
      *rgba++ = texel.green;
      *rgba++ = texel.blue;
      *rgba++ = texel.alpha;
    }
  }
}

void createAtlas() {
  GLuint name = 0;
  glGenTextures(1, &name);
  atlasTexture = name;
  glBindTexture(GL_TEXTURE_2D, name);
  // Nearest texels: the art is drawn texel for texel and must stay crisp when the window grows.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  std::vector<uint8_t> rgba(AtlasSize * AtlasSize * 4);
  decodeAtlasRegion(0, 0, AtlasSize, rgba.data());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, AtlasSize, AtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  std::printf("Texture generated (size: %dx%d, id: %d)\n", AtlasSize, AtlasSize,
              static_cast<int>(name));
}
