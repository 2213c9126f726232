#include "match/TransisionScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/core/World.h"

void TransisionScene::awake() { image_ = getComponent<Image>(); }

void TransisionScene::onEnable() {
  Transition = true;
  follow();
}

void TransisionScene::start() {
  Transition = false;
  follow();
}

void TransisionScene::update() {
  // Scene code may flip the direction at any time.
  if ((Transition ? 1.0f : 0.0f) != target_) follow();
}

void TransisionScene::onDisable() {
  fade_.kill();
  target_ = -1;
}

// A linear tween at SpeedTrans per step towards the end Transition asks for.
void TransisionScene::follow() {
  float target = Transition ? 1.0f : 0.0f;
  if (target == target_ && fade_.isActive()) return;
  fade_.kill();
  target_ = target;
  Transparent = std::clamp(Transparent, 0.0f, 1.0f);
  apply();
  if (Transparent == target || SpeedTrans <= 0) return;
  float seconds = std::abs(target - Transparent) / SpeedTrans * world().time().fixedDeltaTime;
  fade_ = Tweens::floatTo([this] { return Transparent; },
                          [this](float alpha) {
                            Transparent = alpha;
                            apply();
                          },
                          target, seconds)
              .setEase(Ease::Linear)
              .setTarget(gameObject());
}

void TransisionScene::apply() {
  if (image_) image_->color = Color(0, 0, 0, Transparent);
}

void TransisionScene::onCloned(const CloneMap&) {
  // The copy runs its own fade on its own image.
  image_ = nullptr;
  fade_ = {};
  target_ = -1;
}
