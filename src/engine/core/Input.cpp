#include "engine/core/Input.h"

void Input::pushPointer(PointerEvent event) {
  queued_.push_back(event);
  if (event.type == PointerEvent::Type::Up)
    touches_.erase(event.pointerId);
  else
    touches_[event.pointerId] = event.position;
}

void Input::pushKey(Key key, bool down) {
  if (down) {
    if (!keysHeld_.count(key)) keysPressedQueued_.insert(key);
    keysHeld_.insert(key);
  } else {
    keysHeld_.erase(key);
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
