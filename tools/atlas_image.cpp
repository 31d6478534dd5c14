// Reading the atlas art through stb_image.
#include "atlas_image.h"

#include <stb/stb_image.h>

bool readAtlasImage(const std::string& path, std::vector<uint8_t>& rgba, std::string& problem) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // Asking for 4 channels makes stb_image deliver RGBA whatever the file holds, so `channels`
  // plays no part in sizing the copy.
  uint8_t* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    problem = std::string("cannot be read as an image (") + stbi_failure_reason() + ")";
    return false;
  }
  bool right = width == AtlasImageSize && height == AtlasImageSize;
  if (right) {
    // Copies 128 * 128 * 4 = 65536 bytes, a count that holds only because the size check came
    // first.
    rgba.assign(pixels, pixels + AtlasImageSize * AtlasImageSize * 4);
  } else {
    problem = "the atlas must be 128 x 128 texels, this image is " + std::to_string(width) + " x " +
              std::to_string(height);
  }
  stbi_image_free(pixels);
  return right;
}
