/*
 * Runs a state's action when a trigger names it. While the animator is inactive only the latest
 * trigger is held, and onEnable() enters that state once.
 */
#include "engine/core/Animator.h"

#include "engine/core/Log.h"

void Animator::addState(const std::string& name, StateAction action) { states_[name] = std::move(action); }

void Animator::setTrigger(const std::string& name) {
  if (!states_.count(name)) {
    Log::warning("Animator: no state named '" + name + "'");
    return;
  }
  state_ = name;
  if (isActiveAndEnabled()) {
    enter(name);
  } else {
    pending_ = true;
  }
}

int Animator::entries(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? 0 : it->second;
}

void Animator::onEnable() {
  if (pending_) enter(state_);
}

void Animator::enter(const std::string& name) {
  // Cleared before the action runs, so a trigger the action itself leaves pending survives.
  pending_ = false;
  ++entries_[name];
  if (const StateAction& action = states_[name]) action();
}
