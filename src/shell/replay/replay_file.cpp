// Reading a replay file line by line, each line checked before the next is read: a file of
// noise is refused at its first line, however long the file is.
#include "shell/replay/replay_file.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "game/touch_state.h"
#include "shell/printable.h"
#include "shell/split_words.h"

namespace {

// A decimal number of at most ten digits, nothing else: no sign, no spaces.
bool readNumber(std::string_view text, uint64_t& value) {
  if (text.empty() || text.size() > 10) {
    return false;
  }
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// A signed 32-bit decimal number: digits, after a minus sign for a negative one.
bool readSigned(std::string_view text, int32_t& value) {
  bool negative = !text.empty() && text[0] == '-';
  uint64_t magnitude = 0;
  if (!readNumber(text.substr(negative ? 1 : 0), magnitude) ||
      magnitude > (negative ? 2147483648u : 2147483647u)) {
    return false;
  }
  value = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                        : static_cast<int64_t>(magnitude));
  return true;
}

enum class Expecting { Header, Seed, TapOrEnd, Nothing };

class Reader {
 public:
  explicit Reader(Replay& replay) : replay_(replay) {}

  // Takes one whole line; false with the reason in why when it is wrong.
  bool take(std::string_view line, std::string& why) {
    switch (expecting_) {
      case Expecting::Header:
        return header(line, why);
      case Expecting::Seed:
        return seed(line, why);
      case Expecting::TapOrEnd:
        return line.substr(0, 4) == "end " ? end(line, why) : tap(line, why);
      case Expecting::Nothing:
        why = "text after the closing line";
        return false;
    }
    return false;
  }

  Expecting expecting() const { return expecting_; }

 private:
  bool header(std::string_view line, std::string& why) {
    constexpr std::string_view name = "glomba-replay ";
    if (line == ReplayHeader || line == ReplayHeaderVersion1) {
      version_ = line == ReplayHeader ? 2 : 1;
      expecting_ = Expecting::Seed;
      return true;
    }
    // Only a version made of digits is named back: noise could hold a terminal's escapes.
    uint64_t version = 0;
    if (line.substr(0, name.size()) == name && readNumber(line.substr(name.size()), version)) {
      why = "replay format version " + std::string(line.substr(name.size())) +
            ", but this game reads versions 1 and 2";
    } else {
      why = std::string("not a replay: the first line should be \"") + ReplayHeader + "\"";
    }
    return false;
  }

  bool seed(std::string_view line, std::string& why) {
    std::string_view words[2];
    uint64_t value = 0;
    if (!splitWords(line, words, 2) || words[0] != "seed" || !readNumber(words[1], value) ||
        value > UINT32_MAX) {
      why = "expected the seed line \"seed N\", N from 0 to 4294967295";
      return false;
    }
    replay_.seed = static_cast<unsigned>(value);
    expecting_ = Expecting::TapOrEnd;
    return true;
  }

  bool tap(std::string_view line, std::string& why) {
    std::string_view words[3];
    uint64_t frame = 0, x = 0, y = 0;
    if (!splitWords(line, words, 3) || !readNumber(words[0], frame) || !readNumber(words[1], x) ||
        !readNumber(words[2], y)) {
      why = "expected a tap \"frame x y\" or the closing line \"end frames\"";
      return false;
    }
    if (frame < 1 || frame > MaxReplayFrames) {
      why = "frame " + std::to_string(frame) + " is outside 1.." + std::to_string(MaxReplayFrames);
      return false;
    }
    if (!replay_.taps.empty() && frame <= replay_.taps.back().frame) {
      why = "frame " + std::to_string(frame) + " comes after frame " +
            std::to_string(replay_.taps.back().frame) + ": taps must come in rising frame order";
      return false;
    }
    if (x > VirtualScreenWidth || y > VirtualScreenHeight) {
      why = "tap at " + std::to_string(x) + ", " + std::to_string(y) +
            " is off the screen (x 0..256, y 0..192)";
      return false;
    }
    replay_.taps.push_back(
        {static_cast<uint32_t>(frame), static_cast<int16_t>(x), static_cast<int16_t>(y)});
    return true;
  }

  bool end(std::string_view line, std::string& why) {
    if (version_ == 1) {
      std::string_view words[2];
      uint64_t frames = 0;
      if (!splitWords(line, words, 2) || !readNumber(words[1], frames)) {
        why = "expected the closing line \"end frames\"";
        return false;
      }
      return endFrames(frames, why);
    }
    std::string_view words[8];
    uint64_t frames = 0, level = 0;
    GameOutcome& outcome = replay_.outcome;
    if (!splitWords(line, words, 8) || !readNumber(words[1], frames) || words[2] != "total" ||
        !readSigned(words[3], outcome.total) || words[4] != "level" ||
        !readNumber(words[5], level) || level > UINT16_MAX || words[6] != "score" ||
        !readSigned(words[7], outcome.levelScore)) {
      why = "expected the closing line \"end frames total T level L score S\"";
      return false;
    }
    outcome.level = static_cast<uint16_t>(level);
    replay_.claimsOutcome = true;
    return endFrames(frames, why);
  }

  bool endFrames(uint64_t frames, std::string& why) {
    uint64_t least = replay_.taps.empty() ? 1 : replay_.taps.back().frame + 1;
    if (frames < least || frames > MaxReplayFrames) {
      why = "end " + std::to_string(frames) + " is outside " + std::to_string(least) + ".." +
            std::to_string(MaxReplayFrames) + " (the game closes after its last tap)";
      return false;
    }
    replay_.frames = static_cast<uint32_t>(frames);
    expecting_ = Expecting::Nothing;
    return true;
  }

  Replay& replay_;
  Expecting expecting_ = Expecting::Header;
  int version_ = 0;  // the header's
};

std::string problem(const std::string& name, long line, const std::string& what) {
  return "glomba: " + printable(name) + ": line " + std::to_string(line) + ": " + what;
}

// What no line of a replay holds, whatever is expected: the marks an editor or another system
// may have added. Named as such, since the line's own complaint would not say why it is wrong.
bool foreignMarks(std::string_view line, long lineNumber, std::string& why) {
  if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") {
    why = "the file starts with a byte-order mark; a replay is plain text without one";
    return true;
  }
  if (!line.empty() && line.back() == '\r') {
    why =
        "the line ends in a carriage return (CRLF line ends?); replay lines end in a newline "
        "alone";
    return true;
  }
  return false;
}

}  // namespace

bool readReplay(std::FILE* in, const std::string& name, Replay& replay, std::string& message) {
  replay = Replay{};
  message.clear();
  Reader reader(replay);
  char line[MaxReplayLine];
  int length = 0;
  long lineNumber = 1;  // the line being read
  std::string why;
  for (int c = std::getc(in); c != EOF; c = std::getc(in)) {
    if (c == '\n') {
      std::string_view whole(line, length);
      if (foreignMarks(whole, lineNumber, why) || !reader.take(whole, why)) {
        message = problem(name, lineNumber, why);
        return false;
      }
      length = 0;
      ++lineNumber;
    } else if (length == MaxReplayLine) {
      message =
          problem(name, lineNumber, "longer than " + std::to_string(MaxReplayLine) + " characters");
      return false;
    } else {
      line[length++] = static_cast<char>(c);
    }
  }
  if (std::ferror(in)) {
    message = problem(name, lineNumber, std::strerror(errno));
    return false;
  }
  // A last line without its newline may have been cut anywhere, even inside a number: it is
  // left out.
  std::string_view unended(line, length);
  switch (reader.expecting()) {
    case Expecting::Header:
      if (unended.empty()) {
        why = "empty: not a replay";
      } else if (!foreignMarks(unended, lineNumber, why) &&
                 (std::string_view(ReplayHeader).substr(0, length) == unended ||
                  reader.take(unended, why))) {
        why = "the file ends inside its first line, which has no newline: not a whole replay";
      }
      message = problem(name, lineNumber, why);
      return false;
    case Expecting::Seed:
      message = problem(name, lineNumber,
                        unended.empty() ? "the replay stops before its seed line"
                                        : "the seed line has no newline at its end (cut short?), "
                                          "so the seed is not known");
      return false;
    case Expecting::TapOrEnd:
      replay.cutShort = true;
      replay.frames = replay.taps.empty() ? 1 : replay.taps.back().frame + 2;
      message = problem(name, lineNumber,
                        unended.empty() ? "the replay stops without its closing line (cut short?); "
                                          "it is played up to its last whole line"
                                        : "the last line has no newline at its end (cut short?); "
                                          "it is left out, and the replay is played up to the "
                                          "line before it");
      return true;
    case Expecting::Nothing:
      return true;
  }
  return true;
}

std::string replayName(const std::string& path) {
  return path == StandardInputName ? "standard input" : printable(path);
}

bool loadReplay(const std::string& path, Replay& replay, std::string& message) {
  if (path == StandardInputName) {
    return readReplay(stdin, replayName(path), replay, message);
  }
  // Only a regular file is opened: opening a pipe would wait for a writer that may never come,
  // and a device is no replay. (A name that cannot be looked up is left to the open, whose
  // reason is the one to give.)
  std::error_code unknown;
  std::filesystem::file_type found = std::filesystem::status(path, unknown).type();
  if (!unknown && found != std::filesystem::file_type::regular &&
      found != std::filesystem::file_type::not_found) {
    message = "glomba: " + replayName(path) +
              ": not a regular file (a directory, a device, a pipe or a socket); a replay is read "
              "from a regular file, or from standard input as \"-\"";
    return false;
  }
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    message = "glomba: " + replayName(path) + ": " + std::strerror(errno);
    return false;
  }
  bool readable = readReplay(in, path, replay, message);
  std::fclose(in);
  return readable;
}
