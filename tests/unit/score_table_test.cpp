// The best scores' table: lines read strictly, a damaged one kept, ranks with ties to the
// earlier entry, and the names of replays the game may open.
#include "shell/scores/score_table.h"

#include <gtest/gtest.h>

namespace {

TEST(ScoreTable, ReadsEntriesBestFirstAndKeepsDamagedLinesThroughARewrite) {
  const char* text =
      "glomba-scores 1\n"
      "40 2 2026-12-25T10:00:00Z 7 lost series-a.rp\n"
      "312 3 2026-12-25T11:00:00Z 4294967295 closed series-b.rp\n"
      "312 5 2026-12-25T12:00:00Z 7 lost series-c.rp\n"
      "12 1 2026-12-25T12:00:00Z 7 lost ../../home/x/.bashrc\n"  // not a name the game makes
      "12 1 2026-12-25 7 lost series-d.rp\n"                     // no time
      "-5 1 2026-12-25T12:00:00Z 7 lost series-e.rp\n"           // negative
      "12 0 2026-12-25T12:00:00Z 7 lost series-f.rp\n"           // no level 0
      "12 1 2026-12-25T12:00:00Z 7 won series-g.rp\n"            // neither lost nor closed
      "12 1  2026-12-25T12:00:00Z 7 lost series-h.rp\n";         // a doubled space
  ScoreTable table = parseScoreTable(text);
  ASSERT_EQ(table.entries.size(), 3u);
  EXPECT_EQ(table.entries[0].replayName, "series-b.rp");  // the earlier of the two 312s
  EXPECT_EQ(table.entries[0].seed, 4294967295u);
  EXPECT_FALSE(table.entries[0].lost);
  EXPECT_EQ(table.entries[1].replayName, "series-c.rp");
  EXPECT_EQ(table.entries[2].total, 40);
  EXPECT_EQ(table.damagedLineNumbers, (std::vector<int>{5, 6, 7, 8, 9, 10}));

  std::string rewritten = formatScoreTable(table);
  ScoreTable again = parseScoreTable(rewritten);
  EXPECT_EQ(again.entries.size(), 3u);
  // The damaged text must survive word for word and in order. Its line numbers are not compared,
  // since a rewrite may place it elsewhere.
  EXPECT_EQ(again.damaged, table.damaged);
  EXPECT_EQ(rewritten.substr(0, 16), "glomba-scores 1\n");
}

// An unknown header does not discard the table: the entry below it is still read.
TEST(ScoreTable, AFirstLineThatIsNotTheHeaderIsKeptAsDamaged) {
  ScoreTable table =
      parseScoreTable("glomba-scores 9\n40 2 2026-12-25T10:00:00Z 7 lost series-a.rp\n");
  EXPECT_EQ(table.entries.size(), 1u);
  EXPECT_EQ(table.damaged, (std::vector<std::string>{"glomba-scores 9"}));
}

// rankForTotal counts from 0 and gives the place after every entry at least as good, so 80 goes to
// index 3, behind both 80s. enterSeries, by contrast, returns 1 for the best and 0 for no place.
TEST(ScoreTable, ATieGoesToTheEntryAlreadyThereAndTheEleventhMakesNoPlace) {
  ScoreTable table;
  for (int32_t total : {90, 80, 80, 70}) {
    table.entries.push_back({total, 1, "2026-12-25T10:00:00Z", 1, true, "series-a.rp"});
  }
  EXPECT_EQ(rankForTotal(table, 100), 0u);
  EXPECT_EQ(rankForTotal(table, 80), 3u);
  EXPECT_EQ(rankForTotal(table, 1), 4u);
  // Filled up with copies of the last entry, the table is 90, 80, 80 and seven 70s. Another 70
  // lands at index 10, past the end, while 71 goes in before the first 70.
  table.entries.resize(ScoreTableSize, table.entries.back());
  EXPECT_EQ(rankForTotal(table, 70), ScoreTableSize);
  EXPECT_EQ(rankForTotal(table, 71), 3u);
}

// A name read from the table becomes a path in the score folder, so a slash could lead out of it.
// A space would split the table's fields, and an escape character could act on a terminal that
// prints the name.
TEST(ScoreTable, OnlyNamesTheGameMakesAreReplayNames) {
  EXPECT_TRUE(isSeriesReplayName("series-20261225T234722Z-1.rp"));
  for (const char* name :
       {"series-.rp", "../series-a.rp", "series-a/b.rp", ".series-a.rp", "series-a.rp.txt",
        "series-a b.rp", "scores", "scores.lock", "series-\x1b[31m.rp"}) {
    EXPECT_FALSE(isSeriesReplayName(name)) << name;
  }
}

// 11 and 12 take "th" despite their last digits; 21 and 22 go by the last digit again.
TEST(ScoreTable, RanksReadAsOrdinals) {
  const std::pair<size_t, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},
                                                  {4, "4th"},   {10, "10th"}, {11, "11th"},
                                                  {12, "12th"}, {21, "21st"}, {22, "22nd"}};
  for (const auto& [rank, text] : cases) {
    EXPECT_EQ(ordinal(rank), text);
  }
}

}  // namespace
