// The messages waiting to be shown, first in first out.
#include "game/messages.h"

#include <deque>

namespace {

std::deque<std::string> waiting;  // the front one is shown
uint16_t framesShown = 0;         // of the front one

}  // namespace

void showMessage(const std::string& line) { waiting.push_back(line); }

void stepMessages() {
  if (waiting.empty()) {
    return;
  }
  ++framesShown;
  bool othersWait = waiting.size() > 1;
  if (framesShown >= (othersWait ? MessageFramesBeforeOthers : MessageFrames)) {
    waiting.pop_front();
    framesShown = 0;
  }
}

MessageLook currentMessage() {
  if (waiting.empty()) {
    return {nullptr, 0.0f};
  }
  uint16_t left = static_cast<uint16_t>(MessageFrames - framesShown);
  float opacity = left >= MessageFadeFrames ? 1.0f : static_cast<float>(left) / MessageFadeFrames;
  return {&waiting.front(), opacity};
}

void clearMessages() {
  waiting.clear();
  framesShown = 0;
}
