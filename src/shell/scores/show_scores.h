// glomba --scores: the best scores printed, each checked against its replay first.
#pragma once

// Prints the table on standard output and returns the exit status: 0, or ExitOutputCut when
// standard output could not take it all. Damaged lines, and a folder that cannot be read, are
// named on standard error.
int showScores();
