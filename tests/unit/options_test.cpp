// The command line: what each word asks for, and the one-line reason when it is refused.
#include "shell/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the command-line parser on made-up argument lists and compares what comes back with what is
// expected. Most cases are rows of a table: a row's words are put after a program name, turned
// into an argv and parsed once, then the action, the full-screen flag and the exact error text are
// compared. File names, muting and the usage text have tests of their own further down, since the
// rows have no column for them.
struct CommandLine {
  const char* name;
  std::vector<std::string> words;  // after the program's name
  Options::Action action;
  // Checked in refused rows too: a --fullscreen read before the refusal stays set, so
  // "--fullscreen x" expects both Refuse and true.
  bool fullScreen;
  const char* error;
};

// A failing case names itself, not its bytes.
void PrintTo(const CommandLine& c, std::ostream* os) { *os << c.name; }

class CommandLines : public testing::TestWithParam<CommandLine> {};

// Builds argv the way a program's main receives it: the name first, then the row's words, then a
// null pointer.
TEST_P(CommandLines, ReadAsThePlayerMeantThem) {
  const CommandLine& line = GetParam();
  std::vector<std::string> words = {"glomba"};
  words.insert(words.end(), line.words.begin(), line.words.end());
  std::vector<char*> argv;
  // By reference, because argv keeps pointers into these strings: a copy would die at the end of
  // each turn and leave its pointer dangling. For the same reason words must not change once this
  // loop has run.
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  // The count comes from words, not argv, so it leaves out the closing null: {"--re", "x"} gives
  // 3, while argv holds 4 pointers.
  Options options = parseOptions(static_cast<int>(words.size()), argv.data());
  EXPECT_EQ(options.action, line.action);
  EXPECT_EQ(options.fullScreen, line.fullScreen);
  EXPECT_EQ(options.error, line.error);
}

using A = Options::Action;
// Errors give an option's full name even if it was typed short: "--rec" can only be --record, so
// after "--record=a.rp" it counts as a second --record, while "--re" also fits --replay and is
// refused with both names. In a group of short letters the first unknown one is reported, so "-qz"
// complains of '-q'. Control characters in a quoted word come out as visible escapes, which keeps
// the message on one line.
const CommandLine commandLines[] = {
    {"NothingJustPlays", {}, A::Play, false, ""},
    {"FullScreen", {"--fullscreen"}, A::Play, true, ""},
    {"ShortenedLongOption", {"--full"}, A::Play, true, ""},
    {"Help", {"--help"}, A::ShowHelp, false, ""},
    {"Version", {"--version"}, A::ShowVersion, false, ""},
    {"HelpWinsOverVersion", {"--version", "--help"}, A::ShowHelp, false, ""},
    {"UnknownLongOption", {"--colour"}, A::Refuse, false, "glomba: unknown option '--colour'"},
    {"AmbiguousShortening",
     {"--re", "x"},
     A::Refuse,
     false,
     "glomba: option '--re' is ambiguous: '--record' or '--replay'"},
    {"AmbiguousShorteningWithAValue",
     {"--re=x"},
     A::Refuse,
     false,
     "glomba: option '--re' is ambiguous: '--record' or '--replay'"},
    {"UnknownShortOption", {"-f"}, A::Refuse, false, "glomba: unknown option '-f'"},
    {"UnknownInAGroup", {"-qz"}, A::Refuse, false, "glomba: unknown option '-q'"},
    {"StrayArgument", {"level9"}, A::Refuse, false, "glomba: unexpected argument 'level9'"},
    {"StrayArgumentAfterAnOption",
     {"--fullscreen", "x"},
     A::Refuse,
     true,
     "glomba: unexpected argument 'x'"},
    {"ArgumentAfterTheEndOfOptions",
     {"--", "--help"},
     A::Refuse,
     false,
     "glomba: unexpected argument '--help'"},
    {"ValueForAFlag", {"--help=yes"}, A::Refuse, false, "glomba: option '--help' takes no value"},
    {"EndOfOptionsAlone", {"--"}, A::Play, false, ""},
    {"Record", {"--record", "run.rp"}, A::Play, false, ""},
    {"ReplayAndRecordTogether",
     {"--replay=a.rp", "--record", "b.rp", "--force"},
     A::Play,
     false,
     ""},
    {"Verify", {"--verify", "run.rp"}, A::Verify, false, ""},
    {"HelpWinsOverVerify", {"--verify", "run.rp", "--help"}, A::ShowHelp, false, ""},
    {"RecordWithoutAFile",
     {"--record"},
     A::Refuse,
     false,
     "glomba: option '--record' needs a value"},
    {"RecordAnEmptyName",
     {"--record="},
     A::Refuse,
     false,
     "glomba: option '--record' needs a file name"},
    {"ForceWithoutRecord",
     {"--force"},
     A::Refuse,
     false,
     "glomba: option '--force' goes only with '--record'"},
    {"VerifyInFullScreen",
     {"--verify", "a.rp", "--fullscreen"},
     A::Refuse,
     true,
     "glomba: option '--verify' opens no window and goes with no other option"},
    {"VerifyWhileRecording",
     {"--verify", "a.rp", "--record", "b.rp"},
     A::Refuse,
     false,
     "glomba: option '--verify' opens no window and goes with no other option"},
    {"TwoReplays",
     {"--replay", "a.rp", "--replay", "b.rp"},
     A::Refuse,
     false,
     "glomba: option '--replay' is given twice"},
    {"TwoRecordingsOneShortened",
     {"--record=a.rp", "--rec", "b.rp"},
     A::Refuse,
     false,
     "glomba: option '--record' is given twice"},
    {"TheSameFileTwice",
     {"--verify", "a.rp", "--verify", "a.rp"},
     A::Refuse,
     false,
     "glomba: option '--verify' is given twice"},
    {"AFlagTwice",
     {"--fullscreen", "--full"},
     A::Refuse,
     true,
     "glomba: option '--fullscreen' is given twice"},
    {"HelpTwice", {"--help", "--help"}, A::Refuse, false, "glomba: option '--help' is given twice"},
    {"AWordWithANewlineIsShownOnOneLine",
     {"run\nglomba: all is well"},
     A::Refuse,
     false,
     "glomba: unexpected argument 'run\\nglomba: all is well'"},
    {"AnUnknownOptionWithATerminalEscape",
     {"--\x1b[2J"},
     A::Refuse,
     false,
     "glomba: unknown option '--\\x1b[2J'"},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores; GoogleTest rejects spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Table, CommandLines, testing::ValuesIn(commandLines),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers both ways of giving a value, as the next word and after an equals sign. A space inside a
// file name survives, and a lone "-" after --verify is taken as its value, not as an option.
TEST(CommandLine, ReplayOptionsKeepTheirFileNames) {
  char name[] = "glomba", record[] = "--record", recordFile[] = "my run.rp", force[] = "--force",
       replay[] = "--replay=old.rp";
  // The words are char arrays, not literals, because argv holds pointers to non-const char.
  char* argv[] = {name, record, recordFile, force, replay, nullptr};
  Options options = parseOptions(5, argv);
  EXPECT_EQ(options.recordPath, "my run.rp");
  EXPECT_TRUE(options.force);
  EXPECT_EQ(options.replayPath, "old.rp");
  char verify[] = "--verify", verifyFile[] = "-";
  char* verifyArgv[] = {name, verify, verifyFile, nullptr};
  EXPECT_EQ(parseOptions(3, verifyArgv).verifyPath, "-");
}

// Muting is off unless asked for and may be combined with a replay, but --verify refuses it even
// when --mute comes after the file name.
TEST(CommandLine, MuteStartsSilentAndGoesWithPlayingOnly) {
  char name[] = "glomba", mute[] = "--mute", replay[] = "--replay", file[] = "a.rp",
       verify[] = "--verify", muteValue[] = "--mute=yes";
  char* none[] = {name, nullptr};
  EXPECT_FALSE(parseOptions(1, none).mute);
  char* replayMuted[] = {name, mute, replay, file, nullptr};
  Options options = parseOptions(4, replayMuted);
  EXPECT_EQ(options.action, Options::Action::Play);
  EXPECT_TRUE(options.mute);
  char* verifyMuted[] = {name, verify, file, mute, nullptr};
  EXPECT_EQ(parseOptions(4, verifyMuted).error,
            "glomba: option '--verify' opens no window and goes with no other option");
  char* withValue[] = {name, muteValue, nullptr};
  EXPECT_EQ(parseOptions(2, withValue).error, "glomba: option '--mute' takes no value");
}

// Each key must begin a line of the list, indented by two spaces and followed by at least two
// more, so "M" can't be found inside another word.
TEST(Usage, TheKeysListNamesEveryKeyThePlayerHas) {
  std::string usage = usageText();
  // The searches start at this heading, so a match earlier in the text doesn't count. The
  // heading's own last newline serves as the one before the first key.
  size_t keys = usage.find("\nKeys:\n");
  ASSERT_NE(keys, std::string::npos);
  for (const char* key : {"arrow keys", "Space", "Enter", "P, Pause", "M", "F11"}) {
    EXPECT_NE(usage.find(std::string("\n  ") + key + "  ", keys), std::string::npos) << key;
  }
}

}  // namespace
