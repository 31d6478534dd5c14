// One real window per test suite, opened as the game opens its own; frames drawn with the game's
// drawing and read back from the back buffer, and the colours the art and the tint should give.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board/grid.h"
#include "render/atlas.h"
#include "render/quad.h"
#include "render/tint.h"

struct Rgb8 {
  int red, green, blue;
};

// The window's picture after one frame, rows from the top. `scale` pixels per virtual unit.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  int32_t scale = 1;
  std::vector<uint8_t> rgba;

  Rgb8 pixel(int32_t px, int32_t py) const;
};

// A board of empty squares: the generated source and drain are cleared, so that each case lays
// out exactly the squares it looks at.
std::unique_ptr<Grid> emptyBoard();

// Opens the game's window with its OpenGL state, atlas and projection, and brings its client
// area to width x height pixels; false, with a failure recorded, if it does not open or resize.
bool openGameWindow(int32_t width, int32_t height);
void closeGameWindow();

// Clears to the level's background and sets the camera as a frame does, runs `draw`, and reads
// the back buffer.
Picture renderFrame(uint16_t level, const std::function<void()>& draw);
// Reads the back buffer as it stands.
Picture readPicture();

// A suite sharing one 256 x 192 window, where one virtual unit is one pixel.
class GameWindow : public testing::Test {
 public:
  static void SetUpTestSuite() { windowOpen = openGameWindow(256, 192); }
  static void TearDownTestSuite() { closeGameWindow(); }

 protected:
  void SetUp() override { ASSERT_TRUE(windowOpen) << "the suite's window did not open"; }
  static inline bool windowOpen = false;
};

// Colours as the window stores them, 0..255.
Rgb8 toRgb8(Colour colour);
constexpr Colour White = {1.0f, 1.0f, 1.0f};
constexpr Rgb8 Black = {0, 0, 0};
// The level's background, what the frame clears to.
Rgb8 backgroundOf(uint16_t level);

// The colour of one atlas texel drawn in `tint` with `opacity` over `behind`: discarded by the
// alpha test when it is too transparent, else blended by its alpha.
Rgb8 texelOver(int32_t texelX, int32_t texelY, Colour tint, float opacity, Rgb8 behind);

// Every pixel of the virtual-screen rectangle shows `colour`.
testing::AssertionResult showsColour(const Picture& picture, Rect screen, Rgb8 colour);

// Every pixel of the virtual-screen rectangle shows the atlas texels starting at (texelX,
// texelY), one texel per virtual unit, drawn in `tint` with `opacity` over `behind`.
testing::AssertionResult showsAtlas(const Picture& picture, Rect screen, int32_t texelX,
                                    int32_t texelY, Colour tint, Rgb8 behind, float opacity = 1.0f);

// The same over another picture of the same window, pixel by pixel: a banner over the board.
testing::AssertionResult showsAtlasOver(const Picture& picture, Rect screen, int32_t texelX,
                                        int32_t texelY, Colour tint, const Picture& behind,
                                        float opacity);
