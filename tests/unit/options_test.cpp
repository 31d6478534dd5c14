// The command line: what each word asks for, and the one-line reason when it is refused.
#include "game/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandLine {
  const char* name;
  std::vector<std::string> words;  // after the program's name
  Options::Action action;
  bool fullScreen;
  const char* error;
};

class CommandLines : public testing::TestWithParam<CommandLine> {};

TEST_P(CommandLines, ReadAsThePlayerMeantThem) {
  const CommandLine& line = GetParam();
  std::vector<std::string> words = {"glomba"};
  words.insert(words.end(), line.words.begin(), line.words.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  Options options = parseOptions(static_cast<int>(words.size()), argv.data());
  EXPECT_EQ(options.action, line.action);
  EXPECT_EQ(options.fullScreen, line.fullScreen);
  EXPECT_EQ(options.error, line.error);
}

using A = Options::Action;
const CommandLine commandLines[] = {
    {"NothingJustPlays", {}, A::Play, false, ""},
    {"FullScreen", {"--fullscreen"}, A::Play, true, ""},
    {"ShortenedLongOption", {"--full"}, A::Play, true, ""},
    {"Help", {"--help"}, A::ShowHelp, false, ""},
    {"Version", {"--version"}, A::ShowVersion, false, ""},
    {"HelpWinsOverVersion", {"--version", "--help"}, A::ShowHelp, false, ""},
    {"UnknownLongOption", {"--colour"}, A::Refuse, false, "glomba: unknown option '--colour'"},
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
};

INSTANTIATE_TEST_SUITE_P(Table, CommandLines, testing::ValuesIn(commandLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
