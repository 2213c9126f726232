/*
 * Holds input between the moment it arrives and the frame that reads it. Pointer events pass the
 * overlay filter and then join a queue that takePointerEvents empties, while touches_ and
 * keysHeld_ change at once. Key presses and text gather in queued buffers until beginFrame swaps
 * them in, so what a frame reads as new stays fixed until the next beginFrame.
 */
#include "engine/core/Input.h"

#include <map>

Key keyNamed(const std::string& name) {
  static const std::map<std::string, Key> names = {
      {"Left", Key::Left},   {"Right", Key::Right},   {"Up", Key::Up},         {"Down", Key::Down},
      {"W", Key::W},         {"A", Key::A},           {"S", Key::S},           {"D", Key::D},
      {"Space", Key::Space}, {"Enter", Key::Enter},   {"Escape", Key::Escape}, {"Back", Key::Escape},
      {"P", Key::P},         {"R", Key::R},           {"M", Key::M},           {"F", Key::F},
      {"Tab", Key::Tab},     {"Backspace", Key::Backspace},
      {"1", Key::Num1},      {"2", Key::Num2},        {"3", Key::Num3},        {"4", Key::Num4},
  };
  auto it = names.find(name);
  return it == names.end() ? Key::Unknown : it->second;
}

// False when an overlay over the game takes the event.
bool Input::admit(const PointerEvent& event) {
  // A pointer whose Down was taken stays taken until its Up, whatever the filter answers now and
  // even if it has been emptied since.
  if (filteredPointers_.count(event.pointerId)) {
    if (pointerFilter_) pointerFilter_(event);
    if (event.type == PointerEvent::Type::Up) filteredPointers_.erase(event.pointerId);
    return false;
  }
  if (event.type == PointerEvent::Type::Down && pointerFilter_ && pointerFilter_(event)) {
    filteredPointers_.insert(event.pointerId);
    return false;
  }
  return true;
}

void Input::pushPointer(PointerEvent event) {
  if (!admit(event)) return;
  queue(event);
  if (tap_) tap_->pointer(event);
}

void Input::pushGamePointer(PointerEvent event) {
  if (admit(event)) queue(event);
}

void Input::queue(const PointerEvent& event) {
  queued_.push_back(event);
  if (event.type == PointerEvent::Type::Up)
    touches_.erase(event.pointerId);
  else
    touches_[event.pointerId] = event.position;
}

void Input::restore(const State& s) {
  queued_ = s.queued;
  touches_ = s.touches;
  keysHeld_ = s.held;
  keysPressedQueued_ = s.pressed;
  axes_ = s.axes;
  screenSize_ = s.screenSize;
  filteredPointers_.clear();
}

void Input::pushKey(Key key, bool down) {
  if (tap_) tap_->key(key, down);
  if (down) {
    // A repeated down for a key still held adds no new press. A key pressed and released between
    // two frames still counts as pressed, since the release leaves this set alone.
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
  // The swap leaves the last frame's presses in the queued set, so it must be cleared afterwards,
  // not before.
  keysPressed_.swap(keysPressedQueued_);
  keysPressedQueued_.clear();
  text_.swap(textQueued_);
  textQueued_.clear();
}
