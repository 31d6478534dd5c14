// Turns a bitmap font of 6 x 12 cells (Terminus, as Debian ships it) into the C++ source of the
// compiled-in glyphs: the characters of render/font.h, each as twelve rows of six bits. Run by
// the build; fails it, naming the file and the problem, on a file that is not such a font or
// lacks one of the characters. FreeType reads the font, gzipped or not.
// Usage: font_converter FONT OUTPUT.cpp
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "generated_source.h"
#include "render/font.h"

namespace {

int fail(const std::string& path, const std::string& problem) {
  std::fprintf(stderr, "font_converter: %s: %s\n", path.c_str(), problem.c_str());
  return 1;
}

std::string codeName(uint32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", codePoint);
  return name;
}

// The glyph of one character drawn into its cell; an empty problem means it fits.
void drawGlyph(FT_Face face, uint32_t codePoint, uint8_t rows[CharHeight], std::string& problem) {
  FT_UInt index = FT_Get_Char_Index(face, codePoint);
  if (index == 0) {
    problem = "it has no glyph for " + codeName(codePoint);
    return;
  }
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
    problem = "its glyph for " + codeName(codePoint) + " cannot be drawn";
    return;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  int top = ascent - slot->bitmap_top;
  int left = slot->bitmap_left;
  if (left < 0 || top < 0 || left + static_cast<int>(bitmap.width) > CharWidth ||
      top + static_cast<int>(bitmap.rows) > CharHeight) {
    problem = "its glyph for " + codeName(codePoint) + " does not fit a 6 x 12 cell";
    return;
  }
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      bool inked = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                       ? (line[column / 8] >> (7 - column % 8) & 1) != 0
                       : line[column] >= 128;
      if (inked) {
        rows[top + row] |= static_cast<uint8_t>(1 << (CharWidth - 1 - (left + column)));
      }
    }
  }
}

// Reads the font's glyphs for the game's characters; an empty problem means all are there.
std::vector<uint8_t> readGlyphs(const std::string& path, std::string& problem) {
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fclose(file);
  } else {
    problem = std::strerror(errno);
    return {};
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    problem = "FreeType cannot start";
    return {};
  }
  std::vector<uint8_t> glyphs(FontGlyphCount * CharHeight);
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    problem = "not a font file that FreeType can read";
  } else if (face->num_fixed_sizes < 1 || face->available_sizes[0].width != CharWidth ||
             face->available_sizes[0].height != CharHeight) {
    problem = "not a bitmap font of 6 x 12 cells";
  } else if (FT_Select_Size(face, 0) != 0) {
    problem = "its 6 x 12 size cannot be selected";
  } else {
    int glyph = 0;
    for (const CodeRange& range : fontRanges) {
      for (uint32_t code = range.first; code <= range.last && problem.empty(); ++code) {
        drawGlyph(face, code, &glyphs[CharHeight * glyph++], problem);
      }
    }
  }
  if (face != nullptr) {
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return glyphs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: font_converter FONT OUTPUT.cpp\n");
    return 2;
  }
  const std::string fontPath = argv[1];
  const std::string outputPath = argv[2];
  std::string problem;
  std::vector<uint8_t> glyphs = readGlyphs(fontPath, problem);
  if (!problem.empty()) {
    return fail(fontPath, problem);
  }

  std::string unwritten = writeGeneratedSource(outputPath, [&](std::FILE* out) {
    std::fprintf(out, "// Made by tools/font_converter from %s: do not edit.\n",
                 baseName(fontPath).c_str());
    std::fprintf(out, "#include \"render/font.h\"\n\n");
    std::fprintf(out, "const uint8_t fontGlyphs[FontGlyphCount][CharHeight] = {\n");
    int glyph = 0;
    for (const CodeRange& range : fontRanges) {
      for (uint32_t code = range.first; code <= range.last; ++code, ++glyph) {
        std::fprintf(out, "    {");
        for (int row = 0; row < CharHeight; ++row) {
          std::fprintf(out, "0x%02X%s", glyphs[CharHeight * glyph + row],
                       row + 1 < CharHeight ? ", " : "");
        }
        std::fprintf(out, "},  // %s\n", codeName(code).c_str());
      }
    }
    std::fprintf(out, "};\n");
  });
  if (!unwritten.empty()) {
    return fail(unwritten, "cannot be written");
  }
  return 0;
}
