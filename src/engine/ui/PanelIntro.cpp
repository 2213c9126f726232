/*
 * Replays a timed entrance at each enable: onEnable() rewinds the clock and applies the first
 * frame at once, then update() advances it until progress() reaches 1.
 */
#include "engine/ui/PanelIntro.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/UiGraphic.h"

void PanelIntro::onEnable() {
  // Read once only, because apply() overwrites this alpha and a later enable could take a
  // half-faded value for the goal.
  if (dim && dimAlpha_ < 0) dimAlpha_ = dim->color.a;
  elapsed_ = 0;
  running_ = true;
  apply();
}

void PanelIntro::update() {
  if (!running_) return;
  elapsed_ += world().time().unscaledDeltaTime;
  apply();
  if (progress() >= 1) running_ = false;
}

float PanelIntro::progress() const {
  // The floor prevents a division by zero.
  const float grow = std::max(growSeconds, 1e-3f);
  return std::clamp((elapsed_ - delay) / grow, 0.0f, 1.0f);
}

void PanelIntro::apply() {
  if (dim && dimAlpha_ >= 0) {
    const float t = dimSeconds > 0 ? std::clamp(elapsed_ / dimSeconds, 0.0f, 1.0f) : 1.0f;
    dim->color.a = dimAlpha_ * t;
  }
  if (card) {
    const float t = progress();
    const float s = t >= 1 ? 1.0f : fromScale + (1 - fromScale) * evaluateEase(Ease::BackOut, t);
    // Before its delay the card is not there at all, so nothing on it can be pressed early.
    const float shown = elapsed_ < delay ? 0.0f : s;
    card->setLocalScale({shown, shown, 1});
  }
}

void PanelIntro::onCloned(const CloneMap& map) {
  map.remap(dim);
  map.remap(card);
}
