/*
 * Plays the banner as a function of one elapsed time: apply() derives scale, alpha and height from
 * it for the slam, hold and leave phases. onEnable() rewinds the clock and applies the first pose
 * at once, and update() advances it and switches the object off at the end, so activating the
 * object again replays it.
 */
#include "match/KnockOutBanner.h"

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/HitFeedback.h"

void KnockOutBanner::onEnable() {
  // The resting place is read only once: a finished run leaves the rect raised by 160, and reading
  // it again would make each showing start higher.
  if (auto* rect = getComponent<RectTransform>(); rect && !baseTaken_) {
    baseTaken_ = true;
    base_ = rect->anchoredPosition;
  }
  elapsed_ = 0;
  landed_ = false;
  if (source && sound) source->playOneShot(sound);
  apply();
}

void KnockOutBanner::update() {
  elapsed_ += world().time().unscaledDeltaTime;
  apply();
  if (elapsed_ >= slamSeconds + holdSeconds + leaveSeconds) gameObject()->setActive(false);
}

void KnockOutBanner::apply() {
  Transform* t = transform();
  float scale = 1, alpha = 1, rise = 0;
  if (elapsed_ < slamSeconds) {
    const float k = evaluateEase(Ease::QuadIn, elapsed_ / std::max(slamSeconds, 1e-3f));
    scale = fromScale + (1 - fromScale) * k;
    alpha = k;
  } else {
    if (!landed_) {
      landed_ = true;
      if (feedback) feedback->knockOut();
    }
    // Negative until the hold is over; with the default times it crosses 0 at 1.13 seconds and
    // reaches 1 at 1.43.
    const float leave = (elapsed_ - slamSeconds - holdSeconds) / std::max(leaveSeconds, 1e-3f);
    if (leave > 0) {
      const float k = std::min(leave, 1.0f);
      alpha = 1 - k;
      rise = 160 * evaluateEase(Ease::QuadIn, k);
      scale = 1 - 0.25f * k;
    } else {
      // A small settle after the landing.
      const float s = (elapsed_ - slamSeconds) / 0.15f;
      scale = s < 1 ? 1 + 0.08f * (1 - s) : 1;
    }
  }
  t->setLocalScale({scale, scale, 1});
  if (auto* rect = getComponent<RectTransform>()) rect->setAnchoredPosition(base_ + Vector2{0, rise});
  if (label) label->color.a = alpha;
}

void KnockOutBanner::onCloned(const CloneMap& map) {
  map.remap(label);
  map.remap(source);
  map.remap(feedback);
}
