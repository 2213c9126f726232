#include "match/HealthTrail.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "match/barre.h"

float HealthTrail::health() const { return bar ? std::clamp(bar->Hp, 0.0f, 1.0f) : 0.0f; }

void HealthTrail::start() {
  shown_ = last_ = health();
  height_ = transform()->localScale().y;
  transform()->setLocalScale({shown_, height_, 1});
}

void HealthTrail::lateUpdate() {
  const float hp = health();
  // Real time: a run paused at its end (survival's result card) still drains to what is left.
  const float dt = world().time().unscaledDeltaTime;
  if (hp < last_) {
    hold_ = holdSeconds;  // a fresh blow: stay put, then drain
  } else if (hold_ > 0) {
    hold_ -= dt;
  } else {
    shown_ = std::max(hp, shown_ - drainPerSecond * dt);
  }
  if (hp >= shown_) shown_ = hp, hold_ = 0;
  last_ = hp;
  transform()->setLocalScale({shown_, height_, 1});
}

void HealthTrail::onCloned(const CloneMap& map) { map.remap(bar); }
