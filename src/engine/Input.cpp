/*
 * Gathers input between frames: held keys and touches change at once, while pointer events and key
 * presses wait until the frame takes them.
 */
#include "engine/Input.h"

void Input::pushPointer(PointerEvent event) {
  queued_.push_back(event);
  if (event.type == PointerEvent::Type::Up)
    touches_.erase(event.pointerId);
  else
    touches_[event.pointerId] = event.position;
}

void Input::pushKey(int keyCode, bool down) {
  if (down) {
    // A repeated down for a held key is no new press.
    if (!keysHeld_.count(keyCode)) keysPressedQueued_.insert(keyCode);
    keysHeld_.insert(keyCode);
  } else {
    keysHeld_.erase(keyCode);
  }
}

std::vector<PointerEvent> Input::takePointerEvents() {
  std::vector<PointerEvent> events;
  events.swap(queued_);
  return events;
}

void Input::beginFrame() {
  keysPressed_.swap(keysPressedQueued_);
  keysPressedQueued_.clear();
}
