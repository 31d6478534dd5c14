// Reading replay files: a whole one, one cut short, and every kind of bad one refused with the
// line and what is wrong.
#include "shell/replay/replay_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Reads text as the replay file "run.rp".
bool read(const std::string& text, Replay& replay, std::string& message) {
  // The cast is sound because mode "r" never writes to the buffer. Passing the size keeps NUL
  // bytes in the text from ending it early. The stream reads straight from text, which therefore
  // has to outlive it.
  std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  if (in == nullptr) {  // fmemopen refuses an empty buffer
    in = std::fopen("/dev/null", "r");
  }
  // readReplay leaves the stream open, so it is closed here whether or not the replay was
  // accepted.
  bool playable = readReplay(in, "run.rp", replay, message);
  std::fclose(in);
  return playable;
}

TEST(ReplayFile, AWholeReplayGivesItsSeedTapsAndClosingFrame) {
  Replay replay;
  std::string message;
  // The taps at 0, 0 and 256, 192 are opposite corners of the screen, so both ends of each range
  // count as on it. Frames 90 and 91 show that taps may come in neighbouring frames.
  ASSERT_TRUE(read("glomba-replay 1\nseed 40213\n3 128 19\n90 0 0\n91 256 192\nend 9210\n", replay,
                   message));
  EXPECT_EQ(message, "");
  EXPECT_EQ(replay.seed, 40213u);
  ASSERT_EQ(replay.taps.size(), 3u);
  EXPECT_EQ(replay.taps[0].frame, 3u);
  EXPECT_EQ(replay.taps[0].x, 128);
  EXPECT_EQ(replay.taps[0].y, 19);
  EXPECT_EQ(replay.taps[2].frame, 91u);
  EXPECT_EQ(replay.taps[2].x, 256);
  EXPECT_EQ(replay.taps[2].y, 192);
  EXPECT_EQ(replay.frames, 9210u);
  EXPECT_FALSE(replay.cutShort);
}

// One file that is accepted although its end is lost. With the last whole tap in frame 50 the
// replay runs 52 frames; with no tap at all it runs 1.
struct CutShort {
  const char* name;
  const char* text;
  size_t taps;
  uint32_t frames;  // two past the last tap: the frame acting on it, then a level step
  int warningLine;
  bool lastLineUnended;  // the file ends inside a line, which is left out
};

// A failing case names itself, not its bytes.
void PrintTo(const CutShort& c, std::ostream* os) { *os << c.name; }

class ReplayCutShort : public testing::TestWithParam<CutShort> {};

TEST_P(ReplayCutShort, PlaysUpToItsLastWholeLineWithAWarning) {
  const CutShort& cut = GetParam();
  Replay replay;
  std::string message;
  ASSERT_TRUE(read(cut.text, replay, message));
  EXPECT_TRUE(replay.cutShort);
  EXPECT_EQ(replay.seed, 7u);
  EXPECT_EQ(replay.taps.size(), cut.taps);
  EXPECT_EQ(replay.frames, cut.frames);
  EXPECT_EQ(message, "glomba: run.rp: line " + std::to_string(cut.warningLine) +
                         (cut.lastLineUnended
                              ? ": the last line has no newline at its end (cut short?); it is "
                                "left out, and the replay is played up to the line before it"
                              : ": the replay stops without its closing line (cut short?); it is "
                                "played up to its last whole line"));
}

// A line counts only once its newline is there, since "50 40 4" could be the start of "50 40 40".
// Even a closing line that looks complete is dropped without it: its 90 frames are ignored and the
// replay ends at 3 + 2 = 5.
const CutShort cutShorts[] = {
    {"AfterATap", "glomba-replay 1\nseed 7\n3 128 19\n50 40 40\n", 2, 52, 5, false},
    {"InsideATap", "glomba-replay 1\nseed 7\n3 128 19\n50 40 4", 1, 5, 4, true},
    {"InsideTheClosingLine", "glomba-replay 1\nseed 7\n3 128 19\nend 90", 1, 5, 4, true},
    {"ClosingLineWithoutItsNewline",
     "glomba-replay 2\nseed 7\n3 128 19\nend 90 total 0 level 1 score 7", 1, 5, 4, true},
    {"BeforeAnyTap", "glomba-replay 1\nseed 7\n", 0, 1, 3, false},
};
// The prefix is left empty, so each case is listed under the suite's own name followed by its name
// field. Googletest needs these names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(, ReplayCutShort, testing::ValuesIn(cutShorts),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused file with the exact complaint expected. The text is a std::string, not a C string, so
// that a case can hold NUL bytes or be built up from parts.
struct BadReplay {
  const char* name;
  std::string text;
  const char* message;  // after "glomba: run.rp: "
};

void PrintTo(const BadReplay& c, std::ostream* os) { *os << c.name; }

class BadReplays : public testing::TestWithParam<BadReplay> {};

TEST_P(BadReplays, AreRefusedWithTheLineAndWhatIsWrong) {
  const BadReplay& bad = GetParam();
  Replay replay;
  std::string message;
  EXPECT_FALSE(read(bad.text, replay, message));
  EXPECT_EQ(message, std::string("glomba: run.rp: ") + bad.message);
}

const std::string head = "glomba-replay 1\nseed 7\n";

// Many cases sit one step past a limit: seed 4294967296, frame 5184001, x 257, y 193 and a line of
// 65 characters. After a tap in frame 30 the closing line must name at least 31, so "end 30"
// fails. An unfinished first line is called cut short only if it begins like a header, as
// "glomba-rep" does; "P6 256 192" is simply not a replay. The NUL case gives its length, 17,
// because the string would otherwise stop after the 15 characters before the NUL.
const BadReplay badReplays[] = {
    {"Empty", "", "line 1: empty: not a replay"},
    {"HeaderCutShort", "glomba-rep",
     "line 1: the file ends inside its first line, which has no newline: not a whole replay"},
    {"HeaderWithoutItsNewline", "glomba-replay 2",
     "line 1: the file ends inside its first line, which has no newline: not a whole replay"},
    {"NoiseWithoutANewline", "P6 256 192",
     "line 1: not a replay: the first line should be \"glomba-replay 2\""},
    {"SeedWithoutItsNewline", "glomba-replay 2\nseed 7",
     "line 2: the seed line has no newline at its end (cut short?), so the seed is not known"},
    {"ByteOrderMark", "\xEF\xBB\xBFglomba-replay 2\nseed 7\nend 5 total 0 level 1 score 0\n",
     "line 1: the file starts with a byte-order mark; a replay is plain text without one"},
    {"CrlfLineEnds", "glomba-replay 2\r\nseed 7\r\n",
     "line 1: the line ends in a carriage return (CRLF line ends?); replay lines end in a newline "
     "alone"},
    {"NotAReplay", "P6\n256 192\n",
     "line 1: not a replay: the first line should be \"glomba-replay 2\""},
    {"LaterVersion", "glomba-replay 3\nseed 7\n",
     "line 1: replay format version 3, but this game reads versions 1 and 2"},
    {"NoSeedLine", "glomba-replay 1\n", "line 2: the replay stops before its seed line"},
    {"SeedNotANumber", "glomba-replay 1\nseed -3\n",
     "line 2: expected the seed line \"seed N\", N from 0 to 4294967295"},
    {"SeedTooLarge", "glomba-replay 1\nseed 4294967296\n",
     "line 2: expected the seed line \"seed N\", N from 0 to 4294967295"},
    {"TapWithTwoNumbers", head + "3 128\n",
     "line 3: expected a tap \"frame x y\" or the closing line \"end frames\""},
    {"TapWithADoubleSpace", head + "3  128 19\n",
     "line 3: expected a tap \"frame x y\" or the closing line \"end frames\""},
    {"TapWithATrailingSpace", head + "3 128 19 \n",
     "line 3: expected a tap \"frame x y\" or the closing line \"end frames\""},
    {"TapWithACarriageReturn", head + "3 128 19\r\n",
     "line 3: the line ends in a carriage return (CRLF line ends?); replay lines end in a newline "
     "alone"},
    {"NegativeX", head + "3 -1 19\n",
     "line 3: expected a tap \"frame x y\" or the closing line \"end frames\""},
    {"EmptyLine", head + "\n",
     "line 3: expected a tap \"frame x y\" or the closing line \"end frames\""},
    {"FrameZero", head + "0 128 19\n", "line 3: frame 0 is outside 1..5184000"},
    {"FrameBeyondADay", head + "5184001 128 19\n", "line 3: frame 5184001 is outside 1..5184000"},
    {"FramesOutOfOrder", head + "30 1 1\n20 1 1\n",
     "line 4: frame 20 comes after frame 30: taps must come in rising frame order"},
    {"TwoTapsInOneFrame", head + "30 1 1\n30 2 2\n",
     "line 4: frame 30 comes after frame 30: taps must come in rising frame order"},
    {"RightOfTheScreen", head + "3 257 19\n",
     "line 3: tap at 257, 19 is off the screen (x 0..256, y 0..192)"},
    {"BelowTheScreen", head + "3 128 193\n",
     "line 3: tap at 128, 193 is off the screen (x 0..256, y 0..192)"},
    {"EndBeforeTheLastTap", head + "30 1 1\nend 30\n",
     "line 4: end 30 is outside 31..5184000 (the game closes after its last tap)"},
    {"EndBeyondADay", head + "end 99999999\n",
     "line 3: end 99999999 is outside 1..5184000 (the game closes after its last tap)"},
    {"EndWithoutFrames", head + "end \n", "line 3: expected the closing line \"end frames\""},
    {"TextAfterTheEnd", head + "end 10\n3 1 1\n", "line 4: text after the closing line"},
    {"ALongLine", head + std::string(65, '7') + "\n", "line 3: longer than 64 characters"},
    {"MegabytesWithoutANewline", head + std::string(4 << 20, 'x'),
     "line 3: longer than 64 characters"},
    {"NoiseWithNulBytes", std::string("glomba-replay 1\0\n", 17),
     "line 1: not a replay: the first line should be \"glomba-replay 2\""},
};
INSTANTIATE_TEST_SUITE_P(, BadReplays, testing::ValuesIn(badReplays),
                         [](const auto& info) { return std::string(info.param.name); });

// The path fails before any line is read, so the message carries the system's reason in place of a
// line number.
TEST(ReplayFile, AFileThatCannotBeOpenedIsNamedWithTheReason) {
  Replay replay;
  std::string message;
  EXPECT_FALSE(loadReplay("/nonexistent/run.rp", replay, message));
  EXPECT_EQ(message, "glomba: /nonexistent/run.rp: No such file or directory");
}

// The check has to come before the first read, because /dev/zero never ends and never gives a
// newline. Without it /dev/null would be reported as an empty file instead.
TEST(ReplayFile, WhatIsNotARegularFileIsRefusedWithoutBeingRead) {
  // A pipe would wait for a writer, maybe for ever; a device or a folder is no replay.
  const std::string notRegular =
      ": not a regular file (a directory, a device, a pipe or a socket); a replay is read from a "
      "regular file, or from standard input as \"-\"";
  for (const char* path : {"/", "/dev/null", "/dev/zero"}) {
    SCOPED_TRACE(path);
    Replay replay;
    std::string message;
    EXPECT_FALSE(loadReplay(path, replay, message));
    EXPECT_EQ(message, "glomba: " + std::string(path) + notRegular);
  }
}

// A raw newline in the name would split the message in two, and its second half would read like
// the result line a successful check prints. Escaped, the message stays on one line.
TEST(ReplayFile, MessagesShowTheFilesNameWithItsControlCharactersEscaped) {
  Replay replay;
  std::string message;
  EXPECT_FALSE(loadReplay("/nonexistent/no\nReplay checked: frames 1.rp", replay, message));
  EXPECT_EQ(message,
            "glomba: /nonexistent/no\\nReplay checked: frames 1.rp: No such file or directory");
  // The second half calls readReplay directly, so the escaping is checked for names passed with an
  // open stream as well as for paths given to loadReplay.
  std::string text = "not a replay\n";
  std::FILE* in = fmemopen(text.data(), text.size(), "r");
  EXPECT_FALSE(readReplay(in, "\x1b[2Jrun.rp", replay, message));
  std::fclose(in);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. The escape byte must appear as the four characters \x1b, while the printable
  // "[2J" after it stays as it is.
  EXPECT_EQ(message.rfind("glomba: \\x1b[2Jrun.rp: line 1: ", 0), 0u) << message;
}

}  // namespace
