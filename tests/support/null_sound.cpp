// The sound the tests link in place of OpenAL: it notes each call in soundLog.
#include "support/null_sound.h"

#include "support/scripted_platform.h"

SoundLog soundLog;

bool openSound(bool muted) {
  soundLog = SoundLog{true, {}, 0, muted};
  return true;
}

void playEffect(Effect effect) {
  if (soundLog.open && !soundLog.muted) {
    soundLog.played.push_back(effect);
    soundLog.swapsBefore = scripted.swaps;
  }
}

void toggleMute() { soundLog.muted = !soundLog.muted; }

bool soundPlaying() { return false; }

void pauseSound(bool paused) { soundLog.paused = paused; }

void closeSound() { soundLog.open = false; }
