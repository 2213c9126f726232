/*
 * Shows the control labels once: start stores the key and sets a countdown, which update runs down
 * before hiding them.
 */
#include "match/ControlsHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "keys/ProgressKeys.h"

void ControlsHint::start() {
  if (ProgressKeys::ControlsHintShown.get() != 0) {
    show(false);
    setEnabled(false);
    return;
  }
  // Stored at once: leaving in the middle of the hint still counts as seen.
  ProgressKeys::ControlsHintShown.set(1);
  left_ = seconds;
  show(true);
}

void ControlsHint::update() {
  if (left_ <= 0) return;
  // Unscaled time, so slowed or paused game time does not prolong the hint.
  left_ -= world().time().unscaledDeltaTime;
  if (left_ <= 0) show(false);
}

void ControlsHint::show(bool shown) {
  if (stickHint) stickHint->setActive(shown);
  // The button is checked only at this moment; one appearing later gets no hint.
  if (specialHint) specialHint->setActive(shown && specialButton && specialButton->activeInHierarchy());
}

void ControlsHint::onCloned(const CloneMap& map) {
  map.remap(stickHint);
  map.remap(specialHint);
  map.remap(specialButton);
}
