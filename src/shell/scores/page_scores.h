// The best scores in a page (the web build only): the table lives in the browser's storage,
// which the page copies into the game's files before it starts and back after each entry.
#pragma once

// Checks every entry of the table as the page found it, before the game starts (a check plays
// in the game's place, and a page has no processes to spare), hands the page the checked
// table to show with a download for each replay, and has each later entry copied back to the
// browser's storage.
void showScoresInPage();
