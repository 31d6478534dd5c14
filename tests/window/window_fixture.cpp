// Opening the game's window for the drawing tests, reading its pictures back, and the colours
// they should hold.
#include "window/window_fixture.h"

#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "game/frame.h"
#include "game/touch.h"
#include "platform/platform.h"
#include "render/font.h"
#include "render/scene.h"

// Changes the type of each cell and leaves its other fields as the Grid constructor set them. A
// test that wants goo therefore sets the entry and fill itself. The caller owns the board.
std::unique_ptr<Grid> emptyBoard() {
  auto grid = std::make_unique<Grid>(600);
  for (int i = 0; i < grid->width * grid->height; ++i) {
    grid->cells[i].type = Empty;
  }
  return grid;
}

namespace {

// Mesa's software rasteriser rounds colours and blends a little differently from exact
// arithmetic; a couple of 8-bit steps cover it.
constexpr int Tolerance = 3;

// Each channel is judged alone and the limit is inclusive: 21 against 24 matches, 21 against 25
// does not.
bool near(Rgb8 a, Rgb8 b) {
  return std::abs(a.red - b.red) <= Tolerance && std::abs(a.green - b.green) <= Tolerance &&
         std::abs(a.blue - b.blue) <= Tolerance;
}

std::string describe(Rgb8 c) {
  std::ostringstream out;
  out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
  return out.str();
}

// Looks at every pixel of the rectangle and reports the first one that differs, with how many do.
template <typename Expected>
testing::AssertionResult showsEverywhere(const Picture& picture, Rect screen, Expected expected) {
  int wrong = 0;
  std::ostringstream first;
  // The rectangle is half open and in virtual units. At scale 2, rows 0..7 become pixel rows 0 to
  // 13.
  for (int32_t py = screen.y0 * picture.scale; py < screen.y1 * picture.scale; ++py) {
    for (int32_t px = screen.x0 * picture.scale; px < screen.x1 * picture.scale; ++px) {
      // Integer division gives all pixels of one virtual unit the same offset: at scale 2 with x0
      // = 234, pixels 470 and 471 both give 235 - 234 = 1. The raw pixel position is passed too,
      // for comparing with another picture.
      Rgb8 want = expected(px / picture.scale - screen.x0, py / picture.scale - screen.y0, px, py);
      Rgb8 got = picture.pixel(px, py);
      // The increment runs for each mismatch, but the text is written just for the first, while
      // the old count is still 0.
      if (!near(got, want) && wrong++ == 0) {
        first << "pixel (" << px << ", " << py << ") is " << describe(got) << ", expected "
              << describe(want);
      }
    }
  }
  if (wrong == 0) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "in (" << screen.x0 << ".." << screen.x1 << ", " << screen.y0 << ".." << screen.y1
         << "): " << first.str() << " (" << wrong << " pixels differ)";
}

}  // namespace

// Rows are stored from the top, four bytes a pixel, and alpha is left out of the result. The
// position must lie inside the picture, as it is not checked.
Rgb8 Picture::pixel(int32_t px, int32_t py) const {
  const uint8_t* p = &rgba[4 * (px + width * py)];
  return {p[0], p[1], p[2]};
}

bool openGameWindow(int32_t width, int32_t height) {
  if (!initWindow(onResize, prevTime)) {
    ADD_FAILURE() << "no window could be opened";
    return false;
  }
  // The OpenGL setup and both textures come after initWindow, since they need the window's
  // context.
  setUpOpenGl();
  createAtlas();
  createFontTexture();
  applyProjection();

  // Without a window manager the X server resizes at once; the new size arrives in a swap.
  requestWindowSize(width, height);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Ends as soon as both dimensions match, without a swap if they already do, or after five
  // seconds so that a refused resize cannot hang the tests.
  while ((windowWidth != width || windowHeight != height) &&
         std::chrono::steady_clock::now() < deadline) {
    swapBuffers();
  }
  // Tests the size and not the clock, so a resize that arrives with the last swap still counts.
  if (windowWidth != width || windowHeight != height) {
    ADD_FAILURE() << "the window stayed at " << windowWidth << " x " << windowHeight;
    return false;
  }
  return true;
}

void closeGameWindow() { shutDownWindowing(); }

// Reads the picture before any buffer swap, because a swap may leave the back buffer's contents
// undefined.
Picture renderFrame(uint16_t level, const std::function<void()>& draw) {
  beginFrame(level);
  draw();
  return readPicture();
}

Picture readPicture() {
  glFinish();
  Picture picture;
  picture.width = windowWidth;
  picture.height = windowHeight;
  // Whole pixels per unit, rounded down: 512 gives 2 and 2560 gives 10, but 700 also gives 2. The
  // checks on virtual rectangles therefore need a width that is a multiple of 256.
  picture.scale = windowWidth / 256;
  std::vector<uint8_t> bottomUp(4 * picture.width * picture.height);
  // Packs the rows without padding, as the row arithmetic below assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  picture.rgba.resize(bottomUp.size());
  size_t row = 4 * picture.width;
  for (int32_t y = 0; y < picture.height; ++y) {
    // OpenGL returns the bottom row first, so the rows are turned over: in a picture 192 rows
    // high, row 0 is copied from row 191.
    std::copy_n(&bottomUp[row * (picture.height - 1 - y)], row, &picture.rgba[row * y]);
  }
  return picture;
}

Rgb8 backgroundOf(uint16_t level) { return toRgb8(tintColour(level, 2, 3, 2)); }

Rgb8 toRgb8(Colour c) {
  // Rounds to the nearest step, so 0.5 gives 127.5 and then 128. Values outside 0..1 are not
  // clamped.
  auto channel = [](float value) { return static_cast<int>(std::lround(value * 255.0f)); };
  return {channel(c.red), channel(c.green), channel(c.blue)};
}

Rgb8 texelOver(int32_t texelX, int32_t texelY, Colour tint, float opacity, Rgb8 behind) {
  Texel8 texel = decodeTexel(atlasTexels[texelX + AtlasSize * texelY]);
  // The texel's own alpha and the opacity multiply. For an opaque texel, an opacity of 3/31 (about
  // 0.097) leaves what is behind, while 4/31 (about 0.129) is blended in.
  float alpha = texel.alpha / 255.0f * opacity;
  if (alpha <= 0.1f) {
    return behind;  // the alpha test discards it
  }
  auto blend = [&](uint8_t source, float tintChannel, int under) {
    // The tint scales the texel before blending: an opaque white texel in white at opacity 29/31
    // over black gives 255 * 0.935, rounded to 239.
    return static_cast<int>(std::lround(source * tintChannel * alpha + under * (1.0f - alpha)));
  };
  return {blend(texel.red, tint.red, behind.red), blend(texel.green, tint.green, behind.green),
          blend(texel.blue, tint.blue, behind.blue)};
}

testing::AssertionResult showsColour(const Picture& picture, Rect screen, Rgb8 colour) {
  return showsEverywhere(picture, screen,
                         [&](int32_t, int32_t, int32_t, int32_t) { return colour; });
}

testing::AssertionResult showsAtlas(const Picture& picture, Rect screen, int32_t texelX,
                                    int32_t texelY, Colour tint, Rgb8 behind, float opacity) {
  return showsEverywhere(picture, screen, [&](int32_t dx, int32_t dy, int32_t, int32_t) {
    return texelOver(texelX + dx, texelY + dy, tint, opacity, behind);
  });
}

testing::AssertionResult showsAtlasOver(const Picture& picture, Rect screen, int32_t texelX,
                                        int32_t texelY, Colour tint, const Picture& behind,
                                        float opacity) {
  return showsEverywhere(picture, screen, [&](int32_t dx, int32_t dy, int32_t px, int32_t py) {
    // The background is read at the raw pixel, not at the offset within the rectangle, so both
    // pictures must have the same size.
    return texelOver(texelX + dx, texelY + dy, tint, opacity, behind.pixel(px, py));
  });
}
