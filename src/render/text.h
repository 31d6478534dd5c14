// Words on the virtual screen, in the compiled-in font: each character a cell of CharWidth x
// CharHeight units (render/font.h), strings in UTF-8. Every call draws in a run of its own, so
// they can be made anywhere after the scene and in any order: what comes later covers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/font.h"
#include "render/tint.h"

constexpr int LineHeight = CharHeight;

// The characters of a UTF-8 string; a byte that starts no valid character stands for itself
// (as Latin-1), so no string is ever refused.
std::vector<uint32_t> codePoints(const std::string& utf8);

// The width of a string on the screen, in units.
int32_t textWidth(const std::string& utf8);

// The words of `utf8` broken into lines at spaces, none wider than `width` units where a word
// allows it (a longer word is cut).
std::vector<std::string> wrapText(const std::string& utf8, int32_t width);

// How a string stands out from what lies behind it: a black ring one unit wide around each
// stroke makes it readable over the board's tiles.
enum class TextEdge : uint8_t { Plain, Outlined };

// A string whose first cell's top-left corner is (x, y).
void drawText(int32_t x, int32_t y, const std::string& utf8, Colour colour = Untinted,
              float opacity = 1.0f, TextEdge edge = TextEdge::Plain);

// A string centred on x = centreX.
void drawTextCentred(int32_t centreX, int32_t y, const std::string& utf8, Colour colour = Untinted,
                     float opacity = 1.0f, TextEdge edge = TextEdge::Plain);

// A panel of lines over the picture, which it dims: a dark box fitted to the lines in the middle
// of the board, so that the top strip's numbers and bar show above it; the first line is its
// title, centred, and the others start at the box's left edge (the font is monospaced, so
// columns padded with spaces line up). MostPanelLines lines fill the board; a few more cover
// the top strip too. Lines of up to 41 characters fit the screen's width.
constexpr int MostPanelLines = 13;
void drawPanel(const std::vector<std::string>& lines);

// A message over the bottom of the picture, across its width on a dark strip, broken into
// lines that fit; opacity 0..1 fades it.
void drawMessage(const std::string& utf8, float opacity);

// Lines under the outcome banner, centred, rising and fading in with it (render/draw.h).
void drawUnderBanner(const std::vector<std::string>& lines, uint8_t fade, uint8_t fadeLength);
