// The page's bridge (the web build only): every function of the game that the page's script
// calls, and every function of the page's script that the game calls. Nothing else of the
// game's crosses between the two; the script also uses Emscripten's own runtime (its files and
// run dependencies, web/CMakeLists.txt) and its console and exit hooks. The script's side is
// web/page.js, and web/page_bridge.js for the functions linked into glomba.js; the game's side
// is page_platform.cpp, shell/page.cpp and shell/scores/page_scores.cpp.
#pragma once

#include <emscripten/emscripten.h>

#include <cstdint>

extern "C" {

// Called by the page's script, as Module._name. Kept and exported though no C++ calls them.

// The page gave the canvas a new size in pixels (its CSS size times the display's pixel ratio);
// the game takes it at its next swap, where a window's new size reaches it. page_platform.cpp.
EMSCRIPTEN_KEEPALIVE void pageCanvasResized(int32_t width, int32_t height);
// The page's sound button: a press of M. page_platform.cpp.
EMSCRIPTEN_KEEPALIVE void pageMuteSwitch();
// The page's Help button: a press of F1. page_platform.cpp.
EMSCRIPTEN_KEEPALIVE void pageHelpButton();
// A key, a button or a touch on the page (from the listeners of pageWakeOnPresses): a paused
// game whose frames are stopped gets them again, to see whether it resumes. page_platform.cpp.
EMSCRIPTEN_KEEPALIVE void pageWake();
// The page's "Download replay": answered with pageOfferReplay at frame step 9 of the next
// frame of play. False when the game is paused, so that the page says the replay waits until
// the game goes on. shell/page.cpp.
EMSCRIPTEN_KEEPALIVE bool pageAskForReplay();

// Test probe, for the page's tests only (the page never calls it): the game tick, by which
// the tests count the game's steps. shell/page.cpp.
EMSCRIPTEN_KEEPALIVE uint32_t pageGameTick();

// Calls into the page's script, web/page_bridge.js.

// The replay so far, for the player to keep: the recording at recordingPath in the game's
// files, read there by the script so that however long it is it is not copied into the game's
// memory, then closingLine (empty when the recording stopped early).
void pageOfferReplay(const char* recordingPath, const char* closingLine);
// The page's icon in the browser's tab: size x size pixels of 8-bit RGBA.
void pageSetIcon(int32_t size, const uint8_t* rgba);
// The best scores as the game checked them before play, as a JSON array of entries, for the
// page to list under the canvas with a download for each replay. shell/scores/page_scores.cpp.
void pageShowScores(const char* json);
// A series entered the best scores: the page copies the game's folder of them into the
// browser's storage. shell/scores/page_scores.cpp.
void pageSaveScores();
// Listens, before the page's own handlers, for the presses that may resume a paused game, and
// calls pageWake for each; a moving pointer changes nothing for a paused game and wakes nothing.
void pageWakeOnPresses();
// While a paused game's frames are stopped the page holds the runtime, which a stopped main loop
// lets go of, and would otherwise end as a finished main does; released when they start again.
void pageHoldRuntime();
void pageReleaseRuntime();

}  // extern "C"
