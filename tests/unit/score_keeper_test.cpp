// Entering series in a real folder: each with its replay, the table kept to the ten best, a
// replay removed only with its entry, and nothing else in the folder touched.
#include "shell/scores/score_keeper.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "game/frame.h"
#include "game/panel.h"
#include "shell/scores/score_check.h"
#include "shell/scores/score_folder.h"
#include "shell/scores/score_window.h"

namespace {

namespace fs = std::filesystem;

// A feed that is never asked for anything: the keeper only needs one to wrap.
class NullFeed : public FrameFeed {
 public:
  bool shown() const override { return false; }
  bool endsIn(uint32_t) override { return true; }
  void sample(uint32_t, TouchState&) override {}
};

// Each test gets its own temporary root. `folder` ends in a slash, so file names can be appended
// to it directly. SetUp leaves it uncreated, because one test first puts a link in its place.
class ScoreFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and
    // is copied to `root` afterwards.
    char pattern[] = "/tmp/glomba-scores-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    folder = root + "/glomba/";
  }
  void TearDown() override { fs::remove_all(root); }

  // Enters one lost series and returns its rank: 1 for the best, 0 for no place. The reason must
  // stay empty even at rank 0, since a score too low for the table is not a failure. The replay's
  // one line names the total, so a test can tell later whose replay a file holds.
  size_t enter(int32_t total, std::time_t when) {
    ScoreEntry entry{total, 1, "", 7, true, ""};
    std::string why;
    std::vector<std::string> warnings;
    size_t rank = enterSeries(folder, entry, "replay of " + std::to_string(total) + "\n", when, why,
                              warnings);
    EXPECT_EQ(why, "");
    return rank;
  }

  // Directory order is unspecified, so the names go into a set. Comparing the whole set shows a
  // file left behind as well as one wrongly removed.
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& file : fs::directory_iterator(folder)) {
      names.insert(file.path().filename());
    }
    return names;
  }

  std::string root, folder;
};

TEST_F(ScoreFolderTest, TheTableKeepsTheTenBestAndTheirReplaysAlone) {
  constexpr std::time_t Christmas = 1798243199;
  fs::create_directories(folder);
  std::ofstream(folder + "notes.txt") << "the player's own file\n";
  std::ofstream(folder + "series-mine.rp") << "a replay the table does not name\n";
  // The totals 100 to 109 fill the table within one second, so the time alone cannot tell their
  // replays apart. A shared name would leave some entry with another's replay, which the loop over
  // the entries below would notice.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(enter(100 + i, Christmas), 1u);  // each better than all before it, same second
  }
  EXPECT_EQ(enter(100, Christmas), 0u);  // a tie with the last goes to the one already there
  EXPECT_EQ(enter(150, Christmas + 1), 1u);

  std::ifstream in(folder + "scores");
  ScoreTable table = parseScoreTable(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_EQ(table.entries.size(), 10u);
  EXPECT_EQ(table.entries[0].total, 150);
  EXPECT_EQ(table.entries[9].total, 101);  // 100 left the table, and took its replay along
  EXPECT_EQ(table.entries[0].date, "2026-12-26T00:00:00Z");
  // Two files that belong to no entry, the table and its lock file stay; the ten replays named by
  // the table are added below, making fourteen names.
  std::set<std::string> expected = {"notes.txt", "series-mine.rp", "scores", "scores.lock"};
  for (const ScoreEntry& entry : table.entries) {
    expected.insert(entry.replayName);
    std::ifstream replay(folder + entry.replayName);
    std::string line;
    std::getline(replay, line);
    EXPECT_EQ(line, "replay of " + std::to_string(entry.total));
  }
  EXPECT_EQ(files(), expected);
}

TEST_F(ScoreFolderTest, ALinkInPlaceOfTheFolderOrTheTableIsNeverFollowed) {
  fs::create_directories(root + "/elsewhere");
  // The link is made at the path without its closing slash, and leads to a real, writable
  // directory: if it were followed, the series could be entered there.
  fs::create_directory_symlink(root + "/elsewhere", root + "/glomba");
  ScoreEntry entry{10, 1, "", 7, true, ""};
  std::string why;
  std::vector<std::string> warnings;
  EXPECT_EQ(enterSeries(folder, entry, "x\n", 0, why, warnings), 0u);
  // Rank 0 alone could mean a score too low, so the reason must be filled in to show a refusal.
  EXPECT_NE(why, "");
  EXPECT_TRUE(fs::is_empty(root + "/elsewhere"));

  // Without the closing slash the path names the link itself, so the link goes and the directory
  // behind it remains for the second half.
  fs::remove(root + "/glomba");
  fs::create_directories(folder);
  // A valid table with no entries: read through the link, it would have room for the series, and a
  // rewrite would change these contents.
  std::ofstream(root + "/elsewhere/table") << "glomba-scores 1\n";
  fs::create_symlink(root + "/elsewhere/table", folder + "scores");
  EXPECT_EQ(enterSeries(folder, entry, "x\n", 0, why, warnings), 0u);
  std::ifstream table(root + "/elsewhere/table");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(table), {}), "glomba-scores 1\n");
}

}  // namespace

namespace {

TEST_F(ScoreFolderTest, TheWindowShowsTheCheckedTableAndTheRankALossWouldTake) {
  // Neither the keeper nor the window is handed a folder. They find it through this variable,
  // which must therefore be set first; `root` plus "glomba/" is then the fixture's folder.
  setenv("XDG_DATA_HOME", root.c_str(), 1);
  // Two entries with no replay behind them, and none proven.
  fs::create_directories(folder);
  std::ofstream(folder + "scores") << "glomba-scores 1\n"
                                      "300 4 2026-12-25T10:00:00Z 7 lost series-a.rp\n"
                                      "100 2 2026-12-25T11:00:00Z 7 lost series-b.rp\n";
  NullFeed inner;
  ScoreKeepingFeed keeper(inner, 7);
  showScoresInWindow(&keeper);
  ASSERT_NE(lossBannerNote, nullptr);
  // Unproven entries still hold their places: 301 beats 300 and comes first, while 1 falls behind
  // both 300 and 100 and comes third, as the table has room.
  EXPECT_STREQ(lossBannerNote(301), "New best: 1st");
  EXPECT_STREQ(lossBannerNote(300), "New best: 2nd");  // a tie goes to the entry already there
  EXPECT_STREQ(lossBannerNote(1), "New best: 3rd");
  EXPECT_EQ(lossBannerNote(0), nullptr);  // nothing scored, no best score

  std::vector<std::string> lines = scoresPanelLines();
  EXPECT_EQ(lines.front(), "Best scores, checked by their replays");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "2 unproven: see glomba --scores"), lines.end());
  unsetenv("XDG_DATA_HOME");
  // These hooks are globals and outlive the keeper, which is local to this test, so they are
  // cleared along with the variable before another test runs.
  lossBannerNote = nullptr;
  scoresPanelLines = nullptr;
}

}  // namespace

namespace {

// Seed 1: the goo released at once on the first board spills after one square (7 points);
// a tap after the banner's countdown starts over, and the loss line comes two frames later.
constexpr const char* LostSeven =
    "glomba-replay 2\nseed 1\n1 128 19\n700 2 100\n"
    "end 702 total 0 level 1 score 0\n";

struct ProofCase {
  const char* name;
  const char* replay;  // nullptr: no replay file
  ScoreEntry entry;
  // Proven: the replay bears the entry out. Differs: it can be played but disagrees with the entry
  // or with its own closing line. Unplayable: it is cut short or is no replay. Missing: there is
  // no file.
  Proof proof;
};

TEST_F(ScoreFolderTest, AnEntryIsProvenOnlyWhenItsReplaysLastSeriesEndsAsItSays) {
  // The closing line describes the game at the end, not necessarily the series entered: after the
  // tap at 700 LostSeven closes with total 0 and score 0, yet its lost series was worth 7. Closed
  // at 400, before any tap, the same 7 points are still in the score and the entry must say
  // closed. In the case with the edited closing line the entry itself is right, but a total of 70
  // that playing does not give is enough for Differs.
  const ProofCase cases[] = {
      {"the series as it was played", LostSeven, {7, 1, "", 1, true, ""}, Proof::Proven},
      {"its total raised", LostSeven, {14, 1, "", 1, true, ""}, Proof::Differs},
      {"its total lowered", LostSeven, {1, 1, "", 1, true, ""}, Proof::Differs},
      {"its level raised", LostSeven, {7, 2, "", 1, true, ""}, Proof::Differs},
      {"another seed", LostSeven, {7, 1, "", 2, true, ""}, Proof::Differs},
      {"closed, though it was lost", LostSeven, {7, 1, "", 1, false, ""}, Proof::Differs},
      {"closed on the banner, before the tap",
       "glomba-replay 2\nseed 1\n1 128 19\nend 400 total 0 level 1 score 7\n",
       {7, 1, "", 1, false, ""},
       Proof::Proven},
      {"lost, but a later series closed the replay",
       "glomba-replay 2\nseed 1\n1 128 19\n700 2 100\n800 128 19\n"
       "end 1200 total 0 level 1 score 7\n",
       {7, 1, "", 1, true, ""},
       Proof::Differs},
      {"its replay's closing line edited",
       "glomba-replay 2\nseed 1\n1 128 19\n700 2 100\n"
       "end 702 total 70 level 1 score 0\n",
       {7, 1, "", 1, true, ""},
       Proof::Differs},
      {"its replay cut short",
       "glomba-replay 2\nseed 1\n1 128 19\n700 2 100\n",
       {7, 1, "", 1, true, ""},
       Proof::Unplayable},
      {"its replay not a replay", "glomba-scores 1\n", {7, 1, "", 1, true, ""}, Proof::Unplayable},
      {"no replay", nullptr, {7, 1, "", 1, true, ""}, Proof::Missing},
  };
  fs::create_directories(folder);
  ScoreFolder opened;
  std::string why;
  bool missing = false;
  ASSERT_TRUE(openScoreFolder(folder, false, false, opened, why, missing)) << why;
  std::vector<ScoreEntry> entries;
  for (size_t i = 0; i < std::size(cases); ++i) {
    ScoreEntry entry = cases[i].entry;
    // The index keeps the names distinct. An entry without a replay gets a name too, so its file
    // is looked for and found missing.
    entry.replayName = "series-case-" + std::to_string(i) + ".rp";
    if (cases[i].replay != nullptr) {
      std::ofstream(folder + entry.replayName) << cases[i].replay;
    }
    entries.push_back(entry);
  }
  std::vector<Proof> proofs = checkScoreEntries(opened, entries);  // at once, as --scores does
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The proofs come back in the order of the entries, so one index serves the case, the entry
    // and its proof. Checking the entries singly must give the same answers as checking them
    // together.
    EXPECT_EQ(proofs[i], cases[i].proof) << cases[i].name;
    EXPECT_EQ(checkScoreEntry(opened, entries[i]), cases[i].proof) << cases[i].name << ", here";
  }
  closeScoreFolder(opened);
}

}  // namespace
