/*
 * Tracks the mark that woke last for the static calls, which do nothing or return false when there
 * is none.
 */
#include "match/NetworkWaitMark.h"

#include "engine/core/GameObject.h"

void NetworkWaitMark::awake() {
  current_ = this;
  if (mark) mark->setActive(false);
}

void NetworkWaitMark::onDestroy() {
  if (current_ == this) current_ = nullptr;
}

void NetworkWaitMark::setShown(bool on) {
  if (current_ && current_->mark && current_->mark->activeSelf() != on) current_->mark->setActive(on);
}

bool NetworkWaitMark::shown() { return current_ && current_->mark && current_->mark->activeSelf(); }
