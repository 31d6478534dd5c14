// The compiled-in font: the characters the game can write and the cell each takes. The build
// makes the glyphs from a bitmap font (tools/font_converter); the texture is made of them at
// start-up.
#pragma once

#include <cstdint>

// A glyph's cell in texels, which is also its size on the virtual screen: one texel a unit,
// as with the rest of the art.
constexpr int CharWidth = 6;
constexpr int CharHeight = 12;

// The characters, in the order of their glyphs: all of Latin-1 that is printed, then the few
// signs the game's words use beyond it.
struct CodeRange {
  uint16_t first, last;
};
constexpr CodeRange fontRanges[] = {
    {0x0020, 0x007E},  // ASCII
    {0x00A0, 0x00FF},  // the rest of Latin-1
    {0x2013, 0x2014},  // en and em dash
    {0x2018, 0x2019},  // single quotes
    {0x201C, 0x201D},  // double quotes
    {0x2022, 0x2022},  // bullet
    {0x2026, 0x2026},  // ellipsis
    {0x2190, 0x2193},  // arrows: left, up, right, down
    {0x2212, 0x2212},  // minus
};

constexpr int glyphCountOf(const CodeRange* ranges, int count) {
  int glyphs = 0;
  for (int i = 0; i < count; ++i) {
    glyphs += ranges[i].last - ranges[i].first + 1;
  }
  return glyphs;
}
constexpr int FontGlyphCount =
    glyphCountOf(fontRanges, static_cast<int>(sizeof fontRanges / sizeof fontRanges[0]));

// Each glyph's rows from the top, the leftmost texel in the highest of the low six bits.
extern const uint8_t fontGlyphs[FontGlyphCount][CharHeight];

// The glyph of a character; a character the font lacks gets the question mark's.
int glyphIndex(uint32_t codePoint);

// The texture: glyphs side by side in rows, white where they are inked and transparent
// elsewhere, a 128 x 128 square as the atlas is.
constexpr int FontTextureSize = 128;
constexpr int CharsPerRow = FontTextureSize / CharWidth;
static_assert((FontGlyphCount + CharsPerRow - 1) / CharsPerRow * CharHeight <= FontTextureSize,
              "the glyphs fit in the font's texture");

// The top-left texel of glyph `index` in the font's texture.
constexpr int glyphLeft(int index) { return index % CharsPerRow * CharWidth; }
constexpr int glyphTop(int index) { return index / CharsPerRow * CharHeight; }

// The texture name of the font once it is made; text runs bind it.
extern uint32_t fontTexture;

// Makes the font's texture from the compiled-in glyphs: once, after the OpenGL set-up. It prints
// nothing.
void createFontTexture();
