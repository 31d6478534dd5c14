// Draws the desktop icon from the game's own art: the first source tile of the atlas (outlet
// right, texels x 0..15, y 16..31, the tile the window icon shows), enlarged texel for texel to
// a square PNG. Run by the build once per icon size. Usage: icon_maker ATLAS.png SIZE OUTPUT.png
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "atlas_image.h"

namespace {

constexpr int AtlasSize = AtlasImageSize;
constexpr int TileSize = 16;
constexpr int TileX = 0;
constexpr int TileY = 16;
constexpr int MaxIconSize = 1024;

// The game keeps its art in 5-bit steps and shows them as step * 255 / 31; the icon takes the
// same colours, so it matches the window icon even where the art strays between steps.
uint8_t asShown(uint8_t value) { return static_cast<uint8_t>(fiveBitStep(value) * 255 / 31); }

int fail(const std::string& path, const std::string& problem) {
  std::fprintf(stderr, "icon_maker: %s: %s\n", path.c_str(), problem.c_str());
  return 1;
}

// Whole multiples of the tile only: every texel becomes the same square of pixels.
bool validSize(const char* text, int& size) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < TileSize || value > MaxIconSize ||
      value % TileSize != 0) {
    return false;
  }
  size = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon_maker ATLAS.png SIZE OUTPUT.png\n");
    return 2;
  }
  const std::string input = argv[1];
  const std::string output = argv[3];
  int size = 0;
  if (!validSize(argv[2], size)) {
    std::fprintf(stderr, "icon_maker: the size must be a multiple of %d from %d to %d, not %s\n",
                 TileSize, TileSize, MaxIconSize, argv[2]);
    return 2;
  }

  std::vector<uint8_t> image;
  std::string problem;
  if (!readAtlasImage(input, image, problem)) {
    return fail(input, problem);
  }
  const uint8_t* atlas = image.data();

  // Nearest neighbour: pixel (x, y) of the icon shows texel (x, y) * 16 / size of the tile.
  std::vector<uint8_t> icon(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint8_t* texel =
          atlas + 4 * ((TileY + y * TileSize / size) * AtlasSize + TileX + x * TileSize / size);
      uint8_t* pixel = icon.data() + 4 * (static_cast<size_t>(y) * size + x);
      pixel[0] = asShown(texel[0]);
      pixel[1] = asShown(texel[1]);
      pixel[2] = asShown(texel[2]);
      pixel[3] = texel[3] == 0 ? 0 : 255;
    }
  }

  // Written aside and renamed into place, so a failed run never leaves a partial icon behind.
  const std::string partial = output + ".partial";
  if (stbi_write_png(partial.c_str(), size, size, 4, icon.data(), size * 4) == 0 ||
      std::rename(partial.c_str(), output.c_str()) != 0) {
    std::remove(partial.c_str());
    return fail(output, "cannot be written");
  }
  return 0;
}
