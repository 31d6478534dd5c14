// Each game event and the effect that the player hears for it.
#include "game/events.h"

#include <iterator>

#include "sound/sound.h"

uint16_t frameEvents = 0;

namespace {

struct HeardAs {
  uint16_t event;
  Effect effect;
};

constexpr HeardAs heardAs[] = {
    {EventLay, Effect::Lay},          // lay
    {EventReplace, Effect::Replace},  // replace
    {EventRefused, Effect::Refused},  // refused
    {EventRelease, Effect::Release},  // release
    {EventFlow, Effect::Flow},        // flow
    {EventWon, Effect::Won},          // won
    {EventLost, Effect::Lost},        // lost
    {EventHurry, Effect::Hurry},      // hurry
};
static_assert(std::size(heardAs) == EffectCount, "every effect is heard for one event");

}  // namespace

void soundEvents(uint16_t events) {
  for (const HeardAs& row : heardAs) {
    if (events & row.event) {
      playEffect(row.effect);
    }
  }
}
