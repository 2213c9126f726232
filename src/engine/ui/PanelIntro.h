#pragma once
// Brings a panel in instead of popping it: each time the panel's object is enabled,
// its dimming graphic fades up to its own alpha and its card grows from a small scale
// with a slight overshoot, after an optional delay. Counts real time, so a panel that
// opens over a paused game still moves.
#include "engine/core/Component.h"

class Transform;
class UiGraphic;

class PanelIntro : public ComponentOf<PanelIntro> {
 public:
  UiGraphic* dim = nullptr;
  Transform* card = nullptr;
  float delay = 0;        // seconds before the card starts to grow
  float dimSeconds = 0.3f;
  float growSeconds = 0.3f;
  float fromScale = 0.3f;

  // 0 at the start, 1 once the card has arrived.
  float progress() const;

  void onEnable() override;
  void update() override;
  void onCloned(const CloneMap& map) override;

 private:
  void apply();
  float dimAlpha_ = -1;  // the dim's own alpha, taken the first time
  float elapsed_ = 0;
  bool running_ = false;
};
