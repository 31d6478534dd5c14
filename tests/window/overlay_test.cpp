// What is drawn over the board for the keyboard and the pause, on real pixels: the cursor's frame
// stands out on every tile of both sets under every tint row and stays on its square, and the
// paused picture is the game's own picture dimmed under two bars.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/grid.h"
#include "render/draw.h"
#include "render/tint.h"
#include "window/window_fixture.h"

namespace {

using OverlayDrawing = GameWindow;

int difference(Rgb8 a, Rgb8 b) {
  return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

// The summed channel difference that a player sees at a glance.
constexpr int Striking = 150;

TEST_F(OverlayDrawing, TheCursorsFrameStandsOutOnEveryTileOfBothSetsUnderEveryTintRow) {
  constexpr int Column = 5, Row = 4;
  constexpr int Left = 26 + 16 * Column, Top = 27 + 16 * Row;
  for (uint16_t level = 1; level <= 55; level += 1) {
    // Both tile sets in every tint row: the first two levels of each row of five, and 1 and 2.
    if (level > 2 && level % 5 > 1) {
      continue;
    }
    for (uint8_t type = Empty; type < PieceTypeCount; ++type) {
      SCOPED_TRACE(testing::Message() << "level " << level << ", type " << int(type));
      auto grid = emptyBoard();
      grid->cell(Column, Row).type = type;
      Picture plain = renderFrame(level, [&] { drawBoard(*grid, level); });
      Picture shown = renderFrame(level, [&] {
        drawBoard(*grid, level);
        drawKeyCursor(Column, Row);
      });
      // All round the square, the outer ring or the inner one differs strikingly from the tile.
      int faint = 0;
      for (int i = 0; i < 16; ++i) {
        struct Spot {
          int outerX, outerY, innerX, innerY;
        };
        const Spot spots[] = {
            {Left + i, Top, Left + std::clamp(i, 1, 14), Top + 1},        // top
            {Left + i, Top + 15, Left + std::clamp(i, 1, 14), Top + 14},  // bottom
            {Left, Top + i, Left + 1, Top + std::clamp(i, 1, 14)},        // left
            {Left + 15, Top + i, Left + 14, Top + std::clamp(i, 1, 14)},  // right
        };
        for (const Spot& s : spots) {
          bool outer = difference(shown.pixel(s.outerX, s.outerY),
                                  plain.pixel(s.outerX, s.outerY)) >= Striking;
          bool inner = difference(shown.pixel(s.innerX, s.innerY),
                                  plain.pixel(s.innerX, s.innerY)) >= Striking;
          faint += !(outer || inner);
        }
      }
      EXPECT_EQ(faint, 0);
      // Inside the frame and outside the square, the picture is untouched.
      int touched = 0;
      for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 256; ++x) {
          bool frame = x >= Left && x < Left + 16 && y >= Top && y < Top + 16 &&
                       !(x >= Left + 2 && x < Left + 14 && y >= Top + 2 && y < Top + 14);
          touched += !frame && difference(shown.pixel(x, y), plain.pixel(x, y)) != 0;
        }
      }
      EXPECT_EQ(touched, 0);
    }
  }
}

TEST_F(OverlayDrawing, ThePausedPictureIsTheGamesPictureAtHalfBrightnessUnderTwoBars) {
  auto grid = emptyBoard();
  grid->cell(3, 3).type = Cross;
  Picture plain = renderFrame(7, [&] {
    drawBoard(*grid, 7);
    drawHud(200, 0, 0, 30, 12, -3, 7);
  });
  Picture paused = renderFrame(7, [&] {
    drawBoard(*grid, 7);
    drawHud(200, 0, 0, 30, 12, -3, 7);
    drawPauseSign();
  });
  int wrong = 0, bars = 0;
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 256; ++x) {
      bool bar = y >= 80 && y < 112 && ((x >= 116 && x < 124) || (x >= 132 && x < 140));
      Rgb8 was = plain.pixel(x, y);
      Rgb8 is = paused.pixel(x, y);
      if (bar) {
        bars += is.red > 200 && is.green > 200 && is.blue > 200;
      } else {
        Rgb8 half = {was.red / 2, was.green / 2, was.blue / 2};
        wrong += difference(is, half) > 6;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(bars, 2 * 8 * 32);
}

}  // namespace
