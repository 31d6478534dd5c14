// The atlas: texel decoding, and the compiled-in art keeping to the layout the drawing relies on
// (channels exactly where the goo is drawn, opaque tiles, glyphs and banners clear around
// their strokes).
#include "render/atlas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/pipe.h"

namespace {

constexpr int SetBTop = 32;

using Point = std::pair<int, int>;  // (x, y) inside a tile

uint16_t texelAt(int x, int y) { return atlasTexels[y * AtlasSize + x]; }
bool opaque(uint16_t texel) { return (texel & 0x8000) != 0; }
// The channel's colour: opaque, every colour bit clear.
bool black(uint16_t texel) { return texel == 0x8000; }
int red(uint16_t texel) { return texel & 31; }
int green(uint16_t texel) { return texel >> 5 & 31; }
int blue(uint16_t texel) { return texel >> 10 & 31; }

int tileLeft(int type) { return (type & 7) * SquareSize; }
int tileTop(int type, int setTop) { return setTop + (type > 7 ? SquareSize : 0); }

std::set<Point> gooRectPoints(int side) {
  std::set<Point> points;
  for (int y = gooRect[side][1]; y < gooRect[side][3]; ++y) {
    for (int x = gooRect[side][0]; x < gooRect[side][2]; ++x) {
      points.insert({x, y});
    }
  }
  return points;
}

// The sides a piece connects, as the flow sees them: goo entering there comes out somewhere.
std::set<Point> expectedChannel(int type) {
  std::set<Point> points;
  for (int side = 0; side < SideCount; ++side) {
    if (pipeExit[type][side] >= 0) {
      std::set<Point> rect = gooRectPoints(side);
      points.insert(rect.begin(), rect.end());
    }
  }
  return points;
}

std::set<Point> blackPoints(int type, int setTop) {
  std::set<Point> points;
  for (int y = 0; y < SquareSize; ++y) {
    for (int x = 0; x < SquareSize; ++x) {
      if (black(texelAt(tileLeft(type) + x, tileTop(type, setTop) + y))) {
        points.insert({x, y});
      }
    }
  }
  return points;
}

std::string describe(const std::set<Point>& points) {
  std::string text;
  for (auto [x, y] : points) {
    text += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
  }
  return text.empty() ? " none" : text;
}

constexpr int TileSets[] = {0, SetBTop};

TEST(AtlasDecode, StoredTexelsBecomeEightBitRgba) {
  struct Case {
    uint16_t stored;
    Texel8 expected;
  };
  for (Case c : {
           Case{0x8000, {0, 0, 0, 255}},        // opaque black
           Case{0x7FFF, {255, 255, 255, 0}},    // transparent white
           Case{0x801F, {255, 0, 0, 255}},      // opaque red
           Case{0x83E0, {0, 255, 0, 255}},      // opaque green
           Case{0xFC00, {0, 0, 255, 255}},      // opaque blue
           Case{0x8010, {131, 0, 0, 255}},      // 16 * 255 / 31 = 131.6, truncated
           Case{0x0200, {0, 131, 0, 0}},        // green 16, transparent
           Case{0xC000, {0, 0, 131, 255}},      // blue 16
           Case{0x8421, {8, 8, 8, 255}},        // one step of each
           Case{0x0000, {0, 0, 0, 0}},          // nothing
           Case{0xFFFF, {255, 255, 255, 255}},  // opaque white
       }) {
    Texel8 texel = decodeTexel(c.stored);
    SCOPED_TRACE(testing::Message() << "stored 0x" << std::hex << c.stored);
    EXPECT_EQ(texel.red, c.expected.red);
    EXPECT_EQ(texel.green, c.expected.green);
    EXPECT_EQ(texel.blue, c.expected.blue);
    EXPECT_EQ(texel.alpha, c.expected.alpha);
  }
}

TEST(AtlasDecode, RegionIsTheAtlasTexelsRowByRowAndTransparentPastTheEdge) {
  constexpr int Size = 16;
  struct Case {
    int x, y;
  };
  for (Case c : {Case{0, 16}, {48, 35}, {120, 120}, {-4, -8}}) {
    SCOPED_TRACE(testing::Message() << "region at (" << c.x << ", " << c.y << ")");
    std::vector<uint8_t> rgba(Size * Size * 4, 0xAB);
    decodeAtlasRegion(c.x, c.y, Size, rgba.data());
    for (int row = 0; row < Size; ++row) {
      for (int column = 0; column < Size; ++column) {
        int x = c.x + column;
        int y = c.y + row;
        bool inside = x >= 0 && x < AtlasSize && y >= 0 && y < AtlasSize;
        Texel8 expected = inside ? decodeTexel(texelAt(x, y)) : Texel8{0, 0, 0, 0};
        const uint8_t* got = &rgba[(row * Size + column) * 4];
        ASSERT_EQ(got[0], expected.red) << "at (" << x << ", " << y << ")";
        ASSERT_EQ(got[1], expected.green) << "at (" << x << ", " << y << ")";
        ASSERT_EQ(got[2], expected.blue) << "at (" << x << ", " << y << ")";
        ASSERT_EQ(got[3], expected.alpha) << "at (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(AtlasTiles, EveryTileOfBothSetsIsFullyOpaque) {
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < AtlasSize; ++x) {
      ASSERT_TRUE(opaque(texelAt(x, y))) << "tile texel (" << x << ", " << y << ")";
    }
  }
}

// Goo is drawn over a tile as the goo rectangles of the sides a stream passes, so a piece's black
// channel must be exactly those rectangles: any less and goo spills onto the walls, any more and
// a filled pipe shows a black gap.
TEST(AtlasTiles, APieceIsBlackExactlyWhereGooRunsThroughIt) {
  for (int setTop : TileSets) {
    for (int type = Empty; type <= Cross; ++type) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", set at row " << setTop);
      std::set<Point> expected = expectedChannel(type);
      std::set<Point> got = blackPoints(type, setTop);
      std::set<Point> missing, extra;
      for (Point p : expected) {
        if (!got.count(p)) {
          missing.insert(p);
        }
      }
      for (Point p : got) {
        if (!expected.count(p)) {
          extra.insert(p);
        }
      }
      EXPECT_TRUE(missing.empty()) << "channel texels not black:" << describe(missing);
      EXPECT_TRUE(extra.empty()) << "black texels outside the channel:" << describe(extra);
    }
  }
}

// A source shows its goo, a drain its plug, at the far end of the open side's goo rectangle; the
// black channel runs from there to the opening and nowhere else.
TEST(AtlasTiles, SourcesAndDrainsHoldGooOrAPlugAtTheEndOfAChannelToTheirOpening) {
  for (int setTop : TileSets) {
    for (int type = SourceRight; type <= DrainUp; ++type) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", set at row " << setTop);
      bool source = type < DrainRight;
      int open = portDir[type - 8];
      std::set<Point> rect = gooRectPoints(open);
      std::set<Point> got = blackPoints(type, setTop);
      for (Point p : got) {
        EXPECT_TRUE(rect.count(p))
            << "black outside the open side's rectangle at (" << p.first << "," << p.second << ")";
      }
      // The rectangle's edge at the opening is channel, its far end goo or plug.
      const int8_t* r = gooRect[open];
      for (int i = 0; i < 4; ++i) {
        Point atOpening, farEnd;
        switch (open) {
          case Right:
            atOpening = {r[2] - 1, r[1] + i}, farEnd = {r[0], r[1] + i};
            break;
          case Left:
            atOpening = {r[0], r[1] + i}, farEnd = {r[2] - 1, r[1] + i};
            break;
          case Down:
            atOpening = {r[0] + i, r[3] - 1}, farEnd = {r[0] + i, r[1]};
            break;
          default:
            atOpening = {r[0] + i, r[1]}, farEnd = {r[0] + i, r[3] - 1};
            break;
        }
        EXPECT_TRUE(got.count(atOpening))
            << "opening not black at (" << atOpening.first << "," << atOpening.second << ")";
        uint16_t end =
            texelAt(tileLeft(type) + farEnd.first, tileTop(type, setTop) + farEnd.second);
        EXPECT_FALSE(black(end)) << "far end black at (" << farEnd.first << "," << farEnd.second
                                 << ")";
        if (source) {
          EXPECT_GT(green(end), red(end) + 4) << "goo is green";
          EXPECT_GT(green(end), blue(end) + 4) << "goo is green";
        } else {
          EXPECT_EQ(red(end), green(end)) << "a plug is grey";
          EXPECT_EQ(green(end), blue(end)) << "a plug is grey";
        }
      }
    }
  }
}

TEST(AtlasTiles, TheSecondSetDiffersFromTheFirstInEveryTile) {
  for (int type = 0; type < PieceTypeCount; ++type) {
    int differing = 0;
    for (int y = 0; y < SquareSize; ++y) {
      for (int x = 0; x < SquareSize; ++x) {
        differing += texelAt(tileLeft(type) + x, tileTop(type, 0) + y) !=
                     texelAt(tileLeft(type) + x, tileTop(type, SetBTop) + y);
      }
    }
    EXPECT_GT(differing, SquareSize * SquareSize / 4) << "type " << type;
  }
}

struct Box {
  int x0, y0, x1, y1;  // texels, x1 and y1 included
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Outside the tiles only the glyphs and the banner letters are opaque.
TEST(AtlasGlyphs, UnusedRowsAndTheRestOfTheGlyphStripAreTransparent) {
  for (int y = 64; y < 96; ++y) {
    for (int x = 0; x < AtlasSize; ++x) {
      bool glyphBox = y >= 80 && (x < 80 ? Box{x / 8 * 8 + 1, 81, x / 8 * 8 + 6, 89}.contains(x, y)
                                         : Box{82, 84, 87, 86}.contains(x, y));
      if (!glyphBox) {
        ASSERT_FALSE(opaque(texelAt(x, y))) << "opaque at (" << x << ", " << y << ")";
      }
    }
  }
}

// The numbers are white strokes with a black outline, so they read over any tile or tint; the
// minus sign is exactly its bar.
TEST(AtlasGlyphs, DigitsAreWhiteStrokesOutlinedInBlackInsideTheirBoxes) {
  std::set<std::vector<uint16_t>> shapes;
  for (int d = 0; d <= 10; ++d) {
    SCOPED_TRACE(d < 10 ? "digit " + std::to_string(d) : std::string("minus"));
    Box box = d < 10 ? Box{8 * d + 1, 81, 8 * d + 6, 89} : Box{82, 84, 87, 86};
    std::vector<uint16_t> shape;
    int white = 0;
    for (int y = box.y0; y <= box.y1; ++y) {
      for (int x = box.x0; x <= box.x1; ++x) {
        uint16_t texel = texelAt(x, y);
        shape.push_back(texel);
        if (d == 10) {
          EXPECT_TRUE(opaque(texel)) << "the minus bar has a gap at (" << x << ", " << y << ")";
        }
        if (!opaque(texel)) {
          continue;
        }
        EXPECT_TRUE(texel == 0xFFFF || texel == 0x8000)
            << "neither white nor black at (" << x << ", " << y << ")";
        if (texel == 0xFFFF) {
          ++white;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              EXPECT_TRUE(opaque(texelAt(x + dx, y + dy)))
                  << "white at (" << x << ", " << y << ") lacks its outline";
            }
          }
        }
      }
    }
    EXPECT_GE(white, 4);
    shapes.insert(shape);
  }
  EXPECT_EQ(shapes.size(), 11u) << "every glyph has its own shape";
}

// The banners show over the board: letters only, with clear space all round them.
TEST(AtlasBanners, LossIsReddishWinIsGreenBothClearAroundTheLetters) {
  struct Case {
    const char* name;
    int left;
    bool red;
  };
  for (Case c : {Case{"loss", 0, true}, Case{"win", 64, false}}) {
    SCOPED_TRACE(c.name);
    int opaqueCount = 0;
    long redSum = 0, greenSum = 0;
    for (int y = 96; y < 128; ++y) {
      for (int x = c.left; x < c.left + 64; ++x) {
        uint16_t texel = texelAt(x, y);
        bool edge = y == 96 || y == 127 || x == c.left || x == c.left + 63;
        if (edge) {
          EXPECT_FALSE(opaque(texel)) << "letters touch the edge at (" << x << ", " << y << ")";
        }
        if (opaque(texel)) {
          ++opaqueCount;
          redSum += red(texel);
          greenSum += green(texel);
        }
      }
    }
    EXPECT_GT(opaqueCount, 64 * 32 / 8) << "large letters";
    EXPECT_LT(opaqueCount, 64 * 32 * 3 / 4) << "transparent around the letters";
    if (c.red) {
      EXPECT_GT(redSum, 3 * greenSum);
    } else {
      EXPECT_GT(greenSum, 3 * redSum);
    }
  }
}

}  // namespace
