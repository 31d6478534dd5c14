// Reading the command line with getopt_long, so the options behave as in any GNU program:
// "--" ends them, and a long option may be shortened while it stays unambiguous.
#include "shell/options.h"

#include <getopt.h>

#include <set>

#include "shell/printable.h"
#include "shell/seed.h"
#include "shell/version.h"

namespace {

// Numbering starts at 256 so that no code collides with a character getopt_long can return, such
// as ':' or '?'. parseOptions relies on this when it compares a code or optopt with FullScreen, so
// FullScreen has to stay the lowest value.
enum OptionCode {
  FullScreen = 256,
  Help,
  Version,
  Record,
  Force,
  ReplayFile,
  Verify,
  Mute,
  Seed,
  Daily,
  Scores,
  NoScores
};

// The null flag pointers make getopt_long return the code in the last column. The all-zero entry
// ends the table for getopt_long, but the range loops below visit it too and meet its null name.
constexpr option longOptions[] = {
    {"fullscreen", no_argument, nullptr, FullScreen},    // --fullscreen
    {"help", no_argument, nullptr, Help},                // --help
    {"version", no_argument, nullptr, Version},          // --version
    {"record", required_argument, nullptr, Record},      // --record FILE
    {"force", no_argument, nullptr, Force},              // --force
    {"replay", required_argument, nullptr, ReplayFile},  // --replay FILE
    {"verify", required_argument, nullptr, Verify},      // --verify FILE
    {"mute", no_argument, nullptr, Mute},                // --mute
    {"seed", required_argument, nullptr, Seed},          // --seed N
    {"daily", no_argument, nullptr, Daily},              // --daily
    {"scores", no_argument, nullptr, Scores},            // --scores
    {"no-scores", no_argument, nullptr, NoScores},       // --no-scores
    {nullptr, 0, nullptr, 0},
};

// Searches the table in order and returns a pointer to a literal, which needs no freeing. Callers
// pass codes from FullScreen up; 0 would match the closing entry and give its null name.
const char* optionName(int code) {
  for (const option& o : longOptions) {
    if (o.val == code) {
      return o.name;
    }
  }
  return "?";
}

// The options a shortened "--name" could stand for, when it could stand for more than one:
// "'--record' or '--replay'"; empty otherwise.
std::string ambiguity(const std::string& name) {
  // With a start position of 0, rfind can match only at the beginning, which makes it a prefix
  // test.
  if (name.rfind("--", 0) != 0) {
    return "";
  }
  std::string typed = name.substr(2);
  std::string candidates;
  int count = 0;
  for (const option& o : longOptions) {
    // The null check skips the closing entry. A bare "--" leaves nothing typed, which would
    // otherwise be a prefix of every name. For "--re" both "record" and "replay" match, so the
    // count reaches 2.
    if (o.name != nullptr && !typed.empty() && std::string(o.name).rfind(typed, 0) == 0) {
      candidates += (count++ == 0 ? "'--" : " or '--") + std::string(o.name) + "'";
    }
  }
  // A single match is no ambiguity, so it gives the empty string just as no match does.
  return count > 1 ? candidates : "";
}

}  // namespace

const char* usageText() {
  return "Usage: glomba [OPTION]...\n"
         "Lay the pipes from the queue so that the goo runs from the source into the drain.\n"
         "\n"
         "  --fullscreen    start full-screen on the primary monitor (F11 toggles it)\n"
         "  --mute          start with the sound off (M toggles it)\n"
         "  --record FILE   write a replay of the series played to FILE, a new file\n"
         "  --force         with --record, overwrite FILE if it exists\n"
         "  --replay FILE   show the replay in FILE, then play on from where it ends\n"
         "  --verify FILE   play the replay in FILE without a window, print the console\n"
         "                  lines it gives and a summary, and exit\n"
         "  --seed N        play from seed N (0 to 4294967295): the same seed, the same boards\n"
         "  --daily         play from today's seed (the UTC date as YYYYMMDD), as everyone\n"
         "                  does today\n"
         "  --scores        print the best scores, each checked against its replay, and exit\n"
         "  --no-scores     keep no best scores from this game (a shared machine)\n"
         "  --help          show this help and exit\n"
         "  --version       show the version and exit\n"
         "\n"
         "The best scores are kept in $XDG_DATA_HOME/glomba/ (~/.local/share/glomba/), each\n"
         "with the replay of its series: glomba --scores checks them, and glomba --verify\n"
         "FILE checks one replay.\n"
         "\n"
         "Keys:\n"
         "  arrow keys      move the cursor over the board\n"
         "  Space           lay the next piece on the cursor's square\n"
         "  Enter           start the goo right away\n"
         "  P, Pause        pause and resume\n"
         "  F1, H           show how to play; any key or click closes it\n"
         "  S               show the best scores over the game\n"
         "  M               switch the sound off and on\n"
         "  F11             switch between full screen and the window\n";
}

std::string versionLine() { return "glomba " GLOMBA_VERSION; }

// Works in two stages: the loop collects the options and refuses what is wrong with one alone or
// with a second seed, then the chain after it judges the combinations, once their order on the
// command line no longer matters.
Options parseOptions(int argc, char** argv) {
  Options options;
  // Changes the shared options and returns a copy of them, so a caller has to return the result at
  // once to stop the parsing.
  auto refuse = [&options](std::string why) {
    options.action = Options::Action::Refuse;
    options.error = "glomba: " + why;
    return options;
  };
  // A file option's value; an empty word would silently stand for no file at all.
  auto takeFile = [](std::string& path) {
    // getopt_long has set optarg by now, because this runs only for options with a required
    // argument. "--record=" passes an empty one.
    path = optarg;
    return !path.empty();
  };
  auto needsFile = [](int code) {
    return "option '--" + std::string(optionName(code)) + "' needs a file name";
  };
  // getopt keeps its place in globals: start it afresh, and let it print nothing itself. The
  // leading '+' stops it at the first operand instead of reordering argv; the ':' tells a missing
  // value apart from an unknown option.
  optind = 0;
  opterr = 0;
  bool help = false;
  bool version = false;
  // Only long option codes are entered here; ':' and '?' lie below FullScreen and go straight to
  // the switch.
  std::set<int> given;
  for (;;) {
    int code = getopt_long(argc, argv, "+:", longOptions, nullptr);
    if (code == -1) {
      break;
    }
    // Each option once: of two files for one option, neither would be what the player meant.
    if (code >= FullScreen && !given.insert(code).second) {
      return refuse("option '--" + std::string(optionName(code)) + "' is given twice");
    }
    switch (code) {
      case FullScreen:
        options.fullScreen = true;
        break;
      case Help:
        // Only noted for now, so that a mistake later on the line is still refused: "--help
        // --bogus" shows no plain help.
        help = true;
        break;
      case Version:
        version = true;
        break;
      case Record:
        if (!takeFile(options.recordPath)) {
          return refuse(needsFile(code));
        }
        break;
      case ReplayFile:
        if (!takeFile(options.replayPath)) {
          return refuse(needsFile(code));
        }
        break;
      case Verify:
        if (!takeFile(options.verifyPath)) {
          return refuse(needsFile(code));
        }
        break;
      case Force:
        options.force = true;
        break;
      case Mute:
        options.mute = true;
        break;
      case Seed:
        // Catches the pair in either order; the same option given twice was already refused above.
        if (options.seedGiven || options.daily) {
          return refuse("a game has one seed: '--daily' or '--seed', not both");
        }
        if (!readSeed(optarg, options.seed)) {
          return refuse("option '--seed' takes a whole number from 0 to 4294967295");
        }
        // Set only once the number is accepted. A separate flag is needed because 0 is itself a
        // valid seed.
        options.seedGiven = true;
        break;
      case Daily:
        if (options.seedGiven || options.daily) {
          return refuse("a game has one seed: '--daily' or '--seed', not both");
        }
        options.daily = true;
        break;
      case Scores:
        options.action = Options::Action::ShowScores;
        break;
      case NoScores:
        options.keepScores = false;
        break;
      case ':':
        // A value can be missing only when the option is the last word, so the word before optind
        // is the option as typed.
        return refuse("option '" + printable(argv[optind - 1]) + "' needs a value");
      default:
        if (optopt > 0 && optopt < FullScreen) {
          // A short option: getopt may still be inside a group such as "-xy".
          return refuse("unknown option '-" + printable(std::string(1, static_cast<char>(optopt))) +
                        "'");
        }
        // For a known option given a value it does not take, such as "--mute=1", getopt_long
        // leaves that option's code in optopt. For an unknown or ambiguous long name it leaves 0.
        if (optopt >= FullScreen) {
          return refuse("option '--" + std::string(optionName(optopt)) + "' takes no value");
        }
        // An unknown or ambiguous long option: optind has already moved past it.
        std::string name =
            std::string(argv[optind - 1]).substr(0, std::string(argv[optind - 1]).find('='));
        // The name was cut at '=', so "--re=x" is looked up as "--re"; without a '=', find gives
        // npos and the whole word is kept.
        if (std::string could = ambiguity(name); !could.empty()) {
          return refuse("option '" + printable(name) + "' is ambiguous: " + could);
        }
        return refuse("unknown option '" + printable(argv[optind - 1]) + "'");
    }
  }
  // Words left over are operands, found either directly or after "--". In "glomba foo --mute"
  // parsing stops at "foo", which is the word reported.
  if (optind < argc) {
    return refuse("unexpected argument '" + printable(argv[optind]) + "'");
  }
  // The order of this chain is its precedence: help wins over version, and both win over the
  // conflicts tested below, so "--help --force" still shows the help.
  if (help) {
    options.action = Options::Action::ShowHelp;
  } else if (version) {
    options.action = Options::Action::ShowVersion;
  } else if ((options.seedGiven || options.daily) &&
             (!options.replayPath.empty() || !options.verifyPath.empty())) {
    return refuse(
        "a replay plays from its own seed: '--seed' and '--daily' go with neither "
        "'--replay' nor '--verify'");
  } else if (options.action == Options::Action::ShowScores) {
    // The program's name and "--scores" itself make 2, so counting words rules out every companion
    // without naming it.
    if (argc != 2) {
      return refuse("option '--scores' goes with no other option");
    }
  } else if (!options.verifyPath.empty()) {
    // Seeds, "--scores", help and version are absent from this list because the earlier branches
    // have already dealt with them.
    if (options.fullScreen || options.mute || options.force || !options.recordPath.empty() ||
        !options.replayPath.empty() || !options.keepScores) {
      return refuse("option '--verify' opens no window and goes with no other option");
    }
    options.action = Options::Action::Verify;
  } else if (options.force && options.recordPath.empty()) {
    // Replacing a file means something only when one is to be written; with "--verify" the branch
    // above has already refused "--force".
    return refuse("option '--force' goes only with '--record'");
  }
  return options;
}
