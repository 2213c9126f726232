#include "match/transitionInScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/core/World.h"

namespace {
constexpr float kTurnBack = 0.9f;  // a flash turns back once its next step would pass this
}

void transitionInScene::awake() { image_ = getComponent<Image>(); }

void transitionInScene::onEnable() {
  Transition = true;
  follow();
}

void transitionInScene::start() {
  Transition = OneTime;
  follow();
}

void transitionInScene::update() {
  if ((Transition ? Heading::Up : Heading::Down) != heading_) follow();
}

void transitionInScene::onDisable() {
  fade_.kill();
  heading_ = Heading::None;
}

void transitionInScene::follow() {
  fade_.kill();
  heading_ = Transition ? Heading::Up : Heading::Down;
  Transparent = std::clamp(Transparent, 0.0f, 1.0f);
  apply();
  if (SpeedTrans <= 0) return;

  float end = 0;
  bool turnBack = false;
  if (Transition) {
    // Where the step-by-step climb stops: at 1, or at the step whose successor would
    // pass the turning point (worked out with the same sums the steps would make).
    end = 1;
    if (!OneTime) {
      for (float t = Transparent + SpeedTrans; t < 1; t += SpeedTrans) {
        if (t + SpeedTrans > kTurnBack) {
          end = t;
          turnBack = true;
          break;
        }
      }
    }
  }
  if (end == Transparent) return;
  float seconds = std::abs(end - Transparent) / SpeedTrans * world().time().fixedDeltaTime;
  fade_ = Tweens::floatTo([this] { return Transparent; },
                          [this](float alpha) {
                            Transparent = alpha;
                            apply();
                          },
                          end, seconds)
              .setEase(Ease::Linear)
              .setTarget(gameObject());
  if (turnBack)
    fade_.onComplete([this] {
      Transition = false;
      follow();
    });
}

void transitionInScene::apply() {
  if (image_) image_->color.a = Transparent;
}

void transitionInScene::onCloned(const CloneMap&) {
  image_ = nullptr;
  fade_ = {};
  heading_ = Heading::None;
}
