// The page's side of the run (the web build only): the browser calls the frames, and the page's
// links reach the game's replays here.
#pragma once

#include <string>

class FrameFeed;

// Hands the frames to the browser's animation frames, each running the game's steps that are
// due, fed by feed; the recording at recordPath is what the page's "download replay" link
// offers. Does not return: main's start-up is over, and the page runs until it is left.
[[noreturn]] void runInPage(FrameFeed& feed, const std::string& recordPath);
