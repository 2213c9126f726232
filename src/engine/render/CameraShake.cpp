#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

void CameraShake::awake() { camera_ = getComponent<Camera>(); }

void CameraShake::kick(float amount) {
  if (!(amount > 0)) return;
  amount_ = std::min(1.0f, amount_ + amount);
}

void CameraShake::lateUpdate() {
  const float dt = world().time().unscaledDeltaTime;
  clock_ += dt;
  amount_ = std::max(0.0f, amount_ - decayPerSecond * dt);
  apply();
}

void CameraShake::onDisable() {
  amount_ = 0;
  apply();
}

void CameraShake::apply() {
  if (!camera_) return;
  const float k = amount_ * amount_;
  if (k <= 0) {
    camera_->drawOffset = {};
    camera_->drawRotation = 0;
    return;
  }
  // Sums of sines at unrelated rates: a wobble that never repeats visibly and needs no
  // random numbers (the game's own stream must not move).
  const double w = 6.283185307 * frequency * clock_;
  const float x = static_cast<float>(std::sin(w) * 0.6 + std::sin(w * 2.13 + 1.7) * 0.4);
  const float y = static_cast<float>(std::sin(w * 1.37 + 0.5) * 0.6 + std::sin(w * 2.71 + 2.9) * 0.4);
  const float r = static_cast<float>(std::sin(w * 0.83 + 4.1));
  camera_->drawOffset = Vector2{x, y} * (maxOffset * k);
  camera_->drawRotation = maxRotation * k * r;
}
