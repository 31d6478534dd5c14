// Drawing words: each character one quad of the font's texture, in runs of the Text style.
#include "render/text.h"

#include <algorithm>

#include "render/atlas.h"
#include "render/draw.h"
#include "render/layout.h"
#include "render/quad.h"
#include "render/scene.h"

// drawTexturedQuad addresses a texture in texels of a 128-texel square, as both of the game's are.
static_assert(FontTextureSize == AtlasSize);

namespace {

constexpr Colour Black = {0.0f, 0.0f, 0.0f};

// The eight neighbours of a stroke's texel, where the outline lies.
constexpr int8_t ringSteps[8][2] = {
    {-1, -1}, {0, -1}, {1, -1},  // above
    {-1, 0},  {1, 0},            // beside
    {-1, 1},  {0, 1},  {1, 1},   // below
};

// The panel: a dark box with a light rim, a little room between the rim and the words, in the
// middle of the board's opening, so that the numbers and the timer bar show above it. The board
// shows faintly through the box.
constexpr float PanelShade = 0.8f;
constexpr Colour PanelRim = {0.68f, 0.68f, 0.68f};
constexpr int PanelPadding = 2;
constexpr int BoardTop = 27;
constexpr int BoardBottom = 187;

// The message: lines that end just above the frame's bottom strip, on a strip darker than the
// board.
constexpr int MessageBottom = 186;
constexpr int MessageMargin = 4;
constexpr float MessageShade = 0.7f;

// Lines under the banner start this far below it.
constexpr int UnderBannerGap = 2;

// Where a character's glyph lies in the font's texture.
Rect glyphTexels(uint32_t code) {
  int index = glyphIndex(code);
  return {glyphLeft(index), glyphTop(index), glyphLeft(index) + CharWidth,
          glyphTop(index) + CharHeight};
}

void drawGlyphs(int32_t x, int32_t y, const std::vector<uint32_t>& text) {
  for (uint32_t code : text) {
    drawTexturedQuad({x, y, x + CharWidth, y + CharHeight}, glyphTexels(code));
    x += CharWidth;
  }
}

}  // namespace

std::vector<uint32_t> codePoints(const std::string& utf8) {
  std::vector<uint32_t> codes;
  for (size_t i = 0; i < utf8.size();) {
    auto byte = [&](size_t at) { return static_cast<uint8_t>(utf8[at]); };
    uint8_t lead = byte(i);
    int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    bool whole = length > 0 && i + length <= utf8.size();
    for (int k = 1; whole && k < length; ++k) {
      whole = (byte(i + k) & 0xC0) == 0x80;
    }
    if (!whole) {
      codes.push_back(lead);
      ++i;
      continue;
    }
    uint32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
    for (int k = 1; k < length; ++k) {
      code = code << 6 | (byte(i + k) & 0x3F);
    }
    codes.push_back(code);
    i += length;
  }
  return codes;
}

int32_t textWidth(const std::string& utf8) {
  return static_cast<int32_t>(codePoints(utf8).size()) * CharWidth;
}

std::vector<std::string> wrapText(const std::string& utf8, int32_t width) {
  const size_t most = static_cast<size_t>(std::max(1, width / CharWidth));
  std::vector<std::string> lines;
  std::string line;
  size_t lineChars = 0;
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find(' ', start);
    if (end == std::string::npos) {
      end = utf8.size();
    }
    std::string word = utf8.substr(start, end - start);
    start = end + 1;
    if (word.empty()) {
      continue;
    }
    size_t wordChars = codePoints(word).size();
    if (lineChars > 0 && lineChars + 1 + wordChars > most) {
      lines.push_back(line);
      line.clear();
      lineChars = 0;
    }
    if (lineChars > 0) {
      line += ' ';
      ++lineChars;
    }
    line += word;
    lineChars += wordChars;
    // A word wider than the whole line is cut where the line ends, at a character's edge.
    while (lineChars > most) {
      size_t cut = 0;
      for (size_t chars = 0; chars < most; ++chars) {
        do {
          ++cut;
        } while (cut < line.size() && (static_cast<uint8_t>(line[cut]) & 0xC0) == 0x80);
      }
      lines.push_back(line.substr(0, cut));
      line = line.substr(cut);
      lineChars -= most;
    }
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}

void drawText(int32_t x, int32_t y, const std::string& utf8, Colour colour, float opacity,
              TextEdge edge) {
  std::vector<uint32_t> text = codePoints(utf8);
  beginQuads(QuadStyle::Text);
  if (edge == TextEdge::Outlined) {
    // The ring first, for the whole string, so that no character's ring covers its neighbour.
    setColour(Black, opacity);
    for (const auto& step : ringSteps) {
      drawGlyphs(x + step[0], y + step[1], text);
    }
  }
  setColour(colour, opacity);
  drawGlyphs(x, y, text);
  endQuads();
}

void drawTextCentred(int32_t centreX, int32_t y, const std::string& utf8, Colour colour,
                     float opacity, TextEdge edge) {
  drawText(centreX - textWidth(utf8) / 2, y, utf8, colour, opacity, edge);
}

void drawPanel(const std::vector<std::string>& lines) {
  drawShade(WholeScreen, DimOpacity);
  int32_t widest = 0;
  for (const std::string& line : lines) {
    widest = std::max(widest, textWidth(line));
  }
  int32_t width = widest + 2 * PanelPadding;
  int32_t height = static_cast<int32_t>(lines.size()) * LineHeight + 2 * PanelPadding;
  int32_t left = (WholeScreen.x1 - width) / 2;
  int32_t top = std::max(0, (BoardTop + BoardBottom - height) / 2);
  beginQuads(QuadStyle::Flat);
  setColour(PanelRim);
  drawQuad({left - 1, top - 1, left + width + 1, top});
  drawQuad({left - 1, top + height, left + width + 1, top + height + 1});
  drawQuad({left - 1, top, left, top + height});
  drawQuad({left + width, top, left + width + 1, top + height});
  endQuads();
  drawShade({left, top, left + width, top + height}, PanelShade);
  int32_t y = top + PanelPadding;
  for (size_t i = 0; i < lines.size(); ++i, y += LineHeight) {
    if (i == 0) {
      drawTextCentred(WholeScreen.x1 / 2, y, lines[i]);
    } else {
      drawText(left + PanelPadding, y, lines[i]);
    }
  }
}

void drawMessage(const std::string& utf8, float opacity) {
  std::vector<std::string> lines = wrapText(utf8, WholeScreen.x1 - 2 * MessageMargin);
  int32_t top = MessageBottom - static_cast<int32_t>(lines.size()) * LineHeight;
  drawShade({0, top - 1, WholeScreen.x1, MessageBottom + 1}, MessageShade * opacity);
  for (const std::string& line : lines) {
    drawTextCentred(WholeScreen.x1 / 2, top, line, Untinted, opacity);
    top += LineHeight;
  }
}

void drawUnderBanner(const std::vector<std::string>& lines, uint8_t fade, uint8_t fadeLength) {
  BannerLook look = bannerLook(0, fade, fadeLength);
  int32_t y = look.quad.screen.y1 + UnderBannerGap;
  for (const std::string& line : lines) {
    drawTextCentred(WholeScreen.x1 / 2, y, line, Untinted, look.opacity, TextEdge::Outlined);
    y += LineHeight;
  }
}
