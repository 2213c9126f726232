#include "match/FightTempo.h"

#include <algorithm>

FightTempo& FightTempo::shared() {
  static FightTempo tempo;
  return tempo;
}

void FightTempo::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) reset();
}

float FightTempo::freezeSeconds(float strength) const {
  if (strength < heavyFrom) return 0;
  const float k = std::clamp((strength - heavyFrom) / std::max(1 - heavyFrom, 1e-3f), 0.0f, 1.0f);
  return (shortestFreeze + (longestFreeze - shortestFreeze) * k) / 60.0f;
}

void FightTempo::blow(float strength) {
  if (!enabled_) return;
  freezeLeft_ = std::max(freezeLeft_, static_cast<double>(freezeSeconds(strength)));
}

void FightTempo::decided() {
  if (!enabled_) return;
  slowLeft_ = slowSeconds;
}

void FightTempo::reset() {
  freezeLeft_ = 0;
  slowLeft_ = 0;
}

double FightTempo::advance(double realSeconds) {
  if (!enabled_ || realSeconds <= 0) return realSeconds;
  // The freeze comes first (the deciding blow too lands with a jolt), then the slow
  // motion; a frame that ends either gets the rest of its time at the next pace.
  double left = realSeconds, advanced = 0;
  const double held = std::min(left, freezeLeft_);
  freezeLeft_ -= held;
  left -= held;
  const double slow = std::min(left, slowLeft_);
  slowLeft_ -= slow;
  left -= slow;
  advanced += slow * slowRate + left;
  return advanced;
}
