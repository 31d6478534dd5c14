// The font's texture: the compiled-in glyphs laid out in rows, uploaded once at start-up.
#include "render/font.h"

#include <GL/gl.h>

#include <vector>

uint32_t fontTexture = 0;

int glyphIndex(uint32_t codePoint) {
  int index = 0;
  for (const CodeRange& range : fontRanges) {
    if (codePoint >= range.first && codePoint <= range.last) {
      return index + static_cast<int>(codePoint - range.first);
    }
    index += range.last - range.first + 1;
  }
  return '?' - fontRanges[0].first;
}

void createFontTexture() {
  std::vector<uint8_t> rgba(FontTextureSize * FontTextureSize * 4);
  for (int glyph = 0; glyph < FontGlyphCount; ++glyph) {
    for (int row = 0; row < CharHeight; ++row) {
      for (int column = 0; column < CharWidth; ++column) {
        bool inked = fontGlyphs[glyph][row] >> (CharWidth - 1 - column) & 1;
        int y = glyphTop(glyph) + row;
        uint8_t* texel = &rgba[4 * (y * FontTextureSize + glyphLeft(glyph) + column)];
        texel[0] = texel[1] = texel[2] = 255;
        texel[3] = inked ? 255 : 0;
      }
    }
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  fontTexture = name;
  glBindTexture(GL_TEXTURE_2D, name);
  // Nearest texels, as for the art: the letters stay crisp however far the window stretches.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, FontTextureSize, FontTextureSize, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, rgba.data());
}
