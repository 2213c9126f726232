/*
 * Shows three objects in turn, one second each, from a routine started on enable. All are hidden
 * first, so a digit left showing by an interrupted count does not overlap the new one.
 */
#include "match/StartCounting.h"

#include "engine/core/GameObject.h"

namespace {
void setShown(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}
}  // namespace

void StartCounting::onEnable() {
  setShown(three, false);
  setShown(two, false);
  setShown(one, false);
  startRoutine("CountDown", CountDown());
}

Routine StartCounting::CountDown() {
  setShown(three, true);
  co_await WaitSeconds{1};
  setShown(three, false);
  setShown(two, true);
  co_await WaitSeconds{1};
  setShown(two, false);
  setShown(one, true);
  co_await WaitSeconds{1};
  setShown(one, false);
}

void StartCounting::onCloned(const CloneMap& map) {
  map.remap(three);
  map.remap(two);
  map.remap(one);
}
