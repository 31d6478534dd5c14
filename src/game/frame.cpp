// One frame, in the game's fixed order. A tap sampled at the end of frame n is acted on in
// frame n + 1, and a close request is noticed only after the frame's swap and sleep.
#include "game/frame.h"

#include <string>
#include <vector>

#include "board/grid.h"
#include "board/pipe_list.h"
#include "board/random.h"
#include "game/events.h"
#include "game/game_state.h"
#include "game/interface.h"
#include "game/keyboard.h"
#include "game/level.h"
#include "game/messages.h"
#include "game/pacer.h"
#include "game/panel.h"
#include "game/touch.h"
#include "platform/platform.h"
#include "render/draw.h"
#include "render/scene.h"
#include "render/text.h"
#include "sound/sound.h"

double prevTime = 0;
float frameMs = 0;
double sleepDebt = 0;
uint32_t gameTick = 0;
uint32_t gameSeed = 0;
const char* (*lossBannerNote)(int32_t total) = nullptr;
bool gamePaused = false;
LiveFeed liveFeed;

namespace {

// The first frame after a pause: the pacer counts it as a frame at 60 Hz, so the time spent
// paused is not sleep debt.
bool resuming = false;

// How long a paused game waits for the window system before it draws its picture again.
constexpr double PausedWaitSeconds = 0.25;
// With a gamepad plugged in, which wakes no wait, the paused game reads it this often.
constexpr double PausedPadWaitSeconds = 0.05;

// The events of the last frame of play. Its goo, animations and tap came after its picture was
// drawn, so the next picture is the first to show them: they are heard just before it.
uint16_t eventsUnheard = 0;

}  // namespace

void onResize(int32_t width, int32_t height) {
  setWindowSize(width, height);
  resizeViewport(windowWidth, windowHeight);
}

bool LiveFeed::endsIn(uint32_t) { return !windowIsOpen(); }

void LiveFeed::sample(uint32_t, TouchState& touch) {
  sampleTouch();
  sampleKeys(touch);
}

void startGame(uint32_t seed) {
  seedRandom(seed);
  gameSeed = seed;
  initGameVariables();
  gameTick = 0;
  touchState = TouchState{};
  resetKeyboard();
  gamePaused = false;
  panel = Panel::None;
  resuming = false;
  frameEvents = 0;
  eventsUnheard = 0;
}

namespace {

// Step 1, and a new level's board gets the keyboard's cursor.
void stepLevel() {
  bool starting = levelState == LevelStartDue;
  levelStep();
  if (starting) {
    aimKeyCursor(grid->sourceX, grid->sourceY, grid->cell(grid->sourceX, grid->sourceY).type);
  }
}

// The words over the picture: under the loss banner the total the loss line will print (and
// under it the place it takes in the best scores, if it makes them), and
// the message of the moment. Without them the picture is the rules' alone.
void drawWords() {
  if (interface->fade > 0 && interface->banner == BannerLoss) {
    int32_t total = lossLineTotal();
    const char* note = lossBannerNote != nullptr ? lossBannerNote(total) : nullptr;
    std::vector<std::string> lines = {"Score: " + std::to_string(total)};
    if (note != nullptr) {
      lines.emplace_back(note);  // the line under it: where the total ranks in the best scores
    }
    drawUnderBanner(lines, interface->fade, interface->fadeLength);
  }
  MessageLook message = currentMessage();
  if (message.line != nullptr) {
    drawMessage(*message.line, message.opacity);
  }
}

// Steps 3 and 4: clear, set the camera and draw.
void drawScene() {
  beginFrame(level);  // 3. clear and set the camera

  drawBoard(*grid, level);  // 4. draw
  drawQueue(*pipeList, level);
  if (keyCursor.shown) {
    drawKeyCursor(keyCursor.column, keyCursor.row);
  }
  drawHud(timerBarLength(), interface->banner, interface->fade, interface->fadeLength, totalScore,
          levelScore, level);
  drawWords();
}

// Steps 2 to 4: time the previous frame, clear, set the camera and draw.
void drawFrame() {
  double now = readClock();  // 2. time the previous frame
  frameMs = resuming ? SixtyHertzFrameMs : measureFrameMs(now, prevTime);
  prevTime = now;
  resuming = false;

  drawScene();  // 3.-4.
}

// Step 6b: the player's mute key, then the effects of what the last frame of play did, just
// before the picture that shows it.
void hearFrame() {
  if (takeMuteKeyPress()) {
    toggleMute();
  }
  soundEvents(eventsUnheard);
  eventsUnheard = 0;
}

// Steps 7 and 8: show the picture and keep to 60 frames a second.
void showAndPace() {
  swapBuffers();  // 7. show the picture; window events are processed here

  sleepDebt = nextSleepDebt(sleepDebt, frameMs);  // 8. pace
  if (sleepDebt > PacerSleepThreshold) {
    sleepSeconds(sleepDebt);
  }
}

// A held frame: the picture without any of the rules' steps, dimmed under the pause sign or a
// panel; then, unless the player resumes, a wait for the window system in place of 60 pictures
// a second. Closing, resizing and F11 are handled by the event processing as in play. Any key
// or click closes a panel and does nothing else; on the pause screen the help key opens the
// help, and a pause key, a tap key or a click resumes.
void pausedFrame() {
  drawScene();
  drawHeldOverlay();
  soundEvents(eventsUnheard);  // the first paused picture shows the last frame's tap and goo
  eventsUnheard = 0;
  swapBuffers();
  takeMinimised();  // a restored window stays paused until the player resumes
  HeldInput input = takeHeldInput();
  if (panel != Panel::None) {
    while (takeMuteKeyPress()) {
      // M closes the panel as any key does, and leaves the sound as it was.
    }
    if (input.any) {
      closePanel();
    }
  } else if (input.help) {
    openPanel(Panel::Help);
  } else if (input.scores) {
    openPanel(Panel::Scores);
  } else if (input.resume) {
    gamePaused = false;
  }
  if (!gamePaused) {
    spendHeldPress();  // the click that resumed lays nothing, however long it is held
    resuming = true;
    return;
  }
  if (!input.any) {
    waitForEvents(padPluggedIn() ? PausedPadWaitSeconds : PausedWaitSeconds);
  }
}

}  // namespace

bool runFrame(FrameFeed& feed) {
  // A window closed while paused gets one last frame of play, which ends the run as any close
  // does; a replay's closing frame is then the one a check of it runs to.
  if (gamePaused && windowIsOpen()) {
    pausedFrame();
    return true;
  }

  bool shown = feed.shown();
  frameEvents = 0;
  stepLevel();  // 1. start a due level, or count the end of one down

  if (shown) {
    drawFrame();  // 2.-4. time the previous frame, clear, camera, board, queue and HUD
  }

  advanceGoo();  // 5. the goo; a spill loses the level

  pipeList->stepSlide();  // 6. animations
  stepBanner(*interface);
  if (shown) {
    stepMessages();
  }

  if (shown) {
    hearFrame();    // 6b. the sound of what the last frame did, which this picture shows
    showAndPace();  // 7.-8. show the picture (window events are processed here) and pace
  }

  // 9. the end: the window closed, or a replay checked without one reached its closing frame.
  // This frame's tap is never handled.
  if (feed.endsIn(gameTick + 1)) {
    return false;
  }

  handleTap(touchState);  // 10. the tap sampled last frame
  eventsUnheard = frameEvents;
  ++gameTick;
  feed.sample(gameTick, touchState);  // 11. sample for the next frame

  // A pause key in the sample, or a minimised window, pauses from the next frame on; a help key
  // opens the help over the game from the next frame on.
  gamePaused = shown && (takePauseRequest() || takeMinimised());
  if (takeHelpRequest() && shown) {
    openPanel(Panel::Help);
  }
  if (takeScoresRequest() && shown) {
    openPanel(Panel::Scores);
  }
  return true;
}
