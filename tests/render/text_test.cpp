// Words before they are drawn: UTF-8 read into characters, each character's glyph, the width a
// string takes and where long messages break into lines.
#include "render/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the text functions against small tables of literal cases, without drawing anything. Each
// table case carries a description that is printed when its comparison fails, and the checks are
// non-fatal, so one bad case does not hide the rest.
TEST(Text, Utf8IsReadIntoCharactersAndAStrayByteStandsForItself) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<uint32_t> codes;
  };
  const Case cases[] = {
      {"ASCII", "Go!", {'G', 'o', '!'}},
      {"two-byte Latin-1", "caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
      {"a three-byte arrow", "\xE2\x86\x90 left", {0x2190, ' ', 'l', 'e', 'f', 't'}},
      {"a Latin-1 byte that is no UTF-8", "caf\xE9", {'c', 'a', 'f', 0xE9}},
      {"a character cut short at the end", "a\xC3", {'a', 0xC3}},
      {"a lead byte without its follower", "\xC3x", {0xC3, 'x'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codePoints(c.text), c.codes) << c.what;
  }
  // Five bytes but four characters: the width counts characters, so the two-byte é takes one cell.
  EXPECT_EQ(textWidth("caf\xC3\xA9"), 4 * CharWidth);
}

TEST(Text, EveryCharacterOfLatin1HasAGlyphOfItsOwnAndOthersTheQuestionMarks) {
  int question = glyphIndex('?');
  // The question mark itself is skipped below, since it would compare equal to its own glyph.
  for (uint32_t code = 0x20; code <= 0xFF; ++code) {
    if (code >= 0x7F && code < 0xA0) {
      EXPECT_EQ(glyphIndex(code), question) << code;  // control characters are not printed
    } else if (code != '?') {
      EXPECT_NE(glyphIndex(code), question) << code;
    }
  }
  EXPECT_NE(glyphIndex(0x2192), question);  // the right arrow, among the extras
  // Pins the order of the arrows: code points two apart must have glyphs two apart.
  EXPECT_EQ(glyphIndex(0x2192), glyphIndex(0x2190) + 2);
  EXPECT_EQ(glyphIndex(0x4E2D), question);
  EXPECT_NE(glyphIndex('e'), glyphIndex(0xE9));
}

TEST(Text, LongMessagesBreakAtSpacesAndAWordTooLongIsCutAtACharacter) {
  struct Case {
    const char* what;
    std::string text;
    int32_t width;
    std::vector<std::string> lines;
  };
  // At 13 characters, "the replay has" needs 14, so the first line ends after "replay"; "has
  // ended: your" needs 15, so the second ends after the colon. The space at a break belongs to
  // neither line.
  const Case cases[] = {
      {"a line that fits", "No sound device", 96, {"No sound device"}},
      {"breaks at the last space that fits",
       "the replay has ended: your turn",
       13 * CharWidth,
       {"the replay", "has ended:", "your turn"}},
      {"spaces in a row count once", "a  b", 60, {"a b"}},
      {"a word longer than a line", "abcdefgh ij", 3 * CharWidth, {"abc", "def", "gh", "ij"}},
      {"cut between characters, not inside one",
       "\xC3\xA9\xC3\xA9\xC3\xA9",
       2 * CharWidth,
       {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
      {"nothing to say", "", 60, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrapText(c.text, c.width), c.lines) << c.what;
  }
}

}  // namespace
