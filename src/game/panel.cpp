// The panels over the held game, and the words of the help and the pause screen.
#include "game/panel.h"

#include <algorithm>
#include <iterator>

#include "game/frame.h"
#include "game/game_state.h"
#include "render/draw.h"
#include "render/text.h"

Panel panel = Panel::None;
std::vector<std::string> (*scoresPanelLines)() = nullptr;

namespace {

bool pausedUnderPanel = false;         // the game was paused when the panel opened
std::vector<std::string> scoresShown;  // the best scores' lines, as they were when it opened

// The pause screen's words, under the pause sign.
const char* const pauseLines[] = {
    "Paused",                                // what it is
    "P, Space, Enter or a click: go on",     // the keys that resume
    "F1/H: help  S: best scores  M: sound",  // help, the scores and the sound
    "F11: full screen or window",            // the window
};
constexpr int PauseWordsTop = 118;

// The help: what the numbers and the bar say, how pieces are laid and what they cost, the goal
// and the loss, and every key. ASCII only, so each byte is one character's cell.
constexpr const char* helpText[] = {
    "How to play Glomba",
    "Lead the goo from the source to the",
    "drain. A spill loses the series.",
    "Top: total score, level score, level.",
    "Red bar: the countdown to the goo.",
    "Click a square (or Space) to lay the",
    "bottom piece of the queue: it costs 1,",
    "16 over a piece; not while it slides.",
    "Arrows: move the cursor  Space: lay",
    "Enter or a click on the bar: goo now",
    "P: pause  M: sound  F11: full screen",
    "F1 or H: this help  S: best scores",
    "Any key or click closes this help.",
};
static_assert(std::size(helpText) <= MostPanelLines, "the help fits over the board");

constexpr bool fitsTheScreen(const char* line) {
  int chars = 0;
  while (line[chars] != '\0') {
    ++chars;
  }
  return chars * CharWidth <= 256 - 8;
}
static_assert(std::all_of(std::begin(helpText), std::end(helpText), fitsTheScreen),
              "every line of the help fits across the screen, with the panel's rim");

}  // namespace

void openPanel(Panel which) {
  if (panel == Panel::None) {
    pausedUnderPanel = gamePaused;
  }
  panel = which;
  gamePaused = true;
  if (which == Panel::Scores) {
    scoresShown = scoresPanelLines != nullptr
                      ? scoresPanelLines()
                      : std::vector<std::string>{"Best scores", "No best scores are kept in",
                                                 "this game.", "Any key or click closes this."};
  }
}

void closePanel() {
  panel = Panel::None;
  gamePaused = pausedUnderPanel;
}

std::vector<std::string> helpLines() {
  std::vector<std::string> lines(std::begin(helpText), std::end(helpText));
  // The title names the seed of this game, so that it can be played again: 36 characters at
  // most, which fit across the screen.
  lines.front() += " (seed " + std::to_string(gameSeed) + ")";
  return lines;
}

void drawHeldOverlay() {
  if (panel == Panel::Help) {
    drawPanel(helpLines());
    return;
  }
  if (panel == Panel::Scores) {
    drawPanel(scoresShown);
    return;
  }
  drawPauseSign();
  int32_t y = PauseWordsTop;
  for (const char* line : pauseLines) {
    drawTextCentred(WholeScreen.x1 / 2, y, line, Untinted, 1.0f, TextEdge::Outlined);
    y += LineHeight;
  }
  drawTextCentred(WholeScreen.x1 / 2, y, "Seed " + std::to_string(gameSeed), Untinted, 1.0f,
                  TextEdge::Outlined);
}
