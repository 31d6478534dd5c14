// The best scores in the window: the table the S key shows, and the note on the loss banner's
// line when the series' total makes the table ("New best: 2nd").
#pragma once

class ScoreKeepingFeed;

// Gives the game the table's lines for its panel and, when keeper keeps this game's series,
// the loss banner's note.
void showScoresInWindow(const ScoreKeepingFeed* keeper);
