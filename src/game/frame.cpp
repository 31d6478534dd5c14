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

// The paused picture is drawn once when the game pauses, and again only when it has been lost
// (the window exposed or resized) or what it shows has changed; between those the paused game
// sleeps in the window system's wait.
bool pausedPictureDue = false;

// While the last effects of play still sound, a paused game looks again this often whether they
// have ended, so that the sound device can pause too; for at most as long as an effect lasts.
constexpr double SoundingWaitSeconds = 0.1;
constexpr uint8_t MostSoundingWaits = 15;
uint8_t soundingWaits = 0;  // since the game paused

// With a gamepad plugged in, which wakes no wait, the paused game reads it this often.
constexpr double PausedPadWaitSeconds = 0.05;

// The events of the last frame of play. Its goo, animations and tap came after its picture was
// drawn, so the next picture is the first to show them: they are heard just before it.
uint16_t eventsUnheard = 0;

}  // namespace

void onResize(int32_t width, int32_t height) {
  setWindowSize(width, height);
  resizeViewport(windowWidth, windowHeight);
  pausedPictureDue = true;
}

void redrawPausedPicture() { pausedPictureDue = true; }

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
  pausedPictureDue = false;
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

  drawBoardAndQueue(*grid, *pipeList, level);  // 4. draw the board, then the queue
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

// The held picture: the game's picture, dimmed under the pause sign or a panel. Whatever is
// shown over the held game is drawn here, so one call of redrawPausedPicture brings all of it up
// to date.
void drawPausedPicture() {
  drawScene();
  drawHeldOverlay();
}

// A held frame: none of the rules' steps; the held picture when it is due, or else a wait for the
// window system's next event; then the player's keys and clicks. Either way the window's events
// are processed once, so closing, resizing and F11 work as in play. The sound device pauses once
// the last effects of play have sounded, and the wait then lasts as long as it takes. Any key or
// click closes a panel and does nothing else; on the pause screen the help key opens the help,
// and a pause key, a tap key or a click resumes.
void pausedFrame() {
  if (takeExposed()) {
    pausedPictureDue = true;
  }
  if (pausedPictureDue) {
    pausedPictureDue = false;
    drawPausedPicture();
    soundEvents(eventsUnheard);  // the first paused picture shows the last frame's tap and goo
    eventsUnheard = 0;
    swapBuffers();  // window events are processed here
  } else if (soundingWaits < MostSoundingWaits && soundPlaying()) {
    ++soundingWaits;
    waitForEvents(SoundingWaitSeconds);
  } else {
    pauseSound(true);
    waitForEvents(padPluggedIn() ? PausedPadWaitSeconds : -1);
  }
  takeMinimised();  // a restored window stays paused until the player resumes
  HeldInput input = takeHeldInput();
  if (panel != Panel::None) {
    while (takeMuteKeyPress()) {
      // M closes the panel as any key does, and leaves the sound as it was.
    }
    if (input.any) {
      closePanel();
      redrawPausedPicture();
    }
  } else if (input.help) {
    openPanel(Panel::Help);
    redrawPausedPicture();
  } else if (input.scores) {
    openPanel(Panel::Scores);
    redrawPausedPicture();
  } else if (input.resume) {
    gamePaused = false;
  }
  if (!gamePaused) {
    spendHeldPress();  // the click that resumed lays nothing, however long it is held
    resuming = true;
    pauseSound(false);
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
  if (gamePaused) {
    takeExposed();  // the held picture is drawn next frame anyway
    pausedPictureDue = true;
    soundingWaits = 0;
  }
  return true;
}
