#pragma once
// The pale bar behind a health bar's fill: after a blow it still shows the health just
// lost, holds there a moment and then drains down to the fill, so each hit's size reads
// at a glance. Health coming back (a revive) it follows at once.
#include "engine/core/Component.h"

class barre;

class HealthTrail : public ComponentOf<HealthTrail> {
 public:
  barre* bar = nullptr;
  float holdSeconds = 0.5f;
  float drainPerSecond = 0.6f;  // bar widths per second

  float shown() const { return shown_; }

  void start() override;
  void lateUpdate() override;
  void onCloned(const CloneMap& map) override;

 private:
  float health() const;
  float shown_ = 1, last_ = 1, hold_ = 0;
  float height_ = 1;
};
