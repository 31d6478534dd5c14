// Names from outside printed safely: a newline cannot forge a line of the game's own, and no
// terminal escape gets through, while letters of every script print as they are.
#include "shell/printable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct NameCase {
  const char* name;
  // A std::string rather than a C string, so a name can hold a zero byte; such a case must pass
  // its length, as the four-byte one does, or the name would end at the zero.
  std::string raw;
  std::string shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it, it
// would dump the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class PrintableNames : public testing::TestWithParam<NameCase> {};

TEST_P(PrintableNames, ShowEveryControlCharacterAsAnEscape) {
  EXPECT_EQ(printable(GetParam().raw), GetParam().shown);
}

// Some literals are split because a hex escape takes in every hex digit after it: "\x9b2" would
// read as one escape. The bytes c2 9b are well-formed UTF-8, but decode to (2 << 6) | 0x1b = 0x9b,
// a control character, so both are escaped.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintableNames,
    testing::Values(
        NameCase{"APlainNameStaysAsItIs", "runs/my run-2.rp", "runs/my run-2.rp"},
        NameCase{"ANewlineCannotForgeALine", "no\nReplay checked: frames 1.rp",
                 "no\\nReplay checked: frames 1.rp"},
        NameCase{"ReturnAndTab", "a\rb\tc", "a\\rb\\tc"},
        NameCase{"ATerminalsEscapeSequence", "\x1b]0;owned\x07\x1b[2J.rp",
                 "\\x1b]0;owned\\x07\\x1b[2J.rp"},
        NameCase{"DeleteAndOtherLowControls", std::string("\x7f\x01\x00z", 4), "\\x7f\\x01\\x00z"},
        NameCase{"LettersOfAnyScriptStay", "glomba files \xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xae",
                 "glomba files \xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xae"},
        NameCase{"TheCOneControlIntroducerIsEscaped",
                 "a\xc2\x9b"
                 "2Jb",
                 "a\\xc2\\x9b2Jb"},
        NameCase{"ARawHighByteIsEscaped",
                 "a\x9b"
                 "2J\xff",
                 "a\\x9b2J\\xff"},
        NameCase{"AnOverlongSlashIsEscaped", "\xc0\xaf", "\\xc0\\xaf"},
        NameCase{"ASurrogateIsEscaped", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        NameCase{"ASequenceCutShortIsEscapedByteByByte", "\xe6\x97", "\\xe6\\x97"},
        NameCase{"BackslashesOfAWindowsPathStay", "C:\\Users\\run.rp", "C:\\Users\\run.rp"}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

}  // namespace
